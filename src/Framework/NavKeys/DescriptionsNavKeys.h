#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the audio-descriptions page.

// Rows of the audio-descriptions page.
BVP_NAV_KEYS(DescriptionsNavKeys, AX_VIDEO_DESCRIPTION)
