/*
 * Holds the fixed sizes, opacities and colours of a chart, reachable without an instance. Numbers
 * and points are compile-time constants, the two background colours are built on first use, and
 * the dot colour is returned by value because it is looked up again on each call.
 */
#pragma once

#include <QColor>
#include <QPointF>

// Defaults of the equaliser chart. Never instantiated.
class ChartConstants {
public:
    ChartConstants() = delete;

    static constexpr QPointF defaultChartPoint{0, 0};
    // The range is symmetric, so defaultChartPoint at (0, 0) lies in its centre on both axes.
    static constexpr QPointF chartMinPoint{-1, -1};
    static constexpr QPointF chartMaxPoint{1, 1};
    static const QColor& defaultGridBackgroundColor();

    static constexpr double defaultVisibleGridCount = 12;
    static constexpr double defaultReachableGridCount = 10;
    static constexpr double defaultPadCornerRadius = 26;
    static constexpr double defaultValueIndicatorActiveDimension = 30;
    static constexpr double defaultValueIndicatorInactiveDimension = 10;
    static constexpr int defaultGridDensity = 10;
    static constexpr double defaultGridDotDimension = 2;
    static constexpr bool defaultSnapIndicatorToGrid = false;
    static constexpr double defaultEdgeAntiAliasingSafetyInset = 0;

    static constexpr double defaultGridDotSize = 2;
    static constexpr double gridDotSelectedSize = 4;
    static constexpr double gridDotInactiveOpacity = 0.7;
    static constexpr double gridDotActiveOpacity = 1.0;
    // The secondary label colour of the application palette.
    static QColor gridDotColor();
    static const QColor& defaultKnobBackgroundColor();
};

// The function-local static is created on the first call and shared by every file that includes
// this header, so callers may keep the reference until static objects are destroyed at exit.
inline const QColor& ChartConstants::defaultGridBackgroundColor() {
    static const QColor clear(Qt::transparent);
    return clear;
}

inline const QColor& ChartConstants::defaultKnobBackgroundColor() {
    static const QColor white(Qt::white);
    return white;
}
