#pragma once

#include "Pages/Keyboard/BVPPhysicalKeyboardViewModel.h"
#include "Vistra/View.h"

// The physical-keyboard section of the keyboard page: the sticky keys and
// slow keys switches, each with an info button that has the controller read
// and keep the options, then opens their sheet.
struct BVPPhysicalKeyboardViewVistra {
    BVPPhysicalKeyboardViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The sticky keys options: shortcut, beep, display and where it shows. Every
// change is written at once; Cancel has the controller put back what changed.
struct StickyKeysSheet {
    BVPPhysicalKeyboardViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The slow keys options: click sounds and the acceptance delay.
struct SlowKeysSheet {
    BVPPhysicalKeyboardViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

namespace BVPPhysicalKeyboardSheets {
// Has the controller read and keep the sheet's options, then opens it (the
// info buttons and the page's deep links). Without a controller the sheet
// still opens.
void openStickyKeysSheet(BVPPhysicalKeyboardViewModel& model);
void openSlowKeysSheet(BVPPhysicalKeyboardViewModel& model);
} // namespace BVPPhysicalKeyboardSheets
