/*
 * Hands out scripted dictation connections and keeps them for the test to inspect. Calls made on a
 * connection are recorded in it, while the test's own calls, such as began or recognize, are
 * passed on to the delegate. The service and each connection have their own mutex, and the getters
 * return copies taken under it.
 */
#include "Platform/Simulated/ScriptedDictationService.h"

namespace Platform {

using ScriptedConnection = ScriptedDictationService::Connection;

void ScriptedConnection::setDelegate(std::weak_ptr<DictationConnectionDelegate> delegate) {
    std::lock_guard lock(_mutex);
    _delegate = std::move(delegate);
}

void ScriptedConnection::startDictation(const QString& languageCode, const DictationOptions& options,
                                        const DictationRequestOptions& requestOptions) {
    std::lock_guard lock(_mutex);
    _starts.push_back({languageCode, options, requestOptions});
}

void ScriptedConnection::cancelSpeech() {
    std::lock_guard lock(_mutex);
    ++_cancels;
}

void ScriptedConnection::endSession() {
    std::lock_guard lock(_mutex);
    ++_ends;
}

std::vector<ScriptedConnection::Start> ScriptedConnection::starts() const {
    std::lock_guard lock(_mutex);
    return _starts;
}

int ScriptedConnection::cancelCount() const {
    std::lock_guard lock(_mutex);
    return _cancels;
}

int ScriptedConnection::endSessionCount() const {
    std::lock_guard lock(_mutex);
    return _ends;
}

// The returned pointer keeps the delegate alive during the call that follows; it is null when none
// was set or it is gone, and the event is then dropped.
std::shared_ptr<DictationConnectionDelegate> ScriptedConnection::delegate() const {
    std::lock_guard lock(_mutex);
    return _delegate.lock();
}

void ScriptedConnection::began() {
    // The mutex is already released here, so the delegate may call back into the connection, for
    // example endSession, without a deadlock.
    if (auto d = delegate()) d->speechRecordingDidBegin(this);
}
void ScriptedConnection::ended() {
    if (auto d = delegate()) d->speechRecordingDidEnd(this);
}
// Reports a cancelled recording to the delegate and leaves cancelCount alone; cancelSpeech does
// the reverse.
void ScriptedConnection::cancel() {
    if (auto d = delegate()) d->speechRecordingDidCancel(this);
}
void ScriptedConnection::failRecording(const QString& error) {
    if (auto d = delegate()) d->speechRecordingDidFail(this, error);
}
void ScriptedConnection::failRecognition(const QString& error) {
    if (auto d = delegate()) d->speechRecognitionDidFail(this, error);
}
void ScriptedConnection::recognize(const std::vector<DictationTranscriptionObject>& objects) {
    if (auto d = delegate()) d->didRecognizeTranscriptionObjects(this, objects, QString());
}

bool ScriptedDictationService::dictationIsEnabled() const {
    std::lock_guard lock(_mutex);
    return _enabled;
}

// Works while dictation is disabled too, since the flag only affects dictationIsEnabled. The
// service shares ownership, so a connection can be inspected after its user let go of it.
std::shared_ptr<DictationConnection> ScriptedDictationService::makeConnection() {
    auto connection = std::make_shared<Connection>();
    std::lock_guard lock(_mutex);
    _connections.push_back(connection);
    return connection;
}

void ScriptedDictationService::setDictationEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _enabled = enabled;
}

std::vector<std::shared_ptr<ScriptedConnection>> ScriptedDictationService::connections() const {
    std::lock_guard lock(_mutex);
    return _connections;
}

std::shared_ptr<ScriptedConnection> ScriptedDictationService::lastConnection() const {
    std::lock_guard lock(_mutex);
    return _connections.empty() ? nullptr : _connections.back();
}

} // namespace Platform
