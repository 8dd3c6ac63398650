#include "Controls/HotKeys/BVPDefaultHotkeysModel.h"

#include "Platform/Support/BVHotkeys.h"
#include "Platform/SymbolicHotKeys.h"

BVPDefaultHotkeysModel::BVPDefaultHotkeysModel()
    : BVPDefaultHotkeysModel(BVPHotkeyPlistLoader::load(QStringLiteral("DefaultAccessibilityReaderShortcutsTable"))) {}

BVPDefaultHotkeysModel::BVPDefaultHotkeysModel(const std::vector<HotkeyElement>& table) {
    BVPHotkeyList rows;
    for (const auto& element : table)
        rows.push_back(std::make_unique<BVPHotkeyModel>(element, BVPHotkeyProduct::accessibilityReader));
    for (const auto& row : rows) {
        std::uint16_t charCode = BVPHotkeyKey::none, keyCode = BVPHotkeyKey::none;
        std::uint32_t modifiers = 0;
        if (row->symbolicHotkey) Platform::SymbolicHotKeys::value(*row->symbolicHotkey, &charCode, &keyCode, &modifiers);
        if (row->identifier.get().isEmpty())
            row->setKey({charCode, keyCode, modifiers});
        else if (!BVAccessibilityReaderGetHotkey(row->identifier.get(), &charCode, &keyCode, &modifiers))
            row->setKey({charCode, keyCode, modifiers});
    }
    applyDefaultsInList(rows, BVAccessibilityReaderSetHotkey);
    hotkeys = std::move(rows);
    checkConflicts();
}

BVPHotkeyModel* BVPDefaultHotkeysModel::hotkeyWithIdentifier(const QString& identifier) const {
    return hotkeyInList(hotkeys, identifier);
}

void BVPDefaultHotkeysModel::checkConflicts() { checkConflictsInList(hotkeys); }
