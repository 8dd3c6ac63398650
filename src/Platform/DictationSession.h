#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Platform {

class DictationConnection;

// What a recogniser hands back: phoneme transcriptions (their suggestions,
// best first) among other kinds of objects.
struct DictationTranscriptionObject {
    enum class Kind { phonemes, text };
    Kind kind = Kind::text;
    QStringList phonemeSuggestions;
    QString text;

    static DictationTranscriptionObject phonemes(QStringList suggestions) {
        return {Kind::phonemes, std::move(suggestions), {}};
    }
    static DictationTranscriptionObject plainText(QString text) { return {Kind::text, {}, std::move(text)}; }
};

struct DictationOptions {
    int transcriptionMode = 0;
    QString orthography;  // the written word whose sounds are wanted
};

struct DictationRequestOptions {
    int activationEvent = 0;
    bool eyesFree = false;
    int endpointerOperationMode = 0;
};

// Told what a connection's dictation does, on a thread of the service's
// choosing, with the connection that calls.
class DictationConnectionDelegate {
public:
    virtual ~DictationConnectionDelegate() = default;
    virtual void speechRecordingDidBegin(DictationConnection* connection) = 0;
    virtual void speechRecordingDidEnd(DictationConnection* connection) = 0;
    virtual void speechRecordingDidCancel(DictationConnection* connection) = 0;
    virtual void speechRecordingDidFail(DictationConnection* connection, const QString& error) = 0;
    virtual void speechRecognitionDidFail(DictationConnection* connection, const QString& error) = 0;
    virtual void didRecognizeTranscriptionObjects(DictationConnection* connection,
                                                  const std::vector<DictationTranscriptionObject>& objects,
                                                  const QString& languageModel) = 0;
};

// One dictation session with the recogniser. The delegate is held weakly:
// a gone delegate is told nothing. Start, cancel and end from the main
// thread; end may also be asked from a delegate callback.
class DictationConnection {
public:
    virtual ~DictationConnection() = default;
    virtual void setDelegate(std::weak_ptr<DictationConnectionDelegate> delegate) = 0;
    virtual void startDictation(const QString& languageCode, const DictationOptions& options,
                                const DictationRequestOptions& requestOptions) = 0;
    virtual void cancelSpeech() = 0;
    virtual void endSession() = 0;
};

// The dictation recogniser the phonetic recorder talks to (not voice
// control's own preferences): whether the user has dictation on, and new
// connections.
class DictationService {
public:
    virtual ~DictationService() = default;
    virtual bool dictationIsEnabled() const = 0;
    virtual std::shared_ptr<DictationConnection> makeConnection() = 0;
};

// This machine has no dictation recogniser: dictation answers off and a
// connection reports nothing.
class UnavailableDictationService final : public DictationService {
public:
    bool dictationIsEnabled() const override { return false; }
    std::shared_ptr<DictationConnection> makeConnection() override;
};

} // namespace Platform
