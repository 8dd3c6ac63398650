#include "Platform/Support/BVSpeechSettings.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"

BVSpeechSettings::BVSpeechSettings() { loadStoredFields(); }

BVSpeechSettings& BVSpeechSettings::shared() {
    // Never destroyed: page models and views keep it for the life of the process.
    static BVSpeechSettings* const instance = new BVSpeechSettings;
    instance->followCurrentServices();
    return *instance;
}

void BVSpeechSettings::followCurrentServices() {
    if (!_services.follow()) return;
    _changes = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainSpeechSettingsDidChangeNotification), [this](const Platform::Notification&) {
            if (!isWritingOwnChange()) loadStoredFields();
        });
    loadStoredFields();
}
