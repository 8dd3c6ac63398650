#include "Pages/SpokenContent/BVPSpokenContentViewController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/SpokenContent/BVPSpeakSelectionHotKeyCaptureField.h"
#include "Pages/SpokenContent/BVPSpeechOptionsSheetController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSpeech.h"
#include "Platform/Support/BVSpeechSettings.h"

#include <QMessageBox>
#include <cmath>
#include <utility>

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
        [this](const Platform::Notification&) {
            readSwitches();
            readTypingEchoOptions();
        });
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
    // Only the options that differ from what this page last read or wrote
    // are written, into what is stored now: another window's change of the
    // others, not read here yet, stays.
    const std::int64_t changed = (bits ^ _storedTypingEchoBits) & BVTypingEchoOptionBits;
    _storedTypingEchoBits = bits;
    if (!changed) return;
    const std::int64_t current = BVTypingEchoGetOptions();
    const std::int64_t options = (current & ~changed) | (bits & changed);
    if (options != current) _pageModel->sheetTakeBack.noting([options] { BVTypingEchoSetOptions(options); });
}

void BVPSpokenContentViewController::readTypingEchoOptions() {
    const std::int64_t options = BVTypingEchoGetOptions();
    _storedTypingEchoBits = options & BVTypingEchoOptionBits;
    _pageModel->updateProgrammatically([&] {
        _pageModel->typingEchoChars = bool(options & BVTypingEchoCharacters);
        _pageModel->typingEchoWords = bool(options & BVTypingEchoWords);
        _pageModel->typingEchoSelectionChanges = bool(options & BVTypingEchoSelectionChanges);
        _pageModel->typingEchoModifierKeys = bool(options & BVTypingEchoModifierKeys);
    });
}

void BVPSpokenContentViewController::editTalkingAlertsOptions(QObject*) {
    auto& options = BVPSpeechOptionsSheetController::defaultOptionsSheetController();
    _pageModel->speechOptionsDelegate = &options;
    options.showSheetWithOptions(*_pageModel);
}

namespace {
BVSheetTakeBack::Key spokenSheetKey(const char* key) { return BVSheetTakeBack::accessibility(key, BVSpeechSettingsDomain); }
} // namespace

void BVPSpokenContentViewController::openSheet(std::vector<BVSheetTakeBack::Key> keys) {
    _pageModel->sheetTakeBack.open(std::move(keys));
}

// Puts back what the sheet wrote, in one write with one notice: each key
// that still holds what the sheet stored gets what it held before (removed
// when it held nothing); a key another window or program stored since is
// left alone. A forced key is not written; every field shows what is stored.
void BVPSpokenContentViewController::putBackSheet() {
    _pageModel->sheetTakeBack.putBack();
    BVSpeechSettings::shared().loadStoredFields();
}

void BVPSpokenContentViewController::_cacheSpeakSelectionSettings() {
    const BVSpeechSettings& s = BVSpeechSettings::shared();
    openSheet({spokenSheetKey(s.speakSelectionHighlightOptions.key()), spokenSheetKey(s.speakSelectionWordHighlightColor.key()),
               spokenSheetKey(s.speakSelectionSentenceHighlightColor.key()),
               spokenSheetKey(s.speakSelectionSentenceStyle.key()), spokenSheetKey(s.spokenContentControllerMode.key()),
               spokenSheetKey(s.detectLanguages.key())});
}

void BVPSpokenContentViewController::_restoreSpeakSelectionSettingFromCache() { putBackSheet(); }

void BVPSpokenContentViewController::_speakSelectionSheetShow(QObject*) {
    _cacheSpeakSelectionSettings();
    {
        // The key records instead of speaking while the sheet shows: not the
        // user's change, so a refusal is logged, not told.
        writeBack([&] {
            BVSpeakSelectionSyncEnabledPref(false);
        });
    }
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
    // The key speaks again however the sheet closes: not the user's change,
    // so a refusal is logged, not told.
    writeBack([&] {
        BVSpeakSelectionSyncEnabledPref(BVSpeakSelectionIsEnabled());
    });
}

void BVPSpokenContentViewController::_speakPointerSheetShow(QObject*) {
    const BVSpeechSettings& s = BVSpeechSettings::shared();
    openSheet({spokenSheetKey(s.speakItemUnderMouseMode.key()), spokenSheetKey(s.speakItemUnderMouseVerbosity.key()),
               spokenSheetKey(s.speakItemUnderMouseDelayTime.key())});
}

void BVPSpokenContentViewController::_restoreSpeakPointerSettingFromCache() { putBackSheet(); }

void BVPSpokenContentViewController::_cacheTypingEchoSettings() {
    const std::int64_t options = BVTypingEchoGetOptions();
    _cachedTypingEchoCharacters = options & BVTypingEchoCharacters;
    _cachedTypingEchoWords = options & BVTypingEchoWords;
    _cachedTypingEchoSelectionChanges = options & BVTypingEchoSelectionChanges;
    _cachedTypingEchoModifiers = options & BVTypingEchoModifierKeys;
    _storedTypingEchoBits = options & BVTypingEchoOptionBits;
    openSheet({BVSheetTakeBack::setting(BVTypingEchoGetOptionsSetting())});
}

void BVPSpokenContentViewController::_typingEchoSheetShow(QObject*) {
    _cacheTypingEchoSettings();
    _setTypingEchoControlsToCachedValues();
}

// The options go back as the sheet take-back puts them back: the setting,
// one key, while it still holds what the sheet stored (another window's
// change of any option since keeps the setting as that window stored it).
void BVPSpokenContentViewController::_restoreTypingEchoSettingFromCache() {
    _pageModel->sheetTakeBack.putBack();
    readTypingEchoOptions();
}

void BVPSpokenContentViewController::_setTypingEchoControlsToCachedValues() {
    _pageModel->updateProgrammatically([&] {
        _pageModel->typingEchoChars = _cachedTypingEchoCharacters;
        _pageModel->typingEchoWords = _cachedTypingEchoWords;
        _pageModel->typingEchoSelectionChanges = _cachedTypingEchoSelectionChanges;
        _pageModel->typingEchoModifierKeys = _cachedTypingEchoModifiers;
    });
}

#include "moc_BVPSpokenContentViewController.cpp"
