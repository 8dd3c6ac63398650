#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

// The voice assistant's own preferences, each in a store domain of its own:
//   "com.orvelle.ovik"               "TypeToOvikEnabled"        typing instead of speaking
//   "com.orvelle.ovik.services"      "UseAtypicalSpeechModel"   recognition of atypical speech
//   "com.orvelle.ovik.voicetrigger"  "WakePhraseAvailable"      the wake phrase is offered
// A stored value that is not a boolean reads as false (logged once per key under the installed services).
namespace OvikPreferences {
inline const QString assistantDomain = QStringLiteral("com.orvelle.ovik");
inline const QString servicesDomain = QStringLiteral("com.orvelle.ovik.services");
inline const QString voiceTriggerDomain = QStringLiteral("com.orvelle.ovik.voicetrigger");
inline const QString typeToOvikKey = QStringLiteral("TypeToOvikEnabled");
inline const QString atypicalSpeechKey = QStringLiteral("UseAtypicalSpeechModel");
inline const QString wakePhraseKey = QStringLiteral("WakePhraseAvailable");

bool typeToOvikEnabled();
bool setTypeToOvikEnabled(bool enabled);
bool useAtypicalSpeechModel();
bool setUseAtypicalSpeechModel(bool enabled);
bool wakePhraseAvailable();
// Management forces the flag: writes are refused.
bool typeToOvikForced();
bool atypicalSpeechForced();
} // namespace OvikPreferences

// Whether the generative model can be used on this device.
enum class GenerativeModelAvailability { available, unavailable };

// One availability watch: the value when asked, then a sequence of changes,
// each handed to the watcher on the thread that delivers it, until the
// sequence ends. Thread-safe.
class GenerativeModelAvailabilityWatch {
public:
    using Change = std::optional<GenerativeModelAvailability>;
    explicit GenerativeModelAvailabilityWatch(Change current) : _current(current) {}

    Change currentAvailability() const { return _current; }

    // Follows the sequence: onChange gets every later change (on the
    // delivering thread) until the sequence ends, when the watch lets the
    // handler go. A sequence that has ended takes no handler.
    void follow(std::function<void(Change)> onChange);
    bool hasEnded() const;

    void deliver(Change change);
    void finish();

private:
    const Change _current;
    mutable std::mutex _mutex;
    std::function<void(Change)> _onChange;
    bool _finished = false;
};

// The platform's generative-model availability service. There is no
// generative model here: the installed service is simulated
// (SimulatedGenerativeModelAvailabilityService), the model unavailable and
// never changing unless a test or scenario scripts it.
class GenerativeModelAvailabilityService {
public:
    virtual ~GenerativeModelAvailabilityService() = default;

    // The service of the installed services.
    static GenerativeModelAvailabilityService& current();
    // Replaces the service of the installed services (before anything uses it).
    static void install(std::unique_ptr<GenerativeModelAvailabilityService> service);

    // A watch for a use case and a language (empty: any).
    virtual std::shared_ptr<GenerativeModelAvailabilityWatch> availability(const QString& useCaseIdentifier,
                                                                           const QString& language) = 0;
};

} // namespace Platform
