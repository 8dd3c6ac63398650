#pragma once

#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Vistra/View.h"

// Options of hover colour: its activation key, then the font and colours it
// shares with hover text (a change here is a change of hover text's).
struct HoverColorOptionsSheet {
    BVPHoverTextViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
