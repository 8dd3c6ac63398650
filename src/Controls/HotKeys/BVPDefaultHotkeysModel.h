#pragma once

#include "Controls/HotKeys/BVPHotkeyModel.h"

// The reader's shortcuts, filled from the table
// "DefaultAccessibilityReaderShortcutsTable", the desktop shortcuts the rows
// mirror and the stored combinations; creating it writes every row
// (fillListFromSystem).
class BVPDefaultHotkeysModel {
public:
    BVPDefaultHotkeysModel();
    explicit BVPDefaultHotkeysModel(const std::vector<HotkeyElement>& table);
    virtual ~BVPDefaultHotkeysModel() = default;

    BVPHotkeyList hotkeys;

    BVPHotkeyModel* hotkeyWithIdentifier(const QString& identifier) const;
    void checkConflicts();
};
