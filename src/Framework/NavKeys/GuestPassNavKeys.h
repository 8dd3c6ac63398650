#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the guest page.

// The guest page.
BVP_NAV_KEYS(GuestPassNavKeys, UZ_YPQWS_LXOD)
