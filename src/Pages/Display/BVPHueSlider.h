#pragma once

#include <QSlider>
#include <functional>

// The tint hue slider: a horizontal slider over the colour wheel in degrees
// (0 to 359), its track drawn as the hue scale. Continuous: each step of a
// drag reports its value; the arrow keys move by one degree, Page Up and
// Page Down by 30. Assistive technology reads it as a slider whose value is
// the hue in degrees.
class BVPHueSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr int kMinimumHue = 0;
    static constexpr int kMaximumHue = 359;

    explicit BVPHueSlider(QWidget* parent = nullptr);

    // Told every value the user sets (not values set with setHue).
    std::function<void(double)> valueDidChangeHandler;

    // Shows a hue without reporting it; rounded to whole degrees.
    void setHue(double degrees);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
