#pragma once

#include "Controls/BVPChartForEQ.h"

#include <QWidget>

// The equaliser chart on screen. A press anywhere on it moves the knob to
// the pointer and a drag carries it along; the arrow keys move it one grid
// step at a time, onto the grid. Under a right-to-left layout the horizontal
// axis is mirrored. User changes are reported by valueEdited and
// activeEdited; the setters never emit them.
class BVPChartForEQWidget : public QWidget {
    Q_OBJECT
public:
    explicit BVPChartForEQWidget(QWidget* parent = nullptr);

    // Each setter answers whether it changed what is shown.
    bool setValue(const QPointF& value);
    QPointF value() const { return _value; }
    bool setActive(bool active);
    bool isActive() const { return _active; }
    bool setRange(const QPointF& minValue, const QPointF& maxValue);
    QPointF minValue() const { return _minValue; }
    QPointF maxValue() const { return _maxValue; }
    bool setColorBorder(bool on);
    bool colorBorder() const { return _colorBorder; }
    bool setConfiguration(const BVPChartForEQ::Configuration& configuration);
    const BVPChartForEQ::Configuration& configuration() const { return _configuration; }
    bool setBackgroundColor(const QColor& color);
    bool setIncreasedContrast(bool on);
    bool setPulsingValueIndicator(bool on);
    void setDefaultValue(const QPointF& value) { _defaultValue = value; }

    // Where the pointer is relative to the centre: -1 and +1 at the edges,
    // up to ±3 beyond them; (0, 0) outside a drag.
    QPointF gestureOffsetFromCenter() const { return _gestureOffset; }
    bool isDragging() const { return _dragging; }

    // Geometry in widget coordinates, for the current size.
    QRectF reachableArea() const;
    // The value drawn: snapped to the grid while inactive, when snapping is on.
    QPointF displayedValue() const;
    QPointF knobPosition() const;
    // The knob in grid units from the top left of the reachable area.
    QPointF gridPosition() const;
    // The value under a point, before clamping.
    QPointF valueAt(const QPointF& location) const;
    // The grid as drawn.
    BVPChartForEQ::DottedGrid grid() const;
    // The position as read to assistive technology.
    QString positionDescription() const;

    // Named actions assistive technology offers besides the arrow keys: each
    // moves the knob by delta, kept on the pad, as a user change.
    struct MoveAction {
        QString name;
        QPointF delta;
        bool operator==(const MoveAction&) const = default;
    };
    void setMoveActions(const QList<MoveAction>& actions) { _moveActions = actions; }
    const QList<MoveAction>& moveActions() const { return _moveActions; }
    // False when no action has that name.
    bool performMoveAction(const QString& name);

    QSize sizeHint() const override { return {350, 250}; }
    QSize minimumSizeHint() const override { return {120, 90}; }

Q_SIGNALS:
    void valueEdited(QPointF value);
    void activeEdited(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Stores a shown field; a change redraws, and one that moves the knob is also announced.
    enum class Redraw { Look, Position };
    template <class T>
    bool store(T& field, const T& value, Redraw redraw);
    QPointF clamped(const QPointF& value) const;
    void dragTo(const QPointF& location);
    void endDrag();
    void edit(const QPointF& value);
    // Assistive technology hears every change of the position it reads.
    void positionChanged();

    QList<MoveAction> _moveActions;
    QPointF _value = ChartConstants::defaultChartPoint;
    QPointF _defaultValue = ChartConstants::defaultChartPoint;
    QPointF _minValue = ChartConstants::chartMinPoint;
    QPointF _maxValue = ChartConstants::chartMaxPoint;
    BVPChartForEQ::Configuration _configuration = BVPChartForEQ::Configuration::automatic();
    QColor _backgroundColor = ChartConstants::defaultGridBackgroundColor();
    bool _active = false;
    bool _dragging = false;
    bool _colorBorder = false;
    bool _increasedContrast = false;
    bool _pulsing = false;
    QPointF _gestureOffset;
    QString _announced;
};
