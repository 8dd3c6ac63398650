#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSwitchDescription.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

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
// Stores the change an editor made from base (the switches as it read or
// last wrote them) to switches, merged switch by switch (by UUID) into the
// list stored now: switches another window stored meanwhile, and entries
// that do not decode, stay where they are. False when management forces it.
bool BVUserSwitchListMerge(const BVSetting<QVariantList>& setting, const QList<BVUserSwitch>& base,
                           const QList<BVUserSwitch>& switches);
