#pragma once

#include <QProxyStyle>

namespace Host {

// The application's style: the platform's own, whose standard pictures are
// read when first drawn rather than when a widget asks for them. Qt's own
// styles read their bundled pictures through the image readers, which load
// every image-format plugin on the machine on the first read; the window's
// menu bar and search field ask for pictures (the menu bar's overflow arrow,
// the field's clear button) that show only later, if at all.
class HostStyle final : public QProxyStyle {
public:
    explicit HostStyle(const QString& baseStyle);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;

    // Makes the application's style one of these, over the style it has.
    static void install();
};

} // namespace Host
