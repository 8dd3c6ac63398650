#pragma once

#include <QString>
#include <optional>

namespace Platform {

// Trackpad type bits the gesture back end reports; 0 means no trackpad.
inline constexpr unsigned kTrackpadTypeBuiltIn = 0x1;
inline constexpr unsigned kTrackpadTypeBluetooth = 0x2;

// The pointing devices of this machine as the pointer page sees them. There
// is no trackpad or touch-mouse driver here: tests and --simulate choose one
// of the named profiles; the host starts with none of them (no trackpad, no
// touch mouse).
struct PointerDeviceProfile {
    unsigned trackpadType = 0;
    bool threeFingerDragCapable = false;
    bool touchMouseAttached = false;

    // "noTrackpad", "bluetoothOnly" (a Bluetooth trackpad), "builtIn" (a
    // built-in trackpad that can drag with three fingers) or "touchMouse" (a
    // touch mouse and no trackpad); none for any other name.
    static std::optional<PointerDeviceProfile> named(const QString& name);
    bool operator==(const PointerDeviceProfile&) const = default;
};

// The profile of the installed services, and the HID system's scripted
// failures (tests only).
class PointerDevices {
public:
    static PointerDevices& current();

    const PointerDeviceProfile& profile() const { return _profile; }
    void setProfile(const PointerDeviceProfile& profile) { _profile = profile; }

    bool hidReadsFail() const { return _hidReadsFail; }
    void setHidReadsFail(bool fail) { _hidReadsFail = fail; }
    bool hidWritesFail() const { return _hidWritesFail; }
    void setHidWritesFail(bool fail) { _hidWritesFail = fail; }

private:
    PointerDeviceProfile _profile;
    bool _hidReadsFail = false;
    bool _hidWritesFail = false;
};

} // namespace Platform
