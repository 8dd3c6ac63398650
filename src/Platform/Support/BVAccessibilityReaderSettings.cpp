#include "Platform/Support/BVAccessibilityReaderSettings.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"

BVAccessibilityReaderSettings::BVAccessibilityReaderSettings() { loadStoredFields(); }

BVAccessibilityReaderSettings& BVAccessibilityReaderSettings::shared() {
    // Never destroyed: models and rows keep it for the life of the process.
    static BVAccessibilityReaderSettings* const instance = new BVAccessibilityReaderSettings;
    instance->followCurrentServices();
    return *instance;
}

void BVAccessibilityReaderSettings::followCurrentServices() {
    if (!_services.follow()) return;
    // Replacing the subscription ends the one on the previous services' centre.
    _changes = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVAccessibilityReaderSettingsDomain.changedNotification),
        [this](const Platform::Notification&) {
            // What this object just wrote it holds already.
            if (!isWritingOwnChange()) loadStoredFields();
        });
    loadStoredFields();
}
