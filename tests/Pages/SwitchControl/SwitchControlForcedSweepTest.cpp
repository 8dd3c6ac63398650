#include "SwitchControlPageFixture.h"

#include "Framework/BrivelPrefClassExtend.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"

#include <QUndoStack>
#include <functional>
#include <memory>

// The switch-control page and its timing sheets under the forced sweep.

namespace {

struct SwitchControlSweptPage {
    std::unique_ptr<BVPSwitchControlViewController> controller = std::make_unique<BVPSwitchControlViewController>();
    QUndoStack undo;
    std::unique_ptr<Vistra::HostingWidget> host;
    ~SwitchControlSweptPage() {
        host.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        settle();
    }
};
using SwitchControlSheetOpener = std::function<void(BVPSwitchControlViewModel&)>;

AuditSubjectMaker switchControlSweepSubject(SwitchControlSheetOpener open) {
    return [open](const ForcedValues&) {
        auto page = std::make_shared<SwitchControlSweptPage>();
        settle();
        page->host.reset(BVPSwitchControlViewVistra::make(*page->controller->model()));
        page->host->setUndoStack(&page->undo);
        page->host->resize(640, 900);
        page->host->show();
        BrivelPrefClassExtend::shared().setInternalWindow(page->host.get());
        settle();
        QWidget* root = page->host.get();
        if (open) {
            open(*page->controller->model());
            settle();
            root = Vistra::Inspector(*page->host).sheet().window();
        }
        return AuditSubject{page, root};
    };
}

struct SwitchControlSweepCase {
    const char* name;
    SwitchControlSheetOpener open;
};

const std::vector<SwitchControlSweepCase>& switchControlSweepCases() {
    static const std::vector<SwitchControlSweepCase> cases{
        {"page", {}},
        {"switch timing", [](BVPSwitchControlViewModel& m) { m.switchTimingSheetVisible = true; }},
        {"navigation timing", [](BVPSwitchControlViewModel& m) { m.navigationTimingSheetVisible = true; }},
    };
    return cases;
}

using SwitchControlForcedSweepTest = SwitchControlPageTest;

} // namespace

TEST_F(SwitchControlForcedSweepTest, ThePageAndItsTimingSheetsPassTheForcedSweep) {
    for (const SwitchControlSweepCase& subject : switchControlSweepCases()) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(switchControlSweepSubject(subject.open))) << subject.name;
    }
}

// The rows reported operable while forced: locked, and saying why on screen.
TEST_F(SwitchControlForcedSweepTest, ForcedToolbarFeedbackAndCursorSpeedLockTheirRows) {
    const struct {
        const char* key;
        QVariant value;
        std::size_t sheet;   // index in switchControlSweepCases()
        const char* row;
    } cases[] = {
        {"switchControlHoverTextToolbar", true, 0, "AX_SWITCH_HOVER_TEXT_TOOLBAR"},
        {"switchControlNavigationFeedback", 2, 0, "AX_SWITCH_NAV_FEEDBACK"},
        {"switchControlSweepingCursorSpeed", 37.5, 2, "AX_SWITCH_CURSOR_SPEED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        forceAccessibilityValues(services(), {{QString::fromLatin1(c.key), c.value}});
        services().preferences().synchronize();
        const AuditSubject subject = switchControlSweepSubject(switchControlSweepCases()[c.sheet].open)({});
        auto* page = static_cast<SwitchControlSweptPage*>(subject.owner.get());
        const Vistra::Inspector inspector =
            c.sheet == 0 ? Vistra::Inspector(*page->host) : Vistra::Inspector(*page->host).sheet();
        EXPECT_TRUE(passesAccessibilityAudit(subject.root, inspector, {QString::fromLatin1(c.row)}));
        forceAccessibilityValues(services(), {});
        services().preferences().synchronize();
    }
}
