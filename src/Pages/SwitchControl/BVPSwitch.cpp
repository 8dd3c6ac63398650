/*
 * Turns switch descriptions and user switches into display texts, tells whether two descriptions
 * mean the same switch, and decides whether a switch may be assigned. For an input name the
 * trigger type picks the button or key text, and nameWithButtonString then adds the device. A
 * missing name travels as nullopt, so that callers can fall back to the next best text. Validation
 * runs from secure input through the user switches to switch control's own, stops at the first
 * failure, and builds its messages from the same naming functions. The one lasting state here is
 * the once-flag for registering the action transformers, which must happen before a lookup.
 */
#include "Pages/SwitchControl/BVPSwitch.h"

#include "Framework/BVPUtilities.h"
#include "Platform/KeyNames.h"
#include "Platform/MotionTracker.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Platform/ValueTransformer.h"
#include "Platform/ValueTransformerRegistry.h"

#include <QFileInfo>
#include <QLocale>
#include <mutex>

namespace {

// Control characters first, then white space and line ends.
QString switchTrimmed(const QString& text) {
    // Trimming first would let a control character shield the spaces inside it: a name ending in
    // space, U+0001, space would keep its inner space. Tabs and line feeds are control characters
    // too, so they vanish even in the middle of a text.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control) out.append(c);
    return out.trimmed();
}

// A device text field: present, not the empty marker, text.
QString switchDeviceText(const BVSwitchDescription& description, const char* key) {
    const QVariant value = description.value(key);
    // A number or other non-text value is not converted; callers see the same empty text as for a
    // missing field.
    if (value.typeId() != QMetaType::QString) return {};
    const QString text = value.toString();
    return text == QLatin1String(BVSwitchHIDFieldIsEmpty) ? QString() : text;
}

bool switchIsNumber(const QVariant& value) { return Platform::ValueTransformer::isNumber(value); }

// The key code a key switch holds; a code no key has (0xFFFF) when it holds
// none, or a number no key code is, and for a switch of another kind: a key
// switch without its key is never named, nor taken for, the key of code 0.
constexpr std::uint16_t kSwitchNoKeyCode = 0xFFFF;
std::uint16_t switchStoredKeyCode(const BVSwitchDescription& d) {
    // A missing trigger type converts to 0 here, and so do the other callers' toInt() calls.
    const int type = bvSwitch_triggerType(d).toInt();
    const QVariant value = bvSwitch_switchValue(d);
    QVariant code;
    // A single key holds its code directly, while a combination holds a map with the code inside.
    // For any other kind the variant stays invalid and ends as kSwitchNoKeyCode.
    if (type == BVSwitchTriggerSingleKey) code = value;
    else if (type == BVSwitchTriggerKeyCombination && value.typeId() == QMetaType::QVariantMap)
        code = value.toMap().value(BVSwitchValueKeyCodeKey);
    if (!switchIsNumber(code)) return kSwitchNoKeyCode;
    const long long number = code.toLongLong();
    // The range is tested on the wide number, before narrowing: 65572 would otherwise wrap to 36
    // and pass for a real key. 65535 itself is refused because it is the marker.
    return number >= 0 && number < kSwitchNoKeyCode ? std::uint16_t(number) : kSwitchNoKeyCode;
}

// Writes the number in the default locale without grouping, so button 1234 does not appear as
// "1,234".
QString switchDecimal(long long number) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(number);
}

// Switch-control action texts by number (forward), and the texts a name may
// be read back from (reverse: run shortcut with its ellipsis).
constexpr const char* kSwitchActionForwardKeys[] = {
    "switch.action.run.displayName",  "switch.action.select.displayName",
    "switch.action.step.displayName", "switch.action.stop.displayName",
    "switch.action.openApplication.displayName.elipsis", "switch.action.runShortcut.displayName",
};
// Same order as the forward table, since the position gives the action number in both. Just the
// last entry differs, so a text for action 6 is read back in its ellipsis form.
constexpr const char* kSwitchActionReverseKeys[] = {
    "switch.action.run.displayName",  "switch.action.select.displayName",
    "switch.action.step.displayName", "switch.action.stop.displayName",
    "switch.action.openApplication.displayName.elipsis", "switch.action.runShortcut.displayName.elipsis",
};

// Maps action numbers 1 to 6 to their texts and back. An invalid QVariant means no match in either
// direction, and bvSwitch_actionName relies on that to tell an unknown action from a named one.
class SwitchControlActionStringTransformer final : public Platform::ValueTransformer {
public:
    QMetaType transformedValueClass() const override { return QMetaType::fromType<QString>(); }
    bool allowsReverseTransformation() const override { return true; }
    QVariant transformedValue(const QVariant& value) const override {
        if (!switchIsNumber(value)) return {};
        const long long action = integerValue(value);
        // Actions count from 1 and the table from 0: action 3 reads entry 2, the step text. 0 and
        // 7 are stopped here, before they could index outside the table.
        if (action < 1 || action > 6) return {};
        return BVPLOCSTR(kSwitchActionForwardKeys[action - 1]);
    }
    QVariant reverseTransformedValue(const QVariant& value) const override {
        if (value.typeId() != QMetaType::QString) return {};
        // Compares against the localized texts, and the first match wins. Adding 1 undoes the
        // table offset, so a match at entry 2 gives action 3.
        for (int i = 0; i < 6; ++i)
            if (value.toString() == BVPLOCSTR(kSwitchActionReverseKeys[i])) return i + 1;
        return {};
    }
};

// Lists the set bits of a mask in ascending order: 18 (binary 10010) gives 1 and 4. A mask of 0
// gives an empty list, which is still a valid result, unlike the invalid one for a value that is
// no number.
class SwitchControlActionMaskTransformer final : public Platform::ValueTransformer {
public:
    QMetaType transformedValueClass() const override { return QMetaType::fromType<QVariantList>(); }
    QVariant transformedValue(const QVariant& value) const override {
        if (!switchIsNumber(value)) return {};
        // Read as unsigned so that bit 63 is an ordinary bit: -1 yields all positions from 0 to
        // 63.
        const auto mask = static_cast<unsigned long long>(integerValue(value));
        QVariantList positions;
        // The shifted 1 must be 64 bits wide, as shifting a plain int by 32 or more is undefined.
        for (int bit = 0; bit < 64; ++bit)
            if (mask & (1ULL << bit)) positions.append(bit);
        return positions;
    }
};

// Registers before looking up, because bvSwitch_actionName uses the returned pointer at once.
const Platform::ValueTransformer* switchActionTransformer(const char* name) {
    BVPRegisterSwitchControlValueTransformers();
    return Platform::ValueTransformerRegistry::transformerForName(QString::fromLatin1(name));
}

} // namespace

void BVPRegisterSwitchControlValueTransformers() {
    static std::once_flag once;
    // Threads arriving during the first call wait until both factories are in place, so none can
    // return to a half-filled registry.
    std::call_once(once, [] {
        Platform::ValueTransformerRegistry::registerFactory(
            BVPSwitchControlActionStringValueTransformerName, [] { return std::make_unique<SwitchControlActionStringTransformer>(); });
        Platform::ValueTransformerRegistry::registerFactory(
            BVPSwitchControlActionMaskActionValueTransformerName, [] { return std::make_unique<SwitchControlActionMaskTransformer>(); });
    });
}

// A vendor ID that is missing or not a number counts as another maker's.
bool bvSwitch_isOrvelleDevice(const BVSwitchDescription& d) {
    const QVariant vendor = d.value(BVSwitchHIDVendorIDKey);
    return switchIsNumber(vendor) && vendor.toLongLong() == BVSwitchMakerVendorID;
}

// Any one of three signs is enough: the built-in flag, the product name, or the maker's vendor ID
// with the internal product ID. A flag of 0 does not settle the matter; the other two are still
// tried.
bool bvSwitch_isProbablyBuiltIn(const BVSwitchDescription& d) {
    const QVariant builtIn = d.value(BVSwitchHIDBuiltInKey);
    if (switchIsNumber(builtIn) && builtIn.toBool()) return true;
    if (switchDeviceText(d, BVSwitchHIDProductNameKey).contains(QLatin1String("Internal"), Qt::CaseSensitive)) return true;
    const QVariant product = d.value(BVSwitchHIDProductIDKey);
    // The product ID needs the vendor test beside it, since product IDs are assigned by each
    // vendor and may repeat between vendors.
    return bvSwitch_isOrvelleDevice(d) && switchIsNumber(product) &&
           product.toLongLong() == BVSwitchMakerInternalKeyboardTrackpadProductID;
}

std::optional<QString> bvSwitch_deviceDisplayName(const BVSwitchDescription& d) {
    // Built-in devices get a fixed text in place of their reported names: trackpad for a mouse
    // button, keyboard for every other trigger type.
    if (bvSwitch_isProbablyBuiltIn(d))
        return BVPLOCSTR(bvSwitch_triggerType(d).toInt() == BVSwitchTriggerMouseButton ? "switch.button.builtInTrackpad"
                                                                                         : "switch.button.builtInKeyboard");
    const QString product = switchTrimmed(switchDeviceText(d, BVSwitchHIDProductNameKey));
    // The maker is dropped for Orvelle devices, so those show the product alone, or no name when
    // the product is empty too.
    const QString maker = bvSwitch_isOrvelleDevice(d) ? QString() : switchTrimmed(switchDeviceText(d, BVSwitchHIDManufacturerKey));
    // Both texts go into one arg() call, which fills the places in a single pass; with chained
    // calls a "%2" inside a product name would be taken for a place to fill.
    if (!product.isEmpty() && !maker.isEmpty()) return BVPLOCSTR("switch.deviceDisplayName.format").arg(product, maker);
    if (!product.isEmpty()) return product;
    if (!maker.isEmpty()) return maker;
    return std::nullopt;
}

std::optional<QString> bvSwitch_inputName(const BVSwitchDescription& d) {
    const QVariant product = bvSwitch_productID(d);
    switch (bvSwitch_triggerType(d).toInt()) {
    case BVSwitchTriggerSingleKey:
    case BVSwitchTriggerKeyCombination:
        // Key switches have a value here even without a stored key: kSwitchNoKeyCode is passed on,
        // and nameForKeyCombo has a text for an unknown key.
        return BVPSwitchUtilities::nameForKeyCombo(switchStoredKeyCode(d), bvSwitch_modifiers(d), bvSwitch_deviceDisplayName(d),
                                                   product);
    case BVSwitchTriggerMouseButton: {
        const QVariant value = bvSwitch_switchValue(d);
        // The sign is tested before the cast, as -1 would become a huge unsigned number and be
        // named as an "other" mouse button.
        if (!switchIsNumber(value) || value.toLongLong() < 0) return std::nullopt;
        return BVPSwitchUtilities::nameForMouseButton(std::uint64_t(value.toLongLong()), bvSwitch_deviceDisplayName(d), product);
    }
    case BVSwitchTriggerHIDButton:
        // A button number of BVSwitchNotFound is turned into nullopt by nameForButton.
        return BVPSwitchUtilities::nameForButton(bvSwitch_buttonNumber(d), bvSwitch_deviceDisplayName(d), product);
    default:
        return std::nullopt;
    }
}

// The user's nickname comes before the localized name.
std::optional<QString> bvSwitch_switchCustomName(const BVSwitchDescription& d) {
    const QString nickname = bvSwitch_nickname(d);
    if (!nickname.isEmpty()) return nickname;
    const QString key = bvSwitch_nameLocalizedKey(d);
    if (!key.isEmpty()) return BVPLOCSTR(key.toUtf8().constData());
    // The key is empty at this point. If the entry is nevertheless present as text, the result is
    // an empty name instead of nullopt, a difference bvSwitch_switchName keeps.
    if (d.value("NameLocalizedKey").typeId() == QMetaType::QString) return key;
    return std::nullopt;
}

std::optional<QString> bvSwitch_switchName(const BVSwitchDescription& d) {
    const std::optional<QString> custom = bvSwitch_switchCustomName(d);
    if (custom && !custom->isEmpty()) return custom;
    if (const auto input = bvSwitch_inputName(d); input && !input->isEmpty()) return input;
    // Reached when neither source has any text, so this hands back either an empty custom name or
    // nullopt. Callers have to test for both.
    return custom;
}

std::optional<QString> bvSwitch_actionName(const BVSwitchDescription& d) {
    const QList<int> actions = bvSwitch_actions(d);
    // With several actions, the first one alone supplies the name.
    if (actions.isEmpty()) return std::nullopt;
    const int action = actions.first();
    QVariant text = switchActionTransformer(BVPSwitchControlActionStringValueTransformerName)->transformedValue(action);
    // Numbers outside 1 to 6 have no text, so for example action 9 ends as nullopt.
    std::optional<QString> result = text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt;
    if (action == 5) {
        const QUrl url = bvSwitch_actionURL(d);
        if (!url.isEmpty()) {
            // Cuts at the last dot only: "/Apps/My.Notes.app" gives "My.Notes". A path ending in a
            // slash has no file name, and the general text from the transformer then stays.
            const QString name = QFileInfo(url.path()).completeBaseName();
            if (!name.isEmpty()) result = BVPLOCSTR("switch.action.openApplication.format").arg(name);
            if (!result) result = BVPLOCSTR("switch.action.openApplication.displayName");
        }
    } else if (action == 6) {
        const QString identifier = bvSwitch_shortcutIdentifier(d);
        if (!identifier.isEmpty()) {
            // The identifier may match no shortcut, or one without a name; the general text then
            // remains in place.
            if (const auto shortcut = BVShortcutWorkflow::shortcutWithIdentifier(identifier); shortcut && !shortcut->name.isEmpty())
                result = BVPLOCSTR("switch.action.runShortcut.format").arg(shortcut->name);
        }
        if (!result || result->isEmpty()) result = BVPLOCSTR("switch.action.runShortcut.displayName");
    }
    return result;
}

// Not symmetric, so the order of the arguments matters: the device name is compared only when the
// first description has one. Without a nickname on both sides the answer is false, even for a
// description compared with itself.
bool bvpSwitchDictIsEqual(const BVSwitchDescription& d, const QVariant& other) {
    if (other.typeId() != QMetaType::QVariantMap) return false;
    const BVSwitchDescription o = other.toMap();
    if (!bvSwitch_hasNickname(d) || !bvSwitch_hasNickname(o) || bvSwitch_nickname(d) != bvSwitch_nickname(o)) return false;
    const QVariant typeA = bvSwitch_triggerType(d), typeB = bvSwitch_triggerType(o);
    // Validity is tested first because a missing type would convert to 0 and could equal a stored
    // 0.
    if (!typeA.isValid() || !typeB.isValid() || typeA.toLongLong() != typeB.toLongLong()) return false;
    // Switches that are not key switches give kSwitchNoKeyCode on both sides, so this step tells
    // apart key switches alone.
    if (switchStoredKeyCode(d) != switchStoredKeyCode(o)) return false;
    if (const auto device = bvSwitch_deviceDisplayName(d); device && bvSwitch_deviceDisplayName(o) != device) return false;
    const QVariant holdA = bvSwitch_pressHoldOption(d), holdB = bvSwitch_pressHoldOption(o);
    // One side with the option and one without are different, even when the stored option is 0,
    // which is what a missing one would convert to.
    if (holdA.isValid() != holdB.isValid()) return false;
    return !holdA.isValid() || holdA.toLongLong() == holdB.toLongLong();
}

// Plain equality is needed beside the looser test, which refuses descriptions without a nickname.
bool bvpSwitchDictIsSameSwitch(const BVSwitchDescription& d, const BVSwitchDescription& other) {
    return d == other || bvpSwitchDictIsEqual(d, other);
}

// Picks the most precise wording available: the device's name, then "a specific device" when just
// a product ID is known, then any device. Nullopt comes back for an empty button text and in no
// other case.
std::optional<QString> BVPSwitchUtilities::nameWithButtonString(const QString& button, const std::optional<QString>& device,
                                                                const QVariant& productID) {
    if (button.isEmpty()) return std::nullopt;
    if (device && !device->isEmpty()) return BVPLOCSTR("switch.button.format.namedSpecificDevice").arg(button, *device);
    if (productID.isValid()) return BVPLOCSTR("switch.button.format.specificDevice").arg(button);
    return BVPLOCSTR("switch.button.format.anyDevice").arg(button);
}

QString BVPSwitchUtilities::nameForGenericButton(long long button) {
    return BVPLOCSTR("switch.button.generic.format").arg(switchDecimal(button));
}

std::optional<QString> BVPSwitchUtilities::nameForMouseButton(std::uint64_t button, const std::optional<QString>& device,
                                                              const QVariant& productID) {
    QString text;
    // Buttons count from 0, with left and right named; from 2 on the number itself goes into the
    // text.
    if (button == 0) text = BVPLOCSTR("switch.button.leftMouse.displayName");
    else if (button == 1) text = BVPLOCSTR("switch.button.rightMouse.displayName");
    else text = BVPLOCSTR("switch.button.otherMouse.format").arg(switchDecimal((long long)button));
    return nameWithButtonString(text, device, productID);
}

std::optional<QString> BVPSwitchUtilities::nameForButton(std::uint64_t button, const std::optional<QString>& device,
                                                         const QVariant& productID) {
    // The marker must be caught before the cast below, or it would be shown as a button number.
    if (button == BVSwitchNotFound) return std::nullopt;
    return nameWithButtonString(nameForGenericButton((long long)button), device, productID);
}

QString BVPSwitchUtilities::nameForKeyCombo(std::uint16_t keyCode, std::uint32_t modifiers, const std::optional<QString>& device,
                                            const QVariant& productID) {
    // Bits outside BVSwitchModifierMask are removed, so other flags stored with the modifiers
    // cannot affect the text.
    QString key = switchTrimmed(Platform::KeyNames::textForKey(keyCode, modifiers & BVSwitchModifierMask));
    if (key.isEmpty()) {
        // The layout's character for the key, with the modifiers written before it.
        const QString label = switchTrimmed(Platform::KeyNames::label(keyCode));
        if (!label.isEmpty()) {
            const QString mods = Platform::KeyNames::textForModifiers(modifiers & BVSwitchModifierMask);
            // The label carries no modifiers itself, so they are joined in front: modifier text
            // "M" and label "A" give "M+A".
            key = mods.isEmpty() ? label : mods + "+" + label;
        }
    }
    // Last resort, which keeps the button text from being empty when the key has neither a text
    // nor a label.
    if (key.isEmpty()) key = BVPLOCSTR("switch.button.key.unknown");
    return nameWithButtonString(key, device, productID).value_or(key);
}

// Refuses nothing unless secure is set. An absent description passes, as do mouse and HID buttons
// and a combination whose value is not a map.
bool BVPSwitchUtilities::switchHIDDictionaryIsValid(const std::optional<BVSwitchDescription>& d, bool secure) {
    if (!d) return true;
    const int type = bvSwitch_triggerType(*d).toInt();
    const QVariant value = bvSwitch_switchValue(*d);
    if (type == BVSwitchTriggerKeyCombination) {
        if (value.typeId() != QMetaType::QVariantMap) return true;
        return !secure || BVPIsKeyAllowedInSecureInput(unsigned(value.toMap().value(BVSwitchValueKeyCodeKey).toLongLong()));
    }
    if (type == BVSwitchTriggerSingleKey && secure) return BVPIsKeyAllowedInSecureInput(unsigned(value.toLongLong()));
    return true;
}

std::optional<QString> BVPNameForAlternateMouseButtonsAction(unsigned action) {
    static constexpr const char* keys[] = {
        "alternateMouseButtons.action.leftClick",   "alternateMouseButtons.action.rightClick",
        "alternateMouseButtons.action.doubleClick", "alternateMouseButtons.action.dragAndDrop",
        "alternateMouseButtons.action.tripleClick",
    };
    // The limit must follow the table's five entries. A negative number converted to unsigned
    // becomes very large and is refused too.
    if (action > 4) return std::nullopt;
    return BVPLOCSTR(keys[action]);
}

std::optional<QString> bvp_localizedCustomName(const BVUserSwitch& s) {
    if (s.customName.isEmpty()) return std::nullopt;
    // The stored name is then a string key; if its lookup yields an empty text, the key itself is
    // returned.
    if (s.customNameIsLocalized) {
        const QString text = BVPLOCSTR(s.customName.toUtf8().constData());
        if (!text.isEmpty()) return text;
    }
    return s.customName;
}

// Action type 0 is alternate mouse buttons and 1 is head mouse; the action numbers in
// bvp_actionName have a separate meaning under each.
std::optional<QString> bvp_actionTypeName(const BVUserSwitch& s) {
    if (s.actionType == 0) return BVPLOCSTR("alternateMouseButtons.productName");
    if (s.actionType == 1) return BVPLOCSTR("headMouse.productName");
    return std::nullopt;
}

std::optional<QString> bvp_actionName(const BVUserSwitch& s) {
    if (s.actionType == 0) return BVPNameForAlternateMouseButtonsAction(s.action);
    if (s.actionType == 1) {
        if (s.action == 0) return BVPLOCSTR("headMouse.action.pauseResume");
        if (s.action == 1) return BVPLOCSTR("headMouse.action.recalibrate");
    }
    return std::nullopt;
}

// Starts from the "unassigned" text and replaces it only with a non-empty name, so the result is
// usable for a switch with no input yet. For an expression, the custom name goes before the
// platform's name.
QString bvp_userFacingName(const BVUserSwitch& s) {
    QString name = BVPLOCSTR("headMouse.assignment.unassigned");
    if (s.isHID() && s.hidDictionary) {
        if (const auto input = bvSwitch_inputName(*s.hidDictionary); input && !input->isEmpty()) name = *input;
    } else if (s.isExpression()) {
        if (!s.customName.isEmpty()) name = s.customName;
        else if (s.expression) {
            const QString description = Platform::BVMotionTracker::expressionName(*s.expression);
            if (!description.isEmpty()) name = description;
        }
    }
    return name;
}

BVPSwitchError bvp_errorForConflictWithSwitch(const BVUserSwitch& existing, const BVUserSwitch& newSwitch) {
    // Labels the existing switch by custom name, then by action, then by input for a HID switch.
    // The label can still be empty if all three are.
    QString label = bvp_localizedCustomName(existing).value_or(QString());
    if (label.isEmpty()) label = bvp_actionName(existing).value_or(QString());
    if (label.isEmpty() && existing.isHID() && existing.hidDictionary)
        label = bvSwitch_inputName(*existing.hidDictionary).value_or(QString());
    BVPSwitchError error;
    error.code = 2;
    // Within one action type the label is enough; across types the message also says which feature
    // holds the switch.
    if (existing.actionType == newSwitch.actionType)
        error.localizedDescription = BVPLOCSTR("switch.deviceAssignmentConflict.label.formatter").arg(label);
    else
        error.localizedDescription = BVPLOCSTR("switch.deviceAssignmentConflict.label.differentType.formatter")
                                         .arg(label, bvp_actionTypeName(existing).value_or(QString()));
    return error;
}

// The checks run in order and the first failure fills the error, so a key barred by secure input
// reports code 1 even if it is also taken. On success the error is left untouched.
bool bvp_validateWithinSwitchesForActionTypes(const BVUserSwitch& s, const QList<unsigned>& actionTypes, bool secure,
                                              BVPSwitchError* error) {
    // 1. Secure input.
    if (s.isHID() && !BVPSwitchUtilities::switchHIDDictionaryIsValid(s.hidDictionary, secure)) {
        if (error) *error = {BVPUserSwitchErrorDomain, 1, BVPLOCSTR("switch.deviceAssignmentNotPermitted.label")};
        return false;
    }
    // 2. The switch itself, then the enabled switches of each type.
    QList<BVUserSwitch> list{s};
    // The contains test keeps a switch from entering twice, for instance when an action type is
    // listed twice.
    for (unsigned type : actionTypes)
        for (const BVUserSwitch& other : BVEnabledUserSwitchesForActionType(type))
            if (!list.contains(other)) list.append(other);
    // 3. Within the switches.
    if (s.isHID() && s.hidDictionary) {
        QList<BVUserSwitch> owners;
        QList<BVSwitchDescription> descriptions;
        for (const BVUserSwitch& other : list) {
            // Skipping the same uuid lets an edited switch keep its own input, since its saved
            // copy may be among the enabled switches.
            if (!other.isHID() || !other.hidDictionary || other.uuid == s.uuid) continue;
            // Both lists grow together, so the index found among the descriptions also picks the
            // owning switch.
            owners.append(other);
            descriptions.append(*other.hidDictionary);
        }
        int index = -1;
        if (BVSwitchUtilities::switchHIDDictionaryConflicts(*s.hidDictionary, descriptions, true, &index)) {
            if (error) *error = bvp_errorForConflictWithSwitch(owners.at(index), s);
            return false;
        }
    } else if (s.isExpression() && s.expression && !s.uuid.isEmpty()) {
        // Points into the list, which must not change while the pointer is in use. The loop does
        // not break, so with several matches the last one is reported.
        const BVUserSwitch* conflicting = nullptr;
        for (const BVUserSwitch& other : list)
            if (other.isExpression() && other.expression == s.expression && other.uuid != s.uuid) conflicting = &other;
        if (conflicting) {
            if (error) *error = bvp_errorForConflictWithSwitch(*conflicting, s);
            return false;
        }
    }
    // 4. Switch control's named switches.
    if (s.isHID() && s.hidDictionary) {
        const QList<BVSwitchDescription> switchControl = BVSwitchControlSwitchDictionaries();
        int index = -1;
        if (BVSwitchUtilities::switchHIDDictionaryConflicts(*s.hidDictionary, switchControl, false, &index)) {
            const BVSwitchDescription& other = switchControl.at(index);
            const QString name = bvSwitch_switchName(other).value_or(QString());
            const QString action = bvSwitch_actionName(other).value_or(QString());
            // The message needs both texts, so a conflict with a switch lacking a name or an
            // action does not block the assignment.
            if (!name.isEmpty() && !action.isEmpty()) {
                if (error)
                    *error = {BVPUserSwitchErrorDomain, 2,
                              BVPLOCSTR("switch.deviceAssignmentConflict.label.switchControl.formatter").arg(action, name)};
                return false;
            }
        }
    }
    return true;
}
