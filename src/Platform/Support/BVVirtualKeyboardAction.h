#pragma once

#include <cstdint>

// A dwell or hot-corner action: 0 none, 1 show or hide the panel, 2 pause,
// 3 left click, 4 right click, 5 double click, 6 drag and drop, 7 scroll menu,
// 8 options menu. Shared by the on-screen keyboard's hot corners and dwell.
using BVVirtualKeyboardAction = std::int32_t;
