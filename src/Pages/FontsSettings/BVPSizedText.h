#pragma once

#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

// Text in the system font at a size of its own, in points. A size of 0 (or
// less) asks for the system font's default size: the font itself refuses 0.
// The widget keeps the size asked for in its property "askedPointSize".
class BVPSizedText : public Vistra::View {
public:
    BVPSizedText(Vistra::LocalizedString text, double pointSize, bool bold = false);
};
