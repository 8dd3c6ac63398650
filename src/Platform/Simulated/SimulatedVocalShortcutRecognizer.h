#pragma once

#include "Platform/VocalShortcuts.h"

#include <optional>
#include <vector>

namespace Platform {

// The phrase recogniser of this machine: none, unless a test or a scenario
// scripts one, which then answers on the main queue after its delay
// (virtual time in tests).
class SimulatedVocalShortcutRecognizer final : public VocalShortcutRecognizer {
public:
    enum class Outcome { learns, fails };

    // The simulated recogniser of the installed services; stops the process
    // when another one is installed.
    static SimulatedVocalShortcutRecognizer& shared();

    bool isAvailable() const override { return _scripted.has_value(); }
    void learn(const QString& name, std::function<void(bool learned)> done) override;

    void script(Outcome outcome, int answerDelayMs = 0);
    void removeScript() { _scripted.reset(); }
    // The names asked for, oldest first.
    const std::vector<QString>& requests() const { return _requests; }

private:
    struct Script {
        Outcome outcome;
        int delayMs;
    };
    std::optional<Script> _scripted;
    std::vector<QString> _requests;
};

} // namespace Platform
