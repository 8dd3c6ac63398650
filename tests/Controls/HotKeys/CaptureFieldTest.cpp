/*
 * Feeds key events straight to the hot key capture field and checks what it writes through its
 * binding, what it shows, how often it finishes and when it beeps. make() builds a window with the
 * field focused; focus switches global shortcuts off, and losing it or deleting the field switches
 * them back on. Ordinary combinations are written during the key press, while modifier-only
 * recording goes through two timed delays, so those tests have to run the scheduler. make() does
 * not reset recorded or finished, which carry over when a test calls it again.
 */
#include "Controls/HotKeys/HotKeyTestKeys.h"
#include "Controls/HotKeys/BVPHotkeyConfigView.h"
#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"

#include "Platform/KeyNames.h"
#include "Platform/Simulated/ScriptedKeyboardLayout.h"
#include "Platform/SymbolicHotKeys.h"
#include "Support/TestServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <memory>

namespace KeyFlags = Platform::KeyFlags;

namespace {


// Counts the beeps instead of sounding them, so a test can tell a refused key from one that is
// passed on silently.
class Field : public BVPVoiceControlConfigKeyEditor {
public:
    using BVPVoiceControlConfigKeyEditor::BVPVoiceControlConfigKeyEditor;
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

// A window holding the field (and a neighbour to take focus), with the
// coordinator of a view bound to `recorded`.
class CaptureFieldTest : public ServicesTest {
protected:
    void make(bool modifiersOnly = false, bool allowClear = false, bool finishOnResign = false) {
        BVPHotkeyConfigView::Fields fields;
        // recorded stays unset until the field writes. The getter turns unset into an empty key,
        // but an empty key that comes through the setter is a value, so EXPECT_FALSE(recorded)
        // means that nothing was written.
        fields.hotkey = Vistra::Binding<BVPHotkeyKey>(&owner, [this] { return recorded.value_or(BVPHotkeyKey{}); },
                                                      [this](const BVPHotkeyKey& k) { recorded = k; });
        fields.allowClear = allowClear;
        fields.onFinish = [this] { ++finished; };
        fields.modifiersOnly = modifiersOnly;
        fields.shouldFinishOnResign = finishOnResign;
        coordinator = std::make_shared<BVPHotkeyConfigView::Coordinator>(fields);
        // Assigning the new window destroys the one from an earlier make() and the old field with
        // it, which can end its edit and raise finished.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        field = new Field(coordinator);
        field->modifiersOnly = modifiersOnly;
        neighbour = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(neighbour);
        window->show();
        // Widget focus takes effect only in the active window, so the window is activated before
        // the field asks for focus.
        QApplication::setActiveWindow(window.get());
        field->setFocus(Qt::TabFocusReason);
    }
    void send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {},
              quint32 scanCode = 0) {
        QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text);
        QApplication::sendEvent(field, &event);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}, quint32 scanCode = 0) {
        send(QEvent::KeyPress, key, modifiers, text, scanCode);
        send(QEvent::KeyRelease, key, modifiers, text, scanCode);
    }
    void TearDown() override { window.reset(); }

    std::optional<BVPHotkeyKey> recorded;
    QObject owner;  // of the binding over recorded
    int finished = 0;
    std::shared_ptr<BVPHotkeyConfigView::Coordinator> coordinator;
    std::unique_ptr<QWidget> window;
    Field* field = nullptr;
    QLineEdit* neighbour = nullptr;
};

} // namespace

TEST_F(CaptureFieldTest, RecordsCombinationsWithAStrongModifierOrAFunctionKey) {
    make();
    // A printable key is stored by its unshifted character and key code, so Shift with ! becomes 1
    // with code 18. A key without a character, such as Tab or F5, has 0xFFFF in its place.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<BVPHotkeyKey> written;
        QString shown;
    } cases[] = {
        {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, BVPHotkeyKey{u'a', 0, kCtrlAlt}, "Ctrl+Alt+A"},
        {Qt::Key_Tab, Qt::ControlModifier, BVPHotkeyKey{0xFFFF, 48, KeyFlags::Control}, "Ctrl+Tab"},
        {Qt::Key_Tab, Qt::AltModifier, BVPHotkeyKey{0xFFFF, 48, KeyFlags::Option}, "Alt+Tab"},
        {Qt::Key_F5, Qt::NoModifier, BVPHotkeyKey{0xFFFF, 96, 0}, "F5"},
        {Qt::Key_F16, Qt::NoModifier, BVPHotkeyKey{0xFFFF, 106, 0}, "F16"},
        {Qt::Key_Exclam, Qt::ShiftModifier | Qt::MetaModifier,
         BVPHotkeyKey{u'1', 18, KeyFlags::Shift | KeyFlags::Command}, "Shift+Super+1"},
        {Qt::Key_Backspace, Qt::ControlModifier, BVPHotkeyKey{0xFFFF, 51, KeyFlags::Control}, "Ctrl+Backspace"},
        // Refused: no strong modifier (Shift alone is not one), or Command-Tab.
        {Qt::Key_A, Qt::NoModifier, std::nullopt, ""},
        {Qt::Key_A, Qt::ShiftModifier, std::nullopt, ""},
        {Qt::Key_Tab, Qt::MetaModifier, std::nullopt, ""},
        {Qt::Key_VolumeUp, Qt::ControlModifier, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, Qt::Key(c.key))).toString().toStdString());
        recorded.reset();
        field->clear();
        const int beepsBefore = field->beeps, finishedBefore = finished;
        press(c.key, c.modifiers);
        EXPECT_EQ(recorded, c.written);
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(finished - finishedBefore, c.written ? 1 : 0);
        EXPECT_EQ(field->beeps - beepsBefore, c.written ? 0 : 1);
    }
    EXPECT_EQ(Platform::SymbolicHotKeys::operatingMode(), 1u);  // global shortcuts off while it records

    field->setAllowsHighFunctionKeys(false);
    press(Qt::Key_F16);
    // Four refused cases in the loop and this one: with high function keys off, F16 is refused
    // where it was recorded before.
    EXPECT_EQ(field->beeps, 5);
}

TEST_F(CaptureFieldTest, TabAndReturnKeepTheirUsualMeaningAndEscapeCancels) {
    make();
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    EXPECT_TRUE(neighbour->hasFocus());
    EXPECT_EQ(Platform::SymbolicHotKeys::operatingMode(), 0u);  // focus gone, shortcuts back on
    field->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(recorded);
    EXPECT_EQ(field->beeps, 0);

    field->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Escape);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(recorded);
}

TEST_F(CaptureFieldTest, DeleteClearsOnlyWhereClearingIsAllowed) {
    make(false, false);
    press(Qt::Key_Backspace);
    EXPECT_EQ(field->beeps, 1);
    EXPECT_FALSE(recorded);

    make(false, true);
    finished = 0;  // closing the first window ended its edit
    press(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    press(Qt::Key_Delete);
    // Clearing writes the empty key rather than leaving the binding alone. The two finishes are
    // the combination's and the clearing's.
    EXPECT_EQ(recorded, BVPHotkeyKey::empty());
    EXPECT_EQ(finished, 2);
}

TEST_F(CaptureFieldTest, NonAsciiCharacterIsStoredByItsKeyCodeAlone) {
    // A French layout: the 2 key types é.
    auto french = std::make_unique<Platform::ScriptedKeyboardLayout>();
    french->setKey(19, {QString::fromUtf8("\u00E9"), "2", "~"});
    Platform::KeyboardLayout::install(std::move(french));
    make();
    press(Qt::Key_Eacute, Qt::ControlModifier | Qt::AltModifier, QString::fromUtf8("é"), 11);
    EXPECT_EQ(field->charCode(), QString::fromUtf8("é"));
    // The stored key has 0xFFFF in place of the character, while charCode() keeps the é.
    EXPECT_EQ(recorded, (BVPHotkeyKey{0xFFFF, 19, kCtrlAlt}));
}

TEST_F(CaptureFieldTest, ModifiersOnlyFieldRecordsEveryModifierHeldInTheWindow) {
    make(true);
    press(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);  // keys are not recorded here
    EXPECT_FALSE(recorded);
    // The modifiers passed are the state before each event: a key's own flag is absent on its
    // press and present on its release. Both keys are up before the first delay ends, yet the
    // recording still holds Ctrl and Alt.
    send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    scheduler().advance(BVPVoiceControlConfigKeyEditor::kFlagsChangedDelayMs);
    EXPECT_TRUE(field->isRecording());
    EXPECT_EQ(field->text(), "Ctrl+Alt");
    EXPECT_FALSE(recorded);
    // Until this second delay has passed, the combination is shown but not written.
    scheduler().advance(BVPVoiceControlConfigKeyEditor::kStopRecordingDelayMs);
    EXPECT_FALSE(field->isRecording());
    EXPECT_EQ(recorded, (BVPHotkeyKey{0xFFFF, 0xFFFF, kCtrlAlt}));
    EXPECT_EQ(finished, 1);

    // A recording that sees no modifier at all records Alt and Meta.
    make(true);
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);      // Shift alone starts nothing
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);  // all released: starts one
    scheduler().runAll();
    // recorded still held Ctrl+Alt from the first window, so the match also proves a new write.
    EXPECT_EQ(recorded, (BVPHotkeyKey{0xFFFF, 0xFFFF, KeyFlags::Option | KeyFlags::Command}));
}

TEST_F(CaptureFieldTest, HoldingAModifierAloneInAnOrdinaryFieldWritesNoCombination) {
    make();
    send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    scheduler().runAll();
    // The binding is written, with the empty key, and the edit ends; an unset recorded would fail
    // here.
    EXPECT_EQ(recorded, BVPHotkeyKey::empty());
    EXPECT_EQ(finished, 1);
}

TEST_F(CaptureFieldTest, KeyEquivalentsReachTheFieldInsteadOfShortcuts) {
    make();
    auto overridden = [this](int key, Qt::KeyboardModifiers modifiers) {
        // Qt sends ShortcutOverride before it runs a matching shortcut; accepting it has the key
        // delivered as an ordinary press instead. Return and Shift+Tab are not claimed, so they
        // keep their usual meaning in the window.
        QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
        QApplication::sendEvent(field, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(overridden(Qt::Key_Q, Qt::ControlModifier));
    EXPECT_TRUE(overridden(Qt::Key_Tab, Qt::ControlModifier));
    EXPECT_FALSE(overridden(Qt::Key_Return, Qt::NoModifier));
    EXPECT_FALSE(overridden(Qt::Key_Tab, Qt::ShiftModifier));
}

TEST_F(CaptureFieldTest, GlobalShortcutsComeBackWhenTheWindowOrTheFieldGoes) {
    make(false, false, true);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(Platform::SymbolicHotKeys::operatingMode(), 1u);

    // Another window becomes active: editing is cancelled.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_EQ(Platform::SymbolicHotKeys::operatingMode(), 0u);
    EXPECT_EQ(finished, 1);
    // The field has focus again once its window is active, which turns the global shortcuts off
    // once more.
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(Platform::SymbolicHotKeys::operatingMode(), 1u);

    // Deleting a child takes it out of its parent, so destroying the window in TearDown does not
    // delete it twice.
    delete field;
    EXPECT_EQ(Platform::SymbolicHotKeys::operatingMode(), 0u);
}

TEST(CaptureFieldText, StringForVirtualKeyPrefersTheKeyName) {
    using E = BVPVoiceControlConfigKeyEditor;
    // A key's name wins over the character given, so 36 reads Return and not X. Code 0 with a
    // character shows that character, and with neither the result is empty, without a dangling
    // Alt.
    EXPECT_EQ(E::stringForVirtualKey(36, u'x', KeyFlags::Control), "Ctrl+Return");
    EXPECT_EQ(E::stringForVirtualKey(0, u'q', KeyFlags::Option), "Alt+Q");
    EXPECT_EQ(E::stringForVirtualKey(0, 0, KeyFlags::Option), "");
    EXPECT_EQ(E::stringForVirtualKey(35, 0, 0), "P");
}
