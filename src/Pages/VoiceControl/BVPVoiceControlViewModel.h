#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/Lifeline.h"
#include "Platform/ServicesBound.h"
#include "Platform/Subscription.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <vector>

// What the voice-control page asks of its controller: the setting
// actions, the tutorial and the options menu's file actions.
class BVPVoiceControlViewModelDelegate {
public:
    virtual ~BVPVoiceControlViewModelDelegate() = default;
    virtual void enableCommandAndControlPressed(QObject* sender) = 0;
    virtual void showHintsPressed(QObject* sender) = 0;
    virtual void playSoundUponRecognitionPressed(QObject* sender) = 0;
    virtual void continuousOverlaySelected(QObject* sender) = 0;
    virtual void automaticDimmingPressed(QObject* sender) = 0;
    virtual void dimAfterPressed(QObject* sender) = 0;
    virtual void dimmedOpacityPressed(QObject* sender) = 0;
    virtual void openVoiceControlTutorialPressed(QObject* sender) = 0;
    virtual void importVocabulary(QObject* sender) = 0;
    virtual void exportVocabulary(QObject* sender) = 0;
    virtual void deleteAllVocabularyForCurrentLocale(QObject* sender) = 0;
    virtual void importCommands(QObject* sender) = 0;
    virtual void exportCommands(QObject* sender) = 0;
    virtual void deleteAllCustomCommands(QObject* sender) = 0;
};

// One choice of a picker: the text shown and the value stored.
struct BVPVoiceControlPickerOption {
    QString localizedName;
    QString storageValue;
    bool operator==(const BVPVoiceControlPickerOption&) const = default;
};

// Model of the voice-control page (and of the vocabulary sheet). Until the
// controller's first read, a main-queue turn after it is made, the fields
// hold their initial values. The settings fields tell the delegate (the
// page controller) through its interface; the rest only publish.
class BVPVoiceControlViewModel : public BVPModelOf<BVPVoiceControlViewModelDelegate> {
    Q_OBJECT
public:
    static constexpr int maximumNumberOfAllowedVocabularyEntries = 1000;

    explicit BVPVoiceControlViewModel(QObject* parent = nullptr);
    ~BVPVoiceControlViewModel() override;

    Platform::Published<bool> showingCommandsSheet{this, false};
    Platform::Published<bool> showingVocabSheet{this, false};
    // Vocabulary reloads run only while true (false while the vocabulary
    // sheet's add sheet is open).
    Platform::Published<bool> shouldRespondToUpdateVocabularyEntriesNotification{this, true};

    BVField<bool> voiceControlToggle{this, false, tells(&Delegate::enableCommandAndControlPressed)};
    BVField<bool> showHints{this, false, tells(&Delegate::showHintsPressed)};
    BVField<bool> playSoundOnRecognitionToggle{this, false, tells(&Delegate::playSoundUponRecognitionPressed)};
    BVField<QString> selectedOverlay{this, QString(), tells(&Delegate::continuousOverlaySelected)};
    BVField<bool> overlayFadingEnabled{this, false, tells(&Delegate::automaticDimmingPressed)};
    BVField<double> overlayFadeDelay{this, 2.0, tells(&Delegate::dimAfterPressed)};
    // 1 minus the stored fade opacity, 0.1 to 1.0.
    BVField<double> overlayFadeAmount{this, 0.7, tells(&Delegate::dimmedOpacityPressed)};

    // Management forces the setting: its row shows locked.
    Platform::Published<bool> voiceControlToggleForced{this, false};
    Platform::Published<bool> languageForced{this, false};
    Platform::Published<bool> microphoneForced{this, false};
    Platform::Published<bool> showHintsForced{this, false};
    Platform::Published<bool> playSoundForced{this, false};
    Platform::Published<bool> overlayForced{this, false};
    Platform::Published<bool> overlayFadingForced{this, false};
    Platform::Published<bool> overlayFadeDelayForced{this, false};
    Platform::Published<bool> overlayFadeOpacityForced{this, false};

    Platform::Published<std::vector<BVPVoiceControlPickerOption>> overlayOptions{this, {}};
    Platform::Published<bool> vocabularyButtonAllowed{this, true};
    Platform::Published<bool> openTutorialButtonAllowed{this, true};
    Platform::Published<bool> tutorialAssetsDownloaded{this, true};
    Platform::Published<bool> tutorialLanguageMatches{this, true};
    Platform::Published<bool> tutorialLanguageAvailable{this, true};
    // The controller's classic controls, hosted by the page.
    Platform::Published<QPointer<QComboBox>> languagePopupButton{this, nullptr};
    Platform::Published<QPointer<QComboBox>> microphonePopupButton{this, nullptr};
    Platform::Published<QPointer<QLabel>> microphoneCautionaryExplanation{this, nullptr};
    // Visible entries of the active recognition language, sorted by text.
    Platform::Published<std::vector<Platform::Dictation::VocabularyEntry>> vocabularyEntries{this, {}};

    // The tutorial button: reaches the controller while it is there.
    void openTutorial();
    // Reloads the vocabulary on the next main-queue turn, unless reloads
    // are held back (then nothing remembers it).
    void updateVocabularyEntries();

private:
    Platform::ServicesBinding _binding;
    Platform::Subscription _vocabularyChanged;
    Platform::Subscription _localeChanged;
    Platform::Lifeline _lifeline;
};
