#pragma once

#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Platform/Observable.h"
#include "Vistra/LazyRows.h"
#include "Vistra/View.h"

#include <QString>
#include <QUuid>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// Identifier texts of editor rows.
QString LiveSpeechRowKey(const QUuid& id);

// One row of the flat saved-phrases editor; the identifier lives only in
// the view. Its text (the row's key) is made once: the list asks for every
// row's on each render.
struct LiveSpeechPhraseEntry {
    QString phrase;
    QUuid id = Vistra::newRowIdentifier();
    QString key = LiveSpeechRowKey(id);
    bool operator==(const LiveSpeechPhraseEntry&) const = default;
};

// The flat editor's state: its rows (read from the model when the editor is
// made, then following what another window or program stores while keeping
// what is typed here; written back as a change, merged into what is stored),
// the selection and the row whose field has the focus.
class SavedPhrasesEditState : public Platform::ObservableObject {
    Q_OBJECT
public:
    explicit SavedPhrasesEditState(BVPLiveSpeechViewModel& model);

    BVPLiveSpeechViewModel& model;
    Platform::Published<std::vector<LiveSpeechPhraseEntry>> phraseListWithUUID{this};
    Platform::Published<std::optional<QUuid>> selectedID{this};
    Platform::Published<std::optional<QUuid>> focusedRow{this};

    // Writes every row's text, in order, as the saved phrases; a row added
    // and not typed in yet is left out.
    void storeSavedPhrases();
    // Appends an empty row (its field shows the new-phrase prompt), stores
    // the list, and selects and focuses the row.
    void addPhraseRow();
    // Clears the selection and focus, then removes the row and stores the
    // list one main-queue turn later.
    void removeSelectedRow();
    void setPhrase(const QUuid& id, const QString& phrase);
    // The editor goes: a row's text typed and not yet stored is stored.
    void disappear();

private:
    // The stored phrases changed elsewhere: rows follow them, keeping what
    // is typed here and not stored yet.
    void followStoredPhrases(const QStringList& stored);
    // The phrases the rows stood for when last read or stored.
    QStringList _base;
    bool _storing = false;
};

// The flat list of saved phrases, edited in place: one text field per
// phrase (Return, or leaving the field after an edit, stores the list), add
// and remove under it.
struct SavedPhrasesEditView {
    BVPLiveSpeechViewModel& model;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
    // The editor's content over a state (the body keeps one per showing).
    static Vistra::View content(SavedPhrasesEditState& state);
};

// The entry with the identifier, looked for at index first (where it was
// when its row was described), else among all.
template <class Entry>
const Entry* LiveSpeechEntryWithId(const std::vector<Entry>& entries, const QUuid& id, std::size_t index) {
    if (index < entries.size() && entries[index].id == id) return &entries[index];
    for (const Entry& entry : entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

// A phrase row's field, as both editors show it: it and its row named by
// its phrase (the new-phrase prompt while empty), keyed by its place,
// locked while forced.
Vistra::View LiveSpeechPhraseField(const Vistra::Binding<QString>& text, std::function<void()> onReturn,
                                   const Vistra::Binding<bool>& focused, const QString& phrase, std::size_t index,
                                   bool forced);
// A phrase editor: its list over its bar of buttons. Without rows the list
// gives way to the "no phrases" text, which is read but is no row to focus
// or select; the bar stays, so its buttons keep the focus. Forced, the
// editor says why once, under its bar (its rows and buttons, each locked,
// say it only in their tooltips and descriptions).
Vistra::View LiveSpeechPhraseList(const Vistra::View& list, bool empty, std::vector<Vistra::View> bar, bool forced);
// The identifier of a phrase field, by its place in the list.
QString LiveSpeechPhraseFieldKey(int index);
