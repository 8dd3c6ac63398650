#include "Controls/HotKeys/BVPAccessibilityReaderHotkeysModel.h"

BVPAccessibilityReaderHotkeysModel& BVPAccessibilityReaderHotkeysModel::shared() {
    static auto* model = new BVPAccessibilityReaderHotkeysModel;  // lives until the process ends
    return *model;
}
