#include "Pages/Zoom/AdvancedFollowFocusSection.h"

#include "Controls/BVPSlider.h"
#include "Framework/NavKeys/ZoomNavKeys.h"
#include "Pages/Zoom/AdvancedSheetRows.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Vistra/Section.h"

using namespace Vistra;

View AdvancedFollowFocusSection::body() const {
    BVZoomSettings& s = zoomSettings;
    return Section{
        advancedPicker("zoom.followKeyboardFocus", enumBinding(s.zoomFocusFollowMode),
                       {{"zoom.followKeyboardFocus.never", BVFocusFollowModeNever},
                        {"zoom.followKeyboardFocus.always", BVFocusFollowModeAlways},
                        {"zoom.followKeyboardFocus.whenTyping", BVFocusFollowModeWhenTyping}},
                       AdvancedNavKeys::AX_ZOOM_FOLLOW_FOCUS_MODE)
            .disabled(!s.canSetZoomFocusFollowMode.get()),
        advancedPicker("zoom.focusItemPos", enumBinding(s.zoomFocusActivationZone),
                       {{"zoom.focusItemPos.offCenter", BVFocusActivationZoneOffCenter},
                        {"zoom.focusItemPos.onEdge", BVFocusActivationZoneOnEdge},
                        {"zoom.focusItemPos.nearEdge", BVFocusActivationZoneNearEdge}},
                       AdvancedNavKeys::AX_ZOOM_FOLLOW_FOCUS_ACTIVATION)
            .disabled(!s.canSetZoomFocusActivationZone.get()),
        advancedPicker("zoom.moveImage", enumBinding(s.zoomFocusMovement),
                       {{"zoom.moveImage.toCenter", BVFocusMovementToCenter},
                        {"zoom.moveImage.justEnough", BVFocusMovementJustEnough}},
                       AdvancedNavKeys::AX_ZOOM_FOCUS_MOVEMENT, PickerStyle::RadioGroup)
            .disabled(!s.canSetZoomFocusMovement.get()),
        View(BVPSpeedSlider("zoom.moveImage.speed", AdvancedNavKeys::AX_ZOOM_FOCUS_MOVEMENT_DELAY,
                            widened(zoomMovementSpeed),
                            {double(zoomMovementSpeedSliderMin), double(zoomMovementSpeedSliderMax)}))
            .disabled(!s.canSetZoomFocusMovementDelay.get()),
    }
        .header(advancedSectionTitle("zoom.followFocus", AdvancedNavKeys::zoomFollowFocus));
}
