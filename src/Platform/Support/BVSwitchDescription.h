#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <limits>
#include <optional>

// A switch as switch control stores it: a dictionary naming the input (its
// trigger type and switch value), the device it came from (copied from the
// device's properties when it was captured) and what the user gave it (a
// nickname, the actions, an application or a shortcut). The key texts are
// the support library's; callers go through the accessors below and read
// only the few keys named here directly.
using BVSwitchDescription = QVariantMap;

inline constexpr char BVSwitchTriggerTypeKey[] = "TriggerType";
inline constexpr char BVSwitchValueKey[] = "SwitchValue";
inline constexpr char BVSwitchValueKeyCodeKey[] = "KeyCode";
inline constexpr char BVSwitchValueModifiersKey[] = "Modifiers";
inline constexpr char BVSwitchValueHIDButtonNumberKey[] = "ButtonNumber";
inline constexpr char BVSwitchControlValueRemoteDeviceNameKey[] = "RemoteDeviceName";
inline constexpr char BVSwitchHIDBuiltInKey[] = "BuiltIn";
inline constexpr char BVSwitchHIDProductNameKey[] = "ProductName";
inline constexpr char BVSwitchHIDManufacturerKey[] = "Manufacturer";
inline constexpr char BVSwitchHIDVendorIDKey[] = "VendorID";
inline constexpr char BVSwitchHIDProductIDKey[] = "ProductID";
// What the device reported for a text property it has no value for.
inline constexpr char BVSwitchHIDFieldIsEmpty[] = "<none>";

// Kinds of input (BVSwitchTriggerTypeKey).
enum BVSwitchTriggerType : int {
    BVSwitchTriggerSingleKey = 1,          // a key without modifiers; value: the key code
    BVSwitchTriggerKeyCombination = 2,  // value: {KeyCode, Modifiers}
    BVSwitchTriggerMouseButton = 3,     // value: the button number (0 left, 1 right)
    BVSwitchTriggerHIDButton = 4,       // value: {ButtonNumber}
    BVSwitchTriggerRemoteDevice = 6,    // value: {RemoteDeviceName}
};

// The modifier flags a key-combination switch keeps.
inline constexpr std::uint32_t BVSwitchModifierMask = 0x1E0000;
// A device button without a number.
inline constexpr std::uint64_t BVSwitchNotFound = std::uint64_t(std::numeric_limits<std::int64_t>::max());

// Our device maker's numbers (neither is another maker's): its USB vendor
// identifier, and the product identifier of its internal keyboard and trackpad.
inline constexpr int BVSwitchMakerVendorID = 0xFFF1;
inline constexpr int BVSwitchMakerInternalKeyboardTrackpadProductID = 0x0B1E;

// Readers answer an invalid QVariant (or an empty text) for a field that is
// absent or of another type; setters with an invalid value remove the field.
QVariant bvSwitch_triggerType(const BVSwitchDescription& description);
void bvSwitch_setTriggerType(BVSwitchDescription& description, const QVariant& type);
QVariant bvSwitch_switchValue(const BVSwitchDescription& description);
void bvSwitch_setSwitchValue(BVSwitchDescription& description, const QVariant& value);
// The key code of a key (type 1) or key-combination (type 2) switch; 0 otherwise.
std::uint16_t bvSwitch_keyCode(const BVSwitchDescription& description);
// The modifier flags of a key-combination switch; 0 otherwise.
std::uint32_t bvSwitch_modifiers(const BVSwitchDescription& description);
// The button number of a device-button switch; BVSwitchNotFound otherwise.
std::uint64_t bvSwitch_buttonNumber(const BVSwitchDescription& description);
QString bvSwitch_nickname(const BVSwitchDescription& description);
bool bvSwitch_hasNickname(const BVSwitchDescription& description);
void bvSwitch_setNickname(BVSwitchDescription& description, const QString& nickname);
QString bvSwitch_nameLocalizedKey(const BVSwitchDescription& description);
void bvSwitch_setNameLocalizedKey(BVSwitchDescription& description, const QString& key);
void bvSwitch_removeNameLocalizedKey(BVSwitchDescription& description);
// The action numbers (non-numbers are skipped).
QList<int> bvSwitch_actions(const BVSwitchDescription& description);
void bvSwitch_setSwitchActions(BVSwitchDescription& description, const QList<int>& actions);
QUrl bvSwitch_actionURL(const BVSwitchDescription& description);
void bvSwitch_setActionURL(BVSwitchDescription& description, const QUrl& url);
QString bvSwitch_shortcutIdentifier(const BVSwitchDescription& description);
void bvSwitch_setShortcutIdentifier(BVSwitchDescription& description, const QString& identifier);
QVariant bvSwitch_pressHoldOption(const BVSwitchDescription& description);
void bvSwitch_setPressHoldOption(BVSwitchDescription& description, const QVariant& option);
QString bvSwitch_uuid(const BVSwitchDescription& description);
void bvSwitch_setUUID(BVSwitchDescription& description, const QString& uuid);
QVariant bvSwitch_productID(const BVSwitchDescription& description);
// The device fields, as the device reported them (an invalid value removes one).
void bvSwitch_setBuiltIn(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setProductName(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setManufacturer(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setVendorID(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setProductID(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setVendorIDSource(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setLocationID(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setSerialNumber(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setTransport(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setHidKind(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setInterfaceID(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setSubInterfaceID(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setServiceID(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setPrimaryUsage(BVSwitchDescription& description, const QVariant& value);
void bvSwitch_setPrimaryUsagePage(BVSwitchDescription& description, const QVariant& value);
QVariant bvSwitch_locationID(const BVSwitchDescription& description);

// Whether a stored value is a description (a dictionary with a trigger type).
bool bvSwitch_isDescription(const QVariant& value);

class BVSwitchUtilities {
public:
    // The conflict rule. Two descriptions conflict when they have the same
    // trigger type and the same input (key code and, for a combination, the
    // modifiers; button number; remote device name) and, when both name a
    // device model (a product ID), the same vendor and product. Within the
    // same feature a description never conflicts with an entry that has its
    // own identity (the switch being edited); across features identities
    // are not compared, since each feature keeps records of its own.
    // True on a conflict, with the index of the first conflicting entry.
    static bool switchHIDDictionaryConflicts(const BVSwitchDescription& description,
                                             const QList<BVSwitchDescription>& others, bool withinSameFeature,
                                             int* outConflictingIndex = nullptr);
    // The input (trigger type plus value) of two descriptions is the same.
    static bool sameInput(const BVSwitchDescription& a, const BVSwitchDescription& b);
};
