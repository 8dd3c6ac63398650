/*
 * Builds one row per entry of a hotkey table, overlays the key combinations the zoom store
 * returns, and then marks the conflicts. The process shares one list, which is brought up to date
 * in place whenever its services tracker reports a change. Restoring defaults writes through the
 * same rows.
 */
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"

#include "Platform/Support/BVHotkeys.h"

#include <algorithm>

BVPZoomHotkeysModel::BVPZoomHotkeysModel()
    : BVPZoomHotkeysModel(BVPHotkeyPlistLoader::load(QStringLiteral("DefaultZoomShortcutsTable"))) {}

BVPZoomHotkeysModel::BVPZoomHotkeysModel(const std::vector<HotkeyElement>& table) {
    BVPHotkeyList rows;
    for (const auto& element : table) rows.push_back(std::make_unique<BVPHotkeyModel>(element, BVPHotkeyProduct::zoom));
    showStoredKeysInList(rows, BVZoomGetHotkey);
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
    // A list made now reads the installed store; its rows match ours one for
    // one (the same table). Ours show its combinations.
    const BVPZoomHotkeysModel fresh;
    // Rows pair up by index, and the smaller size bounds the loop, so neither list is read past
    // its end. Only the displayed key and the conflict mark are copied; nothing is applied.
    for (std::size_t i = 0; i < std::min(hotkeys.size(), fresh.hotkeys.size()); ++i) {
        hotkeys[i]->showKey(fresh.hotkeys[i]->key().get());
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
    // Runs after the loop because a check inside it would compare restored rows with rows still
    // holding their old keys.
    checkConflicts();
}

void BVPZoomHotkeysModel::checkConflicts() { checkConflictsInList(hotkeys); }
