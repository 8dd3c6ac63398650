/*
 * Paints a small landscape into a fresh image on each call, unless another name is asked for or
 * the flag kept per services object says thumbnails are missing.
 */
#include "Platform/DesktopAppearance.h"

#include "Platform/ServicesBound.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
struct DesktopThumbnailState {
    bool missing = false;
};
} // namespace

namespace Platform {

std::optional<QImage> defaultDesktopThumbnail(const QString& name) {
    if (perServices<DesktopThumbnailState>().missing || name != QStringLiteral("DefaultDesktop10x7")) return std::nullopt;
    QImage image(100, 70, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 70);
    sky.setColorAt(0, QColor(0x3B, 0x6E, 0xC9));
    sky.setColorAt(1, QColor(0xA8, 0xC8, 0xF0));
    // A new QImage holds undefined pixels; this fill covers them all, so no clearing is needed.
    painter.fillRect(image.rect(), sky);
    QPainterPath hills;
    // y grows downwards: the outline starts at the bottom left, rises to y = 50, curves to y = 45
    // at the right edge and drops back.
    hills.moveTo(0, 70);
    hills.lineTo(0, 50);
    hills.cubicTo(30, 35, 60, 60, 100, 45);
    hills.lineTo(100, 70);
    hills.closeSubpath();
    painter.fillPath(hills, QColor(0x3F, 0x8A, 0x4C));
    return image;
}

void setDesktopThumbnailsMissingForTesting(bool missing) { perServices<DesktopThumbnailState>().missing = missing; }

} // namespace Platform
