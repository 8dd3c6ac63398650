#pragma once

#include "Platform/Support/BVSheetTakeBack.h"
#include "Vistra/View.h"

// A sheet's content whose controls' changes (a binding's write, a button's
// action, an undo step as it is pushed) are its own writes, noted by
// takeBack: for a sheet whose controls write settings objects themselves.
Vistra::View BVPSheetWrites(const Vistra::View& content, const BVSheetTakeBack& takeBack);
