#include "Vistra/SheetWrites.h"

#include "Platform/PreferenceJournal.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <cstdint>

namespace Vistra {

namespace {

// The opening in progress, or just past with its turns still to run.
struct PendingOpening {
    std::shared_ptr<Platform::PreferenceJournal> journal;
    int depth = 0;                // SheetOpenings alive, nested
    std::uint64_t generation = 0;  // tells one opening's journal from the next
};

PendingOpening& pendingOpening() {
    static PendingOpening pending;
    return pending;
}

} // namespace

SheetOpening::SheetOpening() {
    PendingOpening& pending = pendingOpening();
    if (pending.depth++ > 0) return;  // within another: its journal
    Platform::Services* services = Platform::Services::installedOrNull();
    pending.journal = services ? std::make_shared<Platform::PreferenceJournal>(services->preferences()) : nullptr;
    ++pending.generation;
}

SheetOpening::~SheetOpening() {
    PendingOpening& pending = pendingOpening();
    if (--pending.depth > 0 || !pending.journal) return;
    // Posted after the rebuilds the opening asked for: they run first.
    Platform::Scheduler::main().post([generation = pending.generation] {
        PendingOpening& pending = pendingOpening();
        if (pending.depth == 0 && pending.generation == generation) pending.journal.reset();  // its writes stay
    });
}

std::shared_ptr<Platform::PreferenceJournal> SheetOpening::journalForSheet() {
    Platform::Services* services = Platform::Services::installedOrNull();
    if (!services) return nullptr;
    PendingOpening& pending = pendingOpening();
    if (pending.journal && pending.journal->notes(services->preferences())) return std::move(pending.journal);
    pending.journal.reset();
    return std::make_shared<Platform::PreferenceJournal>(services->preferences());
}

} // namespace Vistra
