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

bool liveSpeechIsText(const QVariant& entry) { return entry.typeId() == QMetaType::QString; }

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
    if (!storedSavedPhrases().isValid()) _phraseManager.setSavedPhrases({});
}

QStringList LiveSpeechPreferences::savedPhrases() const {
    const QVariant stored = storedSavedPhrases();
    QStringList texts;
    bool unshown = stored.isValid() && stored.typeId() != QMetaType::QVariantList;
    for (const QVariant& entry : stored.toList()) {
        if (liveSpeechIsText(entry)) texts << entry.toString();
        else unshown = true;
    }
    if (unshown && !std::exchange(Platform::perServices<LiveSpeechUnshownPhrasesLogged>().logged, true))
        BVLOG_ERROR() << "Live speech: the saved phrases hold entries that are not texts; they are not shown and stay stored";
    return texts;
}

bool LiveSpeechPreferences::setSavedPhrases(const QStringList& before, const QStringList& texts) {
    const auto textKey = [](const QVariant& entry) -> std::optional<QString> {
        if (!liveSpeechIsText(entry)) return std::nullopt;
        return entry.toString();
    };
    return Platform::Services::current().preferences().update(
        Store::domain, Store::savedPhrasesKey, [&](const QVariant& current) {
            return QVariant(Platform::mergeStoredListChange(QVariantList(before.begin(), before.end()),
                                                            QVariantList(texts.begin(), texts.end()), current,
                                                            textKey));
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

