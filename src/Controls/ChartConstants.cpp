#include "Controls/ChartConstants.h"

#include <QGuiApplication>
#include <QPalette>

QColor ChartConstants::gridDotColor() {
    // Read on each call: the palette follows the desktop's light or dark scheme.
    return QGuiApplication::palette().color(QPalette::PlaceholderText);
}
