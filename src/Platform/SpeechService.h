#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

// One installed voice.
struct SpeechVoice {
    QString identifier;  // stable across runs; what settings store
    QString name;        // shown to the user
    QString locale;      // "en-US", "fr", a code with no region, or one no locale knows
    QString demoText;    // what a sample of the voice says

    // The language part of the locale, lower-cased ("en" for "en-US").
    QString languageCode() const;
    bool operator==(const SpeechVoice&) const = default;
};

// One thing to say. When phonetic holds an IPA transcription, the voice
// says that instead of the text (the text stays what was written).
struct SpeechUtterance {
    QString text;
    QString phonetic;         // IPA, or empty
    QString voiceIdentifier;  // empty: the default voice
};

// Speaks utterances one after the other, each told to didFinish once, on
// the main queue: true when it was spoken to its end, false when it was
// stopped or failed. Main thread only; owners share it (a task that speaks
// for its caller keeps it alive until it has spoken).
class SpeechSynthesizer {
public:
    using DidFinish = std::function<void(const SpeechUtterance&, bool finished)>;

    virtual ~SpeechSynthesizer();
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    void setDidFinish(DidFinish didFinish) { _didFinish = std::move(didFinish); }

    // Queues the utterance after those already queued.
    virtual void speak(SpeechUtterance utterance) = 0;
    // Ends the utterance being spoken and drops the queued ones; each is
    // told it did not finish.
    virtual void stop() = 0;
    // Something is being spoken or is queued.
    virtual bool isSpeaking() const = 0;

    // Marks a synthesiser the system uses for its own samples. Kept, and
    // changes nothing here.
    bool isInternal() const { return _internal; }
    void setInternal(bool internal) { _internal = internal; }
    // Properties other synthesisers take ("spso", the speech source; the
    // temporary-block flag). Kept, and change nothing here.
    void setProperty(const QString& key, const QVariant& value);
    QVariant property(const QString& key) const;

protected:
    SpeechSynthesizer() = default;
    void tellDidFinish(const SpeechUtterance& utterance, bool finished);

private:
    DidFinish _didFinish;
    bool _internal = false;
    QVariantMap _properties;
};

// The installed voices and synthesisers for them (espeak-ng; scripted in
// tests). voices() may be asked on any thread; it waits on first use while
// the engine starts.
class SpeechService {
public:
    virtual ~SpeechService();

    virtual std::vector<SpeechVoice> voices() = 0;
    virtual std::shared_ptr<SpeechSynthesizer> makeSynthesizer() = 0;

    // The locales that have voices, answered on a later main-queue turn,
    // never once owner (when given) is gone.
    virtual void fetchVoiceLocales(QObject* owner, std::function<void(QStringList)> done);

    std::optional<SpeechVoice> voiceWithIdentifier(const QString& identifier);
    // The voice whose locale equals the language (letter case and "_" for
    // "-" do not count), else the language's main variety: a voice of the
    // user's region, else of the region the language is mainly spoken in
    // ("fr" → France, "en" → United States), else one with no region, else
    // the first of its language code.
    std::optional<SpeechVoice> firstVoiceForLanguage(const QString& language);
    static std::optional<SpeechVoice> mainVoiceForLanguage(const std::vector<SpeechVoice>& voices,
                                                           const QString& language);
    // The voice a language speaks with: the stored choice for it when that
    // voice is installed, else the first voice for it.
    std::optional<SpeechVoice> voiceForLanguage(const QString& language);
    // The voice of the system speech language.
    std::optional<SpeechVoice> defaultVoice();

    static QStringList localesOf(const std::vector<SpeechVoice>& voices);
};

// The (creator, id) pair other programs keep for a voice. Voices of this
// system carry kVoiceCreator and a non-zero hash of their identifier; (0, 0)
// is the system voice.
struct SpeechVoicePair {
    std::int32_t creator = 0;
    std::int32_t id = 0;
    bool isSystemVoice() const { return creator == 0 && id == 0; }
    bool operator==(const SpeechVoicePair&) const = default;
};
inline constexpr std::int32_t kVoiceCreator = 0x6272766C;  // "brvl"
SpeechVoicePair voicePairForIdentifier(const QString& identifier);
// The installed voice the pair names, or none.
std::optional<QString> voiceIdentifierForPair(SpeechService& service, SpeechVoicePair pair);

// An IPA transcription as espeak-ng phoneme mnemonics ("həˈloʊ" → "h@'loU").
// Symbols the table lacks are skipped and logged.
QString espeakPhonemesFromIpa(const QString& ipa);

} // namespace Platform
