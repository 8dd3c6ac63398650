#pragma once

#include "Framework/BVPSymbolIcons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

// Classic alerts on screen, as a test sees them.

// The first visible message box among the top-level windows, or null.
inline QMessageBox* visibleClassicAlert() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// box's text while it shows; empty when there is none.
inline QString shownAlertText(const QMessageBox* box) {
    return box && box->isVisible() ? box->text() : QString();
}

// Clicks the button of box titled title; false when box is not showing or
// has no such button.
inline bool clickAlertButton(QMessageBox* box, const QString& title) {
    if (!box || !box->isVisible()) return false;
    for (QAbstractButton* button : box->buttons())
        if (button->text() == title) {
            button->click();
            return true;
        }
    return false;
}

// Whether box shows the symbol's icon (BVPClassicAlert::iconName) in place
// of its style's.
inline bool showsAlertSymbol(const QMessageBox* box, const QString& symbol) {
    if (!box) return false;
    const QPixmap shown = box->iconPixmap();
    return !shown.isNull() &&
           shown.toImage() == BVPSymbolIcons::icon(symbol)
                                  .pixmap(shown.deviceIndependentSize().toSize(), shown.devicePixelRatio())
                                  .toImage();
}
