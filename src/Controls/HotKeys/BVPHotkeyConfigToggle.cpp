/*
 * Hands the locked switch to the label as the title of its row, inside an observer that rebuilds
 * the tree when the label's hotkey announces a change.
 */
#include "Controls/HotKeys/BVPHotkeyConfigToggle.h"

#include "Controls/BVPID.h"
#include "Controls/HotKeys/BVPHotkeyModel.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Vistra/Toggle.h"

using namespace Vistra;

View BVPHotkeyConfigToggle::body() const {
    const bool switchForced = forced.isForced();
    const View toggle = BVPLockedControl(
        BVPID(Toggle(label.titleKey, isOn.undoable(label.titleKey.raw())), label.navKey), switchForced);
    return BVPObserved(label.hotkey, label.line(toggle, switchForced));
}
