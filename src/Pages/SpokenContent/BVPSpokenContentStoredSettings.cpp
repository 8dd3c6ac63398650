/*
 * Reads and writes the announcement options and speak selection's key combination in the
 * speech-synthesis preference domain, and converts between delay-slider positions and seconds. The
 * announcement methods go through three small helpers that add the domain to a key, and ask for
 * the current services on each call, so no store is kept here. Both ways of saving phrases end in
 * the same step, which synchronizes the domain and then posts a notification once the writes are
 * done. Stored values are checked before use, since they may hold another type or an out-of-range
 * number.
 */
#include "Pages/SpokenContent/BVPSpokenContentStoredSettings.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/StoredListMerge.h"
#include "Platform/Support/BVSpeech.h"

#include <QMetaType>
#include <cmath>
#include <utility>

namespace {

// What of the stored phrases was logged already under these services.
struct PhraseProblemsLogged {
    // Kept per set of services, so a malformed value is logged on the first read and not on every
    // later one.
    bool notAList = false;
    bool notText = false;
};

} // namespace

QVariant BVPSpeechAnnouncementSettings::optionsValue(const char* key) {
    return Platform::Services::current().preferences().value(QString::fromLatin1(BVSpeechSynthesisDomain),
                                                             QString::fromLatin1(key));
}

void BVPSpeechAnnouncementSettings::optionsStore(const char* key, const QVariant& value) {
    Platform::Services::current().preferences().setValue(QString::fromLatin1(BVSpeechSynthesisDomain),
                                                         QString::fromLatin1(key), value);
}

bool BVPSpeechAnnouncementSettings::optionsIsForced(const char* key) {
    return Platform::Services::current().preferences().isForced(QString::fromLatin1(BVSpeechSynthesisDomain),
                                                                QString::fromLatin1(key));
}

bool BVPSpeechAnnouncementSettings::isVoiceForced() {
    // The voice is stored under two keys, so forcing either one is enough to lock the choice.
    return optionsIsForced(kOptionsVoiceCreatorKey) || optionsIsForced(kOptionsVoiceIdKey);
}

bool BVPSpeechAnnouncementSettings::isPhraseChoiceForced() {
    // A phrase choice is made of the speak flag, the strategy and the index; with one of them
    // forced, the three could no longer be stored together.
    return optionsIsForced(kOptionsSpeakPhraseKey) || optionsIsForced(kOptionsStrategyKey) ||
           optionsIsForced(kOptionsPhraseIndexKey);
}

bool BVPSpeechAnnouncementSettings::arePhrasesForced() { return optionsIsForced(kOptionsPhrasesKey); }

bool BVPSpeechAnnouncementSettings::isDelayForced() { return optionsIsForced(kOptionsDelayKey); }

double BVPSpeechAnnouncementSettings::getSecondsForDelaySlider(int position) {
    // Position 250 would give segment 5, whose upper break lies past the end of the six-entry
    // table, so the ends are answered first.
    if (position >= 250) return 60.0;
    if (position <= 0) return 0.0;
    const int i = position / 50;
    const int r = position % 50;
    // Linear within a segment of 50 positions: 175 gives segment 3 and remainder 25, so 10 + (30 -
    // 10) * 25 / 50 = 20 seconds.
    return kSliderBreaks[i] + (kSliderBreaks[i + 1] - kSliderBreaks[i]) * r / 50.0;
}

int BVPSpeechAnnouncementSettings::delaySliderPositionForSeconds(double seconds) {
    // Values outside the slider's range are pinned before conversion.
    if (std::isnan(seconds) || seconds <= 0) return 0;
    if (seconds > 60) return 250;
    for (int i = 0; i < 5; ++i) {
        // The first upper break not below the value picks the segment: 20 seconds falls in 10 to
        // 30, so the position is 150 + 10 * 50 / 20 = 175.
        if (seconds <= kSliderBreaks[i + 1]) {
            const int span = int(kSliderBreaks[i + 1] - kSliderBreaks[i]);
            return 50 * i + int(seconds - kSliderBreaks[i]) * 50 / span;
        }
    }
    return 250;
}

void BVPSpeechAnnouncementSettings::_postTalkingAlertSettingsChangedNotification() {
    auto& services = Platform::Services::current();
    services.preferences().synchronize(QString::fromLatin1(BVSpeechSynthesisDomain));
    // After the options are written, also when Cancel writes them in one group.
    services.preferences().postAfterWrites(
        services.distributedCenter(),
        QStringLiteral("com.orvelle.speech.synthesis.TalkingAlertsSyncWithPrefsNotification"));
}

void BVPSpeechAnnouncementSettings::savePhraseArray(const std::optional<QStringList>& phrases) {
    // An invalid QVariant stands for no list, which differs from storing an empty one.
    optionsStore(kOptionsPhrasesKey, phrases ? QVariant(*phrases) : QVariant());
    _postTalkingAlertSettingsChangedNotification();
}

std::optional<QStringList> BVPSpeechAnnouncementSettings::storedPhrases() {
    const QVariant stored = optionsValue(kOptionsPhrasesKey);
    if (!stored.isValid()) return std::nullopt;
    PhraseProblemsLogged& logged = Platform::perServices<PhraseProblemsLogged>();
    // A value of another type is reported as if no list were stored, but it is left in the store.
    if (stored.typeId() != QMetaType::QVariantList && stored.typeId() != QMetaType::QStringList) {
        if (!std::exchange(logged.notAList, true))
            BVLOG_ERROR() << "Spoken content: the stored announcement phrases are not a list";
        return std::nullopt;
    }
    QStringList phrases;
    for (const QVariant& item : stored.toList()) {
        // Items that are not text are skipped, so an index into the result can differ from the
        // index in the stored list.
        if (Platform::storedTextKey(item)) phrases << item.toString();
        else if (!std::exchange(logged.notText, true))
            BVLOG_ERROR() << "Spoken content: the stored announcement phrases hold items that are not text; "
                             "they are not offered and stay stored";
    }
    return phrases;
}

void BVPSpeechAnnouncementSettings::savePhraseEdits(const QStringList& base, const QStringList& edited) {
    Platform::updateStoredList(
        Platform::Services::current().preferences(), QString::fromLatin1(BVSpeechSynthesisDomain),
        QString::fromLatin1(kOptionsPhrasesKey), QMetaType::QVariantList, QStringLiteral("Announcement phrases"),
        [&](const QVariant& current) {
            // The merge runs on the value handed in by the update, not on one read earlier, so it
            // starts from what is stored at that time.
            return QVariant(Platform::mergeStoredTextListChange(base, edited, current));
        });
    _postTalkingAlertSettingsChangedNotification();
}

std::int16_t BVPSpeakSelectionKeyComboSetting::_currentSpeakSelectionComboKey() {
    const QVariant stored = Platform::Services::current().preferences().value(
        QString::fromLatin1(BVSpeechSynthesisDomain), QString::fromLatin1(BVSpeakSelectionHotKeyComboKey));
    const auto number = BVSpeechWholeNumber(stored);
    // The range is checked before narrowing: 40000 yields the default combination, where a plain
    // cast would wrap it to -25536.
    if (!number || *number < INT16_MIN || *number > INT16_MAX) return BVSpeakSelectionDefaultHotKeyCombo;
    const std::int64_t value = *number;
    return std::int16_t(value);
}

bool BVPSpeakSelectionKeyComboSetting::isSpeakSelectionComboForced() {
    return Platform::Services::current().preferences().isForced(QString::fromLatin1(BVSpeechSynthesisDomain),
                                                                QString::fromLatin1(BVSpeakSelectionHotKeyComboKey));
}
