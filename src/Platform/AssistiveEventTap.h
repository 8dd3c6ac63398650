#pragma once

#include <QPointF>
#include <QVariantMap>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Platform {

// A key or mouse event as the assistive-control event tap sees it.
struct AssistiveTapEvent {
    enum Type : int {
        leftMouseDown = 1,
        leftMouseUp = 2,
        rightMouseDown = 3,
        rightMouseUp = 4,
        keyDown = 10,
        keyUp = 11,
        flagsChanged = 12,
        otherMouseDown = 25,
        otherMouseUp = 26,
    };
    int type = keyDown;
    std::uint32_t flags = 0;       // Platform::KeyFlags
    std::uint16_t keyCode = 0;     // key events
    std::int64_t buttonNumber = 0; // mouse events: 0 left, 1 right, 2 and up the others
    QPointF location;              // mouse events: global position
    // The properties of the device that produced the event ("Product",
    // "VendorID", "LocationID", …); empty when unknown.
    QVariantMap deviceInfo;

    bool isMouseDown() const { return type == leftMouseDown || type == rightMouseDown || type == otherMouseDown; }
};

// Handler kinds: key events (down, up, modifier changes) and mouse-button events.
inline constexpr int kAssistiveTapKeyHandler = 1;
inline constexpr int kAssistiveTapMouseHandler = 2;

// Switch control's event tap: handlers registered by kind run on the tap's own worker thread,
// never on the main thread, and either pass an event (answer it) or
// suppress it (answer none). Events come from whoever feeds the tap: the
// capture window feeds its own key and mouse presses, tests feed events
// from any thread. The tap runs while it has been initialised more often
// than torn down. One tap per installed services.
class AssistiveEventTap {
public:
    using Handler = std::function<std::optional<AssistiveTapEvent>(const AssistiveTapEvent&)>;
    enum class Verdict { passed, suppressed, notRunning, timedOut };

    AssistiveEventTap();
    ~AssistiveEventTap();
    AssistiveEventTap(const AssistiveEventTap&) = delete;
    AssistiveEventTap& operator=(const AssistiveEventTap&) = delete;

    static AssistiveEventTap& shared();

    void initialize();
    void teardown();
    bool isRunning() const;
    // One handler per kind; registering again replaces it. Removed at the last teardown.
    void registerHandler(int kind, Handler handler);

    // Feeds an event and waits (at most timeoutMs) for the handlers'
    // verdict. From the main thread the wait also runs what the handlers
    // ask of the main thread (runOnMainAndWait).
    Verdict post(const AssistiveTapEvent& event, int timeoutMs = 2000);

    // For handlers: runs task on the main thread and waits (at most
    // timeoutMs) for it; false when it did not run in time.
    bool runOnMainAndWait(const std::function<void()>& task, int timeoutMs = 1000);

    // The number of times the tap has started (tests: once per capture).
    int startCount() const;

private:
    struct Job;
    void workerLoop();
    void drainMainRequests();
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _jobs;
    std::map<int, Handler> _handlers;
    int _initCount = 0;
    int _startCount = 0;
    bool _stopWorker = false;
    std::thread _worker;
    // What handlers ask of the main thread.
    std::mutex _mainMutex;
    std::condition_variable _mainWake;
    std::deque<std::function<void()>> _mainRequests;
};

} // namespace Platform
