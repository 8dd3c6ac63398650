#include "Framework/BVPPageEntry.h"
#include "Framework/BVPPanel.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Platform/PointerDevices.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageFixture.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <vector>

// The pointer-control page, each of its option sheets and its classic
// windows (the camera options, the device assignment of alternate pointer
// actions) under the forced sweep.

namespace {

using PointerController = BVPPointerControlViewController;

// The controller the registry's page shares, under the subject's services.
PointerController& pointerSweptController() { return perServicesOwned<PointerController>(); }

// A built-in trackpad and a mouse (every options sheet), and a stored switch
// of alternate pointer actions, whose options the device assignment shows.
const SweptSetup kPointerSweepSetup{
    .prepare =
        [] {
            Platform::PointerDevices::current().setProfile({Platform::kTrackpadTypeBuiltIn, true, true});
            BVUserSwitch stored;
            stored.kind = BVUserSwitch::Kind::hid;
            stored.uuid = QStringLiteral("r");
            stored.action = 1;
            stored.hidDictionary = BVSwitchDescription{{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton},
                                                       {BVSwitchValueKey, 3}};
            EXPECT_TRUE(BVAlternateMouseButtonsSetSwitches({stored}));
        },
    .size = {600, 700}};

// The options button of the alternate pointer actions' switch.
const QString kAlternateActionsOptions = QStringLiteral("Alternate Pointer Actions Options");

// The options sheet a row of the page opens (its key, or the text of its
// options button), pressed as the user presses it.
AuditSubjectMaker pointerSweptSheet(const QString& opener) {
    return sweptRegisteredSheet(
        BVPPanel::pointerControl,
        [opener](const Vistra::Inspector& page) {
            Vistra::Row row = opener.startsWith(QStringLiteral("AX_")) ? page.row(opener) : page.rowWithText(opener);
            EXPECT_TRUE(row.press()) << opener.toStdString();
        },
        kPointerSweepSetup);
}

// The device assignment of alternate pointer actions, as their sheet opens
// it: Add (choosing the switch's type), or the stored switch's options.
AuditSubjectMaker pointerSwitchAssignment(bool storedSwitchOptions) {
    return sweptRegisteredWindow(
        BVPPanel::pointerControl,
        [storedSwitchOptions](Vistra::HostingWidget& page) -> QWidget* {
            PointerController& c = pointerSweptController();
            EXPECT_TRUE(Vistra::Inspector(page).rowWithText(kAlternateActionsOptions).press());
            settle();
            const Vistra::Inspector sheet = Vistra::Inspector(page).sheet();
            BVPAlternateMouseButtonsViewController* alternate = c.alternateMouseButtonsViewController();
            if (!alternate) return sheet.window();
            if (storedSwitchOptions) {
                const BVPAlternateMouseButtonsEntryList rows = c.model().altPointerActionSwitches.get();
                if (rows.isEmpty()) return sheet.window();
                c.pressAltMouseButtonEditSwitch(rows.front());
            } else if (!sheet.row("AX_MOUSE_SWITCH_ADD").press()) {
                return sheet.window();   // locked: the sheet says why
            }
            settle();
            QWidget* window = alternate->deviceAssignmentWindowController().window();
            return window->isVisible() ? window : sheet.window();
        },
        kPointerSweepSetup);
}

// The classic camera options window of alternate pointer actions.
AuditSubjectMaker pointerCameraOptionsWindow() {
    return sweptRegisteredWindow(
        BVPPanel::pointerControl,
        [](Vistra::HostingWidget&) -> QWidget* {
            PointerController& c = pointerSweptController();
            c.alternateMouseButtonsConfigureCamera(nullptr);
            settle();
            BVPCameraOptionsWindowController* camera = c.cameraOptionsWindowControllerForAlternatePointerActions();
            return camera ? camera->window() : nullptr;
        },
        kPointerSweepSetup);
}

struct PointerSweepCase {
    const char* name;
    AuditSubjectMaker make;
    bool classicWindow = false;   // a dialog of its own while nothing is forced
};

const std::vector<PointerSweepCase>& pointerSweepCases() {
    static const std::vector<PointerSweepCase> cases{
        {"page", sweptRegisteredPage(BVPPanel::pointerControl, kPointerSweepSetup)},
        {"trackpad options", pointerSweptSheet(QStringLiteral("AX_TRACKPAD_OPTIONS"))},
        {"mouse options", pointerSweptSheet(QStringLiteral("AX_MOUSE_OPTIONS"))},
        {"mouse keys options", pointerSweptSheet(QStringLiteral("Mouse Keys Options"))},
        {"alternate pointer actions options", pointerSweptSheet(kAlternateActionsOptions)},
        {"head pointer options", pointerSweptSheet(QStringLiteral("Head Pointer Options"))},
        {"device assignment, adding a switch", pointerSwitchAssignment(false), true},
        {"device assignment, a stored switch's options", pointerSwitchAssignment(true), true},
        {"camera options window", pointerCameraOptionsWindow(), true},
    };
    return cases;
}

using PointerControlForcedSweepTest = PageTest<>;

} // namespace

TEST_F(PointerControlForcedSweepTest, ThePageEachOptionSheetAndTheClassicWindowsPassTheForcedSweep) {
    for (const PointerSweepCase& subject : pointerSweepCases()) {
        SCOPED_TRACE(subject.name);
        if (subject.classicWindow) {
            const AuditSubject shown = subject.make({});
            EXPECT_TRUE(qobject_cast<QDialog*>(shown.root)) << subject.name;
        }
        EXPECT_TRUE(auditForcedSweep(subject.make)) << subject.name;
    }
}

// The rows reported operable while forced: locked, and saying why on screen.
TEST_F(PointerControlForcedSweepTest, ForcedAlternateActionsAndHeadPointerModeLockTheirRows) {
    const ForcedRowCase cases[] = {
        {"page", "alternateMouseButtonsEnabled", true, "AX_ALT_MOUSE_BUTTONS"},
        {"head pointer options", "headMouseMode", 2, "AX_HEAD_MOUSE_MODE"},
    };
    for (const ForcedRowCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(forcedRowIsLocked(c, pointerSweepCases(), [](const PointerSweepCase& s) { return s.make; }));
    }
}
