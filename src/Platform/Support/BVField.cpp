/*
 * Raises the owner's flag around loads and pushed values, so fields take them without writing or
 * acting.
 */
#include "Platform/Support/BVField.h"

#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

void BVFieldOwner::updateProgrammatically(const std::function<void()>& block) {
    // The block may delete this owner; the guard then turns null and the member is left alone.
    QPointer<BVFieldOwner> guard(this);
    _updatingProgrammatically = true;
    block();
    if (guard) _updatingProgrammatically = false;
}

void BVFieldOwner::loadStoredFields() {
    // One look at each settings file for the whole load.
    const Platform::PreferenceStore::ReadPass pass;
    // Restoring the earlier value keeps an enclosing programmatic update in force.
    const bool was = std::exchange(_updatingProgrammatically, true);
    for (const auto& load : _loaders) load();
    _updatingProgrammatically = was;
}

quint64 BVFieldSupport::refusedWrites() { return Platform::Services::current().preferences().refusedWriteCount(); }
