/*
 * Stores the hot-corner actions and the keyboard's on/off state, and counts the calls that would
 * drive a real keyboard. The corner functions share one lookup, which yields null for an unknown
 * corner. The enable and start/stop calls note themselves in a record held per installed services,
 * and the enable call then writes the dwell and keyboard settings.
 */
#include "Platform/Support/BVVirtualKeyboard.h"

#include "Platform/Log.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVAssistiveControl.h"

namespace {
// The corner number is the index, so the array must keep the order of the corner constants: corner
// 2 picks virtualKeyboardHotCornerTopLeft.
const BVSetting<BVVirtualKeyboardAction>* virtualKeyboardCornerSetting(BVVirtualKeyboardCorner corner) {
    static const BVSetting<BVVirtualKeyboardAction> settings[] = {
        {"virtualKeyboardHotCornerBottomLeft", BVVirtualKeyboardSettingsDomain, 0},
        {"virtualKeyboardHotCornerBottomRight", BVVirtualKeyboardSettingsDomain, 0},
        {"virtualKeyboardHotCornerTopLeft", BVVirtualKeyboardSettingsDomain, 0},
        {"virtualKeyboardHotCornerTopRight", BVVirtualKeyboardSettingsDomain, 0},
    };
    // Corners are signed, so a negative one must be refused as well as one above 3.
    if (corner < 0 || corner > 3) return nullptr;
    return &settings[corner];
}

BVVirtualKeyboardCallRecord& virtualKeyboardCallRecord() {
    return Platform::perServices<BVVirtualKeyboardCallRecord>();
}
} // namespace

BVVirtualKeyboardAction BVVirtualKeyboardCornerActionType(BVVirtualKeyboardCorner corner) {
    const auto* setting = virtualKeyboardCornerSetting(corner);
    return setting ? setting->get() : 0;
}

void BVVirtualKeyboardSetCornerActionType(BVVirtualKeyboardAction action, BVVirtualKeyboardCorner corner) {
    if (const auto* setting = virtualKeyboardCornerSetting(corner)) setting->set(action);
    else BVLOG_ERROR() << "BrivelPrefs: no hot corner " << corner << "; nothing written";
}

bool BVVirtualKeyboardCornerActionIsForced(BVVirtualKeyboardCorner corner) {
    const auto* setting = virtualKeyboardCornerSetting(corner);
    return setting && setting->isForced();
}

void BVVirtualKeyboardSetEnabled(bool enabled, bool dwellEnabled, bool flag3, bool flag4) {
    BVVirtualKeyboardCallRecord& record = virtualKeyboardCallRecord();
    ++record.setEnabledCalls;
    record.lastFlag3 = flag3;
    record.lastFlag4 = flag4;
    BVDwellSetEnabled(dwellEnabled);
    BVVirtualKeyboardSetEnabledSetting(enabled);
}

void BVVirtualKeyboardStartStopProcessesAsNeeded(bool, bool) {
    ++virtualKeyboardCallRecord().startStopCalls;
    BVLOG_DEBUG() << "BrivelPrefs: no on-screen keyboard processes run on this machine";
}

// Returns a copy, so a snapshot taken earlier does not change with later calls.
BVVirtualKeyboardCallRecord BVVirtualKeyboardCalls() { return virtualKeyboardCallRecord(); }
