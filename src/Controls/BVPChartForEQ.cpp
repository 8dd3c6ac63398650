/*
 * Holds the chart's presets and paints its parts: the knob, single grid dots, and the dotted grid
 * with the position written beneath it. The grid's paint asks dot() for the size and opacity at
 * each crossing, hands them to GridDot, then turns percentages() into two texts and lays them out
 * with their symbols. Nothing is kept between calls; each part draws from its own fields and the
 * arguments, in the painter's current coordinates.
 */
#include "Controls/BVPChartForEQ.h"

#include "Platform/HearingLocalization.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Vistra;

const BVPChartForEQ::Configuration& BVPChartForEQ::Configuration::corbix() {
    // The values are matched to Configuration's fields by position, so reordering the fields
    // changes both presets without an error. Here the pad shows 12 grid steps, 10.4 of them
    // reachable, with corner radius 26 and a knob of 30 when active and 10 when inactive.
    static const Configuration preset{12, 10.4, 26, 30, 10, 2, 10, 1, false};
    return preset;
}

const BVPChartForEQ::Configuration& BVPChartForEQ::Configuration::phone() {
    // Differs from corbix in the reachable steps (9.7), the corner radius (20) and the edge inset
    // (0).
    static const Configuration preset{12, 9.7, 20, 30, 10, 2, 10, 0, false};
    return preset;
}

const BVPChartForEQ::Configuration& BVPChartForEQ::Configuration::automatic() { return corbix(); }

// --- Knob -------------------------------------------------------------------

void BVPChartForEQ::ValueIndicator::paint(QPainter& painter, const QPointF& centre, const QColor& outline) const {
    const double radius = dimension / 2;
    struct Shadow {
        int alpha;
        double blur;
        QPointF offset;
    };
    // Soft black shadows, approximated by radial falloffs around the disc.
    for (const Shadow& shadow : {Shadow{12, 4, {0, 0.5}}, Shadow{12, 13, {0, 6}}, Shadow{20, 4, {0, 2}}}) {
        // Gradient stops are fractions of the outer radius. With a knob of 30 and blur 4, outer is
        // 19: full alpha up to 11/19, half at the disc's edge, 15/19, and none at 1. With a knob
        // of 10 and blur 13 the first stop would be negative, so it is held at 0.
        const double outer = radius + shadow.blur;
        QRadialGradient falloff(centre + shadow.offset, outer);
        falloff.setColorAt(std::max(0.0, radius - shadow.blur) / outer, QColor(0, 0, 0, shadow.alpha));
        falloff.setColorAt(radius / outer, QColor(0, 0, 0, shadow.alpha / 2));
        falloff.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(falloff);
        painter.drawEllipse(centre + shadow.offset, outer, outer);
    }
    // Drawn after the shadows so that it covers their middle; the pen is still off from the loop.
    painter.setBrush(color);
    painter.drawEllipse(centre, radius, radius);
    if (increasedContrast) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(outline, 1));
        // Half a unit inward, so the one-unit outline ends at the disc's edge instead of widening
        // the knob.
        painter.drawEllipse(centre, radius - 0.5, radius - 0.5);
    }
}

// --- Grid -------------------------------------------------------------------

double BVPChartForEQ::GridDot::scale() const { return 1.0 + std::max(0.0, gestureActivation); }

void BVPChartForEQ::GridDot::paint(QPainter& painter, const QPointF& centre, double size, double opacity,
                                   const QColor& color) const {
    // Negative activation counts as 0, so a dot never shrinks below its size; an activation of 0.5
    // draws a dot of size 4 at 6.
    const double radius = size * scale() / 2;
    painter.setOpacity(opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius, radius);
    // Goes back to 1, not to the earlier opacity, so a caller painting at another opacity must set
    // it again.
    painter.setOpacity(1);
}

BVPChartForEQ::DottedGrid::Dot BVPChartForEQ::DottedGrid::dot(int row, int column) const {
    const int n = gridDensity;
    // With density 10 the border is 40 of the 121 dots, and the middle axes are row 5 and column
    // 5. An odd density has no middle line, so without colorBorder no dot is emphasised.
    const bool emphasised = colorBorder ? (row == 0 || row == n || column == 0 || column == n)
                                        : (n % 2 == 0 && (row == n / 2 || column == n / 2));
    if (emphasised) return {ChartConstants::gridDotSelectedSize, ChartConstants::gridDotActiveOpacity};
    return {ChartConstants::defaultGridDotSize, ChartConstants::gridDotInactiveOpacity};
}

QPointF BVPChartForEQ::DottedGrid::percentages() const {
    // Without a position the result is that of the top left corner, (0, 0).
    if (!activationCoordinates || gridDensity <= 0) return {-100, 100};
    const double n = gridDensity;
    // Grid y grows downward, so the vertical axis is flipped: with density 10, (7.5, 2.5) gives 50
    // and 50.
    return {200 * activationCoordinates->x() / n - 100, 100 - 200 * activationCoordinates->y() / n};
}

QString BVPChartForEQ::DottedGrid::formattedPercentage(double percentage) {
    // Adding zero turns a rounded -0 into 0.
    const QString number = QLocale().toString(std::round(percentage) + 0.0, 'f', 0);
    const QString format = Platform::hearingLocalizedString(QStringLiteral("ComfortSoundsTinnitusChartSingleAxisValue"));
    // A format without a place for the number would lose it, so the bare number is shown instead.
    return format.contains(QLatin1String("%1")) ? format.arg(number) : number;
}

namespace {

// The high-pitch sign before the horizontal value: a quick wave.
void drawPitchSymbol(QPainter& painter, const QRectF& box) {
    QPainterPath wave;
    constexpr int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // Two full periods across the box, as t * 4π reaches 4π at the right edge, swinging 35% of
        // the height to each side of the middle.
        const QPointF point(box.left() + t * box.width(),
                            box.center().y() - std::sin(t * 4 * std::numbers::pi) * box.height() * 0.35);
        if (i == 0) wave.moveTo(point);
        else wave.lineTo(point);
    }
    painter.drawPath(wave);
}

// The up chevron before the vertical value.
void drawChevronUp(QPainter& painter, const QRectF& box) {
    const QPointF points[] = {{box.left(), box.top() + box.height() * 0.7},
                              {box.center().x(), box.top() + box.height() * 0.25},
                              {box.right(), box.top() + box.height() * 0.7}};
    painter.drawPolyline(points, 3);
}

} // namespace

void BVPChartForEQ::DottedGrid::paint(QPainter& painter, const QRectF& area, const QRectF& bounds,
                                      const QColor& dotColor, const QColor& textColor,
                                      Qt::LayoutDirection direction) const {
    // Also keeps the cell sizes below from dividing by zero.
    if (gridDensity <= 0) return;
    const int n = gridDensity;
    const double cellWidth = area.width() / n;
    const double cellHeight = area.height() / n;
    const GridDot gridDot{0};
    // Both loops include n, since n steps need n + 1 dots to reach the far edges.
    for (int row = 0; row <= n; ++row) {
        for (int column = 0; column <= n; ++column) {
            const Dot d = dot(row, column);
            gridDot.paint(painter, area.topLeft() + QPointF(column * cellWidth, row * cellHeight), d.size, d.opacity,
                          dotColor);
        }
    }

    // The position, centred one cell below the bottom row and kept inside the chart.
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetricsF metrics(font);
    const QPointF values = percentages();
    const QString texts[] = {formattedPercentage(values.x()), formattedPercentage(values.y())};
    const double symbol = metrics.ascent() * 0.8;
    constexpr double symbolGap = 4;
    constexpr double groupGap = 12;
    const double groupWidths[] = {symbol + symbolGap + metrics.horizontalAdvance(texts[0]),
                                  symbol + symbolGap + metrics.horizontalAdvance(texts[1])};
    const double total = groupWidths[0] + groupGap + groupWidths[1];
    const QPointF centre(area.left() + area.width() / 2, area.top() + area.height() + cellHeight);
    // The upper bound is applied last, so if the bounds are shorter than a line of text, the text
    // starts at their top and runs over the bottom.
    const double top = std::max(bounds.top(), std::min(centre.y() - metrics.height() / 2, bounds.bottom() - metrics.height()));
    const double baseline = top + metrics.ascent();
    const bool rightToLeft = direction == Qt::RightToLeft;

    // Saved because the font, pen and brush change below; the round pen also draws the symbols.
    painter.save();
    painter.setFont(font);
    painter.setPen(QPen(textColor, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    double x = centre.x() - total / 2;
    for (int k = 0; k < 2; ++k) {
        // Right to left mirrors the whole row: the vertical group comes first from the left, and
        // each symbol stands to the right of its text. x still advances from left to right.
        const int group = rightToLeft ? 1 - k : k;
        const QRectF symbolBox(0, baseline - symbol, symbol, symbol);
        // Takes the text's width back out of the group's width instead of measuring it again.
        const double textWidth = groupWidths[group] - symbol - symbolGap;
        const double symbolX = rightToLeft ? x + textWidth + symbolGap : x;
        const double textX = rightToLeft ? x : x + symbol + symbolGap;
        if (group == 0) drawPitchSymbol(painter, symbolBox.translated(symbolX, 0));
        else drawChevronUp(painter, symbolBox.translated(symbolX, 0));
        painter.drawText(QPointF(textX, baseline), texts[group]);
        x += groupWidths[group] + groupGap;
    }
    painter.restore();
}
