/*
 * Keeps the audio-descriptions switch in step with the stored media accessibility preference.
 * Reading copies the stored value into the model; a flip by the user comes back through the
 * model's delegate call and is written to the preference.
 */
#include "Pages/General/BVPDescriptionsViewController.h"

#include "Platform/MediaAccessibility.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Support/BVSettingsDomain.h"

namespace MA = Platform::MediaAccessibility;

BVPDescriptionsViewController::BVPDescriptionsViewController(QObject* parent) : BVPOptionsViewController(parent) {
    _pageModel = std::make_unique<BVPDescriptionsViewModel>();
    _pageModel->setDelegate(this);
    readPreferences(nullptr);
    setNotificationOfInterest(QString::fromLatin1(BVDomainSoundSettingsDidChangeNotification));
}

void BVPDescriptionsViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    // A preference that was never set reads as off.
    const bool prefers = MA::copyPrefersDescriptiveVideo().value_or(false);
    BVPDescriptionsViewModel& m = *_pageModel;
    m.updateProgrammatically([&m, prefers] { m.descriptionsEnabled = prefers; });
}

void BVPDescriptionsViewController::pressPreferVideoDescriptions(QObject*) {
    // Taken by value before the write, so the closure does not depend on the model's later state.
    const bool prefers = _pageModel->descriptionsEnabled.get();
    BVPDescriptionsViewModel& m = *_pageModel;
    m.updateProgrammatically([&m, prefers] { m.descriptionsEnabled = prefers; });
    // A refused write (management forces the key) shows the stored value again.
    writeQuietly([prefers] {
        // A refused write returns before the post, so listeners hear only of changes that took
        // effect.
        if (!MA::setPrefersDescriptiveVideo(prefers)) return false;
        Platform::Services::current().distributedCenter().post(
            QString::fromLatin1(BVDomainSoundSettingsDidChangeNotification));
        return true;
    });
}

#include "moc_BVPDescriptionsViewController.cpp"
