#pragma once

#include "Pages/Keyboard/BVPKeyboardAccessViewModel.h"
#include "Vistra/View.h"

// The full-keyboard-access section of the keyboard page: the switch (with the
// instructions under it and the info button that opens the options) and the
// button to the keyboard settings.
struct BVPKeyboardAccessViewVistra {
    BVPKeyboardAccessViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The full-keyboard-access options: the focus ring's look and auto-hide
// delay. Every change is written as it is made; Done only closes.
struct FullKeyboardAccessSheet {
    BVPKeyboardAccessViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
