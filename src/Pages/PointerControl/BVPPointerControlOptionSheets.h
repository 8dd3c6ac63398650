#pragma once

#include "Controls/BVPSettingRows.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Vistra/Binding.h"
#include "Vistra/Slider.h"
#include "Vistra/View.h"

#include <vector>

// The switches of the pointer-control page and its sheets: a change is an
// undo step without a name.
inline const BVPToggleLook kPointerToggleLook{.undoActionTitle = QString()};

namespace BVPPointerControlBindings {
// A 32-bit setting edited through a 64-bit control (widened on read,
// narrowed on write).
Vistra::Binding<double> wide(BVField<float>& field);
} // namespace BVPPointerControlBindings

// Trackpad scrolling, dragging and (under the inactive-region feature)
// inactive regions. Every control writes at once; Cancel has the page
// controller put back what it kept when the sheet opened.
struct TrackpadOptionsSheet {
    BVPPointerControlViewModel& model;

    Vistra::View body() const;
    // Whether the inactive-region rows are offered (under their feature flag).
    static bool offersInactiveRegions();
    operator Vistra::View() const { return body(); }
};

// Scrolling of a touch mouse and the scroll speed.
struct MouseOptionsSheet {
    BVPPointerControlViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The mouse-keys shortcut, trackpad handling, initial delay and maximum speed.
struct MouseKeysOptionsSheet {
    BVPPointerControlViewModel& model;
    std::vector<Vistra::SliderMark> delaySliderMarks;

    explicit MouseKeysOptionsSheet(BVPPointerControlViewModel& model);
    // 0 "short", each whole step up to the maximum, the maximum "long".
    static std::vector<Vistra::SliderMark> delayMarks(float maximum);

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
