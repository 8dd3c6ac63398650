/*
 * Drives the classic keyboard-access widgets and the legacy tab view through Qt signals, clicks
 * and events, then compares the controls with the stored settings and the command map. The view
 * comes from the keyboard-access controller, which also answers for its table, row menu and
 * options sheet. User changes go from a widget to the store, and stored changes come back through
 * a notification or an explicit read. Steps that change the command table call settle() before
 * looking at it again, and cells are fetched anew after each change.
 */
#include "KeyboardPageFixture.h"

#include "Controls/BVPDeletingTableView.h"
#include "Framework/BrivelPref.h"
#include "Pages/Keyboard/BVPKeyboardAccessClassicView.h"
#include "Pages/Keyboard/BVPKeyboardAccessCommandTableCellView.h"
#include "Pages/Keyboard/BVPKeyboardViewController.h"
#include "Platform/ColorPanel.h"
#include "Platform/EventTap.h"
#include "Platform/KeyNames.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVKeyboardAccess.h"
#include "Platform/Support/BVKeyboardAccessCommands.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/HostingWidget.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

// The classic full-keyboard-access view and the legacy pane's keyboard tabs,
// driven as their widgets are, offscreen.

using Platform::KeyboardCommand;
using KbdClassicId = Platform::KeyboardCommandIdentifier;

class KeyboardAccessClassicTest : public KeyboardPageTest {
protected:
    BVPKeyboardAccessClassicView& classic() { return *keyboardAccess().classicKeyboardAccessView(); }
    // The row of the classic table showing the command.
    int rowOf(KbdClassicId id) {
        // The table mixes category rows with command rows, so a command has no fixed row number.
        // It is found by its name in the accessible text.
        const QString name = KeyboardCommand(id).localizedName();
        QAbstractItemModel* model = classic().keyboardShortcutsTableView->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(Qt::AccessibleTextRole).toString() == name) return row;
        // No row shows the command; callers that need one check for this.
        return -1;
    }
    BVPKeyboardAccessCommandTableCellView* cellAt(int row) {
        BVPDeletingTableView* table = classic().keyboardShortcutsTableView;
        // Gives null when the row has no command cell. Ask again after a change to the table
        // instead of keeping the pointer.
        return qobject_cast<BVPKeyboardAccessCommandTableCellView*>(table->indexWidget(table->model()->index(row, 0)));
    }
};

TEST_F(KeyboardAccessClassicTest, ControlsShowTheStoreAndWriteWhatTheUserChanges) {
    // Stored before classic() is first called, so the controls are checked as first filled.
    BVKeyboardAccessSetEnabled(true);
    BVKeyboardAccessSetFocusRingTimeoutEnabled(true);
    BVKeyboardAccessSetFocusRingTimeout(0.5);
    BVPKeyboardAccessClassicView& v = classic();
    EXPECT_TRUE(v.enabledCheckbox->isChecked());
    // The stored 0.5 s is below the lowest delay, so the field and the stepper both show 1.
    EXPECT_EQ(v.autoHideTextField->text(), "1");
    EXPECT_EQ(v.autoHideStepper->value(), 1);
    // With no ring colour stored, the pop-up stands on its Default entry.
    EXPECT_EQ(v.colorPopUpButton->currentData(), QVariant(QStringLiteral("Default")));
    EXPECT_EQ(v.colorPopUpButton->objectName(), "AX_FKA_COLOR_POP_UP");

    v.enabledCheckbox->click();
    EXPECT_FALSE(BVKeyboardAccessIsEnabled());
    EXPECT_FALSE(keyboardAccessModel().fullKeyboardAccessToggle.get());

    // The rows run in order and each starts from the delay left by the one before. 1000 is cut to
    // 300, 12.5 is kept, soon is not a number and so leaves 12.5, and 0 is raised to 1.
    const struct {
        const char* typed;
        double stored;
        const char* shown;
    } delays[] = {{"1000", 300, "300"}, {"12.5", 12.5, "12.5"}, {"soon", 12.5, "12.5"}, {"0", 1, "1"}};
    for (const auto& d : delays) {
        v.autoHideTextField->setText(QString::fromLatin1(d.typed));
        // Setting the text in code does not finish an edit, so the signal that makes the view take
        // the value is emitted here.
        Q_EMIT v.autoHideTextField->editingFinished();
        EXPECT_EQ(BVKeyboardAccessFocusRingTimeout(), d.stored) << d.typed;
        EXPECT_EQ(v.autoHideTextField->text(), d.shown) << d.typed;
    }
    v.autoHideStepper->setValue(40);
    EXPECT_EQ(BVKeyboardAccessFocusRingTimeout(), 40);

    // The timeout was turned on at the start, so this click turns it off and disables both delay
    // controls.
    v.autoHideCheckbox->click();
    EXPECT_FALSE(BVKeyboardAccessIsFocusRingTimeoutEnabled());
    EXPECT_FALSE(v.autoHideTextField->isEnabled());
    EXPECT_FALSE(v.autoHideStepper->isEnabled());

    // Another process's change reaches the controls.
    writeAsAnotherProcess(services(), {{BVKeyboardAccessLargeFocusRingKey, true}},
                          BVDomainKeyboardAccessSettingsDidChangeNotification);
    EXPECT_TRUE(v.increaseSizeCheckbox->isChecked());
}

TEST_F(KeyboardAccessClassicTest, TheColourPopUpOffersTheCuratedColoursAndKeepsAnotherInCustom) {
    BVPKeyboardAccessClassicView& v = classic();
    QComboBox* popUp = v.colorPopUpButton;
    // The list begins with Default, continues with the curated colours by name and ends with
    // Custom.
    EXPECT_EQ(popUp->itemText(0), Platform::localized("global.default"));
    EXPECT_EQ(popUp->itemText(1), "Blue");
    EXPECT_EQ(popUp->itemData(popUp->count() - 1), QVariant(QStringLiteral("Custom")));

    // setCurrentIndex does not emit activated, so it is emitted by hand after the index is set, as
    // a user's choice would do.
    const int red = popUp->findText("Red");
    popUp->setCurrentIndex(red);
    Q_EMIT popUp->activated(red);
    EXPECT_EQ(BVKeyboardAccessFocusRingColor(), QColor(255, 59, 48));
    EXPECT_EQ(keyboardAccessModel().color(), QColor(255, 59, 48));

    // Not one of the curated colours, so the read selects Custom and gives that entry an icon.
    BVKeyboardAccessSetFocusRingColor(QColor(10, 20, 30));
    keyboardAccess().readPreferences(nullptr);
    EXPECT_EQ(popUp->currentData(), QVariant(QStringLiteral("Custom")));
    EXPECT_FALSE(popUp->itemIcon(popUp->count() - 1).isNull());

    // Custom opens the colour panel; its colour is written.
    Q_EMIT popUp->activated(popUp->count() - 1);
    // Stands for a colour picked in the panel, which the Custom entry has just opened.
    services().colorPanel().commitColor(QColor(200, 100, 0));
    EXPECT_EQ(BVKeyboardAccessFocusRingColor(), QColor(200, 100, 0));
    services().colorPanel().close();

    // Default is stored as no colour at all, and the Custom entry loses its icon with it.
    popUp->setCurrentIndex(0);
    Q_EMIT popUp->activated(0);
    EXPECT_FALSE(BVKeyboardAccessFocusRingColor().has_value());
    EXPECT_TRUE(popUp->itemIcon(popUp->count() - 1).isNull());
}

TEST_F(KeyboardAccessClassicTest, TheCommandTableListsCategoriesAndCommandsWithItsRowMenuAndDeleteKey) {
    BVPKeyboardAccessClassicView& v = classic();
    // Two category rows and eleven commands. The first row is a category, so it cannot be selected
    // and has no shortcut to clear.
    EXPECT_EQ(keyboardAccess().numberOfRowsInTableView(), 2 + 11);
    EXPECT_TRUE(keyboardAccess().tableViewIsGroupRow(0));
    EXPECT_FALSE(keyboardAccess().tableViewShouldSelectRow(0));
    const int up = rowOf(KbdClassicId::MoveUp);
    ASSERT_GE(up, 0);
    EXPECT_TRUE(keyboardAccess().tableViewShouldSelectRow(up));
    ASSERT_TRUE(cellAt(up));
    EXPECT_EQ(cellAt(up)->commandTextfield->text(), "Up");

    // The clicked row has to be set before menuWillOpen(), which enables or disables the items for
    // that row.
    keyboardAccess().setClickedRow(0);
    keyboardAccess().menuWillOpen();
    EXPECT_FALSE(v.clearShortcutMenuItem->isEnabled());
    keyboardAccess().setClickedRow(up);
    keyboardAccess().menuWillOpen();
    EXPECT_TRUE(v.clearShortcutMenuItem->isEnabled());
    v.clearShortcutMenuItem->trigger();
    // Lets the table catch up with the changed command map before its cell is read again.
    settle();
    EXPECT_FALSE(BVKeyboardAccessCommandMap()->chordForCommand(KeyboardCommand(KbdClassicId::MoveUp)).has_value());
    EXPECT_TRUE(cellAt(up)->commandTextfield->text().isEmpty());
    // Works on the row clicked above, which is still set, and brings the default chord back.
    v.restoreDefaultShortcutMenuItem->trigger();
    settle();
    EXPECT_EQ(cellAt(up)->commandTextfield->text(), "Up");

    const int down = rowOf(KbdClassicId::MoveDown);
    // The delete key acts on the table's current row, not on the row last clicked for the menu.
    v.keyboardShortcutsTableView->setCurrentIndex(v.keyboardShortcutsTableView->model()->index(down, 0));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(v.keyboardShortcutsTableView, &del);
    settle();
    EXPECT_FALSE(BVKeyboardAccessCommandMap()->chordForCommand(KeyboardCommand(KbdClassicId::MoveDown)).has_value());
}

TEST_F(KeyboardAccessClassicTest, FocusOnAChordFieldRecordsAndTheOptionsSheetOpensOnce) {
    BVPKeyboardAccessClassicView& v = classic();
    QWidget host;
    host.resize(600, 500);
    // The view is given a shown parent because the options sheet and the focus handling need a
    // window.
    v.setParent(&host);
    host.show();
    keyboardAccess().pressOptionsButton(nullptr);
    // The second press finds the sheet already open and must not open another or close it.
    keyboardAccess().pressOptionsButton(nullptr);
    EXPECT_TRUE(keyboardAccess().optionsSheetIsShown());
    ASSERT_TRUE(v.optionsSheet->isVisible());
    // These are plain widgets, but the audit also wants an inspector, so it gets one over an empty
    // view.
    Vistra::HostingWidget none([] { return Vistra::View(); });
    EXPECT_TRUE(passesAccessibilityAudit(v.optionsSheet, Vistra::Inspector(none)));
    EXPECT_TRUE(passesAccessibilityAudit(&v, Vistra::Inspector(none)));

    const int help = rowOf(KbdClassicId::Help);
    BVPKeyboardAccessShortcutTextField* field = cellAt(help)->commandTextfield;
    v.optionsSheet->activateWindow();
    field->setFocus(Qt::TabFocusReason);
    // Offscreen, a window may not become active and setFocus() may then deliver nothing, so the
    // focus event is also sent directly. It is what starts the recording.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &in);
    EXPECT_TRUE(keyboardAccess().isCapturing());
    // The chord arrives through the event tap, not as a widget key event. Wait for its delivery
    // first, then let the page handle it, or the checks below would run too early.
    Platform::EventTapManager::shared().post(Platform::TapEvent::keyDown(5, "g", Platform::KeyFlags::Control));
    Platform::EventTapManager::shared().waitUntilDelivered();
    settle();
    EXPECT_FALSE(keyboardAccess().isCapturing());
    // The row and cell are looked up again, since recording a chord changes the table.
    EXPECT_EQ(cellAt(rowOf(KbdClassicId::Help))->commandTextfield->text(), "Ctrl+G");

    v.optionsSheetDismissButton->click();
    EXPECT_FALSE(v.optionsSheet->isVisible());
    EXPECT_FALSE(keyboardAccess().optionsSheetIsShown());
    // Detached before host goes out of scope: a QWidget deletes its children, and this view is the
    // controller's.
    v.setParent(nullptr);
}

TEST_F(KeyboardAccessClassicTest, TheLegacyTabsHoldTheChildrenAndRevealByFeature) {
    // Without a pane there are no child controllers, so reading, validating and revealing must all
    // cope with null children.
    BVPKeyboardViewController plain;
    EXPECT_FALSE(plain.keyboardAccessViewController());
    plain.readPreferences(nullptr);
    plain.validateControls();
    plain.revealFeatureID(11);  // no children: nothing to ask
    EXPECT_EQ(plain.selectedTabIdentifier(), "700");

    // Declared before the tabs, which keep a pointer to it, so it is destroyed after them.
    BrivelPref pane;
    auto tabs = BVPKeyboardViewController::initWithBVPref(&pane);
    ASSERT_TRUE(tabs->keyboardAccessViewController());
    EXPECT_EQ(tabs->keyboardAccessViewController()->brivelPref(), &pane);
    QTabWidget* view = tabs->tabView();
    EXPECT_EQ(view->objectName(), "AX_KEYBOARD_TAB_VIEW");
    EXPECT_EQ(view->count(), 3);
    EXPECT_EQ(tabs->selectedTabIdentifier(), "700");
    // Features 24 and 10 lead to the same tab, 14 to the second and 11 back to the first. Feature
    // 99 belongs to no tab and leaves 700 selected.
    const struct {
        std::uint64_t feature;
        const char* tab;
    } reveals[] = {{24, "702"}, {14, "701"}, {10, "702"}, {11, "700"}, {99, "700"}};
    for (const auto& r : reveals) {
        tabs->revealFeatureID(r.feature);
        EXPECT_EQ(tabs->selectedTabIdentifier(), r.tab) << r.feature;
    }
    EXPECT_FALSE(tabs->helpAnchorForCurrentState().isEmpty());

    // The view must be visible for the window-modal dialog to be attached to it.
    view->resize(500, 400);
    view->show();
    auto* sheet = new QDialog(view);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    // The same feature selected tab 702 in the loop above; with the sheet open the selection has
    // to stay at 700.
    tabs->revealFeatureID(24);
    EXPECT_EQ(tabs->selectedTabIdentifier(), "700");  // not while a sheet is attached
    sheet->reject();
    tabs.reset();
}
