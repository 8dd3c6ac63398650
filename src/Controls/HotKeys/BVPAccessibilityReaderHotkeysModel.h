#pragma once

#include "Controls/HotKeys/BVPDefaultHotkeysModel.h"

// The reader page's shortcut list.
class BVPAccessibilityReaderHotkeysModel : public BVPDefaultHotkeysModel {
public:
    using BVPDefaultHotkeysModel::BVPDefaultHotkeysModel;

    // The process-wide list, made on first use.
    static BVPAccessibilityReaderHotkeysModel& shared();
};
