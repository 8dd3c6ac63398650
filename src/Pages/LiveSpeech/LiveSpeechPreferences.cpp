#include "Pages/LiveSpeech/LiveSpeechPreferences.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/StoredListMerge.h"
#include "Platform/Support/BVLiveSpeech.h"

#include <utility>

namespace {

using Store = Platform::LiveSpeechPhraseStore;

// The texts of a stored saved-phrase list, in order; unshown tells whether
// it holds anything else (or is no list).
QStringList liveSpeechTexts(const QVariant& stored, bool* unshown = nullptr) {
    QStringList texts;
    bool other = stored.isValid() && stored.typeId() != QMetaType::QVariantList;
    for (const QVariant& entry : stored.toList()) {
        if (Platform::storedTextKey(entry)) texts << entry.toString();
        else other = true;
    }
    if (unshown) *unshown = other;
    return texts;
}

// A stored value that is no list, kept under a key of its own before a list takes its place.
void setSavedPhrasesAside(QVariantMap& values) {
    Platform::setStoredValueOfAnotherTypeAside(values, Store::savedPhrasesKey, QMetaType::QVariantList,
                                               QStringLiteral("Live speech saved phrases"));
}

QVariant storedSavedPhrases() { return Platform::Services::current().preferences().value(Store::domain, Store::savedPhrasesKey); }

// Whether the saved phrases were already logged as holding what the page
// cannot show, under these services.
struct LiveSpeechUnshownPhrasesLogged {
    bool logged = false;
};

} // namespace

LiveSpeechPreferences& LiveSpeechPreferences::shared() {
    static auto* const instance = new LiveSpeechPreferences;  // never destroyed
    if (instance->_services.follow()) instance->start();
    return *instance;
}

void LiveSpeechPreferences::start() {
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    if (store.isForced(Store::domain, Store::savedPhrasesKey)) return;
    // The texts read are written back as they are: an empty list where none
    // is stored, a stored list unchanged (its entries that are no texts
    // kept in place). A stored value that is no list reads as no phrases; it
    // is kept under a key of its own before the empty list takes its place.
    // A write-back: a refusal is logged, not told as the user's change.
    const Platform::PreferenceStore::WriteBack writingBack;
    store.update(Store::domain, [](QVariantMap& values) {
        const QVariant current = values.value(Store::savedPhrasesKey);
        const QStringList texts = liveSpeechTexts(current);
        setSavedPhrasesAside(values);
        values.insert(Store::savedPhrasesKey, Platform::mergeStoredTextListChange(texts, texts, current));
    });
}

QStringList LiveSpeechPreferences::savedPhrases() const {
    bool unshown = false;
    const QStringList texts = liveSpeechTexts(storedSavedPhrases(), &unshown);
    if (unshown && !std::exchange(Platform::perServices<LiveSpeechUnshownPhrasesLogged>().logged, true))
        BVLOG_ERROR() << "Live speech: the saved phrases hold entries that are not texts; they are not shown and stay stored";
    return texts;
}

bool LiveSpeechPreferences::setSavedPhrases(const QStringList& before, const QStringList& texts) {
    return Platform::Services::current().preferences().update(Store::domain, [&](QVariantMap& values) {
        const QVariant current = values.value(Store::savedPhrasesKey);
        setSavedPhrasesAside(values);
        values.insert(Store::savedPhrasesKey, Platform::mergeStoredTextListChange(before, texts, current));
    });
}

bool LiveSpeechPreferences::enabled() const { return BVLiveSpeechEnabled(); }
void LiveSpeechPreferences::setEnabled(bool enabled) { BVLiveSpeechSetEnabled(enabled); }

double LiveSpeechPreferences::fontSize() const {
    const double size = BVLiveSpeechFontSize();
    return size > 0 ? size : kDefaultFontSize;
}
void LiveSpeechPreferences::setFontSize(double size) { BVLiveSpeechSetFontSize(size); }

std::optional<QMap<QString, QString>> LiveSpeechPreferences::languageVoiceSelections() const {
    return BVLiveSpeechLanguageVoiceSelections();
}
void LiveSpeechPreferences::setLanguageVoiceSelections(const std::optional<QMap<QString, QString>>& selections) {
    BVLiveSpeechSetLanguageVoiceSelections(selections.value_or(QMap<QString, QString>()));
}

QString LiveSpeechPreferences::preferredLanguage() const { return BVLiveSpeechPreferredLanguage(); }
void LiveSpeechPreferences::setPreferredLanguage(const QString& language) { BVLiveSpeechSetPreferredLanguage(language); }

