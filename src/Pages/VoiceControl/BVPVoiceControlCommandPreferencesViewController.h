#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlMicrophonePopUpButton.h"
#include "Pages/VoiceControl/BVPVoiceControlViewModel.h"
#include "Platform/Dictation/DictationLanguagePopUpButton.h"
#include "Platform/Lifeline.h"
#include "Platform/Scheduler.h"
#include "Platform/Subscription.h"

#include <QLabel>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

// Controller of the voice-control page: the pages share one per installed
// services (perServicesOwned). It owns the language pop-up, the microphone
// pop-up and the microphone caution text the page hosts, reads the
// dictation preferences into the model a main-queue turn after it is made
// and on each of the dictation input method's notifications, and writes the
// model's changes back (the overlay type 0.3 s after the choice).
class BVPVoiceControlCommandPreferencesViewController : public BVPOptionsViewController,
                                                        public BVPVoiceControlViewModelDelegate,
                                                        public BVPVoiceControlMicrophonePopUpButtonDelegate {
    Q_OBJECT
public:
    static constexpr int kOverlayWriteDelayMs = 300;
    // The overlay values, in the picker's order.
    static const QStringList& overlayValues();

    BVPVoiceControlCommandPreferencesViewController();
    ~BVPVoiceControlCommandPreferencesViewController() override;

    BVPVoiceControlViewModel* model() const { return _pageModel.get(); }
    BVPModel* _model() const override { return _pageModel.get(); }

    void show();
    void hide() {}
    void _updateSettings(QObject* sender);
    void _buildOfflineLanguagePopupMenu();
    void _buildContinuousOverlayPopupMenu();
    bool _assetsInstalledForBestLocale() const;
    bool _languageMatchesSystem() const;

    Platform::Dictation::DictationLanguagePopUpButton* languagePopUp() const { return _languagePopUp; }
    BVPVoiceControlMicrophonePopUpButton* microphonePopUp() const { return _microphonePopUp; }
    QLabel* microphoneCautionText() const { return _cautionText; }

    // Microphone pop-up delegate.
    void didUpdateMicrophonePopUpButton(BVPVoiceControlMicrophonePopUpButton* popUp) override;

    // The page model's actions.
    void enableCommandAndControlPressed(QObject* sender) override;
    void showHintsPressed(QObject* sender) override;
    void playSoundUponRecognitionPressed(QObject* sender) override;
    void continuousOverlaySelected(QObject* sender) override;
    void automaticDimmingPressed(QObject* sender) override;
    void dimAfterPressed(QObject* sender) override;
    void dimmedOpacityPressed(QObject* sender) override;
    void openVoiceControlTutorialPressed(QObject* sender) override;
    void languageSelected(QObject* sender);
    void microphoneSelected(QObject* sender);
    void openDictationPreferences(QObject* sender);

    // The options menu's file actions.
    void importVocabulary(QObject* sender) override;
    void exportVocabulary(QObject* sender) override;
    void deleteAllVocabularyForCurrentLocale(QObject* sender) override;
    void importCommands(QObject* sender) override;
    void exportCommands(QObject* sender) override;
    void deleteAllCustomCommands(QObject* sender) override;

    // The classic vocabulary list on the page's window, over the vocabulary
    // of the recognition language; Save makes that language's vocabulary the list.
    void customizeVocabularyPressed(QObject* sender);
    // The classic commands customization sheet on the page's window.
    void customizeDictationCommandsPressed(QObject* sender);

protected:
    // A refused write reads the whole page again.
    void showStoredAfterRefusal() override { _updateSettings(nullptr); }

private:
    void _enableOfflineDictationAndStartDownloadOfLanguage();
    void showExportError(const std::optional<QString>& error);
    Platform::Dictation::DictationPreferences& preferences() const;

    std::unique_ptr<BVPVoiceControlViewModel> _pageModel;
    BVPOwnedWidget<Platform::Dictation::DictationLanguagePopUpButton> _languagePopUp;
    BVPOwnedWidget<BVPVoiceControlMicrophonePopUpButton> _microphonePopUp;
    BVPOwnedWidget<QLabel> _cautionText;
    std::vector<Platform::Subscription> _observations;
    Platform::Subscription _vocabularyFollow;   // while the classic vocabulary list shows
    std::vector<Platform::Scheduler::TimerId> _pendingCalls;
    Platform::ServicesBinding _binding;
    Platform::Lifeline _lifeline;
};
