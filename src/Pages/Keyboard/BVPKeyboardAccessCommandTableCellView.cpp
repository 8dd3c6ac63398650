/*
 * Puts a command's name, which takes the spare width, beside its chord field.
 */
#include "Pages/Keyboard/BVPKeyboardAccessCommandTableCellView.h"

#include <QHBoxLayout>

BVPKeyboardAccessCommandTableCellView::BVPKeyboardAccessCommandTableCellView(QWidget* parent)
    : QWidget(parent), _name(new QLabel(this)) {
    setObjectName(QStringLiteral("commandCell"));
    auto* field = new BVPKeyboardAccessShortcutTextField(this);
    // Held through a QPointer, so it turns null by itself if the field is deleted before its row.
    commandTextfield = field;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(_name, 1);
    layout->addWidget(field);
    _name->setBuddy(field);
}

#include "moc_BVPKeyboardAccessCommandTableCellView.cpp"
