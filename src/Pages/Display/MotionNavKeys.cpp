/*
 * Lists the keys by which search finds the motion page and the title for each.
 */
#include "Pages/Display/MotionNavKeys.h"

// Five page keys, then five sheet keys.
std::vector<AnyNavKey> motionSearchKeys() { return anyKeys<MotionNavKeys, MotionCuesSheetNavKeys>(); }

const std::vector<SearchTitleLine>& motionSearchTitles() {
    // Each of the ten keys has a line here, so a new key needs one too. The page's switch and the
    // sheet's heading are separate keys with the same title.
    static const std::vector<SearchTitleLine> lines{
        {MotionNavKeys::AX_REDUCE_MOTION, titledBy("display.reduceMotion")},
        {MotionNavKeys::AX_REDUCE_CURSOR_MODULATION, titledBy("display.preferNonBlinkingCursor")},
        {MotionNavKeys::AX_MOTION_CUES, titledBy("display.motionCues")},
        {MotionNavKeys::AX_MOTION_CUES_CUSTOMIZE, titledBy("display.motionCues.appearance")},
        {MotionNavKeys::AX_ANIMATED_IMAGES, titledBy("display.animatedImages")},
        {MotionCuesSheetNavKeys::motionCues, titledBy("display.motionCues")},
        {MotionCuesSheetNavKeys::AX_MOTION_CUES_PATTERN, titledBy("display.motionCues.pattern")},
        {MotionCuesSheetNavKeys::AX_MOTION_CUES_COLOR, titledBy("display.motionCues.color")},
        {MotionCuesSheetNavKeys::AX_MOTION_CUES_SIZE, titledBy("display.motionCues.size")},
        {MotionCuesSheetNavKeys::AX_MOTION_CUES_DENSITY, titledBy("display.motionCues.density")},
    };
    return lines;
}
