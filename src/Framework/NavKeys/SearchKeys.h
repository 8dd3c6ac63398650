#pragma once

// Each page's search-key list (zoomSearchKeys(), audioSearchKeys(), …) is
// declared beside its keys in <X>NavKeys.h; BVPPanel::searchKeys answers it
// for any page.
#include "Framework/NavKeys/AllNavKeys.h"
