/*
 * Builds the reader's shortcut rows in a local list, fills them from the system, and only then
 * moves them into hotkeys. Lookup and conflict checking both work on that member.
 */
#include "Controls/HotKeys/BVPDefaultHotkeysModel.h"

#include "Platform/Support/BVHotkeys.h"

BVPDefaultHotkeysModel::BVPDefaultHotkeysModel()
    : BVPDefaultHotkeysModel(BVPHotkeyPlistLoader::load(QStringLiteral("DefaultAccessibilityReaderShortcutsTable"))) {}

BVPDefaultHotkeysModel::BVPDefaultHotkeysModel(const std::vector<HotkeyElement>& table) {
    BVPHotkeyList rows;
    for (const auto& element : table)
        rows.push_back(std::make_unique<BVPHotkeyModel>(element, BVPHotkeyProduct::accessibilityReader));
    fillListFromSystem(rows, BVPHotkeyProduct::accessibilityReader);
    hotkeys = std::move(rows);
    // Has to follow the move: until then hotkeys is empty and there would be nothing to compare.
    checkConflicts();
}

BVPHotkeyModel* BVPDefaultHotkeysModel::hotkeyWithIdentifier(const QString& identifier) const {
    return hotkeyInList(hotkeys, identifier);
}

void BVPDefaultHotkeysModel::checkConflicts() { checkConflictsInList(hotkeys); }
