#pragma once

#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <functional>
#include <vector>

// The colours of the enrolment's option capsules: system blue for a chosen
// option, system gray (full, or at half opacity) otherwise; the text white
// or black over them.
enum class CapsuleColor { systemGray, systemBlue, systemGrayHalf, white, black };
// The colour as drawn: blue is the palette's highlight, gray a neutral gray,
// white and black the highlighted-text and text colours.
QColor capsuleColorIn(CapsuleColor color, const QPalette& palette);

// A push button drawn as a capsule: its label inset 7 points at top and
// bottom and 14 at the sides on a rounded rectangle (radius 10). Focusable,
// named by its label; the caller gives it its traits (selected).
class BVPCapsuleButton : public Vistra::View {
public:
    BVPCapsuleButton(QString label, CapsuleColor background, CapsuleColor foreground, std::function<void()> action);
};

// The callout font: one point under the body text.
QFont enrollmentCalloutFont();

// Wrapping text of the enrolment pages in the callout font, its lines
// centred one by one or aligned to the leading edge.
class BVPEnrollmentCalloutText : public Vistra::View {
public:
    BVPEnrollmentCalloutText(Vistra::LocalizedString text, bool centred);
};

// A row of bars, one per level, centred, spacing 3, at least maxHeight high:
// each bar 2.5 points wide, as high as the level times maxHeight (at most
// maxHeight), 3 points when that would be less than 6; a level that is not a
// number is a quiet bar. A bar whose height changes grows or shrinks to it
// over 0.3 s on an ease-out curve, on the main scheduler; a new bar starts
// at its height.
class BVPWaveformBars : public Vistra::View {
public:
    static constexpr int kAnimationMs = 300;

    BVPWaveformBars(std::vector<float> levels, double maxHeight);
    // The bar heights the levels give.
    static std::vector<double> barHeights(const std::vector<float>& levels, double maxHeight);
    // The heights bars (the widget of a BVPWaveformBars) draw now.
    static std::vector<double> shownHeights(const QWidget* bars);
};
