#include "Pages/SpokenContent/BVPSpokenContentViewController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/SpokenContent/BVPSpeakSelectionHotKeyCaptureField.h"
#include "Pages/SpokenContent/BVPSpeechOptionsSheetController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVSpeech.h"

#include <QMessageBox>
#include <cmath>

BVPSpokenContentViewController::BVPSpokenContentViewController(QObject* parent)
    : BVPOptionsViewController(parent), _pageModel(std::make_unique<BVPSpokenContentViewModel>()),
      _speakingKeyComboField(std::make_unique<BVPSpeakSelectionHotKeyCaptureField>()) {
    _speakingKeyComboField->setObjectName(QStringLiteral("AX_SPOKEN_SELECTION_HOTKEY"));
    _pageModel->setDelegate(this);
    readPreferences(nullptr);
    setup();
    // The switches can change elsewhere (the page's own rows bind the speech
    // settings, other processes write them): the model follows every change.
    _speechChanges = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainSpeechSettingsDidChangeNotification),
        [this](const Platform::Notification&) { readSwitches(); });
}

BVPSpokenContentViewController::~BVPSpokenContentViewController() {
    if (_pendingAlert) _pendingAlert->deleteLater();
}

void BVPSpokenContentViewController::setup() { readSwitches(); }

void BVPSpokenContentViewController::readSwitches() {
    const bool alerts = BVSpokenAlertsIsEnabled();
    const bool selection = BVSpeakSelectionIsEnabled();
    const bool typing = BVTypingEchoIsEnabled();
    _pageModel->updateProgrammatically([&] {
        _pageModel->speakAnnouncements = alerts;
        _pageModel->speakTypingFeedback = typing;
        _pageModel->speakSelection = selection;
    });
}

void BVPSpokenContentViewController::startStopTalkingAlerts(QObject*) {
    BVSpokenAlertsSetEnabled(_pageModel->speakAnnouncements.get());
}

void BVPSpokenContentViewController::startStopSpeakingHotKey(QObject*) {
    BVSpeakSelectionSetEnabled(_pageModel->speakSelection.get());
}

void BVPSpokenContentViewController::enableTypingEcho(QObject*) { BVTypingEchoSetEnabled(_pageModel->speakTypingFeedback.get()); }

void BVPSpokenContentViewController::enableEchoForChars(bool characters, bool words, bool selection, bool modifierKeys) {
    const std::int64_t bits = (characters ? BVTypingEchoCharacters : 0) | (words ? BVTypingEchoWords : 0) |
                              (selection ? BVTypingEchoSelectionChanges : 0) |
                              (modifierKeys ? BVTypingEchoModifierKeys : 0);
    const std::int64_t current = BVTypingEchoGetOptions();
    const std::int64_t options = (current & ~BVTypingEchoOptionBits) | bits;
    if (options != current) BVTypingEchoSetOptions(options);
}

void BVPSpokenContentViewController::editTalkingAlertsOptions(QObject*) {
    auto& options = BVPSpeechOptionsSheetController::defaultOptionsSheetController();
    _pageModel->speechOptionsDelegate = &options;
    options.showSheetWithOptions(*_pageModel);
}

void BVPSpokenContentViewController::_cacheSpeakSelectionSettings() {
    const BVSpeechSettings& s = BVSpeechSettings::shared();
    _cachedHighlightOption = s.speakSelectionHighlightOptions.get();
    _cachedWordHighlightColor = s.speakSelectionWordHighlightColor.get();
    _cachedSentenceHighlightColor = s.speakSelectionSentenceHighlightColor.get();
    _cachedSentenceStyle = s.speakSelectionSentenceStyle.get();
    _cachedControllerMode = s.spokenContentControllerMode.get();
    _cachedDetectLanguages = s.detectLanguages.get();
}

namespace {
// Puts several settings back in one write, with one notice. A forced key is
// refused at once and its field shows the forced value again; when the file
// cannot be written, every field shows what is stored.
void restoreSpeechSettingsInOneWrite(BVSpeechSettings& settings, const std::function<void()>& restore) {
    Platform::PreferenceStore::WriteGroup writes(Platform::Services::current().preferences());
    restore();
    if (!writes.commit().isEmpty()) settings.loadStoredFields();
}
} // namespace

void BVPSpokenContentViewController::_restoreSpeakSelectionSettingFromCache() {
    BVSpeechSettings& s = BVSpeechSettings::shared();
    restoreSpeechSettingsInOneWrite(s, [&] {
        s.speakSelectionHighlightOptions = _cachedHighlightOption;
        s.speakSelectionWordHighlightColor = _cachedWordHighlightColor;
        s.speakSelectionSentenceHighlightColor = _cachedSentenceHighlightColor;
        s.speakSelectionSentenceStyle = _cachedSentenceStyle;
        s.spokenContentControllerMode = _cachedControllerMode;
        s.detectLanguages = _cachedDetectLanguages;
    });
}

void BVPSpokenContentViewController::_speakSelectionSheetShow(QObject*) {
    _cacheSpeakSelectionSettings();
    BVSpeakSelectionSyncEnabledPref(false);  // the key records instead of speaking while the sheet shows
    _speakingKeyComboField->setPressedKeyCombo(_currentSpeakSelectionComboKey());
    _pageModel->updateProgrammatically([&] { _pageModel->speakingKeyComboField = _speakingKeyComboField.get(); });
}

void BVPSpokenContentViewController::storeCombo(std::uint16_t combo) {
    auto& store = Platform::Services::current().preferences();
    store.setValue(QString::fromLatin1(BVSpeechSynthesisDomain), QString::fromLatin1(BVSpeakSelectionHotKeyComboKey),
                   qlonglong(std::int16_t(combo)));
    store.synchronize(QString::fromLatin1(BVSpeechSynthesisDomain));
}

bool BVPSpokenContentViewController::_speakSelectionSheetOK(QObject*) {
    const auto combo = std::uint16_t(_speakingKeyComboField->pressedKeyCombo());
    if (combo & 0x8000) {
        _speakSelectionSheetHide(nullptr);
        return true;
    }
    if (combo <= 0xFF) {
        if (_pendingAlert) return false;
        BVPClassicAlert alert;
        alert.alertStyle = BVPAlertStyle::warning;
        alert.messageText = BVPLOCSTR("spokenContent.selection.noModifierAlert.title");
        alert.informativeText = BVPLOCSTR("spokenContent.selection.noModifierAlert.message");
        alert.buttons = {BVPLOCSTR("global.button.cancel"), BVPLOCSTR("spokenContent.selection.noModifierAlert.okButton")};
        QPointer<BVPSpokenContentViewController> self(this);
        _pendingAlert = alert.beginSheetModalForWindow(window(), [self, combo](int response) {
            if (!self) return;
            self->_pendingAlert = nullptr;
            if (response != BVPAlertSecondButtonReturn) return;
            self->storeCombo(combo);
            self->_speakSelectionSheetHide(nullptr);
            self->_pageModel->speakSelectionSheetVisible = false;
        });
        return false;
    }
    if (std::int16_t(combo) != _currentSpeakSelectionComboKey()) storeCombo(combo);
    _speakSelectionSheetHide(nullptr);
    return true;
}

void BVPSpokenContentViewController::_speakSelectionSheetCancel(QObject*) {
    _restoreSpeakSelectionSettingFromCache();
    _speakSelectionSheetHide(nullptr);
}

void BVPSpokenContentViewController::_speakSelectionSheetHide(QObject*) {
    // The store's state, which the model follows, not a value read at build.
    BVSpeakSelectionSyncEnabledPref(BVSpeakSelectionIsEnabled());
}

void BVPSpokenContentViewController::_speakPointerSheetShow(QObject*) {
    const BVSpeechSettings& s = BVSpeechSettings::shared();
    _cachedPointerMode = s.speakItemUnderMouseMode.get();
    _cachedPointerVerbosity = s.speakItemUnderMouseVerbosity.get();
    _cachedPointerDelay = s.speakItemUnderMouseDelayTime.get();
}

void BVPSpokenContentViewController::_restoreSpeakPointerSettingFromCache() {
    BVSpeechSettings& s = BVSpeechSettings::shared();
    restoreSpeechSettingsInOneWrite(s, [&] {
        s.speakItemUnderMouseMode = _cachedPointerMode;
        s.speakItemUnderMouseVerbosity = _cachedPointerVerbosity;
        s.speakItemUnderMouseDelayTime = _cachedPointerDelay;
    });
}

void BVPSpokenContentViewController::_cacheTypingEchoSettings() {
    const std::int64_t options = BVTypingEchoGetOptions();
    _cachedTypingEchoCharacters = options & BVTypingEchoCharacters;
    _cachedTypingEchoWords = options & BVTypingEchoWords;
    _cachedTypingEchoSelectionChanges = options & BVTypingEchoSelectionChanges;
    _cachedTypingEchoModifiers = options & BVTypingEchoModifierKeys;
}

void BVPSpokenContentViewController::_typingEchoSheetShow(QObject*) {
    _cacheTypingEchoSettings();
    _setTypingEchoControlsToCachedValues();
}

void BVPSpokenContentViewController::_setTypingEchoControlsToCachedValues() {
    _pageModel->updateProgrammatically([&] {
        _pageModel->typingEchoChars = _cachedTypingEchoCharacters;
        _pageModel->typingEchoWords = _cachedTypingEchoWords;
        _pageModel->typingEchoSelectionChanges = _cachedTypingEchoSelectionChanges;
        _pageModel->typingEchoModifierKeys = _cachedTypingEchoModifiers;
    });
}
