/*
 * Keeps a published copy of the name-recognition switch in step with the platform setting. Outside
 * changes arrive by distributed notification; changes made here go through
 * setNameRecognitionEnabled, which updates the copy first and then writes the setting.
 */
#include "Pages/Captions/NRSettingsHelper.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVNameRecognition.h"

namespace {
struct NRSettingsHelperSlot {
    std::shared_ptr<NRSettingsHelper> helper;
};
} // namespace

NRSettingsHelper::NRSettingsHelper() {
    _enabled = BVNameRecognitionEnabled();
    _updates = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainNameRecognitionSettingsDidChangeNotification), [this](const Platform::Notification&) {
            const bool current = BVNameRecognitionEnabled();
            // The comparison stops a notification that brings no new value from writing the
            // setting again.
            if (current != _enabled.get()) setNameRecognitionEnabled(current);
        });
}

NRSettingsHelper& NRSettingsHelper::shared() {
    auto& slot = Platform::perServices<NRSettingsHelperSlot>();
    // Made on first use, and made afresh after setShared was given null.
    if (!slot.helper) slot.helper = std::make_shared<NRSettingsHelper>();
    return *slot.helper;
}

void NRSettingsHelper::setShared(std::shared_ptr<NRSettingsHelper> helper) {
    Platform::perServices<NRSettingsHelperSlot>().helper = std::move(helper);
}

void NRSettingsHelper::setNameRecognitionEnabled(bool on) {
    _enabled = on;
    BVNameRecognitionSetEnabled(_enabled.get());
}

#include "moc_NRSettingsHelper.cpp"
