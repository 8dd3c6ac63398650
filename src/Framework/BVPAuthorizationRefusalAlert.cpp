/*
 * Turns an authorisation result into a warning sheet: turningOn picks the message, result picks
 * the explanation, and a BVPClassicAlert shows both.
 */
#include "Framework/BVPAuthorizationRefusalAlert.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Platform/Log.h"

QString BVPAuthorizationRefusalAlert::messageText() const {
    const QString format = turningOn ? BVPLOCSTR("authorization.notChanged.turnOn %@")
                                     : BVPLOCSTR("authorization.notChanged.turnOff %@");
    return format.arg(featureTitle);
}

QString BVPAuthorizationRefusalAlert::informativeText() const {
    using Result = Platform::Authorizer::Result;
    switch (result) {
    case Result::NoService: return BVPLOCSTR("authorization.notChanged.noService");
    case Result::NoAgent: return BVPLOCSTR("authorization.notChanged.noAgent");
    case Result::Refused: return BVPLOCSTR("authorization.notChanged.refused");
    // Neither result has an explanation, so both leave the switch for the empty string.
    case Result::Granted:
    case Result::Cancelled: break;
    }
    return {};
}

QMessageBox* BVPAuthorizationRefusalAlert::beginSheetModalForWindow(QWidget* window) const {
    // Returning first means a result that is not told leaves no log line either.
    if (!Platform::authorizationRefusalIsTold(result)) return nullptr;
    BVLOG_INFO() << "BrivelPrefs: " << featureTitle << " not changed: the administrator authorisation "
                 << (result == Platform::Authorizer::Result::Refused ? "was refused" : "cannot be asked for here");
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = messageText();
    alert.informativeText = informativeText();
    // With no buttons set, the alert shows its single OK, and the completion is empty because the
    // answer decides nothing.
    return alert.beginSheetModalForWindow(window, [](int) {});
}
