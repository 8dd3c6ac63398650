/*
 * Runs the editor for the flat list of saved phrases and supplies the phrase field and list frame
 * it is built from. The state copies the model's phrases into rows with identifiers of their own;
 * typing changes only a row, and Return, adding, removing or leaving the editor writes the texts
 * back as one list. A change to the stored phrases from elsewhere is merged into the rows, with
 * _base as the common starting point and _storing keeping the editor's own write out of that path.
 * The view functions reach the state through bindings that look rows up by identifier, so a row
 * may move while its field is alive.
 */
#include "Pages/LiveSpeech/SavedPhrasesEditView.h"

#include "Controls/BVPForcedReason.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/BVPUtilities.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/StoredListMerge.h"
#include "Vistra/Layout.h"
#include "Vistra/LazyRows.h"
#include "Vistra/List.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"
#include "Vistra/TextField.h"

#include <QPointer>
#include <QStringList>
#include <algorithm>

using namespace Vistra;

// The text is the plain 36-character form. The list hands it back as its selection, so
// savedPhrasesSelection can match it against each row's stored key.
QString LiveSpeechRowKey(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }
// Built from the place and not the identifier: the first field is AX_LIVE_SPEECH_PHRASE.0, and a
// row that moves up takes the key of its new place.
QString LiveSpeechPhraseFieldKey(int index) { return QStringLiteral("AX_LIVE_SPEECH_PHRASE.%1").arg(index); }

View LiveSpeechPhraseField(const Binding<QString>& text, std::function<void()> onReturn, const Binding<bool>& focused,
                          const QString& phrase, std::size_t index, bool forced) {
    // An emptied phrase would leave the field and its row without a spoken name, so the prompt
    // text stands in.
    const QString name = phrase.isEmpty() ? BVPLOCSTR("liveSpeech.phrases.phraseNew") : phrase;
    // Titled (the title hidden) so the list's row is read by the phrase too.
    // A phrase is a text to speak, not a name: it is not cut where a name is.
    return BVPLockedWhenForced(View(TextField(verbatim(name), text, "liveSpeech.phrases.phraseNew")
                                        .onReturn(std::move(onReturn))
                                        .longLine())
                                   .labelsHidden()
                                   .accessibilityLabel(verbatim(name))
                                   .focused(focused)
                                   .navigationKey(LiveSpeechPhraseFieldKey(int(index))),
                               forced);
}

View LiveSpeechPhraseList(const View& list, bool empty, std::vector<View> bar, bool forced) {
    // The spacer takes the width left over, which keeps the buttons together at the start of the
    // bar.
    bar.push_back(Spacer());
    const View noPhrases = HStack{Spacer(), Text("liveSpeech.phrases.noItems").foregroundStyle(Foreground::Secondary), Spacer()}
                               .padding(QMargins(0, 12, 0, 12));
    // The list and the text are both described each time, with opposite conditions, so exactly one
    // of them is present.
    return BVPExplainedWhenForced(
        VStack{list.absent(empty), noPhrases.absent(!empty), HStack(std::move(bar)).spacing(0)}.spacing(0), forced);
}

// Each stored phrase gets a row with a fresh identifier, so two equal phrases remain two separate
// rows. _base starts as the same list, which means nothing counts as edited yet.
SavedPhrasesEditState::SavedPhrasesEditState(BVPLiveSpeechViewModel& m) : model(m) {
    std::vector<LiveSpeechPhraseEntry> rows;
    rows.reserve(std::size_t(m.savedPhrases->size()));
    for (const QString& phrase : m.savedPhrases.get()) rows.push_back({phrase});
    phraseListWithUUID = std::move(rows);
    _base = m.savedPhrases.get();
    m.savedPhrases.onChange(this, [this](const QStringList& stored) {
        if (!_storing) followStoredPhrases(stored);
    });
}

void SavedPhrasesEditState::storeSavedPhrases() {
    QStringList phrases;
    phrases.reserve(qsizetype(phraseListWithUUID->size()));
    for (const LiveSpeechPhraseEntry& entry : phraseListWithUUID.get()) phrases << entry.phrase;
    // Assigning the model's phrases can call the change handler set up in the constructor. The
    // flag makes it skip this write, which the rows show already; without it they would be merged
    // against an outdated _base.
    _storing = true;
    model.savedPhrases = phrases;
    _storing = false;
    _base = phrases;
}

// A three-way merge: _base is what the rows last agreed on with the store, shown is what they hold
// now, stored is the new list. A row whose text differs from _base is thereby recognisable as an
// edit made here.
void SavedPhrasesEditState::followStoredPhrases(const QStringList& stored) {
    const std::vector<LiveSpeechPhraseEntry>& shown = phraseListWithUUID.get();
    std::vector<LiveSpeechPhraseEntry> rows = Platform::rebaseTextRows(
        _base, shown, stored, [](const LiveSpeechPhraseEntry& row) { return row.phrase; },
        [](const QString& text) { return LiveSpeechPhraseEntry{text}; });
    // Moved forward even when the rows turn out equal, because the next merge must start from this
    // list.
    _base = stored;
    if (rows == shown) return;
    // A selection whose row did not survive the merge is dropped before the new rows are
    // published, so observers don't see the shorter list with a selection pointing outside it.
    if (selectedID->has_value() &&
        std::none_of(rows.begin(), rows.end(), [this](const auto& row) { return row.id == **selectedID; }))
        selectedID = std::nullopt;
    phraseListWithUUID = std::move(rows);
}

void SavedPhrasesEditState::addPhraseRow() {
    std::vector<LiveSpeechPhraseEntry> rows = phraseListWithUUID.get();
    // The new row holds the new-phrase text, stored at once.
    const LiveSpeechPhraseEntry entry{BVPLOCSTR("liveSpeech.phrases.phraseNew"), Vistra::newRowIdentifier()};
    // A copy goes into the list, so entry's identifier can still be used for selection and focus
    // after the rows have been moved away.
    rows.push_back(entry);
    phraseListWithUUID = std::move(rows);
    storeSavedPhrases();
    // Set only after the row is published, so the selection and focus name a row that exists.
    selectedID = entry.id;
    focusedRow = entry.id;
}

void SavedPhrasesEditState::removeSelectedRow() {
    if (!selectedID->has_value()) return;
    // Copied out first, since the next line clears the selection and the posted step still needs
    // to know which row to remove.
    const QUuid id = **selectedID;
    selectedID = std::nullopt;
    focusedRow = std::nullopt;
    // The row goes once the list has let go of its selection and focus.
    QPointer<SavedPhrasesEditState> self(this);
    // The editor may be gone when the posted step runs, hence the guarded pointer. The rows are
    // read again there, so edits or merges made in the meantime are kept, and an identifier that
    // has already vanished removes nothing.
    Platform::Services::current().scheduler().post([self, id] {
        if (!self) return;
        std::vector<LiveSpeechPhraseEntry> rows = self->phraseListWithUUID.get();
        std::erase_if(rows, [&id](const LiveSpeechPhraseEntry& e) { return e.id == id; });
        self->phraseListWithUUID = std::move(rows);
        self->storeSavedPhrases();
    });
}

// Called for each change of a field's text. The model is not touched here; the text waits in the
// row for Return, another store or disappear().
void SavedPhrasesEditState::setPhrase(const QUuid& id, const QString& phrase) {
    std::vector<LiveSpeechPhraseEntry> rows = phraseListWithUUID.get();
    for (LiveSpeechPhraseEntry& entry : rows)
        if (entry.id == id) {
            entry.phrase = phrase;
        }
    phraseListWithUUID = std::move(rows);
}

// Writes only when the rows differ from the model: a phrase typed without Return is saved here,
// while an editor opened and closed untouched causes no store.
void SavedPhrasesEditState::disappear() {
    QStringList phrases;
    for (const LiveSpeechPhraseEntry& entry : phraseListWithUUID.get()) phrases << entry.phrase;
    if (phrases != model.savedPhrases.get()) storeSavedPhrases();
}

namespace {

// Translates between the list's text keys and the state's identifiers. No selection reads as an
// empty string, and a key that matches no row clears the selection.
Binding<QString> savedPhrasesSelection(SavedPhrasesEditState& state) {
    SavedPhrasesEditState* s = &state;
    return Binding<QString>(
        s, [s] { return s->selectedID->has_value() ? LiveSpeechRowKey(**s->selectedID) : QString(); },
        [s](const QString& key) {
            for (const LiveSpeechPhraseEntry& entry : s->phraseListWithUUID.get())
                if (entry.key == key) {
                    s->selectedID = entry.id;
                    return;
                }
            s->selectedID = std::nullopt;
        });
}

// The row of the phrase at index, as the state holds it now. Its field
// finds its entry by identifier (at index unless the rows moved since).
View savedPhraseRow(SavedPhrasesEditState& state, std::size_t index, bool forced) {
    SavedPhrasesEditState* s = &state;
    const auto& entries = state.phraseListWithUUID.get();
    // Rows are described on demand, so the index is checked against the list as it is now; one
    // past the end yields an empty view.
    if (index >= entries.size()) return View();
    const LiveSpeechPhraseEntry& entry = entries[index];
    const QUuid id = entry.id;
    // The bindings capture the identifier and not the entry, because every edit replaces the whole
    // vector and a reference into it would dangle. A row that has gone reads as empty text.
    const Binding<QString> text(
        s, [s, id, index] {
            const LiveSpeechPhraseEntry* e = LiveSpeechEntryWithId(s->phraseListWithUUID.get(), id, index);
            return e ? e->phrase : QString();
        },
        [s, id](const QString& phrase) { s->setPhrase(id, phrase); });
    // Losing focus clears focusedRow only while it still names this row. If focus goes from A to B
    // and B reports first, A's later report must not wipe out B.
    const Binding<bool> focused(s, [s, id] { return s->focusedRow.get() == id; },
                                [s, id](const bool& on) {
                                    // The row being edited is the selected one.
                                    if (on) {
                                        s->focusedRow = id;
                                        s->selectedID = id;
                                    } else if (s->focusedRow.get() == id) s->focusedRow = std::nullopt;
                                });
    return LiveSpeechPhraseField(text.guardedBy(&state), [s] { s->storeSavedPhrases(); }, focused.guardedBy(&state),
                                 entry.phrase, index, forced);
}

} // namespace

View SavedPhrasesEditView::content(SavedPhrasesEditState& state) {
    SavedPhrasesEditState* s = &state;
    // Management forces the saved phrases: the fields, Add and Remove are locked and say why.
    const bool forced = Platform::LiveSpeechPhraseStore::isForced(Platform::LiveSpeechPhraseStore::savedPhrasesKey);
    // Rows are described as the list makes them: a long list describes only those it shows.
    std::vector<View> rows = LazyRows(
        state.phraseListWithUUID->size(),
        [s](std::size_t i) { return s->phraseListWithUUID.get()[i].key; },
        [s, forced](std::size_t i) { return savedPhraseRow(*s, i, forced); });
    const bool empty = rows.empty();
    // Remove has a second reason to be locked besides management: nothing is selected. Add depends
    // on management alone.
    std::vector<View> bar{
        BVPLockedWhenForced(BVPAccessoryBarButton("global.button.add", [s] { s->addPhraseRow(); },
                                                  QStringLiteral("AX_SPEECH_PHRASE_ADD")),
                            forced),
        BVPLockedWhenForced(BVPAccessoryBarButton("global.button.remove", [s] { s->removeSelectedRow(); },
                                                  QStringLiteral("AX_SPEECH_PHRASE_REMOVE")),
                            forced, !state.selectedID->has_value())};
    const View list = View(List(std::move(rows)).selection(savedPhrasesSelection(state)))
                          .accessibilityLabel("liveSpeech.header.savedPhrases")
                          .navigationKey(QStringLiteral("AX_LIVE_SPEECH_PHRASES"));
    // The handler may run after the state is destroyed, so it holds a guarded pointer and then
    // does nothing.
    return LiveSpeechPhraseList(list, empty, std::move(bar), forced).onDisappear([guard = QPointer<SavedPhrasesEditState>(s)] {
        if (guard) guard->disappear();
    });
}

View SavedPhrasesEditView::body() const {
    // The factory captures the model's address and not this view, which may be a short-lived
    // value. The model itself has to outlive the editor.
    BVPLiveSpeechViewModel* m = &model;
    return StateObject<SavedPhrasesEditState>([m] { return std::make_unique<SavedPhrasesEditState>(*m); },
                                              [](SavedPhrasesEditState& state) { return content(state); });
}

#include "moc_SavedPhrasesEditView.cpp"
