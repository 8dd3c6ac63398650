#include "Pages/SpokenContent/BVPSpokenContentViewController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/SpokenContent/BVPSpeakSelectionHotKeyCaptureField.h"
#include "Pages/SpokenContent/BVPSpeechOptionsSheetController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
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
            const bool own = _writingOwn > 0 || BVSpeechSettings::shared().isWritingOwnChange();
            followSheetCache(_speakSelectionOpened, own);
            followSheetCache(_speakPointerOpened, own);
            // Options another writer changed are theirs, no longer the
            // typing-feedback sheet's to put back.
            if (!own) _typingEchoSheetBits &= ~((BVTypingEchoGetOptions() ^ _storedTypingEchoBits) & BVTypingEchoOptionBits);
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
    _typingEchoSheetBits |= changed;
    const std::int64_t current = BVTypingEchoGetOptions();
    const std::int64_t options = (current & ~changed) | (bits & changed);
    ++_writingOwn;
    if (options != current) BVTypingEchoSetOptions(options);
    --_writingOwn;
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
QVariant storedSpeechValue(const QString& key) {
    return Platform::Services::current().preferences().storedValue(QString::fromLatin1(BVPreferencesDomain), key);
}
} // namespace

BVPSpokenContentViewController::SheetCache
BVPSpokenContentViewController::takeSheetCache(std::initializer_list<const char*> keys) {
    SheetCache cache;
    for (const char* key : keys) cache.opened.insert(QString::fromLatin1(key), storedSpeechValue(QString::fromLatin1(key)));
    cache.seen = cache.opened;
    return cache;
}

void BVPSpokenContentViewController::followSheetCache(SheetCache& cache, bool own) {
    for (auto it = cache.seen.begin(); it != cache.seen.end(); ++it) {
        const QVariant now = storedSpeechValue(it.key());
        if (Platform::PropertyList::equal(now, it.value())) continue;
        it.value() = now;
        if (own) cache.own.insert(it.key());
        else if (!cache.own.remove(it.key())) cache.opened.insert(it.key(), now);
    }
}

// Puts back what a sheet's settings held when it opened, in one write with
// one notice: a key the sheet changed, and that still holds what it stored,
// gets its value again, or is removed when it was absent; a key still as it
// was, or one another window or program changed, is left alone. A forced
// key is refused and shows the forced value again, as does every field when
// the file cannot be written.
void BVPSpokenContentViewController::restoreSheetCache(SheetCache& cache) {
    followSheetCache(cache, false);  // a change whose notice has not come yet is another writer's
    const QSet<QString> own = std::exchange(cache.own, {});
    {
        Platform::PreferenceStore::WriteGroup writes(Platform::Services::current().preferences());
        ++_writingOwn;
        for (const QString& key : own) {
            const QVariant value = cache.opened.value(key);
            if (Platform::PropertyList::equal(storedSpeechValue(key), value)) continue;
            const QByteArray name = key.toLatin1();
            BVSettingStore::update(name.constData(), BVSpeechSettingsDomain, [&value](const QVariant&) { return value; });
        }
        --_writingOwn;
    }
    BVSpeechSettings::shared().loadStoredFields();
}

void BVPSpokenContentViewController::_cacheSpeakSelectionSettings() {
    const BVSpeechSettings& s = BVSpeechSettings::shared();
    _speakSelectionOpened = takeSheetCache(
        {s.speakSelectionHighlightOptions.key(), s.speakSelectionWordHighlightColor.key(),
         s.speakSelectionSentenceHighlightColor.key(), s.speakSelectionSentenceStyle.key(),
         s.spokenContentControllerMode.key(), s.detectLanguages.key()});
}

void BVPSpokenContentViewController::_restoreSpeakSelectionSettingFromCache() {
    restoreSheetCache(_speakSelectionOpened);
}

void BVPSpokenContentViewController::_speakSelectionSheetShow(QObject*) {
    _cacheSpeakSelectionSettings();
    {
        // The key records instead of speaking while the sheet shows: not the
        // user's change, so a refusal is logged, not told.
        const Platform::PreferenceStore::WriteBack writingBack;
        BVSpeakSelectionSyncEnabledPref(false);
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
    const Platform::PreferenceStore::WriteBack writingBack;
    BVSpeakSelectionSyncEnabledPref(BVSpeakSelectionIsEnabled());
}

void BVPSpokenContentViewController::_speakPointerSheetShow(QObject*) {
    const BVSpeechSettings& s = BVSpeechSettings::shared();
    _speakPointerOpened = takeSheetCache({s.speakItemUnderMouseMode.key(), s.speakItemUnderMouseVerbosity.key(),
                                              s.speakItemUnderMouseDelayTime.key()});
}

void BVPSpokenContentViewController::_restoreSpeakPointerSettingFromCache() {
    restoreSheetCache(_speakPointerOpened);
}

void BVPSpokenContentViewController::_cacheTypingEchoSettings() {
    const std::int64_t options = BVTypingEchoGetOptions();
    _cachedTypingEchoCharacters = options & BVTypingEchoCharacters;
    _cachedTypingEchoWords = options & BVTypingEchoWords;
    _cachedTypingEchoSelectionChanges = options & BVTypingEchoSelectionChanges;
    _cachedTypingEchoModifiers = options & BVTypingEchoModifierKeys;
    _storedTypingEchoBits = options & BVTypingEchoOptionBits;
    _typingEchoOpenedOptions = options;
    _typingEchoOpenedValue = storedSpeechValue(QString::fromLatin1(BVTypingEchoGetOptionsSetting().key));
    _typingEchoSheetBits = 0;
}

void BVPSpokenContentViewController::_typingEchoSheetShow(QObject*) {
    _cacheTypingEchoSettings();
    _setTypingEchoControlsToCachedValues();
}

// Each option the sheet changed goes back as it was when the sheet opened,
// merged into what is stored now: an option another window or program
// changed meanwhile stays. With nothing else changed the setting goes back
// as the file held it (absent: removed).
void BVPSpokenContentViewController::_restoreTypingEchoSettingFromCache() {
    const std::int64_t own = std::exchange(_typingEchoSheetBits, 0) & BVTypingEchoOptionBits;
    const std::int64_t current = BVTypingEchoGetOptions();
    const std::int64_t options = (current & ~own) | (_typingEchoOpenedOptions & own);
    if (own && options != current) {
        ++_writingOwn;
        if (options == _typingEchoOpenedOptions)
            BVSettingStore::update(BVTypingEchoGetOptionsSetting().key, BVSpeechSettingsDomain,
                                   [this](const QVariant&) { return _typingEchoOpenedValue; });
        else BVTypingEchoSetOptions(options);
        --_writingOwn;
    }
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
