#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the motion page and its motion-cues sheet.

// Rows of the motion page.
BVP_NAV_KEYS(MotionNavKeys,
             AX_REDUCE_MOTION,
             AX_REDUCE_CURSOR_MODULATION,
             AX_MOTION_CUES,
             AX_MOTION_CUES_CUSTOMIZE,
             AX_ANIMATED_IMAGES)

// The motion-cues sheet.
BVP_NAV_KEYS(MotionCuesSheetNavKeys,
             motionCues,
             AX_MOTION_CUES_PATTERN,
             AX_MOTION_CUES_COLOR,
             AX_MOTION_CUES_SIZE,
             AX_MOTION_CUES_DENSITY)
