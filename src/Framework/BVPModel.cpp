#include "Framework/BVPModel.h"

#include "Framework/BrivelPrefClassExtend.h"
#include "Platform/Log.h"
#include "Platform/Scheduler.h"

#include <memory>

namespace {
constexpr int kWindowChecks = 11;
constexpr int kWindowCheckSpacingMs = 100;

// Check number `check` (1-based): a hit enqueues the action at once; a miss
// waits 100 ms, and after the last miss the action is enqueued all the same.
void checkForWindow(int check, std::function<void()> action) {
    auto& scheduler = Platform::Scheduler::main();
    if (BrivelPrefClassExtend::shared().currentWindow()) {
        scheduler.post(std::move(action));
        return;
    }
    scheduler.postAfter(kWindowCheckSpacingMs, [check, action = std::move(action)]() mutable {
        if (check >= kWindowChecks) Platform::Scheduler::main().post(std::move(action));
        else checkForWindow(check + 1, std::move(action));
    });
}
} // namespace

void BVPModel::fetchInternalWindowAsync(std::function<void()> action) { checkForWindow(1, std::move(action)); }

void BVPModel::showStoredAfterRefusal() {
    BVFieldOwner::showStoredAfterRefusal();
    if (auto* shower = dynamic_cast<BVPStoredValuesShower*>(_delegate.data())) shower->showStoredValuesAfterRefusal();
}

void BVPLogDelegateOfWrongType(const QObject* object, const char* interfaceName) {
    BVLOG_FAULT() << "A model's delegate " << object->metaObject()->className() << " is not a " << interfaceName
                  << "; the model tells it nothing";
}

#include "moc_BVPModel.cpp"
