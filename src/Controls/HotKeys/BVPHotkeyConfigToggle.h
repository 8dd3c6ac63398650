#pragma once

#include "Controls/BVPSettingRows.h"
#include "Controls/HotKeys/BVPHotKeyConfigRowView.h"

// A switch for a shortcut whose label is the shortcut's row: the title is
// the switch's, and the shortcut follows, editable as in the row. Each
// switch is one undo step named by the title; the switch carries the
// row's navigation key. While management forces the switch, the switch and
// the shortcut are locked and say why (tooltip, description, the words
// under the row); while it forces only the combinations, the shortcut is.
struct BVPHotkeyConfigToggle {
    Vistra::Binding<bool> isOn;
    BVPHotKeyConfigRowView label;
    // What forces the switch: its field's guard, its setting or a finding.
    BVPForcedBy forced{false};

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
