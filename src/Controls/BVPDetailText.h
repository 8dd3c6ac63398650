#pragma once

#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

// Secondary text of a row or section: a description under a switch, a note
// under a group of rows. Set smaller and in the secondary colour.
Vistra::View BVPDetailText(const Vistra::LocalizedString& text);
