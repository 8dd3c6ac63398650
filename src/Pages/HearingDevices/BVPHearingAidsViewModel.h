#pragma once

#include "Framework/BVPModel.h"
#include "Pages/HearingDevices/BVPCustomizableHearingAidsListEntry.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// What the hearing-devices page sends its controller.
class BVPHearingAidsViewModelDelegate {
public:
    virtual ~BVPHearingAidsViewModelDelegate() = default;
    // Turns Bluetooth on, whatever the toggle says.
    virtual void enableBluetoothForHearingAids(QObject* sender) = 0;
    // Pairs the nearby device with this identifier (empty: nothing).
    virtual void pairHearingDevice(const QString& identifier) = 0;
    // Forgets the paired device, after a confirmation naming it.
    virtual void forgetHearingAids(const QString& name) = 0;
    virtual void viewDidAppear() = 0;
    virtual void viewDidDisappear() = 0;
};

using BVPHearingAidsListEntryPtr = std::shared_ptr<BVPCustomizableHearingAidsListEntry>;

// The hearing-devices page model: the paired device's entry (one object for
// the model's whole life, its contents replaced), the nearby devices'
// entries, the searching state, the two warnings and the Bluetooth switch.
// The controller writes it inside updateProgrammatically(); the Bluetooth
// switch and the selected identifier tell it on every other assignment.
class BVPHearingAidsViewModel : public BVPModelOf<BVPHearingAidsViewModelDelegate> {
    Q_OBJECT
public:
    explicit BVPHearingAidsViewModel(QObject* parent = nullptr);

    BVPCustomizableHearingAidsListEntry& currentlyPairedHearingAids() { return _paired; }
    const BVPCustomizableHearingAidsListEntry& currentlyPairedHearingAids() const { return _paired; }

    Platform::Published<QList<BVPHearingAidsListEntryPtr>> availableHearingAids{this, {}};
    Platform::Published<bool> shouldSearchForAvailableHearingAids{this, false};
    Platform::Published<bool> showFirstGenJVNWarning{this, false};
    Platform::Published<bool> showLEAWarning{this, false};
    BVField<bool> bluetoothIsEnabled{this, false, tells(&Delegate::enableBluetoothForHearingAids),
                                     BVFieldTells::onEveryAssignment};
    BVField<std::optional<QString>> hearingAidsSelectedUUID{
        this, std::nullopt,
        [this](const std::optional<QString>& identifier) {
            if (Delegate* d = delegate()) d->pairHearingDevice(identifier.value_or(QString()));
        },
        BVFieldTells::onEveryAssignment};

    // The page's own messages to the controller (nothing once it has gone).
    void sendPairHearingDevice(const QString& identifier);
    void sendForgetHearingAids();
    void sendViewDidAppear();
    void sendViewDidDisappear();

private:
    BVPCustomizableHearingAidsListEntry _paired;
};
