/*
 * Turns focus changes into the start and end of recording a chord; the line edit handles each
 * change first, so its own state is settled when others hear of it.
 */
#include "Pages/Keyboard/BVPKeyboardAccessShortcutTextField.h"

#include <QFocusEvent>

BVPKeyboardAccessShortcutTextField::BVPKeyboardAccessShortcutTextField(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
}

void BVPKeyboardAccessShortcutTextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (keyboardShortcutDelegate) keyboardShortcutDelegate->editingStartedForShortcutTextField(this);
}

void BVPKeyboardAccessShortcutTextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Q_EMIT editingEnded();
}

#include "moc_BVPKeyboardAccessShortcutTextField.cpp"
