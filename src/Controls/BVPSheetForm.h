#pragma once

#include "Vistra/View.h"

#include <functional>

// The frame of an option sheet: the header (only when useHeader is set, and
// then above everything) and a grouped form of views(). When the form is
// shown, and after every later change of the revealed key, the form scrolls
// the revealed row to its top. The application may quit while it is open.
Vistra::View BVPSheetForm(std::function<Vistra::View()> views, std::function<Vistra::View()> header = {},
                          bool useHeader = false);
