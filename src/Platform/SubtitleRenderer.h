#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;

namespace Platform {

// Draws caption text the way captions are shown now: in the caption style of
// the caption-appearance store's active profile (colours, opacities, window,
// edge style, size and default font).
class SubtitleRenderer {
public:
    // Posted on the in-process centre when renderers must lay out again (the
    // installed fonts changed). Any renderer may post it.
    static constexpr char needsLayoutNotification[] = "SubtitleRendererNeedsLayoutNotification";

    // Where the text sits, as percentages of the frame: along the writing
    // direction and across it.
    struct Markup {
        double textPositionPercent = 50.0;
        double linePositionPercent = 50.0;
    };

    // The style a renderer draws with, read from the store.
    struct Style {
        QColor text = Qt::white;
        QColor background = Qt::black;
        QColor window = QColor(0, 0, 0, 0);
        int edgeStyle = 1;
        double relativeSize = 40;  // the store's relative character size
        QFont font;
    };

    static std::unique_ptr<SubtitleRenderer> create();

    // The active profile's style now.
    static Style currentStyle();

    // Draws text into frame (a virtual video frame) with the current style.
    void drawText(QPainter& painter, const QString& text, const Markup& markup, const QRectF& frame) const;
    static void drawText(QPainter& painter, const QString& text, const Markup& markup, const QRectF& frame,
                         const Style& style);
};

} // namespace Platform
