#pragma once

#include "Platform/Subscription.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// One video input the motion tracker could use. An input may lack a name or
// a unique identifier; one that cannot track (no face tracking) is listed
// but not compatible.
struct MotionTrackingInput {
    QString uniqueId;
    QString name;
    bool supportsTracking = true;
    bool operator==(const MotionTrackingInput&) const = default;
};

// The machine's cameras. Real cameras are plugged in by the head pointer;
// until then the installed services hold a scripted list, empty unless a
// test adds cameras.
class CameraList {
public:
    virtual ~CameraList() = default;
    // The inputs present now, in the order the platform lists them. Any thread.
    virtual QList<MotionTrackingInput> inputs() const = 0;
    // Calls changed (on any thread) after the list changed.
    virtual Subscription observe(std::function<void()> changed) = 0;

    // The list of the installed services.
    static CameraList& current();
    // Replaces the list of the installed services (before anything observes it).
    static void install(std::unique_ptr<CameraList> list);
};

// Cameras that come and go when a test says so, from any thread; observers
// are called on the thread that changed the list.
class ScriptedCameraList final : public CameraList {
public:
    QList<MotionTrackingInput> inputs() const override;
    Subscription observe(std::function<void()> changed) override;

    void add(const MotionTrackingInput& input);
    // Removes every input with that identifier.
    void remove(const QString& uniqueId);
    void clear();

private:
    void notify();
    struct Observer {
        std::function<void()> changed;
    };
    // Shared with the subscriptions, which may outlive the list.
    struct State {
        std::mutex mutex;
        QList<MotionTrackingInput> inputs;
        std::vector<std::shared_ptr<Observer>> observers;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Platform
