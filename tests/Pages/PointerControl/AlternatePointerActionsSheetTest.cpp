/*
 * Drives the pointer-control page and its alternate-pointer-actions sheet through inspectors, and
 * checks which requests reach a recording delegate. The fixture stores switches, has a rows
 * controller publish them into the page's model and then opens the page, so the sheet shows what
 * the model holds. A press, a key or a changed selection goes in at the widgets; the resulting
 * delegate calls come out as a list of names, together with the row last named. showPage() has to
 * run before openSheet(), and settle() comes between a change and the checks on widgets that
 * depend on it. Set-up steps send requests too, so tests clear the messages before the part they
 * measure.
 */
#include "Framework/BVPPanel.h"
#include "Pages/PointerControl/AlternatePointerActionsOptionsSheet.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Vistra/ShownName.h"
#include "Pages/PointerControl/RecordingPointerDelegates.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Localization.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/MouseInput.h"
#include "Support/PageFixture.h"
#include "Support/RowGeometry.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using AltRow = BVPAlternateMouseButtonsTableViewEntry::Ptr;

// Also records the sheet's requests and the row each one named.
class RecordingAltSheetDelegate : public RecordingPointerPageDelegate {
public:
    // Set by the edit and delete requests only. An add leaves the earlier row here, so a check
    // after an add still sees the row of the request before it.
    AltRow lastRow;
    void headMouseConfigureCamera(QObject*) override { messages << "headMouseConfigureCamera"; }
    void pressAltMouseButtonAddSwitch() override { messages << "pressAltMouseButtonAddSwitch"; }
    // Nothing is edited or removed here: the row stays listed, so one test can send several
    // requests about the same row.
    void pressAltMouseButtonEditSwitch(const AltRow& row) override {
        messages << "pressAltMouseButtonEditSwitch";
        lastRow = row;
    }
    void pressAltMouseButtonDeleteSwitch(const AltRow& row) override {
        messages << "pressAltMouseButtonDeleteSwitch";
        lastRow = row;
    }
};

// Builds a stored switch triggered by a mouse button. The custom name is left alone, so a test
// that needs one sets it on the result.
BVUserSwitch altSheetDeviceSwitch(const QString& uuid, unsigned action, int button) {
    BVUserSwitch s;
    s.kind = BVUserSwitch::Kind::hid;
    s.uuid = uuid;
    s.action = action;
    s.hidDictionary = BVSwitchDescription{{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton}, {BVSwitchValueKey, button}};
    return s;
}

// The page over a recording controller, with the alternate-pointer-actions
// controller publishing the stored rows into the model().
class AlternatePointerActionsSheetTest : public PageTest<> {
protected:
    // The base goes first, so the page is taken down while the rows controller still exists. The
    // recorder is a plain member and outlives this whole method, as the fixture is destroyed after
    // TearDown().
    void TearDown() override {
        PageTest<>::TearDown();
        rows.reset();
    }
    // One right-click switch "r": rows r, then the unassigned left and double click.
    Vistra::Inspector showPage(const QList<BVUserSwitch>& stored = {altSheetDeviceSwitch("r", 1, 3)}) {
        // Storing comes before the read below, because that read is what turns the stored switches
        // into rows.
        EXPECT_TRUE(BVAlternateMouseButtonsSetSwitches(stored));
        // The manager looks at this fixture's own camera list, which starts empty; the sheet's
        // camera button is therefore disabled until a test allows it.
        manager = std::make_shared<Platform::BVMotionTrackingInputManager>(std::nullopt, &cameras);
        rows = std::make_unique<BVPAlternateMouseButtonsViewController>(manager);
        // This first call of model() also puts the recorder in place, before the page opens.
        rows->setModel(&model());
        rows->readPreferences(nullptr);
        Vistra::Inspector page = openRegisteredPage(BVPPanel::pointerControl);
        recorder.messages.clear();  // the head-pointer row's appearance
        return page;
    }
    // A failed ASSERT in here ends this helper but not the test that called it; the test goes on
    // with its next line.
    void openSheet() {
        ASSERT_TRUE(pageInspector().rowWithText(optionsTitle()).press());
        settle();
        ASSERT_TRUE(sheet().isOpen());
    }
    // Built from the same localized strings as the button, with the action name put into the
    // placeholder, so the lookup doesn't depend on one language's wording.
    static QString optionsTitle() {
        return Platform::localized("pointerControl.optionsButton").arg(Platform::localized("pointerControl.altActions"));
    }
    // Looked up afresh on each call, so tests needn't hold on to an inspector while sheets open
    // and close.
    Vistra::Inspector sheet() { return pageInspector().sheet(); }
    Vistra::Row list() { return sheet().row("AX_MOUSE_SWITCH_LIST"); }
    // Null if the row's control is not a QListWidget, hence the check in the test that first uses
    // it.
    QListWidget* listWidget() { return qobject_cast<QListWidget*>(list().control()); }
    // Identifiers are worked out from the rows published at the moment of the call. With the
    // default switch, index 0 gives "r" and index 2 gives "action.2"; an index out of range gives
    // an empty string.
    QString idOf(qsizetype index) {
        return AlternatePointerActionsOptionsSheet::rowIdentifiers(model().altPointerActionSwitches.get()).value(index);
    }

    // Order matters here: members are destroyed from the last to the first, so the manager goes
    // before the camera list it was given a pointer to.
    Platform::ScriptedCameraList cameras;
    std::shared_ptr<Platform::BVMotionTrackingInputManager> manager;
    std::unique_ptr<BVPAlternateMouseButtonsViewController> rows;
    RecordingAltSheetDelegate recorder;

    // The registered page's model, telling the recorder instead of the page
    // controller.
    BVPPointerControlViewModel& model() {
        BVPPointerControlViewModel& m = registeredOwner<BVPPointerControlViewController>().model();
        // The recorder is installed once. A test that later calls setDelegate(nullptr) keeps that
        // setting, although it goes on calling model().
        if (!_recording) {
            m.setDelegate(&recorder);
            _recording = true;
        }
        return m;
    }

private:
    bool _recording = false;
};

TEST_F(AlternatePointerActionsSheetTest, PageRowFollowsMouseKeysAndOpensTheSheet) {
    showPage();
    auto page = pageInspector();
    ASSERT_TRUE(page.row("AX_ALT_MOUSE_BUTTONS").isShown());
    EXPECT_LT(topOf(page.row("AX_MOUSE_KEYS")), topOf(page.row("AX_ALT_MOUSE_BUTTONS")));
    ASSERT_TRUE(page.row("AX_ALT_MOUSE_BUTTONS").set(true));
    EXPECT_EQ(recorder.messages, QStringList{"alternateMouseButtonsEnable"});
    // Withdrawing permission in the model must disable the toggle but not the button that opens
    // the sheet, which is pressed next.
    model().altPointerActionsToggleAllowed = false;
    settle();
    EXPECT_TRUE(page.row("AX_ALT_MOUSE_BUTTONS").isDisabled());

    recorder.messages.clear();
    openSheet();  // the info button still opens it
    EXPECT_EQ(recorder.messages, QStringList{"setupAlternateMouseButtonsViewControllerIfNeeded"});
    ASSERT_TRUE(sheet().pressDefault());  // OK only closes
    settle();
    EXPECT_FALSE(sheet().isOpen());
    EXPECT_FALSE(model().altPointerActionsOptionsSheetVisible.get());
    // Still the one set-up request from opening: closing with OK has sent nothing.
    EXPECT_EQ(recorder.messages.size(), 1);
}

TEST_F(AlternatePointerActionsSheetTest, RevealedKeysOpenTheSheetAtTheirRow) {
    showPage();
    // A second view over the same model, made just to ask where an anchor leads without opening
    // anything.
    BVPPointerControlViewVistra view{model()};
    for (const char* anchor : {"alternatePointerActionsOptions", "ax_alt_mouse_enable_visuals", "AX_CONFIGURE_CAMERA"}) {
        const std::optional<AnyNavKey> target = view.deepLinkTarget(QString::fromLatin1(anchor));
        // Stops before the optional is dereferenced if an anchor is unknown.
        ASSERT_TRUE(target) << anchor;
        EXPECT_EQ(target->text(), "AX_ALT_MOUSE_BUTTONS") << anchor;
    }
    // Goes through the page this time: the key belongs to a control inside the sheet, so the sheet
    // has to open before that control can be shown.
    reveal("ax_alt_mouse_enable_sounds");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(sheet().row("AX_ALT_MOUSE_ENABLE_SOUNDS").isShown());
    EXPECT_EQ(recorder.messages, QStringList{"setupAlternateMouseButtonsViewControllerIfNeeded"});
    EXPECT_FALSE(model().headPointerOptionsSheetVisible.get() || model().mouseKeysOptionsSheetVisible.get());
}

TEST_F(AlternatePointerActionsSheetTest, RowsSelectionAndRequests) {
    showPage();
    openSheet();
    // Opening the sheet has already sent its set-up request, which would spoil the comparisons
    // below.
    recorder.messages.clear();
    ASSERT_TRUE(list().isShown());
    QListWidget* widget = listWidget();
    ASSERT_TRUE(widget);
    ASSERT_EQ(widget->count(), 3);
    const auto& shown = model().altPointerActionSwitches.get();
    // The accessible text joins both titles of the row, so a screen reader hears the action and
    // the switch that triggers it.
    EXPECT_EQ(widget->item(0)->data(Qt::AccessibleTextRole).toString(),
              shown[0]->actionTitle() + " " + shown[0]->switchTitle());
    EXPECT_EQ(shown[2]->action(), 2u);  // the unassigned double click

    // Nothing selected: remove is off, Return and the list's action do nothing.
    EXPECT_TRUE(sheet().row("AX_MOUSE_SWITCH_REMOVE").isDisabled());
    ASSERT_TRUE(list().press());
    tapKey(widget, Qt::Key_Return);
    settle();
    EXPECT_TRUE(recorder.messages.isEmpty());
    EXPECT_TRUE(sheet().isOpen());  // the list kept Return from the OK button

    // The unassigned double-click row: no remove; editing it starts an add for it.
    ASSERT_TRUE(list().set(idOf(2)));
    settle();
    EXPECT_TRUE(sheet().row("AX_MOUSE_SWITCH_REMOVE").isDisabled());
    // The item's rectangle is in viewport coordinates, so the double click has to go to the
    // viewport and not to the list widget itself.
    const QRect rect = widget->visualItemRect(widget->item(2));
    doubleClickAt(widget->viewport(), rect.center());
    settle();
    EXPECT_EQ(recorder.messages, QStringList{"pressAltMouseButtonEditSwitch"});
    EXPECT_EQ(recorder.lastRow, model().altPointerActionSwitches.get()[2]);

    // The assigned row: remove and Return name it; add works whatever is selected.
    recorder.messages.clear();
    ASSERT_TRUE(list().set(idOf(0)));
    settle();
    ASSERT_FALSE(sheet().row("AX_MOUSE_SWITCH_REMOVE").isDisabled());
    ASSERT_TRUE(sheet().row("AX_MOUSE_SWITCH_REMOVE").press());
    tapKey(listWidget(), Qt::Key_Return);
    ASSERT_TRUE(sheet().row("AX_MOUSE_SWITCH_ADD").press());
    settle();
    // Order shows that each input sent one request. Delete and edit both set lastRow and add does
    // not, so the check below sees the row Return named.
    EXPECT_EQ(recorder.messages, QStringList({"pressAltMouseButtonDeleteSwitch", "pressAltMouseButtonEditSwitch",
                                              "pressAltMouseButtonAddSwitch"}));
    EXPECT_EQ(recorder.lastRow->uuid(), "r");

    // A read publishes new row objects: the selection follows the equal row,
    // and requests name the row now listed.
    const AltRow before = model().altPointerActionSwitches.get()[0];
    // Nothing stored has changed, yet the read makes new objects; the assertion on before and
    // after confirms that, or the checks after it would prove nothing.
    rows->readPreferences(nullptr);
    settle();
    const AltRow after = model().altPointerActionSwitches.get()[0];
    ASSERT_NE(before, after);
    EXPECT_EQ(list().value().toString(), idOf(0));
    ASSERT_TRUE(sheet().row("AX_MOUSE_SWITCH_REMOVE").press());
    // Compares row objects, not their contents: a sheet that kept the old object would fail here
    // although both rows are equal.
    EXPECT_EQ(recorder.lastRow, after);

    // The row leaves the list: nothing is selected any more.
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({}));
    rows->readPreferences(nullptr);
    settle();
    EXPECT_TRUE(list().value().toString().isEmpty());
    EXPECT_TRUE(sheet().row("AX_MOUSE_SWITCH_REMOVE").isDisabled());
}

TEST_F(AlternatePointerActionsSheetTest, FeedbackSwitchesAndCameraOptions) {
    showPage();
    openSheet();
    recorder.messages.clear();
    ASSERT_TRUE(sheet().row("AX_ALT_MOUSE_ENABLE_SOUNDS").set(true));
    ASSERT_TRUE(sheet().row("AX_ALT_MOUSE_ENABLE_VISUALS").set(true));
    EXPECT_EQ(recorder.messages, QStringList({"pressEnableSoundsCheckbox", "pressEnableVisualsCheckbox"}));

    // No camera input: the camera options stay off.
    EXPECT_TRUE(sheet().row("AX_CONFIGURE_CAMERA").isDisabled());
    model().cameraOptionsButtonAllowed = true;
    settle();
    recorder.messages.clear();
    ASSERT_TRUE(sheet().row("AX_CONFIGURE_CAMERA").press());
    settle();
    EXPECT_EQ(recorder.messages, QStringList{"headMouseConfigureCamera"});
    EXPECT_TRUE(model().cameraOptionsSheetVisible.get());
    // The press also has to leave the expression list filled, since the camera options show it.
    EXPECT_FALSE(model().expressionSensitivityList.get().isEmpty());
    EXPECT_EQ(pageInspector().openSheetCount(), 2);  // the camera options, over this sheet

    // Without a controller the requests are skipped; the camera options still open.
    model().cameraOptionsSheetVisible = false;
    settle();
    model().setDelegate(nullptr);
    recorder.messages.clear();
    // Selecting the assigned row keeps the remove button enabled, so its press really reaches the
    // path without a delegate.
    ASSERT_TRUE(list().set(idOf(0)));
    settle();
    ASSERT_TRUE(sheet().row("AX_MOUSE_SWITCH_ADD").press());
    ASSERT_TRUE(sheet().row("AX_MOUSE_SWITCH_REMOVE").press());
    ASSERT_TRUE(list().press());
    ASSERT_TRUE(sheet().row("AX_CONFIGURE_CAMERA").press());
    settle();
    EXPECT_TRUE(recorder.messages.isEmpty());
    EXPECT_TRUE(model().cameraOptionsSheetVisible.get());
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_TRUE(model().altPointerActionsEnableSoundsToggle.get());  // OK undoes nothing
}

TEST_F(AlternatePointerActionsSheetTest, PageAndSheetPassTheAudit) {
    showPage();
    // Enables the camera button, and the selection below enables remove, so the audit meets these
    // controls in their usable state.
    model().cameraOptionsButtonAllowed = true;
    EXPECT_TRUE(passesAccessibilityAudit(pageInspector().root().widget(), pageInspector()));
    openSheet();
    ASSERT_TRUE(list().set(idOf(0)));
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
}

TEST_F(AlternatePointerActionsSheetTest, RowIdentifiersAreUniqueAndFollowEquality) {
    using Entry = BVPAlternateMouseButtonsTableViewEntry;
    const AltRow a = Entry::initWithSwitch(altSheetDeviceSwitch("a", 0, 3));
    const AltRow copy = a->copy();
    // Each base identifier is counted separately: the first "a" stays plain and its copy becomes
    // "a#2", while the two unassigned rows give "action.2" and "action.2#2". Without the suffix,
    // equal rows could not be told apart in the list.
    const BVPAlternateMouseButtonsEntryList list{a, Entry::initWithAction(2), copy, Entry::initWithAction(2)};
    EXPECT_EQ(AlternatePointerActionsOptionsSheet::rowIdentifiers(list),
              QStringList({"a", "action.2", "a#2", "action.2#2"}));
    EXPECT_EQ(AlternatePointerActionsOptionsSheet::selectedRow(list, copy), a);  // the first equal row
    // No listed row equals one for action 4, so the answer is null and not some nearby row.
    EXPECT_EQ(AlternatePointerActionsOptionsSheet::selectedRow(list, Entry::initWithAction(4)), nullptr);
    EXPECT_EQ(AlternatePointerActionsOptionsSheet::selectedRow(list, nullptr), nullptr);
}

} // namespace

TEST_F(AlternatePointerActionsSheetTest, ALongSwitchNameIsCutInTheRowAndWholeInItsTooltipAndName) {
    BVUserSwitch named = altSheetDeviceSwitch("n", 1, 3);
    const QString name = QString(600, u'n');
    named.customName = name;
    showPage({named});
    openSheet();
    QLabel* shown = nullptr;
    // The label can't be found by its text, which is cut, so the search goes by the full name in
    // the accessible name or tooltip.
    for (QLabel* label : listWidget()->findChildren<QLabel*>())
        if (label->accessibleName() == name || label->toolTip() == name) shown = label;
    ASSERT_NE(shown, nullptr);
    // The label may add invisible break opportunities to what it shows.
    EXPECT_EQ(QString(shown->text()).remove(QChar(0x200B)), Vistra::shownName(name).shown);
    // The limit holds for the text with its added break characters, against a name of 600.
    EXPECT_LT(shown->text().size(), 100);
    EXPECT_EQ(shown->toolTip(), name);
    // The long name must not widen the window through the label's size hint.
    EXPECT_LT(sheet().window()->sizeHint().width(), 1000);

    // Short names show as they are, with no tooltip of their own.
    EXPECT_FALSE(Vistra::shownName(QStringLiteral("Left button")).isCut());
}
