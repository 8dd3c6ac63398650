#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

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

// Search finds the motion page by the cases of MotionNavKeys,
// MotionCuesSheetNavKeys, each in declaration order, and titles each key as
// MotionNavKeys.cpp lists.
std::vector<AnyNavKey> motionSearchKeys();
const std::vector<SearchTitleLine>& motionSearchTitles();
