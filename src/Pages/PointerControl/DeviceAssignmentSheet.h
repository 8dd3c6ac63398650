#pragma once

#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Vistra/View.h"

// Assigns a switch to one of the head pointer's actions: choose a device
// switch or a facial expression (and which), press the device switch, read
// the warning about a conflicting press and try again. It keeps no state:
// the stage is the head-pointer controller's (_sheetMode), the choices are
// the page model's, and the controller validates and stores the switch.
//   1, 2 choose the switch for pause/resume or recalibrate: OK stores an
//        expression, Next starts recording a device switch;
//   3    press the switch (the capture window's instruction);
//   4    the warning, whose OK records again.
// Cancel, always there, ends the assignment and stores nothing. OK for an
// expression is offered only while expressions are allowed and the chosen
// one is free.
struct DeviceAssignmentSheet {
    BVPPointerControlViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
