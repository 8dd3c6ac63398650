#include "Controls/HotKeys/BVPZoomHotkeysModel.h"

#include "Platform/Support/BVHotkeys.h"

BVPZoomHotkeysModel::BVPZoomHotkeysModel()
    : BVPZoomHotkeysModel(BVPHotkeyPlistLoader::load(QStringLiteral("DefaultZoomShortcutsTable"))) {}

BVPZoomHotkeysModel::BVPZoomHotkeysModel(const std::vector<HotkeyElement>& table) {
    BVPHotkeyList rows;
    for (const auto& element : table) rows.push_back(std::make_unique<BVPHotkeyModel>(element, BVPHotkeyProduct::zoom));
    for (const auto& row : rows) {
        if (row->identifier.get().isEmpty()) continue;
        std::uint16_t charCode = 0, keyCode = 0;
        std::uint32_t modifiers = 0;
        if (!BVZoomGetHotkey(row->identifier.get(), &charCode, &keyCode, &modifiers))
            row->setKey({charCode, keyCode, modifiers});
    }
    applyDefaultsInList(rows, BVZoomSetHotkey);
    hotkeys = std::move(rows);
    checkConflicts();
}

BVPZoomHotkeysModel& BVPZoomHotkeysModel::shared() {
    static BVPZoomHotkeysModel* model = new BVPZoomHotkeysModel;  // lives until the process ends
    return *model;
}

BVPHotkeyModel* BVPZoomHotkeysModel::hotkeyWithIdentifier(const QString& identifier) const {
    return hotkeyInList(hotkeys, identifier);
}

void BVPZoomHotkeysModel::restoreDefaultHotkeys() {
    for (const auto& row : hotkeys) {
        row->setKey(row->defaultKey.get());
        row->conflicted = false;
        row->applyHotkey();
    }
    checkConflicts();
}

void BVPZoomHotkeysModel::checkConflicts() { checkConflictsInList(hotkeys); }
