#include "Controls/HotKeys/BVPZoomHotkeysModel.h"

#include "Platform/Support/BVHotkeys.h"

#include <algorithm>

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
    static BVPZoomHotkeysModel* const model = [] {  // lives until the process ends: pages keep pointers to it
        auto* made = new BVPZoomHotkeysModel;
        made->_services.follow();
        return made;
    }();
    if (model->_services.follow()) model->rereadStoredKeys();
    return *model;
}

void BVPZoomHotkeysModel::rereadStoredKeys() {
    // A list made now reads and writes the installed store; its rows match ours
    // one for one (the same table). Ours take its combinations: writing the
    // same combination again changes nothing stored.
    const BVPZoomHotkeysModel fresh;
    for (std::size_t i = 0; i < std::min(hotkeys.size(), fresh.hotkeys.size()); ++i) {
        hotkeys[i]->setKey(fresh.hotkeys[i]->key().get());
        hotkeys[i]->conflicted = fresh.hotkeys[i]->conflicted.get();
    }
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
