/*
 * Reads and writes the fields of a switch description, a plain variant map, and compares two
 * descriptions by their input. The readers check the type of what is stored, so a field of the
 * wrong type mostly reads as absent, while the setters store what they are given. The key code,
 * modifier and button readers look at the trigger type first, because it decides what shape the
 * switch value has. sameInput builds on those readers, and the conflict search builds on
 * sameInput, adding identity and device model.
 */
#include "Platform/Support/BVSwitchDescription.h"

#include "Platform/ValueTransformer.h"

namespace {

// These texts are the keys inside stored dictionaries. Changing one leaves values stored under the
// old text unread.
constexpr char kSwitchNicknameKey[] = "Nickname";
constexpr char kSwitchNameLocalizedKey[] = "NameLocalizedKey";
constexpr char kSwitchActionsKey[] = "Actions";
constexpr char kSwitchActionURLKey[] = "ActionURL";
constexpr char kSwitchShortcutKey[] = "ShortcutIdentifier";
constexpr char kSwitchPressHoldKey[] = "PressHoldOption";
constexpr char kSwitchUUIDKey[] = "UUID";
constexpr char kSwitchVendorIDSourceKey[] = "VendorIDSource";
constexpr char kSwitchLocationIDKey[] = "LocationID";
constexpr char kSwitchSerialNumberKey[] = "SerialNumber";
constexpr char kSwitchTransportKey[] = "Transport";
constexpr char kSwitchHIDKindKey[] = "HIDKind";
constexpr char kSwitchInterfaceIDKey[] = "InterfaceID";
constexpr char kSwitchSubInterfaceIDKey[] = "SubInterfaceID";
constexpr char kSwitchServiceIDKey[] = "ServiceID";
constexpr char kSwitchPrimaryUsageKey[] = "PrimaryUsage";
constexpr char kSwitchPrimaryUsagePageKey[] = "PrimaryUsagePage";

bool switchDescriptionIsNumber(const QVariant& value) { return Platform::ValueTransformer::isNumber(value); }

// An invalid value removes the key, so an absent field is never stored as an empty entry.
void switchDescriptionSet(BVSwitchDescription& description, const char* key, const QVariant& value) {
    if (value.isValid()) description.insert(key, value);
    else description.remove(key);
}

// No conversion takes place: a number stored under a text key gives a null string, not its digits.
QString switchDescriptionText(const BVSwitchDescription& description, const char* key) {
    const QVariant value = description.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// The value is returned as a QVariant so that callers can tell an absent number from a stored 0.
QVariant switchDescriptionNumber(const BVSwitchDescription& description, const char* key) {
    const QVariant value = description.value(key);
    return switchDescriptionIsNumber(value) ? value : QVariant();
}

} // namespace

QVariant bvSwitch_triggerType(const BVSwitchDescription& d) { return switchDescriptionNumber(d, BVSwitchTriggerTypeKey); }
void bvSwitch_setTriggerType(BVSwitchDescription& d, const QVariant& type) { switchDescriptionSet(d, BVSwitchTriggerTypeKey, type); }
// Returned unchecked, since its shape depends on the trigger type: a number for a single key, a
// dictionary for a key combination.
QVariant bvSwitch_switchValue(const BVSwitchDescription& d) { return d.value(BVSwitchValueKey); }
void bvSwitch_setSwitchValue(BVSwitchDescription& d, const QVariant& value) { switchDescriptionSet(d, BVSwitchValueKey, value); }

// The code sits directly in the switch value for type 1 and under KeyCode for type 2. A missing
// trigger type converts to 0, which matches neither. The cast keeps the low 16 bits.
std::uint16_t bvSwitch_keyCode(const BVSwitchDescription& d) {
    const int type = bvSwitch_triggerType(d).toInt();
    const QVariant value = bvSwitch_switchValue(d);
    if (type == BVSwitchTriggerSingleKey && switchDescriptionIsNumber(value)) return std::uint16_t(value.toLongLong());
    if (type == BVSwitchTriggerKeyCombination && value.typeId() == QMetaType::QVariantMap) {
        const QVariant code = value.toMap().value(BVSwitchValueKeyCodeKey);
        if (switchDescriptionIsNumber(code)) return std::uint16_t(code.toLongLong());
    }
    return 0;
}

std::uint32_t bvSwitch_modifiers(const BVSwitchDescription& d) {
    const QVariant value = bvSwitch_switchValue(d);
    if (bvSwitch_triggerType(d).toInt() != BVSwitchTriggerKeyCombination || value.typeId() != QMetaType::QVariantMap)
        return 0;
    const QVariant flags = value.toMap().value(BVSwitchValueModifiersKey);
    return switchDescriptionIsNumber(flags) ? std::uint32_t(flags.toLongLong()) : 0;
}

// An absent, non-numeric or negative number gives BVSwitchNotFound rather than 0, because 0 is
// itself a valid button number here.
std::uint64_t bvSwitch_buttonNumber(const BVSwitchDescription& d) {
    const QVariant value = bvSwitch_switchValue(d);
    if (bvSwitch_triggerType(d).toInt() != BVSwitchTriggerHIDButton || value.typeId() != QMetaType::QVariantMap)
        return BVSwitchNotFound;
    const QVariant number = value.toMap().value(BVSwitchValueHIDButtonNumberKey);
    if (!switchDescriptionIsNumber(number) || number.toLongLong() < 0) return BVSwitchNotFound;
    return std::uint64_t(number.toLongLong());
}

QString bvSwitch_nickname(const BVSwitchDescription& d) { return switchDescriptionText(d, kSwitchNicknameKey); }
// Tests for presence, not content: a nickname set to the empty text still counts as one, which
// bvSwitch_nickname alone cannot show.
bool bvSwitch_hasNickname(const BVSwitchDescription& d) { return d.value(kSwitchNicknameKey).typeId() == QMetaType::QString; }
void bvSwitch_setNickname(BVSwitchDescription& d, const QString& nickname) { d.insert(kSwitchNicknameKey, nickname); }
QString bvSwitch_nameLocalizedKey(const BVSwitchDescription& d) { return switchDescriptionText(d, kSwitchNameLocalizedKey); }
void bvSwitch_setNameLocalizedKey(BVSwitchDescription& d, const QString& key) { d.insert(kSwitchNameLocalizedKey, key); }
void bvSwitch_removeNameLocalizedKey(BVSwitchDescription& d) { d.remove(kSwitchNameLocalizedKey); }

QList<int> bvSwitch_actions(const BVSwitchDescription& d) {
    QList<int> actions;
    for (const QVariant& action : d.value(kSwitchActionsKey).toList())
        if (switchDescriptionIsNumber(action)) actions.append(action.toInt());
    return actions;
}

// An empty list is stored as an empty list; the key is not removed, though bvSwitch_actions reads
// both cases alike.
void bvSwitch_setSwitchActions(BVSwitchDescription& d, const QList<int>& actions) {
    QVariantList list;
    for (int action : actions) list.append(action);
    d.insert(kSwitchActionsKey, list);
}

QUrl bvSwitch_actionURL(const BVSwitchDescription& d) {
    const QString text = switchDescriptionText(d, kSwitchActionURLKey);
    return text.isEmpty() ? QUrl() : QUrl(text);
}

// An empty URL removes the key, which bvSwitch_actionURL reads back as an empty URL.
void bvSwitch_setActionURL(BVSwitchDescription& d, const QUrl& url) {
    switchDescriptionSet(d, kSwitchActionURLKey, url.isEmpty() ? QVariant() : QVariant(url.toString()));
}

QString bvSwitch_shortcutIdentifier(const BVSwitchDescription& d) { return switchDescriptionText(d, kSwitchShortcutKey); }
// Only a null text removes the key. An empty but non-null text is stored, and reads back as empty
// too.
void bvSwitch_setShortcutIdentifier(BVSwitchDescription& d, const QString& identifier) {
    switchDescriptionSet(d, kSwitchShortcutKey, identifier.isNull() ? QVariant() : QVariant(identifier));
}
QVariant bvSwitch_pressHoldOption(const BVSwitchDescription& d) { return switchDescriptionNumber(d, kSwitchPressHoldKey); }
void bvSwitch_setPressHoldOption(BVSwitchDescription& d, const QVariant& option) { switchDescriptionSet(d, kSwitchPressHoldKey, option); }
QString bvSwitch_uuid(const BVSwitchDescription& d) { return switchDescriptionText(d, kSwitchUUIDKey); }
void bvSwitch_setUUID(BVSwitchDescription& d, const QString& uuid) { d.insert(kSwitchUUIDKey, uuid); }
QVariant bvSwitch_productID(const BVSwitchDescription& d) { return switchDescriptionNumber(d, BVSwitchHIDProductIDKey); }
// Unlike the product ID, this is passed on with whatever type was stored.
QVariant bvSwitch_locationID(const BVSwitchDescription& d) { return d.value(kSwitchLocationIDKey); }

// The device setters do not check types. A product ID that is not a number is stored, but
// bvSwitch_productID then reports it as absent and the conflict search ignores the model.
void bvSwitch_setBuiltIn(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, BVSwitchHIDBuiltInKey, v); }
void bvSwitch_setProductName(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, BVSwitchHIDProductNameKey, v); }
void bvSwitch_setManufacturer(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, BVSwitchHIDManufacturerKey, v); }
void bvSwitch_setVendorID(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, BVSwitchHIDVendorIDKey, v); }
void bvSwitch_setProductID(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, BVSwitchHIDProductIDKey, v); }
void bvSwitch_setVendorIDSource(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchVendorIDSourceKey, v); }
void bvSwitch_setLocationID(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchLocationIDKey, v); }
void bvSwitch_setSerialNumber(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchSerialNumberKey, v); }
void bvSwitch_setTransport(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchTransportKey, v); }
void bvSwitch_setHidKind(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchHIDKindKey, v); }
void bvSwitch_setInterfaceID(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchInterfaceIDKey, v); }
void bvSwitch_setSubInterfaceID(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchSubInterfaceIDKey, v); }
void bvSwitch_setServiceID(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchServiceIDKey, v); }
void bvSwitch_setPrimaryUsage(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchPrimaryUsageKey, v); }
void bvSwitch_setPrimaryUsagePage(BVSwitchDescription& d, const QVariant& v) { switchDescriptionSet(d, kSwitchPrimaryUsagePageKey, v); }

// Any number will do as the trigger type; it need not be one of the BVSwitchTriggerType values.
bool bvSwitch_isDescription(const QVariant& value) {
    return value.typeId() == QMetaType::QVariantMap && switchDescriptionIsNumber(value.toMap().value(BVSwitchTriggerTypeKey));
}

bool BVSwitchUtilities::sameInput(const BVSwitchDescription& a, const BVSwitchDescription& b) {
    const QVariant typeA = bvSwitch_triggerType(a);
    // Both validity checks are needed: an absent type converts to 0, so without them it would
    // equal a stored type of 0.
    if (!typeA.isValid() || typeA.toInt() != bvSwitch_triggerType(b).toInt() || !bvSwitch_triggerType(b).isValid())
        return false;
    switch (typeA.toInt()) {
    case BVSwitchTriggerSingleKey:
        return bvSwitch_keyCode(a) == bvSwitch_keyCode(b);
    case BVSwitchTriggerKeyCombination:
        // Only flags inside the mask count. Flags 0x100100 and 0x100000 both reduce to 0x100000,
        // so with equal key codes they are the same input.
        return bvSwitch_keyCode(a) == bvSwitch_keyCode(b) &&
               (bvSwitch_modifiers(a) & BVSwitchModifierMask) == (bvSwitch_modifiers(b) & BVSwitchModifierMask);
    case BVSwitchTriggerMouseButton: {
        const QVariant va = bvSwitch_switchValue(a), vb = bvSwitch_switchValue(b);
        // Both values must be numbers, since a missing one would convert to 0 and pass for the
        // left button.
        return switchDescriptionIsNumber(va) && switchDescriptionIsNumber(vb) && va.toLongLong() == vb.toLongLong();
    }
    case BVSwitchTriggerHIDButton:
        // Two descriptions without a usable button number both give BVSwitchNotFound; the first
        // test keeps them from matching each other.
        return bvSwitch_buttonNumber(a) != BVSwitchNotFound && bvSwitch_buttonNumber(a) == bvSwitch_buttonNumber(b);
    case BVSwitchTriggerRemoteDevice: {
        const QString nameA = bvSwitch_switchValue(a).toMap().value(BVSwitchControlValueRemoteDeviceNameKey).toString();
        // An empty name matches nothing, so two remote switches that lack a name are not taken for
        // the same one.
        return !nameA.isEmpty() &&
               nameA == bvSwitch_switchValue(b).toMap().value(BVSwitchControlValueRemoteDeviceNameKey).toString();
    }
    default:
        // Other types, such as 5, have no known value shape, so the whole values are compared as
        // they are.
        return bvSwitch_switchValue(a) == bvSwitch_switchValue(b);
    }
}

// Walks the entries in order and stops at the first conflict. outConflictingIndex is written only
// then, so a caller must not read it after a false result unless it set it beforehand.
bool BVSwitchUtilities::switchHIDDictionaryConflicts(const BVSwitchDescription& description,
                                                     const QList<BVSwitchDescription>& others, bool withinSameFeature,
                                                     int* outConflictingIndex) {
    const QString ownIdentity = bvSwitch_uuid(description);
    const QVariant product = bvSwitch_productID(description);
    for (int i = 0; i < others.size(); ++i) {
        const BVSwitchDescription& other = others[i];
        // The switch being edited is recognised by its UUID. One without a UUID skips nothing, as
        // otherwise it would pass over every entry that also lacks one.
        if (withinSameFeature && !ownIdentity.isEmpty() && bvSwitch_uuid(other) == ownIdentity) continue;
        if (!sameInput(description, other)) continue;
        const QVariant otherProduct = bvSwitch_productID(other);
        // The model can only rule a conflict out, and only when both product IDs are known. With
        // the same input, products 5 and 7 do not conflict, but 5 and an absent product do. A
        // missing vendor ID counts as 0 in this comparison.
        if (product.isValid() && otherProduct.isValid() &&
            (product.toLongLong() != otherProduct.toLongLong() ||
             switchDescriptionNumber(description, BVSwitchHIDVendorIDKey).toLongLong() !=
                 switchDescriptionNumber(other, BVSwitchHIDVendorIDKey).toLongLong()))
            continue;
        if (outConflictingIndex) *outConflictingIndex = i;
        return true;
    }
    return false;
}
