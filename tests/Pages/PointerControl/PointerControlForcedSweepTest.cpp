#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPageEntry.h"
#include "Framework/BVPPanel.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPPointerControlOptionSheets.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Platform/PointerDevices.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageFixture.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The pointer-control page, each of its option sheets and its classic
// windows (the camera options, the device assignment of alternate pointer
// actions) under the forced sweep.

namespace {

using PointerController = BVPPointerControlViewController;

// The controller the registry keeps under each subject's services.
struct PointerOwner {
    PointerController& controller = perServicesOwned<PointerController>();
};

// The page as the registry builds it.
QWidget* pointerSweptPage(PointerOwner&) { return BrivelPrefClass::makePage(BVPPanel::pointerControl); }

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

AuditSubjectMaker pointerSweptSheet(std::function<void(BVPPointerControlViewModel&)> open) {
    return sweptOwnedSheet<PointerOwner>(
        pointerSweptPage, [open](PointerOwner& c, const Vistra::Inspector&) { open(c.controller.model()); }, kPointerSweepSetup);
}

// The device assignment of alternate pointer actions, as their sheet opens
// it: Add (choosing the switch's type), or the stored switch's options.
AuditSubjectMaker pointerSwitchAssignment(bool storedSwitchOptions) {
    return sweptOwnedWindow<PointerOwner>(
        pointerSweptPage,
        [storedSwitchOptions](PointerOwner& owner, QWidget* page) -> QWidget* {
            PointerController& c = owner.controller;
            BVPPointerControlSheets::openAlternatePointerActions(c.model());
            settle();
            const Vistra::Inspector sheet = Vistra::Inspector(*qobject_cast<Vistra::HostingWidget*>(page)).sheet();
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
    return sweptOwnedWindow<PointerOwner>(
        pointerSweptPage,
        [](PointerOwner& owner, QWidget*) -> QWidget* {
            PointerController& c = owner.controller;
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
        {"page", sweptPage(sweptOwnedPage<PointerOwner>(pointerSweptPage), kPointerSweepSetup)},
        {"trackpad options", pointerSweptSheet([](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openTrackpadOptions(m); })},
        {"mouse options", pointerSweptSheet([](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openMouseOptions(m); })},
        {"mouse keys options",
         pointerSweptSheet([](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openMouseKeysOptions(m); })},
        {"alternate pointer actions options",
         pointerSweptSheet([](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openAlternatePointerActions(m); })},
        {"head pointer options",
         pointerSweptSheet([](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openHeadPointerOptions(m); })},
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
