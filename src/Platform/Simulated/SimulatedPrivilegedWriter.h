#pragma once

#include "Platform/PrivilegedWriter.h"

#include <QString>
#include <vector>

namespace Platform {

class Scheduler;

// Creates and removes the flag files under a system root directly, with no
// rights, as scripted: the change can show late (on scheduler's time),
// never, or fail. Called off the main thread (as the real writer is).
class SimulatedPrivilegedWriter final : public PrivilegedWriter {
public:
    SimulatedPrivilegedWriter(QString systemRoot, Scheduler& scheduler)
        : _systemRoot(std::move(systemRoot)), _scheduler(scheduler) {}

    int delayMs = 0;       // how long until the change shows; negative: never
    bool fails = false;    // answer failure and change nothing
    struct Call {
        bool create;  // for the system sounds: the value written
        PrivilegedFile file;
    };
    std::vector<Call> calls;

    bool createFlagFile(PrivilegedFile file) override { return change(true, file); }
    bool removeFlagFile(PrivilegedFile file) override { return change(false, file); }
    bool setSystemSoundsEnabled(bool on) override { return change(on, PrivilegedFile::SystemSoundPreferences); }

    // Makes the change at once, as a real writer would have (the system
    // sounds: the whole file, every system-sound key set to create).
    bool apply(bool create, PrivilegedFile file) const;

private:
    bool change(bool create, PrivilegedFile file);
    QString _systemRoot;
    Scheduler& _scheduler;
};

} // namespace Platform
