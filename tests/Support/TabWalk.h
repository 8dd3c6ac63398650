#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QWidget>

// The widgets the focus visits when Tab is pressed from the first control of
// window, once round (as many presses as the window has widgets).
inline QList<QWidget*> focusStopsOfTabWalk(QWidget* window, QWidget* first) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> stops{QApplication::focusWidget()};
    const qsizetype widgets = window->findChildren<QWidget*>().size();
    for (qsizetype i = 0; i < widgets && QApplication::focusWidget(); ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        if (stops.contains(QApplication::focusWidget())) break;
        stops << QApplication::focusWidget();
    }
    return stops;
}

// True when the walk stopped on control, its focus proxy or a widget inside it.
inline bool tabStopsOn(const QList<QWidget*>& stops, const QWidget* control) {
    for (const QWidget* stop : stops)
        if (stop == control || stop == control->focusProxy() || control->isAncestorOf(stop)) return true;
    return false;
}

// The widgets of root's focus chain that Tab can stop at, in chain order,
// once round.
inline QList<QWidget*> tabFocusChain(QWidget* root) {
    QList<QWidget*> order;
    QWidget* w = root;
    do {
        w = w->nextInFocusChain();
        if (w->isVisibleTo(root) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && root->isAncestorOf(w))
            order << w;
    } while (w != root);
    return order;
}
