/*
 * Draws the corner marks anew on each request and passes thumbnail requests to the platform. A
 * flag kept per installed services lets a test take the marks away.
 */
#include "Pages/Keyboard/BVPHotCornerImages.h"

#include "Platform/DesktopAppearance.h"
#include "Platform/ServicesBound.h"

#include <QPainter>

namespace {
struct HotCornerImagesState {
    bool cornersMissing = false;
};
} // namespace

namespace BVPHotCornerImages {

std::optional<QImage> corners() {
    if (Platform::perServices<HotCornerImagesState>().cornersMissing) return std::nullopt;
    QImage image(120, 84, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    // The outline runs from (1, 1) to (118, 82); the pen, 2 wide, spreads 1 to each side and so
    // stays inside the image.
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    const int mark = 14;
    // The right-hand squares start at x = 120 - 14 - 2 = 104 and the lower ones at y = 84 - 14 - 2
    // = 68, which leaves 2 pixels to each edge.
    for (const QPoint corner : {QPoint(2, 2), QPoint(image.width() - mark - 2, 2), QPoint(2, image.height() - mark - 2),
                                QPoint(image.width() - mark - 2, image.height() - mark - 2)})
        painter.fillRect(QRect(corner, QSize(mark, mark)), QColor(0xF5, 0xF5, 0xF5, 220));
    return image;
}

std::optional<QImage> defaultDesktopThumbnail(const QString& name) { return Platform::defaultDesktopThumbnail(name); }

void setCornersMissingForTesting(bool missing) {
    Platform::perServices<HotCornerImagesState>().cornersMissing = missing;
}

} // namespace BVPHotCornerImages
