/*
 * Lays out the head pointer's options as a form of two sections and attaches two sheets, an alert
 * and the camera button to it. An info button calls assignSwitch(), which prepares the controller
 * and then raises a model flag; the binding on the form answers by showing DeviceAssignmentSheet
 * over the same model. OK and Cancel both pass through headOptionsCloseNestedSheets(), so no sheet
 * stays open over a closed form, and Cancel then asks the page delegate to undo the changes. The
 * head-pointer controller and the page delegate may each be null and are tested before use.
 */
#include "Pages/PointerControl/HeadPointerOptionsSheet.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Pages/PointerControl/PointerControlNavKeys.h"
#include "Pages/PointerControl/CameraOptionsSheet.h"
#include "Pages/PointerControl/DeviceAssignmentSheet.h"
#include "Platform/Localization.h"
#include "Platform/MotionTracker.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Binding.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/ShownName.h"
#include "Vistra/Text.h"

#include <optional>
#include <vector>

using namespace Vistra;
using HeadOptionsModel = BVPPointerControlViewModel;
using HeadKeys = HeadPointerOptionsNavKeys;

namespace {

// These numbers are the values of headPointerMode itself: the picker writes them straight to the
// model, and they also select the explanation text.
constexpr unsigned kHeadOptionsFacingEdgeMode = 1;
// The distance row compares the model's mode with this value and is disabled on a match; with 1,
// or another value, it stays usable.
constexpr unsigned kHeadOptionsHeadRelativeMode = 2;

// The picker and stepper rows each ask with the preference key of their own value, so one forced
// setting does not affect its neighbours. The action toggles take a BVSetting instead.
bool headOptionsKeyForced(const char* key) { return BVPreferenceIsForced(QString::fromLatin1(key)); }

PickerItem headOptionsModeOption(const char* titleKey, unsigned mode) {
    PickerItem option = Option(LocalizedString(titleKey), mode);
    const QString explanation = Platform::BVMotionTracker::trackingModeExplanation(mode);
    // A mode without an explanation stays a plain option, which avoids an empty line under it.
    if (!explanation.isEmpty()) option = option.withExplanation(verbatim(explanation));
    return option;
}

View headOptionsTrackingSection(HeadOptionsModel& m) {
    std::vector<PickerItem> modes{
        headOptionsModeOption("pointerControl.headPointer.mode.facingEdge", kHeadOptionsFacingEdgeMode),
        headOptionsModeOption("pointerControl.headPointer.mode.headRelative", kHeadOptionsHeadRelativeMode)};
    const View mode = BVPSettingPicker("pointerControl.headPointer.mode", bind(m.headPointerMode),
                                       headOptionsKeyForced(BVHeadMouseModeKey), std::move(modes),
                                       HeadKeys::AX_HEAD_MOUSE_MODE, PickerStyle::RadioGroup);
    // The stepper works in percent, so it goes through the model's percent getter and setter
    // instead of binding a stored field directly as the mode picker does.
    const View speed = BVPSettingStepper(
        BVPStepperWithUnit("pointerControl.headPointer.speed", HeadKeys::AX_HEAD_MOUSE_SENSITIVITY,
                           Binding<double>(&m, [&m] { return m.headPointerSpeedPercent(); },
                                           [&m](const double& percent) { m.setHeadPointerSpeedPercent(percent); }),
                           BVPClosedRange{0.0, 900.0}, 5.0, "global.unit.percent", 0),
        headOptionsKeyForced(BVHeadMouseSensitivityKey));
    // The distance only counts while the pointer moves toward the edge faced.
    const View distance =
        VStack{BVPSettingStepper(
                   BVPStepperWithUnit("pointerControl.headPointer.distanceToEdge", HeadKeys::AX_HEAD_MOUSE_TOLERANCE,
                                      Binding<double>(&m, [&m] { return m.headPointerDistanceToEdgePercent(); },
                                                      [&m](const double& percent) {
                                                          // The percent setter is the only way this row writes
                                                          // the distance, so the conversion stays in the
                                                          // model.
                                                          m.setHeadPointerDistanceToEdgePercent(percent);
                                                      }),
                                      BVPClosedRange{0.0, 100.0}, 5.0, "global.unit.percent", 0),
                   headOptionsKeyForced(BVHeadMouseToleranceKey)),
               Text("pointerControl.headPointer.distanceToEdge.desc")
                   .foregroundStyle(Foreground::Secondary)
                   .font(Font::Subheadline)
                   .frame({.maxWidth = 300})}
            .spacing(0)
            .alignment(Alignment::Leading)
            .disabled(m.headPointerMode.get() == kHeadOptionsHeadRelativeMode);
    return Section{mode, speed, distance};
}

// An action's on/off switch with the name of its assigned switch, and the
// info button that assigns one.
View headOptionsActionRow(HeadOptionsModel& m, const char* titleKey, BVField<bool>& enabled,
                          const BVSetting<bool>& setting, const QString& switchLabel, HeadKeys key, unsigned action) {
    // The title is needed as finished text, since it is inserted into the info button's title
    // below; the toggle takes the key instead.
    const QString title = Platform::localized(titleKey);
    const View toggle =
        BVPSettingToggle(LocalizedString(titleKey), bind(enabled), setting, key,
                         {nameText(switchLabel)});
    const QString assignTitle = Platform::localized("pointerControl.headPointer.assignSwitch").arg(title);
    // Runs on a later click, when this function has returned: the action number is therefore
    // copied, and the model is held by reference.
    const auto assign = [&m, action] { HeadPointerOptionsSheet::assignSwitch(m, action); };
    // The toggle takes all the free width, which pushes the info button to the end of the row.
    return HStack{toggle.frame({.infiniteMaxWidth = true}), Button::info(verbatim(assignTitle), assign)}
        .alignment(Alignment::Center);
}

View headOptionsSwitchesSection(HeadOptionsModel& m) {
    // The closing 0 and 1 are the action numbers that assignSwitch() tests. They must stay paired
    // with their rows, or the info button would assign the switch of the other action.
    return Section{
        headOptionsActionRow(m, "pointerControl.headPointer.pauseResume", m.headPointerPauseResumeEnabled,
                             BVHeadMousePauseResumeSwitchEnabledSetting(), m.headPointerPauseResumeSwitchLabel.get(), HeadKeys::AX_HEAD_MOUSE_PAUSE_RESUME, 0),
        headOptionsActionRow(m, "pointerControl.headPointer.recalibrate", m.headPointerRecalibrateEnabled,
                             BVHeadMouseRecalibrateSwitchEnabledSetting(), m.headPointerRecalibrateSwitchLabel.get(), HeadKeys::AX_HEAD_MOUSE_RECALIBRATE, 1)};
}

// Shown once the assignment sheet is gone, for an error an assignment or
// turning an action on left behind; OK clears it. An error without a
// description reads as the general one rather than as an empty alert.
Alert headOptionsValidationAlert(HeadOptionsModel& m) {
    // Runs each time the body is built, also when no error is held. The title is then the general
    // text, and the alert's own binding decides whether it is seen.
    const auto& error = m.validationError.get();
    const LocalizedString title = error && !error->localizedDescription.isEmpty()
                                      ? verbatim(error->localizedDescription)
                                      : LocalizedString("pointerControl.validationError");
    return Alert{title, {}, {AlertButton{"global.button.ok", ButtonRole::Cancel, [&m] {
                                                       // Removes the error itself, not just the alert, so
                                                       // the same message is not left in the model.
                                                       m.validationError = std::nullopt;
                                                   }}}};
}

// The sheets over the head-pointer options close with them: an assignment
// under way ends (nothing of it is stored before its own Done), and on Cancel
// the camera options' changes go back too, before the options' own.
void headOptionsCloseNestedSheets(HeadOptionsModel& m, bool discarding) {
    // On OK only the flag is lowered and the camera changes stay; on Cancel the page delegate
    // takes them back first. Without a delegate the sheet still closes.
    if (m.cameraOptionsSheetVisible.get()) {
        if (auto* controller = m.pageDelegate(); controller && discarding)
            controller->dismissCameraOptionsSheetForHeadPointerDiscardingChanges();
        m.cameraOptionsSheetVisible = false;
    }
    if (m.deviceAssignmentSheetVisible.get()) {
        // The error goes before the flag is lowered, because the alert is meant for errors that
        // remain once the assignment sheet has gone.
        m.validationError = std::nullopt;
        // Called for OK as well as for Cancel: closing the options always ends an assignment whose
        // sheet is still open.
        if (auto* controller = m.headPointer()) controller->_deviceAssignmentCancel();
        m.deviceAssignmentSheetVisible = false;
    }
}

} // namespace

// Static, so that a row's closure needs only the model and not a sheet object that may no longer
// exist.
void HeadPointerOptionsSheet::assignSwitch(HeadOptionsModel& model, unsigned action) {
    if (auto* controller = model.headPointer()) {
        // The controller is readied before the assignment starts, and this order must be kept.
        controller->viewWillAppear();
        // Only 0 selects pause/resume; another number goes to recalibrate.
        if (action == 0) controller->headMousePauseResumeAssign(nullptr);
        else controller->headMouseRecalibrateAssign(nullptr);
    }
    // Raised last, so the sheet opens on a controller that has already been told which action to
    // assign. Without a controller it still opens, at stage 0 with an empty form and Cancel.
    model.deviceAssignmentSheetVisible = true;
}

View HeadPointerOptionsSheet::body() const {
    HeadOptionsModel& m = model;
    // The alert's visibility goes through a getter and a setter of the model, unlike the two
    // sheets, which bind their flags directly.
    const Binding<bool> alertShown(&m, [&m] { return m.validationErrorAlertVisible(); },
                                   [&m](const bool& shown) { m.setValidationErrorAlertVisible(shown); });
    const View form =
        BVPID(BVPSheetForm([&m] { return View(Group{headOptionsTrackingSection(m), headOptionsSwitchesSection(m)}); }),
              HeadKeys::headPointerOptions)
            .sheet(bind(m.deviceAssignmentSheetVisible), [&m] { return View(DeviceAssignmentSheet{m}); },
                   SheetOptions{.allowsQuit = true})
            .sheet(bind(m.cameraOptionsSheetVisible), [&m] { return View(CameraOptionsSheet{m}); },
                   CameraOptionsSheet::presentation())
            .alert(alertShown, headOptionsValidationAlert(m))
            .toolbarItem(ToolbarPlacement::Automatic, [&m] {
                // Goes through CameraOptionsSheet::open() and does not raise the flag here, so
                // opening stays in one place.
                return BVPButton(HeadKeys::AX_HEAD_MOUSE_BUTTON, "pointerControl.headPointer.cameraOptions",
                                 [&m] { CameraOptionsSheet::open(m); })
                    .disabled(!m.cameraOptionsButtonAllowed.get());
            });
    // OK passes false: values were written as the user changed them, so only the nested sheets are
    // left to close.
    return BVPSheetToolbar(form, [&m] { headOptionsCloseNestedSheets(m, false); }, true, [&m] {
        headOptionsCloseNestedSheets(m, true);
        // Comes after the nested sheets are closed, so the camera changes are undone first and the
        // options' own after them.
        if (auto* controller = m.pageDelegate()) controller->dismissHeadPointerOptionsSheetDiscardingChanges();
    });
}
