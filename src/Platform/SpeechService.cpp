/*
 * Finds a voice for a language among the installed ones, names voices by a numeric pair and turns
 * IPA into espeak-ng phoneme mnemonics. A lookup by language tries the stored preference first;
 * when that names no installed voice, the list from voices() goes through mainVoiceForLanguage,
 * which steps from an exact locale match to looser ones. No voice list is kept here, so lookups
 * ask voices() afresh. The pair and phoneme functions stand outside the classes and share no state
 * with them.
 */
#include "Platform/SpeechService.h"

#include "Platform/BackgroundJob.h"
#include "Platform/Log.h"
#include "Platform/SpeechVoicePreferences.h"

#include <QLocale>
#include <QSet>
#include <utility>

namespace Platform {

// Works on a copy with "_" turned into "-", so "en_US" and "en-US" both give "en".
QString SpeechVoice::languageCode() const {
    QString code = locale;
    code.replace(u'_', u'-');
    return code.section(u'-', 0, 0).toLower();
}

SpeechSynthesizer::~SpeechSynthesizer() = default;

void SpeechSynthesizer::setProperty(const QString& key, const QVariant& value) { _properties.insert(key, value); }

QVariant SpeechSynthesizer::property(const QString& key) const { return _properties.value(key); }

// Runs the handler directly on the calling thread, so a synthesiser has to be on the main queue
// before it reports. Without a handler the report is dropped.
void SpeechSynthesizer::tellDidFinish(const SpeechUtterance& utterance, bool finished) {
    if (_didFinish) _didFinish(utterance, finished);
}

SpeechService::~SpeechService() = default;

void SpeechService::fetchVoiceLocales(QObject* owner, std::function<void(QStringList)> done) {
    // voices() may wait for the engine, so it is asked inside the job. The job holds a bare this:
    // the service has to stay alive until the job has run.
    runBackgroundJob(owner, [this] { return localesOf(voices()); }, std::move(done));
}

QStringList SpeechService::localesOf(const std::vector<SpeechVoice>& voices) {
    QStringList locales;
    QSet<QString> seen;
    for (const SpeechVoice& voice : voices) {
        // Locales are compared as spelled, so "en_US" and "en-US" would both be listed, in order
        // of first appearance.
        if (voice.locale.isEmpty() || seen.contains(voice.locale)) continue;
        seen.insert(voice.locale);
        locales << voice.locale;
    }
    return locales;
}

std::optional<SpeechVoice> SpeechService::voiceWithIdentifier(const QString& identifier) {
    if (identifier.isEmpty()) return std::nullopt;
    for (const SpeechVoice& voice : voices())
        if (voice.identifier == identifier) return voice;
    return std::nullopt;
}

namespace {
QString speechServiceLocaleKey(QString locale) { return locale.replace(u'_', u'-').toLower(); }
} // namespace

std::optional<SpeechVoice> SpeechService::firstVoiceForLanguage(const QString& language) {
    if (language.isEmpty()) return std::nullopt;
    return mainVoiceForLanguage(voices(), language);
}

namespace {
// The region part of a locale key ("fr-be" → "be", "en-029" → "029"), or empty.
QString speechServiceRegionOf(const QString& key) {
    const QStringList parts = key.split(u'-');
    if (parts.size() < 2) return {};
    // Only the last part can be a region, and its shape decides: "zh-hans" ends in four letters
    // and has none, "zh-hans-cn" gives "cn".
    const QString& last = parts.back();
    const bool letters = last.size() == 2 && last.at(0).isLetter() && last.at(1).isLetter();
    const bool digits = last.size() == 3 && last.at(0).isDigit() && last.at(1).isDigit() && last.at(2).isDigit();
    return letters || digits ? last : QString();
}
QString speechServiceRegionCode(QLocale::Territory territory) {
    return territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory).toLower();
}
} // namespace

// For "fr-CA" with voices fr-BE and fr-FR and a user in the United States, nothing matches
// exactly, both voices share "fr", none has region "us", and the main region "fr" picks fr-FR. The
// region asked for counts only in the exact match.
std::optional<SpeechVoice> SpeechService::mainVoiceForLanguage(const std::vector<SpeechVoice>& all,
                                                               const QString& language) {
    if (language.isEmpty()) return std::nullopt;
    const QString wanted = speechServiceLocaleKey(language);
    for (const SpeechVoice& voice : all)
        if (speechServiceLocaleKey(voice.locale) == wanted) return voice;
    const QString code = wanted.section(u'-', 0, 0);
    // Pointers into all, in its order, so the voice listed first wins among equals.
    std::vector<const SpeechVoice*> ofLanguage;
    for (const SpeechVoice& voice : all)
        if (voice.languageCode() == code) ofLanguage.push_back(&voice);
    if (ofLanguage.empty()) return std::nullopt;
    const QLocale main(code);
    const QString mainRegion = main.language() == QLocale::C ? QString() : speechServiceRegionCode(main.territory());
    const QString userRegion = speechServiceRegionCode(QLocale().territory());
    const auto withRegion = [&ofLanguage](const QString& region) -> const SpeechVoice* {
        for (const SpeechVoice* voice : ofLanguage)
            if (speechServiceRegionOf(speechServiceLocaleKey(voice->locale)) == region) return voice;
        return nullptr;
    };
    // An unknown region is passed over: an empty one would match a voice with no region here,
    // before the main region had its turn.
    for (const QString& region : {userRegion, mainRegion})
        if (!region.isEmpty())
            if (const SpeechVoice* voice = withRegion(region)) return *voice;
    if (const SpeechVoice* voice = withRegion(QString())) return *voice;
    return *ofLanguage.front();
}

std::optional<SpeechVoice> SpeechService::voiceForLanguage(const QString& language) {
    // The choice is looked up under the language exactly as spelled. When the chosen voice is not
    // installed, the automatic choice takes over and the stored one is left alone.
    if (const auto chosen = SpeechVoicePreferences::voiceIdentifier(language))
        if (auto voice = voiceWithIdentifier(*chosen)) return voice;
    return firstVoiceForLanguage(language);
}

std::optional<SpeechVoice> SpeechService::defaultVoice() {
    return voiceForLanguage(SpeechVoicePreferences::currentSystemLanguage());
}

SpeechVoicePair voicePairForIdentifier(const QString& identifier) {
    if (identifier.isEmpty()) return {};
    // FNV-1a over the identifier's UTF-8: the same pair in every run.
    std::uint32_t hash = 2166136261u;
    for (const char byte : identifier.toUtf8()) {
        hash ^= std::uint8_t(byte);
        hash *= 16777619u;
    }
    // Clearing the sign bit keeps the id from being negative. A hash of 0x80000000 would then
    // become 0, which the system voice's pair uses, so 1 stands in for it.
    std::int32_t id = std::int32_t(hash & 0x7fffffffu);
    if (id == 0) id = 1;
    return {kVoiceCreator, id};
}

// A hash cannot be turned back, so the pair of each installed voice is computed and compared.
// Should two identifiers share a hash, the voice listed first is answered.
std::optional<QString> voiceIdentifierForPair(SpeechService& service, SpeechVoicePair pair) {
    if (pair.creator != kVoiceCreator || pair.id == 0) return std::nullopt;
    for (const SpeechVoice& voice : service.voices())
        if (voicePairForIdentifier(voice.identifier) == pair) return voice.identifier;
    return std::nullopt;
}

namespace {
struct IpaMnemonic {
    const char16_t* ipa;
    // Empty text drops the symbol without logging it: "t", tie bar, "ʃ" gives "tS".
    const char* phoneme;
};

// Longest sequences first: affricates and diphthongs before their parts.
constexpr IpaMnemonic kIpaMnemonics[] = {
    {u"t\u0283", "tS"}, {u"d\u0292", "dZ"}, {u"a\u026A", "aI"}, {u"a\u028A", "aU"}, {u"\u0254\u026A", "OI"},
    {u"e\u026A", "eI"}, {u"o\u028A", "oU"}, {u"\u0259\u028A", "@U"}, {u"\u026A\u0259", "i@"}, {u"\u025B\u0259", "e@"},
    {u"\u028A\u0259", "U@"}, {u"\u0361", ""}, {u"\u035C", ""},
    {u"p", "p"}, {u"b", "b"}, {u"t", "t"}, {u"d", "d"}, {u"k", "k"}, {u"g", "g"}, {u"\u0261", "g"},
    {u"f", "f"}, {u"v", "v"}, {u"s", "s"}, {u"z", "z"}, {u"h", "h"}, {u"m", "m"}, {u"n", "n"}, {u"l", "l"},
    {u"r", "r"}, {u"w", "w"}, {u"j", "j"}, {u"x", "x"}, {u"c\u0327", "C"}, {u"c", "c"},
    {u"\u03B8", "T"}, {u"\u00F0", "D"}, {u"\u0283", "S"}, {u"\u0292", "Z"}, {u"\u014B", "N"}, {u"\u0279", "r"},
    {u"\u027E", "*"}, {u"\u0294", "?"}, {u"\u00E7", "C"}, {u"\u0272", "n^"}, {u"\u028E", "l^"}, {u"\u0281", "R"},
    {u"\u026C", "l#"}, {u"\u0263", "Q"}, {u"\u0278", "F"}, {u"\u03B2", "B"}, {u"\u0265", "j<rnd>"},
    {u"i", "i"}, {u"\u026A", "I"}, {u"e", "e"}, {u"\u025B", "E"}, {u"\u00E6", "a"}, {u"a", "a"}, {u"\u0251", "A"},
    {u"\u0252", "0"}, {u"\u0254", "O"}, {u"o", "o"}, {u"\u028A", "U"}, {u"u", "u"}, {u"\u028C", "V"},
    {u"\u0259", "@"}, {u"\u025C", "3"}, {u"\u025A", "3"}, {u"\u0250", "a#"}, {u"y", "y"}, {u"\u00F8", "Y"},
    {u"\u0153", "W"}, {u"\u0268", "i\""}, {u"\u0289", "u\""}, {u"\u026F", "u-"},
    {u"\u02C8", "'"}, {u"\u02CC", ","}, {u"\u02D0", ":"}, {u"\u02D1", ""}, {u"\u0303", "~"}, {u".", ""},
    {u" ", " "}, {u"\u0329", ""}, {u"\u02B0", ""},
};
} // namespace

QString espeakPhonemesFromIpa(const QString& ipa) {
    QString out;
    QStringList skipped;
    // Splits composed letters into base and mark: "ã" becomes "a" and U+0303 and gives "a~"; "ç"
    // becomes "c" and U+0327, which the table lists ahead of plain "c".
    const QString text = ipa.normalized(QString::NormalizationForm_D);
    qsizetype at = 0;
    while (at < text.size()) {
        bool matched = false;
        for (const IpaMnemonic& entry : kIpaMnemonics) {
            const QString symbol = QString::fromUtf16(entry.ipa);
            // The first entry that fits wins, so table order decides: "ɛə" gives "e@", where its
            // parts taken singly would give "E@".
            if (QStringView(text).sliced(at).startsWith(symbol)) {
                out += QString::fromLatin1(entry.phoneme);
                at += symbol.size();
                matched = true;
                break;
            }
        }
        if (matched) continue;
        // Other white space, such as a tab, becomes a plain space. Either way one UTF-16 unit is
        // passed, so the loop moves on.
        if (!text.at(at).isSpace()) skipped << text.at(at);
        else out += u' ';
        ++at;
    }
    if (!skipped.isEmpty())
        BVLOG_ERROR() << "Speech: IPA symbols without a phoneme were skipped: " << skipped.join(u' ');
    return out;
}

} // namespace Platform
