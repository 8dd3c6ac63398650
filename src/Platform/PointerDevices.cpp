/*
 * Maps exact, case-sensitive names to fixed device profiles and reaches the shared PointerDevices
 * through perServices.
 */
#include "Platform/PointerDevices.h"

#include "Platform/ServicesBound.h"

namespace Platform {

std::optional<PointerDeviceProfile> PointerDeviceProfile::named(const QString& name) {
    if (name == QLatin1String("noTrackpad")) return PointerDeviceProfile{};
    if (name == QLatin1String("bluetoothOnly")) return PointerDeviceProfile{kTrackpadTypeBluetooth, true, false};
    if (name == QLatin1String("builtIn")) return PointerDeviceProfile{kTrackpadTypeBuiltIn, true, false};
    if (name == QLatin1String("touchMouse")) return PointerDeviceProfile{0, false, true};
    // Unlike this empty answer, noTrackpad is a real profile, with every field at its default.
    return std::nullopt;
}

PointerDevices& PointerDevices::current() { return perServices<PointerDevices>(); }

} // namespace Platform
