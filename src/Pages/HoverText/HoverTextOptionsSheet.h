#pragma once

#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Vistra/View.h"

// Options of hover text: activation key and lock, then its font and colours.
struct HoverTextOptionsSheet {
    BVPHoverTextViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
