/*
 * Builds the form for one command, either an editor for a custom command or the switch and
 * description of a built-in one. Inputs are bound to fields of the command item, which writes them
 * on to its raw item. The rows read those same fields, among them customType, which picks the
 * action's input, and editingHotKey, which swaps the action pop-up for a shortcut recorder. Button
 * callbacks hold the item weakly and do nothing once it is gone, while the model is held by plain
 * reference or pointer and has to outlive the view.
 */
#include "Pages/VoiceControl/VoiceControlCommandDetailView.h"

#include "Controls/BVPSettingRows.h"
#include "Controls/HotKeys/BVPHotkeyConfigView.h"
#include "Controls/HotKeys/BVPHotkeyKey.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Pages/VoiceControl/VoiceControlCommandDescView.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Localization.h"
#include "Platform/Pasteboard.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Vistra/Vistra.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTextEdit>

using namespace Vistra;
using DetailItem = VoiceControlCommandItem;
using DetailItemPtr = std::shared_ptr<VoiceControlCommandItem>;

namespace {

// A text view bound to an attributed-text field of a command item.
class DetailAttributedTextEdit final : public QTextEdit {
public:
    DetailAttributedTextEdit(DetailItemPtr owner, Platform::Published<Platform::Dictation::AttributedText>& field,
                             bool editable)
        : _owner(std::move(owner)), _field(&field) {
        setReadOnly(!editable);
        setTabChangesFocus(true);  // Tab moves on: the text holds no tabs typed by accident
        setFrameShape(QFrame::StyledPanel);
        document()->setDocumentMargin(0);
        show(_field->get());
        field.onChange(this, [this](const auto& text) {
            // Typing sets the field, which reports back here; by then the text equals the
            // document, so it is not refilled and the cursor and undo steps stay.
            if (text != Platform::Dictation::AttributedText::fromDocument(*document())) show(text);
        });
        connect(this, &QTextEdit::textChanged, this, [this] {
            // Filling the document also emits textChanged; without this test a value just shown
            // would be read back and written to the field, perhaps altered by the trip through the
            // document.
            if (_showing || isReadOnly()) return;
            _field->set(Platform::Dictation::AttributedText::fromDocument(*document()));
        });
    }

private:
    // What the field shows is no step the user can undo: undo takes back
    // only their own typing, never back to the empty field.
    void show(const Platform::Dictation::AttributedText& text) {
        _showing = true;
        // Switching undo off also drops the steps recorded before, so after a change from outside
        // the user cannot undo into the text that was replaced.
        document()->setUndoRedoEnabled(false);
        text.fillDocument(*document());
        document()->setUndoRedoEnabled(true);
        _showing = false;
    }
    DetailItemPtr _owner;  // keeps the field alive as long as the view
    Platform::Published<Platform::Dictation::AttributedText>* _field;
    bool _showing = false;
};

View detailAttributedTextView(const DetailItemPtr& command,
                              Platform::Published<Platform::Dictation::AttributedText>& field, bool editable,
                              const LocalizedString& name) {
    auto* fieldPtr = &field;
    // The factory holds the item as a shared pointer because the field is a member of it and is
    // passed on as a bare pointer.
    return Hosted([command, fieldPtr, editable] { return new DetailAttributedTextEdit(command, *fieldPtr, editable); })
        .accessibilityLabel(name)
        .frame({.height = 100});
}

// Blank means nothing but white space, the same test displayTitle uses before it falls back to
// another title.
bool detailTitleIsBlank(const DetailItem& command) { return command.displayString->trimmed().isEmpty(); }

View detailEnableInput(const DetailItemPtr& command) {
    // A command without a phrase shows as off whatever isEnabled holds; the field itself is left
    // unbound, so its value shows again once a phrase is entered.
    Binding<bool> isOn = detailTitleIsBlank(*command) ? Binding<bool>(Binding<bool>::constant(false))
                                                      : bind(command->isEnabled).guardedBy(command.get());
    return Toggle("CommandManager.active", isOn);
}

View detailTitleInput(VoiceControlCommandsModel& model, const DetailItemPtr& command) {
    // One text field edits the whole phrase list: the item splits it at commas, so "open mail,
    // show mail" is two phrases.
    return View(TextField("CommandManager.whenISay", bind(command->customCommands).guardedBy(command.get())))
        .focused(bind(model.phraseFieldFocused));
}

View detailApplicationInput(VoiceControlCommandsModel& model, const DetailItemPtr& command) {
    std::vector<PickerItem> items;
    for (const auto& entry : *model.applicationEntries) {
        // An option's value is the bundle identifier, so choosing one sets
        // selectedApplicationItemID, and the item then derives scope and name from it.
        if (entry.type == VoiceControlApplicationEntryType::separator) items.push_back(PickerSeparator());
        else items.push_back(Option(verbatim(entry.displayString), entry.bundleID));
    }
    VoiceControlCommandsModel* modelPtr = &model;
    return View(Picker("CommandManager.whenUsingApplication",
                       bind(command->selectedApplicationItemID).guardedBy(command.get()), std::move(items)))
        .onAppear([modelPtr] { modelPtr->showApplicationsAsTheyCome(); });
}

View detailActionOpenFile(const DetailItemPtr& command) {
    std::weak_ptr<DetailItem> weak = command;
    View choose = HStack{Spacer(), Button("CommandManager.choose", [weak] {
                                       if (auto item = weak.lock()) item->chooseFiles();
                                   }).navigationKey("__CHOOSE__")}
                      .alignment(Alignment::Center);
    // For the file action, subtitles exist only when several files are chosen; a single file is
    // already named in the action's title, so just the button is shown.
    if (!command->customActionSubTitles->has_value()) return choose;
    std::vector<View> rows;
    for (const QString& name : **command->customActionSubTitles)
        rows.push_back(HStack{Spacer(), Text(verbatim(name)).foregroundStyle(Foreground::Secondary)}.id(name));
    rows.push_back(choose);
    return LabeledContent("CommandManager.files", VStack(std::move(rows)).alignment(Alignment::Center));
}

View detailActionPasteData(const DetailItemPtr& command) {
    std::vector<View> views;
    if (!command->customPasteBoardImage->isNull()) {
        const QImage image = command->customPasteBoardImage;
        // The size passed is the picture's height up to 200: 48 stays 48, 900 becomes 200.
        views.push_back(Image(QIcon(QPixmap::fromImage(image)), std::min(image.height(), 200))
                            .accessibilityLabel("CommandManager.clipboardImage")
                            .id(QStringLiteral("clipboardImage")));
    }
    if (command->customPasteBoardCannotPreview)
        views.push_back(HStack{Text("CommandManager.cannotPreviewDocument").foregroundStyle(Foreground::Secondary), Spacer()}
                            .id(QStringLiteral("cannotPreview")));
    // The imported text is shown for reading only; it is replaced by importing again.
    if (command->customPasteBoardAttrString->length() > 0)
        views.push_back(detailAttributedTextView(command, command->customPasteBoardAttrString, false,
                                                 "CommandManager.clipboardText")
                            .id(QStringLiteral("clipboardText")));
    std::weak_ptr<DetailItem> weak = command;
    // Assigning the payload is enough: the item's writer stores it and rebuilds the image, text
    // and notice shown above.
    views.push_back(HStack{Spacer(), Button("CommandManager.importFromClipboard", [weak] {
                                         if (auto item = weak.lock())
                                             item->customPasteBoard =
                                                 DetailItem::payloadFromPasteboard(Platform::Pasteboard::general(), false);
                                     }).navigationKey("__IMPORT_CLIPBOARD__")}
                        .alignment(Alignment::Center));
    return VStack(std::move(views)).alignment(Alignment::Leading);
}

View detailActionPressKeyboardCommand(const DetailItemPtr& command) {
    // While a shortcut is being recorded the action row holds the recorder, so the button that
    // starts it is left out.
    if (command->editingHotKey) return View();
    std::weak_ptr<DetailItem> weak = command;
    return HStack{Spacer(), Button("CommandManager.configure", [weak] {
                                if (auto item = weak.lock()) item->editingHotKey = true;
                            }).navigationKey("__CONFIGURE__")}
        .alignment(Alignment::Center);
}

View detailActionTypeInput(const DetailItemPtr& command) {
    // A command with no type yet reads as an empty string, matches none of the cases and gets an
    // empty view.
    const QString type = command->customType->value_or(QString());
    if (type == QLatin1String("File")) return detailActionOpenFile(command);
    if (type == QLatin1String("PasteText")) {
        // Inside the locked editor of a forced table the field reads locked
        // too (read-only), and says why.
        const bool forced = VoiceControlCommandDetailView::commandTableIsForced();
        return VStack{BVPLockedControl(detailAttributedTextView(command, command->customPasteTextAttrString, !forced,
                                                                "CommandManager.action.pasteText"),
                                       forced)}
            .alignment(Alignment::Leading);
    }
    if (type == QLatin1String("PasteBoard")) return detailActionPasteData(command);
    if (type == QLatin1String("URL"))
        return TextField("CommandManager.url", bind(command->customURLString).guardedBy(command.get())).longLine();
    if (type == QLatin1String("Menu"))
        return TextField("CommandManager.menuTitle", bind(command->customMenuString).guardedBy(command.get()));
    if (type == QLatin1String("Shortcut")) return detailActionPressKeyboardCommand(command);
    return View();  // RunShortcutsWorkflow: chosen in the menu; others: nothing
}

View detailActionRow(const VoiceControlCommandsModel& model, const DetailItemPtr& command) {
    if (command->editingHotKey) {
        // The recorder works on a key of its own, shared by the binding and onFinish, so the
        // item's stored shortcut is untouched until recording finishes.
        auto hotKey = std::make_shared<BVPHotkeyKey>();
        std::weak_ptr<DetailItem> weak = command;
        BVPHotkeyConfigView::Fields fields;
        fields.hotkey = Binding<BVPHotkeyKey>(command.get(), [hotKey] { return *hotKey; },
                                              [hotKey](const BVPHotkeyKey& key) { *hotKey = key; });
        fields.allowClear = false;
        fields.modifiersOnly = false;
        fields.shouldFinishOnResign = true;
        fields.onFinish = [weak, hotKey] {
            auto item = weak.lock();
            if (!item) return;
            item->editingHotKey = false;
            // Finishing without a key, or with the none code, keeps the shortcut set earlier.
            if (hotKey->keyCode && *hotKey->keyCode != BVPHotkeyKey::none) {
                item->customShortcutKeyCode = *hotKey->keyCode;
                // The raw property is set here as well as by the field's writer. An unset key code
                // reads as 0 in the field, so a recorded code 0 is no visible change there, yet it
                // still has to be stored.
                item->rawItem->setCustomProperty(QStringLiteral("customShortcutKeyCode"), qulonglong(*hotKey->keyCode));
                item->customShortcutModifierFlags = hotKey->modifiers;
                item->rawItem->setCustomProperty(QStringLiteral("customShortcutModifierFlags"),
                                                 qulonglong(hotKey->modifiers));
            }
            *hotKey = BVPHotkeyKey{};
            // The writers of the two shortcut fields do not rebuild the title, so it is done once
            // here, after both are set.
            item->buildCustomActionTitle();
        };
        return HStack{Text("CommandManager.perform"), Spacer(),
                      View(BVPHotkeyConfigView(std::move(fields)).focusedOnAppear())
                          .accessibilityLabel("CommandManager.perform")
                          .frame({.width = 90, .height = 18})}
            .alignment(Alignment::Center);
    }
    const VoiceControlCommandsModel* modelPtr = &model;
    DetailItem* item = command.get();
    // The bare item pointer is enough because the pop-up stores it in a QPointer, which turns null
    // if the item is destroyed first.
    return LabeledContent("CommandManager.perform", Hosted([item, modelPtr] {
                              return new VoiceControlActionPopup(item, [modelPtr] {
                                  return VoiceControlCommandDetailView::actionEntries(*modelPtr);
                              });
                          }).navigationKey("__ACTION_POPUP__"));
}

View detailCustomView(VoiceControlCommandsModel& model, const DetailItemPtr& command) {
    // Fixed ids keep each row the same row while its content changes, for instance when the action
    // row turns into the recorder.
    return Section{detailEnableInput(command).id(QStringLiteral("enabled")),
                   detailTitleInput(model, command).id(QStringLiteral("phrase")),
                   detailApplicationInput(model, command).id(QStringLiteral("application")),
                   detailActionRow(model, command).id(QStringLiteral("action")),
                   detailActionTypeInput(command).id(QStringLiteral("actionInput"))}
        .header(nameText(command->displayTitle()));
}

std::vector<View> detailBuiltInSections(const VoiceControlCommandsModel& model, const DetailItemPtr& command) {
    View first = Section{detailEnableInput(command)}.header(verbatim(command->displayString));
    // The identifier is added as help text only on devices with the internal-build capability;
    // elsewhere the header shows just the command's phrase.
    if (Platform::Services::current().featureFlags().hasCapability(VoiceControlCommandDetailView::internalBuildCapability))
        first = first.help(verbatim(QStringLiteral("Orvelle Internal: ") + command->identifier));
    const auto sections = commandDescriptionSections(model.commandDescription(*command), command->showCodingGuide);
    return {first, VoiceControlCommandDescView(sections)};
}

} // namespace

bool VoiceControlCommandDetailView::commandTableIsForced() {
    using Platform::Dictation::DictationPreferences;
    return Platform::Services::current().preferences().isForced(DictationPreferences::domain,
                                                                 DictationPreferences::commandTableKey);
}

std::vector<ActionMenuEntry> VoiceControlCommandDetailView::actionEntries(const VoiceControlCommandsModel& model) {
    using Platform::localized;
    std::vector<ActionMenuEntry> shortcuts;
    // Shortcuts that are not available stay in the list with their flag off instead of being left
    // out.
    for (const auto& entry : model.shortcutEntries())
        shortcuts.push_back({entry.displayString, entry.identifier, std::nullopt, false, entry.available});
    // A separator carries no text or tag, and is marked unavailable so that it cannot pass for a
    // choice.
    shortcuts.push_back({QString(), QString(), std::nullopt, true, false});
    shortcuts.push_back({localized("CommandManager.action.openShortcutsApp"), QStringLiteral("__OPEN_SHORTCUTS__"),
                         std::nullopt, false, true});
    // The second value of an entry becomes the command's type when it is chosen, except for the
    // last one, whose submenu supplies its own tags.
    return {
        {localized("CommandManager.action.openFile"), QStringLiteral("File"), std::nullopt, false, true},
        {localized("CommandManager.action.pasteText"), QStringLiteral("PasteText"), std::nullopt, false, true},
        {localized("CommandManager.action.pasteData"), QStringLiteral("PasteBoard"), std::nullopt, false, true},
        {localized("CommandManager.action.openURL"), QStringLiteral("URL"), std::nullopt, false, true},
        {localized("CommandManager.action.selectMenu"), QStringLiteral("Menu"), std::nullopt, false, true},
        {localized("CommandManager.action.pressKeyboardCommand"), QStringLiteral("Shortcut"), std::nullopt, false, true},
        {localized("CommandManager.action.runShortcut"), QStringLiteral("__RUN_SHORTCUT__"), shortcuts, false, true},
    };
}

View VoiceControlCommandDetailView::body() const {
    std::vector<View> sections;
    if (command->isCustom) sections.push_back(detailCustomView(commandsModel, command));
    else sections = detailBuiltInSections(commandsModel, command);
    return BVPObserved(command.get(), Form(std::move(sections)));
}
