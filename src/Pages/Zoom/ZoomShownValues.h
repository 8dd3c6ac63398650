#pragma once

#include "Controls/BVPSettingRows.h"
#include "Platform/Support/BVField.h"
#include "Platform/Support/BVZoom.h"


// What the zoom pages show for a stored zoom setting the user (or another
// program) left outside what the pages offer: a choice that is none of those
// offered shows the setting's default, a factor shows within its range (a
// value that is not a number shows the default). Each such value is logged
// once per key; it stays stored until the user changes the setting.

// The zoom style the pages show and follow: the stored one, else the
// default (as the style picker shows it; BVPShownChoice).
inline BVZoomMode zoomShownMode(const BVField<BVZoomMode>& field) {
    return BVZoomMode(BVPShownChoice(field.key(), static_cast<long long>(field.get()),
                                     {int(BVZoomModeFullScreen), int(BVZoomModePictureInPicture),
                                      int(BVZoomModeSplitScreen)},
                                     int(field.defaultValue())));
}

// The factor shown for field within [minimum, maximum].
double zoomShownFactor(const BVField<double>& field, double minimum, double maximum);
