#pragma once

#include "Vistra/View.h"

// Says why a forced row refuses changes (its tooltip and description, and
// the text under it) without locking it: for a row that locks itself in
// part, such as a list whose selection alone is locked. BVPLockedWhenForced
// locks the row and says the same.
Vistra::View BVPExplainedWhenForced(const Vistra::View& keyedRow, bool forced);
