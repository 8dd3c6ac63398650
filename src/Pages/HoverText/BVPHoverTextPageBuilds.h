#pragma once

#include "Framework/BVPPageEntry.h"

#include <span>

// How the pages of this family are built: one entry per page, by panel. The
// page registry gathers the builds of every family folder (the build lists
// each BVP<Family>PageBuilds.h) and orders them by the page manifest.
std::span<const BVPPageEntry> BVPHoverTextPageBuilds();
