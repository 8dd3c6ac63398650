#pragma once

#include "Vistra/View.h"

class BVPAccessibilityReaderViewModel;

// The reader's options sheet: automatic speaking and, where the reader's
// shortcut table has it, the view-in-reader shortcut. Each change is written
// at once. OK keeps the changes; Cancel puts automatic speaking back (a
// recorded shortcut was written to the system and stays). Each time the
// shortcut being edited changes, the reader's shortcuts are checked for
// conflicts.
struct BVPAccessibilityReaderSheet {
    BVPAccessibilityReaderViewModel* model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
