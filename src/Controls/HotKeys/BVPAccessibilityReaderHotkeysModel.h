#pragma once

#include "Controls/HotKeys/BVPDefaultHotkeysModel.h"
#include "Platform/ServicesBound.h"

// The reader page's shortcut list.
class BVPAccessibilityReaderHotkeysModel : public BVPDefaultHotkeysModel {
public:
    using BVPDefaultHotkeysModel::BVPDefaultHotkeysModel;

    // The process-wide list, made on first use. When other services were
    // installed since the last call, its rows (the same objects) show the
    // combinations a list made now would have; nothing is written.
    static BVPAccessibilityReaderHotkeysModel& shared();

private:
    void rereadStoredKeys();

    Platform::ServicesBinding _services;
};
