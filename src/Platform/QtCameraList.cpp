/*
 * Passes camera questions on to the list made by the multimedia module, and answers with no
 * inputs, an empty subscription or false when that module is absent.
 */
#include "Platform/CameraCapture.h"
#include "Platform/PlatformModules.h"

namespace Platform {

struct QtCameraList::Impl {
    MadeOnFirstUse<CameraList> machine;

    // The multimedia module's list, or null without the module.
    CameraList* list() {
        // Handed over as a factory, so the module is not asked for a list when QtCameraList is
        // built.
        return machine.get([]() -> std::unique_ptr<CameraList> {
            const auto* module = PlatformModules::multimedia();
            return module ? module->makeCameraList() : nullptr;
        });
    }
};

QtCameraList::QtCameraList() : _impl(std::make_shared<Impl>()) {}

QtCameraList::~QtCameraList() = default;

QList<MotionTrackingInput> QtCameraList::inputs() const {
    const CameraList* machine = _impl->list();
    return machine ? machine->inputs() : QList<MotionTrackingInput>{};
}

Subscription QtCameraList::observe(std::function<void()> changed) {
    CameraList* machine = _impl->list();
    return machine ? machine->observe(std::move(changed)) : Subscription();
}

bool QtCameraList::machineHasCameras() {
    // Asks the module directly, so this check needs no list.
    const auto* module = PlatformModules::multimedia();
    return module && module->machineHasCameras();
}

} // namespace Platform
