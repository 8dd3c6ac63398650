/*
 * Drives the sheet that lists, switches, edits, adds and deletes voice commands, and compares what
 * it shows with what is stored. Tests act through the table's model, the buttons and the undo
 * stacks, then read rows, detail area and the command table. Changes stay in the sheet until Done
 * writes them; ending it otherwise drops them. The sheet is one shared object whose undo history
 * survives a showing, so the fixture ends a showing that a test leaves open. Rows are found by
 * their text, and settle() follows most actions before the result is read.
 */
#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBar.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandCustomizationViewController.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "VoiceControlPageFixture.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QToolButton>

namespace Dictation = Platform::Dictation;
using Sheet = BVPVoiceControlCommandCustomizationViewController;

namespace {

// Reaches the sheet by the text a user would see, so a helper that is given a phrase depends on
// the language chosen in the pop-up. Model indexes are looked up anew for each use, because
// adding, sorting, searching or collapsing changes the row numbers.
class CommandCustomizationTest : public VoiceControlPageTest {
protected:
    void SetUp() override {
        VoiceControlPageTest::SetUp();
        host.resize(700, 500);
        host.show();
    }
    void TearDown() override {
        // A sheet still shown would make the next test's request to show it do nothing. This ends
        // it without Done, so changes left in it are not stored.
        if (sheet().dictationCommandSheetIsShown()) sheet().sheetDidEnd(sheet().window(), 0);
        VoiceControlPageTest::TearDown();
    }
    static Sheet& sheet() { return Sheet::defaultViewController(); }
    void show() {
        sheet().showCommandsCustomizationSheetForWindow(&host);
        settle();
    }
    // A stored custom command of en_US; answers its identifier.
    QString storeCustomCommand(const QString& phrase, bool enabled = true) {
        auto item = Dictation::DictationCommandItem::newCustomItem("en_US");
        item->setCustomProperty("customType", "URL");
        item->setCustomProperty("customURLStrings", QStringList{"https://example.org"});
        // Without a phrase the CustomCommands entry is left out altogether, which gives the row
        // that is named as an empty command.
        if (!phrase.isEmpty()) item->setValueForKey("CustomCommands", "en_US", QStringList{phrase});
        item->setEnabled(enabled);
        const QString id = item->identifier();
        const QVariantMap stored = item->storedDictionary();
        // The function receives the present table and hands back the one to store, so commands
        // already there are kept and a second call adds to the first.
        prefs().updateCommandTable([&](QVariantMap table) {
            table.insert(id, stored);
            return table;
        });
        settle();
        return id;
    }
    QAbstractItemModel* rows() const { return sheet().commandsTable()->model(); }
    // Lists group rows and command rows together, in the order shown. Commands of a collapsed
    // group are missing, and so are those a search filters out.
    QStringList rowTexts() const {
        QStringList out;
        for (int r = 0; r < rows()->rowCount(); ++r) out << rows()->index(r, 0).data().toString();
        return out;
    }
    // Gives -1 when no row has the text. The match is exact and minds case, which keeps "Show
    // grid" and "show grid" apart, and the first of several equal rows wins.
    int rowOf(const QString& text) const { return int(rowTexts().indexOf(text)); }
    QModelIndex cellOf(const QString& text) const { return rows()->index(rowOf(text), 0); }
    // A failed ASSERT leaves only this helper, not the test that called it. The row becomes both
    // current and selected, in place of any earlier selection.
    void select(const QString& text) {
        ASSERT_GE(rowOf(text), 0) << text.toStdString();
        sheet().commandsTable()->selectionModel()->setCurrentIndex(
            cellOf(text), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        settle();
    }
    // An empty string stands for no selection. The text comes from the model, so it changes along
    // with the phrase or the language of the selected command.
    QString selectedText() const {
        const QModelIndexList selected = sheet().commandsTable()->selectionModel()->selectedRows();
        return selected.isEmpty() ? QString() : selected.first().data().toString();
    }
    void press(int segment) {
        sheet().addRemoveActionBar()->segmentButton(segment)->click();
        settle();
    }
    // setText does not emit editingFinished, so the signal is sent by hand to make the editor take
    // over the phrase.
    void typePhrase(const QString& phrase) {
        QLineEdit* field = sheet().editingViewController()->editableCommandTextField();
        field->setText(phrase);
        Q_EMIT field->editingFinished();
        settle();
    }
    void pressDone() {
        sheet().doneButton()->click();
        settle();
    }
    // A command that is not in the table, or has no Enabled entry, reads as true. Only a false
    // answer proves that something was stored for it.
    bool storedEnabled(const QString& id) { return storedCommands().value(id).toMap().value("Enabled", true).toBool(); }
    // Finds an action by the platform's main shortcut for the key, so the test needs no name for
    // it. Gives null when the window has none, hence the assertions in the callers.
    static QAction* windowAction(QWidget* window, QKeySequence::StandardKey key) {
        for (QAction* action : window->actions())
            if (action->shortcut() == QKeySequence(key)) return action;
        return nullptr;
    }

    QWidget host;
};

} // namespace

TEST_F(CommandCustomizationTest, ThePageControllersActionOpensTheSheetOnThePanesWindow) {
    openVoiceControlPage();
    // Taken before the sheet is shown: the number must rise while it is up and be back at this
    // value after Done, or each showing would leave observers behind.
    const int observers = services().distributedCenter().observerCount();
    controller().customizeDictationCommandsPressed(nullptr);
    settle();
    ASSERT_TRUE(sheet().dictationCommandSheetIsShown());
    QDialog* window = sheet().window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &pageWidget());
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    // The sheet answers with a stack for its own window and with null for a foreign one, so the
    // host's Undo cannot end up on the sheet's history.
    EXPECT_EQ(sheet().windowWillReturnUndoManager(window), &sheet().commandUndoManager());
    EXPECT_EQ(sheet().windowWillReturnUndoManager(&host), nullptr);
    EXPECT_GT(services().distributedCenter().observerCount(), observers);

    // Identifiers as object names, names from the visible titles.
    for (const char* name : {"Done Button", "Search Field", "Commands locale Popup", "Add-Remove Action Bar",
                             "Command Detail Box"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(sheet().doneButton()->property(Sheet::tagProperty).toInt(), 1);
    EXPECT_EQ(sheet().doneButton()->accessibleName(), sheet().doneButton()->text());
    EXPECT_EQ(window->focusWidget(), sheet().searchField());
    EXPECT_TRUE(sheet().localeContainer()->isVisible());
    EXPECT_EQ(sheet().localePopUpButton()->count(), 2);
    EXPECT_EQ(sheet().localePopUpButton()->currentData().toString(), "en_US");
    EXPECT_TRUE(sheet().addRemoveActionBar()->isVisible());
    EXPECT_TRUE(sheet().noCommandSelectedTextField()->isVisible());
    EXPECT_EQ(sheet().noCommandSelectedTextField()->text(), Platform::localized("CommandManager.noCommandSelectedFull"));
    EXPECT_FALSE(sheet().addRemoveActionBar()->isRemoveEnabled());
    EXPECT_GE(window->minimumWidth(), sheet().commandsTable()->minimumWidth());
    EXPECT_TRUE(passesClassicAccessibilityAudit(window));

    // A second request while shown changes nothing.
    select("Show grid");
    controller().customizeDictationCommandsPressed(nullptr);
    // The selected row serves as the sign that the sheet was not filled anew.
    EXPECT_EQ(selectedText(), "Show grid");

    pressDone();
    EXPECT_FALSE(sheet().dictationCommandSheetIsShown());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(services().distributedCenter().observerCount(), observers);

    // With one recognition language the pop-up goes; the bar stays.
    ASSERT_NO_FATAL_FAILURE(useOneLanguageCatalogue());
    // The catalogue was exchanged while the sheet was closed, so this showing has to read the
    // languages again instead of keeping the two from before.
    controller().customizeDictationCommandsPressed(nullptr);
    settle();
    EXPECT_FALSE(sheet().localeContainer()->isVisible());
    EXPECT_TRUE(sheet().addRemoveActionBar()->isVisible());
}

TEST_F(CommandCustomizationTest, GroupRowsAreNeverSelectedAndShowOrHideTheirCommands) {
    // Stored before the sheet is shown, for the checks on a row without a phrase further down.
    storeCustomCommand("");
    show();
    const QString basic = "Basic Navigation";
    ASSERT_EQ(rowOf(basic), 0);
    EXPECT_EQ(rows()->index(0, 0).data(Sheet::CellIdentifierRole).toString(), "group");
    EXPECT_EQ(cellOf("Show grid").data(Sheet::CellIdentifierRole).toString(), "command");
    EXPECT_FALSE(sheet().shouldSelectRow(0));
    EXPECT_TRUE(sheet().isGroupRow(0));
    EXPECT_EQ(sheet().viewForRow(0).group->name, basic);

    // Goes straight to the selection model, past shouldSelectRow as a mere question, to show that
    // the table itself turns the group row down.
    sheet().commandsTable()->selectionModel()->select(rows()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(sheet().commandsTable()->selectionModel()->selectedRows().isEmpty());

    // Space on the group row collapses it, again expands it.
    sheet().commandsTable()->setFocus();
    // A group row can be current without being selected, and the key acts on the current row.
    sheet().commandsTable()->setCurrentIndex(rows()->index(0, 0));
    tapKey(sheet().commandsTable(), Qt::Key_Space);
    EXPECT_EQ(rowOf("Show grid"), -1);
    EXPECT_EQ(rows()->index(0, 0).data(Sheet::DisclosureStateRole).toInt(), 0);
    // With its commands hidden, Basic Navigation keeps row 0, the next group's title moves up to
    // row 1 and that group's first command is row 2.
    EXPECT_EQ(rowOf("Select all"), 2) << "the next group follows at once";
    sheet().commandsTable()->setCurrentIndex(rows()->index(0, 0));
    tapKey(sheet().commandsTable(), Qt::Key_Return);
    EXPECT_GT(rowOf("Show grid"), 0);

    // A command without a phrase is named for that, greyed, and cannot be switched on.
    const QString empty = Platform::localized("CommandManager.emptyCommand.DisplayName");
    const QModelIndex emptyCell = cellOf(empty);
    ASSERT_TRUE(emptyCell.isValid());
    EXPECT_FALSE(emptyCell.flags() & Qt::ItemIsUserCheckable);
    // Shown as off although it was stored as enabled: without a phrase the stored state does not
    // count for the checkbox.
    EXPECT_EQ(emptyCell.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(emptyCell.data(Qt::ForegroundRole).value<QBrush>().color(),
              QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_TRUE(cellOf("Show grid").flags() & Qt::ItemIsUserCheckable);

    // A built-in command without a phrase in French shows the English one with its language.
    sheet().localePopUpButton()->setCurrentIndex(sheet().localePopUpButton()->findData("fr_FR"));
    // Changing the index in code does not emit activated, which Qt sends only for a choice by the
    // user, so the test sends it itself.
    Q_EMIT sheet().localePopUpButton()->activated(sheet().localePopUpButton()->currentIndex());
    settle();
    EXPECT_GE(rowOf("Afficher la grille"), 0);
    // The row's text is built from a localized pattern with two places, the English phrase and the
    // name of its language. Looking for the phrase alone would find nothing, as rowOf compares
    // whole texts.
    const int untranslated = rowOf(Platform::localized("CommandManager.untranslatedDisplayName")
                                       .arg("Go to desktop", "English (United States)"));
    ASSERT_GE(untranslated, 0) << rowTexts().join(" | ").toStdString();
    EXPECT_TRUE(sheet().viewForRow(untranslated).greyed);
}

TEST_F(CommandCustomizationTest, TheDetailAreaFollowsTheSelectionThroughSearchAndLanguage) {
    const QString id = storeCustomCommand("open mail");
    show();
    select("Show grid");
    // The detail area has three faces, of which one is up at a time: the description of a built-in
    // command, the editor of a custom one, and the notice that nothing is selected.
    EXPECT_TRUE(sheet().commandVariationsTextView()->isVisible());
    EXPECT_FALSE(sheet().editingViewContainer()->isVisible());
    EXPECT_FALSE(sheet().noCommandSelectedTextField()->isVisible());
    EXPECT_FALSE(sheet().addRemoveActionBar()->isRemoveEnabled());
    const QString description =
        dictation().catalogue().description("Command.ShowGrid", "en_US").plainText().trimmed();
    // An empty string is contained in any text, so without this the next check would pass on a
    // missing description.
    ASSERT_FALSE(description.isEmpty());
    EXPECT_TRUE(sheet().commandVariationsTextView()->toPlainText().contains(description.left(20)));
    // The cursor at 0 keeps a long description at its beginning instead of scrolled to its end.
    EXPECT_EQ(sheet().commandVariationsTextView()->textCursor().position(), 0);
    EXPECT_TRUE(passesClassicAccessibilityAudit(sheet().window()));

    // A search keeps the selected command when it still shows.
    sheet().searchField()->setText("grid");
    settle();
    EXPECT_EQ(selectedText(), "Show grid");
    EXPECT_EQ(rowOf("Select all"), -1);
    // "Show grid" does not contain "mail", so its row goes and the selection with it, which brings
    // back the notice.
    sheet().searchField()->setText("mail");
    settle();
    EXPECT_TRUE(selectedText().isEmpty());
    EXPECT_TRUE(sheet().noCommandSelectedTextField()->isVisible());

    // A custom command shows its editor.
    select("open mail");
    EXPECT_TRUE(sheet().editingViewContainer()->isVisible());
    EXPECT_FALSE(sheet().commandVariationsTextView()->isVisible());
    EXPECT_TRUE(sheet().addRemoveActionBar()->isRemoveEnabled());
    ASSERT_TRUE(sheet().editingViewController()->currentItem());
    EXPECT_EQ(sheet().editingViewController()->currentItem()->identifier(), id);
    EXPECT_EQ(sheet().editingViewController()->editableCommandTextField()->text(), "open mail");
    EXPECT_TRUE(passesClassicAccessibilityAudit(sheet().window()));

    // Another language lists its own commands; the selected built-in one stays selected.
    sheet().searchField()->clear();
    select("Show grid");
    sheet().localePopUpButton()->setCurrentIndex(sheet().localePopUpButton()->findData("fr_FR"));
    Q_EMIT sheet().localePopUpButton()->activated(sheet().localePopUpButton()->currentIndex());
    settle();
    EXPECT_EQ(sheet().currentLocaleIdentifier(), "fr_FR");
    // The selection is kept by command and not by text: the same built-in command now carries its
    // French phrase.
    EXPECT_EQ(selectedText(), "Afficher la grille");
    EXPECT_EQ(rowOf("open mail"), -1) << "an English command is not listed in French";
}

TEST_F(CommandCustomizationTest, SwitchingACommandIsOneStepAndOnlyDoneWithSomethingToUndoSaves) {
    const QString custom = storeCustomCommand("open mail");
    const QVariantMap before = storedCommands();
    show();
    select("open mail");
    // This local hides the fixture's member of the same name, which is why the host's stack is
    // reached as this->undo. Both actions are used again after later showings, as the window stays
    // the same.
    QAction* undo = windowAction(sheet().window(), QKeySequence::Undo);
    QAction* redo = windowAction(sheet().window(), QKeySequence::Redo);
    ASSERT_TRUE(undo && redo);

    // The checkbox of another row: one step, the selection stays.
    ASSERT_TRUE(rows()->setData(cellOf("Show grid"), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(sheet().commandUndoManager().count(), 1);
    EXPECT_EQ(selectedText(), "open mail");
    undo->trigger();
    settle();
    EXPECT_EQ(cellOf("Show grid").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(selectedText(), "open mail") << "undoing a switch does not select its row";
    EXPECT_EQ(this->undo.count(), 0) << "the host's stack is not touched";

    // Everything undone: Done does not save.
    pressDone();
    // The one step was taken back, so there is nothing to undo and the table must equal the copy
    // made before the sheet was shown.
    EXPECT_EQ(storedCommands(), before);

    // A change ended without Done is dropped, also from the sheet's commands.
    show();
    ASSERT_TRUE(rows()->setData(cellOf("open mail"), Qt::Unchecked, Qt::CheckStateRole));
    // Ends the dialog as the Escape key would, a way out that does not pass through Done.
    sheet().window()->reject();
    settle();
    EXPECT_FALSE(sheet().dictationCommandSheetIsShown());
    EXPECT_EQ(storedCommands(), before);
    show();
    // The next showing reads the stored commands afresh, so the dropped change is gone from the
    // row as well as from the table.
    EXPECT_EQ(cellOf("open mail").data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // Done with a step to undo saves.
    ASSERT_TRUE(rows()->setData(cellOf("Show grid"), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_TRUE(rows()->setData(cellOf("open mail"), Qt::Unchecked, Qt::CheckStateRole));
    // Undo and Redo cancel out: two steps become one and then two again, so both switches must be
    // in what Done saves.
    undo->trigger();
    redo->trigger();
    pressDone();
    EXPECT_FALSE(storedEnabled("Command.ShowGrid"));
    EXPECT_FALSE(storedEnabled(custom));
}

// The sheet keeps its undo history between showings.
TEST_F(CommandCustomizationTest, UndoAfterShowingTheSheetAgainTakesBackAnEarlierShowingsChange) {
    const QString custom = storeCustomCommand("open mail");
    show();
    select("open mail");
    ASSERT_TRUE(rows()->setData(cellOf("open mail"), Qt::Unchecked, Qt::CheckStateRole));
    pressDone();
    EXPECT_FALSE(storedEnabled(custom));

    show();
    ASSERT_TRUE(sheet().commandUndoManager().canUndo());
    // The step was made in an earlier showing, while the commands in the sheet were loaded again
    // since. It must therefore find its command in the new list.
    windowAction(sheet().window(), QKeySequence::Undo)->trigger();
    settle();
    EXPECT_EQ(cellOf("open mail").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Nothing is left to undo, yet Done keeps what the Undo did.
    EXPECT_FALSE(sheet().commandUndoManager().canUndo());
    // The table still says off from the first Done, and the sheet now says on. Whether a step can
    // be undone is thus not enough to decide about saving.
    pressDone();
    EXPECT_TRUE(storedEnabled(custom));

    // Showing it again and pressing Done with no change writes nothing.
    const QVariantMap before = storedCommands();
    show();
    pressDone();
    EXPECT_EQ(storedCommands(), before);
}

TEST_F(CommandCustomizationTest, CommandsAreAddedEditedAndDeletedWithUndoAndStoredByDone) {
    storeCustomCommand("open mail");
    show();
    press(BVPVoiceControlAddRemoveActionBar::addSegmentIndex());
    // Keeps a hold on the new command itself, as its row will change name and place and its
    // identifier is needed after Done.
    const Dictation::DictationCommandItemPtr added = sheet().lastSelectedItem();
    ASSERT_TRUE(added && added->isCustom());
    EXPECT_EQ(selectedText(), Platform::localized("CommandManager.emptyCommand.DisplayName"));
    EXPECT_TRUE(sheet().editingViewContainer()->isVisible());
    EXPECT_EQ(sheet().window()->focusWidget(), sheet().editingViewController()->editableCommandTextField());

    // Its phrase, typed in the editor, names and sorts its row; nothing is stored yet.
    typePhrase("archive that");
    EXPECT_EQ(selectedText(), "archive that");
    // Rows are in order of their phrases, so "archive that" comes above "open mail" although it
    // was added later.
    EXPECT_LT(rowOf("archive that"), rowOf("open mail"));
    EXPECT_FALSE(storedCommands().contains(added->identifier()));

    // The Delete key asks first; the selection moves to the nearest command above.
    sheet().commandsTable()->setFocus();
    select("open mail");
    tapKey(sheet().commandsTable(), Qt::Key_Backspace);
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(shownAlertText(alert), Platform::localized("CommandManager.deleteWarningFormatter").arg("open mail"));
    ASSERT_TRUE(clickAlertButton(alert, Platform::localized("CommandManager.deleteButton")));
    settle();
    EXPECT_EQ(rowOf("open mail"), -1);
    // The row above the deleted one is now the new command, so the selection lands there and not
    // on nothing.
    EXPECT_EQ(selectedText(), "archive that");
    sheet().commandUndoManager().undo();
    settle();
    EXPECT_GE(rowOf("open mail"), 0);
    // Undoing a deletion selects the command that came back, unlike undoing a switch, which leaves
    // the selection alone.
    EXPECT_EQ(selectedText(), "open mail");
    sheet().commandUndoManager().redo();
    settle();
    // Redo deletes at once, without asking a second time. It also leaves a single custom command,
    // which the maximum of 1 below depends on.
    EXPECT_EQ(rowOf("open mail"), -1);

    // With modifiers, or on a built-in command, the key is the table's.
    tapKey(sheet().commandsTable(), Qt::Key_Backspace, Qt::ShiftModifier);
    EXPECT_EQ(visibleClassicAlert(), nullptr);
    select("Show grid");
    auto* table = sheet().commandsTable();
    // The answer false means the sheet does not take the key, and the table handles it as usual.
    EXPECT_FALSE(sheet().tableViewCaptureDeleteKeyPress(table));
    tapKey(table, Qt::Key_Backspace);
    EXPECT_EQ(visibleClassicAlert(), nullptr);

    // At the maximum the overflow alert is shown and nothing is added.
    dictation().setMaximumCustomCommands(1);
    const int count = rows()->rowCount();
    press(BVPVoiceControlAddRemoveActionBar::addSegmentIndex());
    alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(shownAlertText(alert), Platform::localized("CommandImportExport.addOverflowAlertTitle"));
    alert->close();
    settle();
    // Counts all rows, groups included, so an added command would show up whatever its name or
    // place.
    EXPECT_EQ(rows()->rowCount(), count);

    pressDone();
    const QVariantMap stored = storedCommands();
    ASSERT_TRUE(stored.contains(added->identifier()));
    EXPECT_EQ(stored.value(added->identifier()).toMap().value("CustomCommands").toMap().value("en_US").toStringList(),
              QStringList{"archive that"});
    // The identifier of "open mail" was not kept, so its deletion is checked by going through the
    // phrases of all stored commands.
    for (const QVariant& entry : stored)
        EXPECT_NE(entry.toMap().value("CustomCommands").toMap().value("en_US").toStringList(), QStringList{"open mail"});
}

TEST_F(CommandCustomizationTest, ConflictsAreWarnedAndADoubleClickShowsTheClashingCommands) {
    // Differs from the built-in "Show grid" only by its small s. The two still clash, so conflicts
    // disregard case, while rowOf minds it and can tell the rows apart.
    const QString custom = storeCustomCommand("show grid");
    show();
    EXPECT_TRUE(sheet().generalAlertTextField()->isVisible());
    EXPECT_EQ(sheet().generalAlertTextField()->text(), Platform::localized("CommandManager.conflictWarning"));
    EXPECT_EQ(cellOf("Show grid").data(Sheet::CellIdentifierRole).toString(), "commandWithWarning");
    EXPECT_EQ(cellOf("Show grid").data(Qt::AccessibleDescriptionRole).toString(),
              Platform::localized("CommandManager.conflict"));

    // On a built-in command the search shows the custom one that clashes, selected.
    select("Show grid");
    // Sent as a signal, without a mouse event, so the row need not be scrolled into view.
    Q_EMIT sheet().commandsTable()->doubleClicked(cellOf("Show grid"));
    settle();
    EXPECT_EQ(sheet().searchField()->text(), "show grid");
    ASSERT_TRUE(sheet().lastSelectedItem());
    EXPECT_EQ(sheet().lastSelectedItem()->identifier(), custom);
    // The selection has moved from the built-in command to the custom one, although the search
    // text fits both.
    EXPECT_EQ(selectedText(), "show grid");
    EXPECT_EQ(rowOf("Select all"), -1);
    // Again, with the search field filled: the whole list, the command still selected.
    Q_EMIT sheet().commandsTable()->doubleClicked(cellOf("show grid"));
    // The same double click works both ways: with an empty search field it fills it with the
    // phrase, with a filled one it clears it.
    settle();
    EXPECT_TRUE(sheet().searchField()->text().isEmpty());
    EXPECT_GE(rowOf("Select all"), 0);
    EXPECT_EQ(selectedText(), "show grid");

    // Switching one of them off ends the conflict.
    ASSERT_TRUE(rows()->setData(cellOf("show grid"), Qt::Unchecked, Qt::CheckStateRole));
    // A command that is switched off does not count for conflicts. There is no settle() here, so
    // the warning has to go within the change itself.
    EXPECT_FALSE(sheet().generalAlertTextField()->isVisible());
    EXPECT_FALSE(sheet().generalAlertImageView()->isVisible());
}

TEST_F(CommandCustomizationTest, AnUndoOfACommandNoLongerHeldIsLoggedAndChangesNothing) {
    const QString custom = storeCustomCommand("open mail");
    show();
    ASSERT_TRUE(rows()->setData(cellOf("open mail"), Qt::Unchecked, Qt::CheckStateRole));
    auto& manager = sheet().commandManager();
    // Deletes in the manager directly, past the undo stack. The step made above stays there and
    // now names a command that is no longer held.
    ASSERT_TRUE(manager.deleteCustomItemAtIndex(manager.indexOfCustomItemWithIdentifier(custom)));
    // Starts after the setup, so the message must come from the undo.
    Platform::LogCapture log;
    sheet().commandUndoManager().undo();
    EXPECT_TRUE(log.contains("Cannot find identifier to save: " + custom));
}

TEST_F(CommandCustomizationTest, ADoneTheStoreRefusesKeepsTheSheetOpenWithItsChangesAndSaysSo) {
    show();
    ASSERT_TRUE(rows()->setData(cellOf("Show grid"), Qt::Unchecked, Qt::CheckStateRole));
    // Forced only once the sheet holds a change, so that Done has something to save and is then
    // refused.
    forceDictationValues({{Dictation::DictationPreferences::commandTableKey, QVariantMap()}});
    pressDone();
    EXPECT_TRUE(sheet().dictationCommandSheetIsShown());
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(shownAlertText(alert), Platform::localized("CommandManager.saveFailed"));
    alert->close();
    settle();
    // The switch is still in the sheet after the refusal, so pressing Done later could save it.
    // TearDown ends the showing.
    EXPECT_EQ(cellOf("Show grid").data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(CommandCustomizationTest, TheWindowsUndoActsOnTheEditorWhileItHasFocusAndOnTheSheetOtherwise) {
    const QString custom = storeCustomCommand("open mail");
    show();
    QAction* undo = windowAction(sheet().window(), QKeySequence::Undo);
    QAction* redo = windowAction(sheet().window(), QKeySequence::Redo);
    ASSERT_TRUE(undo && redo);
    BVPVoiceControlCommandEditingViewController* editor = sheet().editingViewController();
    QLineEdit* phrase = editor->editableCommandTextField();
    select("open mail");
    sheet().window()->activateWindow();
    // Qt gives keyboard focus only to a widget of the active window, and the sheet picks the undo
    // stack by focus. Without an active window the focus changes below would not count.
    QApplication::setActiveWindow(sheet().window());

    // A phrase edited in the editor is a step of the editor's stack.
    phrase->setFocus();
    settle();
    typePhrase("open my mail");
    EXPECT_EQ(selectedText(), "open my mail");
    // The edited phrase is a step on the editor's stack, so the answer is a different stack from
    // the one that holds the checkbox steps.
    EXPECT_EQ(sheet().windowWillReturnUndoManager(sheet().window()), &editor->commandUndoManager());

    // With focus in the table the window's Undo takes back the checkbox, not the phrase.
    sheet().commandsTable()->setFocus();
    settle();
    EXPECT_EQ(sheet().windowWillReturnUndoManager(sheet().window()), &sheet().commandUndoManager());
    ASSERT_TRUE(rows()->setData(cellOf("Show grid"), Qt::Unchecked, Qt::CheckStateRole));
    undo->trigger();
    settle();
    EXPECT_EQ(cellOf("Show grid").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(phrase->text(), "open my mail");
    // The action follows the stack in use: it is off here although the editor's stack still has
    // the phrase to take back, and on again once the field has focus.
    EXPECT_FALSE(undo->isEnabled()) << "nothing left on the sheet's stack";

    // Back in the editor, Undo puts the phrase back in the field and the row; Redo again.
    phrase->setFocus();
    settle();
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    settle();
    // The field and the row are two views of one command, so both have to change with a single
    // Undo.
    EXPECT_EQ(phrase->text(), "open mail");
    EXPECT_EQ(selectedText(), "open mail");
    redo->trigger();
    settle();
    EXPECT_EQ(phrase->text(), "open my mail");
    EXPECT_EQ(selectedText(), "open my mail");
    EXPECT_EQ(this->undo.count(), 0) << "the host's stack is not touched";

    // Done saves the editor's step; both stacks keep theirs for the next showing.
    pressDone();
    EXPECT_EQ(storedCommands().value(custom).toMap().value("CustomCommands").toMap().value("en_US").toStringList(),
              QStringList{"open my mail"});
    // The count includes steps that were undone: the checkbox step was taken back and is still
    // there to be redone.
    EXPECT_EQ(sheet().commandUndoManager().count(), 1);
    EXPECT_TRUE(editor->commandUndoManager().canUndo());
}

TEST_F(CommandCustomizationTest, TheEditorWarnsOfAClashWithACommandAddedInTheSheetBeforeItIsSaved) {
    show();
    BVPVoiceControlCommandEditingViewController* editor = sheet().editingViewController();
    // Compares addresses, because a second manager with equal contents would not know of commands
    // that are added here and not yet stored.
    EXPECT_EQ(&editor->commandManager(), &sheet().commandManager()) << "the sheet's commands, not a manager of its own";
    QLabel* warning = editor->generalAlertTextField();
    press(BVPVoiceControlAddRemoveActionBar::addSegmentIndex());
    typePhrase("archive that");
    EXPECT_FALSE(warning->isVisible());

    // A second new command with the first one's phrase: neither is stored, yet the editor warns.
    press(BVPVoiceControlAddRemoveActionBar::addSegmentIndex());
    typePhrase("archive that");
    ASSERT_TRUE(sheet().lastSelectedItem());
    EXPECT_FALSE(storedCommands().contains(sheet().lastSelectedItem()->identifier()));
    // The table holds neither command, so the warning can come only from the commands in the
    // sheet.
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), Platform::localized("CommandManager.conflictWarning"));

    // A phrase of its own ends the warning.
    typePhrase("archive this");
    // The check runs again at each edit, so the warning does not outlast the clash.
    EXPECT_FALSE(warning->isVisible());
}

// With the command table forced, the editor's paste text reads locked, not
// editable, and says why, as the other controls of the editor do.
TEST_F(CommandCustomizationTest, AForcedTablesPasteTextReadsLockedAndSaysWhy) {
    // Built by hand, as storeCustomCommand makes commands of type URL and this test needs the
    // paste text view.
    auto item = Dictation::DictationCommandItem::newCustomItem("en_US");
    item->setCustomProperty("customType", "PasteText");
    item->setValueForKey("CustomCommands", "en_US", QStringList{"sign it"});
    const QString id = item->identifier();
    const QVariantMap stored = item->storedDictionary();
    prefs().updateCommandTable([&](QVariantMap table) {
        table.insert(id, stored);
        return table;
    });
    // Forces the very commands that are stored, so "sign it" is still listed and can be selected
    // while its table is locked.
    forceDictationValues({{Dictation::DictationPreferences::commandTableKey, storedCommands()}});
    show();
    select("sign it");
    settle();
    QTextEdit* text = sheet().editingViewController()->pasteTextView();
    // isVisibleTo asks whether the view would show once the sheet does, so the test depends on
    // which editor part was chosen and not on the state of the window.
    ASSERT_TRUE(text && text->isVisibleTo(sheet().window()));
    EXPECT_TRUE(readsLockedWithTheReason(text));
}
