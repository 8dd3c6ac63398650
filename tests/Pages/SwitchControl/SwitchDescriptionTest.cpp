/*
 * Checks the functions that read switch descriptions and user switches: the names shown for
 * devices, inputs and actions, the rules for equality and conflict, the validation of a new user
 * switch, and what survives in stored tables. The builders at the top make descriptions, including
 * malformed ones, and tables of cases run them through the function under test. Validation
 * compares a candidate with the switches in the store, so those tests write the stored switches
 * first and then ask about a candidate with another identity. An optional result without a value
 * means that there is no name to show.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Platform/KeyNames.h"
#include "Platform/MotionTracker.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Platform/ValueTransformerRegistry.h"
#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Without modifiers the value is the bare key code; with them both the trigger type and the shape
// of the value change, to a dictionary of code and modifiers. So keySwitch(49) and keySwitch(49,
// 0x40000) are different inputs although they share a key. A plain int picks this overload, not
// the QVariant one.
BVSwitchDescription keySwitch(int keyCode, std::uint32_t modifiers = 0) {
    BVSwitchDescription d;
    if (modifiers) {
        bvSwitch_setTriggerType(d, BVSwitchTriggerKeyCombination);
        bvSwitch_setSwitchValue(d, QVariantMap{{BVSwitchValueKeyCodeKey, keyCode}, {BVSwitchValueModifiersKey, modifiers}});
    } else {
        bvSwitch_setTriggerType(d, BVSwitchTriggerSingleKey);
        bvSwitch_setSwitchValue(d, keyCode);
    }
    return d;
}

// A single-key switch holding value (nothing, or something else than a key code).
BVSwitchDescription keySwitch(const QVariant& value) {
    BVSwitchDescription d;
    bvSwitch_setTriggerType(d, BVSwitchTriggerSingleKey);
    // An invalid variant skips the setter, which leaves the description with a trigger type and no
    // value at all.
    if (value.isValid()) bvSwitch_setSwitchValue(d, value);
    return d;
}

// Stores the value as given, so that a case can leave out the key code or pass something that is
// no dictionary.
BVSwitchDescription keyCombination(const QVariant& value) {
    BVSwitchDescription d;
    bvSwitch_setTriggerType(d, BVSwitchTriggerKeyCombination);
    bvSwitch_setSwitchValue(d, value);
    return d;
}

BVSwitchDescription mouseSwitch(int button) {
    BVSwitchDescription d;
    bvSwitch_setTriggerType(d, BVSwitchTriggerMouseButton);
    bvSwitch_setSwitchValue(d, button);
    return d;
}

// Unlike a mouse button, whose number is the value itself, a device button's number sits in a
// dictionary. The wide type lets a case pass BVSwitchNotFound as the number.
BVSwitchDescription hidSwitch(qlonglong button) {
    BVSwitchDescription d;
    bvSwitch_setTriggerType(d, BVSwitchTriggerHIDButton);
    bvSwitch_setSwitchValue(d, QVariantMap{{BVSwitchValueHIDButtonNumberKey, button}});
    return d;
}

// Works on its own copy of the description, so one base can serve several cases. The fields are
// variants so that a case can pass the wrong type; those left out reach the setters as invalid
// variants.
BVSwitchDescription withDevice(BVSwitchDescription d, const QVariant& product, const QVariant& maker, const QVariant& vendor = {},
                               const QVariant& productID = {}) {
    bvSwitch_setProductName(d, product);
    bvSwitch_setManufacturer(d, maker);
    bvSwitch_setVendorID(d, vendor);
    bvSwitch_setProductID(d, productID);
    return d;
}

// The uuid is the switch's identity: validation takes a stored switch with the same uuid for the
// candidate itself, so candidates meant to conflict need a uuid of their own.
BVUserSwitch hidUserSwitch(const QString& uuid, const BVSwitchDescription& d, unsigned type = 0, unsigned action = 0) {
    BVUserSwitch s;
    s.kind = BVUserSwitch::Kind::hid;
    s.uuid = uuid;
    s.hidDictionary = d;
    s.actionType = type;
    s.action = action;
    return s;
}

class SwitchDescriptionTest : public ServicesTest {};

} // namespace

TEST_F(SwitchDescriptionTest, BuiltInDevicesAndDeviceNames) {
    const int maker = BVSwitchMakerVendorID, internal = BVSwitchMakerInternalKeyboardTrackpadProductID;
    // The flag outranks the stored names: neither Pointer nor Acme shows. Which built-in name
    // appears depends on the trigger type, the trackpad's for a mouse button and the keyboard's
    // for a key.
    BVSwitchDescription builtInFlag = withDevice(mouseSwitch(0), "Pointer", "Acme");
    bvSwitch_setBuiltIn(builtInFlag, true);
    // Names are trimmed and joined as product (manufacturer), so " Pedal\n" and "Acme\t" give
    // "Pedal (Acme)", and a blank product leaves the manufacturer alone. The internal product id
    // counts only together with the maker's vendor id, and that id only as a number, not as text.
    // "Internal" in a product name is matched with its capital letter.
    struct Case {
        const char* what;
        BVSwitchDescription description;
        bool builtIn;
        std::optional<QString> deviceName;
    } cases[] = {
        {"built-in flag, mouse", builtInFlag, true, BVPLOCSTR("switch.button.builtInTrackpad")},
        {"built-in flag, key", [&] { auto d = builtInFlag; bvSwitch_setTriggerType(d, 1); return d; }(), true,
         BVPLOCSTR("switch.button.builtInKeyboard")},
        {"maker's internal product", withDevice(keySwitch(0), {}, {}, maker, internal), true,
         BVPLOCSTR("switch.button.builtInKeyboard")},
        {"internal product id, other vendor", withDevice(keySwitch(0), {}, "Acme", 0x1234, internal), false, "Acme"},
        {"Internal in the product name", withDevice(keySwitch(0), "Orvelle Internal Keyboard", {}), true,
         BVPLOCSTR("switch.button.builtInKeyboard")},
        {"internal in lower case", withDevice(keySwitch(0), "an internal pad", {}), false, "an internal pad"},
        {"both names", withDevice(keySwitch(0), " Pedal\n", "Acme\t"), false, "Pedal (Acme)"},
        {"maker's manufacturer never shows", withDevice(keySwitch(0), "Pedal", "Maker", maker, 7), false, "Pedal"},
        {"blank product, manufacturer", withDevice(keySwitch(0), "   ", "Acme"), false, "Acme"},
        {"empty marker and non-text", withDevice(keySwitch(0), BVSwitchHIDFieldIsEmpty, 12), false, std::nullopt},
        {"vendor not a number", withDevice(keySwitch(0), {}, {}, QString::number(maker), internal), false, std::nullopt},
    };
    for (const auto& c : cases) {
        // Both functions see the same description, so a device taken for built in has to get the
        // built-in name as well.
        EXPECT_EQ(bvSwitch_isProbablyBuiltIn(c.description), c.builtIn) << c.what;
        EXPECT_EQ(bvSwitch_deviceDisplayName(c.description), c.deviceName) << c.what;
    }
}

TEST_F(SwitchDescriptionTest, InputNamesByTriggerType) {
    // Three formats by what is known of the device: nothing at all, only an identifier such as
    // product id 9, or a name to show.
    const QString any = BVPLOCSTR("switch.button.format.anyDevice");
    const QString specific = BVPLOCSTR("switch.button.format.specificDevice");
    const QString named = BVPLOCSTR("switch.button.format.namedSpecificDevice");
    BVSwitchDescription remote;
    bvSwitch_setTriggerType(remote, BVSwitchTriggerRemoteDevice);
    bvSwitch_setSwitchValue(remote, QVariantMap{{BVSwitchControlValueRemoteDeviceNameKey, "Phone"}});
    // A key switch whose code is absent, not a number or -1 has to be named as an unknown key,
    // since a failed conversion to 0 would show the key that really has code 0. A device button
    // without a number and a remote switch have no input name. Button 12000 is written in plain
    // digits, without a group separator.
    struct Case {
        const char* what;
        BVSwitchDescription description;
        std::optional<QString> name;
    } cases[] = {
        {"mouse 0", mouseSwitch(0), any.arg(BVPLOCSTR("switch.button.leftMouse.displayName"))},
        {"mouse 1", mouseSwitch(1), any.arg(BVPLOCSTR("switch.button.rightMouse.displayName"))},
        {"mouse 2 keeps its number", mouseSwitch(2), any.arg(BVPLOCSTR("switch.button.otherMouse.format").arg(2))},
        {"device button with product id", withDevice(hidSwitch(3), {}, {}, {}, 9),
         specific.arg(BVPLOCSTR("switch.button.generic.format").arg(3))},
        {"device button on a named device", withDevice(hidSwitch(12000), "Pedal", {}),
         named.arg(BVPLOCSTR("switch.button.generic.format").arg("12000"), "Pedal")},
        {"device button without number", hidSwitch(qlonglong(BVSwitchNotFound)), std::nullopt},
        {"space key", keySwitch(49), any.arg(Platform::KeyNames::textForKey(49, 0))},
        {"key combination", keySwitch(0, 0x40000), any.arg(Platform::KeyNames::textForKey(0, 0x40000))},
        {"key no service names", withDevice(keySwitch(0xFFFE), "Pad", {}),
         named.arg(BVPLOCSTR("switch.button.key.unknown"), "Pad")},
        {"remote switch", remote, std::nullopt},
        // Stored elsewhere without their key: never the key of code 0.
        {"key switch without its key code", keySwitch(QVariant()), any.arg(BVPLOCSTR("switch.button.key.unknown"))},
        {"key code that is no number", keySwitch(QString("none")), any.arg(BVPLOCSTR("switch.button.key.unknown"))},
        {"key code no key has", keySwitch(-1), any.arg(BVPLOCSTR("switch.button.key.unknown"))},
        {"key combination without its key code", keyCombination(QVariantMap{{BVSwitchValueModifiersKey, 0x40000}}),
         any.arg(BVPLOCSTR("switch.button.key.unknown"))},
        {"key combination whose value is no dictionary", keyCombination(7), any.arg(BVPLOCSTR("switch.button.key.unknown"))},
    };
    for (const auto& c : cases) EXPECT_EQ(bvSwitch_inputName(c.description), c.name) << c.what;

    // The switch name: custom name, else the input name, else the custom name as it is.
    BVSwitchDescription noNumber = hidSwitch(qlonglong(BVSwitchNotFound));
    // There is neither a custom name nor an input name to fall back on; the localized key set next
    // is enough to give the switch a name.
    EXPECT_EQ(bvSwitch_switchName(noNumber), std::nullopt);
    bvSwitch_setNameLocalizedKey(noNumber, "switch.button.builtInKeyboard");
    EXPECT_EQ(bvSwitch_switchName(noNumber), BVPLOCSTR("switch.button.builtInKeyboard"));
    BVSwitchDescription named2 = mouseSwitch(0);
    bvSwitch_setNickname(named2, "Chin");
    // The nickname comes before the input name, which this mouse switch also has.
    EXPECT_EQ(bvSwitch_switchName(named2), "Chin");
}

TEST_F(SwitchDescriptionTest, ActionNamesAndTransformers) {
    // The lookups by name below find the transformers only after this registration.
    BVPRegisterSwitchControlValueTransformers();
    const auto* strings = Platform::ValueTransformerRegistry::transformerForName(BVPSwitchControlActionStringValueTransformerName);
    const auto* masks = Platform::ValueTransformerRegistry::transformerForName(BVPSwitchControlActionMaskActionValueTransformerName);
    ASSERT_TRUE(strings && masks);
    // A second lookup has to return the same object, not a new one.
    EXPECT_EQ(strings, Platform::ValueTransformerRegistry::transformerForName(BVPSwitchControlActionStringValueTransformerName));
    EXPECT_FALSE(strings->transformedValue(0).isValid());
    EXPECT_FALSE(strings->transformedValue(7).isValid());
    EXPECT_EQ(strings->transformedValue(5).toString(), BVPLOCSTR("switch.action.openApplication.displayName.elipsis"));
    EXPECT_EQ(strings->transformedValue(6).toString(), BVPLOCSTR("switch.action.runShortcut.displayName"));
    // Reading back accepts the form with an ellipsis too, although action 6 is written without
    // one.
    EXPECT_EQ(strings->reverseTransformedValue(BVPLOCSTR("switch.action.runShortcut.displayName.elipsis")).toInt(), 6);
    EXPECT_EQ(strings->reverseTransformedValue(BVPLOCSTR("switch.action.step.displayName")).toInt(), 3);
    // Only text can be turned back into an action number; a number given here yields an invalid
    // variant, not an action.
    EXPECT_FALSE(strings->reverseTransformedValue(3).isValid());
    EXPECT_EQ(masks->transformedValue(0).toList(), QVariantList{});
    // Each set bit gives its position, lowest first: 0b1010 has bits 1 and 3 set and becomes {1,
    // 3}, while 1 becomes {0}. A mask of 0 is valid and gives an empty list, unlike the text "8"
    // below, which is refused.
    EXPECT_EQ(masks->transformedValue(0b1010).toList(), (QVariantList{1, 3}));
    EXPECT_EQ(masks->transformedValue(1).toList(), QVariantList{0});
    EXPECT_FALSE(masks->transformedValue("8").isValid());

    BVSwitchDescription d = mouseSwitch(0);
    EXPECT_EQ(bvSwitch_actionName(d), std::nullopt);
    bvSwitch_setSwitchActions(d, {5});
    EXPECT_EQ(bvSwitch_actionName(d), BVPLOCSTR("switch.action.openApplication.displayName.elipsis"));
    bvSwitch_setActionURL(d, QUrl::fromLocalFile("/usr/share/applications/org.example.Editor.desktop"));
    // The name is the file name without its directory and without the last suffix only: the dots
    // inside org.example.Editor stay.
    EXPECT_EQ(bvSwitch_actionName(d), BVPLOCSTR("switch.action.openApplication.format").arg("org.example.Editor"));
    bvSwitch_setSwitchActions(d, {6});
    // The application URL is still set but plays no part once the action is 6.
    EXPECT_EQ(bvSwitch_actionName(d), BVPLOCSTR("switch.action.runShortcut.displayName"));
    // The workflow has to exist before its identifier can be turned into the name Morning; an
    // identifier that matches none falls back to the plain action name, as "gone" shows below.
    ASSERT_TRUE(BVShortcutWorkflow::simulateAdd({"sc-1", "Morning"}));
    bvSwitch_setShortcutIdentifier(d, "sc-1");
    EXPECT_EQ(bvSwitch_actionName(d), BVPLOCSTR("switch.action.runShortcut.format").arg("Morning"));
    bvSwitch_setShortcutIdentifier(d, "gone");
    EXPECT_EQ(bvSwitch_actionName(d), BVPLOCSTR("switch.action.runShortcut.displayName"));

    EXPECT_EQ(BVPNameForAlternateMouseButtonsAction(4), BVPLOCSTR("alternateMouseButtons.action.tripleClick"));
    // 5 is past the last named action and gives no name, not a neighbour's.
    EXPECT_EQ(BVPNameForAlternateMouseButtonsAction(5), std::nullopt);
}

TEST_F(SwitchDescriptionTest, EqualityNeedsNicknamesAndTheSamePressHoldOption) {
    BVSwitchDescription a = withDevice(keySwitch(49), "Pedal", {});
    BVSwitchDescription b = a;
    EXPECT_FALSE(bvpSwitchDictIsEqual(a, b));  // no nicknames
    EXPECT_TRUE(bvpSwitchDictIsSameSwitch(a, b));  // callers also take plain equality
    // Nicknames on both sides are what the strict comparison was lacking; the descriptions are
    // otherwise still copies of each other.
    bvSwitch_setNickname(a, "");
    bvSwitch_setNickname(b, "");
    EXPECT_TRUE(bvpSwitchDictIsEqual(a, b));
    // An option on one side only makes the two differ; setting the same value on the other makes
    // them equal again.
    bvSwitch_setPressHoldOption(b, 1);
    EXPECT_FALSE(bvpSwitchDictIsEqual(a, b));
    bvSwitch_setPressHoldOption(a, 1);
    EXPECT_TRUE(bvpSwitchDictIsEqual(a, b));
    // Built from b, which now matches a, so that the product name is the only difference left.
    BVSwitchDescription otherDevice = withDevice(b, "Other pedal", {});
    EXPECT_FALSE(bvpSwitchDictIsEqual(a, otherDevice));
    EXPECT_FALSE(bvpSwitchDictIsEqual(a, QVariant("text")));
    // A key switch stored without its key is not the key of code 0.
    BVSwitchDescription keyless = keySwitch(QVariant()), codeZero = keySwitch(0);
    // Both get a nickname so that the inequality below comes from the key and not from the
    // nickname rule.
    bvSwitch_setNickname(keyless, "");
    bvSwitch_setNickname(codeZero, "");
    EXPECT_FALSE(bvpSwitchDictIsEqual(keyless, codeZero));
    EXPECT_TRUE(bvpSwitchDictIsEqual(keyless, keyless));
}

TEST_F(SwitchDescriptionTest, ConflictRule) {
    // Names its model by vendor and product id. A button 1 that names no model may belong to this
    // pedal and conflicts, whereas one from product 6 of the same vendor does not.
    const BVSwitchDescription pedal = withDevice(hidSwitch(1), "Pedal", {}, 0x1234, 5);
    struct Case {
        const char* what;
        BVSwitchDescription other;
        bool sameFeature;
        bool conflicts;
    } cases[] = {
        {"same key", keySwitch(49), false, true},
        {"other key", keySwitch(36), false, false},
        {"same key with modifiers is another input", keySwitch(49, 0x40000), false, false},
        {"same button, other model", withDevice(hidSwitch(1), {}, {}, 0x1234, 6), false, false},
        {"same button, same model", withDevice(hidSwitch(1), {}, {}, 0x1234, 5), false, true},
        {"same button, no model named", hidSwitch(1), false, true},
        {"other button", hidSwitch(2), false, false},
        {"mouse button 1 vs device button 1", mouseSwitch(1), false, false},
    };
    for (const auto& c : cases) {
        // A device button case is compared with the pedal, the other cases with the plain key 49.
        const BVSwitchDescription probe = bvSwitch_triggerType(c.other).toInt() == BVSwitchTriggerHIDButton ? pedal : keySwitch(49);
        int index = -1;
        // Mouse button 4 stands first in the list and conflicts with neither probe, so a conflict
        // has to report index 1; a result that always named the first entry would fail.
        EXPECT_EQ(BVSwitchUtilities::switchHIDDictionaryConflicts(probe, {mouseSwitch(4), c.other}, c.sameFeature, &index),
                  c.conflicts)
            << c.what;
        if (c.conflicts) {
            EXPECT_EQ(index, 1) << c.what;
        }
    }
    // Within the same feature an entry with the same identity is the switch itself.
    BVSwitchDescription self = keySwitch(49);
    bvSwitch_setUUID(self, "u1");
    EXPECT_FALSE(BVSwitchUtilities::switchHIDDictionaryConflicts(self, {self}, true));
    // Asked on behalf of another feature, the same identity is no excuse and the shared key counts
    // as a conflict.
    EXPECT_TRUE(BVSwitchUtilities::switchHIDDictionaryConflicts(self, {self}, false));
}

TEST_F(SwitchDescriptionTest, ValidationOfUserSwitches) {
    // Secure input: a key outside the 24 fails with code 1 only when required.
    BVPSwitchError error;
    // Key code 0 is not among the keys permitted under secure input, which is what the checks with
    // true as third argument ask about.
    const BVUserSwitch letter = hidUserSwitch("n1", keySwitch(0));
    EXPECT_FALSE(bvp_validateWithinSwitchesForActionTypes(letter, {0, 1}, true, &error));
    EXPECT_EQ(error.code, 1);
    EXPECT_EQ(error.domain, BVPUserSwitchErrorDomain);
    EXPECT_EQ(error.localizedDescription, BVPLOCSTR("switch.deviceAssignmentNotPermitted.label"));
    EXPECT_TRUE(bvp_validateWithinSwitchesForActionTypes(letter, {0, 1}, false));
    // The restriction concerns keys only: a mouse button passes with secure input required, while
    // key 0 with a modifier fails just like the bare key.
    EXPECT_TRUE(bvp_validateWithinSwitchesForActionTypes(hidUserSwitch("n2", mouseSwitch(0)), {0}, true));
    EXPECT_FALSE(bvp_validateWithinSwitchesForActionTypes(hidUserSwitch("n3", keySwitch(0, 0x40000)), {0}, true));

    // Stored switches: a conflict names the other switch; itself never conflicts.
    BVUserSwitch rightClick = hidUserSwitch("e1", keySwitch(49), 0, 1);
    BVUserSwitch recalibrate = hidUserSwitch("e2", mouseSwitch(3), 1, 1);
    recalibrate.customName = "Foot";
    BVUserSwitch disabled = hidUserSwitch("e3", keySwitch(36), 0, 2);
    disabled.enabled = false;
    ASSERT_TRUE(BVUserSwitchesSet({rightClick, recalibrate, disabled}));
    EXPECT_TRUE(bvp_validateWithinSwitchesForActionTypes(rightClick, {0, 1}, true));
    EXPECT_FALSE(bvp_validateWithinSwitchesForActionTypes(hidUserSwitch("n4", keySwitch(49)), {0, 1}, true, &error));
    // Code 2 and not 1: key 49 gets past the secure input check and fails on the stored switch.
    // That one has no custom name, so the message names it by its action.
    EXPECT_EQ(error.code, 2);
    EXPECT_EQ(error.localizedDescription,
              BVPLOCSTR("switch.deviceAssignmentConflict.label.formatter").arg(*BVPNameForAlternateMouseButtonsAction(1)));
    // The mouse button is held by a switch of type 1, so the message gives its custom name and
    // also the feature it belongs to.
    EXPECT_FALSE(bvp_validateWithinSwitchesForActionTypes(hidUserSwitch("n5", mouseSwitch(3)), {0, 1}, true, &error));
    EXPECT_EQ(error.localizedDescription,
              BVPLOCSTR("switch.deviceAssignmentConflict.label.differentType.formatter")
                  .arg("Foot", BVPLOCSTR("headMouse.productName")));
    EXPECT_TRUE(bvp_validateWithinSwitchesForActionTypes(hidUserSwitch("n6", mouseSwitch(3)), {0}, true));  // type 1 not asked
    EXPECT_TRUE(bvp_validateWithinSwitchesForActionTypes(hidUserSwitch("n7", keySwitch(36)), {0}, true));   // disabled

    // Expressions conflict by code.
    BVUserSwitch smile;
    smile.kind = BVUserSwitch::Kind::expression;
    smile.uuid = "x1";
    smile.expression = unsigned(Platform::BVFacialExpression::smile);
    // Replaces the switches stored above, so only the expression is left to conflict with.
    ASSERT_TRUE(BVUserSwitchesSet({smile}));
    BVUserSwitch another = smile;
    another.uuid = "x2";
    EXPECT_FALSE(bvp_validateWithinSwitchesForActionTypes(another, {0}, true, &error));
    EXPECT_EQ(error.code, 2);
    // Another code with the identity unchanged is enough to end the conflict.
    another.expression = 3;
    EXPECT_TRUE(bvp_validateWithinSwitchesForActionTypes(another, {0}, true));
    EXPECT_EQ(bvp_userFacingName(smile), Platform::BVMotionTracker::expressionName(2));

    // Switch control's switches block only when named and given an action.
    BVSwitchDescription sc = keySwitch(53);
    // The switch is listed under the select action but carries no action of its own yet, so key 53
    // still counts as free.
    QVariantMap table{{BVSwitchControlActionSelectKey, QVariantList{sc}}};
    ASSERT_TRUE(BVSwitchControlSetDeviceInputs(table));
    EXPECT_TRUE(bvp_validateWithinSwitchesForActionTypes(hidUserSwitch("n8", keySwitch(53)), {0}, true));
    bvSwitch_setSwitchActions(sc, {2});
    // The table holds a copy of the switch made before its action was set, so the list has to be
    // built and stored again for the change to count.
    table[BVSwitchControlActionSelectKey] = QVariantList{sc};
    ASSERT_TRUE(BVSwitchControlSetDeviceInputs(table));
    // The same key is now refused. The switch has no nickname, so the message gives its action and
    // its input name.
    EXPECT_FALSE(bvp_validateWithinSwitchesForActionTypes(hidUserSwitch("n9", keySwitch(53)), {0}, true, &error));
    EXPECT_EQ(error.localizedDescription, BVPLOCSTR("switch.deviceAssignmentConflict.label.switchControl.formatter")
                                              .arg(BVPLOCSTR("switch.action.select.displayName"), *bvSwitch_inputName(sc)));
}

TEST_F(SwitchDescriptionTest, StoredTablesKeepWhatDoesNotDecode) {
    // A table that is not a dictionary reads as empty.
    writeAsAnotherProcess(services(), {{BVSwitchControlDeviceInputsKey, "junk"}}, BVDomainSwitchSettingsDidChangeNotification);
    EXPECT_TRUE(BVSwitchControlCopyDeviceInputs().isEmpty());
    // Items that are not descriptions are skipped by readers and kept by writes.
    const QVariantMap table{{BVSwitchControlActionRunKey, QVariantList{keySwitch(49), 7, QVariantMap{{"x", 1}}}},
                            {"SomethingElse", "kept"}};
    ASSERT_TRUE(BVSwitchControlSetDeviceInputs(table));
    // The reader of descriptions returns the one that decodes, while the copy of the whole table
    // gives back everything that was written.
    EXPECT_EQ(BVSwitchControlSwitchDictionaries(), QList<BVSwitchDescription>{keySwitch(49)});
    EXPECT_EQ(BVSwitchControlCopyDeviceInputs(), table);

    // User switches that do not decode survive a write.
    writeAsAnotherProcess(services(), {{BVUserSwitchesKey, QVariantList{"junk", hidUserSwitch("a", mouseSwitch(0)).toVariant()}}},
                          BVDomainSwitchSettingsDidChangeNotification);
    // Two items are stored, but only the one that decodes as a user switch is returned.
    ASSERT_EQ(BVUserSwitchesCopy().size(), 1);
    // Writing replaces the decoded switches, so "a" gives way to "b", and leaves the item it could
    // not decode in first place: two items are stored again.
    ASSERT_TRUE(BVUserSwitchesSet({hidUserSwitch("b", mouseSwitch(1))}));
    // The leading colons are needed: the variable being declared has the same name and would
    // otherwise hide the function in its own initializer.
    const QVariantList stored = ::stored("com.orvelle.brivel", BVUserSwitchesKey).toList();
    // Stops the test here, as first() must not be called on an empty list.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.first(), QVariant("junk"));
    EXPECT_EQ(BVUserSwitchesCopy().first().uuid, "b");

    // A forced table refuses writes.
    forceAccessibilityValues(services(), {{BVSwitchControlDeviceInputsKey, QVariantMap{}}});
    // An empty table is forced too: what counts is that a value is imposed, not what it holds, and
    // the write below has to report failure.
    EXPECT_TRUE(BVSwitchControlDeviceInputsIsForced());
    EXPECT_FALSE(BVSwitchControlSetDeviceInputs(table));
}
