#pragma once

#include "Platform/Support/BVHoverText.h"

// The activation key a hover feature shows and is described by, for the
// modifier stored under key: Control, Option, and Command for any other
// value (logged once per key; it stays stored until the user picks one).
BVHoverTextModifier BVPHoverShownModifier(const char* key, BVHoverTextModifier stored);
