/*
 * Keeps a slider's accessibility value in step with its position, as text in the default locale's
 * number format.
 */
#include "Pages/HoverText/BVPHoverTextDefaultFontSizeSlider.h"

#include "Vistra/Accessibility.h"

#include <QLocale>
#include <cmath>

BVPHoverTextDefaultFontSizeSlider::BVPHoverTextDefaultFontSizeSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    connect(this, &QSlider::valueChanged, this,
            [this] { Vistra::exposeAccessibility(this, accessibilityValueDescription(), nullptr); });
    // The signal reports changes only, so the starting value has to be exposed here.
    Vistra::exposeAccessibility(this, accessibilityValueDescription(), nullptr);
}

QString BVPHoverTextDefaultFontSizeSlider::accessibilityValueDescription() const {
    const double rounded = std::round(double(value()) * 10) / 10;
    // A whole value drops the fraction digit: 18 reads as 18, not 18.0.
    const bool whole = rounded == std::trunc(rounded);
    return QLocale().toString(rounded, 'f', whole ? 0 : 1);
}

#include "moc_BVPHoverTextDefaultFontSizeSlider.cpp"
