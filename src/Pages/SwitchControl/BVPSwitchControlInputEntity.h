#pragma once

#include "Platform/Support/BVSwitchDescription.h"

#include <QString>
#include <cstdint>
#include <optional>

// One row of switch control's switch list: a group heading or a switch with
// the action key it is stored under. Main thread only.
class BVPSwitchControlInputEntity {
public:
    BVPSwitchControlInputEntity() = default;
    BVPSwitchControlInputEntity(std::int64_t index, std::optional<QString> actionKey)
        : _index(index), _actionKey(std::move(actionKey)) {}

    std::int64_t index() const { return _index; }
    void setIndex(std::int64_t index) { _index = index; }
    const std::optional<QString>& actionKey() const { return _actionKey; }
    void setActionKey(std::optional<QString> key) { _actionKey = std::move(key); }
    bool isHeader() const { return _isHeader; }
    void setIsHeader(bool header) { _isHeader = header; }
    bool isRequired() const { return _isRequired; }
    void setIsRequired(bool required) { _isRequired = required; }

    // The description; the first read of a row without one makes an empty
    // one with a fresh identity.
    BVSwitchDescription& deviceSettings();
    // The description if there is one (never made here).
    const std::optional<BVSwitchDescription>& storedDeviceSettings() const { return _deviceSettings; }
    void setDeviceSettings(const BVSwitchDescription& settings) { _deviceSettings = settings; }

    // Takes index, key, flags and a copy of the other's description (made
    // there first), and the stored switch the other row stands for.
    void setWithEntity(BVPSwitchControlInputEntity& other);
    // Back to a new, empty row (index −1, no key, no description, no origin).
    void clear();
    // The stored switch an edit started from: its key and description as they
    // were read (none for a new switch). Positions change when the table is
    // read again; this finds the switch.
    struct Origin {
        QString actionKey;
        BVSwitchDescription description;
    };
    const std::optional<Origin>& origin() const { return _origin; }
    // A row that is neither heading nor required, with no key, index −1 and
    // a description of fewer than two entries.
    bool isEmpty() const;
    // Select, run, stop or step: actions switch control defines itself.
    bool hasSystemDefinedAction() const;
    // The heading's group name, or the switch's action.
    std::optional<QString> title();
    std::optional<QString> switchCustomName();
    std::optional<QString> switchName();
    bool isExternal() const { return true; }
    bool isRemoteSwitch();
    std::optional<QString> remoteDeviceName();
    // Same index, same action key and same switch name (a side with no key
    // or no name equals nothing, itself included).
    bool isEqual(BVPSwitchControlInputEntity& other);
    QString description();

private:
    std::int64_t _index = -1;
    std::optional<QString> _actionKey;
    bool _isHeader = false;
    bool _isRequired = false;
    std::optional<BVSwitchDescription> _deviceSettings;
    std::optional<Origin> _origin;
};
