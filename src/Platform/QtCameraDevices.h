#pragma once

#include "Platform/CameraCapture.h"

#include <memory>

namespace Platform {

// The machine's cameras through Qt Multimedia: code of the multimedia
// module (PlatformModules.h), reached through QtCameraList and
// CaptureDevice::forInput.
class QtCameraDevices {
public:
    // The machine's cameras, with hot-plug. The list starts following them
    // when first asked on the main thread.
    static std::unique_ptr<CameraList> makeList();
    // The machine's camera with that identifier, or none. Qt has no
    // configuration lock: the chosen format is applied when the camera opens.
    static std::shared_ptr<CaptureDevice> device(const QString& uniqueId);
    static bool machineHasCameras();
};

} // namespace Platform
