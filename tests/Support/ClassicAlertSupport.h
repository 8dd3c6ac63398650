#pragma once

#include "Support/PageTestSupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>

// A controller's classic alert as a test sees it: its message while shown,
// and a press of its button with that title (false when it is not shown or
// has no such button), after which the scheduler settles.
inline QString shownClassicAlertText(const QMessageBox* box) {
    return box && box->isVisible() ? box->text() : QString();
}

inline bool pressClassicAlertButton(QMessageBox* box, const QString& title) {
    if (!box || !box->isVisible()) return false;
    for (QAbstractButton* button : box->buttons())
        if (button->text() == title) {
            button->click();
            settle();
            return true;
        }
    return false;
}
