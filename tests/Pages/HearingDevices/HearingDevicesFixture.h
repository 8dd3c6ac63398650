#pragma once

#include "Pages/HearingDevices/BVPHearingAidsViewController.h"
#include "Pages/HearingDevices/BVPHearingAidsViewVistra.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Simulated/SimulatedBluetoothManager.h"
#include "Platform/Simulated/SimulatedBluetoothPairing.h"
#include "Platform/Simulated/SimulatedHearingAids.h"
#include "Support/ClassicAlerts.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"

#include <memory>

// A widget of the page that assistive technology names so.
inline bool hearingHasWidgetNamed(QWidget& root, const QString& name) {
    for (const QWidget* w : root.findChildren<QWidget*>())
        if (w->isVisible() && w->accessibleName() == name) return true;
    return false;
}

// The hearing-devices family's fixture: test services with the simulated
// hearing-aid server, settings, Bluetooth and discovery, and the controller
// and page as the registry makes them (registeredOwner, openRegisteredPage).
// Handlers run on another thread (as the platform's do) and hop to the main
// queue, which settle() runs.
class HearingDevicesTest : public PageTest<> {
protected:
    // The controller the registered page shares; the first ask lets the
    // handlers it registers answer.
    BVPHearingAidsViewController& controller() {
        BVPHearingAidsViewController& made = registeredOwner<BVPHearingAidsViewController>();
        if (!_made) {
            _made = true;
            settle();
        }
        return made;
    }
    // Drops the controller (with every page object of these services); the
    // next ask makes another.
    void destroyController() {
        BVPPageObjects().clear();
        _made = false;
    }
    // The page built as the registry builds it, shown (which starts scanning).
    Vistra::Inspector showPage() {
        controller();
        return openRegisteredPage(BVPPanel::hearingAids);
    }
    BVPHearingAidsViewModel& model() { return *controller().model(); }
    BVPCustomizableHearingAidsListEntry& paired() { return model().currentlyPairedHearingAids(); }

    Platform::SimulatedHearingAidServer& server() { return Platform::SimulatedHearingAidServer::shared(); }
    Platform::SimulatedHearingAidSettings& settings() { return Platform::SimulatedHearingAidSettings::shared(); }
    Platform::SimulatedBluetoothManager& bluetooth() { return Platform::SimulatedBluetoothManager::shared(); }
    Platform::SimulatedBluetoothPairingAgent& agent() { return Platform::SimulatedBluetoothPairingAgent::shared(); }
    Platform::SimulatedBluetoothDiscovery& discovery() { return Platform::SimulatedBluetoothDiscovery::shared(); }

    // A pair of hearing aids: both ears connected and available, every
    // volume-like property and tone available on both, combined controls.
    static Platform::HearingAidDevicePtr makePair(const QString& identifier = QStringLiteral("HA-1")) {
        using namespace Platform;
        auto d = std::make_shared<HearingAidDevice>();
        d->identifier = identifier;
        d->name = QStringLiteral("Sol Pair");
        d->paired = true;
        d->connected = true;
        d->left.peripheral = identifier + QStringLiteral("-L");
        d->right.peripheral = identifier + QStringLiteral("-R");
        d->manufacturers = {QStringLiteral("Acme"), QStringLiteral("Acme")};
        d->models = {QStringLiteral("X1"), QStringLiteral("X1")};
        for (HearingAidDevice::Ear* ear : {&d->left, &d->right}) {
            ear->connected = ear->available = true;
            ear->battery = 0.5;
            ear->availableProperties = {HearingProperty::leftMixedVolume,   HearingProperty::leftMicrophoneVolume,
                                        HearingProperty::leftSensitivity,   HearingProperty::leftStreamVolume,
                                        HearingProperty::treble,            HearingProperty::bass};
        }
        d->combinedSupport = {HearingProperty::leftMixedVolume, HearingProperty::leftMicrophoneVolume,
                              HearingProperty::leftSensitivity, HearingProperty::leftStreamVolume};
        d->supportsCombinedVolumes = true;
        d->supportsCombinedPresets = true;
        return d;
    }

    // The user's paired hearing aids, recorded in the settings.
    void recordPairing() { settings().setPairedHearingAids(QVariantMap{{"Name", "Sol Pair"}}); }

    // The page is shown and the server lists devices; everything settles.
    void showAndList(const Platform::HearingAidDevices& devices) {
        server().setNearbyDevices(devices);
        controller().viewDidAppear();
        settle();
    }
    // A paired, connected device made the controller's paired device.
    Platform::HearingAidDevicePtr pairedDevice() {
        recordPairing();
        auto d = makePair();
        showAndList({d});
        return d;
    }

    // Writes a value of the hearing-aid settings as another process would.
    void writeSettingAsAnotherProcess(const char* key, const QVariant& value) {
        writeAsAnotherProcess(services(), QString::fromLatin1(Platform::SimulatedHearingAidSettings::kDomain),
                              {{QString::fromLatin1(key), value}});
        settle();
    }

    // The shown alert's message, and a press of its button with that title.
    QString alertText() { return shownAlertText(controller().lastAlert()); }
    bool pressAlertButton(const QString& title) {
        if (!clickAlertButton(controller().lastAlert(), title)) return false;
        settle();
        return true;
    }

private:
    bool _made = false;
};
