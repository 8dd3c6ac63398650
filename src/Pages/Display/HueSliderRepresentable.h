#pragma once

#include "Platform/Observable.h"
#include "Vistra/View.h"

// The tint hue row's control: a BVPHueSlider over a hue in degrees. Each
// value the user sets goes to the field (so a drag reports every step); a
// change of the field from elsewhere moves the slider without reporting it.
// The slider lives while the view does.
struct HueSliderRepresentable {
    Platform::Published<double>& hue;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
