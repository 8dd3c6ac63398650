/*
 * Drives the commands sheet as a user would and checks the three places a change can show: the
 * widgets, the sheet's model and the stored command table. A test opens the sheet, finds rows by
 * key or by text, acts on them, and calls settle() before it reads what the action changed.
 * Commands added or edited in the sheet reach storedCommands() when Done, the AX_OK row, is
 * pressed. Tests of storage therefore press Done, call forgetClosedSheet() and open a new sheet to
 * see what it reads back. Feature flags, catalogues and preferences that a sheet should start with
 * are set before openSheet().
 */
#include "CommandsSheetFixture.h"
#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Pages/VoiceControl/VoiceControlActionPopup.h"
#include "Pages/VoiceControl/VoiceControlCommandDescView.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/KeyNames.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Pasteboard.h"
#include "Platform/QtPdfRenderer.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/MouseInput.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/WindowFocus.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QSplitter>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QToolButton>

namespace Dictation = Platform::Dictation;

namespace {

// Holds the steps these tests share. Both helpers take the Inspector of the sheet that is open
// now, so after reopening pass the new one.
class CommandsSheetViewTest : public CommandsSheetTest {
protected:
    // Key of the list's row. Calling set() on that row with a command's identifier selects the
    // command, as with "Command.ShowGrid".
    static constexpr const char* kList = "voiceControlCommandsList";
    // Adds a command through the sheet and gives it a phrase in the editor.
    QString addCommand(Vistra::Inspector& sheet, const QString& phrase) {
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and do
        // not compile in a function that answers a QString. A failure is recorded and the caller
        // goes on.
        EXPECT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
        settle();
        // Add selects the command it makes, so the selection is where the new identifier is found.
        // It is an empty string if nothing got selected; tests that depend on it check for that.
        const QString id = sheetModel().selectedIdentifier->value_or(QString());
        EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.whenISay")).set(phrase));
        settle();
        return id;
    }
    // Looks the pop-up up afresh on each call and answers null when its row is not there, as
    // during key capture. Call it again after a step that changes the action rather than keeping
    // the pointer, since the editor may have replaced the row.
    VoiceControlActionPopup* actionPopup(Vistra::Inspector& sheet) {
        QWidget* row = sheet.row("__ACTION_POPUP__").widget();
        return row ? row->findChild<VoiceControlActionPopup*>() : nullptr;
    }
};

} // namespace

// A new command's Perform: pop-up (Commands…, Add) is a menu a screen-reader
// or keyboard user can use: read as a menu button whose menu is its child
// with items to choose, opened by Down with an item read as focused, and an
// item chosen through assistive technology sets the action.
TEST_F(CommandsSheetViewTest, ThePerformMenuOfANewCommandIsExposed) {
    auto sheet = openSheet();
    addCommand(sheet, "open the mail");
    VoiceControlActionPopup* popup = actionPopup(sheet);
    ASSERT_TRUE(popup);
    QStringList faults;
    // The audit appends what it finds to the list, so comparing with an empty list names the
    // faults when the check fails.
    AccessibilityAuditDetail::auditMenusExposed(sheet.window(), faults);
    // Not further: a menu opened in a nested event loop would hold the show-menu action below.
    ASSERT_EQ(faults, QStringList());

    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(popup);
    ASSERT_EQ(button->role(), QAccessible::ButtonMenu);
    // Opens the menu through the accessibility interface and not with a click, since that path is
    // what is tested. The menu must then be found as a child of the button.
    button->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QAccessibleInterface* menu = AccessibilityAuditDetail::openMenuChild(button);
    ASSERT_TRUE(menu);
    const QString title = Platform::localized("CommandManager.action.openURL");
    QAccessibleInterface* item = nullptr;
    // Matches on the accessible name, which is what a screen reader would go by.
    for (int i = 0; i < menu->childCount(); ++i)
        if (menu->child(i)->text(QAccessible::Name) == title) item = menu->child(i);
    ASSERT_TRUE(item);
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(popup->text(), title);
}

// Covers the opening state first, with no command selected and the placeholder shown, then a
// change of language, then a catalogue with one language. The catalogue is replaced between two
// sheets, so the second sheet is built from it.
TEST_F(CommandsSheetViewTest, ListsTheGroupsAndOffersTheLanguagePickerOnlyForTwoLanguages) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.rowWithText("Show grid").exists());
    EXPECT_TRUE(sheet.row("voiceControlCommandsLanguage").exists());
    EXPECT_TRUE(sheet.row("AX_OK").exists());
    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.noCommandSelectedBasic")).isShown());

    ASSERT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.languagePrompt")).exists());
    // Sets the language on the model directly. The list must follow by itself: the row "Show grid"
    // is now found as "Afficher la grille".
    sheetModel().locale = QString("fr_FR");
    settle();
    EXPECT_TRUE(sheet.rowWithText("Afficher la grille").exists());
    sheet.row("AX_OK").press();
    settle();
    forgetClosedSheet();

    // One served language: no picker.
    ASSERT_NO_FATAL_FAILURE(useOneLanguageCatalogue());
    sheet = openSheet();
    EXPECT_FALSE(sheet.row("voiceControlCommandsLanguage").exists());
    EXPECT_TRUE(sheet.row("AX_OK").exists());
}

// Follows one command through both ways of closing: leaving without Done stores nothing, and Done
// stores it for the next sheet to show.
TEST_F(CommandsSheetViewTest, ANewCommandIsSelectedGreyedAndStoredOnlyByDone) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
    settle();
    const QString id = sheetModel().selectedIdentifier->value_or(QString());
    ASSERT_FALSE(id.isEmpty());
    // A command without a phrase can already be removed, though it cannot be switched on.
    EXPECT_FALSE(sheet.row("AX_VOCAB_PHRASE_REMOVE").isDisabled());
    // Its row is greyed, with an unchecked checkbox that cannot be switched on.
    const QString noPhrase = Platform::localized("CommandManager.noPhrase");
    QLabel* title = nullptr;
    for (auto* label : sheet.row(kList).widget()->findChildren<QLabel*>())
        if (label->text() == noPhrase) title = label;
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->isEnabled());
    // The check box is known by its accessible name, the same placeholder text the title label
    // shows, because the title is a widget of its own.
    QAbstractButton* checkbox = nullptr;
    for (auto* button : sheet.row(kList).widget()->findChildren<QAbstractButton*>())
        if (button->accessibleName() == noPhrase) checkbox = button;
    ASSERT_TRUE(checkbox);
    EXPECT_FALSE(checkbox->isChecked());
    EXPECT_FALSE(checkbox->isEnabled());

    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.whenISay")).set("open the mail"));
    settle();
    EXPECT_TRUE(sheet.rowWithText("open the mail").exists());
    // The phrase is already in the list here, so the empty table below shows that the edit had
    // stayed in the sheet.
    closeWithoutDone();
    EXPECT_TRUE(storedCommands().isEmpty());  // no Done: nothing stored

    sheet = openSheet();
    EXPECT_FALSE(sheet.rowWithText("open the mail").exists());
    addCommand(sheet, "open the mail");
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(sheetIsOpen());
    forgetClosedSheet();
    ASSERT_EQ(storedCommands().size(), 1);
    // Phrases are stored per language: under "CustomCommands" each locale has a list of strings,
    // here "en_US" with the one phrase typed.
    EXPECT_EQ(storedCommands().first().toMap().value("CustomCommands").toMap().value("en_US").toStringList(),
              QStringList{"open the mail"});
    sheet = openSheet();  // a new sheet sees it
    EXPECT_TRUE(sheet.rowWithText("open the mail").exists());
}

// Add from the keyboard gives the new command's "When I say:" field the
// focus: what the user types next names the command.
TEST_F(CommandsSheetViewTest, AddingACommandFromTheKeyboardGivesItsPhraseFieldTheFocus) {
    auto sheet = openSheet();
    QWidget* add = sheet.row("AX_VOCAB_PHRASE_ADD").control();
    ASSERT_NE(add, nullptr);
    // QApplication::focusWidget() answers for the active window alone, so the window has to be
    // active before focus is given and read.
    Vistra::activateNow(sheet.window());
    add->setFocus(Qt::TabFocusReason);
    tapKey(add, Qt::Key_Space);
    settle();
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "the focus is not on a field";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
              Platform::localized("CommandManager.whenISay"));
    // Sends the text one character at a time, as typing does. The key code is 0 because a line
    // edit inserts the event's text and needs no key code for it.
    for (const QChar c : QStringLiteral("sign it")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
    // A line edit emits this on Return or on losing the focus. Neither happens here, so the test
    // emits it to end the edit.
    Q_EMIT field->editingFinished();
    settle();
    EXPECT_TRUE(sheet.rowWithText("sign it").exists());
}

// The applications are read from the sheet's opening; a custom command's
// application picker lists them.
TEST_F(CommandsSheetViewTest, TheApplicationPickerListsTheApplicationsReadSinceTheSheetOpened) {
    // Both are written before the sheet opens, because opening is when they are read. Mail is
    // written first and Atlas is expected first below, so the picker does not keep the order of
    // writing.
    writeApplication("org.mail", "Name=Mail\n");
    writeApplication("org.atlas", "Name=Atlas\n");
    auto sheet = openSheet();
    settle();
    EXPECT_EQ(sheetModel().applicationEntries->size(), 5u);  // read with no picker showing
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
    settle();
    // The picker offers four options although the model holds five entries, so the two counts are
    // not interchangeable.
    const QStringList options = sheet.rowWithText(Platform::localized("CommandManager.whenUsingApplication")).options();
    EXPECT_EQ(options, (QStringList{Platform::localized("CommandManager.anyApp"), "Atlas", "Mail",
                                    Platform::localized("CommandManager.other")}));
}

// Tries the built-in command first, then cancels and confirms the deletion of a custom one.
// Pressing Remove alone must delete nothing; the alert's button decides.
TEST_F(CommandsSheetViewTest, DeletingAsksFirstAndOnlyCustomCommandsCanGo) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row(kList).set("Command.ShowGrid"));
    settle();
    EXPECT_TRUE(sheet.row("AX_VOCAB_PHRASE_REMOVE").isDisabled());
    // Calls the function directly, past the disabled button, so the refusal has to come from the
    // function itself.
    VoiceControlCommandSheetView::deleteSelectedCommand(sheetModel());  // refused: built in
    EXPECT_EQ(sheetModel().selectedIdentifier.get(), QString("Command.ShowGrid"));

    const QString id = addCommand(sheet, "tidy up");
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_REMOVE").press());
    settle();
    ASSERT_TRUE(sheet.alert().isOpen());
    EXPECT_EQ(sheet.alert().title(), Platform::localized("CommandManager.deleteWarningGeneric"));
    sheet.alert().press(Platform::localized("CommandManager.cancelButton"));
    settle();
    EXPECT_EQ(sheetModel().selectedIdentifier.get(), id);
    EXPECT_TRUE(sheet.rowWithText("tidy up").exists());

    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_REMOVE").press());
    settle();
    sheet.alert().press(Platform::localized("CommandManager.deleteButton"));
    settle();
    // After a deletion no command is selected: the selection does not move to a neighbour, and the
    // placeholder returns.
    EXPECT_FALSE(sheetModel().selectedIdentifier->has_value());
    EXPECT_FALSE(sheet.rowWithText("tidy up").exists());
    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.noCommandSelectedBasic")).isShown());
}

// The switch is turned on between two sheets, so the first sheet shows that the button is absent
// by default and the second that it appears.
TEST_F(CommandsSheetViewTest, TheWhatsNewFilterShowsOnlyWhileItsSwitchIsOn) {
    auto sheet = openSheet();
    EXPECT_FALSE(sheet.row("voiceControlWhatsNew").exists());
    sheet.row("AX_OK").press();
    settle();
    forgetClosedSheet();

    services().featureFlags().simulateEnabled("VoiceControl", "WhatsNew", true);
    sheet = openSheet();
    // A button that stays pressed while only new commands are listed.
    const auto whatsNew = [&] { return qobject_cast<QPushButton*>(sheet.row("voiceControlWhatsNew").control()); };
    ASSERT_TRUE(whatsNew());
    EXPECT_TRUE(whatsNew()->isCheckable());
    EXPECT_FALSE(whatsNew()->isChecked());
    EXPECT_EQ(whatsNew()->text(), Platform::localized("CommandManager.whatsNew"));
    // Clicking must change the model and the button together. "Show grid" then stays listed as a
    // new command and "Select all" drops out.
    whatsNew()->click();
    settle();
    EXPECT_TRUE(sheetModel().showOnlyNew.get());
    EXPECT_TRUE(whatsNew()->isChecked());
    EXPECT_TRUE(sheet.rowWithText("Show grid").exists());
    EXPECT_FALSE(sheet.rowWithText("Select all").exists());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

// Uses one built-in command that has a description, a parameter and a user guide button, and
// checks the button with voice control off and then on.
TEST_F(CommandsSheetViewTest, BuiltInCommandsShowTheirSwitchAndDescription) {
    services().featureFlags().simulateCapability("InternalBuild", false);
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row(kList).set("Command.TarselSpell"));
    settle();
    EXPECT_TRUE(sheet.rowWithText("Types the letters you spell, one by one.").isShown());
    EXPECT_TRUE(sheet.rowWithText("<letters>").isShown());
    auto guide = sheet.rowWithText(Platform::localized("voiceControl.tarselModeUserGuide.button"));
    ASSERT_TRUE(guide.exists());
    EXPECT_TRUE(guide.isDisabled());  // voice control is off

    auto active = sheet.rowWithText(Platform::localized("CommandManager.active"));
    ASSERT_TRUE(active.exists());
    ASSERT_TRUE(active.set(false));
    // The switch reaches the raw item behind the model's item at once, before Done is pressed.
    EXPECT_FALSE(sheetModel().itemWithIdentifier("Command.TarselSpell")->rawItem->isEnabled());

    ASSERT_TRUE(dictation().setVoiceControlEnabled(true));
    // Selects another command and comes back, so the description is shown anew now that voice
    // control is on. The guide button has to accept the press after that.
    sheetModel().selectedIdentifier = QString("Command.ShowGrid");
    settle();
    sheetModel().selectedIdentifier = QString("Command.TarselSpell");
    settle();
    int posts = 0;
    auto subscription = services().distributedCenter().observe(VoiceControlCommandDescView::showCodingUserGuideNotification,
                                                                [&](const Platform::Notification&) { ++posts; });
    // No settle() comes between the press and the count, so the notification must have been
    // delivered by the time press() returns. One press makes one post.
    ASSERT_TRUE(sheet.rowWithText(Platform::localized("voiceControl.tarselModeUserGuide.button")).press());
    EXPECT_EQ(posts, 1);
}

// Walks one command through three actions in turn: a shortcut, a key combination and a web
// address. The same item is kept throughout, and each step checks what the choice wrote to it.
TEST_F(CommandsSheetViewTest, ActionsAreChosenFromThePopupAndKeyCaptureStoresTheCombination) {
    // Added before the sheet opens so that the menu can list it. "wf1" is the identifier that ends
    // up in the item; "Morning" is the title the menu and the pop-up show.
    BVShortcutWorkflow::simulateAdd({"wf1", "Morning"});
    auto sheet = openSheet();
    addCommand(sheet, "press it");
    auto item = sheetModel().selectedItem();
    VoiceControlActionPopup* popup = actionPopup(sheet);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->text(), Platform::localized("CommandManager.choose"));

    // The run-shortcut submenu lists the shortcuts, then a separator and the app entry.
    QAction* shortcut = popup->actionTitled("Morning");
    ASSERT_TRUE(shortcut);
    shortcut->trigger();
    settle();
    EXPECT_EQ(item->customShortcutsWorkflow.get(), "wf1");
    EXPECT_EQ(actionPopup(sheet)->text(), "Run Shortcut “Morning”");

    actionPopup(sheet)->actionTitled(Platform::localized("CommandManager.action.pressKeyboardCommand"))->trigger();
    settle();
    // While editingHotKey is set, the key editor takes the place of the pop-up, so the pop-up's
    // row is gone until a combination is captured.
    EXPECT_TRUE(item->editingHotKey.get());
    EXPECT_FALSE(sheet.row("__ACTION_POPUP__").exists());
    auto* editor = sheet.window()->findChild<BVPVoiceControlConfigKeyEditor*>();
    ASSERT_TRUE(editor);
    // One key press both stores the combination and ends the capture. Qt's Control and Alt come
    // back as KeyFlags Control and Option.
    tapKey(editor, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    settle();
    EXPECT_FALSE(item->editingHotKey.get());
    EXPECT_NE(item->customShortcutKeyCode.get(), 0u);
    // The key code is held twice, on the item and as a property of its raw item, and the two must
    // agree.
    EXPECT_EQ(item->rawItem->customProperty("customShortcutKeyCode").toULongLong(), item->customShortcutKeyCode.get());
    EXPECT_EQ(item->customShortcutModifierFlags.get(), Platform::KeyFlags::Control | Platform::KeyFlags::Option);
    EXPECT_EQ(actionPopup(sheet)->text(), item->customActionTitle.get());
    EXPECT_TRUE(item->customActionTitle->startsWith("Press "));

    // URL and menu inputs are text fields bound to the item.
    actionPopup(sheet)->actionTitled(Platform::localized("CommandManager.action.openURL"))->trigger();
    settle();
    ASSERT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.url")).set("https://example.org/a"));
    EXPECT_EQ(item->rawItem->customProperty("customURLStrings").toStringList(), QStringList{"https://example.org/a"});
    // A web address is no name: a long one pasted is taken whole.
    const QString longAddress = QStringLiteral("https://example.org/") + QString(400, u'a');
    QGuiApplication::clipboard()->setText(longAddress);
    auto* address = qobject_cast<QLineEdit*>(sheet.rowWithText(Platform::localized("CommandManager.url")).control());
    ASSERT_TRUE(address);
    address->setFocus();
    // Selects everything first so that the paste replaces the earlier address instead of joining
    // it. The new address is expected in the raw item with no Return and no change of focus.
    tapKey(address, Qt::Key_A, Qt::ControlModifier);
    tapKey(address, Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(item->rawItem->customProperty("customURLStrings").toStringList(), QStringList{longAddress});
}

// Audits the sheet in each of its three editor states: nothing selected, a custom command and a
// built-in one.
TEST_F(CommandsSheetViewTest, TheSheetPassesTheAccessibilityAudit) {
    auto sheet = openSheet();
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    addCommand(sheet, "read it");
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.row(kList).set("Command.ShowGrid"));
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

// A PDF imported from the clipboard shows its first page in the editor; one
// that cannot be drawn says so. Both pass the audit.
TEST_F(CommandsSheetViewTest, AnImportedPdfShowsItsFirstPageOrSaysItCannot) {
    // Puts in the Qt renderer before the sheet opens, since the test needs real pages drawn.
    services().setPdfRenderer(std::make_unique<Platform::QtPdfRenderer>());
    auto sheet = openSheet();
    addCommand(sheet, "paste the form");
    auto item = sheetModel().selectedItem();
    actionPopup(sheet)->actionTitled(Platform::localized("CommandManager.action.pasteData"))->trigger();
    settle();
    const QString cannotShow = Platform::localized("CommandManager.cannotPreviewDocument");
    const auto importClipboard = [&](const QByteArray& pdf) {
        Platform::Pasteboard clip;
        clip.setData("application/pdf", pdf);
        clip.writeToGeneral();
        EXPECT_TRUE(sheet.row("__IMPORT_CLIPBOARD__").press());
        settle();
    };
    // Answers the preview if one is visible, or null. Null is a result here: it is how the second
    // half knows that the picture is gone.
    const auto shownImage = [&]() -> QLabel* {
        for (auto* label : sheet.window()->findChildren<QLabel*>())
            if (label->accessibleName() == Platform::localized("CommandManager.clipboardImage") && label->isVisible())
                return label;
        return nullptr;
    };

    importClipboard(voiceControlTestPdf({144, 72}, {Qt::red}));
    // The picture keeps the page's proportions and size: a 144 by 72 page gives a 144 by 72 image.
    EXPECT_EQ(item->customPasteBoardImage->size(), QSize(144, 72));
    QLabel* image = shownImage();
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_FALSE(sheet.rowWithText(cannotShow).exists());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    // Begins capturing after the good import, so the message found below belongs to the broken
    // document.
    Platform::LogCapture log;
    // Has the header of a PDF but no document after it. It is imported over the good one, so the
    // earlier picture must be taken away as well as the message shown.
    importClipboard("%PDF-1.7\nbroken");
    EXPECT_FALSE(shownImage());
    EXPECT_TRUE(sheet.rowWithText(cannotShow).isShown());
    // Compares up to the bracket only; the reason that follows is the renderer's wording and may
    // vary.
    EXPECT_TRUE(log.containsPrefix("VoiceControl: cannot preview the clipboard's PDF document ("));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

// With a search typed, the search field's clear button shows and is named
// by what it does.
TEST_F(CommandsSheetViewTest, TheSearchFieldsClearButtonIsNamed) {
    auto sheet = openSheet();
    QLineEdit* search = nullptr;
    // The search field has no key here. It is recognised as the line edit with a clear button
    // enabled.
    for (QLineEdit* field : sheet.window()->findChildren<QLineEdit*>())
        if (field->isClearButtonEnabled()) search = field;
    ASSERT_TRUE(search);
    search->insert(QStringLiteral("open"));   // as typed
    settle();
    ASSERT_EQ(sheetModel().searchString.get(), "open");
    QToolButton* clear = nullptr;
    // Qt makes the clear button a tool button inside the line edit and shows it while there is
    // text, which is why the search is typed first and the visible one is taken.
    for (QToolButton* b : search->findChildren<QToolButton*>())
        if (b->isVisible()) clear = b;
    ASSERT_TRUE(clear);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(clear)->text(QAccessible::Name), "Clear text");
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

// Every reload makes the items anew: the editor edits the item the list
// shows, and a selection the list no longer holds shows no editor.
TEST_F(CommandsSheetViewTest, AfterAReloadTheEditorEditsTheListedCommand) {
    auto sheet = openSheet();
    const QString id = addCommand(sheet, "open the mail");
    // Changing the search reloads the list. The later phrase "open the post" still contains
    // "open", so the command stays listed after it is edited.
    sheetModel().searchString = QString("open");
    settle();
    ASSERT_TRUE(sheetModel().itemWithIdentifier(id));
    EXPECT_EQ(sheetModel().selectedItem(), sheetModel().itemWithIdentifier(id));
    ASSERT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.whenISay")).set("open the post"));
    settle();
    EXPECT_EQ(sheetModel().itemWithIdentifier(id)->displayString.get(), "open the post");

    // Another language does not list it: the placeholder, not its editor.
    sheetModel().locale = QString("fr_FR");
    settle();
    EXPECT_EQ(sheetModel().selectedIdentifier.get(), id);  // the selection is left alone
    // The identifier stays set while the item it stands for is not listed, and selectedItem() then
    // answers emptyItem. Whether there is a command to edit must be judged by the item, not by the
    // identifier.
    EXPECT_EQ(sheetModel().selectedItem(), sheetModel().emptyItem);
    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.noCommandSelectedBasic")).isShown());
    EXPECT_FALSE(sheet.rowWithText(Platform::localized("CommandManager.whenISay")).exists());
    EXPECT_TRUE(sheet.row("AX_VOCAB_PHRASE_REMOVE").isDisabled());
    sheetModel().locale = QString("en_US");
    settle();
    // The kept identifier is what makes this work: once the language lists the command again, its
    // editor comes back without a new selection.
    EXPECT_EQ(sheetModel().selectedItem(), sheetModel().itemWithIdentifier(id));
    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.whenISay")).exists());
}

// Add clears the search (a new command has no phrase to match); Done stores
// every command as it is, one left without a phrase with its chosen action.
TEST_F(CommandsSheetViewTest, AddingClearsTheSearchAndDoneStoresCommandsAsTheyAre) {
    auto sheet = openSheet();
    sheetModel().searchString = QString("grid");
    settle();
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
    settle();
    EXPECT_EQ(sheetModel().searchString.get(), "");
    // The identifier is needed later, because this command has no phrase to be found by in the
    // stored table.
    const QString blank = sheetModel().selectedIdentifier->value_or(QString());
    ASSERT_TRUE(sheetModel().itemWithIdentifier(blank));
    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.noPhrase")).exists());
    QAction* pasteText = actionPopup(sheet)->actionTitled(Platform::localized("CommandManager.action.pasteText"));
    ASSERT_TRUE(pasteText);
    pasteText->trigger();
    settle();
    const QString kept = addCommand(sheet, "tidy up");
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    forgetClosedSheet();
    // Both commands are stored, the one without a phrase included. The table is keyed by
    // identifier, so each can be looked up by the one noted above.
    EXPECT_EQ(storedCommands().size(), 2);
    EXPECT_EQ(storedCommands().value(blank).toMap().value("CustomType").toString(), "PasteText");
    EXPECT_TRUE(storedCommands().value(kept).toMap().value("Enabled").toBool());

    // Reopened, it shows the state it is stored with.
    sheet = openSheet();
    EXPECT_TRUE(sheetModel().itemWithIdentifier(blank));
    auto item = sheetModel().itemWithIdentifier(kept);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled.get());
    ASSERT_TRUE(sheet.row(kList).set(kept));
    settle();
    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.active")).isOn());

    // A stored command whose phrase is taken away shows off, and is stored
    // as it is: without its phrase.
    ASSERT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.whenISay")).set(""));
    settle();
    EXPECT_FALSE(sheet.rowWithText(Platform::localized("CommandManager.active")).isOn());
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    forgetClosedSheet();
    // Taking the phrase away must not delete the command; its entry stays in the table.
    ASSERT_TRUE(storedCommands().contains(kept));
    // Joining the list accepts either form of having no phrase: an empty list and a list holding
    // one empty string both give an empty result.
    EXPECT_TRUE(storedCommands()
                    .value(kept)
                    .toMap()
                    .value("CustomCommands")
                    .toMap()
                    .value("en_US")
                    .toStringList()
                    .join(QString())
                    .isEmpty());
}

// Commands that share a phrase carry the conflict marker after their
// title, whether added here or stored before (by an import), and lose it
// once the phrase differs.
TEST_F(CommandsSheetViewTest, CommandsSharingAPhraseShowTheConflictMarker) {
    const auto markers = [](Vistra::Inspector& sheet) {
        int shown = 0;
        // isVisibleTo() asks whether the widget is hidden within the sheet, whatever the state of
        // the window itself, so a marker that exists but is hidden is not counted.
        for (QWidget* w : sheet.row(kList).widget()->findChildren<QWidget*>())
            if (w->isVisibleTo(sheet.window()) && w->accessibleName() == Platform::localized("CommandManager.conflict"))
                ++shown;
        return shown;
    };
    auto sheet = openSheet();
    addCommand(sheet, "tidy up");
    // Differs from the first phrase in its capital letter alone, so the two markers expected below
    // show that case is ignored.
    const QString second = addCommand(sheet, "Tidy up");
    // The check runs a set delay after a change. Advancing the test's scheduler by that delay
    // makes it due without real waiting.
    scheduler().advance(VoiceControlCommandsModel::kConflictCheckDelayMs);
    settle();
    EXPECT_EQ(markers(sheet), 2);
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    forgetClosedSheet();

    // A third, as an import stores it: all three are marked when the sheet opens.
    QVariantMap table = storedCommands();
    // Copies the second command's entry under a new identifier and writes the table straight to
    // the preferences, so three stored commands share the phrase without the sheet having seen the
    // third added.
    QVariantMap imported = table.value(second).toMap();
    table.insert(QStringLiteral("imported-tidy-up"), imported);
    services().preferences().setValue(Platform::Dictation::DictationPreferences::domain,
                                      Platform::Dictation::DictationPreferences::commandTableKey, table);
    sheet = openSheet();
    // The scheduler is not advanced here: the markers for stored conflicts must be there as the
    // sheet opens, not after the delay.
    settle();
    EXPECT_EQ(markers(sheet), 3);

    // A phrase of its own clears the marker of that command; the other two keep theirs.
    ASSERT_TRUE(sheet.row(kList).set(second));
    settle();
    ASSERT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.whenISay")).set("sweep"));
    scheduler().advance(VoiceControlCommandsModel::kConflictCheckDelayMs);
    settle();
    // Goes from three to two: "sweep" stands alone, while the remaining two still conflict with
    // each other.
    EXPECT_EQ(markers(sheet), 2);
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

// A click on a command's title selects its row; only the check box switches it.
TEST_F(CommandsSheetViewTest, AClickOnACommandsTitleSelectsItAndOnlyTheCheckBoxSwitchesIt) {
    auto sheet = openSheet();
    auto command = sheetModel().itemWithIdentifier("Command.ShowGrid");
    ASSERT_TRUE(command);
    // The command has to start enabled, or a click that wrongly switched it would not show as a
    // change below.
    ASSERT_TRUE(command->isEnabled.get());
    QWidget* list = sheet.row(kList).widget();
    QWidget* title = nullptr;
    QAbstractButton* checkbox = nullptr;
    // Accepts a label or a button as the title, so the test does not depend on which one draws it.
    // The check box is the one with the command's accessible name.
    for (QWidget* w : list->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text() == "Show grid") title = label;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text() == "Show grid") title = button;
        if (auto* button = qobject_cast<QCheckBox*>(w); button && button->accessibleName() == "Show grid")
            checkbox = button;
    }
    ASSERT_TRUE(title);
    // On the middle of the title's text, wherever the widget draws it.
    int textLeft = 0;
    // In a check box the text starts after the indicator, so the style is asked where the contents
    // begin. For a label the offset stays 0.
    if (auto* box = qobject_cast<QCheckBox*>(title)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        textLeft = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
    }
    // With an offset of 20 and a text 60 wide, the click lands at 20 + 60 / 2 = 50, in the middle
    // of the words and not on the indicator.
    const QPoint onText(textLeft + title->fontMetrics().horizontalAdvance("Show grid") / 2, title->height() / 2);
    sendLeftMouse(title, QEvent::MouseButtonPress, onText);
    sendLeftMouse(title, QEvent::MouseButtonRelease, onText);
    settle();
    EXPECT_EQ(sheetModel().selectedIdentifier.get(), QString("Command.ShowGrid"));
    EXPECT_TRUE(command->isEnabled.get());

    ASSERT_TRUE(checkbox);
    checkbox->click();
    settle();
    // Looks the item up again instead of using command, since a reload makes the items anew.
    EXPECT_FALSE(sheetModel().itemWithIdentifier("Command.ShowGrid")->isEnabled.get());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

// The language pop-up is as wide as its longest language needs.
TEST_F(CommandsSheetViewTest, TheLanguagePickerShowsEachLanguagesWholeName) {
    // Three languages share this entry and the catalogue has no groups: the picker needs
    // languages, not commands. It is set before the sheet opens.
    const QVariantMap served{{"EngineType", 1}, {"Installed", true}};
    QString error;
    auto catalogue = Dictation::DictationCommandCatalogue::fromPropertyList(
        QVariantMap{{"Languages", QVariantMap{{"en_US", served}, {"zh_Hant_TW", served}, {"pt_BR", served}}},
                    {"Groups", QVariantList{}}},
        &error);
    ASSERT_TRUE(catalogue) << error.toStdString();
    dictation().setCatalogue(*catalogue);
    auto sheet = openSheet();
    auto* picker = sheet.row("voiceControlCommandsLanguage").widget()->findChild<QComboBox*>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->count(), 3);
    // As wide as the pop-up needs for its longest entry ("Chinese (Traditional, Taiwan)"), and no narrower than 150.
    EXPECT_GE(picker->width(), picker->sizeHint().width());
    EXPECT_GE(picker->width(), 150);
}

// Under a fixed icon theme of our own (the machine's may have none).
TEST_F(CommandsSheetViewTest, TheAccessoryButtonsShowTheirSymbols) {
    // The icon theme belongs to the whole process. The initialisers note its state before it is
    // changed, and the destructor puts it back even when an ASSERT leaves the test early.
    struct ThemeRestore {
        const QStringList paths = QIcon::themeSearchPaths();
        const QString name = QIcon::themeName();
        ~ThemeRestore() {
            QIcon::setThemeName(name);
            QIcon::setThemeSearchPaths(paths);
        }
    } restore;
    const QString folder = services().paths().home + "/icons/brivel-test";
    QDir().mkpath(folder + "/16x16");
    QFile index(folder + "/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // Qt needs this index to take the folder for a theme. It names the one directory with its
    // size, and the file is closed before the theme is used so that the text is on disk.
    index.write("[Icon Theme]\nName=brivel-test\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
    index.close();
    const std::pair<const char*, QColor> drawn[] = {{"list-add", Qt::green}, {"list-remove", Qt::red}};
    for (const auto& [name, colour] : drawn) {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder + "/16x16/" + name + ".png"));
    }
    // The search path is the parent folder; the theme's name is that of the folder inside it, so
    // the two together lead to the pictures.
    QIcon::setThemeSearchPaths({services().paths().home + "/icons"});
    QIcon::setThemeName("brivel-test");
    auto sheet = openSheet();
    const std::pair<const char*, QColor> buttons[] = {{"AX_VOCAB_PHRASE_ADD", Qt::green}, {"AX_VOCAB_PHRASE_REMOVE", Qt::red}};
    for (const auto& [key, colour] : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(sheet.row(key).control());
        ASSERT_TRUE(button) << key;
        // The size asked for is the size drawn, and each picture is one plain colour, so the
        // centre pixel tells which symbol the button has. pixmap() takes the normal mode by
        // default, so a disabled button does not alter the colour.
        const QImage shown = button->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(shown.isNull()) << key;
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), colour) << key;
    }
}

// The paste text shows what is stored from its first frame: undo takes back
// only the user's own typing, never the filling of the field, and Tab moves
// on to the next control instead of typing a tab.
TEST_F(CommandsSheetViewTest, PasteTextUndoesOnlyTypingAndTabLeavesTheField) {
    auto sheet = openSheet();
    const QString id = addCommand(sheet, "sign it");
    actionPopup(sheet)->actionTitled(Platform::localized("CommandManager.action.pasteText"))->trigger();
    settle();
    // Looks for the editable, visible text field each time, since the editor is made anew with
    // each sheet. Read-only fields are passed over.
    const auto pasteText = [&]() -> QTextEdit* {
        for (auto* edit : sheet.window()->findChildren<QTextEdit*>())
            if (!edit->isReadOnly() && edit->isVisible()) return edit;
        return nullptr;
    };
    ASSERT_TRUE(pasteText());
    // Inserting at the cursor is an edit like typing, unlike setPlainText(), which resets the undo
    // history.
    pasteText()->textCursor().insertText("Kind regards");
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    forgetClosedSheet();
    const auto storedText = [&] {
        const QVariantList payload =
            storedCommands().value(id).toMap().value(Dictation::kCommandCustomPasteTextKey).toList();
        // The text is stored inside a list of entries, and the last one's data is read. An empty
        // list gives an empty string instead of a call to last(), which needs an element.
        return payload.isEmpty() ? QString() : payload.last().toMap().value(Dictation::kPasteBoardDataKey).toString();
    };
    ASSERT_EQ(storedText(), "Kind regards");

    sheet = openSheet();
    ASSERT_TRUE(sheet.row(kList).set(id));
    settle();
    ASSERT_TRUE(pasteText());
    sheet.window()->activateWindow();
    QApplication::setActiveWindow(sheet.window());
    pasteText()->setFocus(Qt::TabFocusReason);
    // Undo and the Tab check both depend on this: hasFocus() being false at the end proves
    // something only if it was true before.
    ASSERT_TRUE(pasteText()->hasFocus());
    // The user has typed nothing in this sheet. Were the filling of the field on the undo stack,
    // this would empty it.
    tapKey(pasteText(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(pasteText());
    EXPECT_EQ(pasteText()->toPlainText(), "Kind regards");
    ASSERT_TRUE(pasteText()->hasFocus());
    // Carries the tab character as its text, as a real key press does, so a field that accepted
    // tabs would insert it and fail the next check.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(pasteText(), &tab);
    settle();
    EXPECT_EQ(pasteText()->toPlainText(), "Kind regards");
    EXPECT_FALSE(pasteText()->hasFocus());
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    forgetClosedSheet();
    // Done is pressed after the undo and the Tab, so this shows that neither changed what is
    // stored.
    EXPECT_EQ(storedText(), "Kind regards");
}

// The sheet fits the window it is shown over: its columns are 800 points
// wide where the window has the room, and no wider than a smaller window.
TEST_F(CommandsSheetViewTest, TheSheetFitsTheWindowItIsShownOver) {
    const auto splitWidth = [](Vistra::Inspector& sheet) {
        // Answers -1 without a splitter, so the lower bounds below fail instead of reading a null
        // pointer.
        const auto* split = sheet.window()->findChild<QSplitter*>();
        return split ? split->width() : -1;
    };
    auto sheet = openSheet(QSize(720, 560));
    EXPECT_LE(sheet.window()->width(), 720);
    // Sets a floor as well as the ceiling above: in a window 720 wide the columns must still get
    // at least 600 and not collapse.
    EXPECT_GE(splitWidth(sheet), 600);
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    closeWithoutDone();
    sheet = openSheet(QSize(1100, 700));
    EXPECT_GE(splitWidth(sheet), 800);
    EXPECT_LE(sheet.window()->width(), 1100);
}

// The Perform: pop-up of a custom command is read with the action it shows;
// with the command table forced its paste text reads locked, not editable,
// and says why.
TEST_F(CommandsSheetViewTest, ThePerformPopUpNamesItsActionAndAForcedPasteTextSaysWhyItIsLocked) {
    auto sheet = openSheet();
    const QString id = addCommand(sheet, "sign it");
    const QString paste = Platform::localized("CommandManager.action.pasteText");
    actionPopup(sheet)->actionTitled(paste)->trigger();
    settle();
    QAccessibleInterface* popUp = QAccessible::queryAccessibleInterface(actionPopup(sheet));
    ASSERT_NE(popUp, nullptr);
    // The accessible name joins the label and the chosen action with a space, so both are read out
    // together.
    EXPECT_EQ(popUp->text(QAccessible::Name), Platform::localized("CommandManager.perform") + " " + paste);
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    forgetClosedSheet();

    // Forces the table that Done has just stored, so the command is still there to select, now
    // with a value the user may not change. This must come after Done and before the next sheet
    // opens.
    forceValues(services(), Dictation::DictationPreferences::domain,
                {{Dictation::DictationPreferences::commandTableKey, storedCommands()}});
    sheet = openSheet();
    ASSERT_TRUE(sheet.row(kList).set(id));
    settle();
    QTextEdit* text = nullptr;
    for (auto* edit : sheet.window()->findChildren<QTextEdit*>())
        if (edit->isVisible() && edit->accessibleName() == paste) text = edit;
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(readsLockedWithTheReason(text));
}
