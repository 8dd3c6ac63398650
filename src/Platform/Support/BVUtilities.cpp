/*
 * Looks texts up in the "Accessibility" strings table through Platform::localized.
 */
#include "Platform/Support/BVUtilities.h"

#include "Platform/Localization.h"

QString BVUtilities::localizedStringForKey(const QString& key) {
    return Platform::localized(key, QStringLiteral("Accessibility"));
}
