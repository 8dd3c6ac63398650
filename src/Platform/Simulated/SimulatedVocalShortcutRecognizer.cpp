/*
 * Records each name to learn, then answers false at once when nothing is scripted, or posts the
 * scripted outcome to the scheduler after its delay.
 */
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"

#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

namespace Platform {

SimulatedVocalShortcutRecognizer& SimulatedVocalShortcutRecognizer::shared() {
    return simulatedService<SimulatedVocalShortcutRecognizer>(VocalShortcutRecognizer::current());
}

void SimulatedVocalShortcutRecognizer::script(Outcome outcome, int answerDelayMs) {
    _scripted = Script{outcome, answerDelayMs};
}

void SimulatedVocalShortcutRecognizer::learn(const QString& name, std::function<void(bool learned)> done) {
    _requests.push_back(name);
    if (!_scripted) {
        done(false);
        return;
    }
    // Fixed at the request, so a later script or removeScript does not change an answer already on
    // its way.
    const bool learned = _scripted->outcome == Outcome::learns;
    Services::current().scheduler().postAfter(_scripted->delayMs, [done = std::move(done), learned] { done(learned); });
}

} // namespace Platform
