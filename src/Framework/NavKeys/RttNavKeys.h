#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the real-time-text page.

// Rows of the real-time-text page.
BVP_NAV_KEYS(RttNavKeys, AX_RTT_ENABLE, AX_RTT_SEND_IMMEDIATELY, AX_RTT_RELAY_NUMBER)
