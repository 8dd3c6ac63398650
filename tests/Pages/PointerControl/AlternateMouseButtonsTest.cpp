/*
 * Drives the alternate mouse buttons controller, its assignment sheet and its classic table
 * offscreen, and checks what reaches the switch store. The controller tests call make(), which
 * builds the controller and reads the stored switches into rows; they then click widgets or call
 * the sheet's delegate methods and compare the store, the rows and sheetMode(). The modes met here
 * are 0 closed, 1 choice of switch type, 2 editing a device switch, 3 capturing a new one, 4
 * editing an expression, 5 capturing a replacement and 6 the conflict warning. Writes are counted
 * through the settings notification, so tests compare against a count taken just before the step
 * under test.
 */
#include "Controls/BVPAddRemoveSegmentedControl.h"
#include "Controls/BVPDeletingTableView.h"
#include "Framework/BVPUtilities.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsClassicView.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsTableViewEntry.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Platform/AlertBeep.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Localization.h"
#include "Platform/Simulated/SimulatedMotionTracker.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Stored switches and simulated presses both use this dictionary, so they compare equal for the
// same button: capture(altMouseButton(3)) conflicts with a switch stored by altDeviceSwitch("r",
// 1, 3).
BVSwitchDescription altMouseButton(int button) {
    return {{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton}, {BVSwitchValueKey, button}};
}

// Also serves as the expected value in whole-switch comparisons, so fields not set here must keep
// their defaults. Without a name the customName stays null and the row shows the input's name
// instead.
BVUserSwitch altDeviceSwitch(const QString& uuid, unsigned action, int button, const QString& name = {}) {
    BVUserSwitch s;
    s.kind = BVUserSwitch::Kind::hid;
    s.uuid = uuid;
    s.action = action;
    s.customName = name;
    s.hidDictionary = altMouseButton(button);
    return s;
}

// The custom name is filled from the expression, which is also how the controller names the
// expression switches it stores.
BVUserSwitch altExpressionSwitch(const QString& uuid, unsigned action, unsigned expression, unsigned actionType = 0) {
    BVUserSwitch s;
    s.kind = BVUserSwitch::Kind::expression;
    s.uuid = uuid;
    s.action = action;
    s.actionType = actionType;
    s.expression = expression;
    s.customName = BVMotionTracker::expressionName(expression);
    return s;
}

// The controller doesn't hand out its alert, so it is looked up among the top-level widgets. A
// closed box that still exists is skipped by the visibility check, which lets a null result mean
// that no question is on screen.
QMessageBox* altShownAlert() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// Keeps the store's order, so a comparison checks the position of a new switch as well as its
// action.
QList<unsigned> altActionsOf(const QList<BVUserSwitch>& switches) {
    QList<unsigned> actions;
    for (const BVUserSwitch& s : switches) actions << s.action;
    return actions;
}

class AlternateMouseButtonsTest : public ServicesTest {
protected:
    // The base class comes first because services() is used right after it. The observer runs
    // before a test fills the store, so the test's own preparation is counted too and writeCount
    // is not zero when the checks start.
    void SetUp() override {
        ServicesTest::SetUp();
        writes = services().distributedCenter().observe(BVDomainPointerControlSettingsDidChangeNotification,
                                                        [this](const Notification&) { ++writeCount; });
    }
    // The members outlive TearDown, so without this reset the controller would still exist while
    // the base class takes the services down.
    void TearDown() override {
        controller.reset();
        ServicesTest::TearDown();
    }
    // Switches and cameras set up before this call are seen by the first read. The model is
    // attached before that read, which publishes the rows into it. The manager gets a pointer to
    // cameras, so a test can still add a camera later.
    BVPAlternateMouseButtonsViewController& make() {
        manager = std::make_shared<BVMotionTrackingInputManager>(std::nullopt, &cameras);
        controller = std::make_unique<BVPAlternateMouseButtonsViewController>(manager);
        controller->setModel(&model);
        controller->readPreferences(nullptr);
        return *controller;
    }
    // Needs make() first: the controller is null until then.
    BVPDeviceAssignmentWindowController& sheet() { return controller->deviceAssignmentWindowController(); }
    QList<QWidget*> shown() { return sheet().arrangedViews(); }
    // Hands the controller a captured input the way the sheet reports one, without a real event.
    // It belongs after a step that started a capture, mode 3 or 5.
    void capture(const BVSwitchDescription& description) {
        controller->deviceAssignmentWindowControllerDidUpdateDeviceAssignment(sheet(), description);
    }
    // Finds a row by identifier, because its index shifts when switches are added, removed or
    // reordered. Gives -1 when no row has it.
    int rowOf(const QString& uuid) {
        const auto& rows = controller->tableViewEntries();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i]->uuid() == uuid) return i;
        return -1;
    }
    ::testing::AssertionResult audited() {
        return passesClassicAccessibilityAudit(sheet().window());
    }

    // Members are destroyed in reverse order, so the controller goes before the model and the
    // manager, and cameras, to which the manager was given a pointer, goes last of these four.
    ScriptedCameraList cameras;
    std::shared_ptr<BVMotionTrackingInputManager> manager;
    BVPPointerControlViewModel model;
    std::unique_ptr<BVPAlternateMouseButtonsViewController> controller;
    Subscription writes;
    int writeCount = 0;
};

} // namespace

// Rows keep the stored order, not the order of actions. Here actions 1 and 0 are stored, so the
// rows are "r", "l" and then one unassigned row for 2, the default action that is left.
TEST_F(AlternateMouseButtonsTest, RowsFollowTheStoredSwitchesThenTheDefaultActions) {
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altDeviceSwitch("r", 1, 3), altDeviceSwitch("l", 0, 4)}));
    auto rows = BVPAlternateMouseButtonsViewController::tableViewEntriesFromPreferences();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->uuid(), "r");
    EXPECT_EQ(rows[1]->uuid(), "l");
    EXPECT_FALSE(rows[2]->assigned());
    EXPECT_EQ(rows[2]->action(), 2u);
    EXPECT_EQ(rows[2]->switchTitle(), BVPLOCSTR("alternateMouseButtons.switch.unassigned"));
    EXPECT_FALSE(rows[2]->canDelete());

    // Two switches for one action: no unassigned row for it.
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altDeviceSwitch("a", 2, 3), altDeviceSwitch("b", 2, 4)}));
    rows = BVPAlternateMouseButtonsViewController::tableViewEntriesFromPreferences();
    QList<unsigned> actions;
    for (const auto& row : rows) actions << row->action();
    // The stored rows for action 2 come first, then the default actions nobody uses, 0 and 1, in
    // ascending order.
    EXPECT_EQ(actions, (QList<unsigned>{2, 2, 0, 1}));

    // A stored row holds the stored switch; a change makes a new one with the same identifier.
    const BVUserSwitch stored = *rows[0]->userSwitch();
    EXPECT_EQ(stored, altDeviceSwitch("a", 2, 3));
    rows[0]->setAction(4);
    EXPECT_EQ(rows[0]->userSwitch()->uuid, "a");
    EXPECT_EQ(rows[0]->userSwitch()->action, 4u);
    EXPECT_EQ(rows[0]->actionTitle(), BVPLOCSTR("alternateMouseButtons.action.tripleClick"));
    // No action has the code 9; the row accepts it and shows the title for an unknown action
    // instead of an empty one.
    rows[0]->setAction(9);
    EXPECT_EQ(rows[0]->actionTitle(), BVPLOCSTR("alternateMouseButtons.action.unknown"));
}

// The title is the custom name if there is one, otherwise the name of the input. The name is
// treated as a localization key only while customNameIsLocalized is set, so "global.button.ok" is
// first shown literally.
TEST_F(AlternateMouseButtonsTest, RowTitlesEqualityAndHash) {
    auto row = BVPAlternateMouseButtonsTableViewEntry::initWithSwitch(altDeviceSwitch("n", 0, 3, "global.button.ok"));
    EXPECT_EQ(row->switchTitle(), "global.button.ok");
    row->set_customNameIsLocalized(true);
    EXPECT_EQ(row->localizedCustomName(), BVPLOCSTR("global.button.ok"));
    row->setCustomName("no.such.key");  // clears the flag
    EXPECT_FALSE(row->customNameIsLocalized());
    row->set_customNameIsLocalized(true);
    // A key without a translation is shown as it is, so the row never ends up without a title
    // here.
    EXPECT_EQ(row->switchTitle(), "no.such.key");
    // Clearing the name brings back the input's own name, here that of mouse button 3.
    row->setCustomName(QString());
    EXPECT_EQ(row->switchTitle(), bvSwitch_inputName(altMouseButton(3)).value());

    auto smile = BVPAlternateMouseButtonsTableViewEntry::initWithExpression(2);
    EXPECT_TRUE(smile->assigned());
    EXPECT_TRUE(smile->uuid());  // the new switch's fresh identifier
    EXPECT_EQ(smile->switchTitle(), BVMotionTracker::expressionName(2));

    const auto copy = row->copy();
    EXPECT_NE(copy.get(), row.get());
    EXPECT_TRUE(copy->isEqual(*row));
    EXPECT_EQ(copy->hash(), row->hash());
    copy->setAction(1);
    // Equality looks at the action too, while the hash does not. That is allowed: equal rows must
    // share a hash, but rows with the same hash may differ.
    EXPECT_FALSE(copy->isEqual(*row));
    EXPECT_EQ(copy->hash(), row->hash());  // hashed by identifier only
    // A row made from an action alone has no switch and so no identifier to hash.
    EXPECT_EQ(BVPAlternateMouseButtonsTableViewEntry::initWithAction(3)->hash(), 0u);
    // Compares the end of the text alone, leaving what precedes the identifier open.
    EXPECT_TRUE(row->description().endsWith(QStringLiteral("id: n, action: %1, switch: %2").arg(row->actionTitle(), row->switchTitle())));
}

TEST_F(AlternateMouseButtonsTest, PublishesRevertsAndDeletesWithConfirmation) {
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altDeviceSwitch("r", 1, 3)}));
    make();
    ASSERT_EQ(model.altPointerActionSwitches.get().size(), 3);
    // Compares the pointers: the model publishes the controller's own row objects, so a row taken
    // from either can be passed back to the controller.
    EXPECT_EQ(model.altPointerActionSwitches.get().first(), controller->tableViewEntries().first());

    controller->readPreferences(nullptr, true);
    // Another writer changes the list; the notification re-reads it, and
    // revert, which puts back only what the controller itself stored, keeps it.
    BVAlternateMouseButtonsSetSwitches({altDeviceSwitch("x", 3, 5)});
    // Nothing is read or scheduled between the write and this check, so the controller must react
    // to the notification while it is being delivered.
    EXPECT_EQ(model.altPointerActionSwitches.get().first()->uuid(), "x");
    controller->revert(nullptr);
    EXPECT_EQ(BVAlternateMouseButtonsSwitches(), QList<BVUserSwitch>{altDeviceSwitch("x", 3, 5)});
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altDeviceSwitch("r", 1, 3)}));
    controller->readPreferences(nullptr, true);
    EXPECT_EQ(model.altPointerActionSwitches.get().first()->uuid(), "r");

    // Cancel keeps the row; Delete removes it and brings back its action's unassigned row.
    auto answer = [&](int button) {
        // The answer 0 stands for Delete and 1 for Cancel. The first row is the stored switch "r"
        // on both calls, since cancelling leaves it in place.
        controller->pressDeleteSwitch(controller->tableViewEntries().first());
        QMessageBox* box = altShownAlert();
        // A failed ASSERT inside a lambda returns from the lambda alone; the test body goes on
        // after it.
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), Platform::localizedCount("switch.deletePrompt.formatter", 1));
        // A classic alert's: Delete, the first button, is the default.
        ASSERT_TRUE(box->defaultButton());
        EXPECT_EQ(box->defaultButton()->text(), BVPLOCSTR("switch.deletePrompt.delete"));
        ASSERT_TRUE(box->escapeButton());
        EXPECT_EQ(box->escapeButton()->text(), BVPLOCSTR("switch.deletePrompt.cancel"));
        // The button is picked by its text, so the check does not depend on the order in which the
        // box lists its buttons.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == BVPLOCSTR(button == 0 ? "switch.deletePrompt.delete" : "switch.deletePrompt.cancel")) b->click();
        // The outcome of the alert is handled through the scheduler, so the store is examined only
        // after it has run dry.
        scheduler().runUntilIdle();
    };
    const int before = writeCount;
    answer(1);
    EXPECT_EQ(writeCount, before);
    EXPECT_EQ(BVAlternateMouseButtonsSwitches().size(), 1);
    answer(0);
    EXPECT_TRUE(BVAlternateMouseButtonsSwitches().isEmpty());
    QList<unsigned> actions;
    for (const auto& row : model.altPointerActionSwitches.get()) actions << row->action();
    // Deleting the switch for action 1 leaves the store empty, and the three default actions are
    // all back as unassigned rows.
    EXPECT_EQ(actions, (QList<unsigned>{0, 1, 2}));
    // A null row is ignored without asking anything.
    controller->pressDeleteSwitch(nullptr);
    EXPECT_FALSE(altShownAlert());
    // Revert puts back the row the delete removed.
    controller->revert(nullptr);
    EXPECT_EQ(BVAlternateMouseButtonsSwitches(), QList<BVUserSwitch>{altDeviceSwitch("r", 1, 3)});

    // Sounds and visual feedback are stored as shown.
    model.altPointerActionsEnableVisualsToggle = false;
    // The handler gets no sender; it takes the value from the model, which therefore has to be
    // changed before the call.
    controller->pressEnableVisualsCheckbox(nullptr);
    EXPECT_FALSE(BVAlternateMouseButtonsGetShowVisualFeedback());
    model.altPointerActionsEnableSoundsToggle = false;
    controller->pressEnableSoundsCheckbox(nullptr);
    EXPECT_FALSE(BVAlternateMouseButtonsGetPlaySound());
}

TEST_F(AlternateMouseButtonsTest, DeviceSwitchesAreAddedWithTheirActionAndConflictsWarn) {
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altDeviceSwitch("r", 1, 3)}));
    make();

    // Add: choose the type, press a switch, name it, Done.
    controller->pressAddSwitch();
    EXPECT_EQ(controller->sheetMode(), 1u);
    EXPECT_TRUE(sheet().window()->isVisible());
    EXPECT_TRUE(audited());
    EXPECT_FALSE(controller->facialExpressionRadioButton()->isEnabled());  // no camera
    EXPECT_EQ(controller->facialExpressionRadioButton()->text(), BVPLOCSTR("alternateMouseButtons.switch.facialExpression.noCamera"));
    // No type was clicked, so this also shows that the device switch is the preselected choice:
    // Next goes straight to the capture.
    sheet().nextButton()->click();
    EXPECT_EQ(controller->sheetMode(), 3u);
    EXPECT_TRUE(sheet().window()->isCapturingEvents());

    // A switch another action uses: the warning; OK waits for another press.
    capture(altMouseButton(3));
    EXPECT_EQ(controller->sheetMode(), 6u);
    // Button 3 belongs to "r", whose action is 1, so the warning must name action 1 and not the
    // action of the switch being added.
    EXPECT_EQ(sheet().conflictLabel()->text(),
              BVPLOCSTR("switch.deviceAssignmentConflict.label.formatter").arg(*BVPNameForAlternateMouseButtonsAction(1)));
    sheet().okButton()->click();
    EXPECT_EQ(controller->sheetMode(), 3u);
    // Space on a focused button would normally press it and cancel. While the window captures
    // events the key is taken as the new switch, which is why mode 2 follows and not 0.
    tapKey(sheet().cancelButton(), Qt::Key_Space);  // pressed on the keyboard: captured
    scheduler().runUntilIdle();
    ASSERT_EQ(controller->sheetMode(), 2u);
    EXPECT_EQ(controller->editViewActionPopUp()->currentData().toUInt(), 0u);
    EXPECT_EQ(sheet().window()->focusWidget(), controller->editViewNameTextField());
    EXPECT_FALSE(controller->editViewNameTextField()->placeholderText().isEmpty());
    EXPECT_TRUE(audited());
    controller->editViewNameTextField()->setText("Space bar");
    sheet().doneButton()->click();
    EXPECT_EQ(controller->sheetMode(), 0u);
    EXPECT_FALSE(sheet().window()->isVisible());
    QList<BVUserSwitch> stored = BVAlternateMouseButtonsSwitches();
    ASSERT_EQ(stored.size(), 2);
    // The new switch is appended after "r" and takes action 0, the one the pop-up had selected.
    EXPECT_EQ(stored[1].action, 0u);
    EXPECT_EQ(stored[1].customName, "Space bar");
    // 49 is the key code stored for the Space key tapped above.
    EXPECT_EQ(bvSwitch_keyCode(*stored[1].hidDictionary), 49);

    // From the unassigned double-click row: the new switch double-clicks.
    const int doubleClickRow = int(controller->tableViewEntries().size()) - 1;
    ASSERT_EQ(controller->tableViewEntries()[doubleClickRow]->action(), 2u);
    controller->pressEditSwitch(controller->tableViewEntries()[doubleClickRow]);
    EXPECT_EQ(controller->sheetMode(), 1u);
    sheet().nextButton()->click();
    capture(altMouseButton(7));
    sheet().doneButton()->click();
    // The action comes from the row that was opened, not from the pop-up's first entry; otherwise
    // the last value would be 0.
    EXPECT_EQ(altActionsOf(BVAlternateMouseButtonsSwitches()), (QList<unsigned>{1, 0, 2}));

    // Cancel while adding, also from the warning, stores nothing.
    const int before = writeCount;
    controller->pressAddSwitch();
    sheet().nextButton()->click();
    // Button 7 was free a moment ago but has just been stored for the double click, so the same
    // press now conflicts.
    capture(altMouseButton(7));
    EXPECT_EQ(controller->sheetMode(), 6u);
    // While adding there is no edit view to go back to, so cancelling the warning closes the whole
    // sheet. When a switch is being reassigned it returns to mode 2 instead.
    sheet().warningCancelButton()->click();
    EXPECT_EQ(controller->sheetMode(), 0u);
    EXPECT_EQ(writeCount, before);
}

// The three switches cover default actions 0, 1 and 2, so there are no unassigned rows and a row's
// index is also its index in the store.
TEST_F(AlternateMouseButtonsTest, EditingReassignsInPlaceAndWritesOnlyChanges) {
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches(
        {altDeviceSwitch("a", 0, 3, "Foot"), altDeviceSwitch("b", 1, 4), altDeviceSwitch("c", 2, 5)}));
    make();
    auto rowB = controller->tableViewEntries()[1];

    // Opening a named row and saving it unchanged writes nothing.
    int before = writeCount;
    controller->pressEditSwitch(controller->tableViewEntries()[0]);
    // The row already has a device switch, so the choice of type and the first capture are
    // skipped.
    EXPECT_EQ(controller->sheetMode(), 2u);
    EXPECT_EQ(controller->editViewNameTextField()->text(), "Foot");
    sheet().doneButton()->click();
    EXPECT_EQ(writeCount, before);

    // Only the name: one write.
    controller->pressEditSwitch(rowB);
    controller->editViewNameTextField()->setText("Knee");
    sheet().doneButton()->click();
    // Saving a name must notify exactly once; storing the fields one after another would raise the
    // count further.
    EXPECT_EQ(writeCount, before + 1);
    EXPECT_EQ(BVAlternateMouseButtonsSwitches()[1].customName, "Knee");

    // Reassign, cancel the capture: the edit view shows the old input.
    rowB = controller->tableViewEntries()[1];
    controller->pressEditSwitch(rowB);
    sheet().reassignButton()->click();
    EXPECT_EQ(controller->sheetMode(), 5u);
    sheet().cancelButton()->click();
    EXPECT_EQ(controller->sheetMode(), 2u);
    // The placeholder names the input while the field itself holds "Knee", so this is where an
    // input changed by mistake would show. The cancelled capture must leave button 4.
    EXPECT_EQ(controller->editViewNameTextField()->placeholderText(), bvSwitch_inputName(altMouseButton(4)).value());

    // A conflicting replacement warns; Cancel returns to the edit view.
    sheet().reassignButton()->click();
    // Button 5 is already used by "c".
    capture(altMouseButton(5));
    EXPECT_EQ(controller->sheetMode(), 6u);
    sheet().warningCancelButton()->click();
    EXPECT_EQ(controller->sheetMode(), 2u);

    // A free one, then Done: same identifier, same place, new input.
    sheet().reassignButton()->click();
    capture(altMouseButton(9));
    EXPECT_EQ(controller->sheetMode(), 2u);
    // Replacing the input must not discard the name the user gave.
    EXPECT_EQ(controller->editViewNameTextField()->text(), "Knee");
    EXPECT_TRUE(BVAlternateMouseButtonsSwitches()[1].hidDictionary == altMouseButton(4));  // nothing before Done
    sheet().doneButton()->click();
    const QList<BVUserSwitch> stored = BVAlternateMouseButtonsSwitches();
    ASSERT_EQ(stored.size(), 3);
    // The identifier and the index together show an update in place: removing and appending the
    // switch would have moved "b" to index 2.
    EXPECT_EQ(stored[1].uuid, "b");
    EXPECT_EQ(stored[1].hidDictionary, altMouseButton(9));
    EXPECT_EQ(rowOf("b"), 1);

    // Cancel after changing the action leaves the store alone.
    before = writeCount;
    controller->pressEditSwitch(controller->tableViewEntries()[2]);
    // The index is looked up by the action code, since an entry's position need not equal its
    // code.
    controller->editViewActionPopUp()->setCurrentIndex(controller->editViewActionPopUp()->findData(4));
    sheet().cancelButton()->click();
    EXPECT_EQ(writeCount, before);
    EXPECT_EQ(BVAlternateMouseButtonsSwitches()[2].action, 2u);
}

// Expressions in use elsewhere can't be chosen, whether they are taken by another alternate button
// or by a head-pointer switch. Unlike device switches, these have no name of their own to edit and
// follow the chosen expression.
TEST_F(AlternateMouseButtonsTest, FacialExpressionsOfferOnlyFreeExpressionsAndAreRenamedWithThem) {
    cameras.add({"cam", "Front camera", true});
    // Smile is taken by another action and raised eyebrows by a head-pointer switch that is on.
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altExpressionSwitch("s", 1, 2)}));
    ASSERT_TRUE(BVHeadMouseSetSwitches({altExpressionSwitch("h", 0, 1, 1)}));
    BVHeadMousePauseResumeSwitchSetEnabled(true);
    make();

    controller->pressAddSwitch();
    EXPECT_TRUE(controller->facialExpressionRadioButton()->isEnabled());
    EXPECT_EQ(controller->facialExpressionRadioButton()->text(), BVPLOCSTR("alternateMouseButtons.switch.facialExpression"));
    controller->facialExpressionRadioButton()->click();
    sheet().nextButton()->click();
    ASSERT_EQ(controller->sheetMode(), 4u);
    QComboBox* popUp = controller->facialExpressionPopUpButton();
    // A combo box doesn't report which entries are enabled, so the item model behind it is asked.
    // A taken expression that is listed but disabled counts as not offered.
    auto enabledCodes = [&] {
        QList<unsigned> codes;
        auto* items = qobject_cast<QStandardItemModel*>(popUp->model());
        for (int i = 0; i < popUp->count(); ++i)
            if (items->item(i)->isEnabled()) codes << popUp->itemData(i).toUInt();
        return codes;
    };
    EXPECT_FALSE(enabledCodes().contains(2u));
    EXPECT_FALSE(enabledCodes().contains(1u));
    const unsigned first = popUp->currentData().toUInt();
    // The preselected entry must be the first one that can be chosen, which need not be the first
    // in the list.
    EXPECT_EQ(first, enabledCodes().first());
    // isHidden() tells whether the widget itself was hidden, regardless of its parents, so a
    // closed sheet could not make this pass by accident.
    EXPECT_TRUE(controller->editViewNameContainer()->isHidden());
    EXPECT_EQ(controller->editViewInputDescriptionLabel()->text(), BVMotionTracker::expressionExplanation(first));
    EXPECT_TRUE(sheet().reassignButton()->isHidden());
    EXPECT_TRUE(audited());

    // Added with the first action of the pop-up and named after its expression.
    sheet().doneButton()->click();
    QList<BVUserSwitch> stored = BVAlternateMouseButtonsSwitches();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored[1].isExpression());
    EXPECT_EQ(stored[1].expression, first);
    EXPECT_EQ(stored[1].action, 0u);
    EXPECT_EQ(stored[1].customName, BVMotionTracker::expressionName(first));

    // Editing: its own expression stays offered; another one renames it.
    controller->pressEditSwitch(controller->tableViewEntries()[1]);
    ASSERT_EQ(controller->sheetMode(), 4u);
    // The expression is in use, but by the very switch being edited, so it must be selected here
    // and not treated as taken.
    EXPECT_EQ(popUp->currentData().toUInt(), first);
    const int other = popUp->findData(6);
    popUp->setCurrentIndex(other);
    // setCurrentIndex() doesn't emit activated(), which Qt sends for a choice made by the user, so
    // the signal is sent by hand.
    Q_EMIT popUp->activated(other);
    sheet().doneButton()->click();
    stored = BVAlternateMouseButtonsSwitches();
    EXPECT_EQ(stored[1].expression, 6u);
    // The old name belonged to the former expression; keeping it would label the switch with the
    // wrong face.
    EXPECT_EQ(stored[1].customName, BVMotionTracker::expressionName(6));
    EXPECT_EQ(stored[1].uuid, controller->tableViewEntries()[1]->uuid());
}

// With expressions 2 and 3 supported and both in use, the expression view can still be opened but
// offers nothing to choose.
TEST_F(AlternateMouseButtonsTest, DoneStaysOffWithoutAnExpressionToStore) {
    cameras.add({"cam", "Front camera", true});
    // Every supported expression is taken.
    SimulatedMotionTracker::shared().setSupportedExpressions({2, 3});
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altExpressionSwitch("s", 1, 2), altExpressionSwitch("o", 0, 3)}));
    make();
    controller->pressAddSwitch();
    controller->facialExpressionRadioButton()->click();
    sheet().nextButton()->click();
    ASSERT_EQ(controller->sheetMode(), 4u);
    EXPECT_FALSE(sheet().doneButton()->isEnabled());
    const int before = writeCount;
    // A disabled button swallows clicks, so the handler is called directly. The controller has to
    // refuse by itself and not rely on the button's state.
    controller->deviceAssignmentWindowControllerDone(sheet());
    EXPECT_EQ(writeCount, before);
    sheet().cancelButton()->click();
    EXPECT_EQ(controller->sheetMode(), 0u);
}

// Here the pop-up has no entries at all, whereas in the test above it has entries that are all
// taken.
TEST_F(AlternateMouseButtonsTest, DoneStaysOffOverAnEmptyExpressionPopUp) {
    // A stored expression switch while the tracker supports no expression.
    cameras.add({"cam", "Front camera", true});
    SimulatedMotionTracker::shared().setSupportedExpressions({});
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altExpressionSwitch("s", 1, 2)}));
    make();
    const int before = writeCount;
    controller->pressAddSwitch();
    // A camera is present, so it is the empty set of expressions that disables the choice.
    // Expressions that are merely taken leave it enabled.
    EXPECT_FALSE(controller->facialExpressionRadioButton()->isEnabled());
    sheet().window()->reject();  // Escape
    EXPECT_EQ(controller->sheetMode(), 0u);

    controller->pressEditSwitch(controller->tableViewEntries()[0]);
    // A stored expression switch opens its view directly, even though the pop-up has no entry for
    // its expression 2.
    ASSERT_EQ(controller->sheetMode(), 4u);
    EXPECT_EQ(controller->facialExpressionPopUpButton()->count(), 0);
    EXPECT_FALSE(sheet().doneButton()->isEnabled());
    controller->deviceAssignmentWindowControllerDone(sheet());
    // A refused Done leaves the sheet open, so the user can still cancel.
    EXPECT_EQ(controller->sheetMode(), 4u);
    sheet().cancelButton()->click();
    EXPECT_EQ(controller->sheetMode(), 0u);
    EXPECT_EQ(writeCount, before);
}

// Covers the sheet's parent over its lifetime: it is attached to whichever window is on top when
// it opens, and must be detached again before that window is destroyed.
TEST_F(AlternateMouseButtonsTest, TheSheetAttachesToTheDeepestWindowAndGoesWithIt) {
    QWidget page;
    page.show();
    BrivelPrefClassExtend::shared().setInternalWindow(&page);
    auto* optionsSheet = new QDialog(&page);
    optionsSheet->setWindowModality(Qt::WindowModal);
    optionsSheet->open();
    make();

    controller->pressAddSwitch();
    BVPDeviceAssignmentWindow* window = sheet().window();
    // The options sheet is open over the page, so it becomes the parent; attaching to the page
    // would put the assignment sheet beneath it.
    EXPECT_EQ(window->parentWidget(), optionsSheet);
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    // Once open, the assignment sheet is itself the deepest window.
    EXPECT_EQ(controller->deepestWindow(), window);
    controller->pressAddSwitch();  // one sheet at a time
    EXPECT_EQ(controller->sheetMode(), 1u);

    // Closing the options sheet ends the assignment, storing nothing.
    optionsSheet->hide();
    EXPECT_EQ(controller->sheetMode(), 0u);
    EXPECT_FALSE(window->isVisible());
    // Qt deletes a widget's children with it. If the window were still attached, deleting the
    // options sheet would destroy it and leave the controller with a dangling pointer.
    EXPECT_EQ(window->parentWidget(), nullptr);
    delete optionsSheet;
    EXPECT_EQ(controller->deviceAssignmentWindowController().window(), window);  // still ours
    // The page lives on this test's stack, so the shared object must let go of it before the test
    // returns.
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
}

// The classic view, driven as its widgets are, offscreen.
TEST_F(AlternateMouseButtonsTest, TheClassicTableListsTheRowsAndItsControlsFollowTheSelection) {
    // Gives the rows "r" at 0, the expression "e" at 1 and the unassigned row for action 2 at 2.
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altDeviceSwitch("r", 1, 3), altExpressionSwitch("e", 0, 2)}));
    BVAlternateMouseButtonsSetPlaySound(false);
    make();
    QPushButton configure;
    controller->setConfigureCameraButton(&configure);
    BVPAlternateMouseButtonsClassicView& v = *controller->alternateMouseButtonsClassicView();
    QStandardItemModel& table = *v.tableModel;
    ASSERT_EQ(table.rowCount(), controller->tableViewEntries().size());
    // Column 0 shows the action and column 1 the switch.
    EXPECT_EQ(table.item(0, 0)->text(), BVPNameForAlternateMouseButtonsAction(1).value());
    EXPECT_EQ(table.item(0, 1)->text(), controller->tableViewEntries()[0]->switchTitle());
    // Without a camera the facial expression cannot act: its row is drawn disabled, the note shows.
    EXPECT_FALSE(table.item(1, 0)->isEnabled());
    EXPECT_TRUE(table.item(0, 0)->isEnabled());
    EXPECT_FALSE(v.cameraNotPresentTextField->isHidden());
    EXPECT_FALSE(configure.isEnabled());
    EXPECT_FALSE(v.enableSoundsCheckbox->isChecked());
    EXPECT_EQ(v.enableSoundsCheckbox->objectName(), "AX_ALT_MOUSE_ENABLE_SOUNDS");
    EXPECT_TRUE(passesClassicAccessibilityAudit(&v));

    BVPAddRemoveSegmentedControl& segments = *v.addRemoveSegmentedControl;
    // Clears first and then adds whole rows, so several rows can be selected together and nothing
    // is left over from the previous case.
    auto select = [&](std::initializer_list<int> rows) {
        v.tableView->clearSelection();
        for (int row : rows)
            v.tableView->selectionModel()->select(table.index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    struct Case {
        std::initializer_list<int> rows;
        bool remove, configure;
    };
    const int unassigned = int(table.rowCount()) - 1;
    // Remove is off as soon as the selection contains the unassigned row, which has nothing to
    // delete. Configure needs exactly one row, assigned or not: an unassigned row can be given a
    // switch.
    for (const Case& c : {Case{{}, false, false}, Case{{0}, true, true}, Case{{unassigned}, false, true},
                          Case{{0, unassigned}, false, false}}) {
        select(c.rows);
        EXPECT_TRUE(segments.isAddEnabled());
        // The number of selected rows is printed on failure to help tell the cases apart.
        EXPECT_EQ(segments.isRemoveEnabled(), c.remove) << c.rows.size();
        EXPECT_EQ(segments.isConfigEnabled(), c.configure) << c.rows.size();
    }

    // A read keeps the selection on the same switch, wherever it moved.
    select({0});
    // "r" moves from row 0 to row 1, behind the new switch "n". A selection kept by index would
    // now be on "n".
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altDeviceSwitch("n", 2, 5), altDeviceSwitch("r", 1, 3)}));
    controller->readPreferences(nullptr);
    const QModelIndexList selected = v.tableView->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(controller->tableViewEntries()[selected.front().row()]->uuid(), "r");

    // The sounds check box writes what it shows.
    v.enableSoundsCheckbox->click();
    EXPECT_TRUE(BVAlternateMouseButtonsGetPlaySound());

    // Configure edits the one selected row; add asks for the switch type.
    segments.segmentButton(BVPAddRemoveSegmentedControl::configSegmentIndex())->click();
    EXPECT_NE(controller->sheetMode(), 0u);
    EXPECT_EQ(controller->editedTableViewEntry()->uuid(), "r");
    sheet().cancelButton()->click();
    segments.segmentButton(BVPAddRemoveSegmentedControl::addSegmentIndex())->click();
    EXPECT_EQ(controller->sheetMode(), 1u);
    sheet().cancelButton()->click();
}

// The Delete key goes through the same confirmation as the controller's delete action, and beeps
// when the selection holds nothing to delete.
TEST_F(AlternateMouseButtonsTest, TheClassicTablesDeleteKeyAsksOrBeepsAndACameraEnablesExpressions) {
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({altDeviceSwitch("r", 1, 3), altExpressionSwitch("e", 0, 2)}));
    make();
    QPushButton configure;
    controller->setConfigureCameraButton(&configure);
    BVPAlternateMouseButtonsClassicView& v = *controller->alternateMouseButtonsClassicView();
    const int unassigned = v.tableModel->rowCount() - 1;

    // Nothing it can delete: a beep, no question.
    v.tableView->selectRow(unassigned);
    // The beep counter keeps running, so the check is on the difference.
    const int beeps = alertBeepCount();
    tapKey(v.tableView, Qt::Key_Delete);
    EXPECT_EQ(alertBeepCount(), beeps + 1);
    EXPECT_FALSE(altShownAlert());

    v.tableView->selectRow(0);
    tapKey(v.tableView, Qt::Key_Delete);
    QMessageBox* box = altShownAlert();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), Platform::localizedCount("switch.deletePrompt.formatter", 1));
    for (QAbstractButton* b : box->buttons())
        if (b->text() == BVPLOCSTR("switch.deletePrompt.delete")) b->click();
    scheduler().runUntilIdle();
    // "r" is gone and the expression switch with action 0 remains, which moves "e" up to row 0 for
    // the checks that follow.
    EXPECT_EQ(altActionsOf(BVAlternateMouseButtonsSwitches()), QList<unsigned>{0});

    // A camera: the expression row acts again, the note goes, the camera can be configured.
    cameras.add({"cam", "Front camera", true});
    // Lets work caused by the new camera finish before the rows are read again.
    scheduler().runUntilIdle();
    controller->readPreferences(nullptr);
    EXPECT_TRUE(v.tableModel->item(0, 0)->isEnabled());
    EXPECT_TRUE(v.cameraNotPresentTextField->isHidden());
    EXPECT_TRUE(configure.isEnabled());

    // A double click edits the clicked row.
    Q_EMIT v.tableView->doubleClicked(v.tableModel->index(0, 1));
    EXPECT_EQ(controller->editedTableViewEntry()->uuid(), "e");
    sheet().cancelButton()->click();
}
