#pragma once

// The hover-text page fixture lives with hover text's tests; the zoom
// executable's audit of the hover page reaches it through here.
#include "Pages/HoverText/HoverPageFixture.h"
