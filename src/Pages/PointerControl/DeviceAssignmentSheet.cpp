/*
 * Turns the controller's stage number into a sheet: body() picks one form and at most one
 * confirmation button for the stage, then adds Cancel around them. The confirmation button either
 * hands the chosen facial expression to the controller or runs deviceAssignmentStartCapture(),
 * which moves the stage to 3. As the stage sits in the controller and not in a published field,
 * that function announces the change by hand. The closures hold the page model by reference, so
 * the model must outlive the view.
 */
#include "Pages/PointerControl/DeviceAssignmentSheet.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Framework/BVPSymbolIcons.h"
#include "Vistra/Binding.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>

using namespace Vistra;
using DeviceAssignmentModel = BVPPointerControlViewModel;

namespace {

BVPPointerControlHeadPointerDelegate* deviceAssignmentController(const DeviceAssignmentModel& m) {
    return m.headPointer();
}

// Without a controller the stage is 0, which matches no case in body(): the form stays empty and
// Cancel is the only button.
unsigned deviceAssignmentStage(const DeviceAssignmentModel& m) {
    const BVPPointerControlHeadPointerDelegate* controller = deviceAssignmentController(m);
    return controller ? controller->_sheetMode() : 0;
}

bool deviceAssignmentChoosing(unsigned stage) { return stage == 1 || stage == 2; }

LocalizedString deviceAssignmentTitle(unsigned stage) {
    switch (stage) {
    case 1: return "pointerControl.deviceAssign.header.pauseResume";
    case 2: return "pointerControl.deviceAssign.header.recalibrate";
    // A fallback only: body() asks for this title at stages 1 and 2 alone.
    default: return "pointerControl.deviceAssign.header.undefinedAction";
    }
}

// The expression chosen in the picker can be stored: expressions are
// allowed and the chosen one is offered (not taken by another switch).
bool deviceAssignmentExpressionStorable(const DeviceAssignmentModel& m) {
    // A null selector means that the load error is shown in place of the picker, so there is
    // nothing to store even if the model still holds an expression.
    if (!m.facialExpressionAllowed.get() || !m.deviceAssignmentFacialExpressionSelector.get()) return false;
    const auto& entries = m.facialExpressionPickerEntries.get();
    const unsigned chosen = m.facialExpression.get();
    // A chosen value with no entry in the list counts as not storable, just like a disabled one,
    // so an empty list gives false. With 3 chosen, only an enabled entry for 3 gives true.
    return std::any_of(entries.cbegin(), entries.cend(),
                       [chosen](const FacialExpressionPickerEntry& e) { return e.expression == chosen && e.enabled; });
}

View deviceAssignmentChooseSwitch(DeviceAssignmentModel& m) {
    const Binding<int> type(&m, [&m] { return int(m.switchType.get()); },
                            [&m](const int& raw) {
                                // A raw value that maps to no switch type is dropped and the model
                                // keeps its current choice.
                                if (const auto value = switchTypeFromRawValue(raw)) m.switchType = *value;
                            });
    std::vector<View> rows;
    rows.push_back(Picker("pointerControl.deviceAssign.chooseType", type,
                          {Option("pointerControl.deviceAssign.physicalSwitch", int(SwitchType::physicalSwitch))
                               .withIdentifier(QStringLiteral("AX_PHYSICAL_SWITCH")),
                           Option("pointerControl.deviceAssign.facialExpression", int(SwitchType::facialExpression))
                               .withIdentifier(QStringLiteral("AX_FACIAL_EXPRESSION"))})
                       .pickerStyle(PickerStyle::RadioGroup)
                       .navigationKey(QStringLiteral("AX_CHOOSE_TYPE")));
    // The selector is only tested for null here; the options themselves come from
    // facialExpressionPickerEntries.
    if (m.deviceAssignmentFacialExpressionSelector.get()) {
        std::vector<PickerItem> options;
        // Entries that are not enabled stay in the list as disabled options, so the user still
        // sees them.
        for (const FacialExpressionPickerEntry& entry : m.facialExpressionPickerEntries.get())
            options.push_back(Option(verbatim(entry.title), int(entry.expression), !entry.enabled)
                                  .withIdentifier(QString::number(entry.expression)));
        const Binding<int> expression(&m, [&m] { return int(m.facialExpression.get()); },
                                      [&m](const int& chosen) { m.facialExpression = unsigned(chosen); });
        // The picker stays visible while a physical switch is chosen, but can be used only once
        // the type is facial expression and expressions are allowed.
        const bool enabled = m.facialExpressionAllowed.get() && m.switchType.get() == SwitchType::facialExpression;
        rows.push_back(Picker("pointerControl.deviceAssign.selectFacialExpression", expression, std::move(options))
                           .navigationKey(QStringLiteral("AX_FACIAL_EXPRESSION_PICKER"))
                           .disabled(!enabled));
    } else {
        rows.push_back(Text("pointerControl.deviceAssign.facialExpression.loadError"));
    }
    return Section(std::move(rows)).header(Text(deviceAssignmentTitle(deviceAssignmentStage(m))).font(Font::Headline));
}

View deviceAssignmentPressSwitch(DeviceAssignmentModel& m) {
    // The load error is the default content and is replaced only when the model has a view to
    // embed.
    View content = Text("pointerControl.deviceAssign.physicalSwitch.loadError");
    if (QWidget* view = m.deviceAssignmentPhysicalSwitchView.get()) {
        // The look is adjusted by the actual widget class: a combo box gets its frame, a push
        // button goes flat, and another kind of widget is embedded as it is.
        if (auto* popUp = qobject_cast<QComboBox*>(view)) popUp->setFrame(true);
        else if (auto* button = qobject_cast<QPushButton*>(view)) button->setFlat(true);
        content = BVPClassicViewRepresentable{view};
    }
    return Section({content})
        .header(Text("pointerControl.deviceAssign.physicalSwitch.header").font(Font::Headline));
}

View deviceAssignmentWarning(const DeviceAssignmentModel& m) {
    const auto& error = m.validationError.get();
    const LocalizedString text =
        error ? LocalizedString(verbatim(error->localizedDescription)) : LocalizedString("pointerControl.validationError");
    return VStack{Image(BVPSymbolIcons::icon(QStringLiteral("exclamationmark.triangle")), 48),
                  Text(text).font(Font::Headline).navigationKey(QStringLiteral("AX_DEVICE_ASSIGNMENT_WARNING"))}
        .spacing(20)
        .alignment(Alignment::Center);
}

// Records a device switch in the window that shows this sheet.
void deviceAssignmentStartCapture(DeviceAssignmentModel& m, QWidget* window) {
    // The error of the previous attempt is dropped first, so that it is not left for the alert of
    // the options sheet while a new recording runs.
    m.validationError = std::nullopt;
    // The window must be in the model before the controller starts recording, because the press is
    // recorded in that window.
    m.setDeviceAssignmentWindow(window);
    BVPPointerControlHeadPointerDelegate* controller = deviceAssignmentController(m);
    if (!controller) return;
    controller->startPhysicalSwitchAssignment();
    // Stage 3 brings up the form that asks for the press. It is set after the start call, and
    // without a controller neither step happens.
    controller->set_sheetMode(3);
    m.announceChange();  // the stage is not published
}

View deviceAssignmentCaptureButton(DeviceAssignmentModel& m, const char* titleKey, const char* identifier) {
    // The window is known only from the environment the button is shown in, so it is read here and
    // captured for the click. The two text pointers are captured without copying, so callers must
    // pass strings that live on, such as literals.
    return EnvironmentReader([&m, titleKey, identifier](const Environment& env) {
        QWidget* window = env.window;
        return BVPSheetToolbarDefaultButton{BVPSheetToolbarButton{
                                                ToolbarPlacement::Confirmation,
                                                [&m, window] { deviceAssignmentStartCapture(m, window); }, titleKey,
                                                QString::fromLatin1(identifier), BVPKeyboardShortcut::defaultAction, false}}
            .body();
    });
}

} // namespace

View DeviceAssignmentSheet::body() const {
    // The closures below capture the model through this local and not the sheet object, which may
    // be a temporary that is gone when they run.
    DeviceAssignmentModel& m = model;
    // This value selects the toolbar button, while the form's closure reads the stage again when
    // it is run.
    const unsigned stage = deviceAssignmentStage(m);
    View sheet = BVPSheetForm([&m]() -> View {
        const unsigned current = deviceAssignmentStage(m);
        if (deviceAssignmentChoosing(current)) return deviceAssignmentChooseSwitch(m);
        if (current == 3) return deviceAssignmentPressSwitch(m);
        if (current == 4) return deviceAssignmentWarning(m);
        return Group(std::vector<View>{});
    });

    // Stage 3 matches none of these branches: while a press is awaited there is no confirmation
    // button, only Cancel.
    if (deviceAssignmentChoosing(stage) && m.switchType.get() == SwitchType::facialExpression) {
        // Worked out when body() runs and captured by value, so the OK button changes only when
        // the view is built again.
        const bool storable = deviceAssignmentExpressionStorable(m);
        sheet = sheet.toolbarItem(ToolbarPlacement::Confirmation, [&m, storable] {
            return BVPSheetToolbarOkButton([&m] {
                       if (BVPPointerControlHeadPointerDelegate* controller = deviceAssignmentController(m))
                           controller->_facialExpressionSwitchAssignmentComplete();
                   })
                .body()
                .disabled(!storable);
        });
    } else if (deviceAssignmentChoosing(stage)) {
        sheet = sheet.toolbarItem(ToolbarPlacement::Confirmation,
                                  [&m] { return deviceAssignmentCaptureButton(m, "global.button.next", "AX_NEXT"); });
    } else if (stage == 4) {
        // OK on the warning takes the same path as Next: the error is cleared and the stage goes
        // from 4 back to 3.
        sheet = sheet.toolbarItem(ToolbarPlacement::Confirmation,
                                  [&m] { return deviceAssignmentCaptureButton(m, "global.button.ok", "AX_OK"); });
    }
    return BVPSheetToolbarCancelButton([&m] {
               // Cleared before the controller ends the assignment, so a cancelled attempt leaves
               // no error for the alert of the options sheet.
               m.validationError = std::nullopt;
               if (BVPPointerControlHeadPointerDelegate* controller = deviceAssignmentController(m))
                   controller->_deviceAssignmentCancel();
           })
        .placedIn(sheet);
}
