#include "SwitchControlPageFixture.h"

#include "Framework/BVPPageEntry.h"
#include "Framework/BVPPanel.h"
#include "Platform/KeyNames.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Vistra/Accessibility.h"

#include <QDialog>
#include <vector>

// The switch-control page, its timing sheets and its switch sheet (a classic
// window) under the forced sweep.

namespace {

// The controller the registry's page shares, under the subject's services.
BVPSwitchControlViewController& switchControlSweptController() {
    return perServicesOwned<BVPSwitchControlViewController>();
}

// Two stored switches, so the sheet can show a stored switch's options.
const SweptSetup kSwitchControlSweepSetup{
    .prepare =
        [] {
            EXPECT_TRUE(BVSwitchControlSetDeviceInputs(
                {{QString::fromLatin1(BVSwitchControlActionSelectKey),
                  QVariantList{switchControlKeySwitch("Sel", Platform::KeyCodes::Return)}},
                 {QString::fromLatin1(BVSwitchControlActionStepKey),
                  QVariantList{switchControlKeySwitch("Stp", Platform::KeyCodes::F5)}}}));
        },
    .size = {640, 900}};

// The timing sheet a row of the page opens, pressed as the user presses it.
AuditSubjectMaker switchControlSweptSheet(const char* rowKey) {
    return sweptRegisteredSheet(
        BVPPanel::switchControl, [rowKey](const Vistra::Inspector& page) { EXPECT_TRUE(page.row(rowKey).press()) << rowKey; },
        kSwitchControlSweepSetup);
}

// The switch sheet as the page's buttons open it: Add (the capture step) or
// Options of the first stored switch. Where management forces the switches
// the buttons are locked, and the page is what shows.
AuditSubjectMaker switchControlSwitchSheet(bool storedSwitchOptions) {
    return sweptRegisteredWindow(
        BVPPanel::switchControl,
        [storedSwitchOptions](Vistra::HostingWidget& page) -> QWidget* {
            BVPSwitchControlViewController& c = switchControlSweptController();
            BVPSwitchControlViewModel& m = *c.model();
            if (storedSwitchOptions && !m.switchEntries.get().empty())
                m.selectedSwitchID = m.switchEntries.get().front()->id.get();
            settle();
            const Vistra::Inspector inspector(page);
            if (!inspector.row(storedSwitchOptions ? "AX_SWITCH_OPTIONS" : "AX_SWITCH_ADD").press()) return &page;
            settle();
            return c.deviceAssignmentWindowController().window();
        },
        kSwitchControlSweepSetup);
}

struct SwitchControlSweepCase {
    const char* name;
    AuditSubjectMaker make;
    bool classicWindow = false;   // a dialog of its own while nothing is forced
};

const std::vector<SwitchControlSweepCase>& switchControlSweepCases() {
    static const std::vector<SwitchControlSweepCase> cases{
        {"page", sweptRegisteredPage(BVPPanel::switchControl, kSwitchControlSweepSetup)},
        {"switch timing", switchControlSweptSheet("AX_SWITCH_TIMING")},
        {"navigation timing", switchControlSweptSheet("AX_NAVIGATION_TIMING")},
        {"switch sheet, adding", switchControlSwitchSheet(false), true},
        {"switch sheet, a stored switch's options", switchControlSwitchSheet(true), true},
    };
    return cases;
}

using SwitchControlForcedSweepTest = SwitchControlPageTest;

} // namespace

TEST_F(SwitchControlForcedSweepTest, ThePageItsSheetsAndItsSwitchSheetPassTheForcedSweep) {
    for (const SwitchControlSweepCase& subject : switchControlSweepCases()) {
        SCOPED_TRACE(subject.name);
        if (subject.classicWindow) {
            const AuditSubject shown = subject.make({});
            EXPECT_TRUE(qobject_cast<QDialog*>(shown.root)) << subject.name;
        }
        EXPECT_TRUE(auditForcedSweep(subject.make)) << subject.name;
    }
}

// The rows reported operable while forced: locked, and saying why on screen.
TEST_F(SwitchControlForcedSweepTest, ForcedToolbarFeedbackAndCursorSpeedLockTheirRows) {
    const ForcedRowCase cases[] = {
        {"page", "switchControlHoverTextToolbar", true, "AX_SWITCH_HOVER_TEXT_TOOLBAR"},
        {"page", "switchControlNavigationFeedback", 2, "AX_SWITCH_NAV_FEEDBACK"},
        {"navigation timing", "switchControlSweepingCursorSpeed", 37.5, "AX_SWITCH_CURSOR_SPEED"},
        {"page", BVSwitchControlDeviceInputsKey, QVariantMap{}, "AX_SWITCH_TABLE"},
    };
    for (const ForcedRowCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(
            forcedRowIsLocked(c, switchControlSweepCases(), [](const SwitchControlSweepCase& s) { return s.make; }));
    }
}
