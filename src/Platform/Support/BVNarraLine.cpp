/*
 * Passes start and stop requests to the screen reader service through one helper, which records
 * the state the service reports back, not the one asked for.
 */
#include "Platform/Support/BVNarraLine.h"

#include "Platform/Log.h"
#include "Platform/ScreenReaderService.h"
#include "Platform/Services.h"

#include <optional>

namespace {
void narraLineRequestEnabled(bool enabled, std::optional<int> options, int flags) {
    if (BVNarraLineIsEnabledSetting().isForced()) {
        BVLOG_ERROR() << "BrivelPrefs: " << BVNarraLineEnabled << " is set by the administrator; the screen reader"
                      << " stays " << (BVNarraLineIsEnabled() ? "on" : "off");
        return;
    }
    const bool running = Platform::Services::current().screenReader().setEnabled(enabled, options, flags);
    if (running != enabled)
        BVLOG_ERROR() << "BrivelPrefs: the screen reader did not " << (enabled ? "start" : "stop");
    // running is the service's answer, so a failed start (enabled true, running false) stores
    // false, and a failed stop stores true. The flag follows the process, not the request.
    BVNarraLineStoreEnabled(running);
}
} // namespace

bool BVNarraLineIsRunning() { return Platform::Services::current().screenReader().isRunning(); }

void BVNarraLineSetEnabled(bool enabled, int flags) { narraLineRequestEnabled(enabled, std::nullopt, flags); }

void BVNarraLineSetEnabledWithOptions(bool enabled, int options, int flags) {
    narraLineRequestEnabled(enabled, options, flags);
}
