/*
 * Picks the camera input to use for motion tracking and tells a delegate when the choice or the
 * list of compatible inputs changes. A change in the camera list posts a hop to the main
 * scheduler, where refresh works out both again and compares them with what was last reported. The
 * callbacks hold only a weak pointer to the shared Pending state, whose generation number exposes
 * hops left over from monitoring that has since stopped.
 */
#include "Platform/MotionTrackingInputManager.h"

#include "Platform/Scheduler.h"

#include <QVariantMap>
#include <atomic>

namespace Platform {

namespace {
constexpr char kMotionInputOrderedKey[] = "OrderedInputs";
constexpr char kMotionInputTrackingTypesKey[] = "AllowedTrackingTypes";
constexpr char kMotionInputSeparateKey[] = "SeparateInputForExpressions";
} // namespace

QVariant BVMotionTrackingInputConfiguration::toVariant() const {
    QVariantMap map;
    map.insert(kMotionInputOrderedKey, orderedInputPreference);
    map.insert(kMotionInputTrackingTypesKey, qlonglong(allowedTrackingTypes));
    map.insert(kMotionInputSeparateKey, separateInputForExpressionsAllowed);
    return map;
}

// Each key is read on its own: one that is missing or of the wrong type keeps its default, and
// list entries that are not strings are left out.
std::optional<BVMotionTrackingInputConfiguration> BVMotionTrackingInputConfiguration::fromVariant(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap map = value.toMap();
    BVMotionTrackingInputConfiguration configuration;
    for (const QVariant& entry : map.value(kMotionInputOrderedKey).toList())
        if (entry.typeId() == QMetaType::QString) configuration.orderedInputPreference.append(entry.toString());
    const QVariant types = map.value(kMotionInputTrackingTypesKey);
    bool typesOk = false;
    const qlonglong typesValue = types.toLongLong(&typesOk);
    // A number stored as text is refused even though toLongLong can parse it.
    if (typesOk && types.typeId() != QMetaType::QString && typesValue >= 0) configuration.allowedTrackingTypes = unsigned(typesValue);
    const QVariant separate = map.value(kMotionInputSeparateKey);
    if (separate.typeId() == QMetaType::Bool) configuration.separateInputForExpressionsAllowed = separate.toBool();
    return configuration;
}

// Shared with the hops to the main queue: a hop whose generation is not the
// current one (monitoring stopped, or the manager went) does nothing.
struct BVMotionTrackingInputManager::Pending {
    std::atomic<std::uint64_t> queuedGeneration{0};  // the generation of the hop on its way, if any
    // Raised by each start, stop and destruction, so live generations begin at 1 and 0 can mean
    // "no hop queued".
    std::atomic<std::uint64_t> generation{0};
    BVMotionTrackingInputManager* manager = nullptr;  // read on the main thread only
};

BVMotionTrackingInputManager::BVMotionTrackingInputManager(std::optional<BVMotionTrackingInputConfiguration> configuration,
                                                           CameraList* cameras)
    : _cameras(cameras), _configuration(std::move(configuration)), _pending(std::make_shared<Pending>()) {
    _pending->manager = this;
}

// Must run on the main thread, where hops read the manager pointer. A hop already queued then
// finds the pointer null or its generation outdated.
BVMotionTrackingInputManager::~BVMotionTrackingInputManager() {
    _subscription.reset();
    _pending->manager = nullptr;
    ++_pending->generation;
}

// Resolved on each call, so without an explicit list the manager uses whichever one is current at
// that moment.
CameraList& BVMotionTrackingInputManager::cameras() const { return _cameras ? *_cameras : CameraList::current(); }

QList<MotionTrackingInput> BVMotionTrackingInputManager::compatibleInputs() const {
    QList<MotionTrackingInput> compatible;
    for (const MotionTrackingInput& input : cameras().inputs())
        if (input.supportsTracking) compatible.append(input);
    return compatible;
}

// The preference order outranks the list order: with preferences B, A and compatible inputs A, B
// the answer is B. When no preference matches, the first compatible input is used, and none only
// if there are no compatible inputs.
std::optional<MotionTrackingInput> BVMotionTrackingInputManager::inputToUse(
    const QList<MotionTrackingInput>& compatible, const std::optional<BVMotionTrackingInputConfiguration>& configuration) {
    if (configuration) {
        for (const QString& preferred : configuration->orderedInputPreference) {
            if (preferred.isEmpty()) continue;
            for (const MotionTrackingInput& input : compatible)
                if (input.uniqueId == preferred) return input;
        }
    }
    if (compatible.isEmpty()) return std::nullopt;
    return compatible.first();
}

std::optional<MotionTrackingInput> BVMotionTrackingInputManager::inputToUse() const {
    return inputToUse(compatibleInputs(), _configuration);
}

// While not monitoring the new configuration is just kept; the refresh in startMonitoring applies
// it.
void BVMotionTrackingInputManager::setConfiguration(std::optional<BVMotionTrackingInputConfiguration> configuration) {
    _configuration = std::move(configuration);
    if (isMonitoring()) refresh();
}

void BVMotionTrackingInputManager::startMonitoring() {
    if (isMonitoring()) return;
    const std::uint64_t generation = ++_pending->generation;
    std::weak_ptr<Pending> weak = _pending;
    _subscription = cameras().observe([weak, generation] {
        const auto pending = weak.lock();
        // Merges bursts: if a hop of this generation is already queued, the exchange returns the
        // same number and no second one is posted. A leftover number from an earlier generation
        // differs and so doesn't hold back the new hop.
        if (!pending || pending->queuedGeneration.exchange(generation) == generation) return;
        Scheduler::main().post([weak, generation] {
            const auto pending = weak.lock();
            if (!pending || pending->generation != generation || !pending->manager) return;
            // Cleared before the refresh, so that a change arriving while it runs queues another
            // hop instead of being lost.
            pending->queuedGeneration = 0;
            pending->manager->refresh();
        });
    });
    // Runs after subscribing, so a change between the two steps is still noticed, and reports the
    // starting state without waiting for a hop.
    refresh();
}

// Leaves the last reported values in place, so a later start tells the delegate only what differs
// from them.
void BVMotionTrackingInputManager::stopMonitoring() {
    if (!isMonitoring()) return;
    _subscription.reset();
    ++_pending->generation;
}

void BVMotionTrackingInputManager::refresh() {
    const QList<MotionTrackingInput> compatible = compatibleInputs();
    const std::optional<MotionTrackingInput> input = inputToUse(compatible, _configuration);
    const bool compatibleChanged = compatible != _reportedCompatible;
    const bool inputChanged = input != _reportedInput;
    // Stored before the delegate is called, so if it triggers another refresh, by setConfiguration
    // for instance, the same change is not reported again.
    _reportedCompatible = compatible;
    _reportedInput = input;
    if (!_delegate) return;
    if (compatibleChanged) _delegate->motionTrackingInputManagerUpdatedCompatibleInputs(*this, compatible);
    // The delegate is tested again because the call before may have cleared it.
    if (inputChanged && _delegate) _delegate->motionTrackingInputManagerUpdatedInputToUse(*this, input);
}

} // namespace Platform
