/*
 * Keeps factories and finished instances in two tables keyed by name, both guarded by one mutex. A
 * lookup answers from the instances first, and otherwise runs the factory and stores what it made.
 * Stored instances are not removed, so the plain pointers handed out stay valid.
 */
#include "Platform/ValueTransformerRegistry.h"

#include <QHash>
#include <mutex>

namespace Platform {

namespace {
struct TransformerRegistryState {
    std::mutex mutex;
    QHash<QString, ValueTransformerRegistry::Factory> factories;
    QHash<QString, std::shared_ptr<const ValueTransformer>> instances;
};

TransformerRegistryState& transformerRegistryState() {
    static auto* const state = new TransformerRegistryState;  // used until the process ends
    return *state;
}
} // namespace

bool ValueTransformerRegistry::registerFactory(const QString& name, Factory factory) {
    auto& state = transformerRegistryState();
    std::lock_guard lock(state.mutex);
    if (!factory || state.factories.contains(name)) return false;
    state.factories.insert(name, std::move(factory));
    return true;
}

const ValueTransformer* ValueTransformerRegistry::transformerForName(const QString& name) {
    auto& state = transformerRegistryState();
    std::lock_guard lock(state.mutex);
    if (const auto found = state.instances.constFind(name); found != state.instances.constEnd()) return found->get();
    const auto factory = state.factories.constFind(name);
    if (factory == state.factories.constEnd()) return nullptr;
    // Runs with the mutex held, so a factory must not call the registry: std::mutex is not
    // recursive.
    std::shared_ptr<const ValueTransformer> instance = (*factory)();
    // A null result is not stored, so the next lookup runs the factory again.
    if (!instance) return nullptr;
    state.instances.insert(name, instance);
    return instance.get();
}

} // namespace Platform
