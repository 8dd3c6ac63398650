/*
 * Keeps the page model of these settings in step with the stored preferences and carries the
 * user's changes back. The constructor builds the pop-ups, observes the change notices and posts a
 * first read; _updateSettings copies the stored values into the model and rebuilds the menus. The
 * handlers for controls read the model or a pop-up and write through writeQuietly. Posted and
 * delayed work holds a token of _lifeline and checks _binding, so it does nothing once the page is
 * gone or the binding is no longer current. Import, export and editing of commands and vocabulary
 * are handed to other controllers.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandCustomizationViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandExportWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandImportWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyExportWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyEditorWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyImportWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyListWindowController.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QApplication>
#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <memory>

using Platform::Dictation::DictationLanguageItem;
using Platform::Dictation::DictationLanguagePopUpButton;
using Platform::Dictation::DictationPreferences;
using Platform::Dictation::DictationServices;

namespace {
// The value written when hints are turned on. Reading counts any value other than 0 as on, so
// another stored number also shows as on and is kept until the user changes the switch.
constexpr int kVoiceControlHintsOn = 3;
// Wide enough to absorb the change from float to double: an opacity of 0.3 held as a float gives
// an amount of about 0.69999999, which differs from a shown 0.7 by roughly 1e-8.
constexpr double kVoiceControlFadeTolerance = 1e-6;

// Serves both the label and the combo boxes. The branch is chosen at compile time because QLabel
// lacks the combo box calls and would not compile with them.
template <class Control>
void voiceControlSetUpControl(Control* control) {
    control->setGeometry(0, 0, 25, 25);
    if constexpr (std::is_base_of_v<QLabel, Control>) {
        control->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);  // right in a left-to-right interface
        control->setWordWrap(true);
    } else {
        control->setFrame(false);
        control->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
}
} // namespace

const QStringList& BVPVoiceControlCommandPreferencesViewController::overlayValues() {
    // These strings are the values compared with and written to the preferences, and also the ends
    // of the localization keys, as in voiceControl.overlay.None. Changing one affects both uses;
    // their order is the order of the menu.
    static const QStringList values{QStringLiteral("None"), QStringLiteral("NumberedElements"),
                                    QStringLiteral("NamedElements"), QStringLiteral("NumberedGrid")};
    return values;
}

BVPVoiceControlCommandPreferencesViewController::BVPVoiceControlCommandPreferencesViewController() {
    _binding.follow();
    _pageModel = std::make_unique<BVPVoiceControlViewModel>();
    _pageModel->setDelegate(this);
    readPreferences(nullptr);

    _languagePopUp = new DictationLanguagePopUpButton;
    voiceControlSetUpControl(_languagePopUp.data());
    // activated is emitted only when the user picks an item, so rebuilding the menu from the store
    // does not come back here as a choice.
    connect(_languagePopUp.data(), qOverload<int>(&QComboBox::activated), this, [this](int) {
        // Lives until the end of the callback, so the write that languageSelected makes falls
        // within this user change.
        const Platform::PreferenceStore::UserChange change(_languagePopUp->accessibleName());
        languageSelected(nullptr);
    });
    _microphonePopUp = new BVPVoiceControlMicrophonePopUpButton;
    voiceControlSetUpControl(_microphonePopUp.data());
    _microphonePopUp->setAction([this] { microphoneSelected(nullptr); });
    _microphonePopUp->setDelegate(this);
    _cautionText = new QLabel;
    voiceControlSetUpControl(_cautionText.data());
    // The pop-up and the page model share this one label: the pop-up gets it here, and
    // _updateSettings publishes it to the page.
    _microphonePopUp->setCautionaryExplanation(_cautionText);

    Platform::NotificationCenter& center = Platform::Services::current().distributedCenter();
    // Each of the notices listed below leads to a full read instead of an update of one field, so
    // values that depend on each other, such as the language and the tutorial flags, change
    // together.
    const auto reread = [this](const Platform::Notification&) { _updateSettings(nullptr); };
    for (const QString& name : {DictationPreferences::useOnlyOfflineChangedNotification,
                                DictationPreferences::playSoundChangedNotification,
                                DictationPreferences::userHintsChangedNotification,
                                DictationPreferences::languageChangedNotification,
                                DictationServices::installationFinishedNotification,
                                DictationPreferences::overlayChangedNotification})
        _observations.push_back(center.observe(name, reread));
    // A microphone change touches nothing else on the page, so only that pop-up is rebuilt.
    _observations.push_back(center.observe(DictationPreferences::microphoneChangedNotification,
                                           [this](const Platform::Notification&) {
                                               if (_microphonePopUp) _microphonePopUp->buildPopUpButton();
                                           }));
    // Done before show(), whose posted read then finds the migrated values.
    preferences().migrateForSystemUpgrade();
    show();
    loadView();
}

BVPVoiceControlCommandPreferencesViewController::~BVPVoiceControlCommandPreferencesViewController() {
    // A timer id belongs to the scheduler that gave it. Once the binding is no longer current, the
    // current scheduler may be a different one, where the same number could name another call; the
    // late call is then stopped by its own check of the token.
    if (_binding.isCurrent())
        for (Platform::Scheduler::TimerId id : _pendingCalls) Platform::Services::current().scheduler().cancel(id);
    // The observers use this object and its pop-ups, so they go before the controls are destroyed.
    _observations.clear();
    _languagePopUp.reset();
    _microphonePopUp.reset();
    _cautionText.reset();
}

DictationPreferences& BVPVoiceControlCommandPreferencesViewController::preferences() const {
    return Platform::Services::current().dictation().preferences();
}

void BVPVoiceControlCommandPreferencesViewController::show() {
    // The first read waits for a later turn of the scheduler, by which time the constructor can
    // have finished. The page may be destroyed in between, so the token is tested before any
    // member is touched.
    Platform::Services::current().scheduler().post([this, alive = _lifeline.token()] {
        if (alive && _binding.isCurrent()) _updateSettings(nullptr);
    });
    _languagePopUp->setObjectName(QStringLiteral("Language Popup"));
    _microphonePopUp->setObjectName(QStringLiteral("Mic Popup"));
}

void BVPVoiceControlCommandPreferencesViewController::_updateSettings(QObject*) {
    // The notices call this directly, without a check of their own, so a stale page has to be
    // stopped here.
    if (!_binding.isCurrent()) return;
    DictationServices& dictation = Platform::Services::current().dictation();
    DictationPreferences& prefs = dictation.preferences();
    BVPVoiceControlViewModel& m = *_pageModel;
    // The values come from the store, so they are set as a programmatic update and not as the
    // user's; a handler run for them would write back what was just read.
    m.updateProgrammatically([&] {
        _languagePopUp->setEnabled(true);
        _microphonePopUp->setEnabled(true);
        m.voiceControlToggle = prefs.useOnlyOfflineDictation();
        m.playSoundOnRecognitionToggle = prefs.playSoundUponRecognition();
        m.showHints = prefs.userHintsFeatures() != 0;
        // Asks for the engine type of the best locale at each use. Placed first in the conditions
        // below, it keeps the language and asset checks from running for a locale that is not
        // served.
        const auto served = [&] {
            return dictation.engineType(prefs.bestLocaleIdentifier()) ==
                   Platform::Dictation::DictationCommandCatalogue::kServedEngineType;
        };
        m.vocabularyButtonAllowed = served();
        // The tutorial needs all three conditions, and the flags after it publish them apart so
        // the page can tell which one is lacking. A served language that matches the system but
        // has no assets allows the vocabulary button, not the tutorial; only the downloaded flag
        // is false then.
        m.openTutorialButtonAllowed = served() && _languageMatchesSystem() && _assetsInstalledForBestLocale();
        m.tutorialLanguageMatches = served() && _languageMatchesSystem();
        m.tutorialLanguageAvailable = served();
        m.tutorialAssetsDownloaded = served() && _assetsInstalledForBestLocale();
        m.languagePopupButton = QPointer<QComboBox>(_languagePopUp.data());
        m.microphonePopupButton = QPointer<QComboBox>(_microphonePopUp.data());
        m.microphoneCautionaryExplanation = QPointer<QLabel>(_cautionText.data());
        using Setting = DictationPreferences::Setting;
        m.voiceControlToggleForced = prefs.isForced(Setting::UseOnlyOfflineDictation);
        m.languageForced = prefs.isForced(Setting::LocaleIdentifier);
        m.microphoneForced = prefs.isForced(Setting::PreferredMicrophone);
        m.showHintsForced = prefs.isForced(Setting::UserHints);
        m.playSoundForced = prefs.isForced(Setting::PlaySound);
        m.overlayForced = prefs.isForced(Setting::OverlayType);
        m.overlayFadingForced = prefs.isForced(Setting::OverlayFading);
        m.overlayFadeDelayForced = prefs.isForced(Setting::OverlayFadeDelay);
        m.overlayFadeOpacityForced = prefs.isForced(Setting::OverlayFadeOpacity);
        m.overlayFadingEnabled = prefs.overlayFadingEnabled();
        m.overlayFadeDelay = prefs.overlayFadeDelay();
        // The opacity is single precision: keep the shown amount unless it really moved.
        const double amount = 1.0 - double(prefs.overlayFadeOpacity());
        if (std::abs(amount - m.overlayFadeAmount.get()) > kVoiceControlFadeTolerance) m.overlayFadeAmount = amount;
        _microphonePopUp->buildPopUpButton();
        _buildOfflineLanguagePopupMenu();
        // This enters updateProgrammatically again while the outer call is still running, so that
        // method has to allow nested calls.
        _buildContinuousOverlayPopupMenu();
    });
}

void BVPVoiceControlCommandPreferencesViewController::_buildOfflineLanguagePopupMenu() {
    // Both options are set before rebuild(), so that the new list is made with them.
    _languagePopUp->setListsOnlyNetworkSupportedLanguages(false);
    _languagePopUp->setMarksDownloadableLanguages(true);
    _languagePopUp->rebuild(preferences().bestLocaleIdentifier(), {}, preferences().offlineLocales());
}

void BVPVoiceControlCommandPreferencesViewController::_buildContinuousOverlayPopupMenu() {
    const QString stored = preferences().alwaysShowOverlayType();
    std::vector<BVPVoiceControlPickerOption> options;
    for (const QString& value : overlayValues())
        options.push_back({BVPLOCSTR(std::optional<QString>(QStringLiteral("voiceControl.overlay.") + value)).value(),
                           value});
    BVPVoiceControlViewModel& m = *_pageModel;
    m.updateProgrammatically([&] {
        // The options go in before the selection, so the selected value is set when the list that
        // should contain it is already there.
        m.overlayOptions = std::move(options);
        m.selectedOverlay = stored;
    });
}

bool BVPVoiceControlCommandPreferencesViewController::_languageMatchesSystem() const {
    // QLocale() is the default locale of the application, with a name such as de_DE. Only the
    // language is asked about, through isSameLanguage, not equality of the two identifiers.
    return DictationServices::isSameLanguage(QLocale().name(), preferences().bestLocaleIdentifier());
}

bool BVPVoiceControlCommandPreferencesViewController::_assetsInstalledForBestLocale() const {
    const QString best = preferences().bestLocaleIdentifier();
    const auto table = Platform::Services::current().dictation().installedLanguages();
    // The keys are compared with isSameLocale one by one, since a direct lookup would miss another
    // spelling of the same locale. A matching key is not enough: the status text must also begin
    // with the version prefix to count as installed.
    for (auto it = table.begin(); it != table.end(); ++it)
        if (DictationLanguageItem::isSameLocale(it.key(), best) && it.value().startsWith(QStringLiteral("Version:")))
            return true;
    return false;
}

void BVPVoiceControlCommandPreferencesViewController::didUpdateMicrophonePopUpButton(BVPVoiceControlMicrophonePopUpButton*) {
    // Published again, so the page re-reads the caution text.
    _pageModel->microphoneCautionaryExplanation = QPointer<QLabel>();
    // The label is the same object as before, so the empty value set just above is what makes this
    // assignment differ from the value held.
    _pageModel->microphoneCautionaryExplanation = QPointer<QLabel>(_cautionText.data());
}

// Every write goes through writeQuietly: one the store refuses (a forced
// setting) reads everything again (showStoredAfterRefusal), so the row shows
// what is stored. The dictation store posts its notices a main-queue turn
// after the write, so the page still hears its own writes and reads again,
// which shows the values just written.
void BVPVoiceControlCommandPreferencesViewController::enableCommandAndControlPressed(QObject*) {
    // The model already holds the new state when this runs, so true means the user has just turned
    // the feature on.
    if (_pageModel->voiceControlToggle.get()) {
        _enableOfflineDictationAndStartDownloadOfLanguage();
        return;
    }
    DictationServices& dictation = Platform::Services::current().dictation();
    // Refused (forced): nothing else is turned off.
    if (!writeQuietly([&] { return dictation.preferences().setUseOnlyOfflineDictation(false); })) return;
    // Reached only once the off state is stored. Doing this first would cancel installations even
    // when the store refuses the change and the feature stays on.
    dictation.cancelAllInstallations();
    dictation.voiceControlSettings().setPersistentSleepState(0);
    _buildOfflineLanguagePopupMenu();
}

void BVPVoiceControlCommandPreferencesViewController::_enableOfflineDictationAndStartDownloadOfLanguage() {
    // The method itself stores the setting and rebuilds the language menu. A refused write leaves
    // the menu to the read that the refusal brings about.
    if (!writeQuietly([this] { return preferences().setUseOnlyOfflineDictation(true); })) return;
    _buildOfflineLanguagePopupMenu();
}

void BVPVoiceControlCommandPreferencesViewController::showHintsPressed(QObject*) {
    writeQuietly([this] { return preferences().setUserHintsFeatures(_pageModel->showHints.get() ? kVoiceControlHintsOn : 0); });
}

void BVPVoiceControlCommandPreferencesViewController::playSoundUponRecognitionPressed(QObject*) {
    writeQuietly([this] { return preferences().setPlaySoundUponRecognition(_pageModel->playSoundOnRecognitionToggle.get()); });
}

void BVPVoiceControlCommandPreferencesViewController::continuousOverlaySelected(QObject*) {
    // The value chosen now is the one written, whatever is read meanwhile.
    const QString chosen = _pageModel->selectedOverlay.get();
    // Choosing the value that is already stored starts no timer and writes nothing.
    if (chosen == preferences().alwaysShowOverlayType()) return;
    // The callback needs its own timer id, which is known only after postAfter returns. The shared
    // value is filled in then and read when the call runs.
    auto id = std::make_shared<Platform::Scheduler::TimerId>(0);
    *id = Platform::Services::current().scheduler().postAfter(
        kOverlayWriteDelayMs, Platform::PreferenceStore::UserChange::carried([this, chosen, id, alive = _lifeline.token()] {
            // The token comes first: if the page is gone, neither _binding nor _pendingCalls may
            // be touched.
            if (!alive || !_binding.isCurrent()) return;
            // A call that has run leaves the list, so the destructor cancels only those still
            // waiting.
            std::erase(_pendingCalls, *id);
            writeQuietly([this, &chosen] { return preferences().setAlwaysShowOverlayType(chosen); });
        }));
    // The id is listed after scheduling, which relies on the callback running later and not inside
    // postAfter; otherwise a finished call would stay on the list.
    _pendingCalls.push_back(*id);
}

void BVPVoiceControlCommandPreferencesViewController::automaticDimmingPressed(QObject*) {
    writeQuietly([this] { return preferences().setOverlayFadingEnabled(_pageModel->overlayFadingEnabled.get()); });
}

void BVPVoiceControlCommandPreferencesViewController::dimAfterPressed(QObject*) {
    writeQuietly([this] { return preferences().setOverlayFadeDelay(_pageModel->overlayFadeDelay.get()); });
}

void BVPVoiceControlCommandPreferencesViewController::dimmedOpacityPressed(QObject*) {
    // The page shows how much is dimmed, the store keeps what remains: an amount of 0.7 is written
    // as an opacity of 0.3. _updateSettings does the reverse, so the two conversions have to
    // change together.
    writeQuietly([this] { return preferences().setOverlayFadeOpacity(float(1.0 - _pageModel->overlayFadeAmount.get())); });
}

void BVPVoiceControlCommandPreferencesViewController::openVoiceControlTutorialPressed(QObject*) {
    launchBinaryWithIdentifier(QStringLiteral("com.orvelle.VoiceControlTraining"));
}

void BVPVoiceControlCommandPreferencesViewController::languageSelected(QObject*) {
    const auto item = _languagePopUp->selectedLanguageItem();
    if (!item) return;
    // Compared as locales and not as text, so picking the language in use under another spelling
    // causes no write.
    if (DictationLanguageItem::isSameLocale(item->localeIdentifier(), preferences().bestLocaleIdentifier())) return;
    writeQuietly([this, &item] { return preferences().setLocaleIdentifier(item->localeIdentifier()); });
}

void BVPVoiceControlCommandPreferencesViewController::microphoneSelected(QObject*) {
    // A refused pair reads everything again, the pop-up included.
    writeQuietly([this] {
        // The identifier and the name go in as a pair in one call, so they are accepted or refused
        // together. Without a selection both are written as empty strings.
        return preferences().setPreferredMicrophone(_microphonePopUp->selectedMicrophoneIdentifier().value_or(QString()),
                                                    _microphonePopUp->selectedMicrophoneName().value_or(QString()));
    });
    // Rebuilt after an accepted write too, so the pop-up follows the store without waiting for the
    // notice.
    _microphonePopUp->buildPopUpButton();
}

void BVPVoiceControlCommandPreferencesViewController::openDictationPreferences(QObject*) {
    preferences().showDictationSettings();
}

void BVPVoiceControlCommandPreferencesViewController::deleteAllVocabularyForCurrentLocale(QObject*) {
    using Platform::Dictation::VoiceControlSettingsStore;
    // Nothing could be deleted while management forces the vocabulary: no question is asked.
    if (Platform::Services::current().preferences().isForced(VoiceControlSettingsStore::domain,
                                                             VoiceControlSettingsStore::vocabularyKey))
        return;
    auto& store = Platform::Services::current().dictation().voiceControlSettings();
    // Read once and kept for the answer: the entries removed are those of the language the
    // question was about, even if another one is chosen while the alert is open.
    const QString locale = preferences().bestLocaleIdentifier();
    const size_t inLocale = store.visibleEntries(locale).size();
    const size_t everywhere = store.allVisibleEntries().size();
    BVPClassicAlert alert;
    // Equal counts mean there are no entries in other languages, so the title need not name one.
    // With 12 of 12 the plain title is used; with 5 of 12 the language is named so the user knows
    // the other 7 stay.
    if (inLocale == everywhere) {
        alert.messageText = BVPLOCSTR("VocabularyImportExport.deleteAllConfirmationAlertTitle");
    } else {
        // There may be no item for the locale; the title then shows the bare identifier.
        auto item = DictationLanguageItem::forLocale(locale);
        if (item) item->setShowsCountry(true);
        alert.messageText = BVPLOCSTR("VocabularyImportExport.deleteAllConfirmationAlertTitle.withLocale")
                                .arg(item ? item->title() : locale);
    }
    alert.informativeText = BVPLOCSTR("VocabularyImportExport.deleteAllConfirmationAlertDescription");
    alert.buttons = {BVPLOCSTR("VocabularyImportExport.deleteButtonTitle"),
                     BVPLOCSTR("VocabularyImportExport.cancelButtonTitle")};
    alert.beginSheetModalForWindow(window(), [this, locale, alive = _lifeline.token()](int response) {
        // Delete is the first button in the list, so every other answer leaves the entries alone.
        // The token is tested before the members, as the page may have gone while the alert was
        // open.
        if (!alive || !_binding.isCurrent() || response != BVPAlertFirstButtonReturn) return;
        Platform::Services::current().dictation().voiceControlSettings().removeAllEntries(locale);
    });
}

void BVPVoiceControlCommandPreferencesViewController::deleteAllCustomCommands(QObject*) {
    // Nothing could be deleted while management forces the command table: no question is asked.
    if (Platform::Services::current().preferences().isForced(Platform::Dictation::DictationPreferences::domain,
                                                             Platform::Dictation::DictationPreferences::commandTableKey))
        return;
    BVPClassicAlert alert;
    alert.messageText = BVPLOCSTR("CommandImportExport.deleteAllConfirmationAlertTitle");
    alert.informativeText = BVPLOCSTR("CommandImportExport.deleteAllConfirmationAlertDescription");
    alert.buttons = {BVPLOCSTR("CommandImportExport.deleteButtonTitle"),
                     BVPLOCSTR("CommandImportExport.cancelButtonTitle")};
    // The preferences are fetched again when the answer comes, after the checks, instead of
    // holding a reference to them while the alert is open.
    alert.beginSheetModalForWindow(window(), [this, alive = _lifeline.token()](int response) {
        if (!alive || !_binding.isCurrent() || response != BVPAlertFirstButtonReturn) return;
        preferences().deleteAllCustomCommands();
    });
}

// A failed export is said: the user must not think the file was written.
void BVPVoiceControlCommandPreferencesViewController::showExportError(const std::optional<QString>& error) {
    // No error means the file was written, which is not announced. A cancelled command export does
    // not call its completion, so it shows nothing here either.
    if (!error || !_binding.isCurrent()) return;
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::critical;
    alert.messageText = BVPLOCSTR("voiceControl.exportFailedAlertTitle");
    alert.informativeText = *error;
    alert.beginSheetModalForWindow(window(), [](int) {});
}

void BVPVoiceControlCommandPreferencesViewController::importVocabulary(QObject*) {
    BVPVoiceControlVocabularyImportWindowController::defaultController().showSheetForWindow(window(), {});
}

void BVPVoiceControlCommandPreferencesViewController::exportVocabulary(QObject*) {
    BVPVoiceControlVocabularyExportWindowController::defaultController().showSheetForWindow(
        window(), [this, alive = _lifeline.token()](std::optional<QString> error) {
            if (alive) showExportError(error);
        });
}

void BVPVoiceControlCommandPreferencesViewController::customizeVocabularyPressed(QObject*) {
    using Editor = BVPVoiceControlVocabularyEditorWindowController;
    // Creation dates travel to and from the list as seconds since this moment: midnight UTC on 2
    // January 2001 is 86400.0. Both directions must use the same reference, or the dates would
    // shift with each save.
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QString locale = preferences().bestLocaleIdentifier();
    // The entries stored for the language, in the list's shape, and their texts.
    const auto storedEntries = [locale](QStringList* texts) {
        // Returns the entries and appends their texts to the list passed in, so callers pass an
        // empty one. It reads the store at each call but keeps the locale read above.
        QVariantList entries;
        for (const auto& entry : Platform::Services::current().dictation().voiceControlSettings().visibleEntries(locale)) {
            *texts << entry.text;
            // An entry without a valid date gets the present moment, so the list has a number for
            // each entry.
            entries << QVariantMap{{Editor::textKey, entry.text},
                                   {Editor::localeIdentifierKey, locale},
                                   {Editor::creationDateKey, entry.creationDate.isValid()
                                                                 ? double(reference.msecsTo(entry.creationDate)) / 1000.0
                                                                 : Editor::referenceDateSecondsNow()}};
        }
        return entries;
    };
    // The texts the open list is based on. The observer and the completion share this one list, so
    // the save is compared with the latest state the user was shown.
    auto opened = std::make_shared<QStringList>();
    const QVariantList entries = storedEntries(opened.get());
    // Another window's or program's change shows in the open list, which
    // then stands for what is stored now.
    _vocabularyFollow = Platform::Services::current().distributedCenter().observe(
        Platform::Dictation::VoiceControlSettingsStore::vocabularyEntriesChangedNotification,
        [storedEntries, opened](const Platform::Notification&) {
            QStringList texts;
            const QVariantList stored = storedEntries(&texts);
            auto& list = BVPVoiceControlVocabularyListWindowController::defaultController();
            // The base is left as it was while no sheet is shown, because no list was brought up
            // to date to match it.
            if (!list.vocabSheetIsShown()) return;
            // The list and the base move together. If a and b were open and c is stored elsewhere,
            // both come to hold a, b and c, so removing c afterwards counts as the user's own
            // change.
            list.followStoredEntries(stored);
            *opened = texts;
        });
    BVPVoiceControlVocabularyListWindowController::defaultController().showSheetForWindow(
        window(), entries, [this, locale, opened, alive = _lifeline.token()](bool saved, const QVariantList& list) {
            if (!alive || !_binding.isCurrent()) return;
            // Ended for a cancelled sheet as well, and before the save below, so the notice of
            // this save is not followed.
            _vocabularyFollow = {};
            if (!saved) return;
            std::vector<Platform::Dictation::VocabularyEntry> chosen;
            for (const QVariant& value : list) {
                const QVariantMap map = value.toMap();
                // Turns the seconds back into a date through whole milliseconds: 86400.5 becomes
                // 86400500 ms after the reference. Anything finer than a millisecond is cut off.
                chosen.push_back({map.value(Editor::textKey).toString(), {}, locale,
                                  reference.addMSecs(qint64(map.value(Editor::creationDateKey).toDouble() * 1000.0))});
            }
            // The language read before the sheet opened, whatever is chosen meanwhile;
            // only this list's own change: phrases stored meanwhile stay.
            Platform::Services::current().dictation().voiceControlSettings().replaceVisibleEntries(locale, chosen,
                                                                                                  opened.get());
        });
}

void BVPVoiceControlCommandPreferencesViewController::customizeDictationCommandsPressed(QObject*) {
    BVPVoiceControlCommandCustomizationViewController::defaultViewController().showCommandsCustomizationSheetForWindow(
        window());
}

void BVPVoiceControlCommandPreferencesViewController::importCommands(QObject*) {
    // No completion is passed: the importer shows the result in its own alerts and tests the
    // completion before calling it.
    BVPVoiceControlCommandImportWindowController::defaultController().showSheetForWindow(window(), {});
}

void BVPVoiceControlCommandPreferencesViewController::exportCommands(QObject*) {
    // The controller is shared and not owned by this page, so its answer may come after the page
    // is gone. The token is tested before showExportError is called on this object.
    BVPVoiceControlCommandExportWindowController::defaultController().showSheetForWindow(
        window(), [this, alive = _lifeline.token()](std::optional<QString> error) {
            if (alive) showExportError(error);
        });
}

#include "moc_BVPVoiceControlCommandPreferencesViewController.cpp"
