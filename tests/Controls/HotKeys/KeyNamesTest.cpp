#include "Framework/BVPUtilities.h"
#include "Platform/KeyNames.h"
#include "Platform/Localization.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/SymbolicHotKeys.h"
#include "Support/TestServices.h"

#include <QKeyEvent>
#include <utility>

namespace KeyFlags = Platform::KeyFlags;
using Platform::KeyNames;
using Platform::SymbolicHotKeys;

TEST(KeyNames, KeyCodesComeFromScanCodesOrFromUsLayoutKeys) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        std::optional<std::uint16_t> code;
        QString characters;
    } cases[] = {
        {Qt::Key_A, Qt::ControlModifier, 0, 0, "a"},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0, 18, "1"},          // Shift-1 is still the 1 key
        {Qt::Key_1, Qt::KeypadModifier, 0, 83, "1"},              // keypad 1
        {Qt::Key_Asterisk, Qt::KeypadModifier, 0, 67, "*"},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0, 48, ""},          // Shift-Tab
        {Qt::Key_F16, Qt::NoModifier, 0, 106, ""},
        {Qt::Key_Eacute, Qt::NoModifier, 11, 19, QString::fromUtf8("é")},  // the 2 key of a French layout
        {Qt::Key_Q, Qt::NoModifier, 38, 0, "q"},                  // A's place, Q printed on it
        {Qt::Key_Eacute, Qt::NoModifier, 0, std::nullopt, ""},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0);
        const auto code = KeyNames::keyCodeForEvent(event);
        EXPECT_EQ(code, c.code);
        if (code) {
            EXPECT_EQ(KeyNames::charactersIgnoringModifiers(event, *code), c.characters);
        }
    }
}

TEST(KeyNames, TextsNameModifiersFromTheTableAndKeysByQtsNames) {
    EXPECT_EQ(KeyNames::textForKey(0, KeyFlags::Control | KeyFlags::Option), "Ctrl+Alt+A");
    EXPECT_EQ(KeyNames::textForKey(96, KeyFlags::Command | KeyFlags::Function), "Fn+Super+F5");
    EXPECT_EQ(KeyNames::textForKey(83, KeyFlags::NumericPad), "Num+1");
    EXPECT_EQ(KeyNames::textForKey(10, 0), "");  // no key has it
    EXPECT_EQ(KeyNames::textForCharacter(QString::fromUtf8("é"), KeyFlags::Shift), QString::fromUtf8("Shift+É"));
    EXPECT_EQ(KeyNames::textForCharacter(QStringLiteral("\x01"), 0), "");
    EXPECT_EQ(KeyNames::textForModifiers(KeyFlags::Shift | KeyFlags::Control | KeyFlags::Command), "Ctrl+Shift+Super");
    EXPECT_EQ(KeyNames::textForModifiers(0), "");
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
    EXPECT_EQ(written, QStringList({"Fn", "Ctrl", "Alt", "Shift", "Super", "Num"}));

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
            const QString text = Platform::localized(QStringLiteral("%1.description.%2").arg(feature, suffix),
                                                     QStringLiteral("Accessibility"));
            EXPECT_TRUE(text.startsWith(QStringLiteral("Hold %1 ").arg(KeyNames::modifierName(flag)))) << text.toStdString();
        }
    }
    // The zoom page's scroll-gesture modifiers and shortcut texts.
    EXPECT_EQ(KeyNames::textForModifiers(KeyFlags::Control | KeyFlags::Option | KeyFlags::Command), "Ctrl+Alt+Super");
    EXPECT_EQ(KeyNames::textForKey(28, KeyFlags::Command | KeyFlags::Option), "Alt+Super+8");
}

class SymbolicHotKeysTest : public ServicesTest {};

TEST_F(SymbolicHotKeysTest, StringForSymbolicKeyDropsFunctionKeyNotationForF5) {
    EXPECT_EQ(BVPStringForSymbolicKey(15), "Alt+Super+8");
    EXPECT_EQ(BVPStringForSymbolicKey(162), "Alt+Super+F5");
    EXPECT_EQ(BVPStringForSymbolicKey(999), "");

    // While the top row sends media actions, function keys are written with Fn.
    services().preferences().setValue(SymbolicHotKeys::domain, QStringLiteral("FunctionKeysAreStandard"), false);
    SymbolicHotKeys::setValue(17, 0xFFFF, 97, KeyFlags::Command);
    EXPECT_EQ(SymbolicHotKeys::displayText(17), "Fn+Super+F6");
    EXPECT_EQ(BVPStringForSymbolicKey(17), "Fn+Super+F6");
    EXPECT_EQ(SymbolicHotKeys::displayText(162), "Fn+Alt+Super+F5");
    EXPECT_EQ(BVPStringForSymbolicKey(162), "Alt+Super+F5");

    SymbolicHotKeys::setEnabled(15, false);
    EXPECT_EQ(BVPStringForSymbolicKey(15), "");
    EXPECT_TRUE(SymbolicHotKeys::value(15, nullptr, nullptr, nullptr));  // the combination is kept
}
