/*
 * Lays out the pickers for following the keyboard focus and, last, a slider for how fast the image
 * moves. The slider works in speed while the settings field holds a delay, so
 * movementSpeedSlider() builds it over a speed with a readout in seconds, and body() ties it to
 * the delay field.
 */
#include "Pages/Zoom/AdvancedFollowFocusSection.h"

#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSlider.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Pages/Zoom/AdvancedSheetRows.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Vistra/Section.h"

using namespace Vistra;

BVPSlider AdvancedFollowFocusSection::movementSpeedSlider() const {
    // A local copy keeps the readout from capturing this section.
    const float maximum = zoomMovementSpeedSliderMax;
    // The readout is the slider's maximum minus the speed, so a higher speed means less time: if
    // the maximum were 3, a speed of 1 would read as 2 seconds and the maximum itself as 0. The
    // subtraction is done in float and widened to double afterwards.
    return BVPSpeedSlider("zoom.moveImage.speed", AdvancedNavKeys::AX_ZOOM_FOCUS_MOVEMENT_DELAY, widened(zoomMovementSpeed),
                          {double(zoomMovementSpeedSliderMin), double(zoomMovementSpeedSliderMax)})
        .readAs([maximum](double speed) { return BVPSecondsValueText(double(maximum - float(speed))); });
}

View AdvancedFollowFocusSection::body() const {
    BVZoomSettings& s = zoomSettings;
    return Section{
        advancedPicker("zoom.followKeyboardFocus", s.zoomFocusFollowMode,
                       {{"zoom.followKeyboardFocus.never", BVFocusFollowModeNever},
                        {"zoom.followKeyboardFocus.always", BVFocusFollowModeAlways},
                        {"zoom.followKeyboardFocus.whenTyping", BVFocusFollowModeWhenTyping}},
                       AdvancedNavKeys::AX_ZOOM_FOLLOW_FOCUS_MODE),
        advancedPicker("zoom.focusItemPos", s.zoomFocusActivationZone,
                       {{"zoom.focusItemPos.offCenter", BVFocusActivationZoneOffCenter},
                        {"zoom.focusItemPos.onEdge", BVFocusActivationZoneOnEdge},
                        {"zoom.focusItemPos.nearEdge", BVFocusActivationZoneNearEdge}},
                       AdvancedNavKeys::AX_ZOOM_FOLLOW_FOCUS_ACTIVATION),
        advancedPicker("zoom.moveImage", s.zoomFocusMovement,
                       {{"zoom.moveImage.toCenter", BVFocusMovementToCenter},
                        {"zoom.moveImage.justEnough", BVFocusMovementJustEnough}},
                       AdvancedNavKeys::AX_ZOOM_FOCUS_MOVEMENT, PickerStyle::RadioGroup),
        // The speed is shown for the stored delay: a drag's writes merge on
        // the delay, which the slider reads in seconds.
        BVPSettingSlider(movementSpeedSlider(), s.zoomFocusMovementDelay),
    }
        .header(BVPSectionHeader("zoom.followFocus", AdvancedNavKeys::zoomFollowFocus, BVPSectionHeaderStyle::headline));
}
