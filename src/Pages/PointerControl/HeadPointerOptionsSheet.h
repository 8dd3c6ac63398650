#pragma once

#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Vistra/View.h"

// The head pointer's options: tracking mode, pointer speed, distance to the
// screen edge, the switches of its two actions (pause/resume and
// recalibrate) and, from the toolbar, the camera options. Every control
// writes the page model at once; OK only closes, Cancel has the page
// controller put back what it kept when the options (or, later, the camera
// options) opened. The assignment sheet, the camera options sheet and the
// validation alert follow their model flags.
struct HeadPointerOptionsSheet {
    BVPPointerControlViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The info button of an action row: readies the head-pointer controller,
    // starts the assignment of action (0 pause/resume, 1 recalibrate) and
    // shows the assignment sheet.
    static void assignSwitch(BVPPointerControlViewModel& model, unsigned action);
};
