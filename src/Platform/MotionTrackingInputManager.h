#pragma once

#include "Platform/CameraList.h"
#include "Platform/Subscription.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace Platform {

// Which inputs the motion tracker should prefer (unique identifiers, first
// preferred first), which tracking types it may use (0: any) and whether
// expressions may come from another input than the pointer. The stored form
// is a dictionary {"OrderedInputs", "AllowedTrackingTypes",
// "SeparateInputForExpressions"}.
struct BVMotionTrackingInputConfiguration {
    QStringList orderedInputPreference;
    unsigned allowedTrackingTypes = 0;
    bool separateInputForExpressionsAllowed = true;

    QVariant toVariant() const;
    // None for anything that is not a dictionary; ill-typed entries read as
    // their defaults (non-text preferences are skipped).
    static std::optional<BVMotionTrackingInputConfiguration> fromVariant(const QVariant& value);
    bool operator==(const BVMotionTrackingInputConfiguration&) const = default;
};

class BVMotionTrackingInputManager;

// Told on the main thread, only while the manager monitors, and only when
// the value changed since it was last reported (or read at the start of
// monitoring).
class BVMotionTrackingInputManagerDelegate {
public:
    virtual ~BVMotionTrackingInputManagerDelegate() = default;
    virtual void motionTrackingInputManagerUpdatedInputToUse(BVMotionTrackingInputManager& manager,
                                                             const std::optional<MotionTrackingInput>& input) {
        (void)manager, (void)input;
    }
    virtual void motionTrackingInputManagerUpdatedCompatibleInputs(BVMotionTrackingInputManager& manager,
                                                                   const QList<MotionTrackingInput>& inputs) {
        (void)manager, (void)inputs;
    }
};

// Chooses the camera the motion tracker uses. The compatible inputs are the
// camera list's inputs that can track, in its order; the input in use is the
// first input of the configuration's preference that is compatible, else the
// first compatible input, else none. While monitoring, changes of the camera
// list (reported on any thread) reach the delegate on the main queue, one
// turn per burst of changes; a report still on its way when monitoring stops
// or the manager goes is dropped. Main thread only, but for the camera list.
class BVMotionTrackingInputManager {
public:
    // With no configuration the first compatible input is used. With no list
    // the installed services' list (CameraList::current()) is used.
    explicit BVMotionTrackingInputManager(std::optional<BVMotionTrackingInputConfiguration> configuration = {},
                                          CameraList* cameras = nullptr);
    ~BVMotionTrackingInputManager();
    BVMotionTrackingInputManager(const BVMotionTrackingInputManager&) = delete;
    BVMotionTrackingInputManager& operator=(const BVMotionTrackingInputManager&) = delete;

    // Not owned; the delegate clears itself (setDelegate(nullptr)) before it goes.
    void setDelegate(BVMotionTrackingInputManagerDelegate* delegate) { _delegate = delegate; }

    const std::optional<BVMotionTrackingInputConfiguration>& configuration() const { return _configuration; }
    // A new configuration may change the input in use, reported at once
    // while monitoring.
    void setConfiguration(std::optional<BVMotionTrackingInputConfiguration> configuration);

    QList<MotionTrackingInput> compatibleInputs() const;
    std::optional<MotionTrackingInput> inputToUse() const;

    void startMonitoring();
    void stopMonitoring();
    bool isMonitoring() const { return _subscription.isActive(); }

    // The input in use among these compatible inputs under a configuration.
    static std::optional<MotionTrackingInput> inputToUse(const QList<MotionTrackingInput>& compatible,
                                                         const std::optional<BVMotionTrackingInputConfiguration>& configuration);

private:
    struct Pending;
    void refresh();
    CameraList& cameras() const;
    CameraList* _cameras;
    std::optional<BVMotionTrackingInputConfiguration> _configuration;
    BVMotionTrackingInputManagerDelegate* _delegate = nullptr;
    Subscription _subscription;
    std::shared_ptr<Pending> _pending;  // the state a hop to the main queue checks
    QList<MotionTrackingInput> _reportedCompatible;
    std::optional<MotionTrackingInput> _reportedInput;
};

} // namespace Platform
