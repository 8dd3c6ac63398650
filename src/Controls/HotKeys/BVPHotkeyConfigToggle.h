#pragma once

#include "Controls/HotKeys/BVPHotKeyConfigRowView.h"

// A switch for a shortcut whose label is the shortcut's row: the title is
// the switch's, and the shortcut follows, editable as in the row. Each
// switch is one undo step named by the title; the switch carries the
// row's navigation key.
struct BVPHotkeyConfigToggle {
    Vistra::Binding<bool> isOn;
    BVPHotKeyConfigRowView label;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
