/*
 * Builds slider rows for speed, volume, balance and similar values, along with the texts that put
 * such values into words. The constructors of the specialised sliders only fill in a BVPSlider
 * with its range, marks, end labels and value text; BVPSlider::body() then turns that description
 * into a Slider with an undoable binding and a navigation key. The speed, volume and balance
 * sliders take their end labels from one shared table, while the others make theirs from symbols
 * passed to the constructor.
 */
#include "Controls/BVPSlider.h"

#include "Controls/BVPID.h"
#include "Framework/BVPSymbolIcons.h"
#include "Platform/Localization.h"
#include "Vistra/Image.h"
#include "Vistra/Text.h"

#include <QLocale>
#include <cmath>

using namespace Vistra;

namespace {

// Every volume symbol, the widest ("speaker.wave.3.fill") included, is drawn
// in a square of this size, so end labels built from them are equally wide.
constexpr int kEndSymbolSize = 16;

// Through the symbol lookup: a theme icon where one fits, else our drawing.
View symbolLabel(const QString& symbol, const LocalizedString& label) {
    return Image(BVPSymbolIcons::icon(symbol), kEndSymbolSize).accessibilityLabel(label);
}

// The short text is drawn; label is the fuller wording given to accessibility.
View textLabel(const LocalizedString& text, const LocalizedString& label) {
    return Text(text).font(Font::Body).accessibilityLabel(label);
}

// The order must match the views table in endLabel(), which is indexed by these values: left is 4
// and picks the fifth entry.
enum class EndLabel { slower, faster, volumeDown, volumeUp, left, right };

// The end labels shared by every slider of the process, made on first use.
const View& endLabel(EndLabel which) {
    static const View views[] = {
        symbolLabel(QStringLiteral("tortoise.fill"), "global.speed.slower"),
        symbolLabel(QStringLiteral("hare.fill"), "global.speed.faster"),
        symbolLabel(QStringLiteral("speaker.fill"), "global.volume.decrease"),
        symbolLabel(QStringLiteral("speaker.wave.3.fill"), "global.volume.increase"),
        textLabel("global.state.left.short", "global.state.left"),
        textLabel("global.state.right.short", "global.state.right"),
    };
    return views[int(which)];
}

// An empty list means the standard marks, so a caller cannot ask for a slider without marks by
// passing none.
std::vector<SliderMark> marksOrStandard(std::vector<SliderMark> marks, double lower, double upper) {
    return marks.empty() ? standardMarks(lower, upper) : marks;
}

} // namespace

namespace {
// A number as it is read: at most three fraction digits, none trailing.
QString plainNumber(double value, int digits = 3) {
    // Rounding comes first so that the shortest format has only the kept digits to print: with
    // three digits 1.23456 becomes 1.235, and 2.5 stays 2.5.
    const double scale = std::pow(10.0, digits);
    double rounded = std::round(value * scale) / scale;
    // Negative zero compares equal to 0, so -0.0004, which rounds to it, is replaced by plain zero
    // here.
    if (rounded == 0) rounded = 0;   // no "-0"
    return QLocale().toString(rounded, 'f', QLocale::FloatingPointShortest);
}
} // namespace

QString BVPPercentValueText(double fraction) {
    return Platform::localized("global.value.percent").arg(QLocale().toString(qRound64(fraction * 100)));
}

QString BVPSecondsValueText(double seconds) {
    // The plural form follows the number as shown, not the raw value: 1.0004 is shown as 1 and
    // takes the singular. Every other number, 0 and 1.5 included, counts as 2. The text is parsed
    // back with the default locale that formatted it.
    const QString number = plainNumber(seconds);
    return Platform::localizedCount("global.value.seconds", QLocale().toDouble(number) == 1 ? 1 : 2).arg(number);
}

QString BVPTimesValueText(double factor) { return Platform::localized("global.value.times").arg(plainNumber(factor, 2)); }

QString BVPDegreesValueText(double degrees) {
    return Platform::localized("global.value.degrees").arg(plainNumber(degrees, 1));
}

QString BVPBalanceValueText(double balance) {
    // The rounded percent decides what is centred, so 0.004 does not read as 0 percent to the
    // right. The sign only picks the side: -0.25 gives the left text with 25 percent.
    const qint64 percent = qRound64(std::abs(balance) * 100);
    if (percent == 0) return Platform::localized("global.value.balance.centred");
    return Platform::localized(balance < 0 ? "global.value.balance.left" : "global.value.balance.right")
        .arg(BVPPercentValueText(std::abs(balance)));
}

// Returns a changed copy and leaves this slider as it was. The copy carries the text as its
// valueText but has showsValueText off.
BVPSlider BVPSlider::readAs(std::function<QString(double value)> text) const {
    BVPSlider slider = *this;
    slider.valueText = std::move(text);
    slider.showsValueText = false;
    return slider;
}

View BVPSlider::body(bool alwaysLeftToRight) const {
    SliderOptions options;
    options.minimum = bounds.lowerBound;
    options.maximum = bounds.upperBound;
    options.step = step;
    // Marks are passed on only when there is no step; with a step, sliderMarks has no effect.
    if (!step) options.marks = sliderMarks;
    options.minimumValueLabel = minimumValueLabel.value_or(View());
    options.maximumValueLabel = maximumValueLabel.value_or(View());
    // Calling an empty std::function throws, so a callback that does nothing stands in for a
    // missing one.
    options.onEditingChanged = onEditingChanged ? onEditingChanged : [](bool) {};
    options.alwaysLeftToRight = alwaysLeftToRight;
    options.valueText = valueText;
    options.showsValueText = showsValueText;
    // The undo step is named by the raw title key, not by its resolved text.
    return BVPID(Slider(titleKey, value.undoable(titleKey.raw()), std::move(options)), navKey);
}

// The stepped form gives no marks, since body() would ignore them.
BVPSpeedSlider::BVPSpeedSlider(LocalizedString titleKey, AnyNavKey navKey, Binding<double> value,
                               BVPClosedRange bounds, double step)
    : bvpSlider{std::move(titleKey),        std::move(navKey), std::move(value), bounds, step,
                endLabel(EndLabel::slower), endLabel(EndLabel::faster), {}} {}

// Without a step, body() passes on the marks, here the standard ones over the same bounds.
BVPSpeedSlider::BVPSpeedSlider(LocalizedString titleKey, AnyNavKey navKey, Binding<double> value,
                               BVPClosedRange bounds)
    : bvpSlider{std::move(titleKey),        std::move(navKey), std::move(value), bounds, std::nullopt,
                endLabel(EndLabel::slower), endLabel(EndLabel::faster),
                standardMarks(bounds.lowerBound, bounds.upperBound)} {}

BVPVolumeSlider::BVPVolumeSlider(LocalizedString titleKey, AnyNavKey navKey, Binding<double> value)
    : bvpSlider{std::move(titleKey),            std::move(navKey), std::move(value), {0, 1}, std::nullopt,
                endLabel(EndLabel::volumeDown), endLabel(EndLabel::volumeUp), standardMarks(0, 1),
                {},                             BVPPercentValueText, false} {}

// The value runs from -1 (left) through 0 (centre) to 1 (right), the signs BVPBalanceValueText
// expects.
BVPBalanceSlider::BVPBalanceSlider(LocalizedString titleKey, AnyNavKey navKey, Binding<double> value,
                                   std::vector<SliderMark> marks)
    : bvpSlider{std::move(titleKey),      std::move(navKey), std::move(value), {-1, 1}, std::nullopt,
                endLabel(EndLabel::left), endLabel(EndLabel::right), marksOrStandard(std::move(marks), -1, 1),
                {},                       BVPBalanceValueText, false} {}

BVPVolumeSliderForTransparencyMode::BVPVolumeSliderForTransparencyMode(LocalizedString titleKey, AnyNavKey navKey,
                                                                       Binding<double> value,
                                                                       std::vector<SliderMark> marks,
                                                                       BVPSliderEndSymbol minimum,
                                                                       BVPSliderEndSymbol maximum)
    : sliderMarks(marksOrStandard(std::move(marks), 0, 1)),
      minimumValueLabel(symbolLabel(minimum.symbol, minimum.accessibilityLabel)),
      maximumValueLabel(symbolLabel(maximum.symbol, maximum.accessibilityLabel)) {
    // Assigned in the body, once the marks and both labels are initialised, so it can copy them
    // whatever order the class declares its members in.
    bvpSlider = BVPSlider{std::move(titleKey), std::move(navKey), std::move(value), {0, 1},
                          std::nullopt,        minimumValueLabel,  maximumValueLabel, sliderMarks,
                          {},                  BVPPercentValueText, false};
}

namespace {
// Both ends and the middle. The list is not empty, so marksOrStandard() keeps it.
std::vector<SliderMark> threeMarks() { return {{0, {}}, {0.5, {}}, {1, {}}}; }
} // namespace

// The base supplies the range 0 to 1 and the percent text, so a tone halfway between dark and
// light reads as 50 percent.
BVPToneSlider::BVPToneSlider(LocalizedString titleKey, AnyNavKey navKey, Binding<double> value)
    : bvpVolumeSliderBase(std::move(titleKey), std::move(navKey), std::move(value), threeMarks(),
                          {QStringLiteral("circlebadge.fill"), "global.tone.dark"},
                          {QStringLiteral("sun.max.fill"), "global.tone.light"}) {}

// Unlike BVPBalanceSlider this runs from 0 to 1, so the middle is 0.5 and reads as 50 percent, not
// as centred. A binding that holds -1 to 1 must be mapped before it is passed in.
BVPLeftAndRightbalanceSlider::BVPLeftAndRightbalanceSlider(LocalizedString titleKey, AnyNavKey navKey,
                                                           Binding<double> value)
    : bvpVolumeSliderBase(std::move(titleKey), std::move(navKey), std::move(value), threeMarks(),
                          {QStringLiteral("l.circle"), "global.state.left"},
                          {QStringLiteral("r.circle"), "global.state.right"}) {}
