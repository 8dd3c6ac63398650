#pragma once

#include <QSlider>
#include <QString>

// A font-size slider whose accessibility value is its value as a decimal
// number (at most one fraction digit), not a percentage.
class BVPHoverTextDefaultFontSizeSlider : public QSlider {
    Q_OBJECT
public:
    explicit BVPHoverTextDefaultFontSizeSlider(QWidget* parent = nullptr);

    QString accessibilityValueDescription() const;
};
