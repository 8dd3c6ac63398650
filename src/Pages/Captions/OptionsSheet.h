#pragma once

#include "Pages/Captions/BVPCaptioningViewModel.h"
#include "Vistra/View.h"

// The caption-style editor sheet: every control writes the profile entry the
// page has selected (and so the store) at once, with the preview above
// following; OK checks the name, Cancel puts back what the sheet changed
// (from the copy taken when it opened) or, for a style just added, deletes
// it. A profile the store does not let change shows locked.
struct OptionsSheet {
    BVPCaptioningViewModel& model;

    // The sheet's minimum width before the language's width factor.
    static constexpr int kMinimumWidth = 600;
    // How much wider than English the language's texts need the sheet (1 for English).
    static double widthFactor() { return 1.0; }

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
