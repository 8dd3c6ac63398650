#pragma once

#include "Controls/HotKeys/BVPDefaultHotkeysModel.h"
#include "Platform/ServicesBound.h"

// The reader page's shortcut list.
class BVPAccessibilityReaderHotkeysModel : public BVPDefaultHotkeysModel {
public:
    using BVPDefaultHotkeysModel::BVPDefaultHotkeysModel;

    // The process-wide list, made on first use. When other services were
    // installed since the last call, a list is made for them (writing its
    // rows, as any new list does) and the rows (the same objects) show its
    // combinations.
    static BVPAccessibilityReaderHotkeysModel& shared();

private:
    void rereadStoredKeys();

    Platform::ServicesBinding _services;
};
