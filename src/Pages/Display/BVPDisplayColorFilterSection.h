#pragma once

#include "Pages/Display/BVPDisplayViewModel.h"
#include "Vistra/Slider.h"
#include "Vistra/View.h"

#include <vector>

// The display page's colour-filter section: the decorative pencils, the
// filters switch and the filter type, then the intensity slider over the
// current type's range and, for the tint (type 16), the hue slider. None of
// the rows depends on the filters being on.
struct BVPDisplayColorFilterSection {
    BVPDisplayViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // Seven marks over [minimum, maximum]: the ends labelled low and high.
    static std::vector<Vistra::SliderMark> intensityMarks(double minimum, double maximum);
};
