/*
 * Paints a row of eight coloured pencils and hides the picture from assistive technology. The
 * constructor registers an accessibility factory, through which Qt obtains an interface for the
 * view that reports it as invisible, without focus or text. Painting derives its horizontal
 * measures from the current width, so the pencils fill the widget.
 */
#include "Pages/Display/BVPColoredPencilsView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <iterator>

namespace {

class ColoredPencilsAccessible : public QAccessibleWidget {
public:
    explicit ColoredPencilsAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    // Starts from the state Qt works out for the widget and overrides just two flags, so the
    // others still follow the widget.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// Qt offers the factory objects of other classes too. Null declines them, leaving Qt to look
// elsewhere for an interface.
QAccessibleInterface* coloredPencilsAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("BVPColoredPencilsView") && object && object->isWidgetType())
        return new ColoredPencilsAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

BVPColoredPencilsView::BVPColoredPencilsView(QWidget* parent) : QWidget(parent) {
    // A function-local static runs its initializer once, so the factory is installed with the
    // first view and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(coloredPencilsAccessibleFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedWidth(kPictureWidth);
}

void BVPColoredPencilsView::paintEvent(QPaintEvent*) {
    static const QColor kPencilColors[] = {QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0x8C, 0x00), QColor(0xFD, 0xD8, 0x35),
                                           QColor(0x43, 0xA0, 0x47), QColor(0x1E, 0x88, 0xE5), QColor(0x5E, 0x35, 0xB1),
                                           QColor(0x8E, 0x24, 0xAA), QColor(0x6D, 0x4C, 0x41)};
    constexpr int kCount = int(std::size(kPencilColors));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the fixed width of 350 a slot is 43.75, a pencil 30.625 and a tip 36.75. The first pencil
    // is centred in its slot, starting at 6.5625.
    const double slot = double(width()) / kCount;
    const double pencilWidth = slot * 0.7;
    const double tip = pencilWidth * 1.2;
    for (int i = 0; i < kCount; ++i) {
        const double left = i * slot + (slot - pencilWidth) / 2;
        // Pencils stand at slightly different heights, like a box of them.
        const double top = 4 + (i % 3) * 4;
        const double bottom = height();
        QPainterPath body;
        body.moveTo(left, bottom);
        body.lineTo(left, top + tip);
        body.lineTo(left + pencilWidth / 2, top);
        body.lineTo(left + pencilWidth, top + tip);
        body.lineTo(left + pencilWidth, bottom);
        body.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPencilColors[i]);
        painter.drawPath(body);
        // The sharpened wood, then the lead.
        QPainterPath wood;
        // The same triangle as the body's tip, so it must be painted after the body to cover its
        // colour, and before the lead.
        wood.moveTo(left, top + tip);
        wood.lineTo(left + pencilWidth / 2, top);
        wood.lineTo(left + pencilWidth, top + tip);
        wood.closeSubpath();
        painter.setBrush(QColor(0xF3, 0xD9, 0xB1));
        painter.drawPath(wood);
        painter.setBrush(kPencilColors[i].darker(140));
        painter.drawEllipse(QPointF(left + pencilWidth / 2, top + tip * 0.25), pencilWidth * 0.12, tip * 0.2);
    }
}

#include "moc_BVPColoredPencilsView.cpp"
