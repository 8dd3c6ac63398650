#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the real-time-text page.

// Rows of the real-time-text page.
BVP_NAV_KEYS(RttNavKeys, AX_RTT_ENABLE, AX_RTT_SEND_IMMEDIATELY, AX_RTT_RELAY_NUMBER)

// Search finds the real-time-text page by the cases of RttNavKeys, each in
// declaration order, and titles each key as RttNavKeys.cpp lists.
std::vector<AnyNavKey> rttSearchKeys();
const std::vector<SearchTitleLine>& rttSearchTitles();
