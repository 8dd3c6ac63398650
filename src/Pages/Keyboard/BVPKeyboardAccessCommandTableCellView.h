#pragma once

#include "Pages/Keyboard/BVPKeyboardAccessShortcutTextField.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

// A command's row of the classic command table: its name and its chord field.
class BVPKeyboardAccessCommandTableCellView : public QWidget {
    Q_OBJECT
public:
    explicit BVPKeyboardAccessCommandTableCellView(QWidget* parent = nullptr);

    QLabel* nameLabel() const { return _name; }
    QPointer<BVPKeyboardAccessShortcutTextField> commandTextfield;

private:
    QLabel* _name;
};
