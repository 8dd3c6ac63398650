#pragma once

#include "Vistra/View.h"

class BVPZoomViewModel;

// The sheet in which the user picks the display full-screen zoom shows, with
// the arrangement of the displays. Picking stores the choice at once, through
// the model; OK only closes the sheet.
class ChooseDisplaySheet {
public:
    explicit ChooseDisplaySheet(BVPZoomViewModel& model) : model(&model) {}

    BVPZoomViewModel* model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
