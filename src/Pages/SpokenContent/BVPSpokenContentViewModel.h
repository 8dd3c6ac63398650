#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVSheetTakeBack.h"
#include "Platform/SpeechService.h"
#include "Platform/Support/BVSpeechSettings.h"

#include <QPointer>
#include <QStringList>
#include <QUuid>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

// One choice of the announcement phrase picker.
struct PhraseListEntry {
    QString phrase;
    QUuid id;
    bool shouldSpeak = true;
    // 0 the phrase at phraseIndex, 1 the next phrase in turn, 2 a random phrase.
    std::int32_t strategy = 0;
    std::uint32_t phraseIndex = 0;
    bool operator==(const PhraseListEntry&) const = default;
};
using PhraseList = std::vector<PhraseListEntry>;

// What the spoken-content model asks of the page controller.
class BVPSpokenContentViewModelDelegate {
public:
    virtual ~BVPSpokenContentViewModelDelegate() = default;
    virtual void startStopTalkingAlerts(QObject* sender) = 0;
    virtual void startStopSpeakingHotKey(QObject* sender) = 0;
    virtual void enableTypingEcho(QObject* sender) = 0;
    virtual void enableEchoForChars(bool characters, bool words, bool selection, bool modifierKeys) = 0;
    // Prepares the announcements sheet controller: it becomes the model's
    // speech-options delegate and loads the stored announcement settings.
    virtual void editTalkingAlertsOptions(QObject* sender) = 0;
    // The sheets the page opens: prepared (their values cached) before they
    // show, written back on cancel.
    virtual void _speakSelectionSheetShow(QObject* sender) = 0;
    virtual bool _speakSelectionSheetOK(QObject* sender) = 0;
    virtual void _speakSelectionSheetCancel(QObject* sender) = 0;
    virtual void _speakPointerSheetShow(QObject* sender) = 0;
    virtual void _restoreSpeakPointerSettingFromCache() = 0;
    virtual void _typingEchoSheetShow(QObject* sender) = 0;
    virtual void _setTypingEchoControlsToCachedValues() = 0;
    // Cancel: the typing options as the file held them when the sheet opened.
    virtual void _restoreTypingEchoSettingFromCache() = 0;
};

// What the spoken-content model asks of the announcements sheet controller.
class BVPSpeechOptionsDelegate {
public:
    virtual ~BVPSpeechOptionsDelegate() = default;
    virtual bool talkingAlertsShouldSpeakPhrase() const = 0;
    virtual std::int32_t talkingAlertsPhraseStrategy() const = 0;
    virtual std::uint32_t talkingAlertsPhraseIndex() const = 0;
    virtual std::optional<QStringList> getPhraseList() const = 0;
    virtual void savePhraseStrategy(std::int32_t strategy, bool shouldSpeakPhrase, std::uint32_t phraseIndex) = 0;
    virtual void talkingAlertVoiceChanged(QObject* sender) = 0;
    virtual void talkingAlertDelayChanged(QObject* sender) = 0;
    // The sheet's test button: speaks a sample, or stops the one speaking.
    virtual void stopOrStartTestButtonPressed(QObject* sender) = 0;
    // The sheet's Cancel: writes back what the sheet changed.
    virtual void restoreTalkingAlertSettingFromCache() = 0;
    // The open sheet shows what is stored: another writer's change, a
    // refused write, the sheet's own Cancel.
    virtual void showStoredSettings() = 0;
    // The sheet closing: stops a sample still speaking.
    virtual void closeWindow() = 0;
};

// The state the spoken-content page, its sheets, its controller and the
// announcements sheet controller share. The page's own switches tell the
// controller; the announcement voice and delay tell the announcements
// sheet controller; the system speech language stores itself; the phrase
// picker's entries and selection follow the stored phrase settings. Rows of
// highlighting, language detection and the item under the pointer bind the
// shared speech settings directly.
class BVPSpokenContentViewModel : public BVPModelOf<BVPSpokenContentViewModelDelegate> {
public:
    explicit BVPSpokenContentViewModel(QObject* parent = nullptr);
    // The system speech language, which stores itself, is read again too,
    // the voice pickers show the stored choices, and an open announcements
    // sheet its stored settings.
    void showStoredAfterRefusal() override;

    BVPSpeechOptionsDelegate* speechOptions() const { return speechOptionsDelegate.get(); }
    // The announcements sheet controller, once the sheet has opened (weak).
    BVPDelegateLink<BVPSpeechOptionsDelegate> speechOptionsDelegate;

    Platform::Published<BVSpeechSettings*> speechSettings{this, &BVSpeechSettings::shared()};
    // What the open sheet with Cancel (announcements, speak selection, item
    // under the pointer, typing feedback) wrote, for its Cancel.
    BVSheetTakeBack sheetTakeBack;
    // The system speech language ("en-GB"); none: the system's. Every
    // assignment, also while updating programmatically, stores it (none
    // removes it) and posts the default-voice notification.
    BVField<std::optional<QString>> systemTTSLanguage;

    Platform::Published<bool> pronunciationsSheetVisible{this, false};
    Platform::Published<bool> speakAnnouncementsSheetVisible{this, false};
    Platform::Published<bool> currentlyPlayingPhraseSample{this, false};
    BVField<bool> speakAnnouncements{this, false, tells(&Delegate::startStopTalkingAlerts)};
    BVField<QString> announcementsVoiceIdentifier{
        this, QString(), BVPTellsThrough(speechOptionsDelegate, &BVPSpeechOptionsDelegate::talkingAlertVoiceChanged)};
    // Every assignment outside updatingProgrammatically saves the picked entry.
    BVField<std::optional<QUuid>> phrasePickerSelectedId;
    Platform::Published<std::optional<PhraseList>> specialPhrasesPickerList{this};
    Platform::Published<std::optional<PhraseList>> phrasePickerList{this};
    // Every assignment rebuilds phrasePickerList, selects the entry of the
    // stored phrase settings and rebases an open phrase editor on it (its
    // own added, removed or retyped phrases, not stored yet, stay).
    BVField<std::optional<QStringList>> phraseList;
    // The delay slider's position, 0 to 250 (not seconds).
    BVField<double> speakAnnouncementsDelay{
        this, 0.0, BVPTellsThrough(speechOptionsDelegate, &BVPSpeechOptionsDelegate::talkingAlertDelayChanged)};

    // The phrase editor, opened from the announcements sheet: a private copy
    // of the phrases (made afresh each time it opens) and its selection.
    Platform::Published<bool> speakAnnouncementsPhraseEditSheetVisible{this, false};
    Platform::Published<PhraseList> phraseEditorEntries{this};
    Platform::Published<QString> phraseEditorSelection{this};  // an entry's id, or empty
    // The entry whose field holds the focus (its id, or empty), and whether
    // the list itself does: they follow the focus, and Add and Remove move
    // it, so what the user types next never goes nowhere.
    Platform::Published<QString> phraseEditorFocus{this};
    Platform::Published<bool> phraseEditorListFocused{this, false};
    void showPhraseEditor();
    // A new phrase at the end, selected, its field focused.
    void addPhraseEditorEntry();
    // Removes the selected phrase; the next (else the one before) is
    // selected and focused, else the list is.
    void removeSelectedPhraseEditorEntry();
    // The phrases the editor showed when it opened, or last took from the
    // store: OK stores what differs from them, merged into what is stored then.
    const QStringList& phraseEditorBase() const { return _phraseEditorBase; }

    Platform::Published<bool> speakSelectionSheetVisible{this, false};
    // The controller's key capture field, hosted by the speak-selection sheet.
    Platform::Published<QPointer<QWidget>> speakingKeyComboField{this};
    BVField<bool> speakSelection{this, false, tells(&Delegate::startStopSpeakingHotKey)};
    Platform::Published<bool> speakItemUnderPointerSheetVisible{this, false};
    Platform::Published<bool> typingEchoSheetVisible{this, false};
    BVField<bool> speakTypingFeedback{this, false, tells(&Delegate::enableTypingEcho)};
    BVField<bool> typingEchoChars;
    BVField<bool> typingEchoWords;
    BVField<bool> typingEchoSelectionChanges;
    BVField<bool> typingEchoModifierKeys;
    // What the voice pickers list, asked for in the background when the page
    // is built: the locales that have voices and the installed voices.
    Platform::Published<std::optional<QStringList>> voiceLocales{this};
    Platform::Published<std::vector<Platform::SpeechVoice>> installedVoices{this};
    // Bumped when a voice choice is stored, so the pickers show it.
    Platform::Published<int> voiceChoices{this, 0};
    void fetchVoices();

    // Prepares and opens the announcements sheet: the controller loads the
    // voice and delay, the fixed phrase entries are made once, the phrase
    // list is read (nothing is written), then the sheet's flag is set.
    void showSpeakAnnouncementsSheet();
    // Selects the entry of the announcements sheet controller's phrase settings.
    void selectPhraseFromSpeechOptions();
    // Outside updatingProgrammatically, sends the four typing-feedback options.
    void sendTypingEchoOptions();

private:
    void storeSystemLanguage();
    void rebuildPhrasePickerList();
    void savePickedPhrase();
    // The open phrase editor's rows rebased on phraseList, keeping its own change.
    void rebasePhraseEditor();

    QStringList _phraseEditorBase;
};
