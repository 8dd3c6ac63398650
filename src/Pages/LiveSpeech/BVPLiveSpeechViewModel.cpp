/*
 * Keeps the live-speech page's state in step with the live-speech preferences and the phrase
 * store. Edits leave through the callbacks of the language, saved-phrases and limit fields, while
 * changes from elsewhere come back through two distributed notifications registered in the
 * constructor. The list in _savedPhrasesWritten is the common base of both directions for saved
 * phrases: writes are made against it and incoming lists are compared with it. Categories are read
 * again as a whole from the phrase store and sorted before they are published.
 */
#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"

#include "Controls/BVPSettingRows.h"
#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Platform/BackgroundJob.h"
#include "Platform/SpeechService.h"
#include "Platform/Support/BVLiveSpeech.h"

#include <QLocale>
#include <algorithm>

namespace LiveSpeechMaxRecents {
// The lookups below walk this list, so a new enumerator must be added here too or its stored count
// would not be recognised.
const std::vector<LiveSpeechMaxRecentsOption>& allCases() {
    static const std::vector<LiveSpeechMaxRecentsOption> cases{
        LiveSpeechMaxRecentsOption::ten, LiveSpeechMaxRecentsOption::fifty, LiveSpeechMaxRecentsOption::oneHundred,
        LiveSpeechMaxRecentsOption::none};
    return cases;
}

std::optional<LiveSpeechMaxRecentsOption> fromRawValue(int value) {
    for (LiveSpeechMaxRecentsOption option : allCases())
        if (int(option) == value) return option;
    return std::nullopt;
}

QString title(LiveSpeechMaxRecentsOption option) {
    // This has to be handled before the number formatting, because the option's raw value is 1 and
    // would otherwise be shown as that number.
    if (option == LiveSpeechMaxRecentsOption::none) return Platform::localized("liveSpeech.recent.count.none");
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);  // grouping on
    return locale.toString(int(option));
}

LiveSpeechMaxRecentsOption forStoredCount(int count) {
    // A count none of the options holds shows as ten, logged once like every
    // stored choice no option holds; it stays stored until one is chosen.
    std::vector<int> counts;
    for (LiveSpeechMaxRecentsOption option : allCases()) counts.push_back(int(option));
    // The cast back to the enumeration relies on the result being one of the counts or the
    // fallback 10. The key's UTF-8 buffer is a temporary that lasts only for this call.
    return LiveSpeechMaxRecentsOption(BVPShownChoice(Platform::LiveSpeechPhraseStore::maximumCountKey.toUtf8().constData(),
                                                     count, counts, int(LiveSpeechMaxRecentsOption::ten)));
}
} // namespace LiveSpeechMaxRecents

// The fields start from the stored values, and their callbacks write later assignments back. The
// phrase callback hands over the old base with the new list, and the base moves on only when the
// store reports success.
BVPLiveSpeechViewModel::BVPLiveSpeechViewModel(QObject* parent)
    : BVPModel(parent),
      preferredLanguage(this, LiveSpeechPreferences::shared().preferredLanguage(),
                        [this](const QString&) { preferredLanguageChanged(); }, BVFieldTells::onEveryAssignment),
      savedPhrases(this, LiveSpeechPreferences::shared().savedPhrases(),
                   [this](const QStringList& phrases) {
                       // Only this page's own change reaches the stored list.
                       _writingSavedPhrases = true;
                       if (LiveSpeechPreferences::shared().setSavedPhrases(_savedPhrasesWritten, phrases))
                           _savedPhrasesWritten = phrases;
                       _writingSavedPhrases = false;
                   },
                   BVFieldTells::onEveryAssignment),
      phraseCountSelection(this,
                           LiveSpeechMaxRecents::forStoredCount(
                               Platform::LiveSpeechPhraseStore::maximumPreferredPhraseCount()),
                           [](const LiveSpeechMaxRecentsOption& option) {
                               Platform::LiveSpeechPhraseStore::setMaximumPreferredPhraseCount(int(option));
                           },
                           BVFieldTells::onEveryAssignment) {
    // The list just loaded becomes the base for the first write; without it that write would be
    // made against an empty list.
    _savedPhrasesWritten = savedPhrases.get();
    const QString stored = preferredLanguage.get();
    // An empty stored language stands for the system's, so it is resolved here: the voice map
    // needs an actual language as its key.
    preferredLanguageForVoice = stored.isEmpty() ? Platform::SpeechVoicePreferences::systemLocaleLanguage() : stored;
    editingCategory = Platform::LiveSpeechPhraseStore::emptyCategory();
    savedCategories = Platform::LiveSpeechPhraseStore::categories();
    Platform::Services::current().distributedCenter().addObserver(
        this, QString::fromLatin1(BVDomainLiveSpeechSettingsDidChangeNotification),
        [this](const Platform::Notification&) { announceChange(); });
    // Categories are reloaded on every notice, but saved phrases are left alone during this page's
    // own write. The base is not yet updated at that point, so the page's new list would look like
    // a foreign change and be assigned back into the field.
    Platform::Services::current().distributedCenter().addObserver(
        this, Platform::PreferenceStore::defaultNotificationName(Platform::LiveSpeechPhraseStore::domain),
        [this](const Platform::Notification&) {
            reloadCategories();
            if (!_writingSavedPhrases) followSavedPhrases();
        });
}

void BVPLiveSpeechViewModel::showStoredAfterRefusal() {
    BVPModel::showStoredAfterRefusal();
    const QString language = LiveSpeechPreferences::shared().preferredLanguage();
    const LiveSpeechMaxRecentsOption limit =
        LiveSpeechMaxRecents::forStoredCount(Platform::LiveSpeechPhraseStore::maximumPreferredPhraseCount());
    // These fields tell on every assignment, even of an equal value, so each is assigned only if
    // it really differs from the store.
    updateProgrammatically([&] {
        if (preferredLanguage.get() != language) preferredLanguage = language;
        if (phraseCountSelection.get() != limit) phraseCountSelection = limit;
    });
    // Worked out directly from the stored language, so it is right even when the field above
    // needed no assignment.
    preferredLanguageForVoice = language.isEmpty() ? Platform::SpeechVoicePreferences::systemLocaleLanguage() : language;
    followSavedPhrases();
    announceChange();   // rows reading the live-speech preferences as they show
}

void BVPLiveSpeechViewModel::followSavedPhrases() {
    const QStringList stored = LiveSpeechPreferences::shared().savedPhrases();
    // The comparison is with the base, not with the field. The base is updated before the field is
    // assigned, so a nested call would stop here instead of assigning again.
    if (stored == _savedPhrasesWritten) return;
    _savedPhrasesWritten = stored;
    updateProgrammatically([&] { savedPhrases = stored; });
}

bool BVPLiveSpeechViewModel::enabled() const { return LiveSpeechPreferences::shared().enabled(); }
void BVPLiveSpeechViewModel::setEnabled(bool enabled) { LiveSpeechPreferences::shared().setEnabled(enabled); }
double BVPLiveSpeechViewModel::fontSize() const { return LiveSpeechPreferences::shared().fontSize(); }
void BVPLiveSpeechViewModel::setFontSize(double size) { LiveSpeechPreferences::shared().setFontSize(size); }
std::optional<QMap<QString, QString>> BVPLiveSpeechViewModel::languageVoiceSelections() const {
    return LiveSpeechPreferences::shared().languageVoiceSelections();
}
void BVPLiveSpeechViewModel::setLanguageVoiceSelections(const std::optional<QMap<QString, QString>>& selections) {
    LiveSpeechPreferences::shared().setLanguageVoiceSelections(selections);
}

// Stores the language as chosen, so that empty stays empty and keeps following the system, but
// uses the resolved language for the voice map.
void BVPLiveSpeechViewModel::preferredLanguageChanged() {
    const QString language = preferredLanguage.get();
    preferredLanguageForVoice = language.isEmpty() ? Platform::SpeechVoicePreferences::systemLocaleLanguage() : language;
    LiveSpeechPreferences& preferences = LiveSpeechPreferences::shared();
    preferences.setPreferredLanguage(language);
    std::optional<QMap<QString, QString>> selections = preferences.languageVoiceSelections();
    // An existing entry is left as it is, so choosing a language again doesn't wipe the voice
    // picked for it.
    if (selections && !selections->isEmpty() && selections->contains(preferredLanguageForVoice)) return;
    // A voice map management forces stays as it set it.
    if (BVLiveSpeechLanguageVoiceSelectionsValueSetting().isForced()) return;
    // Starts from the current map so other languages keep their voices: a map holding only "en"
    // gains "fr" with an empty voice, and "en" is unchanged. A missing map starts out empty.
    QMap<QString, QString> updated = selections.value_or(QMap<QString, QString>());
    updated.insert(preferredLanguageForVoice, QString());
    preferences.setLanguageVoiceSelections(updated);
}

void BVPLiveSpeechViewModel::sortCategories(std::vector<Category>& categories) {
    std::stable_sort(categories.begin(), categories.end(),
                     [](const Category& a, const Category& b) { return a.name.toLower() < b.name.toLower(); });
    // Rotating moves the first match to the front and shifts the ones before it by one, so the
    // name order of the rest survives. Without a match nothing moves.
    const auto moveFirstToFront = [&categories](auto isIt) {
        const auto found = std::find_if(categories.begin(), categories.end(), isIt);
        if (found != categories.end()) std::rotate(categories.begin(), found, found + 1);
    };
    // Recents must be moved last to end up first: Animals, Recents, Saved, Zoo becomes Saved,
    // Animals, Recents, Zoo and then Recents, Saved, Animals, Zoo.
    moveFirstToFront([](const Category& c) { return c.saved; });
    moveFirstToFront([](const Category& c) { return c.recents; });
}

void BVPLiveSpeechViewModel::sortCategories() {
    // Sorting works on a copy that is assigned once, so the published list is never seen half
    // sorted.
    std::vector<Category> sorted = savedCategories.get();
    sortCategories(sorted);
    savedCategories = std::move(sorted);
}

void BVPLiveSpeechViewModel::reloadCategories() {
    std::vector<Category> categories = Platform::LiveSpeechPhraseStore::categories();
    sortCategories(categories);
    // Published before the lookup below, which searches savedCategories and would otherwise return
    // the previous record.
    savedCategories = std::move(categories);
    const std::optional<QString> open = editingCategory->categoryIdentifier;
    // With no identifier no stored category is open, so there is nothing to follow. If the open
    // one has been deleted, its last known contents stay in place.
    if (!open) return;
    if (std::optional<Category> stored = categoryWithIdentifier(*open)) {
        // The whole record is copied before its phrases are moved out; in the reverse order the
        // edited category would lose its phrases.
        editingCategory = *stored;
        savedCategoryPhrases = std::move(stored->phrases);
    }
}

// Returns a copy, so the result stays usable after the next reload replaces the list.
std::optional<BVPLiveSpeechViewModel::Category>
BVPLiveSpeechViewModel::categoryWithIdentifier(const QString& identifier) const {
    for (const Category& category : savedCategories.get())
        if (category.categoryIdentifier == identifier) return category;
    return std::nullopt;
}

// Starts two independent requests that may finish in either order. The background part of the
// second uses only the service pointer, so the service must outlive the job; the model is touched
// in the completion alone.
void BVPLiveSpeechViewModel::fetchVoices() {
    auto& speech = Platform::Services::current().speech();
    speech.fetchVoiceLocales(this, [this](QStringList locales) { voiceLocales = std::move(locales); });
    Platform::runBackgroundJob(
        this, [service = &speech] { return service->voices(); },
        [this](std::vector<Platform::SpeechVoice> voices) { installedVoices = std::move(voices); });
}

#include "moc_BVPLiveSpeechViewModel.cpp"
