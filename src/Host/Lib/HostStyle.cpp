/*
 * Puts a proxy over the application's style so that a standard icon costs nothing until something
 * draws, measures or queries it. install() rebuilds the current style as the proxy's base, and
 * standardIcon() wraps each request in an icon engine. The engine's drawing and size calls go
 * through one accessor, which makes the real request once and keeps the answer.
 */
#include "Host/Lib/HostStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <optional>

namespace Host {

namespace {

// A standard picture of the base style, asked of it when first drawn or
// measured, with what the option it was asked with holds of every option
// (direction, palette, state) and the widget it was asked for, while that
// widget lives.
class LaterStandardIconEngine final : public QIconEngine {
public:
    LaterStandardIconEngine(QPointer<QStyle> style, QStyle::StandardPixmap which, const QStyleOption* option,
                            QPointer<const QWidget> widget)
        : _style(std::move(style)), _which(which), _widget(std::move(widget)) {
        // The assignment copies only the QStyleOption part of a derived option. With the type set
        // to SO_Default, qstyleoption_cast to a subclass gives null, so a style does not read
        // fields that were left behind.
        if (option) {
            _option = *option;
            // Only the common part was kept: the copy says so.
            _option->type = QStyleOption::SO_Default;
            _option->version = QStyleOption::Version;
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    // A copy made after the fetch carries the icon and does not ask again; one made before asks
    // for itself.
    QIconEngine* clone() const override {
        auto* copy = new LaterStandardIconEngine(_style, _which, _option ? &*_option : nullptr, _widget);
        copy->_icon = _icon;
        copy->_asked = _asked;
        return copy;
    }
    QString key() const override { return QStringLiteral("LaterStandardIconEngine"); }

private:
    // The flag is set whatever comes back, so an empty answer is kept too. If the style is gone by
    // the first use, the icon stays null.
    const QIcon& icon() {
        if (!_asked) {
            _asked = true;
            if (_style) _icon = _style->standardIcon(_which, _option ? &*_option : nullptr, _widget.data());
        }
        return _icon;
    }

    QPointer<QStyle> _style;
    QStyle::StandardPixmap _which;
    std::optional<QStyleOption> _option;
    QPointer<const QWidget> _widget;
    QIcon _icon;
    bool _asked = false;
};

} // namespace

HostStyle::HostStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

QIcon HostStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    // Values from SP_CustomBase up are defined by individual styles and are answered at once.
    if (which >= SP_CustomBase) return QProxyStyle::standardIcon(which, option, widget);
    return QIcon(new LaterStandardIconEngine(baseStyle(), which, option, widget));
}

void HostStyle::install() {
    if (dynamic_cast<HostStyle*>(QApplication::style())) return;
    // The base goes in by name, so the proxy creates its own instance and does not depend on the
    // old style object, which setStyle() replaces.
    QApplication::setStyle(new HostStyle(QApplication::style()->name()));
}

} // namespace Host
