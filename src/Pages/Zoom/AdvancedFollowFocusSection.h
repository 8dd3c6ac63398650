#pragma once

#include "Controls/BVPSlider.h"
#include "Platform/Support/BVZoom.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

class BVZoomSettings;

// The follow-focus section of the zoom advanced sheet: when the zoomed image
// follows the keyboard focus, where the focused item sits, how the image
// moves to it and how fast. The speed is the page model's, which stores it
// as a delay (the fastest speed is no delay).
struct AdvancedFollowFocusSection {
    BVZoomSettings& zoomSettings;
    Vistra::Binding<float> zoomMovementSpeed;
    float zoomMovementSpeedSliderMin = float(kZoomMovementSpeedSliderMinimum);
    float zoomMovementSpeedSliderMax = float(kZoomMovementSpeedSliderMaximum);

    // The speed slider, read as the delay it stores, in seconds.
    BVPSlider movementSpeedSlider() const;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
