#pragma once

#include "Vistra/View.h"

#include <vector>

// Says why a forced row refuses changes (its tooltip and description, and
// the text under it) without locking it: for a row that locks itself in
// part, such as a list whose selection alone is locked. BVPLockedWhenForced
// locks the row and says the same.
Vistra::View BVPExplainedWhenForced(const Vistra::View& keyedRow, bool forced);

// Rows one forced setting locks together (the check boxes of one stored
// set), each made by a row helper: each keeps its lock, tooltip and
// description, and the reason shows once, under them.
std::vector<Vistra::View> BVPExplainedOnceWhenForced(std::vector<Vistra::View> rows, bool forced);
