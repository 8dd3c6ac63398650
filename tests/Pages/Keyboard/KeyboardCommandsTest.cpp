#include "KeyboardPageFixture.h"

#include "Platform/AlertBeep.h"
#include "Platform/EventTap.h"
#include "Platform/KeyNames.h"
#include "Platform/KeyboardCommands.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVKeyboardAccess.h"
#include "Platform/Support/BVKeyboardAccessCommands.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PreferenceWriters.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <thread>

// Full keyboard access's commands: the command list, the edit sheet and the
// capture of a chord through the event tap.

using Platform::KeyboardCommand;
using Platform::KeyChord;
using Platform::KeyboardCommandMap;
using Platform::TapEvent;
using KbdId = Platform::KeyboardCommandIdentifier;
namespace Flags = Platform::KeyFlags;
namespace Codes = Platform::KeyCodes;
namespace Glyphs = Platform::KeyGlyphs;

namespace {
constexpr std::uint16_t kKeyA = 0, kKeyB = 11, kKeyP = 35, kKeyH = 4, kShiftKey = 56;
} // namespace

class KeyboardCommandsTest : public KeyboardPageTest {
protected:
    BVPKeyboardAccessViewModel& fka() { return keyboardAccessModel(); }
    Platform::EventTapManager& tap() { return Platform::EventTapManager::shared(); }

    // Posts the events as the devices would, lets the tap deliver them and
    // the main queue run what they queued.
    void press(std::initializer_list<TapEvent> events) {
        for (const TapEvent& e : events) tap().post(e);
        tap().waitUntilDelivered();
        settle();
    }
    std::optional<KeyChord> chordOf(KbdId id) { return BVKeyboardAccessCommandMap()->chordForCommand(KeyboardCommand(id)); }
    // Opens the options, then the command's edit sheet (its capture starts).
    void editFromPage(KbdId id) {
        showPage();
        fka().showingFullKeyboardAccessSheet = true;
        settle();
        ASSERT_TRUE(sheet().row(QStringLiteral("AX_FKA_COMMAND_") + KeyboardCommand(id).storedName()).press());
        settle();
        ASSERT_EQ(page().openSheetCount(), 2);
    }
};

TEST_F(KeyboardCommandsTest, ACapturedChordIsStoredShownInTheListAndTheInstructionAndEndsTheCapture) {
    editFromPage(KbdId::Help);
    EXPECT_TRUE(fka().listeningForCommand.get());
    EXPECT_TRUE(sheet().row("AX_FKA_EDIT_COMMAND_FIELD").isShown());
    EXPECT_FALSE(sheet().row("AX_FKA_EDIT_COMMAND_CHORD").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
    const int passed = tap().passedEventCount();

    const std::uint32_t sides = Platform::TapDeviceFlags::LeftOption | Platform::TapDeviceFlags::RightCommand;
    press({TapEvent::keyDown(kKeyA, "å", Flags::Command | Flags::Option, sides),
           TapEvent::keyUp(kKeyA, "å", Flags::Command | Flags::Option, sides)});

    const KeyChord chord({Glyphs::Option, Glyphs::Command, QStringLiteral("a")});
    EXPECT_EQ(chordOf(KbdId::Help), chord);
    EXPECT_EQ(tap().passedEventCount(), passed);  // swallowed
    EXPECT_FALSE(fka().listeningForCommand.get());
    EXPECT_FALSE(tap().hasCapturingListener(Platform::EventTapKind::Keyboard));
    const QString shown = chord.displayText(1, fka().isUSKeyboard.get());
    EXPECT_EQ(shown, "Alt+Super+A");
    EXPECT_TRUE(sheet().row("AX_FKA_EDIT_COMMAND_CHORD").isShown());
    EXPECT_EQ(sheet().row("AX_FKA_EDIT_COMMAND_CHORD").accessibleName(), shown);
    EXPECT_TRUE(fka().detailedInstruction.get()->contains(shown));

    // OK with no capture running only closes.
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_EQ(page().openSheetCount(), 1);
    EXPECT_EQ(sheet().row("AX_FKA_COMMAND_help").accessibleName(), shown);
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));

    // Assistive technology's Press on a command's chord starts its recording too.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(sheet().row("AX_FKA_COMMAND_help").control());
    ASSERT_TRUE(row && row->actionInterface());
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_TRUE(fka().listeningForCommand.get());
    EXPECT_EQ(page().openSheetCount(), 2);
}

// Once a chord is recorded the focus is on the command's chord, the control
// shown in place of the field that recorded it: never on Restore Default,
// where Return would throw the chord away.
TEST_F(KeyboardCommandsTest, AfterRecordingTheFocusStaysOnTheRecordedCommand) {
    editFromPage(KbdId::Help);
    QWidget* window = sheet().window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    settle();
    QWidget* field = sheet().row("AX_FKA_EDIT_COMMAND_FIELD").control();
    ASSERT_TRUE(field);
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(field->hasFocus());
    press({TapEvent::keyDown(kKeyB, "b", Flags::Command), TapEvent::keyUp(kKeyB, "b", Flags::Command)});
    ASSERT_FALSE(fka().listeningForCommand.get());
    const KeyChord recorded({Glyphs::Command, QStringLiteral("b")});
    ASSERT_EQ(chordOf(KbdId::Help), recorded);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, sheet().row("AX_FKA_EDIT_COMMAND_CHORD").control());
    EXPECT_NE(focus, sheet().row("UNASSIGN").control());
    // Return where the focus is keeps the chord.
    if (focus) tapKey(focus, Qt::Key_Return);
    settle();
    EXPECT_EQ(chordOf(KbdId::Help), recorded);
}

TEST_F(KeyboardCommandsTest, RefusedChordsBeepEndTheCaptureKeepTheMapAndSayWhy) {
    const QString passThrough = KeyboardCommand(KbdId::TogglePassThroughMode).localizedName();
    const QString tabUnavailable = QStringLiteral("Tab cannot be part of the shortcut for “%1”.").arg(passThrough);
    const struct {
        const char* what;
        KbdId command;
        std::vector<TapEvent> keys;
        QString told;  // the start of what the edit sheet says
    } cases[] = {
        {"Tab alone, held by next", KbdId::Help, {TapEvent::keyDown(Codes::Tab), TapEvent::keyUp(Codes::Tab)},
         QStringLiteral("%1 is already the shortcut for “%2”.")
             .arg(KeyChord({Glyphs::Tab}).displayText(1, true), KeyboardCommand(KbdId::GoToNextElement).localizedName())},
        {"the command's own chord", KbdId::GoToPreviousElement,
         {TapEvent::keyDown(Codes::Tab, {}, Flags::Shift, Platform::TapDeviceFlags::LeftShift)},
         QStringLiteral("%1 is already the shortcut for “%2”.")
             .arg(KeyChord({Glyphs::Shift, Glyphs::Tab}).displayText(1, true),
                  KeyboardCommand(KbdId::GoToPreviousElement).localizedName())},
        {"Tab with P for pass-through", KbdId::TogglePassThroughMode,
         {TapEvent::keyDown(Codes::Tab), TapEvent::keyDown(kKeyP, "p")}, tabUnavailable},
        {"Tab alone for pass-through", KbdId::TogglePassThroughMode,
         {TapEvent::keyDown(Codes::Tab), TapEvent::keyUp(Codes::Tab)}, tabUnavailable},
    };
    keyboardAccess();
    const QVariant before = stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey);
    for (const auto& c : cases) {
        const int beeps = Platform::alertBeepCount();
        keyboardAccess().beginEditingCommand(KeyboardCommand(c.command));
        for (const TapEvent& e : c.keys) tap().post(e);
        tap().waitUntilDelivered();
        settle();
        EXPECT_EQ(Platform::alertBeepCount(), beeps + 1) << c.what;
        EXPECT_FALSE(fka().listeningForCommand.get()) << c.what;
        EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey), before) << c.what;
        EXPECT_TRUE(fka().chordRefusal.get().value_or(QString()).startsWith(c.told))
            << c.what << ": " << fka().chordRefusal.get().value_or(QString()).toStdString();
        tap().post(TapEvent::keyUp(Codes::Tab));  // let go of Tab outside the capture
        tap().waitUntilDelivered();
    }
    EXPECT_EQ(chordOf(KbdId::GoToNextElement), KeyChord({Glyphs::Tab}));
}

TEST_F(KeyboardCommandsTest, TheEditSheetSaysWhichCommandHoldsARefusedChordUntilTheNextCapture) {
    editFromPage(KbdId::Help);
    press({TapEvent::keyDown(Codes::Tab), TapEvent::keyUp(Codes::Tab)});
    const QString told = QStringLiteral("%1 is already the shortcut for “%2”. Choose other keys, or change that command first.")
                             .arg(KeyChord({Glyphs::Tab}).displayText(1, fka().isUSKeyboard.get()),
                                  KeyboardCommand(KbdId::GoToNextElement).localizedName());
    EXPECT_TRUE(sheet().row("AX_FKA_EDIT_COMMAND_REFUSAL").isShown());
    EXPECT_EQ(sheet().row("AX_FKA_EDIT_COMMAND_REFUSAL").text(), told);
    EXPECT_EQ(sheet().row("AX_FKA_EDIT_COMMAND_CHORD").widget()->accessibleDescription(), told);
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));

    // Recording again clears it; a chord that is free is taken without a word.
    ASSERT_TRUE(sheet().row("AX_FKA_EDIT_COMMAND_CHORD").press());
    settle();
    EXPECT_FALSE(sheet().row("AX_FKA_EDIT_COMMAND_REFUSAL").isShown());
    press({TapEvent::keyDown(kKeyH, "h", Flags::Control)});
    EXPECT_EQ(chordOf(KbdId::Help), KeyChord({Glyphs::Control, QStringLiteral("h")}));
    EXPECT_FALSE(fka().chordRefusal.get().has_value());
    EXPECT_FALSE(sheet().row("AX_FKA_EDIT_COMMAND_REFUSAL").isShown());
}

TEST_F(KeyboardCommandsTest, TabHeldWithAKeyOrAloneOnReleaseEscapeCancelsDeleteClearsModifiersWait) {
    keyboardAccess();
    // Tab held, then A: committed on A's key-down.
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveUp));
    press({TapEvent::keyDown(Codes::Tab), TapEvent::keyDown(kKeyA, "a")});
    EXPECT_EQ(chordOf(KbdId::MoveUp), KeyChord({Glyphs::Tab, QStringLiteral("a")}));
    press({TapEvent::keyUp(Codes::Tab)});

    // Tab alone, committed on its release once next has given it up.
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::GoToNextElement));
    press({TapEvent::keyDown(kKeyB, "b")});
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveDown));
    press({TapEvent::keyDown(Codes::Tab)});
    EXPECT_TRUE(fka().listeningForCommand.get());  // decided on the release
    press({TapEvent::keyUp(Codes::Tab)});
    EXPECT_EQ(chordOf(KbdId::MoveDown), KeyChord({Glyphs::Tab}));

    // Shift alone changes nothing; Escape ends without a change.
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveLeft));
    press({TapEvent::modifiersChanged(kShiftKey, Flags::Shift, Platform::TapDeviceFlags::LeftShift)});
    EXPECT_TRUE(fka().listeningForCommand.get());
    press({TapEvent::keyDown(Codes::Escape)});
    EXPECT_FALSE(fka().listeningForCommand.get());
    EXPECT_EQ(chordOf(KbdId::MoveLeft), KeyChord({Glyphs::Left}));

    // Delete clears the chord: stored as an empty list, listed as none.
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveLeft));
    press({TapEvent::keyDown(Codes::Delete)});
    EXPECT_FALSE(chordOf(KbdId::MoveLeft).has_value());
    EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey).toMap().value("moveLeft"), QVariantList());
    EXPECT_TRUE(fka().chordText(KeyboardCommand(KbdId::MoveLeft)).isEmpty());
}

TEST_F(KeyboardCommandsTest, ATabStillHeldWhenACaptureEndsIsNotPartOfTheNext) {
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveRight));
    press({TapEvent::keyDown(Codes::Tab), TapEvent::keyDown(Codes::Escape)});
    EXPECT_FALSE(fka().listeningForCommand.get());
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveRight));
    press({TapEvent::keyDown(kKeyH, "h", Flags::Control)});
    EXPECT_EQ(chordOf(KbdId::MoveRight), KeyChord({Glyphs::Control, QStringLiteral("h")}));
}

TEST_F(KeyboardCommandsTest, RestoringDefaultsStoresANewMapAndOneDefaultIsRefusedWhileAnotherCommandHoldsIt) {
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveUp));
    press({TapEvent::keyDown(kKeyA, "a")});
    // Help takes Up's default chord while Up has A.
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::Help));
    press({TapEvent::keyDown(126)});
    ASSERT_EQ(chordOf(KbdId::Help), KeyChord({Glyphs::Up}));

    // From the edit sheet: Up's default is Help's now, so both keep theirs.
    int beeps = Platform::alertBeepCount();
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveUp));
    keyboardAccess().restoreDefaultForCommand(KeyboardCommand(KbdId::MoveUp));
    settle();
    EXPECT_EQ(Platform::alertBeepCount(), beeps + 1);
    EXPECT_FALSE(fka().listeningForCommand.get());
    EXPECT_EQ(chordOf(KbdId::MoveUp), KeyChord({QStringLiteral("a")}));
    EXPECT_EQ(chordOf(KbdId::Help), KeyChord({Glyphs::Up}));
    EXPECT_TRUE(fka().chordRefusal.get().value_or(QString()).contains(KeyboardCommand(KbdId::Help).localizedName()));

    // Help's own default is free: restored, no beep, nothing more to say.
    keyboardAccess().restoreDefaultForCommand(KeyboardCommand(KbdId::Help));
    settle();
    EXPECT_EQ(Platform::alertBeepCount(), beeps + 1);
    EXPECT_FALSE(fka().chordRefusal.get().has_value());
    EXPECT_EQ(chordOf(KbdId::Help), KeyboardCommandMap::defaultChord(KeyboardCommand(KbdId::Help)));
    // The row menu's restore of a chord the command already has beeps.
    keyboardAccess()._restoreDefaultKeyChordForCommand(KeyboardCommand(KbdId::Help));
    settle();
    EXPECT_EQ(Platform::alertBeepCount(), beeps + 2);

    // All defaults, from the page's button.
    showPage();
    fka().showingFullKeyboardAccessSheet = true;
    settle();
    ASSERT_TRUE(sheet().row("AX_FKA_COMMANDS_RESTORE_DEFAULTS").press());
    settle();
    EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey), QVariant(QVariantMap()));
    EXPECT_EQ(chordOf(KbdId::MoveUp), KeyChord({Glyphs::Up}));
    EXPECT_EQ(sheet().row("AX_FKA_COMMAND_moveUp").accessibleName(), KeyChord({Glyphs::Up}).displayText(1, true));
}

TEST_F(KeyboardCommandsTest, TheRestoreButtonOfTheEditSheetEndsTheCaptureAndStaysOpen) {
    editFromPage(KbdId::MoveDown);
    ASSERT_TRUE(sheet().row("UNASSIGN").press());
    settle();
    EXPECT_EQ(page().openSheetCount(), 2);
    EXPECT_FALSE(fka().listeningForCommand.get());
    EXPECT_TRUE(sheet().row("AX_FKA_EDIT_COMMAND_CHORD").isShown());
    // Its chord button, named by its keys, starts the capture again, also
    // through assistive technology's Press.
    const QString chord = KeyChord({Glyphs::Down}).displayText(1, fka().isUSKeyboard.get());
    EXPECT_EQ(sheet().row("AX_FKA_EDIT_COMMAND_CHORD").accessibleName(), chord);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(sheet().row("AX_FKA_EDIT_COMMAND_CHORD").control());
    ASSERT_TRUE(button && button->actionInterface());
    EXPECT_EQ(button->text(QAccessible::Description), KeyboardCommand(KbdId::MoveDown).localizedName());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_TRUE(fka().listeningForCommand.get());
    // OK ends it and closes.
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_FALSE(fka().listeningForCommand.get());
    EXPECT_EQ(page().openSheetCount(), 1);
}

// The edit sheet has no Cancel: closed by Escape it keeps the chord taken
// there (or cleared with Delete); the sheet is named after its command, not
// the keys pressed to open it.
TEST_F(KeyboardCommandsTest, EscapeOnTheEditSheetClosesItKeepingTheChordTakenThere) {
    editFromPage(KbdId::PerformDefaultAction);
    EXPECT_EQ(sheet().window()->windowTitle(),
              QStringLiteral("Shortcut for “%1”").arg(KeyboardCommand(KbdId::PerformDefaultAction).localizedName()));
    press({TapEvent::keyDown(kKeyH, "h", Flags::Control)});
    const KeyChord taken({Glyphs::Control, QStringLiteral("h")});
    ASSERT_EQ(chordOf(KbdId::PerformDefaultAction), taken);
    ASSERT_EQ(page().openSheetCount(), 2);

    sheet().cancel();
    settle();
    EXPECT_EQ(page().openSheetCount(), 1);
    EXPECT_EQ(chordOf(KbdId::PerformDefaultAction), taken);
    EXPECT_EQ(sheet().row("AX_FKA_COMMAND_" + KeyboardCommand(KbdId::PerformDefaultAction).storedName()).accessibleName(),
              taken.displayText(1, true));

    ASSERT_TRUE(sheet().row("AX_FKA_COMMAND_help").press());
    settle();
    press({TapEvent::keyDown(Codes::Delete)});
    ASSERT_FALSE(chordOf(KbdId::Help).has_value());
    sheet().cancel();
    settle();
    EXPECT_FALSE(chordOf(KbdId::Help).has_value());

    // Closed while a capture runs, it ends the capture without a change.
    ASSERT_TRUE(sheet().row("AX_FKA_COMMAND_help").press());
    settle();
    ASSERT_TRUE(fka().listeningForCommand.get());
    sheet().cancel();
    settle();
    EXPECT_FALSE(fka().listeningForCommand.get());
    EXPECT_EQ(page().openSheetCount(), 1);
    EXPECT_FALSE(chordOf(KbdId::Help).has_value());
}

TEST_F(KeyboardCommandsTest, InThePaneItsOwnKeysReachTheTapWhileACaptureRuns) {
    editFromPage(KbdId::MoveInsideNext);
    QWidget* target = sheet().window();
    ASSERT_NE(target, nullptr);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    tap().waitUntilDelivered();
    settle();
    EXPECT_FALSE(fka().listeningForCommand.get());
    EXPECT_EQ(page().openSheetCount(), 2);  // Escape went to the capture, not the sheet
    EXPECT_EQ(chordOf(KbdId::MoveInsideNext), KeyChord({Glyphs::Option, Glyphs::Tab}));
}

TEST_F(KeyboardCommandsTest, TheInstructionLeavesOutUnavailableAndUnboundCommands) {
    BVKeyboardAccessSetAvailableCommandsForTesting(
        QList<KeyboardCommand>{KeyboardCommand(KbdId::GoToNextElement), KeyboardCommand(KbdId::MoveUp)});
    keyboardAccess();
    QStringList lines = fka().detailedInstruction.get().value_or(QString()).split(u'\n');
    EXPECT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines.join(u' ').contains("help"));
    EXPECT_EQ(fka().commandCategories.size(), 2);

    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveUp));
    press({TapEvent::keyDown(Codes::Delete)});
    lines = fka().detailedInstruction.get().value_or(QString()).split(u'\n');
    EXPECT_EQ(lines.size(), 1);
}

// Reading another process's map stores it back as the page holds it: an
// entry that does not decode, and a default chord stored as such, as their
// default (no entry); a chord of ours and one of a command we do not know
// stay. An edit then changes only its own entry.
TEST_F(KeyboardCommandsTest, AnotherProcessesMapIsStoredAsReadAndAnEditChangesOnlyItsOwnEntry) {
    keyboardAccess();
    const QVariantMap before{{"help", QVariantList{Glyphs::Control, "q"}},
                             {"futureCommand", QVariantList{"x"}},
                             {"moveUp", 7},
                             {"moveLeft", QVariantList{Glyphs::Left}}};
    writeAsAnotherProcess(services(), {{BVKeyboardAccessCommandMapKey, before}},
                          BVDomainKeyboardAccessSettingsDidChangeNotification);
    settle();
    EXPECT_EQ(fka().chordText(KeyboardCommand(KbdId::Help)), "Ctrl+Q");
    EXPECT_EQ(chordOf(KbdId::MoveUp), KeyChord({Glyphs::Up}));  // does not decode: its default
    QVariantMap expected{{"help", QVariantList{Glyphs::Control, "q"}}, {"futureCommand", QVariantList{"x"}}};
    EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey).toMap(), expected);

    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveDown));
    press({TapEvent::keyDown(kKeyB, "b")});
    expected.insert("moveDown", QVariantList{"b"});
    EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey).toMap(), expected);

    // Restore Defaults removes the chords that differ, and keeps the rest.
    keyboardAccess().pressRestoreDefaults(nullptr);
    settle();
    expected.remove("moveDown");
    expected.remove("help");
    EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey).toMap(), expected);
}

TEST_F(KeyboardCommandsTest, AStoredMapThatIsNoDictionaryIsStoredAsOneWhenRead) {
    writeAsAnotherProcess(services(), {{BVKeyboardAccessCommandMapKey, 5}},
                          BVDomainKeyboardAccessSettingsDidChangeNotification);
    showPage();
    EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey), QVariant(QVariantMap()));
    EXPECT_EQ(chordOf(KbdId::MoveDown), KeyboardCommandMap::defaultChord(KeyboardCommand(KbdId::MoveDown)));
}

// The map is stored on every new map, the first one read included, and at
// the end of every capture, also when the stored map already holds what it
// holds.
TEST_F(KeyboardCommandsTest, RestoreDefaultsAndTheEndOfACaptureStoreTheMapEvenWhenItIsStoredAlready) {
    showPage();
    EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey), QVariant(QVariantMap()));
    int writes = 0;
    Platform::PreferenceStore::setAccessObserver([&](const Platform::PreferenceStore::Access& access) {
        if (access.kind == Platform::PreferenceStore::Access::Kind::Written &&
            access.key == QLatin1String(BVKeyboardAccessCommandMapKey))
            ++writes;
    });
    keyboardAccess().pressRestoreDefaults(nullptr);
    settle();
    EXPECT_GE(writes, 1);
    writes = 0;
    keyboardAccess().beginEditingCommand(KeyboardCommand(KbdId::MoveDown));
    press({TapEvent::keyDown(Codes::Escape)});
    Platform::PreferenceStore::setAccessObserver(nullptr);
    EXPECT_GE(writes, 1);
    EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessCommandMapKey), QVariant(QVariantMap()));
}

TEST_F(KeyboardCommandsTest, EndingACaptureStoresTheModelsMapEvenWhilePushedProgrammatically) {
    keyboardAccess();
    const Platform::KeyboardCommandMapRef changed =
        fka().commandKeyboardMap.get()->mapBySettingChord(KeyboardCommand(KbdId::MoveUp), KeyChord({QStringLiteral("u")}));
    fka().updateProgrammatically([&] {
        fka().commandKeyboardMap = changed;
        fka().listeningForCommand = false;  // already false: the rule runs on every assignment
    });
    EXPECT_EQ(chordOf(KbdId::MoveUp), KeyChord({QStringLiteral("u")}));
    EXPECT_EQ(fka().commandCategories.size(), 2);
}

TEST(EventTapTest, ListenersRunOnTheWorkerAndOnlyCapturingOnesSwallow) {
    ScopedTestServices scoped;
    struct Recorder : Platform::EventTapListener {
        bool swallow = false;
        std::vector<std::thread::id> threads;
        bool eventTapDidReceive(const TapEvent&) override {
            threads.push_back(std::this_thread::get_id());
            return !swallow;
        }
    } watcher, capturer;
    watcher.swallow = true;  // listen-only: cannot swallow
    capturer.swallow = true;
    Platform::EventTapManager& tap = Platform::EventTapManager::shared();
    tap.registerListener(&watcher, Platform::EventTapKind::Keyboard, true);
    std::thread poster([&] { tap.post(TapEvent::keyDown(kKeyA, "a")); });
    poster.join();
    tap.waitUntilDelivered();
    EXPECT_EQ(tap.passedEventCount(), 1);
    ASSERT_EQ(watcher.threads.size(), 1u);
    EXPECT_NE(watcher.threads.front(), std::this_thread::get_id());

    tap.registerListener(&capturer, Platform::EventTapKind::Keyboard, false);
    TapEvent other;
    other.kind = Platform::EventTapKind::FirstFeatureKind;
    tap.post(other);  // a kind nobody here listens to
    tap.post(TapEvent::keyDown(kKeyA, "a"));
    tap.waitUntilDelivered();
    EXPECT_EQ(tap.passedEventCount(), 2);
    EXPECT_EQ(capturer.threads.size(), 1u);
    tap.unregisterListener(&capturer);
    tap.unregisterListener(&watcher);
    EXPECT_FALSE(tap.hasCapturingListener(Platform::EventTapKind::Keyboard));
}
