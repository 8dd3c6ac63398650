/*
 * Builds the colour-filter part of the display page as two sections: the picture with the on
 * switch and the filter type, then the intensity slider with, for the single-colour type, a hue
 * slider. The controls are bound to fields of the view model, and body reads the current type and
 * intensity range to decide which rows appear and whether the slider can be used.
 */
#include "Pages/Display/BVPDisplayColorFilterSection.h"

#include "Controls/BVPID.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSlider.h"
#include "Pages/Display/DisplayNavKeys.h"
#include "Pages/Display/BVPColoredPencilsView.h"
#include "Pages/Display/HueSliderRepresentable.h"
#include "Platform/Support/BVColorFilters.h"
#include "Vistra/Hosted.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Section.h"

#include <algorithm>

using namespace Vistra;

std::vector<SliderMark> BVPDisplayColorFilterSection::intensityMarks(double minimum, double maximum) {
    // Only the end marks get words; those between keep what standardMarks gave them. Taking front
    // and back requires that it returned at least one mark.
    std::vector<SliderMark> marks = standardMarks(minimum, maximum);
    marks.front().label = LocalizedString("display.colorFilter.intensity.low");
    marks.back().label = LocalizedString("display.colorFilter.intensity.high");
    return marks;
}

View BVPDisplayColorFilterSection::body() const {
    BVPDisplayViewModel& m = model;
    const View pencils = HStack{Hosted([] { return new BVPColoredPencilsView; })}.padding(QMargins(0, 0, 0, -10));
    const std::vector<PickerItem> types = {
        Option(LocalizedString("display.colorFilter.type.grayscale"), kBVColorFilterGrayscale),
        Option(LocalizedString("display.colorFilter.type.protanopia"), kBVColorFilterRed),
        Option(LocalizedString("display.colorFilter.type.deuteranopia"), kBVColorFilterGreen),
        Option(LocalizedString("display.colorFilter.type.tritanopia"), kBVColorFilterBlue),
        Option(LocalizedString("display.colorFilter.type.colorTint"), kBVColorFilterSingleColor),
    };
    const View inner1 = Section{
        pencils,
        BVPSettingToggle("display.colorFilter.enable", m.displayFiltersToggle, DisplayNavKeys::AX_DISPLAY_FILTER_ENABLED),
        // Over the plain binding: while the type is 0 (no filter chosen yet),
        // or any type none of the options holds, no option is selected.
        BVPSettingPicker("display.colorFilter.type", bind(m.displayFiltersType),
                         BVPForcedBy(m.displayFiltersType.canSet), types, DisplayNavKeys::AX_DISPLAY_FILTER_TYPE,
                         PickerStyle::Automatic, BVPUnmatchedValue::ShowsNoOption),
    };

    // A range upside down cannot be formed: the row shows its value, disabled
    // (the controller writes nothing for it either).
    const bool validRange = m.intensityRangeIsValid();
    // The bounds are put in order because the slider is built even when the range is invalid. A
    // minimum of 0.8 with a maximum of 0.2 becomes 0.2 to 0.8, and validRange, asked of the model
    // beforehand, still disables the row.
    const double low = std::min(m.displayFilterIntensityMin.get(), m.displayFilterIntensityMax.get());
    const double high = std::max(m.displayFilterIntensityMin.get(), m.displayFilterIntensityMax.get());
    const BVPSlider intensity{"display.colorFilter.intensity", DisplayNavKeys::AX_DISPLAY_FILTER_INTENSITY,
                              bind(m.displayFilterIntensity), BVPClosedRange{low, high}, std::nullopt,
                              std::nullopt, std::nullopt, intensityMarks(low, high), {}, BVPPercentValueText, false};
    View intensityRow = BVPSettingSlider(intensity, m.displayFilterIntensity);
    if (!validRange) intensityRow = intensityRow.disabled(true);

    std::vector<View> inner2{intensityRow};
    // The tint matters to the single-colour type alone, so its row appears only for that one.
    if (m.displayFiltersType.get() == kBVColorFilterSingleColor) {
        const View tint = BVPID(LabeledContent(LocalizedString("display.colorFilter.tint"),
                                               HueSliderRepresentable{m.displayFilterTintHue}),
                                DisplayNavKeys::AX_DISPLAY_FILTER_TINT_COLOR);
        inner2.push_back(BVPLockedWhenForced(tint, m.displayFilterTintHue.canSet));
    } else {
        // An empty view holds the tint row's place, so the section is given two entries whichever
        // type is chosen.
        inner2.push_back(View());
    }
    return Group{inner1, Section(inner2)};
}
