/*
 * Drives the modal switch sheet from a shown page and judges the outcome mostly by the stored
 * device inputs, read back afresh, rather than by the widgets alone. The fixture first writes a
 * table of three switches straight to the settings, so the controller has to read its preferences
 * again before the page can show them. The input helpers send a key, a click or a device button
 * and then run the scheduler until it is idle; the tests look at the sheet after that. Edits stay
 * inside the sheet until Done, and several tests rest on that by comparing the store before and
 * after.
 */
#include "SwitchControlPageFixture.h"

#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Pages/SwitchControl/BVPSwitchActionChooser.h"
#include "Pages/SwitchControl/BVPSwitchListEntry.h"
#include "Pages/SwitchControl/BVPSwitchOptionsView.h"
#include "Platform/Simulated/SimulatedHIDDeviceManager.h"
#include "Platform/KeyNames.h"
#include "Platform/ScriptedDelivery.h"
#include "Platform/Simulated/ScriptedFilePanels.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVShortcutPickerWindowController.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Platform/Support/BVSwitchControlSettings.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PreferenceWriters.h"
#include "Support/TabWalk.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/WindowFocus.h"
#include "Vistra/Text.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

// The switch sheet as the page drives it: a switch pressed into it, checked,
// named and stored; changing, reassigning and removing a stored switch; the
// open-application and run-shortcut choosers of its action pop-up.

namespace {

// The action keys of the device-input table as QString, the form in which the maps and lookups
// below take them.
const QString kSheetSelect = QString::fromLatin1(BVSwitchControlActionSelectKey);
const QString kSheetStep = QString::fromLatin1(BVSwitchControlActionStepKey);
const QString kSheetStop = QString::fromLatin1(BVSwitchControlActionStopKey);
const QString kSheetRun = QString::fromLatin1(BVSwitchControlActionRunKey);

// Scanning is on by default here because it changes the action proposed for a new switch: with it
// the sheet proposes tag 3 and stores under step, without it tag 1 and stores under run.
class SwitchSheetFlowTest : public SwitchControlPageTest {
protected:
    void SetUp() override {
        SwitchControlPageTest::SetUp();
        // The table comes before the page, so that the page is built from a controller that
        // already knows the three switches.
        storeTable(true);
        page.emplace(showPage());
    }
    // Select "Sel" (Return), step "Stp" (F5), stop "Halt" (Escape on a named keypad).
    void storeTable(bool autoScan) {
        BVSwitchDescription halt = switchControlKeySwitch("Halt", Platform::KeyCodes::Escape);
        // The product name and number are there to be lost: the reassigning test checks that
        // neither stays once the switch has a new key.
        bvSwitch_setProductName(halt, "Keypad");
        bvSwitch_setProductID(halt, 5);
        // A failed ASSERT returns from this helper alone, not from the test that called it, and it
        // compiles only in a function returning void.
        ASSERT_TRUE(BVSwitchControlSetDeviceInputs({{kSheetSelect, QVariantList{switchControlKeySwitch("Sel", Platform::KeyCodes::Return)}},
                                                    {kSheetStep, QVariantList{switchControlKeySwitch("Stp", Platform::KeyCodes::F5)}},
                                                    {kSheetStop, QVariantList{halt}}}));
        BVSwitchControlAutoScanSetEnabled(autoScan);
        // Both settings are written behind the controller's back, so the read has to come after
        // them.
        controller().readPreferences(nullptr);
    }
    BVPDeviceAssignmentWindowController& sheet() { return controller().deviceAssignmentWindowController(); }
    BVPSwitchOptionsView& options() { return *controller().deviceAssignmentOptionsView(); }
    // Both halves count: the options view must be arranged in a sheet that is also on screen.
    bool optionsShowing() { return sheet().window()->isVisible() && sheet().arrangedViews().contains(&options()); }
    bool capturing() { return sheet().window()->isVisible() && sheet().window()->isCapturingEvents(); }
    // Takes a fresh copy of the settings on each call, so a result shows what was written and not
    // what the sheet or the model holds. The order is that of the stored list; the tests rely on
    // it when they take last() as the switch just added.
    QList<BVSwitchDescription> storedUnder(const QString& key) {
        return BVSwitchControlDescriptionsForActionKey(BVSwitchControlCopyDeviceInputs(), key);
    }
    // Names come in stored order, so comparing them checks the position of a switch as well as its
    // presence.
    QStringList storedNames(const QString& key) {
        QStringList names;
        for (const BVSwitchDescription& d : storedUnder(key)) names << bvSwitch_nickname(d);
        return names;
    }
    // Selects through the model instead of clicking a row. A name that matches no entry leaves the
    // selection as it was, and of two equal names the later entry wins.
    void select(const QString& name) {
        for (BVPSwitchListEntry* entry : model().switchEntries.get())
            if (entry->localizedName.get() == name) model().selectedSwitchID = entry->id.get();
        settle();
    }
    // Asks the sheet's own window for its focus widget, which Qt remembers per window even while
    // that window is not active. When there is none, the key goes to the window itself.
    void pressKey(int key) {
        tapKey(sheet().window()->focusWidget() ? sheet().window()->focusWidget() : sheet().window(), key);
        scheduler().runUntilIdle();
    }
    void clickMiddle() {
        QWidget* target = sheet().instructionLabel();
        const QPointF at = QPointF(target->rect().center());
        const QPointF global = target->mapToGlobal(at);
        // For a press, Qt counts the pressed button among the buttons held down, so the middle
        // button is given twice.
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        // On release the button is no longer held, so the held buttons are none.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        scheduler().runUntilIdle();
    }
    // Button 2 is the number the first test reads back from the store. The press is raised off the
    // main thread, and running the scheduler afterwards lets the sheet take it up before the test
    // looks.
    void pressDeviceButton() {
        Platform::SimulatedHIDDeviceManager::shared().addDevice({"pedal", {{"Product", "Foot Pedal"}, {"Manufacturer", "Acme"}}});
        Platform::ScriptedDelivery::onOtherThread([] { Platform::SimulatedHIDDeviceManager::shared().pressButton("pedal", 2); });
        scheduler().runUntilIdle();
    }
    // Setting the index from code does not make a QComboBox emit activated, which it keeps for a
    // user's choice, so the signal is sent by hand. The index is set first, so that a handler
    // already finds the new item current. The tag is turned into an index at the time of the call,
    // since the place of an item in the pop-up is not its tag.
    void chooseAction(int tag) {
        QComboBox* popUp = options().deviceActionPopupButton();
        const int index = options().indexOfActionTag(tag);
        popUp->setCurrentIndex(index);
        Q_EMIT popUp->activated(index);
        scheduler().runUntilIdle();
    }
    // Optional because the page can be made only once the base fixture has been set up.
    std::optional<Vistra::Inspector> page;
    ::testing::AssertionResult audited() {
        // Audits the sheet's window and leaves out the page behind it.
        return passesClassicAccessibilityAudit(sheet().window());
    }
};

} // namespace

// One path for three kinds of input. Space with scanning on, for example, is captured, shown with
// tag 3, named "New Space, scanning" and stored under step after "Stp".
TEST_F(SwitchSheetFlowTest, AKeyAMouseButtonAndADeviceButtonAreAddedWithTheirDefaultAction) {
    // The key and the tag state the same action in two forms: the tag is what the pop-up must
    // propose, the key is the list the switch must land in after Done.
    struct Case {
        const char* what;
        bool autoScan;
        std::function<void()> press;
        int trigger;
        QString key;
        int tag;
    } cases[] = {
        {"Space, scanning", true, [this] { pressKey(Qt::Key_Space); }, BVSwitchTriggerSingleKey, kSheetStep, 3},
        {"middle button, no scanning", false, [this] { clickMiddle(); }, BVSwitchTriggerMouseButton, kSheetRun, 1},
        {"pedal button, scanning", true, [this] { pressDeviceButton(); }, BVSwitchTriggerHIDButton, kSheetStep, 3},
    };
    for (const Case& c : cases) {
        // Writing the table anew drops the switch the case before added and sets scanning before
        // the sheet chooses its default action.
        storeTable(c.autoScan);
        ASSERT_TRUE(page->row("AX_SWITCH_ADD").press()) << c.what;
        ASSERT_TRUE(capturing()) << c.what;
        EXPECT_EQ(sheet().window()->windowModality(), Qt::WindowModal) << c.what;
        c.press();
        ASSERT_TRUE(optionsShowing()) << c.what;
        EXPECT_EQ(options().selectedActionTag(), c.tag) << c.what;
        // The name starts empty and Done is enabled all the same, so a name is not needed for
        // storing.
        EXPECT_TRUE(options().deviceAssignmentNicknameField()->text().isEmpty()) << c.what;
        // A new switch has nothing stored to reassign; the next test finds this button shown for a
        // stored one.
        EXPECT_TRUE(sheet().reassignButton()->isHidden()) << c.what;
        EXPECT_TRUE(sheet().doneButton()->isEnabled()) << c.what;
        options().deviceAssignmentNicknameField()->setText(QString("New ") + c.what);
        sheet().doneButton()->click();
        EXPECT_FALSE(sheet().window()->isVisible()) << c.what;
        const QList<BVSwitchDescription> stored = storedUnder(c.key);
        // Guards the calls of last() below, which must not be made on an empty list.
        ASSERT_FALSE(stored.isEmpty()) << c.what;
        EXPECT_EQ(bvSwitch_nickname(stored.last()), QString("New ") + c.what) << c.what;
        EXPECT_EQ(bvSwitch_triggerType(stored.last()).toInt(), c.trigger) << c.what;
        // The page's list is checked apart from the store: finding the new name here shows that
        // the model was refreshed after the write.
        bool listed = false;
        for (BVPSwitchListEntry* entry : model().switchEntries.get())
            listed = listed || entry->localizedName.get() == QString("New ") + c.what;
        EXPECT_TRUE(listed) << c.what;
    }
    // The table was rebuilt before the pedal case, the last one, so the last switch under step is
    // the pedal's, with the button that pressDeviceButton pressed.
    EXPECT_EQ(bvSwitch_buttonNumber(storedUnder(kSheetStep).last()), 2u);
}

// The stages build on each other: "Halt" becomes "Pause" under select with Space as its key, "Sel"
// is then given its own key again, and at last "Pause" is removed. Changing one stage changes what
// the later ones find.
TEST_F(SwitchSheetFlowTest, AStoredSwitchIsRenamedReassignedKeepingItsNameAndRemoved) {
    select("Halt");
    ASSERT_TRUE(page->row("AX_SWITCH_OPTIONS").press());
    ASSERT_TRUE(optionsShowing());
    EXPECT_EQ(options().deviceAssignmentNicknameField()->text(), "Halt");
    EXPECT_FALSE(sheet().reassignButton()->isHidden());
    EXPECT_TRUE(options().deviceActionPopupButton()->isEnabled());
    // Tag 4 goes with the stop list, where this switch is stored; tag 2, chosen below, goes with
    // select.
    EXPECT_EQ(options().selectedActionTag(), 4);

    // Renamed and moved to select, then given another key.
    options().deviceAssignmentNicknameField()->setText("Pause");
    chooseAction(2);
    sheet().reassignButton()->click();
    ASSERT_TRUE(capturing());
    sheet().cancelButton()->click();  // back to the options, nothing written
    ASSERT_TRUE(optionsShowing());
    // Neither the new name nor the new action has reached the store, since Done has not been
    // pressed.
    EXPECT_EQ(storedNames(kSheetStop), QStringList{"Halt"});
    sheet().reassignButton()->click();
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(optionsShowing());
    // The edits made before the capture have to outlive it, both the cancelled capture and the
    // completed one.
    EXPECT_EQ(options().deviceAssignmentNicknameField()->text(), "Pause");
    EXPECT_EQ(options().selectedActionTag(), 2);
    sheet().doneButton()->click();
    // The switch is moved, not copied: its old list is left empty and it joins the select list
    // behind "Sel".
    EXPECT_TRUE(storedUnder(kSheetStop).isEmpty());
    EXPECT_EQ(storedNames(kSheetSelect), (QStringList{"Sel", "Pause"}));
    EXPECT_EQ(bvSwitch_keyCode(storedUnder(kSheetSelect).last()), Platform::KeyCodes::Space);
    // The keypad it was on is forgotten with its old key.
    EXPECT_FALSE(bvSwitch_productID(storedUnder(kSheetSelect).last()).isValid());
    // Only inequality is asked for, so a product name brought along by the new key would pass.
    EXPECT_NE(storedUnder(kSheetSelect).last().value(BVSwitchHIDProductNameKey), "Keypad");

    // A required switch keeps its action; its own key is no conflict.
    select("Sel");
    controller().pressSwitchOptions(nullptr);
    // "Pause" is stored under select by now too, yet the pop-up stays disabled for "Sel": a second
    // switch with the same action does not free it.
    EXPECT_FALSE(options().deviceActionPopupButton()->isEnabled());
    sheet().reassignButton()->click();
    // Return is refused as a conflict when a new switch is being added, as the test of refused
    // captures shows. Here it belongs to the very switch being reassigned and has to be accepted.
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(optionsShowing());
    sheet().doneButton()->click();
    // The order is unchanged, so "Sel" was replaced in its place and not taken out and added again
    // at the end.
    EXPECT_EQ(storedNames(kSheetSelect), (QStringList{"Sel", "Pause"}));

    // Removed after asking: a classic alert, whose first button, Delete, is
    // the default and whose Cancel answers Escape.
    select("Pause");
    controller().pressSwitchRemove(nullptr);
    QMessageBox* box = controller().shownAlert();
    // The box is tested first, then its buttons, because the lines below follow all of these
    // pointers.
    ASSERT_TRUE(box && box->defaultButton() && box->escapeButton());
    EXPECT_EQ(box->defaultButton()->text(), BVPLOCSTR("switch.deletePrompt.delete"));
    EXPECT_EQ(box->escapeButton()->text(), BVPLOCSTR("switch.deletePrompt.cancel"));
    ASSERT_TRUE(pressAlertButton(BVPLOCSTR("switch.deletePrompt.delete")));
    EXPECT_EQ(storedNames(kSheetSelect), QStringList{"Sel"});
}

// Done must find its switch in the list as it now stands, not by the position it had. The sheet
// opens on {Z, Halt}, where Halt is at index 1. In the first case the list turns into {X, Z,
// Halt}: index 1 is then Z, and changing it would give X, Pause, Halt instead of X, Z, Pause.
TEST_F(SwitchSheetFlowTest, DoneChangesTheSwitchItStartedFromWhateverAnotherProcessChangedMeanwhile) {
    BVSwitchDescription x = switchControlKeySwitch("X", 1), halt = switchControlKeySwitch("Halt", 2),
                        z = switchControlKeySwitch("Z", 3);
    // Set before the copy below, so that the renamed switch carries the same identifier and
    // differs in its name alone.
    bvSwitch_setUUID(halt, "halt-id");
    BVSwitchDescription renamed = halt;
    bvSwitch_setNickname(renamed, "Stop it");
    const QVariantList sel{switchControlKeySwitch("Sel", Platform::KeyCodes::Return)};
    struct Case {
        const char* what;
        // The stop list that is written while the options are open, and below it the names
        // expected there after Done.
        QVariantList stopsMeanwhile;
        QStringList stopsAfterDone;
    } cases[] = {
        {"a switch added before it", {x, z, halt}, {"X", "Z", "Pause"}},
        {"the switch before it removed", {halt, x}, {"Pause", "X"}},
        {"it renamed (the same identifier)", {z, renamed}, {"Z", "Pause"}},
        {"it removed: added again, nothing else replaced", {z, x}, {"Z", "X", "Pause"}},
    };
    for (const Case& c : cases) {
        // Z stands before Halt so that adding or removing switches can shift Halt's position in
        // either direction.
        ASSERT_TRUE(BVSwitchControlSetDeviceInputs({{kSheetSelect, sel}, {kSheetStop, QVariantList{z, halt}}}));
        controller().readPreferences(nullptr);
        select("Halt");
        controller().pressSwitchOptions(nullptr);
        ASSERT_TRUE(optionsShowing()) << c.what;
        options().deviceAssignmentNicknameField()->setText("Pause");
        writeAsAnotherProcess(services(),
                              {{QString::fromLatin1(BVSwitchControlDeviceInputsKey),
                                QVariantMap{{kSheetSelect, sel}, {kSheetStop, c.stopsMeanwhile}}}},
                              BVDomainSwitchSettingsDidChangeNotification);
        // Lets the change notification arrive while the sheet is still open; Done is pressed
        // against the changed table.
        settle();
        sheet().doneButton()->click();
        EXPECT_EQ(storedNames(kSheetStop), c.stopsAfterDone) << c.what;
        // The select list must come through untouched, although it is part of the same stored
        // table.
        EXPECT_EQ(storedNames(kSheetSelect), QStringList{"Sel"}) << c.what;
    }
}

// Covers four reasons for refusing a key and then both ways of cancelling, comparing the whole
// stored table with a copy taken beforehand.
TEST_F(SwitchSheetFlowTest, RefusedCapturesShowTheirMessageAndCancelWritesNothing) {
    // Pointer control's switches count also while they are turned off.
    BVUserSwitch pointer;
    pointer.kind = BVUserSwitch::Kind::hid;
    pointer.uuid = "p1";
    pointer.actionType = BVUserSwitchActionTypeAlternateMouseButtons;
    pointer.action = 1;
    pointer.enabled = false;
    pointer.hidDictionary = switchControlKeySwitch("", Platform::KeyCodes::Tab);
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({pointer}));
    // Starts as a copy of the pointer switch, so whatever must differ has to be set again, the
    // enabled flag included.
    BVUserSwitch head = pointer;
    head.uuid = "h1";
    head.actionType = BVUserSwitchActionTypeHeadMouse;
    head.action = 0;  // pause and resume, whose switch is off
    head.enabled = true;
    head.hidDictionary = switchControlKeySwitch("", 125);  // the down arrow
    ASSERT_TRUE(BVHeadMouseSetSwitches({head}));
    // Makes sure that both switches really are off, the first by its own flag and the second,
    // though enabled, through its action. Otherwise the last two cases would say nothing about
    // switches that are turned off.
    ASSERT_TRUE(BVEnabledUserSwitches().isEmpty());
    const QVariantMap before = BVSwitchControlCopyDeviceInputs();

    QString selTitle;
    // The conflict message names the action by the title the page gives it, so the expected text
    // is built from the controller's own entry for select.
    for (const auto& entity : controller().switchInputEntities())
        if (!entity->isHeader() && entity->actionKey() == kSheetSelect) selTitle = entity->title().value_or(QString());
    // An empty title would mean that no entry matched, and the expected message would then lack
    // the name it is meant to check.
    ASSERT_FALSE(selTitle.isEmpty());
    struct Case {
        const char* what;
        // This is the Qt key the test sends, while the stored switches hold platform key codes:
        // Qt::Key_Down has to arrive as 125 to meet the head pointer's switch.
        int key;
        QString message;
    } cases[] = {
        {"not usable with secure input", Qt::Key_A, BVPLOCSTR("switch.deviceAssignmentNotPermitted.label")},
        {"a switch of the page", Qt::Key_Return, BVPLOCSTR("switch.deviceAssignmentConflict.label.formatter").arg(selTitle)},
        {"a turned-off alternate pointer switch", Qt::Key_Tab,
         BVPLOCSTR("switch.deviceAssignmentConflict.label.bvUserSwitch.formatter")
             .arg(*bvp_actionName(pointer), *bvSwitch_inputName(*pointer.hidDictionary), *bvp_actionTypeName(pointer))},
        {"a head pointer switch whose action is off", Qt::Key_Down,
         BVPLOCSTR("switch.deviceAssignmentConflict.label.bvUserSwitch.formatter")
             .arg(*bvp_actionName(head), *bvSwitch_inputName(*head.hidDictionary), *bvp_actionTypeName(head))},
    };
    // One sheet serves all the cases, since OK leads from the message back to capturing. That is
    // why the loop starts by checking that the sheet is capturing.
    controller().pressSwitchAdd(nullptr);
    for (const Case& c : cases) {
        ASSERT_TRUE(capturing()) << c.what;
        pressKey(c.key);
        EXPECT_TRUE(sheet().arrangedViews().contains(sheet().conflictView())) << c.what;
        EXPECT_EQ(sheet().conflictLabel()->text(), c.message) << c.what;
        // With the focus on OK, the message can be answered from the keyboard.
        EXPECT_EQ(sheet().window()->focusWidget(), sheet().okButton()) << c.what;
        sheet().okButton()->click();  // back to capture
    }
    pressKey(Qt::Key_A);
    // Unlike OK, the message's own Cancel closes the whole sheet.
    sheet().warningCancelButton()->click();
    EXPECT_FALSE(sheet().window()->isVisible());
    EXPECT_EQ(BVSwitchControlCopyDeviceInputs(), before);

    // Cancel on a stored switch's options ends the sheet without writing either.
    select("Halt");
    controller().pressSwitchOptions(nullptr);
    // Cancel closes the sheet here because the options were opened directly; after Reassign, the
    // same button leads back to them.
    sheet().cancelButton()->click();
    EXPECT_FALSE(sheet().window()->isVisible());
    EXPECT_EQ(BVSwitchControlCopyDeviceInputs(), before);
}

TEST_F(SwitchSheetFlowTest, KeyboardReachesTheOptionsAndButtonsAndTheSheetPassesTheAudit) {
    controller().pressSwitchAdd(nullptr);
    // Cancel has the focus while the sheet captures, so the Space sent below would press it if the
    // sheet did not take the key as a switch first.
    EXPECT_EQ(sheet().window()->focusWidget(), sheet().cancelButton());
    EXPECT_TRUE(audited());
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(optionsShowing());
    QLineEdit* nickname = options().deviceAssignmentNicknameField();
    EXPECT_EQ(sheet().window()->focusWidget(), nickname);
    const QList<QWidget*> stops = focusStopsOfTabWalk(sheet().window(), nickname);
    // The Reassign button is missing from the walk because it is hidden for a new switch.
    const QList<QWidget*> expected{nickname, options().deviceActionPopupButton(),
                                   options().devicePressHoldOptionPopupButton(), sheet().cancelButton(),
                                   sheet().doneButton()};
    EXPECT_EQ(stops, expected);
    // The warning names the switch's input.
    EXPECT_TRUE(options().deviceInputWarningLabel()->isVisible());
    EXPECT_TRUE(options().deviceInputWarningLabel()->text().contains(BVPLOCSTR("switch.productName")));
    // Audited a second time because the sheet now shows the options in place of the capture view.
    EXPECT_TRUE(audited());
}

TEST_F(SwitchSheetFlowTest, TheChoosersStoreAFileOrAShortcutAndShowTheSheetAgain) {
    // A cast to a reference throws when the type does not fit, so the test ends here instead of
    // going on with a null pointer.
    auto& panels = dynamic_cast<Platform::ScriptedFilePanels&>(services().filePanels());
    QDir().mkpath(root() + "/files");
    const QString path = root() + "/files/Report.desktop";
    QFile file(path);
    // Opening for writing creates the file, which can stay empty: the test uses its path and name.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // A new switch opens a file.
    controller().pressSwitchAdd(nullptr);
    pressKey(Qt::Key_Space);
    // The answer has to be ready beforehand, because chooseAction brings up the panel and runs on
    // until everything is idle.
    panels.scriptOpen(QStringList{path});
    chooseAction(5);
    EXPECT_TRUE(sheet().window()->isVisible());
    ASSERT_TRUE(optionsShowing());
    // The chosen file has become the first item of the pop-up, titled "Report" for Report.desktop,
    // without the extension.
    EXPECT_EQ(options().deviceActionPopupButton()->currentIndex(), 0);
    EXPECT_EQ(options().deviceActionPopupButton()->currentText(),
              BVPLOCSTR("switch.action.openApplication.format").arg("Report"));
    options().deviceAssignmentNicknameField()->setText("Report key");
    sheet().doneButton()->click();
    const QString openKey = QString::fromLatin1(BVSwitchControlActionOpenApplicationKey);
    ASSERT_EQ(storedUnder(openKey).size(), 1);
    EXPECT_EQ(bvSwitch_actionURL(storedUnder(openKey).first()).toLocalFile(), path);

    // Cancelling the panel selects the switch's action again.
    select("Report key");
    controller().pressSwitchOptions(nullptr);
    // No value stands for a panel that was cancelled.
    panels.scriptOpen(std::nullopt);
    chooseAction(5);
    ASSERT_TRUE(optionsShowing());
    EXPECT_EQ(options().selectedActionKey(), openKey);

    // It then runs a shortcut instead: the file goes.
    BVShortcutWorkflow::simulateAdd({"s1", "Morning"});
    chooseAction(6);
    // The sheet gives way to the picker and is shown again once a shortcut has been chosen.
    EXPECT_FALSE(sheet().window()->isVisible());
    auto* picker = controller().window()->findChild<BVShortcutPickerWindowController*>();
    ASSERT_NE(picker, nullptr);
    picker->shortcutList()->setCurrentRow(0);
    picker->chooseButton()->click();
    scheduler().runUntilIdle();
    ASSERT_TRUE(optionsShowing());
    EXPECT_EQ(options().deviceActionPopupButton()->currentText(),
              BVPLOCSTR("switch.action.runShortcut.format").arg("Morning"));
    sheet().doneButton()->click();
    // Changing the action moves the switch between lists, so none may be left under
    // open-application.
    EXPECT_TRUE(storedUnder(openKey).isEmpty());
    const QList<BVSwitchDescription> shortcuts = storedUnder(QString::fromLatin1(BVSwitchControlActionRunShortcutKey));
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(bvSwitch_shortcutIdentifier(shortcuts.first()), "s1");
    EXPECT_TRUE(bvSwitch_actionURL(shortcuts.first()).isEmpty());
    // The name was not typed again: it comes along with the switch, while the file's URL is
    // dropped.
    EXPECT_EQ(bvSwitch_nickname(shortcuts.first()), "Report key");
}

// However the sheet closes, the page's window has the keyboard again, the
// button that opened the sheet has the focus, and Tab moves on from it.
TEST_F(SwitchSheetFlowTest, ClosingTheSheetGivesThePageItsKeyboardAndTheOpenerItsFocus) {
    // The opener is the page row whose button opens the sheet, and close is the input that ends
    // it. Escape ends the sheet even while it captures, where Space is taken as a switch.
    struct Case {
        const char* what;
        const char* opener;
        std::function<void()> close;
    } cases[] = {
        {"Escape while capturing", "AX_SWITCH_ADD", [this] { pressKey(Qt::Key_Escape); }},
        // While capturing, keys are switches: Cancel is clicked.
        {"Cancel while capturing", "AX_SWITCH_ADD", [this] { sheet().cancelButton()->click(); }},
        {"Done in a stored switch's options", "AX_SWITCH_OPTIONS",
         [this] { tapKey(sheet().doneButton(), Qt::Key_Space); }},
        {"Escape in a stored switch's options", "AX_SWITCH_OPTIONS", [this] { pressKey(Qt::Key_Escape); }},
        {"Cancel in a stored switch's options", "AX_SWITCH_OPTIONS",
         [this] { tapKey(sheet().cancelButton(), Qt::Key_Space); }},
        // The switch added above the list's buttons, then Done.
        {"Done after a capture", "AX_SWITCH_ADD",
         [this] {
             pressKey(Qt::Key_Space);
             // A failure here leaves the lambda alone; the check that the sheet is hidden, made
             // after close, still ends the test if it stayed open.
             ASSERT_TRUE(optionsShowing());
             tapKey(sheet().doneButton(), Qt::Key_Space);
         }},
    };
    QWidget* window = &pageWidget();
    for (const Case& c : cases) {
        // Puts "Halt" back and drops what an earlier case changed, so that the cases do not depend
        // on their order.
        storeTable(true);
        settle();
        select("Halt");
        QWidget* opener = page->row(c.opener).control();
        ASSERT_NE(opener, nullptr) << c.what;
        // The page's window must be active before its button can take the application's focus, and
        // the case before has just closed a sheet over it.
        Vistra::activateNow(window);
        opener->setFocus(Qt::TabFocusReason);
        tapKey(opener, Qt::Key_Space);
        settle();
        ASSERT_TRUE(sheet().window()->isVisible()) << c.what;
        EXPECT_EQ(QApplication::activeWindow(), sheet().window()) << c.what;
        c.close();
        settle();
        ASSERT_FALSE(sheet().window()->isVisible()) << c.what;
        EXPECT_EQ(QApplication::activeWindow(), window) << c.what;
        // The button is looked up again, so the check also holds if the page has replaced the
        // widget meanwhile.
        EXPECT_EQ(QApplication::focusWidget(), page->row(c.opener).control()) << c.what;
        QWidget* before = QApplication::focusWidget();
        // The EXPECT above does not stop the test, and without a focused widget there is nothing
        // to send Tab to.
        if (!before) continue;
        tapKey(before, Qt::Key_Tab);
        settle();
        EXPECT_NE(QApplication::focusWidget(), before) << c.what;
        // Tab must move the focus on and also keep it inside the page's window.
        EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->window() == window) << c.what;
    }
}
