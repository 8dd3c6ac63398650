#pragma once

#include "Vistra/Binding.h"
#include "Vistra/View.h"

class BVPZoomViewModel;
class BVZoomSettings;
class BVPZoomHotkeysModel;

// The zoom page's sheet of less common options: appearance, controls,
// following the focus and the zoom shortcuts. Every row writes the zoom
// settings at once, into the settings' undo scope (only what the sheet's
// own controls write); its switches and the speed slider also push each
// change as its own undo step. OK keeps the changes; Cancel (or Escape)
// takes back every setting the sheet changed, and nothing else: a recorded
// shortcut is the system's at once and stays.
class AdvancedSheet {
public:
    // Opens the settings' undo scope (an open scope is kept, so building the
    // sheet again while it is shown changes nothing; the scope records only
    // the sheet's own controls' writes, so one opened by a sheet value that
    // is never shown takes nothing back).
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
