#pragma once

#include "Platform/Support/BVKeyboardSettingsDomains.h"
#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSwitchDescription.h"
#include "Platform/Support/BVUserSwitch.h"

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
// Stores the change an editor made from base (the table as it read or last
// wrote it) to table, merged switch by switch into the table stored now:
// switches another window stored meanwhile, and entries that are not
// switches, are kept. False when management forces it (nothing written).
bool BVSwitchControlMergeDeviceInputs(const QVariantMap& base, const QVariantMap& table);
bool BVSwitchControlDeviceInputsIsForced();
// The descriptions of the table under one key (non-descriptions skipped).
QList<BVSwitchDescription> BVSwitchControlDescriptionsForActionKey(const QVariantMap& table, const QString& actionKey);
// Every description of the stored table, in key order.
QList<BVSwitchDescription> BVSwitchControlSwitchDictionaries();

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
