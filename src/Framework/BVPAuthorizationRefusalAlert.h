#pragma once

#include "Platform/Authorizer.h"

#include <QString>

class QMessageBox;
class QWidget;

// Tells the user that a setting behind an administrator authorisation was not
// changed, and why: the authorisation was refused, or cannot be asked for on
// this machine (no authorisation service) or in this session (no agent to ask
// for the password). A grant, and a cancel by the user, tell nothing.
struct BVPAuthorizationRefusalAlert {
    QString featureTitle;  // the setting's title as its row shows it
    bool turningOn = true;
    Platform::Authorizer::Result result = Platform::Authorizer::Result::Refused;

    QString messageText() const;
    QString informativeText() const;
    // Shows the alert on window and answers it; null when nothing is told.
    QMessageBox* beginSheetModalForWindow(QWidget* window) const;
};
