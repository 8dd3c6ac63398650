#pragma once

#include "Vistra/Binding.h"
#include "Vistra/View.h"

class BVPZoomViewModel;
class BVZoomSettings;
class BVPZoomHotkeysModel;

// The zoom page's sheet of less common options: appearance, controls,
// following the focus and the zoom shortcuts. Every row writes the zoom
// settings at once; the sheet records those writes in the settings' undo
// scope and its undoable controls' steps in one group on the window's undo
// stack (BVPSheetUndoGroup). OK keeps both, as one undo step; Cancel (or
// Escape) takes both back, leaving nothing to undo or redo.
class AdvancedSheet {
public:
    // Opens the settings' undo scope (an open scope is kept, so building the
    // sheet again while it is shown changes nothing).
    explicit AdvancedSheet(BVPZoomViewModel& model);

    BVPZoomViewModel* model;
    BVZoomSettings* zoomSettings;
    // The process's zoom shortcut list.
    BVPZoomHotkeysModel* shortcutModel;
    // The identifier of the shortcut row recording a key combination, empty
    // when none is. The sheet keeps it while it is shown and binds it here
    // before its sections are built.
    Vistra::Binding<QString> editingID;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

private:
    // The appearance, controls, follow-focus and shortcut sections.
    Vistra::View sections() const;
};
