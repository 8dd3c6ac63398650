#pragma once

#include "Platform/CameraCapture.h"
#include "Platform/CameraList.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// Cameras that come and go when a test says so, from any thread; observers
// are called on the thread that changed the list.
class ScriptedCameraList final : public CameraList {
public:
    // The scripted list of the installed services; stops the process when
    // another list is installed.
    static ScriptedCameraList& shared();

    QList<MotionTrackingInput> inputs() const override;
    Subscription observe(std::function<void()> changed) override;

    void add(const MotionTrackingInput& input);
    // Removes every input with that identifier.
    void remove(const QString& uniqueId);
    void clear();
    // Lists the input and adds a synthetic camera for it (SyntheticCamera::add).
    std::shared_ptr<SyntheticCamera> addSynthetic(const MotionTrackingInput& input,
                                                  QList<CaptureFormat> formats = {{640, 480}, {1280, 720}});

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
