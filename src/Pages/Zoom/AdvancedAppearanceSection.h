#pragma once

#include "Vistra/View.h"

class BVZoomSettings;

// The appearance section of the zoom advanced sheet: how the zoomed image
// follows the pointer, restoring the zoom factor, and how the image looks and
// behaves for the zoom style in use. Rows for other zoom styles are left out
// (all show under the debug switch); a row is greyed while its guard says no.
struct AdvancedAppearanceSection {
    BVZoomSettings& zoomSettings;

    Vistra::View body() const;
    // Whether the keep-on-one-display row shows: where the settings cannot
    // set it themselves, or under the debug switch. It locks (saying why)
    // while management forces its key.
    static bool offersDisableSpanDesk(const BVZoomSettings& settings);
    operator Vistra::View() const { return body(); }
};
