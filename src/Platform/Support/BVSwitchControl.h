#pragma once

#include "Platform/Support/BVKeyboardSettingsDomains.h"
#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSwitchDescription.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// Switch control's switches. The switch table maps an action key to the list
// of switch descriptions that perform that action; it is read and written
// whole, in the switch settings domain (BVDomainSwitchSettingsDidChangeNotification).

inline constexpr char BVSwitchControlActionRunKey[] = "SwitchActionRun";
inline constexpr char BVSwitchControlActionSelectKey[] = "SwitchActionSelect";
inline constexpr char BVSwitchControlActionStepKey[] = "SwitchActionStep";
inline constexpr char BVSwitchControlActionStopKey[] = "SwitchActionStop";
inline constexpr char BVSwitchControlActionOpenApplicationKey[] = "SwitchActionOpenApplication";
inline constexpr char BVSwitchControlActionRunShortcutKey[] = "SwitchActionRunShortcut";

inline constexpr char BVSwitchControlDeviceInputsKey[] = "switchControlDeviceInputs";
inline constexpr char BVUserSwitchesKey[] = "userSwitches";

// The action number of an action key (run 1 … run shortcut 6); 0 for any other key.
int BVSwitchControlActionNumberForKey(const QString& actionKey);
// The action key of an action number; empty for any other number.
QString BVSwitchControlActionKeyForNumber(int action);

// The stored switch table as it is: action key → list. Nothing stored, or a
// stored value that is not a dictionary (logged), reads as empty. Entries
// that are not lists and list items that are not descriptions are kept, so
// a write-back of the table keeps them; readers skip them.
QVariantMap BVSwitchControlCopyDeviceInputs();
// Writes the table whole; false when management forces it (nothing written).
bool BVSwitchControlSetDeviceInputs(const QVariantMap& table);
bool BVSwitchControlDeviceInputsIsForced();
// The descriptions of the table under one key (non-descriptions skipped).
QList<BVSwitchDescription> BVSwitchControlDescriptionsForActionKey(const QVariantMap& table, const QString& actionKey);
// Every description of the stored table, in key order.
QList<BVSwitchDescription> BVSwitchControlSwitchDictionaries();

// A switch of pointer control (alternate pointer actions, type 0; head
// pointer, type 1). A device switch carries a switch description, a
// facial-expression switch the expression's code.
struct BVUserSwitch {
    enum class Kind { plain, hid, expression };
    Kind kind = Kind::plain;
    QString uuid;
    QString customName;
    bool customNameIsLocalized = false;
    unsigned actionType = 0;
    unsigned action = 0;
    bool enabled = true;
    std::optional<BVSwitchDescription> hidDictionary;  // hid only
    std::optional<unsigned> expression;                // expression only

    bool isHID() const { return kind == Kind::hid; }
    bool isExpression() const { return kind == Kind::expression; }
    bool operator==(const BVUserSwitch&) const = default;

    // Stored form: {"Kind": "hid" | "expression" | "plain", "UUID",
    // "CustomName", "CustomNameIsLocalized", "ActionType", "Action",
    // "Enabled", "HIDDictionary", "Expression"}.
    QVariantMap toVariant() const;
    // None for anything that is not such a dictionary.
    static std::optional<BVUserSwitch> fromVariant(const QVariant& value);
};

// A list of user switches stored whole under one setting: entries that do
// not decode are skipped (logged) by the read and kept, first, by the write;
// the write is false when management forces the key.
QList<BVUserSwitch> BVUserSwitchListCopy(const BVSetting<QVariantList>& setting);
bool BVUserSwitchListSet(const BVSetting<QVariantList>& setting, const QList<BVUserSwitch>& switches);

// Every stored user switch (entries that do not decode are skipped, logged).
QList<BVUserSwitch> BVUserSwitchesCopy();
// Stores the switches in this order, keeping stored entries that do not
// decode; false when management forces the key.
bool BVUserSwitchesSet(const QList<BVUserSwitch>& switches);
// The enabled switches of one action type, in stored order: those of the
// list above, then those of the feature's own list (alternate pointer
// actions for type 0, the head pointer's that are on for type 1).
QList<BVUserSwitch> BVEnabledUserSwitchesForActionType(unsigned actionType);
// Every switch of one action type, enabled or not, from the same lists in
// the same order.
QList<BVUserSwitch> BVUserSwitchesForActionType(unsigned actionType);
