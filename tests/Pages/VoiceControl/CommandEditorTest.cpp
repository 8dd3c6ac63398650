/*
 * Tests the editor for custom voice commands through its methods and widgets. In preferences mode
 * editStoredCommand puts a command in the stored table and opens the one the manager reads back;
 * updateItem then changes the item, saves it to the table and adds an undo step. In creation mode
 * the editor fills a new command from a selection and leaves the table alone. Menus, in-line
 * editors and file panels may finish their work later, so the tests call settle before checking
 * such results. The item and the table are checked separately, as some changes reach only the
 * item.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"
#include "Pages/VoiceControl/VoiceControlCommandItem.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Localization.h"
#include "Platform/Pasteboard.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Platform/Log.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PageTestSupport.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Text.h"
#include "VoiceControlPageFixture.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

namespace Dictation = Platform::Dictation;
using CommandEditor = BVPVoiceControlCommandEditingViewController;

namespace {

// Records what the editor reports: how often its state changed, and the identifiers passed for a
// property update, in call order.
class EditorHost : public QObject, public BVPVoiceControlCommandEditingViewControllerDelegate {
public:
    void editingStateDidChange() override { ++stateChanges; }
    void updatePropertiesForClient(const QString& identifier) override { clients << identifier; }
    int stateChanges = 0;
    QStringList clients;
};

class CommandEditorTest : public VoiceControlPageTest {
protected:
    void SetUp() override {
        VoiceControlPageTest::SetUp();
        editor = CommandEditor::newViewController();
        editor->setDelegate(&host);
        window.resize(520, 420);
        // The view has to be inside window: the tests ask isVisibleTo(&window), which takes
        // account of hidden parents up to that widget.
        editor->view()->setParent(&window);
        window.show();
    }
    void TearDown() override {
        // Members are destroyed in reverse order of declaration, window and host before editor.
        // Releasing the editor here lets it go while its delegate, its parent window and the base
        // fixture still exist.
        editor.reset();
        VoiceControlPageTest::TearDown();
    }
    // A stored custom command of the manager, edited in preferences mode.
    Dictation::DictationCommandItemPtr editStoredCommand(const QVariantMap& properties) {
        // This item only serves to build the stored dictionary. What the method returns is the
        // item the manager reads back under the same identifier, so a test holds the one the
        // editor works on.
        auto item = Dictation::DictationCommandItem::newCustomItem("en_US");
        for (auto it = properties.begin(); it != properties.end(); ++it) item->setCustomProperty(it.key(), it.value());
        item->setValueForKey("CustomCommands", "en_US", QStringList{"open notes"});
        const QString id = item->identifier();
        const QVariantMap stored = item->storedDictionary();
        prefs().updateCommandTable([&](QVariantMap table) {
            table.insert(id, stored);
            return table;
        });
        editor->setCurrentLocaleIdentifier("en_US");
        // The order matters: the table is written, the locale set, and only then does discard make
        // the manager read again, so that customItems below includes the new command.
        editor->commandManager().setLocale("en_US");
        editor->commandManager().discard();  // reads the table again
        editor->setUpViewForPreferencesWindow();
        // If no item has this identifier, the current item stays what it was, possibly null; a
        // test that depends on it can assert the result.
        for (const auto& custom : editor->commandManager().customItems())
            if (custom->identifier() == id) editor->setCurrentItem(custom);
        return editor->currentItem();
    }
    // Stops at the first separator. The rows above it stand for the command's own types, or are
    // the single choose row when no type has a title.
    QStringList typeRows() const {
        QStringList rows;
        for (QAction* a : editor->actionMenu()->actions()) {
            if (a->isSeparator()) break;
            rows << a->text();
        }
        return rows;
    }
    // Reads the stored table, not the item, so it shows whether a change was saved. An unknown
    // identifier gives an empty string.
    QString storedType(const QString& id) { return storedCommands().value(id).toMap().value("CustomType").toString(); }

    std::unique_ptr<CommandEditor> editor;
    EditorHost host;
    QWidget window;
};

} // namespace

TEST_F(CommandEditorTest, EachChangeIsOneUndoStepSavedAtOnceInPreferencesMode) {
    auto item = editStoredCommand({{"customType", "URL"}, {"customURLStrings", QStringList{"http://a.example"}}});
    ASSERT_TRUE(item);
    const QString id = item->identifier();
    QUndoStack& undo = editor->commandUndoManager();

    EXPECT_TRUE(editor->updateItem(item, {{"customType", "PasteText"}}));
    EXPECT_EQ(storedType(id), "PasteText");
    EXPECT_EQ(undo.count(), 1);
    // Nothing changes: no step, except for the key code, which is always written.
    EXPECT_FALSE(editor->updateItem(item, {{"customType", "PasteText"}}));
    EXPECT_EQ(undo.count(), 1);
    EXPECT_TRUE(editor->updateItem(item, {{"customShortcutKeyCode", 12}}));
    EXPECT_TRUE(editor->updateItem(item, {{"customShortcutKeyCode", 12}}));
    EXPECT_EQ(undo.count(), 3);

    // A null marker clears; undo puts back, redo clears again, each saved.
    EXPECT_TRUE(editor->updateItem(item, {{"customURLStrings", CommandEditor::nullMarker()}}));
    EXPECT_FALSE(item->customProperty("customURLStrings").isValid());
    // Four steps are on the stack: the type, the key code twice, and the cleared addresses. The
    // first undo brings the addresses back, the next two take off both key code steps, and the
    // fourth returns the type to URL.
    undo.undo();
    EXPECT_EQ(item->customProperty("customURLStrings").toStringList(), QStringList{"http://a.example"});
    undo.undo();
    undo.undo();
    EXPECT_FALSE(item->customProperty("customShortcutKeyCode").isValid());
    undo.undo();
    EXPECT_EQ(item->customProperty("customType").toString(), "URL");
    EXPECT_EQ(storedType(id), "URL");
    undo.redo();
    EXPECT_EQ(storedType(id), "PasteText");

    // A command gone from the manager: the undo is logged and changes nothing.
    editor->setCurrentItem(nullptr);
    // The undo step looks its command up by identifier, so after this deletion the step is still
    // on the stack but has nothing to act on.
    ASSERT_TRUE(editor->commandManager().deleteCustomItemAtIndex(editor->commandManager().indexOfCustomItemWithIdentifier(id)));
    Platform::LogCapture log;
    undo.undo();
    EXPECT_TRUE(log.contains("Cannot find identifier to save: " + id));
    EXPECT_EQ(item->customProperty("customType").toString(), "PasteText");
}

TEST_F(CommandEditorTest, TheActionRowsFollowTheCommandsTypes) {
    // Three types are offered; the chosen one, PasteText, is also the first of them.
    auto item = editStoredCommand({{"customType", "PasteText"},
                                   {"customAuxTypes", QStringList{"PasteText", "Menu", "URL"}},
                                   {"customMenuStrings", QStringList{"File", "Save"}},
                                   {"customURLStrings", QStringList{"http://a.example"}}});
    // The paste and web-address rows carry the same titles as the fixed actions, so the expected
    // titles are taken from those. The menu row is titled after the last menu string, Save.
    const QString pasteTitle = editor->actionItemWithTag(CommandEditor::PasteTextTag)->text();
    const QString urlTitle = editor->actionItemWithTag(CommandEditor::OpenURLTag)->text();
    EXPECT_EQ(typeRows(), (QStringList{pasteTitle,
                                       Platform::localized("CommandManager.menuActionTitleFormatter").arg("Save"),
                                       urlTitle}));
    EXPECT_EQ(editor->selectedActionItem()->text(), pasteTitle);
    EXPECT_TRUE(editor->pasteTextView()->isVisibleTo(&window));

    // Another type the command offers: set directly, no undo step, not saved
    // (the paste text, ended first, is unchanged).
    editor->saveTextEditingSessions();
    const int steps = editor->commandUndoManager().count();
    // Index 2 is the third type row, the web address.
    editor->actionSelected(editor->actionMenu()->actions().at(2));
    settle();
    EXPECT_EQ(item->customProperty("customType").toString(), "URL");
    EXPECT_EQ(editor->commandUndoManager().count(), steps);
    EXPECT_EQ(storedType(item->identifier()), "PasteText");
    EXPECT_EQ(editor->selectedActionItem()->text(), urlTitle);
    EXPECT_TRUE(editor->urlTextView()->isVisibleTo(&window));
    EXPECT_EQ(editor->urlTextView()->toPlainText(), "http://a.example");

    // A type without a title (a shortcut without key) leaves only the choose row.
    editor->updateItem(item, {{"customAuxTypes", CommandEditor::nullMarker()}, {"customType", "Shortcut"}});
    // Brings the menu rows and option views in line with the item after updateItem has changed it;
    // the tests below do the same before they look at widgets.
    editor->updateControlStates();
    EXPECT_EQ(typeRows(), QStringList{Platform::localized("CommandManager.chooseButtonTitle")});

    // Choosing the web-address action and typing a bare host name.
    editor->actionSelected(editor->actionItemWithTag(CommandEditor::OpenURLTag));
    settle();
    editor->urlTextView()->setPlainText("example.org");
    editor->saveTextEditingSessions();
    EXPECT_EQ(item->customProperty("customURLStrings").toStringList(), QStringList{"http://example.org"});
    EXPECT_EQ(storedType(item->identifier()), "URL");
    EXPECT_GT(host.stateChanges, 0);
    EXPECT_TRUE(passesClassicAccessibilityAudit(&window));
}

// The Perform: pop-up is a menu a screen-reader or keyboard user can use: its
// menu is read as its child with items to choose, and Down opens it with an
// item read as focused.
TEST_F(CommandEditorTest, ThePerformMenuIsExposedAndDownFocusesAnItem) {
    editStoredCommand({{"customType", "URL"}, {"customURLStrings", QStringList{"http://a.example"}}});
    QStringList faults;
    // The audit reports through faults, so an empty list means the menu passed.
    AccessibilityAuditDetail::auditMenusExposed(&window, faults);
    EXPECT_EQ(faults, QStringList());
}

TEST_F(CommandEditorTest, PhrasesSplitAtCommasAndPasteTextKeepsRichAndUtf16Text) {
    auto item = editStoredCommand({{"customType", "PasteText"}});
    // Cut at each comma and trimmed, this gives three phrases. The empty one between the two
    // commas is kept and does not stop the command from being saved.
    editor->editableCommandTextField()->setText(" greet ,, sign off");
    editor->updateCommandString();
    EXPECT_EQ(item->valueForKey("CustomCommands", "en_US").toStringList(), (QStringList{"greet", "", "sign off"}));
    EXPECT_EQ(host.clients.last(), item->identifier());
    EXPECT_TRUE(editor->canBeSaved());

    editor->pasteTextView()->setHtml("<b>Kind</b> regards");
    editor->saveTextEditingSessions();
    // Two forms are stored, rich text first and plain text second. The plain form is UTF-16 behind
    // a byte order mark, FF FE: the 12 characters of "Kind regards" take 2 + 24 bytes, and (26 -
    // 2) / 2 gives back 12.
    const QVariantList payload = item->customProperty("customPasteText").toList();
    ASSERT_EQ(payload.size(), 2);
    EXPECT_EQ(payload[0].toMap().value("CustomPasteBoardType").toString(), "text/html");
    const QByteArray utf16 = payload[1].toMap().value("CustomPasteBoardData").toByteArray();
    EXPECT_TRUE(utf16.startsWith(QByteArray("\xFF\xFE", 2)));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData() + 2), (utf16.size() - 2) / 2),
              "Kind regards");
    // Shown again from what is stored, bold kept.
    CommandEditor other;
    // A second editor has no widget state from the first, so whatever it shows must come from the
    // item.
    other.setCurrentLocaleIdentifier("en_US");
    other.setCurrentItem(item);
    EXPECT_EQ(other.pasteTextView()->toPlainText(), "Kind regards");
    // Qt versions differ in the weight toHtml writes for bold, so either number is accepted.
    EXPECT_TRUE(other.pasteTextView()->toHtml().contains("font-weight:700") ||
                other.pasteTextView()->toHtml().contains("font-weight:600"));
}

TEST_F(CommandEditorTest, PasteTextStartsEmptyInTheDefaultLookAndPlainTextTakesIt) {
    QFont smallFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The default look is two points smaller than the system font.
    smallFont.setPointSizeF(smallFont.pointSizeF() - 2);
    EXPECT_EQ(editor->vanillaPasteTextString().toPlainText(), "a");
    // The margins are read from the root frame, which carries the inset of the whole text. The
    // view must also start without undo history, or the user could undo the filling in of the
    // stored text.
    const auto expectDefaultLook = [&](QTextEdit* view) {
        EXPECT_DOUBLE_EQ(view->currentCharFormat().font().pointSizeF(), smallFont.pointSizeF());
        const QTextFrameFormat inset = view->document()->rootFrame()->frameFormat();
        EXPECT_DOUBLE_EQ(inset.leftMargin(), 0);
        EXPECT_DOUBLE_EQ(inset.rightMargin(), 0);
        EXPECT_DOUBLE_EQ(inset.topMargin(), 2);
        EXPECT_DOUBLE_EQ(inset.bottomMargin(), 2);
        EXPECT_FALSE(view->document()->isUndoAvailable());
    };

    // An empty paste text: nothing shown, and what the user types has the default look.
    editStoredCommand({{"customType", "PasteText"}});
    QTextEdit* view = editor->pasteTextView();
    EXPECT_TRUE(view->toPlainText().isEmpty());
    expectDefaultLook(view);
    view->setFocus();
    // insertPlainText uses the format at the cursor, so inserting at the start stands in for the
    // user's first typing.
    view->moveCursor(QTextCursor::Start);
    view->insertPlainText("Hello");
    // Read from the text in the document and not from the view's current format, which shows that
    // the inserted characters themselves got the look.
    EXPECT_DOUBLE_EQ(QTextCursor(view->document()).block().begin().fragment().charFormat().font().pointSizeF(),
                     smallFont.pointSizeF());

    // Plain text only: shown in the default look.
    editStoredCommand(
        {{"customType", "PasteText"},
         {"customPasteText", QVariantList{QVariantMap{{"CustomPasteBoardType", "text/plain"},
                                                      {"CustomPasteBoardData", QByteArray("See you")}}}}});
    // view is still the editor's paste text view, now filled from the command opened last.
    EXPECT_EQ(view->toPlainText(), "See you");
    expectDefaultLook(view);
    EXPECT_DOUBLE_EQ(view->document()->begin().begin().fragment().charFormat().font().pointSizeF(),
                     smallFont.pointSizeF());
}

// The paste text is taken when its view loses the focus, as one undo step.
TEST_F(CommandEditorTest, PasteTextIsSavedWhenTheFocusLeavesIt) {
    auto item = editStoredCommand({{"customType", "PasteText"}});
    QTextEdit* view = editor->pasteTextView();
    // A widget has the focus only while its window is active. Without this the assertion on
    // hasFocus below would fail, and there would be no focus to lose.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    view->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view->hasFocus());
    // Counted before the text goes in; leaving the view must add exactly one step for the whole
    // text.
    const int steps = editor->commandUndoManager().count();
    view->insertPlainText("See you soon");
    const auto storedPlainText = [&] {
        const QVariantList payload = item->customProperty("customPasteText").toList();
        // Fewer than two entries means nothing has been stored yet, and the null string returned
        // here equals the QString() expected while editing.
        if (payload.size() < 2) return QString();
        const QByteArray utf16 = payload[1].toMap().value("CustomPasteBoardData").toByteArray();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData() + 2), (utf16.size() - 2) / 2);
    };
    settle();
    EXPECT_EQ(storedPlainText(), QString());  // still being edited
    // Tab moves the focus on instead of being inserted, and that loss of focus is what stores the
    // text.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(view, &tab);
    settle();
    ASSERT_FALSE(view->hasFocus());
    EXPECT_EQ(storedPlainText(), "See you soon");
    EXPECT_EQ(editor->commandUndoManager().count(), steps + 1);
    // The table's key starts with a capital, unlike the item's property. Both forms of the text,
    // rich and plain, have to be in it.
    EXPECT_EQ(storedCommands().value(item->identifier()).toMap().value("CustomPasteText").toList().size(), 2);
}

// An in-line editor takes the place of every option view of the command.
TEST_F(CommandEditorTest, AnInLineEditorHidesTheCommandsOptionViews) {
    const QString workflow = writeFile("Tidy Up.workflow", "steps");
    auto item = editStoredCommand({{"customType", "File"},
                                   {"customFileNames", QStringList{"a.txt", "b.txt"}},
                                   {"customURLs", QStringList{"file:///tmp/a.txt", "file:///tmp/b.txt"}}});
    // Each option view is asserted to be visible before an in-line editor opens; otherwise finding
    // it hidden afterwards would prove nothing.
    ASSERT_TRUE(editor->filesTableView()->isVisibleTo(&window));
    editor->actionSelected(editor->actionItemWithTag(CommandEditor::MenuItemTag));
    settle();
    EXPECT_FALSE(editor->filesTableView()->isVisibleTo(&window));
    // Cancelling leaves this a File command, which the next part needs to show its workflow
    // button.
    editor->cancelEditing();

    // A single workflow file in place of two text files brings up the Save As button.
    editor->updateItem(item, {{"customFileNames", QStringList{"Tidy Up.workflow"}},
                              {"customURLs", QStringList{QUrl::fromLocalFile(workflow).toString()}}});
    editor->updateControlStates();
    ASSERT_TRUE(editor->saveWorkflowAsButton()->isVisibleTo(&window));
    editor->actionSelected(editor->actionItemWithTag(CommandEditor::KeyboardShortcutTag));
    settle();
    EXPECT_FALSE(editor->saveWorkflowAsButton()->isVisibleTo(&window));
    editor->cancelEditing();

    // A PasteBoard command shows its button even without data, so no clipboard is needed here.
    editor->updateItem(item, {{"customType", "PasteBoard"}});
    editor->updateControlStates();
    ASSERT_TRUE(editor->pasteFromClipboardButton()->isVisibleTo(&window));
    editor->actionSelected(editor->actionItemWithTag(CommandEditor::MenuItemTag));
    settle();
    EXPECT_FALSE(editor->pasteFromClipboardButton()->isVisibleTo(&window));
}

TEST_F(CommandEditorTest, ACreationIsPrefilledFromTheSelectionAndStoresNothing) {
    // Compared again further down: filling in a new command must not touch the table.
    const QVariantMap before = storedCommands();
    // Sorted by type, highest first, as the creation window hands them over.
    editor->setUpViewForCreationWindowForAppPID(
        QCoreApplication::applicationPid(),
        {{5, {QUrl::fromLocalFile("/tmp/report.pdf")}}, {1, {QString("Edit"), QString("Paste and Match Style")}}});
    auto item = editor->currentItem();
    ASSERT_TRUE(item);
    EXPECT_TRUE(editor->commandCreationMode());
    // The process passed in is the test itself, and for that the editor records no front
    // application.
    EXPECT_FALSE(editor->originalFrontMostAppID());
    EXPECT_EQ(item->customProperty("customType").toString(), "Menu");
    // The menu selection leads although the file was handed over first. It also decides the
    // command's type and its phrase, which is the last menu title; the file's name is not used for
    // the phrase.
    EXPECT_EQ(item->customProperty("customAuxTypes").toStringList(), (QStringList{"Menu", "File"}));
    EXPECT_EQ(item->valueForKey("CustomCommands", "en_US").toStringList(), QStringList{"Paste and Match Style"});
    EXPECT_EQ(item->customProperty("customFileNames").toStringList(), QStringList{"report.pdf"});
    EXPECT_EQ(editor->editableCommandTextField()->text(), "Paste and Match Style");
    EXPECT_EQ(storedCommands(), before);

    // A lone file names the command; paste specifiers go to the front.
    CommandEditor single;
    single.setUpViewForCreationWindowForAppPID(0, {{6, {QUrl("https://example.org/a")}},
                                                    {5, {QUrl::fromLocalFile("/tmp/Notes.txt")}}});
    // The extension is left off, and the web address handed over before the file gives no name.
    EXPECT_EQ(single.currentItem()->valueForKey("CustomCommands", "en_US").toStringList(), QStringList{"Notes"});
    EXPECT_EQ(single.currentItem()->customProperty("customAuxTypes").toStringList(), (QStringList{"URL", "File"}));
    CommandEditor paste;
    paste.setUpViewForCreationWindowForAppPID(0, {{6, {QUrl("https://example.org")}}, {4, {QVariantMap{}}}, {3, {QVariantMap{}}}});
    // Handed over after the web address, the two paste types still come out before it.
    EXPECT_EQ(paste.currentItem()->customProperty("customAuxTypes").toStringList(),
              (QStringList{"PasteBoard", "PasteText", "URL"}));
}

TEST_F(CommandEditorTest, WebAddressesAndPathsAreShownAsTheUserExpects) {
    const struct {
        const char* typed;
        const char* stored;
    } urls[] = {{"example.org", "http://example.org"}, {"https://example.org", "https://example.org"},
                {"mailto:me@example.org", "mailto:me@example.org"}, {"", ""}};
    for (const auto& c : urls) EXPECT_EQ(CommandEditor::validatedURLString(c.typed), c.stored) << c.typed;

    const QString path = QString(29, 'a') + "/" + QString(29, 'b');  // 59 characters
    const QString ellipsis = Platform::localized("CommandManager.appPathEllipsesForTruncation");
    EXPECT_EQ(CommandEditor::stringByMiddleTruncatingString(path, 60), path.left(30) + ellipsis + path.right(30));
    EXPECT_EQ(CommandEditor::stringByMiddleTruncatingString("short", 60), "short");
    // Whole characters: a combined letter is not split.
    const QString accented = QString(40, 'x') + QString::fromUtf8("e\xCC\x81") + QString(40, 'y');
    const QString cut = CommandEditor::stringByMiddleTruncatingString(accented, 60);
    // CC 81 is the combining accent U+0301 in UTF-8. If the accent is in the result, the e it
    // belongs to has to stand before it.
    EXPECT_FALSE(cut.contains(QChar(0x0301)) && !cut.contains(QString::fromUtf8("e\xCC\x81")));
}

TEST_F(CommandEditorTest, TheApplicationMenuNamesTwinsByTheirPath) {
    // The two names differ only in case and still count as twins, so "Notes" is listed with its
    // path, which writeApplication returns.
    const QString notes = writeApplication("org.example.Notes", "Name=Notes\nExec=notes\n");
    writeApplication("org.other.Notes", "Name=notes\nExec=notes2\n");
    writeApplication("org.example.Mail", "Name=Mail\nExec=mail\n");
    auto item = editStoredCommand({{"customType", "URL"}});
    settle();  // the applications are read
    QComboBox* apps = editor->appPopUpButton();
    EXPECT_EQ(apps->itemText(0), Platform::localized("CommandManager.anyApp"));
    // The last item leads to the choice of another application; it is recognised by its data, not
    // by its text.
    EXPECT_EQ(apps->itemData(apps->count() - 1).toString(), Dictation::kOtherApplicationScope);
    QStringList titles;
    for (int i = 0; i < apps->count(); ++i) titles << apps->itemText(i);
    EXPECT_TRUE(titles.contains("Mail"));
    EXPECT_FALSE(titles.contains("Notes")) << titles.join('|').toStdString();
    EXPECT_TRUE(titles.contains(Platform::localized("CommandManager.appNameWithPath")
                                    .arg("Notes", CommandEditor::stringByMiddleTruncatingString(notes, 60))))
        << titles.join('|').toStdString();
    // The action pop-up never gets narrower than the widened application pop-up.
    EXPECT_GE(editor->actionPopUpButton()->minimumWidth(), apps->sizeHint().width());
    // Items carry the application's identifier as data, so the lookup does not depend on titles,
    // which may have a path added. Choosing one stores both the identifier and the name.
    const int mail = apps->findData("org.example.Mail");
    ASSERT_GE(mail, 0);
    editor->applicationMenuItemSelected(mail);
    EXPECT_EQ(item->customProperty("customScope").toString(), "org.example.Mail");
    EXPECT_EQ(item->customProperty("customAppName").toString(), "Mail");
    // Reloading keeps the first and last items only once.
    editor->setUpViewForPreferencesWindow();
    settle();
    // titles holds one entry for each item, separators included, so its size is the count before
    // the reload.
    EXPECT_EQ(apps->count(), int(titles.size()));
}

// The applications are read off the main thread and join the menu a batch
// per turn, each in its place; a name that gains a twin in a later batch
// gains its path, and the command's application shows chosen once listed.
TEST_F(CommandEditorTest, TheApplicationMenuFillsInAsTheApplicationsAreRead) {
    QString first;
    for (int i = 0; i < 40; ++i) {
        // Two digits keep the names in order as text: App 02 comes before App 10.
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString path = writeApplication("org.example.App" + number, "Name=App " + number.toUtf8() + "\nExec=app\n");
        if (i == 0) first = path;
    }
    const QString twin = writeApplication("org.example.Zwin", "Name=App 00\nExec=app\n");  // read last
    // The command's application is the twin, the last of 41 to be read, so a first batch of 32
    // cannot contain it.
    auto item = editStoredCommand({{"customType", "URL"}, {"customScope", "org.example.Zwin"}});
    QComboBox* apps = editor->appPopUpButton();
    EXPECT_EQ(apps->count(), 4);  // the first item, the separators and the choose item
    // Runs one task at a time and stops as soon as the count changes, which catches the menu after
    // its first batch. The loop also ends when nothing is due, so a menu that never fills fails
    // the assertion below instead of hanging the test.
    while (apps->count() == 4 && scheduler().runOneDueNow()) {}
    ASSERT_EQ(apps->count(), 4 + 32);
    // Index 2 follows the first item and a separator. App 00 has no path yet, because its twin has
    // not joined the menu.
    EXPECT_EQ(apps->itemText(2), "App 00");
    // The command's application is not listed yet, so the pop-up stays on its first item.
    EXPECT_EQ(apps->currentIndex(), 0);
    settle();
    // The remaining 9 of the 41 applications have joined.
    ASSERT_EQ(apps->count(), 4 + 41);
    const QString withPath = Platform::localized("CommandManager.appNameWithPath");
    EXPECT_EQ(apps->itemText(2), withPath.arg("App 00", CommandEditor::stringByMiddleTruncatingString(first, 60)));
    EXPECT_EQ(apps->itemText(3), withPath.arg("App 00", CommandEditor::stringByMiddleTruncatingString(twin, 60)));
    EXPECT_EQ(apps->itemText(4), "App 01");
    EXPECT_EQ(apps->itemData(apps->count() - 1).toString(), Dictation::kOtherApplicationScope);
    EXPECT_EQ(apps->currentData().toString(), "org.example.Zwin");
    // Showing the first item in the meantime must not have written another scope to the command.
    EXPECT_EQ(item->customProperty("customScope").toString(), "org.example.Zwin");
}

TEST_F(CommandEditorTest, InLineEditorsCommitOnReturnOrAClickElsewhereAndCancelOnEscape) {
    auto item = editStoredCommand({{"customType", "Menu"}, {"customMenuStrings", QStringList{"Edit"}}});
    QApplication::setActiveWindow(&window);
    QLineEdit* field = editor->genericInLineEditorTextField();
    const auto openMenuEditor = [&] {
        editor->actionSelected(editor->actionItemWithTag(CommandEditor::MenuItemTag));
        settle();
        // ASSERT inside a lambda leaves only the lambda; the test itself goes on after a failure
        // here.
        ASSERT_EQ(editor->currentInLineEditorTextField(), field);
    };
    // Only the press is sent, without a release. sendEvent passes through the application's event
    // filters, so a monitor installed there sees the press before the target does.
    const auto press = [](QWidget* target) {
        const QPoint at = target->rect().center();
        QMouseEvent click(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &click);
    };
    // The click monitor exists just while an in-line editor is open. It is checked before opening
    // and after each way of closing: Return, Escape, a click elsewhere and a recorded key.
    EXPECT_FALSE(editor->hasClickEventMonitor());
    openMenuEditor();
    EXPECT_TRUE(editor->hasClickEventMonitor());
    EXPECT_FALSE(editor->actionPopUpButton()->isVisibleTo(&window));
    // The field starts with the command's present menu title, so the user edits it instead of
    // typing it anew.
    EXPECT_EQ(field->text(), "Edit");
    press(field);  // inside: stays open
    settle();
    EXPECT_EQ(editor->currentInLineEditorTextField(), field);
    field->setText("Paste");
    tapKey(field, Qt::Key_Return);
    EXPECT_EQ(item->customProperty("customMenuStrings").toStringList(), QStringList{"Paste"});
    EXPECT_FALSE(editor->hasClickEventMonitor());
    EXPECT_TRUE(editor->actionPopUpButton()->isVisibleTo(&window));

    openMenuEditor();
    field->setText("Undo");
    tapKey(field, Qt::Key_Escape);
    // "Undo" was typed but is dropped; the value committed before stays.
    EXPECT_EQ(item->customProperty("customMenuStrings").toStringList(), QStringList{"Paste"});
    EXPECT_FALSE(editor->hasClickEventMonitor());

    // A click elsewhere commits, and the click still reaches what was clicked.
    openMenuEditor();
    field->setText("Redo");
    int pressesSeen = 0;
    // A filter on the clicked field counts the presses that get through and returns false to let
    // them pass. The count must be exactly one: zero would mean the click was swallowed, two that
    // it was delivered again.
    struct PressWitness : QObject {
        int* seen;
        explicit PressWitness(int* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress) ++*seen;
            return false;
        }
    } witness(&pressesSeen);
    editor->editableCommandTextField()->installEventFilter(&witness);
    press(editor->editableCommandTextField());
    settle();
    EXPECT_EQ(pressesSeen, 1);
    EXPECT_EQ(item->customProperty("customMenuStrings").toStringList(), QStringList{"Redo"});
    EXPECT_EQ(editor->currentInLineEditorTextField(), nullptr);
    EXPECT_FALSE(editor->hasClickEventMonitor());

    // The key field takes a key without modifiers; the same key again is still an undo step.
    const auto recordK = [&] {
        editor->actionSelected(editor->actionItemWithTag(CommandEditor::KeyboardShortcutTag));
        settle();
        ASSERT_EQ(editor->currentInLineEditorTextField(), editor->shortcutTextField());
        tapKey(editor->shortcutTextField(), Qt::Key_K);
        settle();
    };
    recordK();
    EXPECT_EQ(item->customProperty("customType").toString(), "Shortcut");
    EXPECT_TRUE(item->customProperty("customShortcutKeyCode").isValid());
    EXPECT_FALSE(editor->hasClickEventMonitor());
    // Counted after the first recording, so the second K has to add a step by itself although it
    // changes nothing.
    const int steps = editor->commandUndoManager().count();
    recordK();
    EXPECT_EQ(editor->commandUndoManager().count(), steps + 1);
    // With a key the shortcut has a title, so the choose row is no longer the one shown.
    EXPECT_NE(editor->selectedActionItem()->text(), Platform::localized("CommandManager.chooseButtonTitle"));
}

TEST_F(CommandEditorTest, AutomationShortcutsAreListedByNameAndRunByTheirCommand) {
    auto item = editStoredCommand({{"customType", "URL"}});
    // Collects the rows above the first separator and marks disabled ones, so that a placeholder
    // cannot pass for a shortcut that can be chosen.
    const auto listed = [&] {
        QStringList titles;
        for (QAction* a : editor->shortcutsMenu()->actions()) {
            if (a->isSeparator()) break;
            titles << a->text() + (a->isEnabled() ? "" : " (off)");
        }
        return titles;
    };
    EXPECT_EQ(listed(), QStringList{Platform::localized("CommandManager.noShortcutsAvailable.menuItemTitle") + " (off)"});
    // Added in the reverse of the expected order, so the result shows that the menu does not
    // simply follow the order of adding.
    BVShortcutWorkflow::simulateAdd({"s.zeta", "zeta"});
    BVShortcutWorkflow::simulateAdd({"s.alpha", "Alpha"});
    settle();
    EXPECT_EQ(listed(), (QStringList{"Alpha", "zeta"}));

    // Row 1 is zeta. The command keeps the shortcut's identifier, s.zeta, while the name goes into
    // the action's title and replaces the phrase "open notes" in the field.
    editor->shortcutsMenu()->actions().at(1)->trigger();
    EXPECT_EQ(item->customProperty("customType").toString(), "RunShortcutsWorkflow");
    EXPECT_EQ(item->customProperty("customShortcutsWorkflow").toString(), "s.zeta");
    EXPECT_EQ(editor->editableCommandTextField()->text(), "zeta");
    EXPECT_EQ(editor->selectedActionItem()->text(),
              Platform::localized("CommandManager.runShortcutsWorkflowActionTitleFormatter").arg("zeta"));
    EXPECT_TRUE(editor->shortcutsMenu()->actions().at(1)->isChecked());

    // Nothing registered to open the shortcuts: logged.
    Platform::LogCapture log;
    // The last row asks for the shortcuts application. Only the beginning of the logged message is
    // compared.
    editor->shortcutsMenu()->actions().last()->trigger();
    EXPECT_TRUE(log.containsPrefix("VoiceControl: the automation-shortcuts application could not be opened"));
}

TEST_F(CommandEditorTest, FilesAndWorkflowsAreChosenAndAFailedSaveAsIsSaid) {
    auto item = editStoredCommand({{"customType", "URL"}});
    const QString present = writeFile("notes.txt", "n");
    const QString workflow = writeFile("Tidy Up.workflow", "steps");
    // The panel's answer is scripted before the action that opens it. gone.txt is never written,
    // and that is what brings up the alert text.
    panels().scriptOpen(QStringList{present, path("gone.txt")});
    editor->actionSelected(editor->actionItemWithTag(CommandEditor::OpenFilesTag));
    settle();
    // The missing file stays in the command all the same; the user is only told about it.
    EXPECT_EQ(item->customProperty("customFileNames").toStringList(), (QStringList{"notes.txt", "gone.txt"}));
    EXPECT_EQ(storedType(item->identifier()), "File");  // stored at once, locations as text
    EXPECT_EQ(editor->selectedActionItem()->text(), Platform::localized("CommandManager.openFilesActionTitle"));
    EXPECT_EQ(editor->alertTextField()->text(), Platform::localized("CommandManager.fileNotFound"));
    EXPECT_TRUE(editor->alertTextField()->isVisibleTo(&window));

    // One runnable file names an unnamed command and offers Save As.
    editor->editableCommandTextField()->clear();
    panels().scriptOpen(QStringList{workflow});
    editor->actionSelected(editor->workflowMenu()->actions().last());  // the choose item
    settle();
    // The phrase field was cleared above, so the command counts as unnamed and takes the
    // workflow's name without its extension.
    EXPECT_EQ(item->valueForKey("CustomCommands", "en_US").toStringList(), QStringList{"Tidy Up"});
    EXPECT_EQ(editor->selectedActionItem()->text(),
              Platform::localized("CommandManager.runActionTitleFormatter").arg("Tidy Up.workflow"));
    EXPECT_TRUE(editor->saveWorkflowAsButton()->isVisibleTo(&window));
    // The workflow exists, so the alert left from the missing file has to go again.
    EXPECT_FALSE(editor->alertTextField()->isVisibleTo(&window));

    panels().scriptSave(path("copy.workflow"));
    editor->saveWorkflowAsButton()->click();
    settle();
    QFile copy(path("copy.workflow"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "steps");
    // The folder in this path does not exist, so the copy cannot be written and an alert has to
    // follow.
    panels().scriptSave(path("no such folder/copy.workflow"));
    editor->saveWorkflowAsButton()->click();
    settle();
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("CommandManager.saveWorkflowAsFailed"));
    // Closed here so that no alert stays open after the test.
    alert->close();
}

TEST_F(CommandEditorTest, TheWorkflowMenuListsRunnableFilesOfItsFolder) {
    const QString folder = path("Workflows");
    QDir().mkpath(folder);
    // readme.txt is there to be left out: of the three files only the workflow and the script are
    // listed as runnable.
    for (const char* name : {"Tidy Up.workflow", "readme.txt", "Greet.scpt"}) writeFile(QString("Workflows/") + name, "x");
    // The folder is a static setting, shared by all editors. It is put back as soon as the menu
    // has been built and before any check, so a failed check cannot leave it changed for other
    // tests.
    const QString saved = CommandEditor::workflowsFolder();
    CommandEditor::setWorkflowsFolder(folder);
    auto item = editStoredCommand({{"customType", "URL"}});
    CommandEditor::setWorkflowsFolder(saved);
    QStringList titles;
    for (QAction* a : editor->workflowMenu()->actions()) {
        if (a->isSeparator()) break;
        titles << a->text();
    }
    // Sorted here, so the comparison does not depend on the order of the menu.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Greet", "Tidy Up"}));
    for (QAction* a : editor->workflowMenu()->actions())
        if (a->text() == "Tidy Up") a->trigger();
    EXPECT_EQ(item->customProperty("customType").toString(), "File");
    // From this menu the file name is stored as the row shows it, without the extension; a file
    // picked in the panel keeps its full name.
    EXPECT_EQ(item->customProperty("customFileNames").toStringList(), QStringList{"Tidy Up"});
    EXPECT_EQ(item->valueForKey("CustomCommands", "en_US").toStringList(), QStringList{"Tidy Up"});
}

TEST_F(CommandEditorTest, ClipboardDataIsTakenWholeAndPreviewed) {
    auto item = editStoredCommand({{"customType", "URL"}});
    editor->actionSelected(editor->actionItemWithTag(CommandEditor::PasteBoardTag));
    settle();
    EXPECT_EQ(editor->pasteViewType(), 1);  // only the button
    EXPECT_TRUE(editor->pasteFromClipboardButton()->isVisibleTo(&window));

    Platform::Pasteboard clip;
    clip.setData("text/plain", "Hello");
    clip.setData("text/html", "<i>Hello</i>");
    clip.writeToGeneral();
    editor->pasteFromClipboardButton()->click();
    const QVariantList payload = item->customProperty("customPasteBoard").toList();
    ASSERT_GE(payload.size(), 1);
    // 3 is the text preview. 2, expected below, is the picture preview, which also serves to show
    // the message for a document that cannot be drawn.
    EXPECT_EQ(editor->pasteViewType(), 3);
    EXPECT_EQ(editor->pasteBoardTextView()->toPlainText(), "Hello");
    EXPECT_EQ(editor->pasteBoardTextView()->objectName(), "Pastboard Textview");

    const QByteArray png = voiceControlTestPng(Qt::blue);
    editor->updateItem(item, {{"customPasteBoard", QVariantList{QVariantMap{{"CustomPasteBoardType", "image/png"},
                                                                            {"CustomPasteBoardData", png}}}}});
    editor->updateControlStates();
    EXPECT_EQ(editor->pasteViewType(), 2);
    EXPECT_FALSE(editor->pasteBoardImageView()->pixmap().isNull());

    // A document that cannot be drawn (no PDF support here) is said to be so,
    // to the eye and to assistive technology; a picture again is named a picture.
    const QString cannotShow = Platform::localized("CommandManager.cannotPreviewDocument");
    editor->updateItem(item, {{"customPasteBoard", voiceControlTestPayload("application/pdf", "%PDF-1.7\n")}});
    editor->updateControlStates();
    EXPECT_EQ(editor->pasteViewType(), 2);
    EXPECT_EQ(editor->pasteBoardImageView()->text(), cannotShow);
    EXPECT_EQ(editor->pasteBoardImageView()->accessibleName(), cannotShow);
    editor->updateItem(item, {{"customPasteBoard", voiceControlTestPayload("image/png", png)}});
    editor->updateControlStates();
    EXPECT_FALSE(editor->pasteBoardImageView()->pixmap().isNull());
    EXPECT_EQ(editor->pasteBoardImageView()->accessibleName(), Platform::localized("CommandManager.clipboardImage"));
}

TEST_F(CommandEditorTest, AnotherApplicationIsChosenByItsDesktopEntry) {
    auto item = editStoredCommand({{"customType", "URL"}});
    // Written to a folder of its own, so that the application comes in through the panel and not
    // with those read for the menu.
    const QString entry = writeApplication("org.example.Atlas", "Name=Atlas\nExec=atlas\n", path("elsewhere"));
    panels().scriptOpen(QStringList{entry});
    // The last item opens the panel, which answers with the entry scripted above.
    editor->applicationMenuItemSelected(editor->appPopUpButton()->count() - 1);
    settle();
    EXPECT_EQ(item->customProperty("customScope").toString(), "org.example.Atlas");
    EXPECT_EQ(item->customProperty("customAppName").toString(), "Atlas");
    // It joins the applications listed, and the pop-up shows it chosen, also
    // in an editor made later.
    QComboBox* apps = editor->appPopUpButton();
    const int atlas = apps->findData("org.example.Atlas");
    ASSERT_GE(atlas, 0);
    EXPECT_EQ(apps->itemText(atlas), "Atlas");
    EXPECT_EQ(apps->currentIndex(), atlas);
    const auto later = CommandEditor::newViewController();
    later->setUpViewForPreferencesWindow();
    later->setCurrentItem(item);
    settle();
    EXPECT_EQ(later->appPopUpButton()->currentData().toString(), "org.example.Atlas");
    // A cancelled panel changes nothing.
    panels().scriptOpen(std::nullopt);
    editor->applicationMenuItemSelected(editor->appPopUpButton()->count() - 1);
    settle();
    EXPECT_EQ(item->customProperty("customScope").toString(), "org.example.Atlas");
}

TEST_F(CommandEditorTest, SeveralFilesAreListedAndAHostsCheckboxSwitchesACommand) {
    auto item = editStoredCommand({{"customType", "File"},
                                   {"customFileNames", QStringList{"a.txt", "b.txt"}},
                                   {"customURLs", QStringList{"file:///tmp/a.txt", "file:///tmp/b.txt"}}});
    EXPECT_TRUE(editor->filesTableView()->isVisibleTo(&window));
    ASSERT_EQ(editor->filesTableView()->count(), 2);
    EXPECT_EQ(editor->filesTableView()->item(1)->text(), "b.txt");

    QCheckBox box;
    // The checkbox belongs to the host and names its command through this dynamic property;
    // updateEnabledState gets both the command and the new state from the box.
    box.setProperty(CommandEditor::commandIdentifierProperty, item->identifier());
    box.setChecked(false);
    editor->updateEnabledState(&box);
    EXPECT_FALSE(item->isEnabled());
    // The default of true makes a missing entry fail here, so Enabled must really have been stored
    // as false.
    EXPECT_FALSE(storedCommands().value(item->identifier()).toMap().value("Enabled", true).toBool());
    editor->commandUndoManager().undo();
    EXPECT_TRUE(item->isEnabled());
}

// With several types the chosen one's inputs stay showing, wherever it
// stands in the stored list.
TEST_F(CommandEditorTest, TheChosenTypesFileListAndSaveAsShowWhateverItsPlaceInTheTypes) {
    const QString workflow = writeFile("Tidy Up.workflow", "steps");
    // File is chosen but stands second among the types, so this fails if the option views go by
    // the first type instead of customType.
    auto item = editStoredCommand({{"customType", "File"},
                                   {"customAuxTypes", QStringList{"Menu", "File"}},
                                   {"customMenuStrings", QStringList{"Save"}},
                                   {"customFileNames", QStringList{"Tidy Up.workflow"}},
                                   {"customURLs", QStringList{QUrl::fromLocalFile(workflow).toString()}}});
    // The pop-up keeps the stored order, the chosen row selected.
    EXPECT_EQ(typeRows(), (QStringList{Platform::localized("CommandManager.menuActionTitleFormatter").arg("Save"),
                                       Platform::localized("CommandManager.runActionTitleFormatter").arg("Tidy Up.workflow")}));
    EXPECT_EQ(editor->selectedActionItem()->text(), typeRows().last());
    EXPECT_TRUE(editor->saveWorkflowAsButton()->isVisibleTo(&window));

    editor->updateItem(item, {{"customFileNames", QStringList{"a.txt", "b.txt"}},
                              {"customURLs", QStringList{"file:///tmp/a.txt", "file:///tmp/b.txt"}}});
    editor->updateControlStates();
    // Two text files show the list, where the single workflow showed Save As.
    EXPECT_TRUE(editor->filesTableView()->isVisibleTo(&window));
    EXPECT_EQ(editor->filesTableView()->count(), 2);

    // Menu chosen: neither shows.
    editor->updateItem(item, {{"customType", "Menu"}});
    editor->updateControlStates();
    EXPECT_FALSE(editor->filesTableView()->isVisibleTo(&window));
    EXPECT_FALSE(editor->saveWorkflowAsButton()->isVisibleTo(&window));
}

// An application folder runs when its bundle information marks it small
// with any true number; another application folder, or a file merely named
// .app, opens.
TEST_F(CommandEditorTest, ASmallApplicationFolderIsRunLikeAWorkflow) {
    // Builds a folder with the bundle information inside and returns its location as text, the
    // form in which customURLs holds it.
    const auto application = [&](const QString& name, const QVariantMap& info) {
        QDir().mkpath(path(name + "/Contents"));
        writeFile(name + "/Contents/Info.plist", *Platform::PropertyList::write(info));
        return QUrl::fromLocalFile(path(name)).toString();
    };
    struct Case {
        QString name;
        QString location;
        const char* title;
    };
    // True, 1 and 0.5 all count as marked; 0.5 would be lost if the number were cut to an integer.
    // False, 0, the text YES and a missing key do not count.
    const std::vector<Case> cases{
        {"Clock.app", application("Clock.app", {{"KWIsSmallApp", true}}), "CommandManager.runActionTitleFormatter"},
        {"Timer.app", application("Timer.app", {{"KWIsSmallApp", qlonglong(1)}}), "CommandManager.runActionTitleFormatter"},
        {"Dial.app", application("Dial.app", {{"KWIsSmallApp", 0.5}}), "CommandManager.runActionTitleFormatter"},
        {"Mail.app", application("Mail.app", {{"KWIsSmallApp", false}}), "CommandManager.openActionTitleFormatter"},
        {"Maps.app", application("Maps.app", {{"KWIsSmallApp", qlonglong(0)}}), "CommandManager.openActionTitleFormatter"},
        {"Note2.app", application("Note2.app", {{"KWIsSmallApp", "YES"}}), "CommandManager.openActionTitleFormatter"},
        {"Plain.app", application("Plain.app", {}), "CommandManager.openActionTitleFormatter"},
        {"Note.app", QUrl::fromLocalFile(writeFile("Note.app", "not a folder")).toString(),
         "CommandManager.openActionTitleFormatter"},
    };
    auto item = editStoredCommand({{"customType", "URL"}});
    for (const Case& c : cases) {
        // One command serves all the cases, so type, name and location are set together each time
        // and nothing carries over from the case before.
        editor->updateItem(item, {{"customType", "File"},
                                  {"customFileNames", QStringList{c.name}},
                                  {"customURLs", QStringList{c.location}}});
        editor->updateControlStates();
        EXPECT_EQ(editor->selectedActionItem()->text(), Platform::localized(c.title).arg(c.name)) << c.name.toStdString();
        // isRunnableFile is also asked directly and has to agree with the title shown.
        EXPECT_EQ(VoiceControlCommandItem::isRunnableFile(QUrl(c.location)),
                  QString(c.title) == "CommandManager.runActionTitleFormatter");
    }
}

// The Perform: pop-up is read with the action it shows, not its label alone.
TEST_F(CommandEditorTest, ThePerformPopUpIsReadWithTheActionItShows) {
    editStoredCommand({{"customType", "PasteText"}});
    const QString paste = editor->actionItemWithTag(CommandEditor::PasteTextTag)->text();
    // The interface belongs to Qt's accessibility cache, so the test does not delete it.
    QAccessibleInterface* popUp = QAccessible::queryAccessibleInterface(editor->actionPopUpButton());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->text(QAccessible::Name), Platform::localized("CommandManager.perform") + " " + paste);
    editor->actionSelected(editor->actionItemWithTag(CommandEditor::OpenURLTag));
    settle();
    // The same interface is asked again, which shows that the name follows the row now chosen and
    // was not fixed when the interface was made.
    EXPECT_TRUE(popUp->text(QAccessible::Name).endsWith(editor->actionItemWithTag(CommandEditor::OpenURLTag)->text()));
}
