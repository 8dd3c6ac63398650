#pragma once

#include "Platform/Observable.h"

#include <QString>
#include <optional>

class BVPSwitchControlInputEntity;

// One switch as the page's switches table shows it, made from a row of the
// switch list (headings have none).
class BVPSwitchListEntry : public Platform::ObservableObject {
    Q_OBJECT
public:
    explicit BVPSwitchListEntry(QObject* parent = nullptr) : Platform::ObservableObject(parent) {}
    // The entry of a switch row: its index, name (or "switch.generic_title"),
    // remote device, action, group and whether its action can be changed.
    static BVPSwitchListEntry* fromEntity(BVPSwitchControlInputEntity& entity, QObject* parent = nullptr);

    Platform::Published<qint64> id{this, 0};
    Platform::Published<QString> localizedName{this};
    Platform::Published<std::optional<QString>> localizedRemoteDeviceName{this};
    Platform::Published<QString> localizedAction{this};
    Platform::Published<bool> required{this, false};
    Platform::Published<bool> editable{this, false};
};
