#pragma once

#include "Platform/Subscription.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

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

// The machine's cameras. The host installs the machine's own (QtCameraList);
// until then the installed services hold a scripted list
// (ScriptedCameraList), empty unless a test or a scenario adds cameras.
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

} // namespace Platform
