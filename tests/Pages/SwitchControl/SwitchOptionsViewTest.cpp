/*
 * Drives the switch options form by itself, with no controller behind it. A test builds a switch
 * in the fixture's editing member and hands it to configureForSwitch, which fills the name field
 * and the two pop-ups; applyToSwitch then writes the widgets' state back into the switch. Until
 * that call, choices live only in the view. The two actions that need a chooser leave the view
 * through callbacks, and the chooser's answer comes back as an action number and title in another
 * configureForSwitch call.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Pages/SwitchControl/BVPSwitchControlInputEntity.h"
#include "Pages/SwitchControl/BVPSwitchOptionsView.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class SwitchOptionsViewTest : public ServicesTest {
protected:
    // The view has to be on screen, because a child widget reports itself visible only while its
    // parents are shown, and the tests check the warning label and the open pop-up list.
    void SetUp() override {
        view.resize(420, 200);
        view.show();
    }
    // A space-bar switch, stored under key when one is given.
    BVPSwitchControlInputEntity& switchUnder(std::optional<QString> key, QList<int> actions = {}) {
        // The whole entity is replaced, so nothing from an earlier switch carries over when a test
        // calls this in a loop. A stored switch gets row 4 and a new one -1. The returned
        // reference is to the fixture's own member, the same object the tests use as editing.
        editing = BVPSwitchControlInputEntity(key ? 4 : -1, key);
        bvSwitch_setTriggerType(editing.deviceSettings(), BVSwitchTriggerSingleKey);
        bvSwitch_setSwitchValue(editing.deviceSettings(), qlonglong(49));
        if (!actions.isEmpty()) bvSwitch_setSwitchActions(editing.deviceSettings(), actions);
        return editing;
    }
    // A hidden item still counts and keeps its index in the combo box; only the list view knows
    // that it is hidden. The cast is unchecked and relies on the pop-up using a QListView.
    bool rowHidden(int index) { return static_cast<QListView*>(view.deviceActionPopupButton()->view())->isRowHidden(index); }

    BVPSwitchOptionsView view;
    BVPSwitchControlInputEntity editing;
};

} // namespace

TEST_F(SwitchOptionsViewTest, NineActionItemsByPositionAndHoldOptionsTaggedByPosition) {
    QComboBox* action = view.deviceActionPopupButton();
    ASSERT_EQ(action->count(), 9);
    // Tags and positions differ: items 0 and 1 have negative tags and no key, and item 6 has
    // neither tag nor key. Action 4 therefore sits at position 5 and action 5 at position 7, which
    // is why the other tests go through indexOfActionTag.
    const QVariant tags[] = {-1, -2, 1, 2, 3, 4, QVariant(), 5, 6};
    const char* keys[] = {nullptr, nullptr, BVSwitchControlActionRunKey, BVSwitchControlActionSelectKey,
                          BVSwitchControlActionStepKey, BVSwitchControlActionStopKey, nullptr,
                          BVSwitchControlActionOpenApplicationKey, BVSwitchControlActionRunShortcutKey};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(action->itemData(i, BVPSwitchOptionsView::kTagRole), tags[i]) << i;
        // An item without a key gives an invalid QVariant, which reads as an empty string, so a
        // null in the table is compared as an empty QString.
        EXPECT_EQ(action->itemData(i, BVPSwitchOptionsView::kRepresentedObjectRole).toString(),
                  keys[i] ? QString(keys[i]) : QString()) << i;
    }
    EXPECT_EQ(action->itemText(7), BVPLOCSTR("switch.action.openApplication.displayName.elipsis"));
    // Before any switch is configured, the first two items are already kept out of the list.
    EXPECT_TRUE(rowHidden(0));
    EXPECT_TRUE(rowHidden(1));
    QComboBox* hold = view.devicePressHoldOptionPopupButton();
    ASSERT_GE(hold->count(), 2);
    // Here tag and position are the same, so a hold option can be set and checked by its index.
    for (int i = 0; i < hold->count(); ++i) EXPECT_EQ(hold->itemData(i, BVPSwitchOptionsView::kTagRole), i);

    // Named, identified and reachable with Tab, in reading order.
    EXPECT_EQ(view.deviceAssignmentNicknameField()->objectName(), "AX_SWITCH_DEVICE_NAME");
    EXPECT_EQ(action->objectName(), "AX_SWITCH_DEVICE_ACTION");
    EXPECT_EQ(hold->objectName(), "AX_SWITCH_DEVICE_ACTION_HOLD");
    EXPECT_EQ(view.deviceAssignmentNicknameField()->nextInFocusChain(), action);
    // The warning is brought up first so that the audit covers its label too.
    view.updateInputWarning(QString("Space"));
    EXPECT_TRUE(passesClassicAccessibilityAudit(&view));
}

TEST_F(SwitchOptionsViewTest, ANewSwitchTakesStepOrRunAndOffersNoReassign) {
    for (bool scanning : {true, false}) {
        switchUnder(std::nullopt);
        // Configuring must wipe the text left from an earlier switch. The input's own name then
        // appears only as a placeholder, so it is not mistaken for a typed nickname.
        view.deviceAssignmentNicknameField()->setText("left over");
        // The result is false for a new switch and true for the stored one in the next test.
        EXPECT_FALSE(view.configureForSwitch(editing, scanning)) << scanning;
        // The second argument picks the action of a new switch: true gives step, tag 3, and false
        // gives run, tag 1.
        EXPECT_EQ(view.selectedActionTag(), scanning ? 3 : 1) << scanning;
        EXPECT_TRUE(view.deviceAssignmentNicknameField()->text().isEmpty());
        EXPECT_EQ(view.deviceAssignmentNicknameField()->placeholderText(), bvSwitch_inputName(editing.deviceSettings()).value_or(""));
        // focusWidget() is the view's own record of which child has focus, so the check does not
        // depend on the window being active.
        EXPECT_EQ(view.focusWidget(), view.deviceAssignmentNicknameField());
        EXPECT_FALSE(view.deviceAssignmentNicknameField()->isReadOnly());
    }
}

TEST_F(SwitchOptionsViewTest, AStoredSwitchShowsItsNameActionAndHoldOption) {
    switchUnder(QString(BVSwitchControlActionRunKey), {1});
    bvSwitch_setNickname(editing.deviceSettings(), "Big red");
    bvSwitch_setPressHoldOption(editing.deviceSettings(), 1);
    // With the same second argument a new switch would get step, tag 3. A stored switch keeps its
    // own action, so the tag checked below is 1.
    EXPECT_TRUE(view.configureForSwitch(editing, true));
    EXPECT_EQ(view.deviceAssignmentNicknameField()->text(), "Big red");
    EXPECT_EQ(view.devicePressHoldOptionPopupButton()->currentIndex(), 1);
    EXPECT_EQ(view.selectedActionTag(), 1);
    EXPECT_TRUE(rowHidden(0));
    EXPECT_TRUE(view.deviceActionPopupButton()->isEnabled());

    // A required switch keeps its action: the pop-up is disabled and Done keeps the key.
    editing.setIsRequired(true);
    editing.setActionKey(QString(BVSwitchControlActionSelectKey));
    bvSwitch_setSwitchActions(editing.deviceSettings(), {2});
    view.configureForSwitch(editing, false);
    EXPECT_FALSE(view.deviceActionPopupButton()->isEnabled());
    view.applyToSwitch(editing);
    EXPECT_EQ(editing.actionKey(), QString(BVSwitchControlActionSelectKey));

    // A remote switch's name cannot be edited.
    bvSwitch_setTriggerType(editing.deviceSettings(), BVSwitchTriggerRemoteDevice);
    // The switch is otherwise the one just configured, nickname included. The change to a remote
    // device is what makes the field read-only.
    bvSwitch_setSwitchValue(editing.deviceSettings(), QVariantMap{{BVSwitchControlValueRemoteDeviceNameKey, "Phone"}});
    view.configureForSwitch(editing, false);
    EXPECT_TRUE(view.deviceAssignmentNicknameField()->isReadOnly());
}

TEST_F(SwitchOptionsViewTest, AnActionNamedOtherThanItsItemShowsTheCustomItemAndDoneKeepsItsKey) {
    switchUnder(QString(BVSwitchControlActionOpenApplicationKey), {5});
    bvSwitch_setActionURL(editing.deviceSettings(), QUrl::fromLocalFile("/apps/Report.desktop"));
    // The URL gives this action a name that differs from the text of the open application item, so
    // item 0 takes over that name and both leading items come into view.
    view.configureForSwitch(editing, false);
    QComboBox* action = view.deviceActionPopupButton();
    EXPECT_EQ(action->currentIndex(), 0);
    EXPECT_EQ(action->currentText(), bvSwitch_actionName(editing.deviceSettings()).value());
    EXPECT_FALSE(rowHidden(0));
    EXPECT_FALSE(rowHidden(1));
    // Applying while the custom item is current must keep the key and also the URL that the item's
    // name comes from.
    view.applyToSwitch(editing);
    EXPECT_EQ(editing.actionKey(), QString(BVSwitchControlActionOpenApplicationKey));
    EXPECT_FALSE(bvSwitch_actionURL(editing.deviceSettings()).isEmpty());

    // The shortcut chooser's answer: the custom item with its title.
    view.configureForSwitch(editing, false, 6, QString("Run “Lights”"));
    EXPECT_EQ(action->currentText(), "Run “Lights”");
    // editing still holds the open application key here. The action number passed in wins over it
    // in the view, and the switch itself would change only on applyToSwitch.
    EXPECT_EQ(view.selectedActionKey(), QString(BVSwitchControlActionRunShortcutKey));
    // An action without a title selects its own item, hiding the custom one.
    view.configureForSwitch(editing, false, 2, QString());
    EXPECT_EQ(view.selectedActionTag(), 2);
    EXPECT_TRUE(rowHidden(0));
}

TEST_F(SwitchOptionsViewTest, DoneWritesNameHoldAndDropsWhatTheNewActionDoesNotUse) {
    // from is the key the switch starts under and selectTag the item chosen before Done. Each case
    // starts with both a URL and a shortcut identifier; the URL belongs to action 5 and the
    // identifier to action 6. In the last case the action stays the same, yet the identifier is
    // dropped because opening an application does not use it.
    struct Case {
        const char* from;
        int selectTag;
        bool keepsURL;
        bool keepsShortcut;
    } cases[] = {
        {BVSwitchControlActionOpenApplicationKey, 2, false, false},
        {BVSwitchControlActionRunShortcutKey, 2, false, false},
        {BVSwitchControlActionRunShortcutKey, 6, false, true},
        {BVSwitchControlActionOpenApplicationKey, 5, true, false},
    };
    for (const Case& c : cases) {
        switchUnder(QString(c.from));
        bvSwitch_setActionURL(editing.deviceSettings(), QUrl::fromLocalFile("/apps/Mail.desktop"));
        bvSwitch_setShortcutIdentifier(editing.deviceSettings(), "s1");
        bvSwitch_setNameLocalizedKey(editing.deviceSettings(), "switch.button.builtInKeyboard");
        view.configureForSwitch(editing, false);
        // The widgets are changed after configureForSwitch, which fills them itself and would
        // overwrite earlier values. Setting the index from code does not emit activated, so no
        // chooser is started.
        view.deviceActionPopupButton()->setCurrentIndex(view.indexOfActionTag(c.selectTag));
        view.deviceAssignmentNicknameField()->setText("Pedal");
        view.devicePressHoldOptionPopupButton()->setCurrentIndex(2);
        view.applyToSwitch(editing);
        const BVSwitchDescription& d = editing.deviceSettings();
        EXPECT_EQ(bvSwitch_nickname(d), "Pedal") << c.from << c.selectTag;
        EXPECT_EQ(bvSwitch_pressHoldOption(d).toInt(), 2);
        EXPECT_TRUE(bvSwitch_nameLocalizedKey(d).isEmpty());  // the typed name replaces it
        // The expected key is read from the chosen item itself, so it follows the pop-up's own
        // table.
        const QVariant chosenKey = view.deviceActionPopupButton()->itemData(view.indexOfActionTag(c.selectTag),
                                                                             BVPSwitchOptionsView::kRepresentedObjectRole);
        EXPECT_EQ(editing.actionKey(), chosenKey.toString());
        EXPECT_EQ(!bvSwitch_actionURL(d).isEmpty(), c.keepsURL) << c.from << c.selectTag;
        EXPECT_EQ(!bvSwitch_shortcutIdentifier(d).isEmpty(), c.keepsShortcut) << c.from << c.selectTag;
    }
}

TEST_F(SwitchOptionsViewTest, ChoosersStartOnlyFromTheUsersChoiceAndTheWarningNamesTheInput) {
    int opened = 0, shortcuts = 0;
    // The callbacks only count, so the test can tell how often each chooser would have been
    // opened.
    view.onOpenApplication = [&] { ++opened; };
    view.onRunShortcut = [&] { ++shortcuts; };
    switchUnder(std::nullopt);
    view.configureForSwitch(editing, false);
    QComboBox* action = view.deviceActionPopupButton();
    // Arrow keys open the list rather than stepping onto a chooser's item.
    for (int i = 0; i < 8; ++i) tapKey(action, Qt::Key_Down);
    // Run, at position 2, was selected by configuring a new switch without scanning. Eight steps
    // down would have passed the last item, so an unchanged tag shows that the keys moved nothing.
    EXPECT_EQ(view.selectedActionTag(), 1);
    EXPECT_TRUE(action->view()->isVisible());
    action->hidePopup();
    // Qt emits activated for a user's choice and not for an index set from code, so emitting it by
    // hand plays the user. Tags 5 and 6 each start their own chooser and tag 2 starts none, which
    // leaves both counts at 1.
    Q_EMIT action->activated(view.indexOfActionTag(5));
    Q_EMIT action->activated(view.indexOfActionTag(6));
    Q_EMIT action->activated(view.indexOfActionTag(2));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shortcuts, 1);

    QLabel* warning = view.deviceInputWarningLabel();
    view.updateInputWarning(QString("Space"));
    EXPECT_TRUE(warning->isVisible());
    // Both texts go into one arg() call, so a percent sign and digit inside the input's name would
    // not be taken for the second placeholder.
    EXPECT_EQ(warning->text(), BVPLOCSTR("switch.deviceAssignmentInputWarning.label").arg("Space", BVPLOCSTR("switch.productName")));
    // No input name means there is nothing to warn about, and the label is hidden again.
    view.updateInputWarning(std::nullopt);
    EXPECT_FALSE(warning->isVisible());
}
