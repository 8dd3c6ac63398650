#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Sends target one key stroke, press then release, as the keyboard would.
inline void tapKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}
