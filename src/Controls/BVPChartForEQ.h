#pragma once

#include "Controls/ChartConstants.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

// A two-axis pad: a rounded pad, a dotted grid and a round knob the user
// drags (or moves with the arrow keys) to set a point inside [minValue,
// maxValue]. Up is the larger vertical value. The knob follows the pointer
// while isActive is true; value is written only by the user.
class BVPChartForEQ : public Vistra::View {
public:
    struct Configuration {
        double visibleGridCount = ChartConstants::defaultVisibleGridCount;      // grid steps across the pad
        double reachableGridCount = ChartConstants::defaultReachableGridCount;  // grid steps across the reachable area
        double padCornerRadius = ChartConstants::defaultPadCornerRadius;
        double valueIndicatorActiveDimension = ChartConstants::defaultValueIndicatorActiveDimension;
        double valueIndicatorInactiveDimension = ChartConstants::defaultValueIndicatorInactiveDimension;
        double gridDotDimension = ChartConstants::defaultGridDotDimension;
        int gridDensity = ChartConstants::defaultGridDensity;                   // grid steps across the reachable area
        double edgeAntiAliasingSafetyInset = ChartConstants::defaultEdgeAntiAliasingSafetyInset;
        bool snapIndicatorToGrid = ChartConstants::defaultSnapIndicatorToGrid;  // shows the knob snapped while inactive

        static const Configuration& corbix();
        static const Configuration& phone();
        static const Configuration& automatic();  // corbix

        bool operator==(const Configuration&) const = default;
    };

    // The knob: a filled circle with soft shadows, outlined under increased contrast.
    struct ValueIndicator {
        bool increasedContrast = false;
        bool isPulsing = false;
        double dimension = ChartConstants::defaultValueIndicatorActiveDimension;
        QColor color = ChartConstants::defaultKnobBackgroundColor();
        std::optional<double> extendedBrightness{};

        void paint(QPainter& painter, const QPointF& centre, const QColor& outline) const;
    };

    // One dot of the grid, grown by its gesture activation (0: natural size).
    struct GridDot {
        double gestureActivation = 0;

        double scale() const;
        void paint(QPainter& painter, const QPointF& centre, double size, double opacity, const QColor& color) const;
    };

    // (gridDensity + 1)² dots over the reachable area, the outer ones on its
    // edges; the emphasised dots are the border (colorBorder) or the two
    // middle axes. Below them, the position as two percentages.
    struct DottedGrid {
        bool isActive = false;
        std::optional<QPointF> activationCoordinates{};  // knob position in grid units from the top left
        int gridDensity = ChartConstants::defaultGridDensity;
        double dotSize = ChartConstants::defaultGridDotSize;
        bool colorBorder = false;
        double gestureEffectRadius = 0.32;

        struct Dot {
            double size = 0;
            double opacity = 0;
            bool operator==(const Dot&) const = default;
        };
        Dot dot(int row, int column) const;
        // Horizontal and vertical position, -100 at the left or bottom, +100 at the right or top.
        QPointF percentages() const;
        // One percentage in the hearing library's format.
        static QString formattedPercentage(double percentage);

        void paint(QPainter& painter, const QRectF& area, const QRectF& bounds, const QColor& dotColor,
                   const QColor& textColor, Qt::LayoutDirection direction) const;
    };

    // The caller keeps minValue below maxValue on both axes.
    BVPChartForEQ(Vistra::Binding<QPointF> value, Vistra::Binding<bool> isActive, Vistra::Binding<bool> colorBorder,
                  bool pulsingValueIndicator, QPointF defaultValue, QPointF minValue, QPointF maxValue,
                  QColor backgroundColor, Configuration configuration);

    // Named accessibility actions that move the point by their delta.
    BVPChartForEQ moveActions(QList<QPair<QString, QPointF>> actions) const;

    const Configuration& configuration() const;
    double visibleGridCount() const { return configuration().visibleGridCount; }
    double reachableGridCount() const { return configuration().reachableGridCount; }
    double padCornerRadius() const { return configuration().padCornerRadius; }
    double valueIndicatorActiveDimension() const { return configuration().valueIndicatorActiveDimension; }
    double valueIndicatorInactiveDimension() const { return configuration().valueIndicatorInactiveDimension; }
    double gridDotDimension() const { return configuration().gridDotDimension; }
    int gridDensity() const { return configuration().gridDensity; }
    double edgeAntiAliasingSafetyInset() const { return configuration().edgeAntiAliasingSafetyInset; }
    bool snapIndicatorToGrid() const { return configuration().snapIndicatorToGrid; }
};
