#pragma once

#include "Pages/VoiceControl/BVPVoiceControlViewModel.h"
#include "Vistra/ShownName.h"
#include "Vistra/View.h"

#include <optional>

// The vocabulary sheet: the active language's phrases (the page model's
// list), adding one (through the phonetic view for English, else a plain
// form), deleting the selected ones after a confirmation, and recording,
// re-recording and removing pronunciations for English. Every change goes
// straight to the voice-control store; nothing is kept here.
struct VoiceControlVocabSheet {
    BVPVoiceControlViewModel& model;

    // The sheet's state for one presentation.
    class State : public Platform::ObservableObject {
    public:
        Platform::Published<QStringList> selectedItems{this, {}};
        Platform::Published<bool> isShowingAddNewVocabularySheet{this, false};
        Platform::Published<std::optional<Platform::Dictation::VocabularyEntry>> vocabularyEntryInEdit{this,
                                                                                                        std::nullopt};
        Platform::Published<bool> isShowingDeleteVocabularyConfirmation{this, false};
        Platform::Published<bool> isShowingRemovePronunciationConfirmation{this, false};
        Platform::Published<std::optional<Platform::Dictation::VocabularyEntry>> removePronunciationConfirmationEntry{
            this, std::nullopt};
    };

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
    // The content over a given state (the sheet's own, or a test's).
    Vistra::View content(State& state) const;

    // The count under the list: the key and its text for n phrases.
    static QString countFooterKey(qsizetype count);
    static QString countFooterText(qsizetype count);
    // The delete confirmation's title and message for the selection.
    static Vistra::ShownText deleteTitle(const QStringList& selected);
    static QString deleteMessageKey(const QStringList& selected);
    // Pronunciations are recorded for English languages only ("en" prefix, case-sensitive).
    static bool pronunciationsOffered(const QString& localeIdentifier);
    static bool hasPronunciation(const Platform::Dictation::VocabularyEntry& entry) {
        return !entry.pronunciations.isEmpty();
    }

    // Opening and closing the add sheet (whichever way it closes).
    void openAddSheet(State& state) const;
    void closeAddSheet(State& state) const;
    // The delete confirmation's destructive button.
    void deleteSelected(State& state) const;
};

// The plain add form: one phrase field, OK adds it as typed.
struct VocabEntryEdit {
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
