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
// delay, and the commands with their chords (a row opens the edit sheet and
// starts recording its chord). Every change is written as it is made; Done
// only closes.
struct FullKeyboardAccessSheet {
    BVPKeyboardAccessViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Records one command's chord: OK ends a capture still running and closes;
// the restore-default button gives the command its default chord and stays.
struct EditCommandSheet {
    BVPKeyboardAccessViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The command's chord as a button that starts a capture, and while a capture
// runs an empty field named after the command in its place.
struct EditCommandField {
    BVPKeyboardAccessViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
