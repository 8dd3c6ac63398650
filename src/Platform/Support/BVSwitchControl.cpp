/*
 * Stores and looks up two sets of switches in the switch settings domain: a table from action key
 * to descriptions, and a flat list of user switches. The table is handed out unfiltered, and the
 * functions that extract descriptions skip what is not one. A plain set replaces the whole table,
 * while a merge applies only the caller's own change to what is stored at that moment. Queries by
 * action type add the pointer features' switches to the user switches, then filter the combined
 * list.
 */
#include "Platform/Support/BVSwitchControl.h"

#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/StoredListMerge.h"
#include "Platform/Support/BVPointerControlSwitches.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace {

struct SwitchControlActionKeyNumber {
    const char* key;
    int number;
};

// Both lookups below scan this table, so keys and numbers convert back and forth. Each number must
// stay unique, and none may be 0, the answer for an unknown key.
constexpr SwitchControlActionKeyNumber kSwitchControlActionKeys[] = {
    {BVSwitchControlActionRunKey, 1},           {BVSwitchControlActionSelectKey, 2},
    {BVSwitchControlActionStepKey, 3},          {BVSwitchControlActionStopKey, 4},
    {BVSwitchControlActionOpenApplicationKey, 5}, {BVSwitchControlActionRunShortcutKey, 6},
};

// Built on the first call and then shared, so the plain read, the whole write and the forced check
// agree on key, domain and empty default.
const BVSetting<QVariantMap>& switchControlTableSetting() {
    static const BVSetting<QVariantMap> setting{BVSwitchControlDeviceInputsKey, BVSwitchSettingsDomain, {}};
    return setting;
}

const BVSetting<QVariantList>& userSwitchesSetting() {
    static const BVSetting<QVariantList> setting{BVUserSwitchesKey, BVSwitchSettingsDomain, {}};
    return setting;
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

bool BVSwitchControlMergeDeviceInputs(const QVariantMap& base, const QVariantMap& table) {
    // A switch has no identifier: it is known by all it holds, as stored (an
    // integer read back is the same switch as the one written).
    const auto switchKey = [](const QVariant& item) -> std::optional<QString> {
        if (!bvSwitch_isDescription(item)) return std::nullopt;
        const std::optional<QByteArray> stored = Platform::PropertyList::write(item);
        if (!stored) return std::nullopt;
        // The digest of the serialised form serves as a compact identity: descriptions that
        // serialise alike share a key, and one with an edited field no longer matches its earlier
        // self.
        return QString::fromLatin1(QCryptographicHash::hash(*stored, QCryptographicHash::Sha1).toHex());
    };
    // The merge works on the value handed to the callback, not on an earlier read. With base {A},
    // table {A, B} and {A, C} now stored under one action, the change is the addition of B, and C
    // stays.
    return BVSettingStore::updateList(BVSwitchControlDeviceInputsKey, BVSwitchSettingsDomain, QMetaType::QVariantMap,
                                      QStringLiteral("Switch Control switches"), [&](const QVariant& current) {
                                          return QVariant(Platform::mergeStoredTableChange(base, table, current, switchKey));
                                      });
}

bool BVSwitchControlDeviceInputsIsForced() { return switchControlTableSetting().isForced(); }

QList<BVSwitchDescription> BVSwitchControlDescriptionsForActionKey(const QVariantMap& table, const QString& actionKey) {
    QList<BVSwitchDescription> descriptions;
    const QVariant entry = table.value(actionKey);
    // A missing key yields an invalid variant, which fails this test just as an entry of another
    // type does; both give an empty list.
    if (entry.typeId() != QMetaType::QVariantList) return descriptions;
    for (const QVariant& item : entry.toList())
        if (bvSwitch_isDescription(item)) descriptions.append(item.toMap());
    return descriptions;
}

QList<BVSwitchDescription> BVSwitchControlSwitchDictionaries() {
    const QVariantMap table = BVSwitchControlCopyDeviceInputs();
    QList<BVSwitchDescription> descriptions;
    // The map iterates by key text, not by action number, so the open-application switches (5)
    // come before the run switches (1). Keys without an action number are visited too.
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        descriptions += BVSwitchControlDescriptionsForActionKey(table, it.key());
    return descriptions;
}

QList<BVUserSwitch> BVUserSwitchesCopy() { return BVUserSwitchListCopy(userSwitchesSetting()); }

bool BVUserSwitchesSet(const QList<BVUserSwitch>& switches) { return BVUserSwitchListSet(userSwitchesSetting(), switches); }

QList<BVUserSwitch> BVEnabledUserSwitchesForActionType(unsigned actionType) {
    QList<BVUserSwitch> enabled;
    QList<BVUserSwitch> candidates = BVUserSwitchesCopy();
    if (actionType == BVUserSwitchActionTypeAlternateMouseButtons) candidates += BVAlternateMouseButtonsSwitches();
    if (actionType == BVUserSwitchActionTypeHeadMouse) candidates += BVEnabledHeadMouseSwitches();
    // Appended switches pass the same test as the user's own, so one that is disabled or of
    // another type is dropped whichever list it came from.
    for (const BVUserSwitch& userSwitch : candidates)
        if (userSwitch.enabled && userSwitch.actionType == actionType) enabled.append(userSwitch);
    return enabled;
}

QList<BVUserSwitch> BVUserSwitchesForActionType(unsigned actionType) {
    QList<BVUserSwitch> candidates = BVUserSwitchesCopy();
    if (actionType == BVUserSwitchActionTypeAlternateMouseButtons) candidates += BVAlternateMouseButtonsSwitches();
    // Takes the full head-pointer list, where the enabled query takes only the switches that are
    // on.
    if (actionType == BVUserSwitchActionTypeHeadMouse) candidates += BVHeadMouseSwitches();
    QList<BVUserSwitch> ofType;
    for (const BVUserSwitch& userSwitch : candidates)
        if (userSwitch.actionType == actionType) ofType.append(userSwitch);
    return ofType;
}
