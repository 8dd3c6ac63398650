#pragma once

#include "Pages/SpokenContent/BVPSpokenContentStoredSettings.h"
#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"
#include "Platform/SpeechService.h"
#include "Platform/Subscription.h"

#include <QObject>
#include <QVariantMap>
#include <QPointer>
#include <memory>

// The announcement settings of "com.orvelle.speech.synthesis.general.prefs":
// voice (a creator and id pair), phrase choice and delay. Behind the page
// model's speechOptionsDelegate it loads them into the model when the
// announcements sheet opens, caches them, stores each change the sheet
// makes, writes the cache back on cancel and speaks a test sample. Every
// write ends with the sync step (the domain re-read, then
// "com.orvelle.speech.synthesis.TalkingAlertsSyncWithPrefsNotification").
// The slider's scale, the locks and the custom phrases are those of
// BVPSpeechAnnouncementSettings, which the sheet reads without it.
// One per installed services (one per process in the running program).
class BVPSpeechOptionsSheetController : public QObject,
                                        public BVPSpeechOptionsDelegate,
                                        public BVPSpeechAnnouncementSettings {
    Q_OBJECT
public:
    static BVPSpeechOptionsSheetController& defaultOptionsSheetController();
    BVPSpeechOptionsSheetController();
    ~BVPSpeechOptionsSheetController() override;

    // Loads and caches the stored settings and puts the voice and delay into
    // the model (inside its updateProgrammatically()). From then on the
    // model follows what another window or program stores (the voice, the
    // delay, the phrase choice and the phrases).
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
    // Cancel: what the sheet stored since it opened goes back through the
    // model's sheet take-back: each key that still holds what the sheet
    // stored gets what it held before; one another window or program stored
    // since stays.
    void restoreTalkingAlertSettingFromCache() override;
    // The stored voice, delay, phrase choice and phrases, into the model
    // while the sheet shows: on the notices of the sheet's settings (another
    // window's or program's change), on the page model's
    // showStoredAfterRefusal(), after Cancel.
    void showStoredSettings() override;
    void stopOrStartTestButtonPressed(QObject* sender) override;
    bool isPlayingSample() const;
    void closeWindow() override;

    // The voice pair written for a voice identifier of the model.
    Platform::SpeechVoicePair voicePairForModelIdentifier(const QString& identifier) const;

private:
    // Stores key as this sheet's own change (no re-reading of its notice),
    // noted by the model's sheet take-back.
    void storeOwn(const char* key, const QVariant& value);
    void _saveVoice();
    void _saveDelay(double seconds);
    void _showPlayStopButtonAsPlaying(bool playing);
    QString leadTextForSample();

    QPointer<BVPSpokenContentViewModel> _model;
    bool _shouldSpeakPhrase = false;
    std::int32_t _phraseStrategy = 1;
    std::uint32_t _phraseIndex = 0;
    std::uint32_t _currentTestPhraseIndex = 0;
    std::shared_ptr<Platform::SpeechSynthesizer> _synthesizer;
    QString _cachedVoiceIdentifier = QString::fromLatin1(kSystemVoice);
    int _writing = 0;
    Platform::Subscription _storedChanges;
    Platform::Subscription _syncNotices;
};
