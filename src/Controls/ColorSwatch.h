#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <optional>

class QComboBox;

// Pop-up items that show a colour swatch. A swatch item keeps its colour as
// its represented object (the item data, Qt::UserRole) and its tag under
// TagRole.
namespace ColorSwatch {

inline constexpr int TagRole = Qt::UserRole + 1;

// Appends an item with the title, tag and colour, drawn as a swatch.
void addItemWithTitle(QComboBox* popUp, const QString& title, const QColor& color, unsigned tag = 0);
// Draws the item's swatch anew for the colour; no colour removes the
// image. The represented object is left as it is.
void updateItem(QComboBox* popUp, int index, const std::optional<QColor>& color);

// The 24 × 12 swatch: the colour with a faint dark edge.
QPixmap swatchImage(const QColor& color, qreal devicePixelRatio = 1);

} // namespace ColorSwatch
