#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>

// What the value controls of a page show, for sweeps that check a control
// shows a value again (a slider, stepper, picker, switch or check box), or
// shows what is stored now.

// Longer than any page waits before it reads the platform again.
inline constexpr int kRereadWithinMs = 1000;

inline bool isValueControl(const QWidget* w) {
    if (qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QComboBox*>(w))
        return true;
    auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && button->isCheckable();
}

// What the control shows (a field its text; "(gone)" for none).
inline QString shownBy(const QWidget* w) {
    if (!w) return QStringLiteral("(gone)");
    if (auto* slider = qobject_cast<const QAbstractSlider*>(w)) return QString::number(slider->value());
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->text();
    if (auto* popUp = qobject_cast<const QComboBox*>(w)) return popUp->currentText();
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->isChecked() ? "chosen" : "not chosen";
    return {};
}
