#pragma once

#include <QString>
#include <QVariantMap>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QObject;

namespace Platform {

// The session's shared event tap: listeners register for kinds of input
// events and see each one before any application does; a listener that is not
// listen-only may swallow it. Nothing taps the real input devices here: events
// reach the tap from tests (any thread) and, while a listener captures
// keyboard events, from the pane itself (an application filter posts the
// pane's own key events and swallows them). Listeners run on the tap's worker
// thread, never on the main thread; whatever they change on the page they
// hand to the main queue.

// Kinds of events, one bit each. Keyboard events are the tap's own; other
// features register kinds of their own from the upper bits.
namespace EventTapKind {
using Mask = std::uint32_t;
inline constexpr Mask Keyboard = 1u << 0;
inline constexpr Mask FirstFeatureKind = 1u << 8;
} // namespace EventTapKind

enum class TapEventType { KeyDown, KeyUp, ModifiersChanged, Other, MouseDown, MouseUp };

// Which side's modifier key is held.
namespace TapDeviceFlags {
inline constexpr std::uint32_t LeftControl = 1u << 0;
inline constexpr std::uint32_t RightControl = 1u << 1;
inline constexpr std::uint32_t LeftShift = 1u << 2;
inline constexpr std::uint32_t RightShift = 1u << 3;
inline constexpr std::uint32_t LeftOption = 1u << 4;
inline constexpr std::uint32_t RightOption = 1u << 5;
inline constexpr std::uint32_t LeftCommand = 1u << 6;
inline constexpr std::uint32_t RightCommand = 1u << 7;
} // namespace TapDeviceFlags

struct TapEvent {
    EventTapKind::Mask kind = EventTapKind::Keyboard;
    TapEventType type = TapEventType::KeyDown;
    std::uint16_t keyCode = 0;       // the key's code (Platform::KeyCodes)
    QString characters;              // what the key types with the modifiers held
    std::uint32_t modifierFlags = 0; // Platform::KeyFlags
    std::uint32_t deviceFlags = 0;   // TapDeviceFlags
    bool isRepeat = false;
    bool isSynthesized = false;      // made by software, not by a device
    QVariantMap info;                // a feature kind's own content

    static TapEvent keyDown(std::uint16_t keyCode, const QString& characters = {}, std::uint32_t modifierFlags = 0,
                            std::uint32_t deviceFlags = 0);
    static TapEvent keyUp(std::uint16_t keyCode, const QString& characters = {}, std::uint32_t modifierFlags = 0,
                          std::uint32_t deviceFlags = 0);
    static TapEvent modifiersChanged(std::uint16_t keyCode, std::uint32_t modifierFlags, std::uint32_t deviceFlags);
};

class EventTapListener {
public:
    virtual ~EventTapListener() = default;
    // On the tap's worker thread. Answers whether the event goes on (false
    // swallows it; listen-only listeners cannot swallow).
    virtual bool eventTapDidReceive(const TapEvent& event) = 0;
};

// The session's event tap of the installed services (InProcessEventTap).
class EventTapManager {
public:
    virtual ~EventTapManager() = default;

    // The tap of the installed services.
    static EventTapManager& shared();
    // Replaces the tap of the installed services (before anything uses it).
    static void install(std::unique_ptr<EventTapManager> tap);

    // Adds the listener for kinds (again: kinds and mode replaced). Any thread.
    virtual void registerListener(EventTapListener* listener, EventTapKind::Mask kinds, bool listenOnly) = 0;
    // Removes the listener from every kind. Once this returns, the listener
    // is not called again; a call under way on the worker finishes first
    // (unless the listener removes itself from inside its call).
    virtual void unregisterListener(EventTapListener* listener) = 0;
    virtual bool hasCapturingListener(EventTapKind::Mask kind) const = 0;

    // Posts an event as a device would; any thread. Listeners see it on the
    // worker thread, in the order posted.
    virtual void post(const TapEvent& event) = 0;
    // Blocks until every event posted so far has reached its listeners.
    virtual void waitUntilDelivered() = 0;

    enum class Verdict { Passed, Swallowed, TimedOut };
    // Posts an event as a device would and waits, at most timeoutMs, for
    // what its listeners made of it. Any thread; on the main thread the wait
    // also runs what listeners ask of it (runOnMainAndWait), so a listener
    // that needs the main thread answers in time.
    virtual Verdict postAndWait(const TapEvent& event, int timeoutMs = 2000) = 0;
    // For listeners: runs task on the main thread and waits, at most
    // timeoutMs, for it; false when it did not run in time (it may still run
    // later). On the main thread it runs at once.
    virtual bool runOnMainAndWait(const std::function<void()>& task, int timeoutMs = 1000) = 0;
    // Events that went on to the applications (no capturing listener
    // swallowed them), so far.
    virtual int passedEventCount() const = 0;
};

// The tap of this machine, in the process: events reach it from tests and,
// while a listener captures keyboard events, from the pane itself.
class InProcessEventTap final : public EventTapManager {
public:
    InProcessEventTap();
    ~InProcessEventTap() override;
    InProcessEventTap(const InProcessEventTap&) = delete;
    InProcessEventTap& operator=(const InProcessEventTap&) = delete;

    void registerListener(EventTapListener* listener, EventTapKind::Mask kinds, bool listenOnly) override;
    void unregisterListener(EventTapListener* listener) override;
    bool hasCapturingListener(EventTapKind::Mask kind) const override;
    void post(const TapEvent& event) override;
    void waitUntilDelivered() override;
    Verdict postAndWait(const TapEvent& event, int timeoutMs = 2000) override;
    bool runOnMainAndWait(const std::function<void()>& task, int timeoutMs = 1000) override;
    int passedEventCount() const override;

private:
    struct Registration {
        EventTapListener* listener;
        EventTapKind::Mask kinds;
        bool listenOnly;
    };
    // A verdict someone waits for (guarded by _mainMutex).
    struct PendingVerdict {
        bool done = false;
        bool passes = true;
    };
    struct QueuedEvent {
        TapEvent event;
        std::shared_ptr<PendingVerdict> verdict;
    };
    void run();
    void updateApplicationFilter();
    void enqueue(QueuedEvent queued);
    void settle(const std::shared_ptr<PendingVerdict>& verdict, bool passes);
    // Runs what listeners asked of the main thread so far.
    void runMainRequests();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::timed_mutex _dispatchMutex;  // held by the worker while it calls listeners
    std::deque<QueuedEvent> _queue;
    // What listeners ask of the main thread, and the verdicts waited for there.
    std::mutex _mainMutex;
    std::condition_variable _mainWake;
    std::deque<std::function<void()>> _mainRequests;
    std::vector<Registration> _registrations;
    bool _dispatching = false;
    bool _stopping = false;
    int _passed = 0;
    std::thread::id _workerId;
    std::thread _worker;
    std::unique_ptr<QObject> _applicationFilter;
};

} // namespace Platform
