#pragma once

#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QString>

class BVPZoomHotkeysModel;
class BVZoomSettings;

// The two shortcut sections of the zoom advanced sheet: the zoom shortcuts
// (switching the zoom style, choosing the zoomed display, and its trackpad
// gesture), then the shortcuts that act while their modifier keys are held,
// with the button that restores every zoom shortcut. Each shortcut switch
// shows its combination from shortcutModel and records a new one; a shortcut
// the table lacks leaves its row out. Every change of editingID rechecks the
// conflicts between the combinations.
struct AdvancedShortcutSections {
    BVZoomSettings& zoomSettings;
    BVPZoomHotkeysModel& shortcutModel;
    // The identifier of the shortcut being recorded, empty when none is.
    Vistra::Binding<QString> editingID;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    Vistra::View shortcuts() const;
    Vistra::View temporaryModifiers() const;
};
