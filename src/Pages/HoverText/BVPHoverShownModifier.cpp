/*
 * Narrows a stored modifier to one the hover pages can show, by giving BVPShownChoice the three
 * options and Command as the fallback.
 */
#include "Pages/HoverText/BVPHoverShownModifier.h"

#include "Controls/BVPSettingRows.h"

BVHoverTextModifier BVPHoverShownModifier(const char* key, BVHoverTextModifier stored) {
    return BVPShownChoice(key, stored,
                          {kBVHoverTextModifierControl, kBVHoverTextModifierOption, kBVHoverTextModifierCommand},
                          kBVHoverTextModifierCommand);
}
