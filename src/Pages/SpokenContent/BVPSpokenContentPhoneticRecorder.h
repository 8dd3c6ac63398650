#pragma once

#include "Platform/DictationSession.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <mutex>

// One phoneme suggestion of a recording, with an identity of its own.
struct BVPPhoneticCandidate {
    QUuid id = QUuid::createUuid();
    QString text;
    bool operator==(const BVPPhoneticCandidate&) const = default;
};

enum class DictationState { idle, starting, recording, doneRecording, finished, errored };
enum class DictationAlertType { noDictation, noInternet };
// "noDictation", "noInternet": the alert keys are built from it.
QString dictationAlertTypeDescription(DictationAlertType type);

// Runs one dictation in phonetic-transcription mode and hands back the
// phoneme suggestions recognised. The recogniser calls back on a thread of
// its own; the closures are called on that thread. Every dictation ends
// with an end-session request to its connection (after a result, a cancel
// or a failure), and so does dropping the recorder while it holds one.
class BVPSpokenContentPhoneticRecorder final : public Platform::DictationConnectionDelegate,
                                              public std::enable_shared_from_this<BVPSpokenContentPhoneticRecorder> {
public:
    struct Callbacks {
        std::function<void(const QStringList&)> recognizedPhonemesBlock;
        std::function<void()> didStart;
        std::function<void()> didEnd;
        std::function<void()> didError;
    };

    BVPSpokenContentPhoneticRecorder() = default;
    ~BVPSpokenContentPhoneticRecorder() override;

    // Main thread; the callbacks may run meanwhile on the recogniser's thread.
    void setCallbacks(Callbacks callbacks);

    // Main thread only.
    std::shared_ptr<Platform::DictationConnection> connection;
    QString locale = QStringLiteral("en-US");
    QString text = QStringLiteral("default");

    // A new connection (a previous one is let go without ending it),
    // started for locale with text as the orthography.
    void startDictation();

    // The non-blank suggestions of the phoneme transcriptions, as delivered, in order.
    static QStringList suggestionsFrom(const std::vector<Platform::DictationTranscriptionObject>& objects);

    void speechRecordingDidBegin(Platform::DictationConnection* connection) override;
    void speechRecordingDidEnd(Platform::DictationConnection* connection) override;
    void speechRecordingDidCancel(Platform::DictationConnection* connection) override;
    void speechRecordingDidFail(Platform::DictationConnection* connection, const QString& error) override;
    void speechRecognitionDidFail(Platform::DictationConnection* connection, const QString& error) override;
    void didRecognizeTranscriptionObjects(Platform::DictationConnection* connection,
                                          const std::vector<Platform::DictationTranscriptionObject>& objects,
                                          const QString& languageModel) override;

private:
    Callbacks callbacks() const;
    void endWithError(Platform::DictationConnection* connection);

    mutable std::mutex _mutex;
    Callbacks _callbacks;
};
