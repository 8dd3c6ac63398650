/*
 * Tells whether the device has software RTT and groups a phone number's digits for display,
 * keeping no state between calls.
 */
#include "Platform/Support/BVRealTimeText.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"

bool BVRTTSoftwareRTTIsSupported() {
    return Platform::Services::current().featureFlags().hasCapability(QStringLiteral("SoftwareRTT"));
}

QString BVRTTFormattedPhoneNumber(const QString& text) {
    bool plus = false;
    QString digits;
    for (const QChar c : text) {
        if (c == u'+' && digits.isEmpty() && !plus) plus = true;
        else if (c >= u'0' && c <= u'9') digits += c;
    }
    QString out = plus ? QStringLiteral("+") : QString();
    qsizetype at = 0;
    // With more than four digits, the last group gets two to four: 7 split as 3+4, 8 as 3+3+2.
    while (digits.size() - at > 4) {
        out += digits.mid(at, 3) + u' ';
        at += 3;
    }
    return out + digits.mid(at);
}
