#pragma once

#include "Controls/HotKeys/BVPHotkeyModel.h"
#include "Platform/ServicesBound.h"

// The zoom shortcuts, filled from the table "DefaultZoomShortcutsTable" and
// the stored combinations; creating it writes nothing.
class BVPZoomHotkeysModel {
public:
    BVPZoomHotkeysModel();
    explicit BVPZoomHotkeysModel(const std::vector<HotkeyElement>& table);

    // The process-wide list, made on first use. When other services were
    // installed since the last call, its rows (the same objects) show the
    // combinations a list made now would have; nothing is written.
    static BVPZoomHotkeysModel& shared();

    BVPHotkeyList hotkeys;

    BVPHotkeyModel* hotkeyWithIdentifier(const QString& identifier) const;
    // Every shortcut back to its table default, written to the system.
    void restoreDefaultHotkeys();
    void checkConflicts();

private:
    void rereadStoredKeys();

    Platform::ServicesBinding _services;
};
