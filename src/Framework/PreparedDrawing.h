#pragma once

// The pictures brivel-drawing-prerender writes at build time, bundled under
// ":/PreparedIcons/": a page drawing drawn at one size, as the icon engine
// keeps it in memory.

#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <cstdint>

namespace BrivelPreparedDrawing {

inline constexpr std::uint32_t kMagic = 0x42504431;   // "BPD1"

struct Header {
    std::uint32_t magic;
    std::int32_t width;
    std::int32_t height;
};

// An SVG drawing drawn as the icon engine draws it: scaled to fit size,
// keeping its aspect. Null when it cannot be read.
inline QImage drawnToFit(const QString& svg, QSize size) {
    QImageReader reader(svg, "svg");
    QSize fitted = reader.size();
    if (!fitted.isEmpty()) fitted.scale(size, Qt::KeepAspectRatio);
    if (fitted.isEmpty()) return {};
    reader.setScaledSize(fitted);
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

// "page.zoom.svg" at 20×20 → "page.zoom.svg@20x20".
inline QString fileName(const QString& drawing, QSize size) {
    return drawing + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
}

} // namespace BrivelPreparedDrawing
