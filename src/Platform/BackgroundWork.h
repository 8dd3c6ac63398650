#pragma once

namespace Platform {

// Marks the calling thread as running background work (the work of
// Scheduler::runInBackground) while it lives. Such work reaches nothing
// through the installed services (Services::current() stops there): it is
// handed what it needs before it leaves the main thread.
class BackgroundWork {
public:
    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Whether the calling thread is running background work now.
    static bool isRunning();
};

} // namespace Platform
