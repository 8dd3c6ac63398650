#include "Platform/Support/BVSwitchControl.h"

#include "Platform/Log.h"
#include "Platform/Support/BVPointerControlSwitches.h"

namespace {

struct SwitchControlActionKeyNumber {
    const char* key;
    int number;
};

constexpr SwitchControlActionKeyNumber kSwitchControlActionKeys[] = {
    {BVSwitchControlActionRunKey, 1},           {BVSwitchControlActionSelectKey, 2},
    {BVSwitchControlActionStepKey, 3},          {BVSwitchControlActionStopKey, 4},
    {BVSwitchControlActionOpenApplicationKey, 5}, {BVSwitchControlActionRunShortcutKey, 6},
};

const BVSetting<QVariantMap>& switchControlTableSetting() {
    static const BVSetting<QVariantMap> setting{BVSwitchControlDeviceInputsKey, BVSwitchSettingsDomain, {}};
    return setting;
}

const BVSetting<QVariantList>& userSwitchesSetting() {
    static const BVSetting<QVariantList> setting{BVUserSwitchesKey, BVSwitchSettingsDomain, {}};
    return setting;
}

const char* userSwitchKindName(BVUserSwitch::Kind kind) {
    switch (kind) {
    case BVUserSwitch::Kind::hid: return "hid";
    case BVUserSwitch::Kind::expression: return "expression";
    case BVUserSwitch::Kind::plain: break;
    }
    return "plain";
}

bool userSwitchIsCount(const QVariant& value) {
    return (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
            value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong) &&
           value.toLongLong() >= 0;
}

} // namespace

int BVSwitchControlActionNumberForKey(const QString& actionKey) {
    for (const auto& entry : kSwitchControlActionKeys)
        if (actionKey == QLatin1String(entry.key)) return entry.number;
    return 0;
}

QString BVSwitchControlActionKeyForNumber(int action) {
    for (const auto& entry : kSwitchControlActionKeys)
        if (entry.number == action) return QString::fromLatin1(entry.key);
    return {};
}

QVariantMap BVSwitchControlCopyDeviceInputs() { return switchControlTableSetting().get(); }

bool BVSwitchControlSetDeviceInputs(const QVariantMap& table) { return switchControlTableSetting().set(table); }

bool BVSwitchControlDeviceInputsIsForced() { return switchControlTableSetting().isForced(); }

QList<BVSwitchDescription> BVSwitchControlDescriptionsForActionKey(const QVariantMap& table, const QString& actionKey) {
    QList<BVSwitchDescription> descriptions;
    const QVariant entry = table.value(actionKey);
    if (entry.typeId() != QMetaType::QVariantList) return descriptions;
    for (const QVariant& item : entry.toList())
        if (bvSwitch_isDescription(item)) descriptions.append(item.toMap());
    return descriptions;
}

QList<BVSwitchDescription> BVSwitchControlSwitchDictionaries() {
    const QVariantMap table = BVSwitchControlCopyDeviceInputs();
    QList<BVSwitchDescription> descriptions;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        descriptions += BVSwitchControlDescriptionsForActionKey(table, it.key());
    return descriptions;
}

QVariantMap BVUserSwitch::toVariant() const {
    QVariantMap map{{"Kind", userSwitchKindName(kind)},
                    {"UUID", uuid},
                    {"CustomName", customName},
                    {"CustomNameIsLocalized", customNameIsLocalized},
                    {"ActionType", qlonglong(actionType)},
                    {"Action", qlonglong(action)},
                    {"Enabled", enabled}};
    if (hidDictionary) map.insert("HIDDictionary", *hidDictionary);
    if (expression) map.insert("Expression", qlonglong(*expression));
    return map;
}

std::optional<BVUserSwitch> BVUserSwitch::fromVariant(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap map = value.toMap();
    BVUserSwitch result;
    const QString kind = map.value("Kind").toString();
    if (kind == "hid") result.kind = Kind::hid;
    else if (kind == "expression") result.kind = Kind::expression;
    else if (kind != "plain") return std::nullopt;
    if (map.value("UUID").typeId() != QMetaType::QString || !userSwitchIsCount(map.value("ActionType")) ||
        !userSwitchIsCount(map.value("Action")))
        return std::nullopt;
    result.uuid = map.value("UUID").toString();
    result.customName = map.value("CustomName").toString();
    result.customNameIsLocalized = map.value("CustomNameIsLocalized").toBool();
    result.actionType = unsigned(map.value("ActionType").toLongLong());
    result.action = unsigned(map.value("Action").toLongLong());
    result.enabled = !map.contains("Enabled") || map.value("Enabled").toBool();
    if (result.isHID() && map.value("HIDDictionary").typeId() == QMetaType::QVariantMap)
        result.hidDictionary = map.value("HIDDictionary").toMap();
    if (result.isExpression() && userSwitchIsCount(map.value("Expression")))
        result.expression = unsigned(map.value("Expression").toLongLong());
    return result;
}

QList<BVUserSwitch> BVUserSwitchListCopy(const BVSetting<QVariantList>& setting) {
    QList<BVUserSwitch> switches;
    for (const QVariant& entry : setting.get()) {
        if (auto decoded = BVUserSwitch::fromVariant(entry)) switches.append(*decoded);
        else BVLOG_ERROR() << "BrivelPrefs: a stored user switch of " << setting.key << " does not decode; it is skipped and kept";
    }
    return switches;
}

bool BVUserSwitchListSet(const BVSetting<QVariantList>& setting, const QList<BVUserSwitch>& switches) {
    return setting.update([&](const QVariantList& stored) {
        QVariantList list;
        for (const QVariant& entry : stored)
            if (!BVUserSwitch::fromVariant(entry)) list.append(entry);
        for (const BVUserSwitch& userSwitch : switches) list.append(userSwitch.toVariant());
        return list;
    });
}

QList<BVUserSwitch> BVUserSwitchesCopy() { return BVUserSwitchListCopy(userSwitchesSetting()); }

bool BVUserSwitchesSet(const QList<BVUserSwitch>& switches) { return BVUserSwitchListSet(userSwitchesSetting(), switches); }

QList<BVUserSwitch> BVEnabledUserSwitchesForActionType(unsigned actionType) {
    QList<BVUserSwitch> enabled;
    QList<BVUserSwitch> candidates = BVUserSwitchesCopy();
    if (actionType == BVUserSwitchActionTypeAlternateMouseButtons) candidates += BVAlternateMouseButtonsSwitches();
    if (actionType == BVUserSwitchActionTypeHeadMouse) candidates += BVEnabledHeadMouseSwitches();
    for (const BVUserSwitch& userSwitch : candidates)
        if (userSwitch.enabled && userSwitch.actionType == actionType) enabled.append(userSwitch);
    return enabled;
}

QList<BVUserSwitch> BVUserSwitchesForActionType(unsigned actionType) {
    QList<BVUserSwitch> candidates = BVUserSwitchesCopy();
    if (actionType == BVUserSwitchActionTypeAlternateMouseButtons) candidates += BVAlternateMouseButtonsSwitches();
    if (actionType == BVUserSwitchActionTypeHeadMouse) candidates += BVHeadMouseSwitches();
    QList<BVUserSwitch> ofType;
    for (const BVUserSwitch& userSwitch : candidates)
        if (userSwitch.actionType == actionType) ofType.append(userSwitch);
    return ofType;
}
