#pragma once

#include <QLineEdit>
#include <QPointer>

class BVPKeyboardAccessShortcutTextField;

// Told when a command's chord field of the classic command table takes focus.
class BVPKeyboardAccessShortcutTextFieldDelegate {
public:
    virtual ~BVPKeyboardAccessShortcutTextFieldDelegate() = default;
    virtual void editingStartedForShortcutTextField(BVPKeyboardAccessShortcutTextField* field) = 0;
};

// The chord of one command in the classic command table. It shows the chord
// and types nothing: taking focus starts recording (through its delegate),
// and focus leaving ends editing (editingEnded).
class BVPKeyboardAccessShortcutTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit BVPKeyboardAccessShortcutTextField(QWidget* parent = nullptr);

    BVPKeyboardAccessShortcutTextFieldDelegate* keyboardShortcutDelegate = nullptr;  // weak

Q_SIGNALS:
    void editingEnded();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
