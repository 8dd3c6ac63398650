/*
 * Builds the pronunciations sheet and carries out its actions. The sidebar lists the records of
 * one language that match the search, and the detail side edits the selected one; both work on the
 * record list held by the manager inside State. Switches and editor change those shared records in
 * place, while removal swaps in a shorter list, and add or done then passes the whole list to the
 * manager for storing. The selection is a record id, cleared when the language changes or the
 * selected record goes. The view is described again from State, the manager and the selected
 * record.
 */
#include "Pages/SpokenContent/BVPSpokenContentPronunciationSheet.h"

#include "Controls/BVPForcedReason.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Pages/SpokenContent/SpokenContentNavKeys.h"
#include "Pages/SpokenContent/BVPSpokenContentPronunciationDetailView.h"
#include "Pages/SpokenContent/BVPTTSLanguagePickerView.h"
#include "Platform/Localization.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/SpeechService.h"
#include "Platform/Support/BVSetting.h"
#include "Vistra/LazyRows.h"
#include "Vistra/StateObject.h"
#include "Vistra/Vistra.h"

#include <QPointer>
#include <memory>

using namespace Vistra;
using SheetState = BVPSpokenContentPronunciationSheet::State;

// Starts with the system speech language, so the list can be filtered before the voice locales are
// known. Until they arrive, languages stays empty and the language picker has no items.
SheetState::State() : pronunciationManager(std::make_unique<BVPSpokenContentPronunciationManager>()) {
    language.set(currentSystemTTSLanguage());
    QPointer<State> self(this);
    // The answer may come after the sheet has closed. The QPointer is null once the state is
    // destroyed, so a late answer is dropped.
    Platform::Services::current().speech().fetchVoiceLocales(this, [self](QStringList locales) {
        if (self) self->languages = std::optional<QStringList>(std::move(locales));
    });
}

// The selection is cleared only if set returns true. The selected record belongs to the former
// language, so without this the editor would go on showing a record that the list no longer
// contains.
void SheetState::setLanguage(const QString& code) {
    if (language.set(code)) pronunciationManager->setSelectedIdentifier(std::nullopt);
}

// Returns the manager's own records, not copies, so a switch bound to one of them changes the
// stored list's record. The language must match exactly, and an empty search term lets every
// record of it through. The search looks at the original text only and ignores case: "ab" finds
// "Cab", but not a record that has "ab" just in its replacement.
BVPPronunciationList SheetState::filteredPronunciations() const {
    BVPPronunciationList out;
    const QString& term = searchTerm.get();
    for (const auto& record : pronunciationManager->pronunciationsList.get()) {
        if (record->language.get() != language.get()) continue;
        if (!term.isEmpty() && !record->originalString->contains(term, Qt::CaseInsensitive)) continue;
        out.push_back(record);
    }
    return out;
}

void SheetState::add() {
    BVPSpokenContentPronunciationModel::Values values;
    values.language = language;
    auto record = std::make_shared<BVPSpokenContentPronunciationModel>(std::move(values));
    // The id is read first, because record is null once it has been moved into the list.
    const QUuid id = record->id;
    // The copied list still points to the same records, so edits made earlier in other records are
    // stored by this save too.
    BVPPronunciationList list = pronunciationManager->pronunciationsList.get();
    list.push_back(std::move(record));
    pronunciationManager->savePronunciations(std::move(list));
    QPointer<State> self(this);
    // The sheet may be gone when this runs, hence the check. The selection is set before the
    // focus, since the editor whose text field takes the focus is built only for a selected
    // record.
    Platform::Services::current().scheduler().post([self, id] {
        if (!self) return;
        self->pronunciationManager->setSelectedIdentifier(id);
        self->focusedText = std::optional<QUuid>(id);
    });
}

// Does nothing without a selection, which also keeps the next step from reading a record that is
// not there.
void SheetState::removeSelected() {
    BVPSpokenContentPronunciationManager& manager = *pronunciationManager;
    if (!manager.selectedIdentifier.get()) return;
    // The id is copied, because the record may be released once the list and the selection let go
    // of it.
    const QUuid selected = manager.selectedPronunciation.get()->id;
    BVPPronunciationList list = manager.pronunciationsList.get();
    std::erase_if(list, [&selected](const auto& record) { return record->id == selected; });
    manager.pronunciationsList = std::move(list);
    manager.setSelectedIdentifier(std::nullopt);
    listFocused = true;
}

// The manager's list already carries the edits and removals made in the sheet, so saving it as it
// stands is enough.
void SheetState::done() {
    // A list management forces could not be changed here, and is not written.
    if (BVSettingStore::isForced("pronunciationsList")) return;
    pronunciationManager->savePronunciations(pronunciationManager->pronunciationsList.get());
}

namespace {

// A record without original text gets a placeholder name, so its row can still be seen and
// selected. The row id is the uuid without braces and must keep that form, because the list's keys
// and its selection use the same text.
View pronunciationSheetRow(const std::shared_ptr<BVPSpokenContentPronunciationModel>& record, bool forced) {
    const QString text = record->originalString->isEmpty() ? Platform::localized("spokenContent.noPronunciation")
                                                           : record->originalString.get();
    const ShownText name = shownName(text);
    return withWholeName(View(Toggle(verbatim(name.shown), bind(record->active).guardedBy(record.get())))
                             .toggleStyle(ToggleStyle::Checkbox)
                             .locked(forced),
                         name)
        .id(record->id.toString(QUuid::WithoutBraces));
}

// A list, not a table: Tab leaves it for the editor, the bar and Done
// instead of walking its lines.
View pronunciationSheetSidebar(SheetState& state) {
    BVPSpokenContentPronunciationManager* manager = state.pronunciationManager.get();
    SheetState* s = &state;
    // The row builder may run after this function has returned, so it shares ownership of this
    // snapshot. Its indexes then keep matching the number of rows counted here.
    const auto filtered = std::make_shared<const BVPPronunciationList>(state.filteredPronunciations());
    // The records are stored as one list: while management forces it,
    // nothing here can change it.
    const bool forced = BVSettingStore::isForced("pronunciationsList");
    // A language can hold thousands: rows are described as the list makes them.
    std::vector<View> rows = LazyRows(
        filtered->size(), [&filtered](std::size_t i) { return (*filtered)[i]->id.toString(QUuid::WithoutBraces); },
        [filtered, forced](std::size_t i) { return pronunciationSheetRow((*filtered)[i], forced); });
    // Translates between the manager's optional id and the list's text key. No selection reads as
    // an empty string. In the other direction QUuid turns text it cannot parse, the empty string
    // included, into a null id, which is stored as no selection.
    const Binding<QString> selection(
        manager, [manager] {
            const auto& id = manager->selectedIdentifier.get();
            return id ? id->toString(QUuid::WithoutBraces) : QString();
        },
        [manager](const QString& id) {
            const QUuid uuid(id);
            manager->setSelectedIdentifier(uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid));
        });
    const double factor = BVPSpokenContentPronunciationSheet::widthFactor();
    // Remove only opens the alert; the record goes when Delete is chosen there. It is disabled
    // without a selection, and also when the search leaves no rows, even if a record is still
    // selected.
    std::vector<View> bar{
        BVPLockedWhenForced(
            BVPAccessoryBarButton("global.button.add", [s] { s->add(); }, QStringLiteral("AX_PRONUNCIATION_ADD")), forced),
        BVPLockedWhenForced(View(BVPAccessoryBarButton("global.button.remove", [s] { s->showingDeleteAlert = true; },
                                                       QStringLiteral("AX_PRONUNCIATION_REMOVE")))
                                .disabled(filtered->empty() || !manager->selectedIdentifier.get()),
                            forced)};
    const View list = View(List(std::move(rows)).selection(selection).accessoryBar(std::move(bar)))
                          .navigationKey(QStringLiteral("AX_PRONUNCIATION_LIST"))
                          .accessibilityLabel("spokenContent.pronunciations")
                          .focused(bind(state.listFocused));
    // A forced list still takes a selection, so its entries can be read
    // (locked) in the editor; its switches, Add and Remove are locked.
    return View(Section{BVPExplainedWhenForced(list, forced)}.header(Text("spokenContent.pronunciations")))
        .frame({.minWidth = int(200 * factor)})
        .alert(bind(state.showingDeleteAlert),
               Alert{"spokenContent.deleteWarningGeneric",
                     {},
                     {AlertButton{"global.button.cancel", ButtonRole::Cancel, [s] { s->showingDeleteAlert = false; }},
                      AlertButton{"global.button.delete", ButtonRole::Destructive, [s] {
                                      // The alert's flag is cleared first, because removeSelected
                                      // ends by asking for the focus to go to the list.
                                      s->showingDeleteAlert = false;
                                      s->removeSelected();
                                  }}}});
}

// Shows the selected record's editor, or a hint when nothing is selected. The editor carries the
// record's id, so selecting another record gives it another identity.
View pronunciationSheetDetail(SheetState& state) {
    BVPSpokenContentPronunciationManager& manager = *state.pronunciationManager;
    if (const auto& id = manager.selectedIdentifier.get()) {
        SheetState* s = &state;
        const QUuid shown = *id;
        // One focusedText serves all records, so losing the focus clears it only while it still
        // names this record. If add has just set it to record B, a late focus loss from the editor
        // of record A leaves B in place.
        const Binding<bool> textFocused(
            s, [s, shown] { return s->focusedText.get() == shown; },
            [s, shown](const bool& on) {
                if (on) s->focusedText = std::optional<QUuid>(shown);
                else if (s->focusedText.get() == shown) s->focusedText = std::nullopt;
            });
        return BVPLockedWhenForced(View(BVPSpokenContentPronunciationDetailView{manager.selectedPronunciation.get(),
                                                                                textFocused}),
                                   BVSettingStore::isForced("pronunciationsList"))
            .id(id->toString(QUuid::WithoutBraces));
    }
    return VStack{Text("spokenContent.noCommandSelectedBasic").font(Font::Headline).foregroundStyle(Foreground::Secondary),
                  Text("spokenContent.noCommandSelectedFull").foregroundStyle(Foreground::Secondary)}
        .alignment(Alignment::Center)
        .padding();
}

View pronunciationSheetLanguagePicker(SheetState& state) {
    std::vector<PickerItem> items;
    if (const auto& locales = state.languages.get())
        for (const TTSLanguage& language : sortedTTSLanguages(*locales))
            items.push_back(Option(verbatim(language.name), language.languageCode));
    SheetState* s = &state;
    // Writes go through setLanguage and not straight into the field, so that picking a language
    // also clears the selection.
    const Binding<QString> language(s, [s] { return s->language.get(); }, [s](const QString& v) { s->setLanguage(v); });
    const double factor = BVPSpokenContentPronunciationSheet::widthFactor();
    return LabeledContent(Text("spokenContent.languagePrompt").frame({.maxWidth = int(250 * factor)}),
                          View(Picker("spokenContent.systemVoiceLanguage", language, std::move(items)))
                              .navigationKey(QStringLiteral("AX_PRONUNCIATION_LANGUAGE"))
                              .labelsHidden()
                              // Read by the label it shows beside it.
                              .accessibilityLabel("spokenContent.languagePrompt")
                              .frame({.width = int(150 * factor)}));
}

} // namespace

// Nests three observers, for the state, the manager and the selected record, because each
// publishes its own changes and a change in one is not announced by the others.
View BVPSpokenContentPronunciationSheet::content(State& state) {
    BVPSpokenContentPronunciationManager& manager = *state.pronunciationManager;
    const double factor = widthFactor();
    const View split = SplitView(pronunciationSheetSidebar(state), pronunciationSheetDetail(state))
                           .searchable(bind(state.searchTerm))
                           .frame({.minWidth = int(700 * factor), .minHeight = 400, .height = 400, .maxHeight = 400});
    // The toolbar closures run after this function returns, so they hold a pointer to the state,
    // which StateObject owns.
    State* s = &state;
    // Only the selected record is edited (its row follows it); a row's own
    // switch shows its change itself.
    View body = BVPObserved(&state, BVPObserved(&manager, BVPObserved(manager.selectedPronunciation.get().get(),
                                                                      BVPID(VStack{split}.alignment(Alignment::Center),
                                                                            SpokenContentPronunciationsNavKeys::AX_SPOKEN_PRONUNCIATIONS_EDIT))));
    body = body.toolbarItem(ToolbarPlacement::Destructive, [s] { return pronunciationSheetLanguagePicker(*s); });
    body = BVPSheetToolbarOkButton([s] { s->done(); }, "global.button.done").placedIn(body);
    return body.presentationAllowsQuit();
}

View BVPSpokenContentPronunciationSheet::body() const {
    return StateObject<State>([] { return std::make_unique<State>(); }, [](State& state) { return content(state); });
}
