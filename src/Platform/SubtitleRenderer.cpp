/*
 * Paints one line of caption text over a video frame, in a look read from the stored caption
 * appearance. currentStyle gathers the active profile's colours, opacities, edge, size and font
 * into a Style, filling each absent value with a default. The member drawText reads that style
 * afresh for each call and hands it to the static overload, which does the painting and reads no
 * settings itself. A caller with a Style of its own can therefore draw without the profile being
 * consulted. The renderer keeps no state between calls.
 */
#include "Platform/SubtitleRenderer.h"

#include "Platform/FontFaces.h"
#include "Platform/Support/BVCaptionAppearance.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace Platform {

namespace {

// Opacity multiplies the colour's own alpha instead of replacing it: a colour at alpha 0.5 with
// opacity 0.5 comes out at 0.25. Stored opacities outside 0 to 1 are clamped first.
QColor subtitleWithOpacity(std::optional<QColor> color, std::optional<double> opacity, QColor fallback,
                           double fallbackOpacity) {
    QColor c = color.value_or(fallback);
    c.setAlphaF(float(std::clamp(opacity.value_or(fallbackOpacity), 0.0, 1.0) * c.alphaF()));
    return c;
}

// A system font kind wins over a PostScript name. A name whose family is not found leaves the
// general system font in place, though a "-Bold" ending still makes it bold.
QFont subtitleFontFor(const BVCaptionAppearance::FontSetting& setting) {
    if (setting.systemFontKind) {
        if (*setting.systemFontKind == 2) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
        QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        if (*setting.systemFontKind == 1) f.setWeight(QFont::Medium);
        return f;
    }
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!setting.postScriptName.isEmpty()) {
        const QString family = fontFaces().familyForPostScriptName(setting.postScriptName);
        if (!family.isEmpty()) f.setFamily(family);
        if (setting.postScriptName.endsWith(QLatin1String("-Bold"))) f.setBold(true);
    }
    return f;
}

} // namespace

std::unique_ptr<SubtitleRenderer> SubtitleRenderer::create() { return std::make_unique<SubtitleRenderer>(); }

SubtitleRenderer::Style SubtitleRenderer::currentStyle() {
    using Caption = BVCaptionAppearance;
    // Lives until the function returns, so all the reads below fall within one batch.
    const BVCaptionAppearance::ReadBatch batch;
    const QString id = Caption::activeProfileID().value_or(QString::fromLatin1(Caption::defaultProfileID));
    Style s;
    s.text = subtitleWithOpacity(Caption::color(id, Caption::Layer::text), Caption::opacity(id, Caption::Layer::text),
                                 Qt::white, 1.0);
    s.background = subtitleWithOpacity(Caption::color(id, Caption::Layer::background),
                                       Caption::opacity(id, Caption::Layer::background), Qt::black, 1.0);
    // The fallback opacity of 0 keeps the window invisible until the profile gives it an opacity,
    // even when it has a window colour.
    s.window = subtitleWithOpacity(Caption::color(id, Caption::Layer::window),
                                   Caption::opacity(id, Caption::Layer::window), Qt::black, 0.0);
    s.edgeStyle = Caption::edgeStyle(id).value_or(1);
    s.relativeSize = Caption::relativeCharacterSize(id).value_or(40);
    s.font = subtitleFontFor(Caption::font(id, 0));
    return s;
}

void SubtitleRenderer::drawText(QPainter& painter, const QString& text, const Markup& markup,
                                const QRectF& frame) const {
    drawText(painter, text, markup, frame, currentStyle());
}

void SubtitleRenderer::drawText(QPainter& painter, const QString& text, const Markup& markup, const QRectF& frame,
                                const Style& style) {
    if (frame.isEmpty() || text.isEmpty()) return;
    // A caption line is about a twentieth of the video's height at the
    // medium size (40).
    QFont font = style.font;
    // A frame 1080 high gives 54 pixels at size 40 and 108 at size 80. The minimum of 1 is needed
    // because QFont accepts only pixel sizes above zero.
    font.setPixelSize(std::max(1, int(frame.height() * 0.05 * style.relativeSize / 40.0)));
    const QFontMetricsF metrics(font);
    const QSizeF textSize(metrics.horizontalAdvance(text), metrics.height());
    // The percentages place the middle of the text, not its corner: 50 and 90 in a 1920 by 1080
    // frame at the origin centre it on (960, 972).
    const QPointF centre(frame.left() + frame.width() * markup.textPositionPercent / 100.0,
                         frame.top() + frame.height() * markup.linePositionPercent / 100.0);
    const QRectF textRect(centre.x() - textSize.width() / 2, centre.y() - textSize.height() / 2, textSize.width(),
                          textSize.height());
    const qreal pad = metrics.height() * 0.25;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted back to front: the window reaches further out than the background on every side, so
    // it has to go first.
    if (style.window.alpha() > 0) painter.fillRect(textRect.adjusted(-2 * pad, -pad, 2 * pad, pad), style.window);
    if (style.background.alpha() > 0) painter.fillRect(textRect.adjusted(-pad, 0, pad, 0), style.background);

    QPainterPath path;
    // addText takes the baseline, so the ascent is added to the top of the rectangle.
    path.addText(QPointF(textRect.left(), textRect.top() + metrics.ascent()), font, text);
    // The edge grows with the text, 3.375 pixels at 54, and never gets thinner than one pixel.
    const qreal edge = std::max<qreal>(1.0, font.pixelSize() / 16.0);
    // Both edge colours take their alpha from the text, so a faded caption fades its edge too.
    const QColor dark(0, 0, 0, style.text.alpha());
    const QColor light(255, 255, 255, style.text.alpha() / 2);
    switch (style.edgeStyle) {
    case 2:  // raised
        painter.fillPath(path.translated(-edge, -edge), light);
        painter.fillPath(path.translated(edge, edge), dark);
        break;
    case 3:  // depressed
        painter.fillPath(path.translated(edge, edge), light);
        painter.fillPath(path.translated(-edge, -edge), dark);
        break;
    case 4:  // uniform outline
        // The stroke straddles the outline, so a pen of twice the edge width leaves one edge width
        // outside the glyphs; the text fill then covers the inner half.
        painter.strokePath(path, QPen(dark, 2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        break;
    case 5:  // drop shadow
        painter.fillPath(path.translated(2 * edge, 2 * edge), dark);
        break;
    // Style 1, the default, and unknown values draw no edge.
    default: break;
    }
    // Filled last, so the glyphs lie over their edge copies.
    painter.fillPath(path, style.text);
    painter.restore();
}

} // namespace Platform
