/*
 * Builds the appearance section by listing its rows in a fixed order and marking those that do not
 * suit the current zoom style as absent. The style and the debug switch are read at the top of
 * body(), and the debug switch overrides each condition that would hide a row. The controls are
 * bound straight to fields of the settings object, so nothing is kept here.
 */
#include "Pages/Zoom/AdvancedAppearanceSection.h"

#include "Controls/BVPSectionHeader.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Pages/Zoom/AdvancedSheetRows.h"
#include "Pages/Zoom/ZoomShownValues.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Vistra/Section.h"

using namespace Vistra;

bool AdvancedAppearanceSection::offersDisableSpanDesk(const BVZoomSettings& settings) {
    return !settings.canSetDisableSpanDesk() || BVShowAllPrefPaneUIForDebugging();
}

View AdvancedAppearanceSection::body() const {
    BVZoomSettings& s = zoomSettings;
    const bool debug = BVShowAllPrefPaneUIForDebugging();
    // Full screen leaves out the invert and stationary rows and shows the two for individual
    // displays and screen sharing. Picture in picture does the reverse, and any other mode keeps
    // just the invert row of these four.
    const BVZoomMode mode = zoomShownMode(s.zoomMode);
    // The debug switch is folded in here, so the two rows using this need no test of their own.
    const bool individualDisplays = mode == BVZoomModeFullScreen || debug;

    return Section{
        advancedPicker("zoom.imageMoves", s.zoomPanningMode,
                       {{"zoom.imageMoves.continuously", BVPanModeContinuous},
                        {"zoom.imageMoves.edge", BVPanModeEdge},
                        {"zoom.imageMoves.centered", BVPanModeCentered}},
                       AdvancedNavKeys::AX_ZOOM_MOVE, PickerStyle::RadioGroup),
        advancedToggle("zoom.restore", s.restoreZoomFactorOnStartup, AdvancedNavKeys::AX_ZOOM_RESTORE),
        advancedToggle("zoom.invertColors", s.invertColors, AdvancedNavKeys::AX_ZOOM_INVERT)
            .absent(mode == BVZoomModeFullScreen && !debug),
        advancedToggle("zoom.smoothImages", s.smoothImages, AdvancedNavKeys::AX_ZOOM_SMOOTH),
        advancedToggle("zoom.flashForBanner", s.flashScreenOnNotificationEnabled, AdvancedNavKeys::AX_ZOOM_FLASH),
        advancedToggle("zoom.disableSpanDesk", s.disableSpanDesk, AdvancedNavKeys::AX_ZOOM_DISABLE_SPAN_DESK)
            .absent(!offersDisableSpanDesk(s)),
        advancedToggle("zoom.stationary", s.keepZoomWindowStationary, AdvancedNavKeys::AX_ZOOM_KEEP_STATIONARY)
            .absent(mode != BVZoomModePictureInPicture && !debug),
        advancedToggle("zoom.individualDisplays", s.zoomIndividualDisplays,
                       AdvancedNavKeys::AX_ZOOM_INDIVIDUAL_DISPLAYS)
            .absent(!individualDisplays),
        advancedToggle("zoom.zoomScreenShareEnabled", s.zoomScreenShareEnabled, AdvancedNavKeys::AX_ZOOM_SCREEN_SHARE)
            .absent(!individualDisplays),
    }
        .header(BVPSectionHeader("zoom.appearance", AdvancedNavKeys::zoomAppearance, BVPSectionHeaderStyle::headline));
}
