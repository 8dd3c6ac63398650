/*
 * Keeps camera inputs and their observers in one shared state behind a mutex. Each change edits
 * the list under the lock, then notify calls the observers with the lock released, so a callback
 * may read the inputs, subscribe or unsubscribe.
 */
#include "Platform/Simulated/ScriptedCameraList.h"

#include "Platform/Simulated/SimulatedService.h"

#include <algorithm>

namespace Platform {

ScriptedCameraList& ScriptedCameraList::shared() { return simulatedService<ScriptedCameraList>(CameraList::current()); }

QList<MotionTrackingInput> ScriptedCameraList::inputs() const {
    std::lock_guard lock(_state->mutex);
    return _state->inputs;
}

Subscription ScriptedCameraList::observe(std::function<void()> changed) {
    auto observer = std::make_shared<Observer>(Observer{std::move(changed)});
    {
        std::lock_guard lock(_state->mutex);
        _state->observers.push_back(observer);
    }
    // Weak pointers let a subscription outlive the list: with the state gone, there is nothing to
    // remove.
    return Subscription([weakState = std::weak_ptr<State>(_state), observer = std::weak_ptr<Observer>(observer)] {
        const auto state = weakState.lock();
        if (!state) return;
        // Declared before the lock, so it is released after the unlock and the callback is not
        // destroyed under the mutex.
        const auto target = observer.lock();
        std::lock_guard lock(state->mutex);
        std::erase(state->observers, target);
    });
}

void ScriptedCameraList::add(const MotionTrackingInput& input) {
    {
        std::lock_guard lock(_state->mutex);
        _state->inputs.append(input);
    }
    notify();
}

void ScriptedCameraList::remove(const QString& uniqueId) {
    {
        std::lock_guard lock(_state->mutex);
        _state->inputs.removeIf([&](const MotionTrackingInput& input) { return input.uniqueId == uniqueId; });
    }
    // Observers are told even when no input matched.
    notify();
}

void ScriptedCameraList::clear() {
    {
        std::lock_guard lock(_state->mutex);
        _state->inputs.clear();
    }
    notify();
}

void ScriptedCameraList::notify() {
    std::vector<std::shared_ptr<Observer>> observers;
    {
        std::lock_guard lock(_state->mutex);
        // The copy keeps observers alive during the round, so one removed meanwhile may still be
        // called once.
        observers = _state->observers;
    }
    for (const auto& observer : observers) observer->changed();
}

std::shared_ptr<SyntheticCamera> ScriptedCameraList::addSynthetic(const MotionTrackingInput& input,
                                                                  QList<CaptureFormat> formats) {
    // The camera is added before the input is listed, so it is there when observers hear of the
    // input.
    auto camera = SyntheticCamera::add(input, std::move(formats));
    add(input);
    return camera;
}

} // namespace Platform
