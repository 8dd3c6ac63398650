#include "Pages/LiveSpeech/LiveSpeechDescriptionLabel.h"

#include "Pages/LiveSpeech/SymbolImageView.h"

#include <QBuffer>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>

namespace {
// Drawn this many times larger than shown, so it stays sharp on dense screens.
constexpr int kDescriptionSymbolScale = 3;
// The widest a line asks to be, as for plain text.
constexpr int kDescriptionWidthInCharacters = 80;
} // namespace

LiveSpeechDescriptionLabel::LiveSpeechDescriptionLabel(QString before, QString symbol, QString symbolName, QString after)
    : _before(std::move(before)), _symbol(std::move(symbol)), _after(std::move(after)) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAccessibleName((_before + symbolName + _after).simplified());
    fillIn();
}

QSize LiveSpeechDescriptionLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    const int oneLine = metrics.horizontalAdvance(_before + _after) + 2 * metrics.ascent();
    const int width = std::min(oneLine, metrics.averageCharWidth() * kDescriptionWidthInCharacters) +
                      margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

void LiveSpeechDescriptionLabel::changeEvent(QEvent* event) {
    Vistra::TextLabel::changeEvent(event);
    // The colours and the letters' size of the moment.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) fillIn();
}

namespace {
// The symbol drawn in color at side, as an image in the text; each page
// built draws the same one, so it is drawn and encoded once.
QString descriptionSymbolImage(const QString& symbolName, int side, const QColor& color) {
    static QHash<QString, QString> drawn;
    const QString key = symbolName + u'/' + QString::number(side) + u'/' + color.name(QColor::HexArgb);
    if (const auto found = drawn.constFind(key); found != drawn.cend()) return *found;
    QString image;
    const QImage symbol = SymbolImageView::tinted(symbolName, side * kDescriptionSymbolScale, color, 1.0);
    if (!symbol.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        symbol.save(&buffer, "PNG");
        image = QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%2\">")
                    .arg(QString::fromLatin1(png.toBase64()), QString::number(side));
    }
    drawn.insert(key, image);
    return image;
}
} // namespace

void LiveSpeechDescriptionLabel::fillIn() {
    const QColor color = Vistra::secondaryTextColor(palette());
    const int side = QFontMetrics(font()).ascent();
    const QString image = descriptionSymbolImage(_symbol, side, color);
    setText(QStringLiteral("<span style=\"color:%1\">%2%3%4</span>")
                .arg(color.name(QColor::HexArgb), _before.toHtmlEscaped(), image, _after.toHtmlEscaped()));
}
