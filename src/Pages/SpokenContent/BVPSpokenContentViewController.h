#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/SpokenContent/BVPSpokenContentStoredSettings.h"
#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"
#include "Platform/Subscription.h"

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QMessageBox>

class BVPSpeakSelectionHotKeyCaptureField;

// The spoken-content page controller: writes the switches of spoken
// announcements, speak selection and typing feedback and the typing-feedback
// options, keeps speak selection's key combination, and opens the model's
// sheet take-back for the speak-selection, item-under-pointer and
// typing-feedback sheets, whose Cancel puts back what they wrote. It hands
// the announcements sheet to the announcements sheet controller. The three switches are read
// when it is made and again on every change of the speech settings, so
// the model follows other writers, and so do the typing-feedback options,
// of which a switch writes only its own. The key combination's reading and lock
// are BVPSpeakSelectionKeyComboSetting's, which the sheet asks too.
class BVPSpokenContentViewController : public BVPOptionsViewController,
                                       public BVPSpokenContentViewModelDelegate,
                                       public BVPSpeakSelectionKeyComboSetting {
    Q_OBJECT
public:
    explicit BVPSpokenContentViewController(QObject* parent = nullptr);
    ~BVPSpokenContentViewController() override;

    BVPSpokenContentViewModel& model() { return *_pageModel; }
    BVPModel* _model() const override { return _pageModel.get(); }

    void setup();

    // Model actions.
    void startStopTalkingAlerts(QObject* sender) override;
    void startStopSpeakingHotKey(QObject* sender) override;
    void enableTypingEcho(QObject* sender) override;
    void enableEchoForChars(bool characters, bool words, bool selection, bool modifierKeys) override;
    void editTalkingAlertsOptions(QObject* sender) override;

    // Sheet actions.
    void _speakSelectionSheetShow(QObject* sender) override;
    // Whether the sheet may close now. A combination without a modifier
    // asks first (a window-modal alert): the answer is no for now, and a
    // confirmed combination is stored and the sheet closed afterwards.
    bool _speakSelectionSheetOK(QObject* sender) override;
    void _speakSelectionSheetCancel(QObject* sender) override;
    void _speakSelectionSheetHide(QObject* sender);
    void _speakPointerSheetShow(QObject* sender) override;
    void _restoreSpeakPointerSettingFromCache() override;
    void _typingEchoSheetShow(QObject* sender) override;
    void _setTypingEchoControlsToCachedValues() override;
    void _restoreTypingEchoSettingFromCache() override;

    BVPSpeakSelectionHotKeyCaptureField& speakingKeyComboField() { return *_speakingKeyComboField; }
    // The no-modifier alert while it is shown (tests).
    QMessageBox* pendingAlert() const { return _pendingAlert; }

private:
    void readSwitches();
    // The typing-feedback options as stored now, into the sheet's switches.
    void readTypingEchoOptions();
    void storeCombo(std::uint16_t combo);
    void _cacheSpeakSelectionSettings();
    void _restoreSpeakSelectionSettingFromCache();
    void _cacheTypingEchoSettings();

    std::unique_ptr<BVPSpokenContentViewModel> _pageModel;
    std::unique_ptr<BVPSpeakSelectionHotKeyCaptureField> _speakingKeyComboField;
    Platform::Subscription _speechChanges;
    QPointer<QMessageBox> _pendingAlert;

    bool _cachedTypingEchoCharacters = false;
    bool _cachedTypingEchoWords = false;
    bool _cachedTypingEchoSelectionChanges = false;
    bool _cachedTypingEchoModifiers = false;
    // The typing-feedback options as this page last read or wrote them.
    std::int64_t _storedTypingEchoBits = 0;
    // A sheet with Cancel opens: its keys, in the order Cancel puts them back.
    void openSheet(std::vector<BVSheetTakeBack::Key> keys);
    // Its Cancel: what it wrote goes back, and the speech settings show what is stored.
    void putBackSheet();
};
