#include "ZoomPageFixture.h"

#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Lock.h"

#include <functional>
#include <memory>

// The forced sweep over the zoom page and each of its sheets: every key the
// page or sheet reads is forced in turn, and no row bound to it stays
// operable.

namespace {

// The zoom page made afresh (services, controller and all, so the zoom
// settings read the forced values anew) on two displays, shown as the host
// window, with open applied to it (a sheet opened); its root is the page or
// the sheet's window.
struct ZoomSubject {
    std::unique_ptr<ScopedTestServices> services;
    std::unique_ptr<BVPZoomViewController> controller;
    std::unique_ptr<Vistra::HostingWidget> page;
    ~ZoomSubject() {
        page.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        controller.reset();
        settle();
    }
};

AuditSubjectMaker zoomSubject(std::function<QWidget*(Vistra::Inspector&)> open) {
    return [open](const ForcedValues& forced) {
        auto subject = std::make_shared<ZoomSubject>();
        subject->services = std::make_unique<ScopedTestServices>();
        writeForcedValues(forced);
        BVSetShowAllPrefPaneUIForDebugging(true);   // every row the debug switch shows
        using Displays = Platform::ScriptedDisplayService;
        static_cast<Displays&>(subject->services->services().displays())
            .setDisplays({Displays::external(1, {0, 0, 1920, 1080}, QStringLiteral("Vanta 24")),
                          Displays::external(2, {1920, 0, 1920, 1080}, QStringLiteral("Orrin 27"))});
        subject->controller = std::make_unique<BVPZoomViewController>();
        subject->controller->prepareForPage();
        subject->page.reset(BVPZoomViewVistra::make(*subject->controller->model()));
        subject->page->resize(600, 800);
        subject->page->show();
        BrivelPrefClassExtend::shared().setInternalWindow(subject->page.get());
        settle();
        Vistra::Inspector inspect(*subject->page);
        QWidget* root = open(inspect);
        return AuditSubject{subject, root};
    };
}

QWidget* sheetOpenedBy(Vistra::Inspector& page, const char* rowKey) {
    if (!page.row(QString::fromLatin1(rowKey)).press()) return nullptr;
    settle();
    return page.sheet().isOpen() ? page.sheet().window() : nullptr;
}

class ZoomForcedSweepTest : public ZoomPageTest {};

} // namespace

TEST_F(ZoomForcedSweepTest, ThePageAndEachSheetLockEveryForcedRow) {
    const struct {
        const char* what;
        std::function<QWidget*(Vistra::Inspector&)> open;
    } subjects[] = {
        {"page", [](Vistra::Inspector& page) -> QWidget* { return page.root().widget()->window(); }},
        {"advanced sheet", [](Vistra::Inspector& page) { return sheetOpenedBy(page, "AX_ZOOM_ADVANCED"); }},
        {"choose-display sheet", [](Vistra::Inspector& page) { return sheetOpenedBy(page, "AX_ZOOM_CHOOSE_DISPLAY"); }},
    };
    for (const auto& s : subjects) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(auditForcedSweep(zoomSubject(s.open)));
    }
}

// The span-desk switch shows where it cannot be set, that is while
// management forces it: then it shows the forced value, locked, and says why.
TEST_F(ZoomForcedSweepTest, TheSpanDeskSwitchShownWhileForcedIsLockedAndSaysWhy) {
    forceAccessibilityValues(services(), {{"zoomDisableSpanDesk", true}});
    auto page = openPage();
    ASSERT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
    settle();
    auto sheet = page.sheet();
    auto row = sheet.row("AX_ZOOM_DISABLE_SPAN_DESK");
    ASSERT_TRUE(row.isShown());
    EXPECT_TRUE(row.isOn());
    EXPECT_TRUE(Vistra::isLockedControl(row.control()));
    EXPECT_FALSE(row.set(false));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet, {"AX_ZOOM_DISABLE_SPAN_DESK"}));
}
