/*
 * Loads the announcement settings into the sheet's model, stores what the user changes there,
 * follows changes made elsewhere and speaks a test sample. Voice and delay are read from the
 * preference domain and go into the model, while the phrase flag, strategy and index stay in
 * members behind the getters. showSheetWithOptions() has to come first: it supplies the model and
 * opens the take-back that storeOwn() notes into and Cancel replays. _writing is raised around the
 * sheet's own writes and sync posts, so that the observers do not reload the sheet because of
 * them.
 */
#include "Pages/SpokenContent/BVPSpeechOptionsSheetController.h"

#include "Framework/BVPUtilities.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVClampedStoredReal.h"
#include "Platform/Support/BVSpeech.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <random>
#include <vector>

namespace {

// A voice pair no installed voice answers to, kept as text in the model.
constexpr char kOptionsKeptPairPrefix[] = "voice-pair:";

bool optionsIsNumber(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || BVSpeechWholeNumber(v).has_value();
}

// Accepts -2147483648 to 4294967295 and folds the upper half onto the negative numbers, so -1 and
// 4294967295 both come back as -1. 4294967296 gives none.
std::optional<std::int32_t> optionsInt32(const QVariant& v) {
    const auto number = BVSpeechWholeNumber(v);
    if (!number || *number < INT32_MIN || *number > UINT32_MAX) return std::nullopt;
    return std::int32_t(std::uint32_t(*number));  // an index is held as unsigned
}

} // namespace

BVPSpeechOptionsSheetController& BVPSpeechOptionsSheetController::defaultOptionsSheetController() {
    return Platform::perServices<BVPSpeechOptionsSheetController>();
}

BVPSpeechOptionsSheetController::BVPSpeechOptionsSheetController() = default;

// A sample still speaking ends with its synthesiser, which may belong to
// services no longer installed: it is only let go.
BVPSpeechOptionsSheetController::~BVPSpeechOptionsSheetController() = default;

// Starts from the defaults, so a key that is gone or unreadable falls back instead of keeping the
// last value read. The flag may be stored as a boolean or as a number, where 0 is false. The
// strategy is not limited to known cases: with 7 stored and the flag set, leadTextForSample()
// gives no phrase.
void BVPSpeechOptionsSheetController::readTalkingAlertsPhrasePrefs() {
    _shouldSpeakPhrase = false;
    _phraseStrategy = 1;
    _phraseIndex = 0;
    const QVariant flag = optionsValue(kOptionsSpeakPhraseKey);
    if (flag.typeId() == QMetaType::Bool) _shouldSpeakPhrase = flag.toBool();
    else if (optionsIsNumber(flag)) _shouldSpeakPhrase = flag.toDouble() != 0;
    if (const auto strategy = optionsInt32(optionsValue(kOptionsStrategyKey))) _phraseStrategy = *strategy;
    if (const auto index = optionsInt32(optionsValue(kOptionsPhraseIndexKey))) _phraseIndex = std::uint32_t(*index);
}

std::optional<QString> BVPSpeechOptionsSheetController::_getTalkingAlertsVoiceIdentifier() const {
    const auto creator = optionsInt32(optionsValue(kOptionsVoiceCreatorKey));
    const auto id = optionsInt32(optionsValue(kOptionsVoiceIdKey));
    // A pair with either half missing, unreadable or 0 counts as no stored voice, which the
    // callers show as kSystemVoice.
    if (!creator || !id || *creator == 0 || *id == 0) return std::nullopt;
    if (const auto identifier =
            Platform::voiceIdentifierForPair(Platform::Services::current().speech(), {*creator, *id}))
        return identifier;
    // Creator 1234 with id 5 and no matching voice becomes "voice-pair:1234:5", which
    // voicePairForModelIdentifier() turns back into the same two numbers.
    return QString::fromLatin1(kOptionsKeptPairPrefix) + QString::number(*creator) + u':' + QString::number(*id);
}

Platform::SpeechVoicePair BVPSpeechOptionsSheetController::voicePairForModelIdentifier(const QString& identifier) const {
    // Kept pairs have to be handled before the installed-voice test below, which would turn them
    // into (0, 0) and lose the stored pair at the next save. The prefix includes its own colon, so
    // what remains must split into exactly two integers; other text gives an empty pair.
    if (identifier.startsWith(QLatin1String(kOptionsKeptPairPrefix))) {
        const QStringList parts = identifier.mid(int(strlen(kOptionsKeptPairPrefix))).split(u':');
        bool creatorOk = false, idOk = false;
        if (parts.size() == 2) {
            const int creator = parts[0].toInt(&creatorOk);
            const int id = parts[1].toInt(&idOk);
            if (creatorOk && idOk) return {creator, id};
        }
        return {};
    }
    // The system voice, and a voice that is not installed, store (0, 0).
    if (!Platform::Services::current().speech().voiceWithIdentifier(identifier)) return {};
    return Platform::voicePairForIdentifier(identifier);
}

double BVPSpeechOptionsSheetController::_talkingAlertsDelayAsDouble() const {
    const QVariant stored = optionsValue(kOptionsDelayKey);
    if (!stored.isValid()) return kDefaultDelaySeconds;
    if (!optionsIsNumber(stored)) return BVUnreadableStoredReal(kOptionsDelayKey, stored, 0.0);
    const double seconds = stored.toDouble();
    if (std::isnan(seconds)) {
        BVLOG_ERROR() << "Spoken content: the stored announcement delay is not a number; using the default";
        return kDefaultDelaySeconds;
    }
    // Kept as stored: the sheet shows it within the slider's range.
    return seconds;
}

std::optional<QStringList> BVPSpeechOptionsSheetController::getPhraseList() const { return storedPhrases(); }

void BVPSpeechOptionsSheetController::showSheetWithOptions(BVPSpokenContentViewModel& model) {
    _model = &model;
    _cachedVoiceIdentifier = _getTalkingAlertsVoiceIdentifier().value_or(QString::fromLatin1(kSystemVoice));
    readTalkingAlertsPhrasePrefs();
    std::vector<BVSheetTakeBack::Key> keys;
    for (const char* key : kOptionsSheetKeys)
        keys.push_back({QString::fromLatin1(BVSpeechSynthesisDomain), QString::fromLatin1(key)});
    // Opened before the sheet can store anything in this showing, because Cancel relies on it for
    // what the keys held earlier.
    model.sheetTakeBack.open(std::move(keys));
    model.updateProgrammatically([&] {
        model.announcementsVoiceIdentifier = _cachedVoiceIdentifier;
        // A delay outside the slider shows at its nearer end, one that is
        // not finite as the default; logged once, left stored.
        const double shown = BVClampedStoredReal(kOptionsDelayKey, _talkingAlertsDelayAsDouble(), kSliderBreaks[0],
                                                 kSliderBreaks[5], kDefaultDelaySeconds);
        model.speakAnnouncementsDelay = double(delaySliderPositionForSeconds(shown));
    });
    // Another window's or program's change: the domain's notice (the folder
    // watcher's) or the sync notice another pane posts.
    Platform::NotificationCenter& center = Platform::Services::current().distributedCenter();
    // Notices delivered during an own write are skipped; a reload at that point could read half a
    // change, such as the new voice creator with the old voice id.
    const auto follow = [this](const Platform::Notification&) {
        if (!_writing) showStoredSettings();
    };
    _storedChanges =
        center.observe(Platform::PreferenceStore::defaultNotificationName(QString::fromLatin1(BVSpeechSynthesisDomain)), follow);
    _syncNotices = center.observe(QStringLiteral("com.orvelle.speech.synthesis.TalkingAlertsSyncWithPrefsNotification"), follow);
}

void BVPSpeechOptionsSheetController::showStoredSettings() {
    // The subscriptions are not dropped when the sheet closes, so a notice can arrive while it is
    // hidden or after the model is gone.
    if (!_model || !_model->speakAnnouncementsSheetVisible.get()) return;
    BVPSpokenContentViewModel& model = *_model;
    readTalkingAlertsPhrasePrefs();
    const QString voice = _getTalkingAlertsVoiceIdentifier().value_or(QString::fromLatin1(kSystemVoice));
    const double shown = BVClampedStoredReal(kOptionsDelayKey, _talkingAlertsDelayAsDouble(), kSliderBreaks[0],
                                             kSliderBreaks[5], kDefaultDelaySeconds);
    // The slider's position is turned into seconds and back before the comparison, so positions
    // within one step count as equal and the slider is not moved under the user for a delay it
    // already stands for.
    model.updateProgrammatically([&] {
        model.announcementsVoiceIdentifier = voice;
        // The slider keeps a position within the stored seconds' step.
        if (delaySliderPositionForSeconds(getSecondsForDelaySlider(int(model.speakAnnouncementsDelay.get()))) !=
            delaySliderPositionForSeconds(shown))
            model.speakAnnouncementsDelay = double(delaySliderPositionForSeconds(shown));
    });
    // The phrase list's change rebases an open phrase editor on it.
    if (const std::optional<QStringList> phrases = storedPhrases(); model.phraseList.get() != phrases)
        model.updateProgrammatically([&] { model.phraseList = phrases; });
    // Comes last, when the phrase members have been re-read and the model's list is current, so
    // that the selection is not made from old values.
    model.updateProgrammatically([&] { model.selectPhraseFromSpeechOptions(); });
}

void BVPSpeechOptionsSheetController::storeOwn(const char* key, const QVariant& value) {
    // A counter, not a flag, so that guarded sections may nest. Each increment needs its
    // decrement, or the sheet stops following outside changes.
    ++_writing;
    const auto store = [key, &value] { optionsStore(key, value); };
    if (_model) _model->sheetTakeBack.noting(store);
    else store();
    --_writing;
}

void BVPSpeechOptionsSheetController::_saveVoice() {
    const QString identifier = _model ? _model->announcementsVoiceIdentifier.get() : QString();
    const Platform::SpeechVoicePair pair = voicePairForModelIdentifier(identifier);
    // Both halves are stored before the single sync post, so a listener acting on that post reads
    // a matching pair.
    storeOwn(kOptionsVoiceCreatorKey, qlonglong(pair.creator));
    storeOwn(kOptionsVoiceIdKey, qlonglong(pair.id));
    ++_writing;
    _postTalkingAlertSettingsChangedNotification();
    --_writing;
}

void BVPSpeechOptionsSheetController::_saveDelay(double seconds) {
    storeOwn(kOptionsDelayKey, seconds);
    ++_writing;
    _postTalkingAlertSettingsChangedNotification();
    --_writing;
}

void BVPSpeechOptionsSheetController::talkingAlertVoiceChanged(QObject*) { _saveVoice(); }

void BVPSpeechOptionsSheetController::talkingAlertDelayChanged(QObject*) {
    if (!_model) return;
    const double position = _model->speakAnnouncementsDelay.get();
    // The position is cut to a whole number, 37.9 giving 37. A non-finite one counts as 0, because
    // converting it to int is undefined behaviour.
    _saveDelay(getSecondsForDelaySlider(std::isfinite(position) ? int(position) : 0));
}

void BVPSpeechOptionsSheetController::savePhraseStrategy(std::int32_t strategy, bool shouldSpeakPhrase,
                                                         std::uint32_t phraseIndex) {
    // The members change before the stores, so code that runs during a write or the sync post gets
    // the new choice from the getters.
    _phraseStrategy = strategy;
    _shouldSpeakPhrase = shouldSpeakPhrase;
    _phraseIndex = phraseIndex;
    storeOwn(kOptionsSpeakPhraseKey, shouldSpeakPhrase);
    storeOwn(kOptionsStrategyKey, qlonglong(strategy));
    // The index is written as a signed number: 4294967295 is stored as -1, and
    // readTalkingAlertsPhrasePrefs() turns that back into 4294967295.
    storeOwn(kOptionsPhraseIndexKey, qlonglong(std::int32_t(phraseIndex)));
    ++_writing;
    _postTalkingAlertSettingsChangedNotification();
    --_writing;
}

void BVPSpeechOptionsSheetController::restoreTalkingAlertSettingFromCache() {
    // Voice, phrase choice and delay go back in turn, each in one write
    // followed by the sync step; a key still as it was is not written.
    const std::vector<QStringList> steps{
        {QString::fromLatin1(kOptionsVoiceCreatorKey), QString::fromLatin1(kOptionsVoiceIdKey)},
        {QString::fromLatin1(kOptionsSpeakPhraseKey), QString::fromLatin1(kOptionsStrategyKey),
         QString::fromLatin1(kOptionsPhraseIndexKey)},
        {QString::fromLatin1(kOptionsDelayKey)},
    };
    if (!_model) return;
    // Held across all the steps, so the observers do not reload the sheet from a partly restored
    // state; it is refreshed once, at the end.
    ++_writing;
    for (const QStringList& keys : steps) {
        _model->sheetTakeBack.putBack(keys);
        _postTalkingAlertSettingsChangedNotification();
    }
    --_writing;
    // The sheet shows what is stored now: its own values put back, others kept.
    showStoredSettings();
}

QString BVPSpeechOptionsSheetController::leadTextForSample() {
    if (!_shouldSpeakPhrase) {
        // No running-applications lookup here: the file manager is named by its own name.
        return Platform::localized("TalkingAlerts.AlertFromAppNamePrefix", "TalkingAlerts")
            .arg(QStringLiteral("Trovel"));
    }
    const QStringList phrases = getPhraseList().value_or(QStringList());
    if (phrases.isEmpty()) return {};
    switch (_phraseStrategy) {
    case 2: {
        // The seed is the number of whole seconds since the start of 2001, so two presses within
        // one second pick the same phrase from an unchanged list. The generator's first value is
        // reduced to an index: a seed of 1 gives 48271, which with three phrases selects index 1.
        const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
        std::minstd_rand generator(std::uint32_t(reference.secsTo(QDateTime::currentDateTimeUtc())));
        return phrases.at(qsizetype(generator() % std::uint32_t(phrases.size())));
    }
    case 1: {
        // Each sample takes the next phrase and wraps round: three phrases give 0, 1, 2, 0. If the
        // list has shrunk below the remembered position, say 2 with two phrases left, it starts
        // again at 0 and remembers 1.
        const std::uint32_t at = _currentTestPhraseIndex < std::uint32_t(phrases.size()) ? _currentTestPhraseIndex : 0;
        _currentTestPhraseIndex = at + 1 >= std::uint32_t(phrases.size()) ? 0 : at + 1;
        return phrases.at(qsizetype(at));
    }
    case 0:
        return _phraseIndex < std::uint32_t(phrases.size()) ? phrases.at(qsizetype(_phraseIndex)) : QString();
    default:
        return {};
    }
}

bool BVPSpeechOptionsSheetController::isPlayingSample() const { return _synthesizer && _synthesizer->isSpeaking(); }

void BVPSpeechOptionsSheetController::stopOrStartTestButtonPressed(QObject*) {
    if (isPlayingSample()) {
        _synthesizer->stop();
        // Reset here directly, since the finish callback acts only on a sample that ran to its
        // end.
        _showPlayStopButtonAsPlaying(false);
        return;
    }
    auto& speech = Platform::Services::current().speech();
    const QString identifier = _model ? _model->announcementsVoiceIdentifier.get() : QString();
    std::optional<Platform::SpeechVoice> voice = speech.voiceWithIdentifier(identifier);
    if (!voice) voice = speech.defaultVoice();
    // The previous synthesiser loses its callback before it is replaced, so a late finish cannot
    // reset the button for the new sample.
    if (_synthesizer) _synthesizer->setDidFinish({});
    _synthesizer = speech.makeSynthesizer();
    _synthesizer->setProperty(QStringLiteral("spso"), QStringLiteral("accessibility"));
    _synthesizer->setProperty(QStringLiteral("blockTemporarily"), 1);
    QPointer<BVPSpeechOptionsSheetController> self(this);
    // The callback is held by the synthesiser itself, so capturing the shared pointer would keep
    // the synthesiser alive in a cycle. The guarded self covers a controller destroyed before the
    // callback runs.
    std::weak_ptr<Platform::SpeechSynthesizer> weak = _synthesizer;
    _synthesizer->setDidFinish([self, weak](const Platform::SpeechUtterance&, bool finished) {
        auto synthesizer = weak.lock();
        if (self && finished && synthesizer && !synthesizer->isSpeaking()) self->_showPlayStopButtonAsPlaying(false);
    });
    const QString lead = leadTextForSample();
    // A full stop separates the phrase from the demo text unless the phrase already ends in
    // punctuation: "Excuse me" becomes "Excuse me." and "Hello!" stays. The three-argument arg()
    // below substitutes in one pass, so a "%2" inside a phrase is spoken as text.
    const bool needsStop = !lead.isEmpty() && !lead.back().isPunct();
    const QString demo = voice ? voice->demoText : QString();
    const QString text = QStringLiteral("%1%2 %3").arg(lead, needsStop ? QStringLiteral(".") : QString(), demo);
    _synthesizer->speak({text, {}, voice ? voice->identifier : QString()});
    _showPlayStopButtonAsPlaying(true);
}

void BVPSpeechOptionsSheetController::_showPlayStopButtonAsPlaying(bool playing) {
    if (_model) _model->updateProgrammatically([&] { _model->currentlyPlayingPhraseSample = playing; });
}

void BVPSpeechOptionsSheetController::closeWindow() {
    if (!_synthesizer) return;
    // The callback goes first so that stopping does not run it; the button is then reset
    // explicitly and the synthesiser released.
    _synthesizer->setDidFinish({});
    _synthesizer->stop();
    _showPlayStopButtonAsPlaying(false);
    _synthesizer.reset();
}

#include "moc_BVPSpeechOptionsSheetController.cpp"
