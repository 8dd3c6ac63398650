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
    // Whether the keep-on-one-display row is offered. Its row has no guard
    // of its own: the settings' canSetDisableSpanDesk is no more than the
    // lock management puts on the key, which the row shows (locked, saying
    // why) rather than hiding it, so the row is always offered.
    static bool offersDisableSpanDesk(const BVZoomSettings& settings);
    operator Vistra::View() const { return body(); }
};
