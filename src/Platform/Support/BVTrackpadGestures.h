#pragma once

#include <QString>

// The trackpad gesture back end: tap behaviour, three-finger drag, the
// trackpad's capabilities and type. The two settings are machine settings of
// this host (BVMouseSettings.h); capabilities and type come from the device
// profile (Platform/PointerDevices.h).
class BVTrackpadGestures {
public:
    enum TapBehavior : int { tapOff = 0, tapToClick = 1, tapDrag = 2, tapDragWithLock = 3 };

    // 0–3; a stored value outside that reads as 0 (logged).
    static int tapBehavior();
    // Refused (logged) outside 0–3.
    static void setTapBehavior(int behavior);
    static bool threeFingerDragEnabled();
    static void setThreeFingerDragEnabled(bool enabled);
    // "ThreeFingerDragCapability" is the one capability a trackpad may have here.
    static bool hasCapability(const QString& capability);
    // Platform::kTrackpadType… bits; 0: no trackpad.
    static unsigned trackpadType();
};

inline constexpr char BVThreeFingerDragCapability[] = "ThreeFingerDragCapability";
