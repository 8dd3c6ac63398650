#include "Pages/SpokenContent/BVPSpeakSelectionHotKeyCaptureField.h"
#include "Platform/KeyNames.h"
#include "Platform/Simulated/ScriptedKeyboardLayout.h"
#include "Support/TestServices.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// A sheet-like dialog: the field beside another control, OK as default button.
class CaptureFieldTest : public ServicesTest {
protected:
    CaptureFieldTest() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(ok);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okPresses; });
        QObject::connect(&dialog, &QDialog::rejected, [this] { ++rejections; });
        dialog.show();
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        field->setFocus();
    }

    // Sends a key press as the window system would: shortcut override first.
    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}, quint32 nativeModifiers = 0) {
        QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, 0, 0, nativeModifiers);
        QApplication::sendEvent(target, &override);
        QKeyEvent down(QEvent::KeyPress, key, modifiers, 0, 0, nativeModifiers);
        QApplication::sendEvent(target, &down);
    }

    QDialog dialog;
    BVPSpeakSelectionHotKeyCaptureField* field = new BVPSpeakSelectionHotKeyCaptureField;
    QLineEdit* other = new QLineEdit;
    QPushButton* ok = new QPushButton("OK");
    int okPresses = 0;
    int rejections = 0;
};

} // namespace

TEST_F(CaptureFieldTest, RecordsKeysWithTheirModifiersAndKeepsTheSheetsKeysQuiet) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 native;
        std::int16_t combo;
    };
    const Case cases[] = {
        {Qt::Key_Escape, Qt::AltModifier, 0, 2101},          // Option + Escape (53)
        {Qt::Key_Return, Qt::NoModifier, 0, 36},            // not the default button
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, 0, 0x1000 | 0x200 | 1},
        {Qt::Key_A, Qt::MetaModifier, 0x2, 0x100 | 0x400},  // Caps Lock from the native modifiers
    };
    for (const Case& c : cases) {
        press(field, c.key, c.modifiers, c.native);
        EXPECT_EQ(field->pressedKeyCombo(), c.combo) << c.key;
    }
    EXPECT_EQ(okPresses, 0);
    EXPECT_EQ(rejections, 0);
    EXPECT_TRUE(dialog.isVisible());

    field->setPressedKeyCombo(2101);
    EXPECT_EQ(field->stringValue(), BVPSpeakSelectionHotKeyCaptureField::textForCombo(2101));
    EXPECT_TRUE(field->stringValue().endsWith("Esc") || field->stringValue().endsWith("Escape")) << field->stringValue();
    EXPECT_TRUE(field->stringValue().startsWith("Alt+")) << field->stringValue();
}

TEST_F(CaptureFieldTest, TabAndShiftTabMoveOnAndOnlyTheFocusedFieldRecords) {
    field->setPressedKeyCombo(2101);
    ASSERT_TRUE(field->hasFocus());
    press(field, Qt::Key_Tab);
    EXPECT_EQ(field->pressedKeyCombo(), 2101);
    EXPECT_TRUE(other->hasFocus());
    field->setFocus();
    press(field, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(field->pressedKeyCombo(), 2101);

    other->setFocus();
    field->setPressedKeyCode(0, 0, false);  // a key while another control has the focus
    EXPECT_EQ(field->pressedKeyCombo(), 2101);
}

// A key with no name that types nothing adds nothing to the modifiers'
// names: with a modifier the combination is kept, without one it is
// refused and the shown one stays.
TEST_F(CaptureFieldTest, AKeyWithoutANameAddsNothingAndACombinationWithoutTextIsRefused) {
    field->setPressedKeyCombo(2101);
    const QString shown = field->stringValue();
    field->setPressedKeyCombo(std::int16_t(0xFE));  // no key has code 254
    EXPECT_EQ(field->pressedKeyCombo(), 2101);
    EXPECT_EQ(field->stringValue(), shown);
    field->setPressedKeyCombo(std::int16_t(0x800 | 0xFE));
    EXPECT_EQ(field->pressedKeyCombo(), 0x800 | 0xFE);
    EXPECT_EQ(field->stringValue(), "Alt+");
}

TEST_F(CaptureFieldTest, AssistiveTechnologyReadsAHotKeyFieldWithNameAndValue) {
    field->setPressedKeyCombo(2101);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::HotkeyField);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(accessible->text(QAccessible::Value), field->stringValue());
    EXPECT_TRUE(accessible->state().focusable);
}

TEST_F(CaptureFieldTest, TheKeyIsNamedByTheCurrentLayoutAfterItsModifiersInTheirOrder) {
    // A German layout: Z and Y change places; the key left of 1 is a dead key.
    auto layout = std::make_unique<Platform::ScriptedKeyboardLayout>();
    layout->setKey(16, {"z", "Z", QString::fromUtf8("\u2190")});
    layout->setKey(6, {"y", "Y", QString::fromUtf8("\u00BB")});
    layout->setKey(10, {"^", QString::fromUtf8("\u00B0"), QString::fromUtf8("\u2032")});
    layout->setKey(41, {QString::fromUtf8("\u00F6"), QString::fromUtf8("\u00D6"), ""});
    layout->setKey(1, {"", "", ""});  // types nothing
    Platform::KeyboardLayout::install(std::move(layout));
    const struct {
        std::int16_t combo;
        const char* text;
    } cases[] = {
        {16, "Z"},
        {0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 6, "Super+Shift+Caps Lock+Alt+Ctrl+Y"},
        {0x1000 | 0x800 | 41, "Alt+Ctrl+\u00D6"},
        {10, "^"},
        {0x200 | 0, "Shift+A"},  // a key the layout leaves as on a US one
    };
    for (const auto& c : cases) {
        field->setPressedKeyCombo(c.combo);
        EXPECT_EQ(field->pressedKeyCombo(), c.combo) << c.text;
        EXPECT_EQ(field->stringValue(), QString::fromUtf8(c.text));
    }
    field->setPressedKeyCombo(0x800 | 53);  // a named key by its name
    EXPECT_EQ(field->stringValue(), "Alt+" + Platform::KeyNames::label(53));
    field->setPressedKeyCombo(1);  // a key that types nothing is refused
    EXPECT_EQ(field->pressedKeyCombo(), 0x800 | 53);
}

