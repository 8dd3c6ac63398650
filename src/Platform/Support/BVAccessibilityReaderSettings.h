#pragma once

#include "Platform/Support/BVField.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Platform/ServicesBound.h"
#include "Platform/Subscription.h"

// The reader's settings as one observable object, shared by the process.
//
// Like BVZoomSettings: every property is a stored BVField, so setting it
// (directly or through a binding) writes the store at once, a refused write
// (management forces the key) puts the stored value back, and each field's
// canSet guard is false while its key is forced. It re-reads when the reader
// settings domain's notification arrives from anyone but itself, so rows
// bound to it follow other processes, and it follows newly installed services.
class BVAccessibilityReaderSettings : public BVFieldOwner {
public:
    // The process-wide object, on the installed services' store and
    // distributed centre (re-registered and re-read when they change).
    static BVAccessibilityReaderSettings& shared();

    // The reader starts speaking as soon as it shows a text.
    BVField<bool> autoStartSpeaking{this, "accessibilityReaderAutoStartSpeaking", BVAccessibilityReaderSettingsDomain,
                                    false};
    // The reader's keyboard shortcuts are on.
    BVField<bool> accessibilityReaderHotkeyEnabled{this, "accessibilityReaderHotkeyEnabled",
                                                   BVAccessibilityReaderSettingsDomain, false};

    void setAutoStartSpeaking(bool value) { autoStartSpeaking = value; }
    void setAccessibilityReaderHotkeyEnabled(bool value) { accessibilityReaderHotkeyEnabled = value; }

private:
    BVAccessibilityReaderSettings();
    void followCurrentServices();

    Platform::ServicesBinding _services;
    Platform::Subscription _changes;
};
