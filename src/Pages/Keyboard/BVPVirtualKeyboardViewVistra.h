#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewModel.h"
#include "Vistra/Binding.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <QImage>
#include <optional>

// The on-screen keyboard section of the keyboard page: the keyboard switch
// with the info button that opens its options, and the panel-editor button.
struct BVPVirtualKeyboardViewVistra {
    BVPVirtualKeyboardViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The on-screen keyboard options: general, hot corners and dwell. Every
// change is written as it is made; Done only closes.
struct VirtualKeyboardOptionsSheet {
    BVPVirtualKeyboardViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// One hot corner's action picker: its label hidden (it stays the picker's
// accessible name), its options the model's corner actions.
struct BVPVirtualKeyboardHotCornerPickerView {
    BVPVirtualKeyboardViewModel& model;
    Vistra::LocalizedString name;
    AnyNavKey bvpID;
    Vistra::Binding<int> selection;
    // Management forces the corner's action: the picker is locked.
    bool forced = false;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

namespace BVPVirtualKeyboardSheets {
// Opens the options sheet at once and has the controller prepare the options
// once the host window is known (or after about 1.1 s without one).
void openOptionsSheet(BVPVirtualKeyboardViewModel& model);
// The picture between the hot-corner pickers: the desktop thumbnail with the
// corners drawn over it; none when either is missing.
std::optional<QImage> hotCornerThumbnail();
} // namespace BVPVirtualKeyboardSheets
