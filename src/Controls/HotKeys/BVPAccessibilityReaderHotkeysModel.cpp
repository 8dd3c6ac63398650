#include "Controls/HotKeys/BVPAccessibilityReaderHotkeysModel.h"

#include <algorithm>

BVPAccessibilityReaderHotkeysModel& BVPAccessibilityReaderHotkeysModel::shared() {
    static auto* const model = [] {  // lives until the process ends: pages keep pointers to it
        auto* made = new BVPAccessibilityReaderHotkeysModel;
        made->_services.follow();
        return made;
    }();
    if (model->_services.follow()) model->rereadStoredKeys();
    return *model;
}

void BVPAccessibilityReaderHotkeysModel::rereadStoredKeys() {
    // A list made now reads the installed store and desktop shortcuts; its
    // rows match ours one for one (the same table). Ours show its combinations.
    const BVPDefaultHotkeysModel fresh;
    for (std::size_t i = 0; i < std::min(hotkeys.size(), fresh.hotkeys.size()); ++i) {
        hotkeys[i]->showKey(fresh.hotkeys[i]->key().get());
        hotkeys[i]->conflicted = fresh.hotkeys[i]->conflicted.get();
    }
}
