/*
 * Builds the page section, the options sheet it opens and the edit sheet opened from there, over
 * one model held by reference. Controls write through bindings or call the delegate, and a sheet
 * opens when its flag in the model is set. To edit a chord, a row sets editingCommand, asks the
 * delegate to begin and sets showEditCommandSheet; the sheet then swaps the chord button for a
 * field while listeningForCommand is true. Done, OK and the sheet's disappearance check that flag
 * before calling endEditing(). The model may have no delegate, so calls to it test for one first.
 */
#include "Pages/Keyboard/BVPKeyboardAccessViewVistra.h"

#include "Controls/BVPColorPicker.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPForcedReason.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Controls/BVPSwitchWithOptions.h"
#include "Pages/Keyboard/KeyboardNavKeys.h"
#include "Pages/Keyboard/BVPSpokenStepperValue.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVKeyboardAccess.h"
#include "Platform/Support/BVKeyboardAccessCommands.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"
#include "Vistra/TextField.h"

using namespace Vistra;
using FKAModel = BVPKeyboardAccessViewModel;

namespace {
// The chord of the command as the list shows it.
QString kbdAccessChordShown(const FKAModel& m, const Platform::KeyboardCommand& command) {
    const QString chord = m.chordText(command);
    // chordText() gives an empty string both for a command without a chord and for a missing map,
    // so both read as the "none" text.
    return chord.isEmpty() ? Platform::localized("hotkey.none") : chord;
}

// A command's chord button: named by its keys as it shows them ("Tab+H"),
// the command it is for in its description. Assistive technology's Press
// clicks it at once, as a click starts the recording.
View kbdAccessChordButton(const QString& chord, const QString& commandName, std::function<void()> action) {
    return Button(verbatim(chord), std::move(action))
        .accessibilityLabel(verbatim(chord))
        .accessibilityTraits({.isButton = true})
        .help(verbatim(commandName));
}

void kbdAccessBeginEditing(FKAModel& m, const Platform::KeyboardCommand& command) {
    // The command is set before the sheet is shown, because the sheet's title and content are
    // built from editingCommand. Without a delegate the sheet still opens, but no capture is
    // started.
    m.editingCommand = command;
    if (auto* delegate = m.delegate()) delegate->beginEditingCommand(command);
    m.showEditCommandSheet = true;
}

// The edit sheet is named after the command it edits, however it opens.
SheetOptions kbdAccessEditSheetOptions(const FKAModel& m) {
    const auto& command = m.editingCommand.get();
    // Without a command the title's placeholder is filled with an empty string, so the options can
    // be built before anything has been edited.
    return SheetOptions{.allowsQuit = true,
                        .title = verbatim(Platform::localized("keyboard.access.editCommand %@")
                                              .arg(command ? command->localizedName() : QString()))};
}

// The chord buttons and Restore Defaults write the command map: locked while
// management forces it.
View kbdAccessCommandsSection(FKAModel& m) {
    // Read once per build, so the rows, the restore button and the explanation agree on whether
    // the map is forced.
    const bool forced = BVKeyboardAccessCommandMapIsForced();
    std::vector<View> rows;
    for (const Platform::KeyboardCommandCategory& category : m.commandCategories) {
        // Each category gives a headline followed by its commands in one flat list. The headline
        // is identified by its localized name, a command row by its stored name.
        rows.push_back(Text(verbatim(category.localizedName())).font(Font::Headline).id(category.localizedName()));
        for (const Platform::KeyboardCommand& command : category.commands()) {
            const QString name = command.localizedName();
            const QString chord = kbdAccessChordShown(m, command);
            // The action keeps its own copy of the command: the loop variable is gone by the time
            // of a click, and a new map may have replaced the categories. The model is held by
            // reference and has to outlive the row.
            const View button = kbdAccessChordButton(chord, name, [&m, command] {
                                    kbdAccessBeginEditing(m, command);
                                }).navigationKey(QStringLiteral("AX_FKA_COMMAND_") + command.storedName());
            // The lock goes around the button alone, so the command's name stays outside it as the
            // row's label.
            rows.push_back(LabeledContent(verbatim(name), BVPLockedWhenForced(button, forced)).id(command.storedName()));
        }
    }
    const View restore = BVPLockedWhenForced(
        BVPButton(KeyboardAccessNavKeys::AX_FKA_COMMANDS_RESTORE_DEFAULTS, "keyboard.access.restoreDefaults",
                  [&m] {
                      if (auto* delegate = m.delegate()) delegate->pressRestoreDefaults(nullptr);
                  }),
        forced);
    // Forced, the commands say why once, under them.
    return Section(BVPExplainedOnceWhenForced(std::move(rows), forced))
        .header(Text(LocalizedString("keyboard.access.commands")))
        .actions(restore);
}

// The edit field's own state.
class EditCommandFieldState : public Platform::ObservableObject {
public:
    // Text and focus belong to the capture field alone, so they are kept here and not in the
    // model, where the chord comes from the command map.
    Platform::Published<QString> command{this, QString()};
    Platform::Published<bool> commandFieldIsFocused{this, false};
};

View keyboardAccessToggle(const char* titleKey, Platform::Published<bool>& field, const BVSetting<bool>& setting,
                          const AnyNavKey& key) {
    // The toggle writes the field, and that assignment sends the delegate its action, so no
    // callback is passed here. The setting goes along so that the row can tell whether it is
    // forced.
    return BVPSettingToggle(LocalizedString(QString::fromLatin1(titleKey)), bind(field), setting, key);
}
} // namespace

View BVPKeyboardAccessViewVistra::body() const {
    // body() is const, but the model is a reference member, so it can still be bound and changed
    // from here.
    FKAModel& m = model;
    std::vector<LocalizedString> details{"keyboard.access.desc"};
    // The instruction is text ready for display and is passed verbatim, whereas the first detail
    // is a key to look up.
    if (const auto& instruction = m.detailedInstruction.get()) details.push_back(verbatim(*instruction));
    const QString title = QStringLiteral("keyboard.access.toggle");
    // The options button only sets showingFullKeyboardAccessSheet; the sheet bound to that flag is
    // attached to this row below. The switch has two separate locks: the forced setting, and
    // fullKeyboardAccessToggleAllowed being false.
    const View toggleRow = BVPSwitchWithOptions(
        {.title = title,
         .details = std::move(details),
         .isOn = bind(m.fullKeyboardAccessToggle),
         .navKey = KeyboardNavKeys::AX_FKA_ENABLE_CHECKBOX,
         .optionsLabel = Platform::localized("keyboard.physical.optionsButton").arg(Platform::localized(title)),
         .openOptions = [&m] { m.showingFullKeyboardAccessSheet = true; },
         .forced = BVKeyboardAccessIsEnabledSetting(),
         .disabled = !m.fullKeyboardAccessToggleAllowed.get(),
         .undoActionTitle = title});
    const View preferences = BVPButton(
        KeyboardNavKeys::AX_KB_PREFS, "global.keyboardPrefs",
        [&m] {
            if (auto* delegate = m.delegate()) delegate->pressOpenKeyboardPreferences(nullptr);
        },
        QStringLiteral("global.keyboardPrefs.shortcuts.description"));
    // "navigation" is a search key only: the section carries none.
    return Section{Group{toggleRow}.sheet(bind(m.showingFullKeyboardAccessSheet),
                                          [&m] { return View(FullKeyboardAccessSheet{m}); },
                                          SheetOptions{.allowsQuit = true}),
                   preferences};
}

View FullKeyboardAccessSheet::body() const {
    FKAModel& m = model;
    View form = BVPSheetForm([&m] {
        // This is a copy because it is moved into the picker below, while the model's list must
        // stay intact for the next time the form is built.
        std::vector<NamedColor> colors(m.curatedColors.begin(), m.curatedColors.end());
        // The delay runs from 0 to 300 seconds and is locked when its setting is forced or while
        // auto-hide is off. The stepper and its spoken value are given the same title, unit and 2,
        // so change them together. The colour is locked by its preference key, where the other
        // rows pass a setting object.
        const View appearance = Section{
            keyboardAccessToggle("keyboard.access.autoHide", m.autoHideEnabled,
                                 BVKeyboardAccessIsFocusRingTimeoutEnabledSetting(),
                                 KeyboardAccessNavKeys::AX_FKA_AUTO_HIDE_CHECKBOX),
            BVPLockedWhenForced(
                BVPStepperWithUnit("keyboard.access.autoHideDelay", KeyboardAccessNavKeys::AX_FKA_AUTO_HIDE_STEPPER,
                                   bind(m.autoHideDelay), BVPClosedRange{0, 300}, 1, "global.unit.seconds", 2,
                                   BVPSpokenStepperValue("keyboard.access.autoHideDelay", m.autoHideDelay.get(), 2,
                                                         "global.unit.seconds"))
                    .body(),
                BVKeyboardAccessFocusRingTimeoutSetting(), !m.autoHideEnabled.get()),
            keyboardAccessToggle("keyboard.access.increaseSize", m.increaseSize,
                                 BVKeyboardAccessIsLargeFocusRingEnabledSetting(),
                                 KeyboardAccessNavKeys::AX_FKA_INCREASE_SIZE_CHECKBOX),
            keyboardAccessToggle("keyboard.access.highContrast", m.highContrast,
                                 BVKeyboardAccessIsFocusRingHighContrastEnabledSetting(),
                                 KeyboardAccessNavKeys::AX_FKA_HIGH_CONTRAST_CHECKBOX),
            BVPLockedWhenForced(BVPID(BVPColorPicker(Platform::localized("keyboard.access.color"), std::move(colors),
                                                     Vistra::bind(m.colorVistra)),
                                      KeyboardAccessNavKeys::AX_FKA_COLOR_POP_UP),
                                BVPreferenceIsForced(QString::fromLatin1(BVKeyboardAccessFocusRingColorKey))),
        }
                                    .header(Text(LocalizedString("keyboard.access.appearance")));
        // The edit sheet hangs on the options form, so it opens on top of the options and depends
        // on them staying open. Its title is taken from editingCommand when this form is built.
        return View(Group{appearance, kbdAccessCommandsSection(m)})
            .sheet(bind(m.showEditCommandSheet), [&m] { return View(EditCommandSheet{m}); },
                   kbdAccessEditSheetOptions(m));
    });
    // Done closes the edit sheet with it, as that sheet's OK would.
    const auto done = [&m] {
        // Usually no edit sheet is open when Done is pressed, and then there is nothing to end or
        // close here.
        if (!m.showEditCommandSheet.get()) return;
        // The capture is ended before the sheet's flag is cleared. If endEditing() has reset
        // listeningForCommand by then, the edit sheet's own disappearance handler finds nothing
        // left to end.
        if (m.listeningForCommand.get())
            if (auto* delegate = m.delegate()) delegate->endEditing();
        m.showEditCommandSheet = false;
    };
    return BVPID(BVPSheetToolbar(form, done, true), KeyboardAccessNavKeys::fullKeyboardAccessOptions);
}

View EditCommandSheet::body() const {
    FKAModel& m = model;
    View form = BVPSheetForm([&m] {
        const auto& command = m.editingCommand.get();
        // The command is optional, and the header below reads its name, so without one the form
        // stays empty.
        if (!command) return View(Group{});
        return View(Section{EditCommandField{m}}.header(
            Text(verbatim(Platform::localized("keyboard.access.assign.%@").arg(command->localizedName())))));
    });
    // A sheet closed while a capture runs (by Escape, or with the options
    // sheet) ends it, changing nothing.
    form = form.onDisappear([&m] {
        // The check matters after OK or Done: when they have already ended the capture, this
        // handler must not end it a second time.
        if (m.listeningForCommand.get())
            if (auto* delegate = m.delegate()) delegate->endEditing();
    });
    // The action only ends a running capture and does not clear showEditCommandSheet itself.
    const BVPSheetToolbarButton ok{ToolbarPlacement::Confirmation,
                                   [&m] {
                                       if (m.listeningForCommand.get())
                                           if (auto* delegate = m.delegate()) delegate->endEditing();
                                   },
                                   "global.button.ok", QStringLiteral("OK"), BVPKeyboardShortcut::defaultAction, true};
    // It sits in the cancellation place but cancels nothing. The delegate is called whether or not
    // a capture runs, with the command being edited; an empty editingCommand would only end the
    // capture.
    const View restore = Button("keyboard.access.restoreDefault", [&m] {
                             if (auto* delegate = m.delegate()) delegate->restoreDefaultForCommand(m.editingCommand.get());
                         }).navigationKey(QStringLiteral("UNASSIGN"));
    return ok.placedIn(form).toolbarItem(ToolbarPlacement::Cancellation, [restore] { return restore; });
}

View EditCommandField::body() const {
    FKAModel& m = model;
    const auto& editing = m.editingCommand.get();
    if (!editing) return Group{};
    // Copied out of the model because the closures below outlive this call, and editingCommand may
    // have changed when they run.
    const Platform::KeyboardCommand command = *editing;
    const QString name = command.localizedName();
    // The flag and the refusal are captured by value, so the content shows them as they were when
    // this body was built. The chord is looked up in the map when the content itself is built.
    const bool listening = m.listeningForCommand.get();
    const QString refusal = m.chordRefusal.get().value_or(QString());
    return StateObject<EditCommandFieldState>(
        [] { return std::make_unique<EditCommandFieldState>(); },
        [&m, command, name, listening, refusal](EditCommandFieldState& state) {
            const QString chord = kbdAccessChordShown(m, command);
            // Unlike the button in the list, this one only asks the delegate to begin:
            // editingCommand is already set and the sheet is already open.
            View chordButton = kbdAccessChordButton(chord, name, [&m, command] {
                                   if (auto* delegate = m.delegate()) delegate->beginEditingCommand(command);
                               }).navigationKey(QStringLiteral("AX_FKA_EDIT_COMMAND_CHORD"));
            // The refusal is also the button's description, read as focus comes back to it.
            if (!refusal.isEmpty()) chordButton = chordButton.help(verbatim(refusal));
            // The row and the field take opposite conditions, so exactly one of them is hidden.
            // With listening false and a refusal set, the chord button and the refusal text show;
            // with listening true, only the field does.
            const View chordRow = LabeledContent(verbatim(name), chordButton).hidden(listening);
            const View refusalText = Text(verbatim(refusal))
                                         .foregroundStyle(Foreground::Secondary)
                                         .navigationKey(QStringLiteral("AX_FKA_EDIT_COMMAND_REFUSAL"))
                                         .absent(listening || refusal.isEmpty());
            // The typed text is bound to the field's own state, and nothing here copies it into
            // the map or the model. The command's name serves as its label, which is hidden from
            // view.
            const View field = TextField(verbatim(name), bind(state.command), verbatim(name))
                                   .capturesKeys()
                                   .labelsHidden()
                                   .focused(bind(state.commandFieldIsFocused))
                                   .navigationKey(QStringLiteral("AX_FKA_EDIT_COMMAND_FIELD"))
                                   .hidden(!listening);
            return View(VStack{chordRow, field, refusalText}.alignment(Alignment::Center));
        });
}
