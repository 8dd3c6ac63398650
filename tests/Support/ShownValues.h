#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>

// What the sweeps over every page read of a control that shows a setting.

// A slider, stepper, pop-up, switch or check box.
inline bool isValueControl(const QWidget* w) {
    if (qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QComboBox*>(w))
        return true;
    auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && button->isCheckable();
}

// What the control shows ("(gone)" for none).
inline QString shownBy(const QWidget* w) {
    if (!w) return QStringLiteral("(gone)");
    if (auto* slider = qobject_cast<const QAbstractSlider*>(w)) return QString::number(slider->value());
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->text();
    if (auto* popUp = qobject_cast<const QComboBox*>(w)) return popUp->currentText();
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->isChecked() ? "chosen" : "not chosen";
    return {};
}
