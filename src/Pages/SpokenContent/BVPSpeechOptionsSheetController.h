#pragma once

#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"
#include "Platform/SpeechService.h"

#include <QObject>
#include <QPointer>
#include <memory>

// The announcement settings of "com.orvelle.speech.synthesis.general.prefs":
// voice (a creator and id pair), phrase choice and delay. Behind the page
// model's speechOptionsDelegate it loads them into the model when the
// announcements sheet opens, caches them, stores each change the sheet
// makes, writes the cache back on cancel and speaks a test sample. Every
// write ends with the sync step (the domain re-read, then
// "com.orvelle.speech.synthesis.TalkingAlertsSyncWithPrefsNotification").
// One per installed services (one per process in the running program).
class BVPSpeechOptionsSheetController : public QObject, public BVPSpeechOptionsDelegate {
    Q_OBJECT
public:
    static constexpr const char* kSystemVoice = "system";
    // The delay slider's positions 0, 50, … 250 stand for these seconds.
    static constexpr double kSliderBreaks[6] = {0, 2, 5, 10, 30, 60};
    static constexpr double kDefaultDelaySeconds = 20.0;

    static BVPSpeechOptionsSheetController& defaultOptionsSheetController();
    BVPSpeechOptionsSheetController();
    ~BVPSpeechOptionsSheetController() override;

    // Loads and caches the stored settings and puts the voice and delay into
    // the model (inside its updateProgrammatically()).
    void showSheetWithOptions(BVPSpokenContentViewModel& model);

    bool talkingAlertsShouldSpeakPhrase() const override { return _shouldSpeakPhrase; }
    std::int32_t talkingAlertsPhraseStrategy() const override { return _phraseStrategy; }
    std::uint32_t talkingAlertsPhraseIndex() const override { return _phraseIndex; }
    std::optional<QStringList> getPhraseList() const override;
    void savePhraseStrategy(std::int32_t strategy, bool shouldSpeakPhrase, std::uint32_t phraseIndex) override;
    void talkingAlertVoiceChanged(QObject* sender) override;
    void talkingAlertDelayChanged(QObject* sender) override;

    void readTalkingAlertsPhrasePrefs();
    // The stored voice: an installed voice's identifier, a kept text for a
    // pair naming no installed voice (so it is written back unchanged), or
    // none for the system voice.
    std::optional<QString> _getTalkingAlertsVoiceIdentifier() const;
    // Seconds as stored: 20 when absent, 0 when not a number.
    double _talkingAlertsDelayAsDouble() const;
    void restoreTalkingAlertSettingFromCache();
    // Speaks the test sample, or stops the one speaking.
    void stopOrStartTestButtonPressed(QObject* sender);
    bool isPlayingSample() const;
    // Stops a sample still speaking (the sheet closing).
    void closeWindow();

    // Whether management forces the stored voice, phrase choice, custom
    // phrases or delay (the sheet locks their rows).
    static bool isVoiceForced();
    static bool isPhraseChoiceForced();
    static bool arePhrasesForced();
    static bool isDelayForced();

    static double getSecondsForDelaySlider(int position);
    static int delaySliderPositionForSeconds(double seconds);
    // The voice pair written for a voice identifier of the model.
    Platform::SpeechVoicePair voicePairForModelIdentifier(const QString& identifier) const;
    // The phrases spoken before an alert, stored as a whole (none removes them).
    static void savePhraseArray(const std::optional<QStringList>& phrases);

private:
    void _saveVoice();
    void _saveDelay(double seconds);
    static void _postTalkingAlertSettingsChangedNotification();
    void _showPlayStopButtonAsPlaying(bool playing);
    QString leadTextForSample();

    QPointer<BVPSpokenContentViewModel> _model;
    bool _shouldSpeakPhrase = false;
    std::int32_t _phraseStrategy = 1;
    std::uint32_t _phraseIndex = 0;
    std::uint32_t _currentTestPhraseIndex = 0;
    std::shared_ptr<Platform::SpeechSynthesizer> _synthesizer;
    bool _cachedShouldSpeakPhrase = false;
    std::int32_t _cachedPhraseStrategy = 1;
    std::uint32_t _cachedPhraseIndex = 0;
    QString _cachedVoiceIdentifier = QString::fromLatin1(kSystemVoice);
    double _cachedDelay = kDefaultDelaySeconds;
};
