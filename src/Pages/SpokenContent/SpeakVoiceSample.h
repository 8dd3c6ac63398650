#pragma once

#include "Platform/SpeechService.h"

#include <QString>
#include <memory>

// Speaks text (with its phonetic transcription, when it has one) in the
// voice the spoken-content settings give the language: the voice chosen for
// it, else (nothing chosen) the first voice of the language. When that
// voice is not installed the default voice speaks. The synthesiser is marked internal on every call;
// an empty text or language speaks nothing. The voice is looked up off the
// main thread and the utterance spoken on the main queue; the task shares
// ownership of the synthesiser until then. Nothing already speaking is
// stopped and nothing is reported back. Main thread.
void speakVoiceSample(const Platform::SpeechUtterance& text, const QString& language,
                      const std::shared_ptr<Platform::SpeechSynthesizer>& synthesizer);
