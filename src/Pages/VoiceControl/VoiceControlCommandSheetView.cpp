#include "Pages/VoiceControl/VoiceControlCommandSheetView.h"

#include "Controls/BVPForcedReason.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Framework/BVPSymbolIcons.h"
#include "Pages/VoiceControl/VoiceControlCommandDetailView.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Localization.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Vistra/Modifiers.h"
#include "Vistra/StateObject.h"
#include "Vistra/Vistra.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

using namespace Vistra;

namespace {

// Management forces the stored command table: no command can be added,
// removed, switched or edited, and Done writes nothing.
bool commandSheetTableIsForced() { return VoiceControlCommandDetailView::commandTableIsForced(); }

bool commandSheetTitleIsBlank(const VoiceControlCommandItem& command) {
    return command.displayString->trimmed().isEmpty();
}

// A check box without a title, named by the command, then the command's
// title as text: a click on the title selects the row, only the box
// switches the command. The model announces every change of its items, so
// the list follows them. While management forces the table (forced), each
// box is locked; why, the list says once.
View commandSheetItemRow(const std::shared_ptr<VoiceControlCommandItem>& command, bool forced) {
    const bool blank = commandSheetTitleIsBlank(*command);
    const QString title = command->displayTitle();
    Binding<bool> isOn = blank ? Binding<bool>::constant(false) : bind(command->isEnabled).guardedBy(command.get());
    const View box = Toggle(verbatim(QString()), isOn)
                         .toggleStyle(ToggleStyle::Checkbox)
                         .accessibilityLabel(verbatim(title))
                         .disabled(blank && !forced)
                         .locked(forced);
    std::vector<View> parts{
        box, nameText(title).foregroundStyle(blank ? Foreground::Secondary : Foreground::Primary).disabled(blank)};
    if (command->hasConflict) {
        const QIcon caution = BVPSymbolIcons::find(QStringLiteral("exclamationmark.triangle"));
        // Keyed: it comes and goes before the spacer as the conflict does.
        if (!caution.isNull())
            parts.push_back(View(Image(caution, 12).accessibilityLabel("CommandManager.conflict")).id(QStringLiteral("conflict")));
    }
    parts.push_back(Spacer());
    return HStack(std::move(parts)).alignment(Alignment::Center);
}

// The what's-new filter: a button that stays pressed while only new
// commands are listed.
View commandSheetWhatsNewButton(VoiceControlCommandsModel& model) {
    QPointer<VoiceControlCommandsModel> weak(&model);
    return Hosted([weak]() -> QWidget* {
               auto* button = new QPushButton(Platform::localized("CommandManager.whatsNew"));
               button->setObjectName(QStringLiteral("voiceControlWhatsNew"));
               button->setCheckable(true);
               button->setAutoDefault(false);
               if (!weak) return button;
               button->setChecked(weak->showOnlyNew.get());
               weak->showOnlyNew.onChange(button, [button](const bool& on) {
                   if (button->isChecked() != on) button->setChecked(on);
               });
               QObject::connect(button, &QAbstractButton::toggled, button, [weak](bool on) {
                   if (weak && weak->showOnlyNew.get() != on) weak->setShowOnlyNew(on);
               });
               return button;
           })
        .navigationKey(QStringLiteral("voiceControlWhatsNew"))
        .id(QStringLiteral("voiceControlWhatsNew"));  // kept across reloads, with its focus
}

View commandSheetSidebar(VoiceControlCommandSheetView::State& state) {
    VoiceControlCommandsModel& model = *state.commandsModel;
    std::vector<TableSection> sections;
    const bool forced = commandSheetTableIsForced();   // once for every row: each read looks at the files
    for (const auto& group : *model.groups) {
        TableSection section{verbatim(group->displayString), {}};
        for (const auto& command : *group->commands)
            section.rows.push_back(TableRow{command->identifier, {commandSheetItemRow(command, forced)}});
        sections.push_back(std::move(section));
    }
    VoiceControlCommandsModel* modelPtr = &model;
    Binding<QString> selection(
        modelPtr, [modelPtr] { return modelPtr->selectedIdentifier->value_or(QString()); },
        [modelPtr](const QString& id) {
            modelPtr->selectedIdentifier = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        });
    std::vector<View> bar{
        BVPLockedWhenForced(BVPAccessoryBarButton("global.button.add",
                                                  [modelPtr] { VoiceControlCommandSheetView::addCustomCommand(*modelPtr); },
                                                  QStringLiteral("AX_VOCAB_PHRASE_ADD"), QStringLiteral("plus")),
                            forced),
        BVPLockedWhenForced(BVPAccessoryBarButton("global.button.remove", [&state] { state.showingDeleteAlert = true; },
                                                  QStringLiteral("AX_VOCAB_PHRASE_REMOVE"), QStringLiteral("minus")),
                            forced, !model.selectedItem()->isCustom || model.selectedItem() == model.emptyItem)};
    if (Platform::Services::current().dictation().whatsNewEnabled()) {
        bar.push_back(Spacer());
        bar.push_back(commandSheetWhatsNewButton(model));
    }
    const int width = int(300 * VoiceControlCommandSheetView::widthFactor());
    return BVPExplainedWhenForced(Table({TableColumn{"CommandManager.commands"}}, std::move(sections))
                                      .headersHidden()
                                      .selection(selection)
                                      .accessoryBar(std::move(bar))
                                      .navigationKey(QStringLiteral("voiceControlCommandsList"))
                                      .accessibilityLabel("CommandManager.commands")
                                      .frame({.minWidth = width}),
                                  forced);
}

View commandSheetDetail(VoiceControlCommandsModel& model) {
    // A selection the list no longer holds (another language, a search that
    // hides it) shows the placeholder until it is listed again.
    if (model.selectedIdentifier->has_value() && model.selectedItem() != model.emptyItem)
        return BVPLockedWhenForced(View(VoiceControlCommandDetailView(model, model.selectedItem())), commandSheetTableIsForced())
            .id(**model.selectedIdentifier);
    return VStack{Text("CommandManager.noCommandSelectedBasic").font(Font::Headline).foregroundStyle(Foreground::Secondary),
                  Text("CommandManager.noCommandSelectedFull").foregroundStyle(Foreground::Secondary)}
        .alignment(Alignment::Center)
        .padding();
}

View commandSheetLanguagePicker(VoiceControlCommandsModel& model) {
    std::vector<PickerItem> items;
    for (const auto& language : model.activeLanguages) items.push_back(Option(verbatim(language.displayString), language.locale));
    VoiceControlCommandsModel* modelPtr = &model;
    Binding<QString> locale(modelPtr, [modelPtr] { return modelPtr->locale->value_or(QString()); },
                            [modelPtr](const QString& value) { modelPtr->locale = value; });
    const double factor = VoiceControlCommandSheetView::widthFactor();
    // At least 150 points, wider where a language's name needs it: a name is never cut.
    return LabeledContent(Text("CommandManager.languagePrompt").frame({.maxWidth = int(230 * factor)}),
                          Picker("CommandManager.languagePrompt", locale, std::move(items))
                              .labelsHidden()
                              .frame({.minWidth = int(150 * factor)}))
        .navigationKey(QStringLiteral("voiceControlCommandsLanguage"));
}

// At least 800 points (times the width factor) where the window the sheet
// is shown over has the room, never more than it has: the sheet fits its
// window. Its columns' own minimums still hold in a smaller one.
int commandSheetMinimumWidth(const QWidget* sheet) {
    const int wanted = int(800 * VoiceControlCommandSheetView::widthFactor());
    const QWidget* beneath = sheet && sheet->parentWidget() ? sheet->parentWidget()->window() : nullptr;
    if (!beneath) return wanted;
    const QMargins margins = sheet->layout() ? sheet->layout()->contentsMargins() : QMargins();
    return std::max(0, std::min(wanted, beneath->width() - margins.left() - margins.right()));
}

} // namespace

void VoiceControlCommandSheetView::addCustomCommand(VoiceControlCommandsModel& model) {
    // A search would hide the new, blank command.
    model.searchString = QString();
    auto item = Platform::Dictation::DictationCommandItem::newCustomItem(model.locale->value_or(QString()));
    if (item) model.commandManager->addCustomItem(item);
    model.reloadGroups();
    const bool listed = item && model.itemWithIdentifier(item->identifier());
    model.selectedIdentifier = listed ? std::optional<QString>(item->identifier()) : std::nullopt;
    // What the user types next names it.
    if (listed) model.phraseFieldFocused = true;
}

void VoiceControlCommandSheetView::deleteSelectedCommand(VoiceControlCommandsModel& model) {
    if (!model.selectedItem()->isCustom || model.selectedItem() == model.emptyItem) return;
    if (!model.selectedIdentifier->has_value()) return;
    const qsizetype index = model.commandManager->indexOfCustomItemWithIdentifier(**model.selectedIdentifier);
    if (index == Platform::Dictation::DictationCommandManager::kNotFound) return;
    model.commandManager->deleteCustomItemAtIndex(index);
    model.reloadGroups();
    model.selectedIdentifier = std::nullopt;
}

void VoiceControlCommandSheetView::finish(VoiceControlCommandsModel& model) {
    if (commandSheetTableIsForced()) return;  // nothing could change
    // Every command is stored as it is, one without a phrase too.
    model.commandManager->save();
}

View VoiceControlCommandSheetView::content(State& state) {
    VoiceControlCommandsModel& model = *state.commandsModel;
    const View columns = SplitView(commandSheetSidebar(state), commandSheetDetail(model)).searchable(bind(model.searchString));
    const View split = EnvironmentReader([columns](const Environment& env) {
        return columns.frame(
            {.minWidth = commandSheetMinimumWidth(env.window), .minHeight = 400, .height = 400, .maxHeight = 400});
    });
    VoiceControlCommandsModel* modelPtr = &model;
    State* statePtr = &state;
    View inner = VStack{split}.alignment(Alignment::Center).alert(
        bind(state.showingDeleteAlert),
        Alert{"CommandManager.deleteWarningGeneric",
              {},
              {AlertButton{"CommandManager.cancelButton", ButtonRole::Cancel, [statePtr] { statePtr->showingDeleteAlert = false; }},
               AlertButton{"CommandManager.deleteButton", ButtonRole::Destructive, [statePtr, modelPtr] {
                               statePtr->showingDeleteAlert = false;
                               VoiceControlCommandSheetView::deleteSelectedCommand(*modelPtr);
                           }}}});
    // The toolbar sits on the sheet's root view, around what observes the state.
    View body = BVPObserved(&state, BVPObserved(&model, inner));
    if (model.hasMultipleActiveLanguages)
        body = body.toolbarItem(ToolbarPlacement::Destructive,
                                [modelPtr] { return commandSheetLanguagePicker(*modelPtr); });
    body = BVPSheetToolbarOkButton([modelPtr] { VoiceControlCommandSheetView::finish(*modelPtr); }, "global.button.done")
               .placedIn(body);
    return body.presentationAllowsQuit();
}

View VoiceControlCommandSheetView::body() const {
    return StateObject<State>([] { return std::make_unique<State>(); }, [](State& state) { return content(state); });
}
