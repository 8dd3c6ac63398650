/*
 * Paints colour swatches and puts them on combo box items. addItemWithTitle stores the colour and
 * tag, then leaves the drawing to updateItem, which can also be called alone to redraw an existing
 * item.
 */
#include "Controls/ColorSwatch.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>

namespace ColorSwatch {

namespace {
constexpr QSize kSwatchSize(24, 12);
}

QPixmap swatchImage(const QColor& color, qreal devicePixelRatio) {
    QPixmap image(kSwatchSize * devicePixelRatio);
    // At a ratio of 2 the pixmap has 48 × 24 pixels, yet the painter keeps working in 24 × 12
    // logical units.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF rect(QPointF(0, 0), QSizeF(kSwatchSize));
    painter.fillRect(rect, color);
    // A line of width 2 on the edge: one point of it falls inside.
    painter.setPen(QPen(QColor(0, 0, 0, qRound(0.2 * 255)), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    return image;
}

void addItemWithTitle(QComboBox* popUp, const QString& title, const QColor& color, unsigned tag) {
    if (!popUp) return;
    popUp->addItem(title, color);
    const int index = popUp->count() - 1;
    popUp->setItemData(index, tag, TagRole);
    updateItem(popUp, index, color);
}

// A null box or an index outside the list is ignored. The icon size only grows, for the whole box:
// 16 × 16 becomes 24 × 16.
void updateItem(QComboBox* popUp, int index, const std::optional<QColor>& color) {
    if (!popUp || index < 0 || index >= popUp->count()) return;
    if (!color) {
        popUp->setItemIcon(index, QIcon());
        return;
    }
    // Swatches are wider than the usual square icon.
    if (popUp->iconSize().width() < kSwatchSize.width() || popUp->iconSize().height() < kSwatchSize.height())
        popUp->setIconSize(popUp->iconSize().expandedTo(kSwatchSize));
    popUp->setItemIcon(index, QIcon(swatchImage(*color, popUp->devicePixelRatioF())));
}

} // namespace ColorSwatch
