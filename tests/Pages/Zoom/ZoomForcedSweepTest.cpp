#include "ZoomPageFixture.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Lock.h"

#include <QAbstractButton>

// The forced sweep over the zoom page and each of its sheets: every key the
// page or sheet reads is forced in turn, and no row bound to it stays
// operable.

namespace {

// Every row the debug switch shows, on two displays.
const SweptSetup kZoomSweepSetup{.prepare =
                                     [] {
                                         BVSetShowAllPrefPaneUIForDebugging(true);
                                         using Displays = Platform::ScriptedDisplayService;
                                         static_cast<Displays&>(Platform::Services::current().displays())
                                             .setDisplays({Displays::external(1, {0, 0, 1920, 1080}, QStringLiteral("Vanta 24")),
                                                           Displays::external(2, {1920, 0, 1920, 1080},
                                                                              QStringLiteral("Orrin 27"))});
                                     },
                                 .size = {600, 800}};

// The registry's zoom page made afresh (services, controller and all, so
// the zoom settings read the forced values anew), or the sheet rowKey opens
// over it.
AuditSubjectMaker zoomSubject(const char* rowKey = nullptr) {
    if (!rowKey) return sweptRegisteredPage(BVPPanel::zoom, kZoomSweepSetup);
    return sweptRegisteredSheet(
        BVPPanel::zoom, [rowKey](const Vistra::Inspector& page) { page.row(QString::fromLatin1(rowKey)).press(); },
        kZoomSweepSetup);
}

class ZoomForcedSweepTest : public ZoomPageTest {
protected:
    // The advanced sheet over the registered page, as its button opens it.
    Vistra::Inspector openAdvancedSheet() {
        auto page = openPage();
        EXPECT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
        settle();
        return page.sheet();
    }
};

} // namespace

TEST_F(ZoomForcedSweepTest, ThePageAndEachSheetLockEveryForcedRow) {
    const struct {
        const char* what;
        AuditSubjectMaker make;
    } subjects[] = {
        {"page", zoomSubject()},
        {"advanced sheet", zoomSubject("AX_ZOOM_ADVANCED")},
        {"choose-display sheet", zoomSubject("AX_ZOOM_CHOOSE_DISPLAY")},
    };
    for (const auto& s : subjects) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(auditForcedSweep(s.make));
    }
}

// The span-desk switch, on the registered page without the debug switch,
// where the settings leave it to the user: unforced it shows and a click
// writes its key.
TEST_F(ZoomForcedSweepTest, TheSpanDeskSwitchShowsUnforcedAndAClickWritesItsKey) {
    services().featureFlags().setCapability(QString::fromLatin1(kBVZoomDisableSpanDeskByUserCapability), true);
    auto sheet = openAdvancedSheet();
    auto row = sheet.row("AX_ZOOM_DISABLE_SPAN_DESK");
    ASSERT_TRUE(row.isShown());
    EXPECT_FALSE(Vistra::isLockedControl(row.control()));
    EXPECT_FALSE(row.isOn());
    auto* button = qobject_cast<QAbstractButton*>(row.control());
    ASSERT_NE(button, nullptr);
    button->click();
    settle();
    EXPECT_TRUE(row.isOn());
    EXPECT_EQ(services().preferences().value(BVPreferencesDomain, "zoomDisableSpanDesk"), QVariant(true));
}

// Forced, it shows the forced value, locked, and says why.
TEST_F(ZoomForcedSweepTest, TheSpanDeskSwitchForcedIsLockedAndSaysWhy) {
    services().featureFlags().setCapability(QString::fromLatin1(kBVZoomDisableSpanDeskByUserCapability), true);
    forceAccessibilityValues(services(), {{"zoomDisableSpanDesk", true}});
    auto sheet = openAdvancedSheet();
    auto row = sheet.row("AX_ZOOM_DISABLE_SPAN_DESK");
    ASSERT_TRUE(row.isShown());
    EXPECT_TRUE(row.isOn());
    EXPECT_TRUE(Vistra::isLockedControl(row.control()));
    EXPECT_FALSE(row.set(false));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet, {"AX_ZOOM_DISABLE_SPAN_DESK"}));
}
