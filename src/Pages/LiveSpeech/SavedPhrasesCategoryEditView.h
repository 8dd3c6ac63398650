#pragma once

#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/SavedPhrasesEditView.h"
#include "Platform/Observable.h"
#include "Vistra/View.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

// One row of the category phrase editor. phrase is the text the store holds
// for the row (the new-phrase text for a row not stored yet), updatedPhrase
// the text in its field. Whether the row is stored is kept on the row, so a
// row that was never stored is told apart from a stored phrase that happens
// to read like the new-phrase text.
struct LiveSpeechCategoriesPhraseEntry {
    QUuid id = Vistra::newRowIdentifier();
    QString key = LiveSpeechRowKey(id);   // the row's identifier text, made once
    QString phrase;
    QString updatedPhrase;
    QString inputId;
    QString categoryID;
    QDateTime creationDate;
    bool stored = true;
    bool operator==(const LiveSpeechCategoriesPhraseEntry&) const = default;

    // A row for a stored phrase: what the record lacks comes from the model
    // (the voice language, the editing category, now).
    static LiveSpeechCategoriesPhraseEntry make(const Platform::LiveSpeechPhrase& record,
                                                const BVPLiveSpeechViewModel& model);
};

// The category editor's state, made from the model's editingCategory and
// savedCategoryPhrases each time the editor is shown, and following them
// while it shows (another window's or program's phrases come and go; a row
// not stored yet or holding an edit stays).
class SavedPhrasesCategoryEditState : public Platform::ObservableObject {
    Q_OBJECT
public:
    explicit SavedPhrasesCategoryEditState(BVPLiveSpeechViewModel& model);
    // An editor torn down before it could say it disappeared still commits.
    ~SavedPhrasesCategoryEditState() override;

    BVPLiveSpeechViewModel& model;
    Platform::Published<std::vector<LiveSpeechCategoriesPhraseEntry>> categoryPhraseListWithUUID{this};
    Platform::Published<std::optional<QUuid>> selectedID{this};
    Platform::Published<std::optional<QUuid>> focusedRow{this};
    std::optional<LiveSpeechCategoriesPhraseEntry> selectedPhrase;
    // The move menu's title.
    Platform::Published<QString> selectedCategory{this};
    // The last row whose text changed and was not committed.
    std::optional<LiveSpeechCategoriesPhraseEntry> phraseBeingEdited;
    // Closes the presentation that holds the editor (the category sheet).
    std::function<void()> dismiss;

    // A row's field changed: the duplicate flag and the pending edit.
    void setUpdatedPhrase(const QUuid& id, const QString& text);
    // Return in a row's field.
    void submit(const QUuid& id);
    void commitPendingEdit();
    void addPhraseRow();
    void removeSelectedRow();
    void select(const std::optional<QUuid>& id);
    void moveSelectedPhrase(const QString& targetCategoryID);
    // The editor leaves the screen: the flag is cleared, the pending edit committed.
    void disappear();

    QString editingCategoryID() const;

private:
    const LiveSpeechCategoriesPhraseEntry* entry(const QUuid& id) const;
    void commitPhrase(const LiveSpeechCategoriesPhraseEntry& row);
    void createPhrase(const QUuid& row, const QString& text, const QString& inputId);
    void updatePhrase(const QUuid& row, const QString& text, const QString& newText);
    bool deletePhrase();
    void updatePhraseCategory(const LiveSpeechCategoriesPhraseEntry& row, const QString& targetCategoryID);
    void removeRow(const QUuid& id);
    // The open category's stored phrases changed: rows follow them, once
    // the editor's own change (which its rows show already) is done.
    void followStoredPhrases();
    struct OwnWrites {
        explicit OwnWrites(SavedPhrasesCategoryEditState& state);
        ~OwnWrites();
        SavedPhrasesCategoryEditState& _state;
    };
    int _ownWrites = 0;
    // After a refused write: whether the open category holds text now, as stored.
    bool editingCategoryHolds(const QString& text);
    // Tells the user of a refused write (format: a localisation key taking
    // the phrase, then the category's name).
    void tellRefusal(const char* format, const QString& text);
    bool _disappeared = false;
};

// The phrases of model.editingCategory, edited in place: one text field per
// phrase (Return stores it), add (not for Recents) and remove, and a menu
// that moves the selected phrase to another category.
struct SavedPhrasesCategoryEditView {
    BVPLiveSpeechViewModel& model;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
    static Vistra::View content(SavedPhrasesCategoryEditState& state);
};
