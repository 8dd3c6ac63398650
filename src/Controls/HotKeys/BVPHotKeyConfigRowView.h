#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Vistra/Binding.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

class BVPHotkeyModel;

// A shortcut row: its title and the shortcut's text. Double-clicking the
// text (or pressing Return or Space on it) starts editing: the text becomes
// a capture field, and what it records is written to the shortcut at once.
// Rows sharing one editingID binding edit one at a time; editingID holds the
// identifier of the shortcut being edited, empty when none is. The start and
// end of editing are announced on the distributed centre. While management
// forces the shortcut's combinations the text is locked (no editing) and
// says why, as the row helpers do (BVPSettingRows.h).
struct BVPHotKeyConfigRowView {
    AnyNavKey navKey;
    Vistra::LocalizedString titleKey;
    bool modifiersOnly = false;
    BVPHotkeyModel* hotkey = nullptr;
    Vistra::Binding<QString> editingID;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // One line: leading (the title), then the shortcut's text, or the clear
    // button and the capture field while it is edited, then the conflict mark;
    // under it the reason while the shortcut is locked. leadingForced: the
    // leading control is locked as forced, and the shortcut with it.
    Vistra::View line(Vistra::View leading, bool leadingForced = false) const;
};
