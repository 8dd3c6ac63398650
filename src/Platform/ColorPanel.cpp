/*
 * Keeps a colour panel's title, colour and alpha setting itself and builds the QColorDialog only
 * when it must be shown or committed, so setters work before there is a dialog. The dialog's
 * signals write the user's choice back to _color and call the action, on every change when
 * continuous, otherwise on acceptance.
 */
#include "Platform/ColorPanel.h"

#include <QColorDialog>

namespace Platform {

ColorPanel::ColorPanel() = default;

// The dialog has no parent to delete it, and its connections capture this panel.
ColorPanel::~ColorPanel() { delete _dialog.data(); }

QColorDialog& ColorPanel::dialog() {
    if (_dialog) return *_dialog;
    _dialog = new QColorDialog;
    _dialog->setOptions(QColorDialog::DontUseNativeDialog);
    _dialog->setOption(QColorDialog::ShowAlphaChannel, _showsAlpha);
    _dialog->setWindowModality(Qt::NonModal);
    _dialog->setWindowTitle(_title);
    // Set before the signals are connected, so applying the stored colour does not call the
    // action.
    _dialog->setCurrentColor(_color);
    QObject::connect(_dialog, &QColorDialog::currentColorChanged, _dialog, [this](const QColor& color) {
        _color = color;
        if (_continuous) send();
    });
    QObject::connect(_dialog, &QColorDialog::colorSelected, _dialog, [this](const QColor& color) {
        _color = color;
        if (!_continuous) send();
    });
    QObject::connect(_dialog, &QDialog::rejected, _dialog, [this] {
        if (_target && _cancelAction) _cancelAction(*this);
    });
    return *_dialog;
}

void ColorPanel::send() {
    if (_target && _action) _action(*this);
}

QString ColorPanel::title() const { return _title; }

void ColorPanel::setTitle(const QString& title) {
    _title = title;
    if (_dialog) _dialog->setWindowTitle(title);
}

QColor ColorPanel::color() const { return _color; }

void ColorPanel::setColor(const QColor& color) {
    _color = color;
    if (!_dialog) return;
    // Setting the colour is not a change the user made.
    QSignalBlocker block(_dialog.data());
    _dialog->setCurrentColor(color);
}

void ColorPanel::makeKeyAndOrderFront() {
    QColorDialog& d = dialog();
    d.show();
    d.raise();
    d.activateWindow();
}

void ColorPanel::close() {
    // Hiding, unlike rejecting, does not run the cancel action.
    if (_dialog) _dialog->hide();
}

void ColorPanel::setShowsAlpha(bool on) {
    _showsAlpha = on;
    if (_dialog) _dialog->setOption(QColorDialog::ShowAlphaChannel, on);
}

bool ColorPanel::isVisible() const { return _dialog && _dialog->isVisible(); }

void ColorPanel::commitColor(const QColor& color) {
    QColorDialog& d = dialog();
    // Signals stay on here, so the colour takes the same path as a user's choice.
    d.setCurrentColor(color);
    d.accept();
}

void ColorPanel::cancel() {
    if (_dialog && _dialog->isVisible()) _dialog->reject();
}

} // namespace Platform
