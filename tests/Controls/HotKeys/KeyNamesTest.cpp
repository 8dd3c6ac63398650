/*
 * Checks how key events become key codes, characters and shortcut texts. An event is first
 * resolved to a key code, which marks a place on the keyboard; the keyboard layout then says what
 * that place types, and the key-name table supplies the words. Scripted and xkb layouts keep the
 * results independent of the machine's own layout. The last tests compare the localized modifier
 * words with that table and follow desktop shortcuts from their stored values to text.
 */
#include "Framework/BVPUtilities.h"
#include "Platform/KeyNames.h"
#include "Platform/KeyboardLayout.h"
#include "Platform/Simulated/ScriptedKeyboardLayout.h"
#include "Platform/Localization.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/SymbolicHotKeys.h"
#include "Support/TestServices.h"

#include <QKeyEvent>
#include <memory>
#include <optional>
#include <utility>

namespace KeyFlags = Platform::KeyFlags;
using Platform::KeyNames;
using Platform::SymbolicHotKeys;

TEST(KeyNames, KeyCodesComeFromScanCodesOrFromUsLayoutKeysAndCharactersFromTheCurrentLayout) {
    ScopedTestServices services;
    // A French layout's 2 key and A key; the others type as on a US layout.
    auto layout = std::make_unique<Platform::ScriptedKeyboardLayout>();
    // The three strings are what the key types plain, with Shift and with Option. Key 12 thus
    // types a, A and æ.
    layout->setKey(19, {QString::fromUtf8("\u00E9"), "2", "~"});
    layout->setKey(12, {"a", "A", QString::fromUtf8("\u00E6")});
    layout->setKey(0, {"q", "Q", "@"});
    // Ownership moves to the installed layout here, so the keys are set beforehand.
    Platform::KeyboardLayout::install(std::move(layout));
    // A scan code, when there is one, decides the place: Key_Q with scan code 38 is code 0, not
    // the US place of Q. With scan code 0 the Qt key is looked up on a US layout, so Key_A also
    // gives code 0, which types q here. Key_Eacute without a scan code has no US place and gives
    // no code. The keypad modifier separates keypad 1, code 83, from the main 1, code 18.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        std::optional<std::uint16_t> code;
        QString characters;  // with no modifiers
        QString shifted;
    } cases[] = {
        {Qt::Key_A, Qt::ControlModifier, 0, 0, "q", "Q"},           // a US A key, a French Q
        {Qt::Key_Exclam, Qt::ShiftModifier, 0, 18, "1", "!"},       // Shift-1 is still the 1 key
        {Qt::Key_1, Qt::KeypadModifier, 0, 83, "1", "1"},           // keypad 1
        {Qt::Key_Asterisk, Qt::KeypadModifier, 0, 67, "*", "*"},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0, 48, "", ""},        // Shift-Tab: a named key
        {Qt::Key_F16, Qt::NoModifier, 0, 106, "", ""},
        {Qt::Key_Eacute, Qt::NoModifier, 11, 19, QString::fromUtf8("\u00E9"), "2"},  // the 2 key
        {Qt::Key_Q, Qt::NoModifier, 38, 0, "q", "Q"},               // A's place, Q printed on it
        {Qt::Key_Eacute, Qt::NoModifier, 0, std::nullopt, "", ""},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The last two zeros are the native virtual key and native modifiers; the scan code is the
        // only native value the cases vary.
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0);
        EXPECT_EQ(KeyNames::keyCodeForEvent(event), c.code);
        // The modifiers come from the argument and not from the event, so the Ctrl+A event still
        // yields a plain q. A missing answer and an empty one are treated alike here.
        EXPECT_EQ(Platform::KeyboardLayout::charactersWithRealModifiers(event, 0).value_or(QString()), c.characters);
        EXPECT_EQ(Platform::KeyboardLayout::charactersWithRealModifiers(event, KeyFlags::Shift).value_or(QString()), c.shifted);
    }
    // Scan code 24 is key code 12 even though the event says Key_A, so the Option character is the
    // æ set for key 12 and not the @ of key 0.
    QKeyEvent twelve(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 24, 0, 0);
    EXPECT_EQ(Platform::KeyboardLayout::charactersWithRealModifiers(twelve, KeyFlags::Option), QString::fromUtf8("\u00E6"));
}

// The session's layout through xkbcommon: what the machine's keyboard data
// compiles for named layouts, not the layout the machine uses.
TEST(KeyNames, AnXkbLayoutTypesWhatItsKeymapSays) {
    // Built directly and not installed, so the layout used by other code is untouched. The key
    // codes passed in are places: code 16 is Y on a US keyboard and z on this one.
    const Platform::XkbKeyboardLayout german(QStringLiteral("de"), QString());
    EXPECT_EQ(german.characters(16, 0), "z");                                // US Y's place
    EXPECT_EQ(german.characters(6, KeyFlags::Shift), "Y");                   // US Z's place
    EXPECT_EQ(german.characters(12, KeyFlags::Option), "@");                 // AltGr-Q
    EXPECT_EQ(german.characters(50, 0), "^");                                // a dead key: its accent
    EXPECT_EQ(german.characters(53, 0), "");                                 // Escape: a named key
    const Platform::XkbKeyboardLayout unknown(QStringLiteral("no-such-layout"), QString());
    EXPECT_EQ(unknown.characters(16, 0), "y");                               // a US layout answers
}

TEST(KeyNames, TextsNameModifiersFromTheTableAndKeysByQtsNames) {
    EXPECT_EQ(KeyNames::textForKey(0, KeyFlags::Control | KeyFlags::Option), "Ctrl+Alt+A");
    // Names follow the order of the table, not the order in which the flags are combined, so Fn
    // comes first although it is given last.
    EXPECT_EQ(KeyNames::textForKey(96, KeyFlags::Command | KeyFlags::Function), "Fn+Super+F5");
    EXPECT_EQ(KeyNames::textForKey(83, KeyFlags::NumericPad), "Num+1");
    EXPECT_EQ(KeyNames::textForKey(10, 0), "");  // no key has it
    // The character is shown in upper case, beyond ASCII too, while a control character gives no
    // text at all.
    EXPECT_EQ(KeyNames::textForCharacter(QString::fromUtf8("é"), KeyFlags::Shift), QString::fromUtf8("Shift+É"));
    EXPECT_EQ(KeyNames::textForCharacter(QStringLiteral("\x01"), 0), "");
    EXPECT_EQ(KeyNames::textForModifiers(KeyFlags::Shift | KeyFlags::Control | KeyFlags::Command), "Ctrl+Shift+Super");
    EXPECT_EQ(KeyNames::textForModifiers(0), "");
    // Space types a character yet has a label of its own; the A key, code 0, has none and is named
    // by what it types.
    EXPECT_TRUE(KeyNames::hasLabel(49));   // Space
    EXPECT_FALSE(KeyNames::hasLabel(0));
    EXPECT_TRUE(KeyNames::isFunctionKey(80));  // F19
    EXPECT_FALSE(KeyNames::isFunctionKey(123));
}

// Hover text and zoom name modifier keys as the key-name table does.
TEST(KeyNames, HoverTextAndZoomUseTheModifierNamesOfTheTable) {
    std::size_t count = 0;
    const Platform::ModifierKeyName* names = KeyNames::modifierNames(&count);
    QStringList written;
    for (std::size_t i = 0; i < count; ++i) written << QString::fromLatin1(names[i].name);
    // The order matters as much as the words, because combined texts list their modifiers in this
    // order.
    EXPECT_EQ(written, QStringList({"Fn", "Ctrl", "Alt", "Shift", "Super", "Num"}));

    // The same modifier words also stand in two localization tables. Each is compared with the
    // key-name table, so renaming a modifier in one place only fails here.
    struct Case {
        const char* key;
        const char* table;
        std::uint32_t flag;
    } cases[] = {
        {"hoverText.activationModifier.control", "Localizable", KeyFlags::Control},
        {"hoverText.activationModifier.option", "Localizable", KeyFlags::Option},
        {"hoverText.activationModifier.command", "Localizable", KeyFlags::Command},
        {"MODIFIER_CONTROL", "Accessibility", KeyFlags::Control},
        {"MODIFIER_OPTION", "Accessibility", KeyFlags::Option},
        {"MODIFIER_COMMAND", "Accessibility", KeyFlags::Command},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::localized(c.key, c.table), KeyNames::modifierName(c.flag)) << c.key;
    for (const char* feature : {"HoverText", "HoverColor"}) {
        for (const auto& [suffix, flag] : {std::pair{"control", KeyFlags::Control}, std::pair{"option", KeyFlags::Option},
                                           std::pair{"command", KeyFlags::Command}}) {
            // Builds keys such as HoverText.description.control, one for each feature and
            // modifier.
            const QString text = Platform::localized(QStringLiteral("%1.description.%2").arg(feature, suffix),
                                                     QStringLiteral("Accessibility"));
            // The space after the name makes the whole word match, so a longer word that merely
            // begins with Ctrl would not pass.
            EXPECT_TRUE(text.startsWith(QStringLiteral("Hold %1 ").arg(KeyNames::modifierName(flag)))) << text.toStdString();
        }
    }
    // The zoom page's scroll-gesture modifiers and shortcut texts.
    EXPECT_EQ(KeyNames::textForModifiers(KeyFlags::Control | KeyFlags::Option | KeyFlags::Command), "Ctrl+Alt+Super");
    EXPECT_EQ(KeyNames::textForKey(28, KeyFlags::Command | KeyFlags::Option), "Alt+Super+8");
}

class SymbolicHotKeysTest : public ServicesTest {};

TEST_F(SymbolicHotKeysTest, StringForSymbolicKeyDropsFunctionKeyNotationForF5) {
    // 15 and 162 answer without being set here, so they have built-in combinations; an unknown
    // number gives empty text.
    EXPECT_EQ(BVPStringForSymbolicKey(15), "Alt+Super+8");
    EXPECT_EQ(BVPStringForSymbolicKey(162), "Alt+Super+F5");
    EXPECT_EQ(BVPStringForSymbolicKey(999), "");

    // While the top row sends media actions, function keys are written with Fn.
    services().preferences().setValue(SymbolicHotKeys::domain, QStringLiteral("FunctionKeysAreStandard"), false);
    // No character is given, so the text comes from key code 97, which is F6.
    SymbolicHotKeys::setValue(17, 0xFFFF, 97, KeyFlags::Command);
    EXPECT_EQ(SymbolicHotKeys::displayText(17), "Fn+Super+F6");
    EXPECT_EQ(BVPStringForSymbolicKey(17), "Fn+Super+F6");
    // The two functions differ for F5 alone: displayText keeps Fn, while BVPStringForSymbolicKey
    // drops it. The F6 shortcut above keeps Fn in both.
    EXPECT_EQ(SymbolicHotKeys::displayText(162), "Fn+Alt+Super+F5");
    EXPECT_EQ(BVPStringForSymbolicKey(162), "Alt+Super+F5");

    // Disabling empties the text but leaves the stored values. The null pointers below ask only
    // whether a combination exists.
    SymbolicHotKeys::setEnabled(15, false);
    EXPECT_EQ(BVPStringForSymbolicKey(15), "");
    EXPECT_TRUE(SymbolicHotKeys::value(15, nullptr, nullptr, nullptr));  // the combination is kept
}
