#pragma once

#include "Platform/DictationSession.h"

#include <mutex>
#include <vector>

namespace Platform {

// Dictation for tests: on unless switched off; every connection made is
// kept, records how it was started, cancelled and ended, and tells its
// delegate what the test scripts, on the test's thread or any other.
class ScriptedDictationService final : public DictationService {
public:
    class Connection final : public DictationConnection {
    public:
        struct Start {
            QString languageCode;
            DictationOptions options;
            DictationRequestOptions requestOptions;
        };

        void setDelegate(std::weak_ptr<DictationConnectionDelegate> delegate) override;
        void startDictation(const QString& languageCode, const DictationOptions& options,
                            const DictationRequestOptions& requestOptions) override;
        void cancelSpeech() override;
        void endSession() override;

        std::vector<Start> starts() const;
        int cancelCount() const;
        int endSessionCount() const;

        // What the recogniser reports (to a delegate still alive).
        void began();
        void ended();
        void cancel();
        void failRecording(const QString& error = QStringLiteral("recording failed"));
        void failRecognition(const QString& error = QStringLiteral("recognition failed"));
        void recognize(const std::vector<DictationTranscriptionObject>& objects);

    private:
        std::shared_ptr<DictationConnectionDelegate> delegate() const;

        mutable std::mutex _mutex;
        std::weak_ptr<DictationConnectionDelegate> _delegate;
        std::vector<Start> _starts;
        int _cancels = 0;
        int _ends = 0;
    };

    bool dictationIsEnabled() const override;
    std::shared_ptr<DictationConnection> makeConnection() override;

    void setDictationEnabled(bool enabled);
    std::vector<std::shared_ptr<Connection>> connections() const;
    // The newest connection; null before any.
    std::shared_ptr<Connection> lastConnection() const;

private:
    mutable std::mutex _mutex;
    bool _enabled = true;
    std::vector<std::shared_ptr<Connection>> _connections;
};

} // namespace Platform
