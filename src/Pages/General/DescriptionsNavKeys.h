#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the audio-descriptions page.

// Rows of the audio-descriptions page.
BVP_NAV_KEYS(DescriptionsNavKeys, AX_VIDEO_DESCRIPTION)

// Search finds the audio-descriptions page by the cases of DescriptionsNavKeys,
// each in declaration order, and titles each key as DescriptionsNavKeys.cpp
// lists.
std::vector<AnyNavKey> descriptionsSearchKeys();
const std::vector<SearchTitleLine>& descriptionsSearchTitles();
