#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the guest page.

// The guest page.
BVP_NAV_KEYS(GuestPassNavKeys, UZ_YPQWS_LXOD)

// Search finds the guest page by the cases of GuestPassNavKeys, each in
// declaration order, and titles each key as GuestPassNavKeys.cpp lists.
std::vector<AnyNavKey> guestPassSearchKeys();
const std::vector<SearchTitleLine>& guestPassSearchTitles();
