/*
 * Edits the phrases of one category as rows of text fields, with Add, Remove and a menu that moves
 * the selected phrase. Typing reaches setUpdatedPhrase, which changes the row and
 * phraseBeingEdited but not the store; submitting, adding a row or closing the sheet sends the
 * text on through commitPhrase. Stored changes come back by way of model.savedCategoryPhrases to
 * followStoredPhrases, which merges them into the rows without losing unsaved text. An OwnWrites
 * scope holds that merge back while the editor writes.
 */
#include "Pages/LiveSpeech/SavedPhrasesCategoryEditView.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"
#include "Pages/LiveSpeech/SavedPhrasesEditView.h"
#include "Platform/Log.h"
#include "Vistra/ShownName.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/LazyRows.h"
#include "Vistra/List.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Menu.h"
#include "Vistra/StateObject.h"
#include "Vistra/TextField.h"

#include <QPointer>
#include <algorithm>

using namespace Vistra;
using Platform::LiveSpeechCategory;
using Platform::LiveSpeechPhrase;
using Platform::LiveSpeechPhraseStore;

namespace {

// Management forces the stored categories: the phrases, Add, Remove and the
// move menu are locked and say why.
bool categoryEditorIsForced() {
    return Platform::LiveSpeechPhraseStore::isForced(Platform::LiveSpeechPhraseStore::categoriesKey);
}

void logPhraseStoreFailure(const QString& text, const char* function, int line) {
    Platform::logWrite(Platform::LogLevel::Error, Platform::logBrivel(), text, function, __FILE__, line);
}

} // namespace

// phrase is the text as stored and updatedPhrase the text as typed; starting equal, they mark a
// row without an unsaved edit. A record's missing language, category or date is filled from the
// preferred language, the edited category and the current time.
LiveSpeechCategoriesPhraseEntry LiveSpeechCategoriesPhraseEntry::make(const LiveSpeechPhrase& record,
                                                                      const BVPLiveSpeechViewModel& model) {
    LiveSpeechCategoriesPhraseEntry entry;
    entry.phrase = entry.updatedPhrase = record.text;
    entry.inputId = record.inputIdentifier.isEmpty() ? model.preferredLanguageForVoice.get() : record.inputIdentifier;
    entry.categoryID = !record.categoryIdentifier.isEmpty()
                           ? record.categoryIdentifier
                           : model.editingCategory->categoryIdentifier.value_or(QString());
    entry.creationDate = record.creationDate.isValid() ? record.creationDate : QDateTime::currentDateTime();
    return entry;
}

SavedPhrasesCategoryEditState::SavedPhrasesCategoryEditState(BVPLiveSpeechViewModel& m)
    : model(m), selectedCategory(this, BVPLOCSTR("livespeech.category.title.menu")) {
    std::vector<LiveSpeechCategoriesPhraseEntry> rows;
    rows.reserve(m.savedCategoryPhrases->size());
    for (const LiveSpeechPhrase& record : m.savedCategoryPhrases.get())
        rows.push_back(LiveSpeechCategoriesPhraseEntry::make(record, m));
    categoryPhraseListWithUUID = std::move(rows);
    m.savedCategoryPhrases.onChange(this, [this](const auto&) { followStoredPhrases(); });
    // Closing the alert runs the merge that was skipped while it was open; without this, changes
    // stored meanwhile would stay unseen until the next one.
    m.showingUpdateCategoryPhraseAlert.onChange(this, [this](bool shown) {
        if (!shown) followStoredPhrases();
    });
}

// A count, not a flag, because scopes nest: addPhraseRow opens one and commitPendingEdit inside it
// another, so the count goes 1, 2, 1, 0 and only the last step merges.
SavedPhrasesCategoryEditState::OwnWrites::OwnWrites(SavedPhrasesCategoryEditState& state) : _state(state) {
    ++_state._ownWrites;
}

SavedPhrasesCategoryEditState::OwnWrites::~OwnWrites() {
    if (--_state._ownWrites == 0) _state.followStoredPhrases();
}

void SavedPhrasesCategoryEditState::followStoredPhrases() {
    // Followed once the editor's own change is done, and once the alert of
    // a failed move (whose Delete takes the chosen row) is answered.
    if (_ownWrites > 0 || model.showingUpdateCategoryPhraseAlert.get()) return;
    const std::vector<LiveSpeechCategoriesPhraseEntry>& shown = categoryPhraseListWithUUID.get();
    std::vector<bool> matched(shown.size(), false);
    std::vector<LiveSpeechCategoriesPhraseEntry> rows;
    rows.reserve(model.savedCategoryPhrases->size() + shown.size());
    // Stored phrases in their order: a row showing one (as stored, or as
    // typed and being stored) stays as it is; one another writer added comes.
    for (const LiveSpeechPhrase& record : model.savedCategoryPhrases.get()) {
        // Takes the first row not yet matched whose stored or typed text equals the record, so two
        // equal records need two rows. With rows A and B (typed over as B2) and B, C, A now
        // stored, the result is B with its edit, a new C, then A. A reused row keeps its id, so
        // selection and focus stay on it.
        std::size_t i = 0;
        while (i < shown.size() &&
               (matched[i] || (shown[i].phrase != record.text && shown[i].updatedPhrase != record.text)))
            ++i;
        if (i < shown.size()) {
            matched[i] = true;
            rows.push_back(shown[i]);
        } else {
            rows.push_back(LiveSpeechCategoriesPhraseEntry::make(record, model));
        }
    }
    // Rows no stored phrase shows: gone elsewhere, unless not stored yet or
    // holding an edit, which stay, not stored.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (matched[i]) continue;
        const LiveSpeechCategoriesPhraseEntry& row = shown[i];
        // Also true for a row typed back to its stored text, which the comparison of texts alone
        // would drop while it is being edited.
        const bool editing = phraseBeingEdited && phraseBeingEdited->id == row.id;
        if (row.stored && row.updatedPhrase == row.phrase && !editing) continue;
        LiveSpeechCategoriesPhraseEntry kept = row;
        // No stored phrase is left to update, so the next commit must add the text; stored = false
        // makes commitPhrase choose createPhrase. phraseBeingEdited is a separate copy that
        // commitPendingEdit commits from, so it needs the same mark.
        kept.stored = false;
        if (editing) phraseBeingEdited->stored = false;
        rows.push_back(std::move(kept));
    }
    if (rows == shown) return;
    if (selectedID->has_value() &&
        std::none_of(rows.begin(), rows.end(), [this](const auto& row) { return row.id == **selectedID; })) {
        // Selecting nothing does not touch the menu's title, so the prompt is put back here as
        // well.
        select(std::nullopt);
        selectedCategory = BVPLOCSTR("livespeech.category.title.menu");
    }
    categoryPhraseListWithUUID = std::move(rows);
}

QString SavedPhrasesCategoryEditState::editingCategoryID() const {
    return model.editingCategory->categoryIdentifier.value_or(QString());
}

// The pointer leads into the list property and is good only until that is next assigned; null when
// no row has the id.
const LiveSpeechCategoriesPhraseEntry* SavedPhrasesCategoryEditState::entry(const QUuid& id) const {
    for (const LiveSpeechCategoriesPhraseEntry& row : categoryPhraseListWithUUID.get())
        if (row.id == id) return &row;
    return nullptr;
}

void SavedPhrasesCategoryEditState::removeRow(const QUuid& id) {
    std::vector<LiveSpeechCategoriesPhraseEntry> rows = categoryPhraseListWithUUID.get();
    const auto found = std::find_if(rows.begin(), rows.end(), [&id](const auto& row) { return row.id == id; });
    if (found == rows.end()) return;
    rows.erase(found);
    categoryPhraseListWithUUID = std::move(rows);
}

void SavedPhrasesCategoryEditState::setUpdatedPhrase(const QUuid& id, const QString& text) {
    std::vector<LiveSpeechCategoriesPhraseEntry> rows = categoryPhraseListWithUUID.get();
    LiveSpeechCategoriesPhraseEntry* changed = nullptr;
    bool taken = false;
    for (LiveSpeechCategoriesPhraseEntry& row : rows) {
        if (row.id == id) changed = &row;
        if (row.stored && row.phrase == text) taken = true;
    }
    if (!changed || changed->updatedPhrase == text) return;
    changed->updatedPhrase = text;
    // The row's own stored text is no clash. With "Hi" and "Yes" stored, typing "Yes" into the
    // "Hi" row sets the flag and typing "Hi" back clears it, while a row not stored yet is flagged
    // for either. commitPhrase does not read the flag.
    model.isPhraseTaken = taken && (!changed->stored || text != changed->phrase);
    phraseBeingEdited = *changed;
    categoryPhraseListWithUUID = std::move(rows);
}

void SavedPhrasesCategoryEditState::submit(const QUuid& id) {
    // Opened before the row is looked up: commitPhrase gets a reference into the shown list, and a
    // merge set off by the store write would replace that list under it.
    const OwnWrites own(*this);
    if (const LiveSpeechCategoriesPhraseEntry* row = entry(id)) commitPhrase(*row);
    phraseBeingEdited.reset();
}

void SavedPhrasesCategoryEditState::commitPendingEdit() {
    const OwnWrites own(*this);
    if (phraseBeingEdited) {
        // Committed from a copy, then dropped whatever the store answered; a refused text lives on
        // in its row's updatedPhrase.
        const LiveSpeechCategoriesPhraseEntry pending = *phraseBeingEdited;
        commitPhrase(pending);
    }
    phraseBeingEdited.reset();
}

void SavedPhrasesCategoryEditState::commitPhrase(const LiveSpeechCategoriesPhraseEntry& row) {
    // A row not stored yet, or one whose text is unchanged, is added (the
    // store keeps one copy of a text); a stored row's new text is an update.
    // Whatever the text (cleared, blank), the store decides.
    if (!row.stored || row.phrase == row.updatedPhrase)
        createPhrase(row.id, row.updatedPhrase, row.inputId);
    else
        updatePhrase(row.id, row.phrase, row.updatedPhrase);
}

// Reads the store again first, so that the answer does not come from the model's older copy. A
// failed save or delete uses it to tell a real refusal from a wish already met: the text is there,
// or already gone.
bool SavedPhrasesCategoryEditState::editingCategoryHolds(const QString& text) {
    model.reloadCategories();
    const auto& phrases = model.editingCategory->phrases;
    return std::any_of(phrases.begin(), phrases.end(), [&text](const LiveSpeechPhrase& p) { return p.text == text; });
}

void SavedPhrasesCategoryEditState::tellRefusal(const char* format, const QString& text) {
    // A row left without text holds nothing of the user's: its refusal is
    // only logged, as every refusal is.
    if (text.trimmed().isEmpty()) return;
    // Both values go into one arg call, so a phrase that itself contains "%2" is not filled in
    // again.
    model.storeRefusal = BVPLOCSTR(format).arg(text, model.editingCategory->localizedName);
}

void SavedPhrasesCategoryEditState::createPhrase(const QUuid& id, const QString& text, const QString& inputId) {
    if (!model.editingCategory->addPhrase(text, inputId)) {
        logPhraseStoreFailure(QStringLiteral("BrivelPrefs:Could not add phrase with text ") + text +
                                  QStringLiteral(" for category ") + model.editingCategory->localizedName +
                                  QStringLiteral(" ."),
                              "createPhrase()", __LINE__);
        // The row keeps the text for the next commit.
        if (!editingCategoryHolds(text)) tellRefusal("liveSpeech.refused.phraseSave", text);
        return;
    }
    // From here on phrase names the text in the store, and stored sends the next edit to
    // updatePhrase instead of adding a second phrase.
    std::vector<LiveSpeechCategoriesPhraseEntry> rows = categoryPhraseListWithUUID.get();
    for (LiveSpeechCategoriesPhraseEntry& row : rows)
        if (row.id == id) {
            row.phrase = text;
            row.stored = true;
        }
    categoryPhraseListWithUUID = std::move(rows);
}

// The store is told the phrase by its text and category, not by row id, so phrase has to follow
// each successful change. Changing "Hi" to "Hello" asks for "Hi"; the change after that has to ask
// for "Hello".
void SavedPhrasesCategoryEditState::updatePhrase(const QUuid& id, const QString& text, const QString& newText) {
    if (!LiveSpeechPhraseStore::updatePhraseText(text, editingCategoryID(), newText)) {
        // The row keeps the text the store holds, so a later commit retries
        // and a delete names what is stored.
        logPhraseStoreFailure(QStringLiteral("BrivelPrefs:Could not update phrase with text ") + text +
                                  QStringLiteral(" for category ") + model.editingCategory->localizedName +
                                  QStringLiteral(" ."),
                              "updatePhrase()", __LINE__);
        if (!editingCategoryHolds(newText)) tellRefusal("liveSpeech.refused.phraseSave", newText);
        return;
    }
    std::vector<LiveSpeechCategoriesPhraseEntry> rows = categoryPhraseListWithUUID.get();
    for (LiveSpeechCategoriesPhraseEntry& row : rows)
        if (row.id == id) row.phrase = newText;
    categoryPhraseListWithUUID = std::move(rows);
}

void SavedPhrasesCategoryEditState::addPhraseRow() {
    const OwnWrites own(*this);
    // Only one edit is tracked in phraseBeingEdited, so the earlier one is committed before typing
    // in the new row can overwrite it.
    commitPendingEdit();
    // The row holds the new-phrase text; its first commit stores it, typed
    // over or not.
    LiveSpeechCategoriesPhraseEntry row;
    row.phrase = row.updatedPhrase = BVPLOCSTR("liveSpeech.phrases.phraseNew");
    row.inputId = model.preferredLanguageForVoice.get();
    row.categoryID = editingCategoryID();
    row.creationDate = QDateTime::currentDateTime();
    // Keeps the row through the merge at the end of this method, which drops unedited rows marked
    // stored that no stored phrase matches.
    row.stored = false;
    std::vector<LiveSpeechCategoriesPhraseEntry> rows = categoryPhraseListWithUUID.get();
    rows.push_back(row);
    categoryPhraseListWithUUID = std::move(rows);
    select(row.id);
    focusedRow = row.id;
}

void SavedPhrasesCategoryEditState::removeSelectedRow() {
    const OwnWrites own(*this);
    if (!selectedID->has_value()) return;
    const QUuid id = **selectedID;
    select(std::nullopt);
    focusedRow = std::nullopt;
    const LiveSpeechCategoriesPhraseEntry* row = entry(id);
    // deletePhrase works from selectedPhrase, a copy that outlasts changes to the list. If the row
    // is already gone it is empty, and deletePhrase just logs that.
    selectedPhrase = row ? std::optional(*row) : std::nullopt;
    // A row that was never stored has nothing in the store to delete.
    if (!selectedPhrase || selectedPhrase->stored) deletePhrase();
    // Otherwise closing the sheet would commit the pending edit and store the removed phrase
    // again.
    if (phraseBeingEdited && phraseBeingEdited->id == id) phraseBeingEdited.reset();
    // The row goes whatever the store answered; after a refused delete the merge at the end finds
    // the phrase still stored and makes a row for it again.
    removeRow(id);
}

bool SavedPhrasesCategoryEditState::deletePhrase() {
    LiveSpeechPhrase record = LiveSpeechPhraseStore::emptyPhrase();
    if (!selectedPhrase) {
        logPhraseStoreFailure(QStringLiteral("BrivelPrefs:Could not delete phrase with text No Phrase."),
                              "deletePhrase()", __LINE__);
        return false;
    }
    // The stored text, not the typed one, since the store does not know an unsaved edit.
    record.text = selectedPhrase->phrase;
    record.categoryIdentifier = selectedPhrase->categoryID;
    if (!model.editingCategory->deletePhrase(record)) {
        logPhraseStoreFailure(QStringLiteral("BrivelPrefs:Could not delete phrase with text ") + record.text +
                                  QStringLiteral("."),
                              "deletePhrase()", __LINE__);
        // Gone already (another writer took it) is what was asked.
        if (editingCategoryHolds(record.text)) tellRefusal("liveSpeech.refused.phraseDelete", record.text);
        return false;
    }
    model.reloadCategories();
    return true;
}

// Choosing a row shows the edited category's name as the menu's title; choosing none leaves the
// title as it is.
void SavedPhrasesCategoryEditState::select(const std::optional<QUuid>& id) {
    selectedID = id;
    if (id) selectedCategory = model.editingCategory->localizedName;
}

void SavedPhrasesCategoryEditState::moveSelectedPhrase(const QString& targetCategoryID) {
    const OwnWrites own(*this);
    if (!selectedID->has_value()) return;
    const LiveSpeechCategoriesPhraseEntry* found = entry(**selectedID);
    if (!found) return;
    // A copy, since removeRow replaces the list that found points into while the row is still in
    // use.
    const LiveSpeechCategoriesPhraseEntry row = *found;
    // Whether the target holds the text decides a delete: asked of the store now.
    model.reloadCategories();
    const std::optional<LiveSpeechCategory> target = model.categoryWithIdentifier(targetCategoryID);
    if (!target) return;
    // Needed before the check below: the category holds its own phrase, so a move onto itself
    // would be taken for a duplicate and deleted.
    if (targetCategoryID == editingCategoryID()) return;
    if (!row.stored && row.updatedPhrase.isEmpty()) return;  // a new row with no text: nothing to move
    const bool held = row.stored && std::any_of(target->phrases.begin(), target->phrases.end(),
                                                [&row](const LiveSpeechPhrase& p) { return p.text == row.phrase; });
    // If "Hi" is in both categories, the move comes down to deleting it from the edited one; the
    // target keeps its copy. A row not stored yet skips this, as it has nothing to delete.
    if (held) {
        selectedPhrase = row;
        deletePhrase();
        removeRow(row.id);
        return;
    }
    updatePhraseCategory(row, targetCategoryID);
}

void SavedPhrasesCategoryEditState::updatePhraseCategory(const LiveSpeechCategoriesPhraseEntry& row,
                                                         const QString& targetCategoryID) {
    bool moved = false;
    if (row.stored) {
        moved = LiveSpeechPhraseStore::movePhrase(row.phrase, editingCategoryID(), targetCategoryID);
    } else {
        // Not stored yet: the row's text goes straight to the other category.
        LiveSpeechCategory target;
        target.categoryIdentifier = targetCategoryID;
        moved = target.addPhrase(row.updatedPhrase, row.inputId);
    }
    if (!moved) {
        logPhraseStoreFailure(QStringLiteral("BrivelPrefs:Could not update phrase with text ") + row.phrase +
                                  QStringLiteral(" to categoryID ") + targetCategoryID + QStringLiteral(" ."),
                              "updatePhrase()", __LINE__);
        // Row and selection stay as they are, because the alert's Delete button acts on
        // selectedID.
        model.showingUpdateCategoryPhraseAlert = true;
        return;
    }
    // The row may have gone already with the store's notice of the move.
    if (phraseBeingEdited && phraseBeingEdited->id == row.id) phraseBeingEdited.reset();
    removeRow(row.id);
    selectedCategory = BVPLOCSTR("livespeech.category.title.menu");
    selectedID = std::nullopt;
    focusedRow = std::nullopt;
}

void SavedPhrasesCategoryEditState::disappear() {
    _disappeared = true;
    model.isPhraseTaken = false;
    commitPendingEdit();
}

// Covers a state torn down without an onDisappear call, so typed text is still sent to the store.
// The members are still alive here, which the commit and the merge after it rely on.
SavedPhrasesCategoryEditState::~SavedPhrasesCategoryEditState() {
    if (!_disappeared) disappear();
}

namespace {

// The list knows rows by string key and the state by id. A key that belongs to no row clears the
// selection.
Binding<QString> categoryEditorSelection(SavedPhrasesCategoryEditState& state) {
    SavedPhrasesCategoryEditState* s = &state;
    return Binding<QString>(
               s, [s] { return s->selectedID->has_value() ? LiveSpeechRowKey(**s->selectedID) : QString(); },
               [s](const QString& key) {
                   for (const LiveSpeechCategoriesPhraseEntry& row : s->categoryPhraseListWithUUID.get())
                       if (row.key == key) {
                           s->select(row.id);
                           return;
                       }
                   s->select(std::nullopt);
               });
}

// The row at index, as the state holds it now.
View categoryEditorRow(SavedPhrasesCategoryEditState& state, std::size_t index, bool forced) {
    SavedPhrasesCategoryEditState* s = &state;
    const auto& entries = state.categoryPhraseListWithUUID.get();
    // Rows are described lazily, so the list may have shrunk since this index was handed out.
    if (index >= entries.size()) return View();
    const LiveSpeechCategoriesPhraseEntry& row = entries[index];
    // The bindings capture the id, because a merge or a removal can shift the row to another
    // index.
    const QUuid id = row.id;
    const Binding<QString> text(
        s, [s, id, index] {
            const auto* e = LiveSpeechEntryWithId(s->categoryPhraseListWithUUID.get(), id, index);
            return e ? e->updatedPhrase : QString();
        },
        [s, id](const QString& value) { s->setUpdatedPhrase(id, value); });
    // On losing focus a row clears focusedRow only if it is still the one named there; when focus
    // moves between rows and the new row reports first, the old one must not undo it.
    const Binding<bool> focused(s, [s, id] { return s->focusedRow.get() == id; },
                                [s, id](const bool& on) {
                                    // The row being edited is the selected one.
                                    if (on) {
                                        s->focusedRow = id;
                                        if (s->selectedID.get() != id) s->select(id);
                                    } else if (s->focusedRow.get() == id) s->focusedRow = std::nullopt;
                                });
    return LiveSpeechPhraseField(text.guardedBy(&state), [s, id] { s->submit(id); }, focused.guardedBy(&state),
                                 row.updatedPhrase, index, forced);
}

// Moves the selected phrase: one item per category but Recents, its symbol
// before its name.
View categoryMoveMenu(SavedPhrasesCategoryEditState& state) {
    SavedPhrasesCategoryEditState* s = &state;
    std::vector<MenuItem> items;
    for (const LiveSpeechCategory& category : state.model.savedCategories.get()) {
        if (category.recents) continue;
        // The edited category gets an item too; choosing it changes nothing, as moveSelectedPhrase
        // returns when target and source are the same.
        const QString target = category.categoryIdentifier.value_or(QString());
        items.push_back(MenuItem{verbatim(category.localizedName), [s, target] { s->moveSelectedPhrase(target); }}
                            .withImage(BVPSymbolIcons::icon(category.symbol))
                            .withIdentifier(QStringLiteral("AX_LIVE_SPEECH_MOVE.") + category.localizedName));
    }
    BVPLiveSpeechViewModel* m = &state.model;
    const QString title = state.selectedCategory.get();
    // It shows the phrase's category, and is named by what it does, with
    // that category as its value; a name cut where it shows is whole in its
    // tooltip and value.
    const ShownText category = shownName(title);
    View menu = Menu(verbatim(category.shown), std::move(items))
                    .image(BVPSymbolIcons::icon(QStringLiteral("chevron.up.chevron.down")), 12)
                    .indicatorHidden()
                    .navigationKey(QStringLiteral("AX_LIVE_SPEECH_MOVE_PHRASE"))
                    .accessibilityLabel("livespeech.category.title.menu")
                    .accessibilityValue(verbatim(category.whole));
    if (category.isCut()) menu = menu.help(verbatim(category.whole));
    return BVPLockedWhenForced(menu, categoryEditorIsForced())
        .confirmationDialog(
            bind(m->showingUpdateCategoryPhraseAlert),
            Alert{"liveSpeech.update.phrase.category.fail.title",
                  "liveSpeech.update.phrase.category.fail",
                  {AlertButton{"global.button.cancel", ButtonRole::Cancel, [] {}},
                   AlertButton{"liveSpeech.phrase.delete", ButtonRole::Destructive, [s] {
                                   // Works on the selection that the failed move left in place.
                                   // Then the sheet closes, by the environment's dismiss where
                                   // there is one, else by the model's flag.
                                   s->removeSelectedRow();
                                   if (s->dismiss) s->dismiss();
                                   else s->model.showingPhrasesSheet = false;
                               }}}});
}

} // namespace

View SavedPhrasesCategoryEditView::content(SavedPhrasesCategoryEditState& state) {
    SavedPhrasesCategoryEditState* s = &state;
    // Asked once: the store looks at the managed files each time.
    const bool forced = categoryEditorIsForced();
    // Rows are described as the list makes them: a long list describes only those it shows.
    std::vector<View> rows = LazyRows(
        state.categoryPhraseListWithUUID->size(),
        [s](std::size_t i) { return s->categoryPhraseListWithUUID.get()[i].key; },
        [s, forced](std::size_t i) { return categoryEditorRow(*s, i, forced); });
    const bool empty = rows.empty();
    std::vector<View> bar;
    // Recents gets no Add button; Remove and the move menu are still offered for it.
    if (!state.model.editingCategory->recents)
        bar.push_back(BVPLockedWhenForced(BVPAccessoryBarButton("global.button.add", [s] { s->addPhraseRow(); },
                                                                QStringLiteral("AX_SPEECH_PHRASE_ADD")),
                                          categoryEditorIsForced()));
    bar.push_back(BVPLockedWhenForced(BVPAccessoryBarButton("global.button.remove", [s] { s->removeSelectedRow(); },
                                                            QStringLiteral("AX_SPEECH_PHRASE_REMOVE")),
                                      categoryEditorIsForced(), !state.selectedID->has_value()));
    bar.push_back(Spacer());
    bar.push_back(categoryMoveMenu(state));
    const View list = View(List(std::move(rows)).selection(categoryEditorSelection(state)))
                          .accessibilityLabel(verbatim(state.model.currentCategoryName.get()))
                          .navigationKey(QStringLiteral("AX_LIVE_SPEECH_PHRASES"));
    // The callback may outlive the state; the QPointer is then null, and the destructor has
    // already committed what was pending.
    const View editor = LiveSpeechPhraseList(list, empty, std::move(bar), forced)
                            .onDisappear([guard = QPointer<SavedPhrasesCategoryEditState>(s)] {
                                if (guard) guard->disappear();
                            });
    return EnvironmentReader([s, list = editor](const Environment& env) {
        s->dismiss = env.dismiss;
        return list;
    });
}

View SavedPhrasesCategoryEditView::body() const {
    BVPLiveSpeechViewModel* m = &model;
    return StateObject<SavedPhrasesCategoryEditState>(
        [m] { return std::make_unique<SavedPhrasesCategoryEditState>(*m); },
        [](SavedPhrasesCategoryEditState& state) { return content(state); });
}

#include "moc_SavedPhrasesCategoryEditView.cpp"
