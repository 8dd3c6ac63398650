/*
 * Draws category symbols in two forms: a selectable round cell for choosing one, and a larger
 * white-on-grey platter showing the current one. Both go through tinted(), which turns an icon
 * drawing into a single-colour image whose opacity carries the detail. The cell is a real button
 * widget hosted in a view; it follows the chosen symbol through an observer and repaints itself,
 * while the platter is rendered to a pixmap. Sizes are in points, and the device pixel ratio is
 * applied only when an image is allocated.
 */
#include "Pages/LiveSpeech/SymbolImageView.h"

#include "Framework/BVPSymbolIcons.h"
#include "Pages/LiveSpeech/CategorySymbolSource.h"
#include "Vistra/Hosted.h"
#include "Vistra/Image.h"
#include "Vistra/Modifiers.h"
#include "Vistra/WidgetSupport.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>

#include <algorithm>

using namespace Vistra;

namespace {

constexpr qreal kSymbolRingDiameter = 48;
constexpr qreal kSymbolRingLine = 3;
constexpr qreal kSymbolInnerDiameter = 32;
constexpr int kSymbolGlyphSize = 20;
constexpr int kSymbolPlatterSide = 64;
constexpr int kSymbolPlatterGlyph = 36;

// A square with the same centre as rect, whatever rect's size: side 36 in a 64 by 64 area at the
// origin starts at (14, 14).
QRectF symbolCentredSquare(const QRectF& rect, qreal side) {
    return QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
}

} // namespace

// The button trait is always given, so an unselected symbol is still announced as something to
// press.
View AccessibilityConditionallySelected(const View& view, bool selected) {
    return view.accessibilityTraits(AccessibilityTraits{.isButton = true, .isSelected = selected});
}

// Hue 215 at a quarter saturation and full value comes to roughly RGB (191, 218, 255), a pale
// blue.
QColor SymbolImageView::selectedFillLight() {
    static const QColor fill = QColor::fromHsvF(215.0 / 360.0, 0.25, 1.0, 1.0);
    return fill;
}

QColor SymbolImageView::selectedFillDark() {
    static const QColor fill = QColor::fromRgbF(30.0 / 255.0, 54.0 / 255.0, 84.0 / 255.0, 1.0);
    return fill;
}

QColor SymbolImageView::unselectedFill(bool dark) {
    // The quaternary label colour: the label colour at a tenth.
    static const QColor light(0, 0, 0, 26), darkFill(255, 255, 255, 26);
    return dark ? darkFill : light;
}

QColor SymbolImageView::innerFill(bool selected, bool dark) {
    if (!selected) return unselectedFill(dark);
    return dark ? selectedFillDark() : selectedFillLight();
}

// The drawings are dark ink with details left light (a car's windows, the
// mark inside a bubble).
QImage SymbolImageView::tinted(const QString& symbol, int size, const QColor& color, qreal devicePixelRatio) {
    // An unknown symbol gives a null image, which both callers check for and then leave the circle
    // without a glyph.
    const QIcon icon = BVPSymbolIcons::find(symbol);
    if (icon.isNull()) return {};
    // Rounded to whole device pixels: 20 points at a ratio of 1.5 become 30 pixels.
    const int pixels = qRound(size * devicePixelRatio);
    QImage drawn(pixels, pixels, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
        // The painter's scope ends before the pixels are read, so the drawing is finished by then.
        QPainter painter(&drawn);
        icon.paint(&painter, drawn.rect());
    }
    // Only pixels more than half opaque count, so a faint edge pixel can't set the reference for
    // the whole drawing. It stays 255 when there is no such pixel or all of them are white.
    int ink = 255;  // the grey of the darkest solid pixel
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
            if (const QRgb pixel = drawn.pixel(x, y); qAlpha(pixel) > 127) ink = std::min(ink, qGray(pixel));
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            // Scales darkness to opacity: with ink 55, a pixel of grey 55 gives 1, grey 155 gives
            // 100/200 = 0.5 and white gives 0, so light details become see-through. An ink of 255
            // would divide by zero, so the whole shape counts as inked. The clamp catches faint
            // pixels darker than ink.
            const double inked = ink >= 255 ? 1.0 : std::clamp((255.0 - qGray(pixel)) / (255.0 - ink), 0.0, 1.0);
            image.setPixel(x, y,
                           qRgba(color.red(), color.green(), color.blue(), qRound(qAlpha(pixel) * inked * color.alphaF())));
        }
    // The pixels were written with plain, unmultiplied colour, which needs the ARGB32 format; the
    // premultiplied one is what QPainter draws fastest.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QColor SymbolImageView::selectionBlue(bool dark) { return dark ? QColor(10, 132, 255) : QColor(0, 122, 255); }

// Judged by the window colour of the palette passed in, so a cell follows its own widget's
// palette.
bool SymbolImageView::isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

// Paints in fixed point sizes around the centre of rect, without scaling to it. The order matters:
// the glyph goes last, on top of the inner circle. The painter's state is restored for the caller.
void SymbolImageView::paint(QPainter& painter, const QRectF& rect, const QString& symbol, bool selected,
                            const QPalette& palette) {
    const bool dark = isDark(palette);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected) {
        // Stroked inside its 48-point edge.
        const QRectF ring = symbolCentredSquare(rect, kSymbolRingDiameter - kSymbolRingLine);
        painter.setPen(QPen(selectionBlue(dark), kSymbolRingLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
    }
    // Drops the ring's pen, which would otherwise outline the inner circle too.
    painter.setPen(Qt::NoPen);
    painter.setBrush(innerFill(selected, dark));
    painter.drawEllipse(symbolCentredSquare(rect, kSymbolInnerDiameter));
    const QColor glyphColor = selected ? selectionBlue(dark) : secondaryTextColor(palette);
    // Made at the target device's ratio, so the glyph keeps its sharpness on high-density screens.
    const QImage glyph = SymbolImageView::tinted(symbol, kSymbolGlyphSize, glyphColor, painter.device()->devicePixelRatioF());
    if (!glyph.isNull()) painter.drawImage(symbolCentredSquare(rect, kSymbolGlyphSize), glyph);
    painter.restore();
}

SymbolImageCell::SymbolImageCell(QString symbol, bool selected, QWidget* parent)
    : QAbstractButton(parent), _symbol(std::move(symbol)), _selected(selected) {
    // Reachable by Tab as well as by click; paintEvent draws the focus mark this calls for.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Changes the look only: it neither emits a signal nor runs the action, so the observer in body()
// can call it freely.
void SymbolImageCell::setSymbolSelected(bool selected) {
    if (_selected == selected) return;
    _selected = selected;
    update();
}

QSize SymbolImageCell::sizeHint() const { return QSize(SymbolImageCell::side, SymbolImageCell::side); }

void SymbolImageCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    SymbolImageView::paint(painter, area, _symbol, _selected, palette());
    if (hasFocus()) {
        // Between the ring and the inner circle, so it shows with either.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // A 2-point line on a diameter of 39 covers 38 to 40 measured across its middle half, and
        // 37 to 41 in full, clear of the inner circle's 32 and the ring's inner edge at 42.
        painter.drawEllipse(symbolCentredSquare(area, 39));
    }
}

View SymbolImageView::body() const {
    // The widget is made by a callback that can outlive this view value, so it works on a copy.
    const SymbolImageView self = *this;
    const View cell = Hosted([self]() -> QWidget* {
        auto* button = new SymbolImageCell(self.symbol, self.isSelected);
        QObject::connect(button, &QAbstractButton::clicked, button, [action = self.action] {
            if (action) action();
        });
        if (self.chosenSymbol) {
            QPointer<SymbolImageCell> guard(button);
            // The button is the observer's context, and each cell compares the new choice with its
            // own symbol. The old and new cells thus repaint in place without being made again.
            self.chosenSymbol->onChange(button, [guard](const QString& chosen) {
                if (guard) guard->setSymbolSelected(chosen == guard->symbol());
            });
        }
        return button;
    });
    return AccessibilityConditionallySelected(
        cell.accessibilityLabel(verbatim(CategorySymbolSource::accessibilityName(symbol)))
            .navigationKey(QStringLiteral("AX_LIVE_SPEECH_SYMBOL.") + symbol),
        isSelected);
}

// The same grey in light and dark appearance, since the glyph on it is always white.
QColor SymbolPlatter::platterGrey() { return QColor(142, 142, 147); }

QPixmap SymbolPlatter::image(const QString& symbol, qreal devicePixelRatio) {
    const int pixels = qRound(kSymbolPlatterSide * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    // Set before painting starts, so the drawing below can use 64-point coordinates at any ratio.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined, and the corners outside the circle are never painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, kSymbolPlatterSide, kSymbolPlatterSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platterGrey());
    painter.drawEllipse(area);
    const QImage glyph = SymbolImageView::tinted(symbol, kSymbolPlatterGlyph, Qt::white, devicePixelRatio);
    if (!glyph.isNull()) painter.drawImage(symbolCentredSquare(area, kSymbolPlatterGlyph), glyph);
    return pixmap;
}

View SymbolPlatter::body() const {
    // The margins are left, top, right, bottom: 30 points above the platter and 20 below.
    return Image(QIcon(image(symbolName.get())), kSymbolPlatterSide).padding(QMargins(0, 30, 0, 20));
}

#include "moc_SymbolImageView.cpp"
