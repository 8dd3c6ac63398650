/*
 * Converts user switches to and from stored variant maps, and reads, replaces or merges whole
 * stored lists of them. fromVariant decides what counts as a switch: reading skips an entry it
 * rejects, and replacing the list carries that entry over unchanged. Both ways of writing work on
 * the list as it is stored at that moment, inside an update callback.
 */
#include "Platform/Support/BVUserSwitch.h"

#include "Platform/Log.h"
#include "Platform/StoredListMerge.h"

namespace {

// fromVariant compares against these same texts, so a new kind has to be added in both places.
const char* userSwitchKindName(BVUserSwitch::Kind kind) {
    switch (kind) {
    case BVUserSwitch::Kind::hid: return "hid";
    case BVUserSwitch::Kind::expression: return "expression";
    case BVUserSwitch::Kind::plain: break;
    }
    return "plain";
}

// Accepts integer types only: a 3 stored as a double or as text is refused, as is -1.
bool userSwitchIsCount(const QVariant& value) {
    return (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
            value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong) &&
           value.toLongLong() >= 0;
}

} // namespace

QVariantMap BVUserSwitch::toVariant() const {
    QVariantMap map{{"Kind", userSwitchKindName(kind)},
                    {"UUID", uuid},
                    {"CustomName", customName},
                    {"CustomNameIsLocalized", customNameIsLocalized},
                    {"ActionType", qlonglong(actionType)},
                    {"Action", qlonglong(action)},
                    {"Enabled", enabled}};
    // Unset optionals leave their key out. fromVariant reads each of the two back only for its own
    // kind.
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
    // Without a text UUID and both action numbers the whole entry is rejected. The other fields
    // fall back to a default instead.
    if (map.value("UUID").typeId() != QMetaType::QString || !userSwitchIsCount(map.value("ActionType")) ||
        !userSwitchIsCount(map.value("Action")))
        return std::nullopt;
    result.uuid = map.value("UUID").toString();
    result.customName = map.value("CustomName").toString();
    result.customNameIsLocalized = map.value("CustomNameIsLocalized").toBool();
    result.actionType = unsigned(map.value("ActionType").toLongLong());
    result.action = unsigned(map.value("Action").toLongLong());
    // An entry without the Enabled key counts as enabled.
    result.enabled = !map.contains("Enabled") || map.value("Enabled").toBool();
    // A missing or malformed dictionary leaves the field unset but keeps the switch.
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

// Entries that do not decode are kept and move to the front. With X undecodable, a stored X, A, B
// set to B, C becomes X, B, C.
bool BVUserSwitchListSet(const BVSetting<QVariantList>& setting, const QList<BVUserSwitch>& switches) {
    return setting.update([&](const QVariantList& stored) {
        QVariantList list;
        for (const QVariant& entry : stored)
            if (!BVUserSwitch::fromVariant(entry)) list.append(entry);
        for (const BVUserSwitch& userSwitch : switches) list.append(userSwitch.toVariant());
        return list;
    });
}

// Where BVUserSwitchListSet replaces every decodable entry, this hands the merge three lists: base
// as the state before, switches as the state after, and what is stored now.
bool BVUserSwitchListMerge(const BVSetting<QVariantList>& setting, const QList<BVUserSwitch>& base,
                           const QList<BVUserSwitch>& switches) {
    const auto stored = [](const QList<BVUserSwitch>& list) {
        QVariantList out;
        for (const BVUserSwitch& userSwitch : list) out.append(userSwitch.toVariant());
        return out;
    };
    // Entries are identified by UUID; one that does not decode has no key.
    const auto uuidKey = [](const QVariant& entry) -> std::optional<QString> {
        const std::optional<BVUserSwitch> decoded = BVUserSwitch::fromVariant(entry);
        if (!decoded) return std::nullopt;
        return decoded->uuid;
    };
    // Both lists are encoded with toVariant, giving them the same form as stored entries.
    const QVariantList before = stored(base);
    const QVariantList after = stored(switches);
    return BVSettingStore::updateList(setting.key, setting.domain, QMetaType::QVariantList,
                                      QStringLiteral("Switches"), [&](const QVariant& current) {
                                          return QVariant(Platform::mergeStoredListChange(before, after, current, uuidKey));
                                      });
}
