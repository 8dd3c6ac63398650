#pragma once

// The accessibility support library: shared operations, settings domains and
// their notification names, the setting pattern, and the accessors built on it.
#include "Platform/Support/BVHotkeys.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"
