/*
 * Runs a dictation and passes the recogniser's answers to the stored closures. startDictation()
 * makes the connection, and the delegate methods then either deliver suggestions or report an
 * error, ending the session in both cases. The closures are shared between threads, so they are
 * copied under the mutex and called after it is released; a closure may therefore call
 * setCallbacks() without deadlock.
 */
#include "Pages/SpokenContent/BVPSpokenContentPhoneticRecorder.h"

#include "Platform/Services.h"

QString dictationAlertTypeDescription(DictationAlertType type) {
    return type == DictationAlertType::noInternet ? QStringLiteral("noInternet") : QStringLiteral("noDictation");
}

BVPSpokenContentPhoneticRecorder::~BVPSpokenContentPhoneticRecorder() {
    if (connection) connection->endSession();
}

void BVPSpokenContentPhoneticRecorder::setCallbacks(Callbacks callbacks) {
    std::lock_guard lock(_mutex);
    _callbacks = std::move(callbacks);
}

BVPSpokenContentPhoneticRecorder::Callbacks BVPSpokenContentPhoneticRecorder::callbacks() const {
    std::lock_guard lock(_mutex);
    return _callbacks;
}

void BVPSpokenContentPhoneticRecorder::startDictation() {
    connection = Platform::Services::current().dictationService().makeConnection();
    // The delegate is set before the start so that no early callback is missed. The recorder must
    // be owned by a shared_ptr, or this weak pointer is empty.
    connection->setDelegate(weak_from_this());
    const Platform::DictationOptions options{.transcriptionMode = 3, .orthography = text};
    const Platform::DictationRequestOptions requestOptions{.activationEvent = 4, .eyesFree = true,
                                                           .endpointerOperationMode = 3};
    connection->startDictation(locale, options, requestOptions);
}

QStringList BVPSpokenContentPhoneticRecorder::suggestionsFrom(
    const std::vector<Platform::DictationTranscriptionObject>& objects) {
    QStringList suggestions;
    for (const auto& object : objects) {
        if (object.kind != Platform::DictationTranscriptionObject::Kind::phonemes) continue;
        // Trimming serves only the blank test: " a " is kept with its spaces, "  " is dropped.
        for (const QString& suggestion : object.phonemeSuggestions)
            if (!suggestion.trimmed().isEmpty()) suggestions.push_back(suggestion);
    }
    return suggestions;
}

void BVPSpokenContentPhoneticRecorder::speechRecordingDidBegin(Platform::DictationConnection*) {
    if (auto f = callbacks().didStart) f();
}

void BVPSpokenContentPhoneticRecorder::speechRecordingDidEnd(Platform::DictationConnection*) {
    if (auto f = callbacks().didEnd) f();
}

void BVPSpokenContentPhoneticRecorder::endWithError(Platform::DictationConnection* calling) {
    // Ends the connection that called, not the member, which belongs to the main thread and may
    // already hold a newer one.
    if (calling) calling->endSession();
    if (auto f = callbacks().didError) f();
}

void BVPSpokenContentPhoneticRecorder::speechRecordingDidCancel(Platform::DictationConnection* calling) {
    endWithError(calling);
}

void BVPSpokenContentPhoneticRecorder::speechRecordingDidFail(Platform::DictationConnection* calling, const QString&) {
    endWithError(calling);
}

void BVPSpokenContentPhoneticRecorder::speechRecognitionDidFail(Platform::DictationConnection* calling,
                                                                const QString&) {
    endWithError(calling);
}

void BVPSpokenContentPhoneticRecorder::didRecognizeTranscriptionObjects(
    Platform::DictationConnection* calling, const std::vector<Platform::DictationTranscriptionObject>& objects,
    const QString&) {
    const QStringList suggestions = suggestionsFrom(objects);
    // Called even when no suggestion was found, with an empty list, so the receiver has to handle
    // that case.
    if (auto f = callbacks().recognizedPhonemesBlock) f(suggestions);
    if (calling) calling->endSession();
}
