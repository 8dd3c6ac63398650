#pragma once

#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Vistra/View.h"

// Options of hover typing: its window's font and place, then its colours.
struct HoverTypingOptionsSheet {
    BVPHoverTextViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
