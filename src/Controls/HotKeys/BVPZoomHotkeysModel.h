#pragma once

// The zoom list (BVPZoomHotkeysModel) lives with the rows it holds.
#include "Controls/HotKeys/BVPHotkeyModel.h"
