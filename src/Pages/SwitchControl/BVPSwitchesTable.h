#pragma once

#include "Vistra/View.h"

class BVPSwitchControlViewModel;

// The switches of the switch-control page in a required and an optional
// section (name, remote device, action; a section without switches is left
// out), the selection bound to the model,
// and the add, remove and options buttons under it, which tell the
// controller (none when it has gone).
Vistra::View BVPSwitchesTable(BVPSwitchControlViewModel& model);
