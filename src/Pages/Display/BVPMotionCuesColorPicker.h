#pragma once

#include "Pages/Display/BVPMotionViewModel.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;

// The colour drawn for a tint: the window's text colour for grayscale (0),
// red to purple for 1 to 6, black for any other value.
QColor tintColor(BVMotionCuesTint tint, const QColor& labelColor);

// One tint choice: a filled circle in the tint's colour, ringed when it is
// the model's tint. Focusable, named by the tint, read as selected when
// chosen; pressing it sets the model's tint, the pointer entering it names
// it under the row.
class BVPMotionCuesTintSwatch : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kSwatchSize = 24;   // the circle, and its place in the row
    static constexpr int kFrameSize = 32;    // the ring's frame, centred on the circle

    BVPMotionCuesTintSwatch(BVPMotionViewModel& model, BVMotionCuesTint tint, QWidget* parent);
    BVMotionCuesTint tint() const { return _tint; }
    bool isChosen() const;
    void refresh();
    QSize sizeHint() const override { return {kFrameSize, kFrameSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    BVPMotionViewModel& _model;
    BVMotionCuesTint _tint;
};

// The motion-cue colour area: the seven swatches in a row and, under it,
// the name of the hovered tint (else the chosen one) centred under its
// swatch; a tint none of them offers chooses no swatch and shows no name
// (its number is the name's accessibility value). The pointer leaving the
// area clears the hovered tint.
class BVPMotionCuesColorPicker : public QWidget {
    Q_OBJECT

public:
    explicit BVPMotionCuesColorPicker(BVPMotionViewModel& model, QWidget* parent = nullptr);

    const std::vector<BVPMotionCuesTintSwatch*>& swatches() const { return _swatches; }
    QLabel* nameLabel() const { return _name; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refresh();
    void relayout();

    BVPMotionViewModel& _model;
    std::vector<BVPMotionCuesTintSwatch*> _swatches;
    QLabel* _name = nullptr;
};

// The localised-string key naming a tint; empty for a value outside 0 to 6.
QString tintColorNameKey(BVMotionCuesTint tint);
