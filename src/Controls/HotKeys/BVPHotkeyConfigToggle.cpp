#include "Controls/HotKeys/BVPHotkeyConfigToggle.h"

#include "Controls/BVPID.h"
#include "Controls/HotKeys/BVPHotkeyModel.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Vistra/Toggle.h"

using namespace Vistra;

View BVPHotkeyConfigToggle::body() const {
    View toggle = BVPID(Toggle(label.titleKey, isOn.undoable(label.titleKey.raw())), label.navKey);
    return BVPObserved(label.hotkey, label.line(toggle));
}
