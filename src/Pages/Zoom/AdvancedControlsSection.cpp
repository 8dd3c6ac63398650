#include "Pages/Zoom/AdvancedControlsSection.h"

#include "Controls/BVPID.h"
#include "Controls/BVPSectionHeader.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Pages/Zoom/AdvancedSheetRows.h"
#include "Pages/Zoom/ZoomShownValues.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Vistra/Layout.h"
#include "Vistra/Section.h"
#include "Vistra/Slider.h"
#include "Vistra/Text.h"

#include <QLocale>
#include <cmath>

using namespace Vistra;

namespace {

// A number with a fixed count of fraction digits, in the user's locale.
QString formatted(double value, int precision) { return QLocale().toString(value, 'f', precision); }

View keyboardDescriptions() {
    auto indented = [](const char* key) { return Text(key).padding(QMargins(5, 0, 0, 0)); };
    return VStack{
        Text("zoom.adjustWindowWithKeyboard.forZoomStyleSplitAndInWindow"),
        indented("zoom.adjustWindowWithKeyboard.resizeWindow"),
        indented("zoom.adjustWindowWithKeyboard.shiftWindow"),
        Text("zoom.adjustWindowWithKeyboard.forZoomStyleFullScreen").padding(QMargins(0, 2, 0, 0)),
        indented("zoom.adjustWindowWithKeyboard.shiftRegion"),
    }
        .alignment(Alignment::Leading)
        .spacing(0);
}

// The factor in force as its text says it: the stored one, also outside the
// range; one that is not a number, or too large to write plainly (ten digits
// or more), as the handle shows it.
double factorInForce(const BVField<double>& factor, double handle) {
    const double stored = factor.get();
    return std::isfinite(stored) && std::abs(stored) < 1e9 ? stored : handle;
}

// A rapid-zoom factor: its title with the factor in force under it, then the
// slider marked at both ends of the range. A stored factor outside the range
// puts the handle at the nearer end. The two factors are independent: moving
// one never moves the other, even past it.
View rapidZoomSlider(const char* titleKey, BVField<double>& factor, const AnyNavKey& navKey, BVPClosedRange range) {
    const double handle = zoomShownFactor(factor, range.lowerBound, range.upperBound);
    const QString shown = formatted(factorInForce(factor, handle), 1);
    SliderOptions options;
    options.minimum = range.lowerBound;
    options.maximum = range.upperBound;
    options.marks = {{range.lowerBound, verbatim(formatted(range.lowerBound, 0))},
                     {range.upperBound, verbatim(formatted(range.upperBound, 0))}};
    const Binding<double> value(
        factor.owner(), [&factor, range] { return factorInForce(factor, zoomShownFactor(factor, range.lowerBound, range.upperBound)); },
        [&factor](const double& moved) { factor = moved; });
    // The factor under the title reads as itself, not as the title above it.
    const View label = VStack{Text(titleKey), Text(verbatim(shown))}.alignment(Alignment::Leading).spacing(0);
    const View slider = Slider(titleKey, value, std::move(options)).labelsHidden().accessibilityValue(verbatim(shown));
    return VStack{label, BVPLockedWhenForced(BVPID(slider, navKey), factor.canSet)}.alignment(Alignment::Leading);
}

} // namespace

View AdvancedControlsSection::body() const {
    BVZoomSettings& s = zoomSettings;
    const View keyboard =
        advancedToggle("zoom.adjustWindowWithKeyboard", s.resizeHotKeysEnabled, AdvancedNavKeys::AX_ZOOM_RESIZE_SHORTCUTS,
                       {keyboardDescriptions()});
    const View range =
        HStack{rapidZoomSlider("zoom.rangeRapid.max", s.largerBookmarkedZoomScale, AdvancedNavKeys::AX_ZOOM_MAX_FACTOR,
                               rapidZoomRange),
               rapidZoomSlider("zoom.rangeRapid.min", s.smallerBookmarkedZoomScale, AdvancedNavKeys::AX_ZOOM_MIN_FACTOR,
                               rapidZoomRange)}
            .alignment(Alignment::Top)
            .spacing(20);
    return Group{
        Section{keyboard}.header(
            BVPSectionHeader("zoom.controls", AdvancedNavKeys::zoomControls, BVPSectionHeaderStyle::headline)),
        Section{BVPID(Text("zoom.rangeRapid"), AdvancedNavKeys::AX_ZOOM_RAPID), range},
    };
}
