/*
 * Checks the two Live Speech phrase editors, the flat list of saved phrases and the phrase list of
 * a category, by comparing what the preferences hold after an edit with what the editor shows. The
 * flat-list tests mostly work the built page through an Inspector, with presses, typed text and
 * key taps, and call settle() to let queued work run before they check its result. The category
 * tests call the edit state's methods directly on the page's model and check without settling.
 * Changes by another program are played by writing the preferences behind the editor's back, so
 * that its rows and the store disagree on purpose.
 */
#include "LiveSpeechPageFixture.h"
#include "Pages/LiveSpeech/CategoryView.h"
#include "Pages/LiveSpeech/SavedPhrasesCategoryEditView.h"
#include "Pages/LiveSpeech/SavedPhrasesEditView.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PreferenceWriters.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>

using Vistra::Inspector;

namespace {

// The index counts the rows shown, not the stored entries. With entries in the list that are no
// texts, row 2 can be stored entry 4.
QString fieldKey(int index) { return LiveSpeechPhraseFieldKey(index); }

// The names of the items assistive technology finds in the phrase lists under root.
QStringList listItemNames(QWidget* root) {
    QStringList names;
    // Walks depth first, so the names come out in the order of the accessible children. A null
    // interface ends a branch, and the depth bound stops the walk in a tree that nests too deep or
    // loops.
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* iface, int depth) {
        if (!iface || depth > 16) return;
        if (iface->role() == QAccessible::ListItem) names << iface->text(QAccessible::Name);
        for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), depth + 1);
    };
    // Lists are found by object name, and hidden ones are skipped because a page can keep lists it
    // does not show. isVisibleTo(root) asks about visibility below root, so root itself need not
    // be on screen.
    for (QWidget* list : root->findChildren<QWidget*>(QStringLiteral("AX_LIVE_SPEECH_PHRASES")))
        if (list->isVisibleTo(root)) walk(QAccessible::queryAccessibleInterface(list), 0);
    return names;
}

class FlatPhrasesEditorTest : public LiveSpeechPageTest {
protected:
    // Reads the entries as texts. A number would come back as its digits and a map as an empty
    // text, so the test with mixed entries compares the raw stored value instead.
    QStringList storedFlat() {
        QStringList out;
        for (const QVariant& v : stored(Store::domain, Store::savedPhrasesKey).toList()) out << v.toString();
        return out;
    }
};

// The stored categories without the phrase text in any of them.
QVariant withoutPhrase(const QVariant& categories, const QString& text) {
    // Works on copies and leaves the other keys of a category as they are, so the result can be
    // written back whole as another program's version of the list. A phrase is matched by its
    // exact text, in whichever category it is.
    QVariantList out;
    for (const QVariant& category : categories.toList()) {
        QVariantMap map = category.toMap();
        QVariantList phrases = map.value(QStringLiteral("Phrases")).toList();
        phrases.removeIf([&text](const QVariant& p) { return p.toMap().value(QStringLiteral("Text")) == text; });
        map.insert(QStringLiteral("Phrases"), phrases);
        out << map;
    }
    return out;
}

// The category editor's state over the page's model, as the sheet makes it
// when a category is opened.
class CategoryPhrasesEditorTest : public LiveSpeechPageTest {
protected:
    // Call this after showPage() and after the categories are written. The model is reloaded and
    // sorted first, then the category is opened in it, and the edit state comes last because it is
    // given nothing but the model. A second call replaces the editor.
    void openCategory(const QString& identifier) {
        model().savedCategories = Store::categories();
        model().sortCategories();
        CategoryView::openCategory(model(), storedCategory(identifier));
        editor = std::make_unique<SavedPhrasesCategoryEditState>(model());
    }
    // Looks the id up by the row's present position, so the same index names another row once one
    // above it is gone: in MovingAPhrase index 0 is first Hello and later Bye. An index past the
    // end throws.
    QUuid rowId(int index) { return editor->categoryPhraseListWithUUID->at(std::size_t(index)).id; }
    // Reads phrase, not updatedPhrase, so typed text that is not committed does not show here.
    // After a refused update of Hello the row still reads Hello.
    QStringList rowTexts() {
        QStringList out;
        for (const auto& row : editor->categoryPhraseListWithUUID.get()) out << row.phrase;
        return out;
    }
    // The editor works on the page's model. Left to the fixture's destructor, it would still be
    // alive while the base class tears down.
    void TearDown() override {
        editor.reset();
        LiveSpeechPageTest::TearDown();
    }
    // Null until openCategory() has run, so a test calls that before rowId(), rowTexts() or the
    // editor itself.
    std::unique_ptr<SavedPhrasesCategoryEditState> editor;
};

} // namespace

TEST_F(FlatPhrasesEditorTest, AddStoresTheNewPhraseTextRemoveWaitsATurnAndTypingWaitsForReturn) {
    // Passing false gives the page without categories: the phrases are one flat list and there is
    // no row to add a category.
    const Inspector page = showPage(false);
    EXPECT_TRUE(page.row("AX_LIVE_SPEECH_SAVED_PHRASES").isShown());
    EXPECT_TRUE(page.rowWithText("No Phrases").isShown());
    EXPECT_FALSE(page.row("AX_LIVE_SPEECH_ADD_CATEGORY").exists());
    EXPECT_TRUE(page.row("AX_SPEECH_PHRASE_REMOVE").isDisabled());

    // The new row holds the new-phrase text, stored at once, and is
    // selected with the focus in its field.
    ASSERT_TRUE(page.row("AX_SPEECH_PHRASE_ADD").press());
    settle();
    EXPECT_EQ(storedFlat(), QStringList{"New Phrase"});
    EXPECT_EQ(model().savedPhrases.get(), QStringList{"New Phrase"});
    EXPECT_FALSE(page.row("AX_SPEECH_PHRASE_REMOVE").isDisabled());  // the new row is selected
    auto* field = qobject_cast<QLineEdit*>(page.row(fieldKey(0)).control());
    ASSERT_NE(field, nullptr);
    // Asks the window for its focus widget instead of calling hasFocus() on the field, which would
    // also need the window to be the active one.
    EXPECT_EQ(field->window()->focusWidget(), field);
    EXPECT_EQ(field->text(), "New Phrase");
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    // Typing alone changes the row; Return stores the whole list as typed.
    field->selectAll();
    typeLiveSpeechText(field, "Hello");
    settle();
    EXPECT_EQ(storedFlat(), QStringList{"New Phrase"});
    tapKey(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(storedFlat(), QStringList{"Hello"});

    ASSERT_TRUE(page.row("AX_SPEECH_PHRASE_ADD").press());
    settle();
    EXPECT_EQ(storedFlat(), (QStringList{"Hello", "New Phrase"}));
    // set() enters the text and commits it in one go, unlike typeLiveSpeechText() above, which
    // leaves the text pending until Return.
    ASSERT_TRUE(page.row(fieldKey(1)).set(QString()));  // an empty text is stored as typed
    settle();
    EXPECT_EQ(storedFlat(), (QStringList{"Hello", ""}));

    ASSERT_TRUE(page.row("AX_SPEECH_PHRASE_REMOVE").press());  // the added row is selected
    EXPECT_EQ(storedFlat(), (QStringList{"Hello", ""}));  // not before the next turn
    settle();
    EXPECT_EQ(storedFlat(), QStringList{"Hello"});
    // The selection goes with the removed row, so Remove is disabled again although Hello is still
    // in the list.
    EXPECT_TRUE(page.row("AX_SPEECH_PHRASE_REMOVE").isDisabled());
}

TEST_F(FlatPhrasesEditorTest, AnEditLeftWithoutReturnIsStored) {
    // Left by Tab, by the page hidden (Back), by the page going (the pane ends).
    enum class Leave { tab, hidden, gone };
    struct Case {
        // Both the trace label and the text typed, so the stored value also tells which round
        // wrote it.
        const char* name;
        Leave leave;
    };
    for (const Case& c : {Case{"Tab", Leave::tab}, Case{"hidden", Leave::hidden}, Case{"gone", Leave::gone}}) {
        SCOPED_TRACE(c.name);
        // Starts the round from the same single row, whatever the round before stored.
        Platform::LiveSpeechPhraseManager().setSavedPhrases({"Hello"});
        const Inspector page = showPage(false);
        auto* field = qobject_cast<QLineEdit*>(page.row(fieldKey(0)).control());
        ASSERT_NE(field, nullptr);
        // Qt gives a widget the real focus only in the active window. Without this the field would
        // never have the focus, and so could not lose it to Tab or to the page being hidden.
        QApplication::setActiveWindow(field->window());
        field->setFocus();
        field->selectAll();
        typeLiveSpeechText(field, c.name);
        settle();
        EXPECT_EQ(storedFlat(), QStringList{"Hello"});  // typing alone
        switch (c.leave) {
        case Leave::tab: tapKey(field, Qt::Key_Tab); break;
        case Leave::hidden: pageWidget().hide(); break;
        // The field dies with the page here, so after the switch the test reads the store and no
        // longer touches the field pointer.
        case Leave::gone: dropRegisteredPage(); break;
        }
        settle();
        EXPECT_EQ(storedFlat(), QStringList{QString::fromLatin1(c.name)});
        // Clears the page for the next round. In the "gone" round it is the second drop, with no
        // page built in between.
        dropRegisteredPage();
    }
}

TEST_F(FlatPhrasesEditorTest, RowsAreNamedByTheirPhraseAndNoPhrasesIsNoRow) {
    Platform::LiveSpeechPhraseManager().setSavedPhrases({"Hello", "Bye"});
    showPage(false);
    EXPECT_EQ(listItemNames(&pageWidget()), (QStringList{"Hello", "Bye"}));
    dropRegisteredPage();

    Platform::LiveSpeechPhraseManager().setSavedPhrases({});
    const Inspector empty = showPage(false);
    EXPECT_TRUE(empty.rowWithText("No Phrases").isShown());
    EXPECT_EQ(listItemNames(&pageWidget()), QStringList{});  // read as text, not an item to focus
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), empty));

    // In a category's sheet too.
    addCategory("Work", {"Tea"});
    addCategory("Home");
    // Without an argument the page comes with its categories, and a category's row is keyed by its
    // name.
    const Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work").press());
    settle();
    EXPECT_EQ(listItemNames(page.sheet().window()), QStringList{"Tea"});
    // The key has no category name here: this is the sheet's own row, pressed to leave Work before
    // Home is opened from the page.
    ASSERT_TRUE(page.sheet().row("AX_LIVE_SPEECH_CATEGORY_DETAIL").press());
    settle();
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Home").press());
    settle();
    EXPECT_TRUE(page.sheet().rowWithText("No Phrases").isShown());
    EXPECT_EQ(listItemNames(page.sheet().window()), QStringList{});
    EXPECT_TRUE(passesAccessibilityAudit(page.sheet().window(), page.sheet()));
}

// Forced lists lock each row's field and the buttons under them: a row is
// still read by its phrase, and the reason shows once, not under each row
// and button.
TEST_F(FlatPhrasesEditorTest, AForcedListReadsItsPhrasesAndSaysWhyOnce) {
    const QString reason = Platform::localized(QStringLiteral("global.setByAdministrator"));
    // Counts the visible labels whose whole text is the reason; a comparison adds 0 or 1. Hidden
    // labels do not count, since a reason that is built but not shown is not read twice by the
    // user.
    const auto reasonsShown = [&reason](QWidget* root) {
        int shown = 0;
        for (const QLabel* label : root->findChildren<QLabel*>())
            shown += label->isVisibleTo(root) && label->text() == reason;
        return shown;
    };
    forceValues(services(), Store::domain, {{Store::savedPhrasesKey, QVariantList{"Hello", "Bye"}}});
    const Inspector flat = showPage(false);
    EXPECT_EQ(listItemNames(&pageWidget()), (QStringList{"Hello", "Bye"}));
    EXPECT_EQ(reasonsShown(&pageWidget()), 1);
    EXPECT_TRUE(flat.row(fieldKey(0)).isDisabled());
    dropRegisteredPage();

    addCategory("Work", {"Tea", "Coffee"});
    // Forces the value that is stored already, so the content stays the same and just the lock is
    // new. The category has to be added before this, because a forced key refuses writes.
    forceValues(services(), Store::domain, {{Store::categoriesKey, stored(Store::domain, Store::categoriesKey)}});
    const Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work").press());
    settle();
    ASSERT_TRUE(page.sheet().isOpen());
    EXPECT_EQ(listItemNames(page.sheet().window()), (QStringList{"Tea", "Coffee"}));
    // Once under the editor, once beside the sheet's Edit and Delete.
    EXPECT_EQ(reasonsShown(page.sheet().window()), 2);
    EXPECT_TRUE(page.sheet().row(fieldKey(0)).isDisabled());
}

// A phrase is a text to speak, not a name: a long one pasted into a row is
// kept whole, in the flat list and in a category.
TEST_F(FlatPhrasesEditorTest, ALongPhraseIsStoredWhole) {
    // 40 times 29 characters make 1160, with a space at the end, so a length limit or a trim on
    // the way to the store would show in the comparison.
    const QString longPhrase = QStringLiteral("Please read this out slowly. ").repeated(40);
    // An ASSERT in this lambda returns from the lambda alone; the test goes on and fails at its
    // own check of the store.
    const auto pasteAndReturn = [&](const Inspector& in) {
        auto* field = qobject_cast<QLineEdit*>(in.row(fieldKey(0)).control());
        ASSERT_NE(field, nullptr);
        QGuiApplication::clipboard()->setText(longPhrase);
        field->setFocus();
        // Selects the "New Phrase" text of the fresh row first, so the paste replaces it instead
        // of joining it.
        tapKey(field, Qt::Key_A, Qt::ControlModifier);
        tapKey(field, Qt::Key_V, Qt::ControlModifier);
        // Checked before Return, to tell a text cut by the field from one cut on its way to the
        // store.
        EXPECT_EQ(field->text(), longPhrase);
        tapKey(field, Qt::Key_Return);
        settle();
    };

    const Inspector flat = showPage(false);
    ASSERT_TRUE(flat.row("AX_SPEECH_PHRASE_ADD").press());
    settle();
    pasteAndReturn(flat);
    EXPECT_EQ(storedFlat(), QStringList{longPhrase});
    dropRegisteredPage();

    const QString work = addCategory("Work");
    const Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work").press());
    settle();
    ASSERT_TRUE(page.sheet().row("AX_SPEECH_PHRASE_ADD").press());
    settle();
    pasteAndReturn(page.sheet());
    EXPECT_EQ(storedTexts(work), QStringList{longPhrase});
}

TEST_F(FlatPhrasesEditorTest, RemoveWithoutASelectionDoesNothing) {
    Platform::LiveSpeechPhraseManager().setSavedPhrases({"One", "Two"});
    showPage(false);
    // A second edit state on the page's model, called directly, because the page disables its
    // Remove button when nothing is selected.
    SavedPhrasesEditState state(model());
    state.removeSelectedRow();
    // Removal waits a turn, so the list has to be checked after one; an immediate check would pass
    // even if a removal were queued.
    settle();
    EXPECT_EQ(storedFlat(), (QStringList{"One", "Two"}));
    state.selectedID = state.phraseListWithUUID->front().id;
    state.removeSelectedRow();
    // Selection and focus are cleared within the call, while the stored list changes a turn later.
    EXPECT_FALSE(state.selectedID->has_value());
    EXPECT_FALSE(state.focusedRow->has_value());
    settle();
    EXPECT_EQ(storedFlat(), QStringList{"Two"});
}

// What the flat list stores that is no text stays stored: opening the page
// writes nothing back, and an edit keeps every such entry.
TEST_F(FlatPhrasesEditorTest, EntriesThatAreNoTextsStayStoredThroughOpeningAndEditing) {
    // Has the shape of a phrase in a category, yet in the flat list it counts as an entry that is
    // no text and gets no row.
    const QVariantMap record{{"Text", "Tea"}};
    struct Case {
        const char* name;
        QVariant stored;
        // The rows expected on the page: of the four entries of the first case, Hello and Bye. A
        // stored value that is not a list gives no rows, even when it is itself a text.
        QStringList shown;
    } cases[] = {
        {"a list with entries of other types", QVariantList{"Hello", 42, record, "Bye"}, {"Hello", "Bye"}},
        {"a number", QVariant(1e300), {}},
        {"a text", QVariant(QStringLiteral("Hello")), {}},
    };
    // Starts before the loop, so the single message expected below covers all three rounds
    // together.
    Platform::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services().preferences().setValue(Store::domain, Store::savedPhrasesKey, c.stored);
        showPage(false);
        EXPECT_EQ(listItemNames(&pageWidget()), c.shown);
        EXPECT_EQ(stored(Store::domain, Store::savedPhrasesKey), c.stored);
        dropRegisteredPage();
    }
    // Once under these services, however often the page reads it.
    EXPECT_EQ(log.texts().filter("Live speech: the saved phrases hold entries that are not texts").size(), 1);

    services().preferences().setValue(Store::domain, Store::savedPhrasesKey, cases[0].stored);
    const Inspector page = showPage(false);
    ASSERT_TRUE(page.row(fieldKey(0)).set(QStringLiteral("Hi")));
    settle();
    // Row 0 is stored entry 0, and 42 and the record keep their places behind it. Compared raw,
    // because storedFlat() would turn them into texts.
    EXPECT_EQ(stored(Store::domain, Store::savedPhrasesKey), QVariant(QVariantList{"Hi", 42, record, "Bye"}));
    ASSERT_TRUE(page.row("AX_SPEECH_PHRASE_ADD").press());
    settle();
    // The rows are Hi, Bye and the new one, so the new row is index 2 on the page but entry 4 in
    // the store.
    ASSERT_TRUE(page.row(fieldKey(2)).set(QStringLiteral("Later")));
    settle();
    EXPECT_EQ(stored(Store::domain, Store::savedPhrasesKey), QVariant(QVariantList{"Hi", 42, record, "Bye", "Later"}));

    SavedPhrasesEditState state(model());  // rows Hi, Bye, Later
    // Row 1 is Bye, which is stored entry 3. Removing by row number would take out 42, the entry
    // at index 1, so this checks that rows are mapped back to their stored entries.
    state.selectedID = state.phraseListWithUUID->at(1).id;
    state.removeSelectedRow();
    settle();
    EXPECT_EQ(stored(Store::domain, Store::savedPhrasesKey), QVariant(QVariantList{"Hi", 42, record, "Later"}));
}

TEST_F(CategoryPhrasesEditorTest, NewRowsAreStoredOnTheirFirstCommitAndEditsUpdateTheStoredText) {
    const QString work = addCategory("Work", {"Hello", "Bye"});
    showPage();
    openCategory(work);
    EXPECT_EQ(rowTexts(), (QStringList{"Hello", "Bye"}));

    editor->addPhraseRow();
    EXPECT_EQ(storedTexts(work), (QStringList{"Hello", "Bye"}));  // nothing stored yet
    // Two rows were there, so the new one is appended at index 2, and it is selected and focused
    // although the store does not know it yet.
    EXPECT_EQ(editor->selectedID.get(), rowId(2));
    EXPECT_EQ(editor->focusedRow.get(), rowId(2));
    // While a row is selected the category choice holds the open category's name. MovingAPhrase
    // checks that it returns to "Move to Category" when the selection ends.
    EXPECT_EQ(editor->selectedCategory.get(), "Work");
    EXPECT_EQ(editor->categoryPhraseListWithUUID->at(2).updatedPhrase, "New Phrase");
    editor->submit(rowId(2));  // Return without typing stores the new-phrase text
    EXPECT_EQ(storedTexts(work), (QStringList{"Hello", "Bye", "New Phrase"}));
    editor->addPhraseRow();
    editor->setUpdatedPhrase(rowId(3), "Later");  // typed over: the typed text
    editor->submit(rowId(3));
    EXPECT_EQ(storedTexts(work), (QStringList{"Hello", "Bye", "New Phrase", "Later"}));
    // Takes Later out again, so the checks below start from Hello, Bye and New Phrase.
    editor->select(rowId(3));
    editor->removeSelectedRow();

    editor->setUpdatedPhrase(rowId(0), "Hello there");
    // The flag follows the typed text at each setUpdatedPhrase(), before anything is committed.
    // The row's own stored text does not count as taken, or going back to it would block the edit.
    EXPECT_FALSE(model().isPhraseTaken);
    editor->setUpdatedPhrase(rowId(0), "Bye");  // another row's stored text
    EXPECT_TRUE(model().isPhraseTaken);
    editor->setUpdatedPhrase(rowId(0), "Hello");  // back to its own
    EXPECT_FALSE(model().isPhraseTaken);
    editor->setUpdatedPhrase(rowId(0), "Good morning");
    editor->submit(rowId(0));
    EXPECT_EQ(storedTexts(work), (QStringList{"Good morning", "Bye", "New Phrase"}));
    EXPECT_EQ(rowTexts().front(), "Good morning");

    // An unchanged stored row commits as an add, which keeps one copy.
    editor->submit(rowId(1));
    EXPECT_EQ(storedTexts(work), (QStringList{"Good morning", "Bye", "New Phrase"}));
}

TEST_F(CategoryPhrasesEditorTest, APendingEditIsCommittedByAddAndWhenTheEditorGoes) {
    const QString work = addCategory("Work", {"Hello"});
    showPage();
    openCategory(work);
    editor->setUpdatedPhrase(rowId(0), "Hi");
    // Commits the pending Hi of row 0 and then appends the new row, which is itself not stored
    // yet; hence Hi stands alone in the store.
    editor->addPhraseRow();
    EXPECT_EQ(storedTexts(work), QStringList{"Hi"});

    editor->setUpdatedPhrase(rowId(1), "Later");
    // Set by hand, since Later clashes with no other row, to show that disappear() clears the flag
    // as well as committing the edit.
    model().isPhraseTaken = true;
    editor->disappear();
    EXPECT_FALSE(model().isPhraseTaken);
    EXPECT_EQ(storedTexts(work), (QStringList{"Hi", "Later"}));
}

TEST_F(CategoryPhrasesEditorTest, RemovingANewRowLeavesAStoredPhraseOfTheSameTextAlone) {
    const QString work = addCategory("Work", {"New Phrase", "Bye"});
    showPage();
    openCategory(work);
    // The new row starts with the text "New Phrase", the same as stored row 0, so a removal that
    // went by text alone would delete the stored phrase.
    editor->addPhraseRow();
    Platform::LogCapture log;
    editor->removeSelectedRow();
    EXPECT_EQ(rowTexts(), (QStringList{"New Phrase", "Bye"}));
    EXPECT_EQ(storedTexts(work), (QStringList{"New Phrase", "Bye"}));
    // An empty log shows that the store was not asked to delete and refused; the stored texts
    // above show that it did not delete either.
    EXPECT_TRUE(log.texts().isEmpty()) << log.texts().join('\n').toStdString();

    // Moved, a new row takes its text to the other category; the stored
    // phrase of that text stays where it is.
    const QString home = addCategory("Home");
    editor->addPhraseRow();
    editor->moveSelectedPhrase(home);
    EXPECT_EQ(storedTexts(work), (QStringList{"New Phrase", "Bye"}));
    EXPECT_EQ(storedTexts(home), QStringList{"New Phrase"});
    EXPECT_EQ(rowTexts(), (QStringList{"New Phrase", "Bye"}));

    // The stored row of that text is deleted by its own remove, by its stored text.
    editor->select(rowId(0));
    // Makes the row's typed text differ from its stored one, so a delete by the typed text would
    // find nothing and leave New Phrase in the store.
    editor->setUpdatedPhrase(rowId(0), "Typed but not committed");
    editor->removeSelectedRow();
    EXPECT_EQ(storedTexts(work), QStringList{"Bye"});
    // The model's own phrase list shrinks along with the store, leaving Bye.
    EXPECT_EQ(model().savedCategoryPhrases->size(), 1u);
    EXPECT_FALSE(editor->selectedID->has_value());
}

TEST_F(CategoryPhrasesEditorTest, AFailedUpdateKeepsTheStoredTextSoALaterCommitRetries) {
    const QString work = addCategory("Work", {"Hello"});
    showPage();
    openCategory(work);
    Platform::LogCapture log;
    editor->setUpdatedPhrase(rowId(0), "   ");  // the store refuses a blank text
    editor->submit(rowId(0));
    // The message names the stored text Hello, the one looked up, and not the blanks that were
    // typed.
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not update phrase with text Hello for category Work ."))
        << log.texts().join('\n').toStdString();
    // The row must keep Hello after the refusal, as an update finds its phrase by the stored text.
    // Had it taken over the blanks, the retry below would look for a phrase the store does not
    // hold.
    EXPECT_EQ(rowTexts(), QStringList{"Hello"});

    editor->setUpdatedPhrase(rowId(0), "Hello again");
    editor->submit(rowId(0));
    EXPECT_EQ(storedTexts(work), QStringList{"Hello again"});

    // A delete names what is stored.
    editor->select(rowId(0));
    editor->removeSelectedRow();
    EXPECT_TRUE(storedTexts(work).isEmpty());
}

TEST_F(CategoryPhrasesEditorTest, StoreFailuresAreLoggedAsWritten) {
    const QString work = addCategory("Work", {"Hello", "Gone"});
    showPage();
    openCategory(work);
    Platform::LogCapture log;

    // A new row's text cleared or blank goes to the store, which decides (and refuses).
    editor->addPhraseRow();
    editor->setUpdatedPhrase(rowId(2), "");
    editor->submit(rowId(2));
    // The empty text leaves two spaces in the message and the single blank below leaves three, so
    // the two refusals are told apart.
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not add phrase with text  for category Work ."))
        << log.texts().join('\n').toStdString();
    editor->setUpdatedPhrase(rowId(2), " ");
    editor->submit(rowId(2));
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not add phrase with text   for category Work ."));
    // As long as the row is not stored, its next submit is again an add and not an update of a
    // phrase that does not exist.
    EXPECT_FALSE(editor->categoryPhraseListWithUUID->at(2).stored);  // still a new row
    // Nothing the user typed was lost: no alert, only the log.
    EXPECT_EQ(model().storeRefusal.get(), QString());

    // Another writer deleted "Gone" and it is not announced yet: the delete
    // fails (logged), the row still goes.
    writeValuesAsAnotherProcess(services(), Store::domain,
                                {{Store::categoriesKey, withoutPhrase(stored(Store::domain, Store::categoriesKey), "Gone")}});
    // Brings the other writer's value into these preferences, so the delete looks for Gone in a
    // list that no longer has it while the editor's rows still show it.
    services().preferences().synchronize(Store::domain);
    editor->select(rowId(1));
    editor->removeSelectedRow();
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not delete phrase with text Gone."));
    // The new row still reads New Phrase because its typed blank was never committed.
    EXPECT_EQ(rowTexts(), (QStringList{"Hello", "New Phrase"}));

    // Held in a local so that the search and the iterator it returns stay within one container.
    const auto entries = log.entries();
    const auto add = std::find_if(entries.begin(), entries.end(),
                                  [](const auto& e) { return e.text.startsWith("BrivelPrefs:Could not add"); });
    ASSERT_NE(add, entries.end());
    EXPECT_EQ(add->level, Platform::LogLevel::Error);
    EXPECT_EQ(add->function, "createPhrase()");
}

TEST_F(CategoryPhrasesEditorTest, AWriteTheStoreRefusesIsTold) {
    const QString work = addCategory("Work", {"Hello", "Bye"});
    showPage();
    openCategory(work);
    // Locked after the category is opened, with the value it already has: the rows are the usual
    // ones, and the writes that follow are refused.
    forceValues(services(), Store::domain, {{Store::categoriesKey, stored(Store::domain, Store::categoriesKey)}});
    struct Case {
        const char* name;
        std::function<void()> edit;
        QString told;
    };
    // The cases run in order on one editor. The row added by the first goes to the end, at index
    // 2, so 0 and 1 still name Hello and Bye in the others.
    const Case cases[] = {
        {"add",
         [this] {
             editor->addPhraseRow();
             editor->setUpdatedPhrase(rowId(2), "Tea");
             editor->submit(rowId(2));
         },
         "“Tea” could not be saved in Work."},
        {"update",
         [this] {
             editor->setUpdatedPhrase(rowId(0), "Hi");
             editor->submit(rowId(0));
         },
         "“Hi” could not be saved in Work."},
        {"delete",
         [this] {
             editor->select(rowId(1));
             editor->removeSelectedRow();
         },
         "“Bye” could not be deleted from Work."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the message read after the edit was set by this edit and not by the case
        // before.
        model().storeRefusal = QString();
        c.edit();
        EXPECT_EQ(model().storeRefusal.get(), c.told);
    }
    EXPECT_EQ(storedTexts(work), (QStringList{"Hello", "Bye"}));

    // A phrase another writer took already is gone as asked: nothing to tell.
    forceValues(services(), Store::domain, {});
    const QString home = addCategory("Home", {"Gone"});
    openCategory(home);
    // Not announced yet: the row still shows.
    writeValuesAsAnotherProcess(services(), Store::domain,
                                {{Store::categoriesKey, withoutPhrase(stored(Store::domain, Store::categoriesKey), "Gone")}});
    services().preferences().synchronize(Store::domain);
    // The last case left its message about Bye here, which would otherwise be taken for one about
    // Gone.
    model().storeRefusal = QString();
    editor->select(rowId(0));
    editor->removeSelectedRow();
    EXPECT_EQ(model().storeRefusal.get(), QString());
}

TEST_F(CategoryPhrasesEditorTest, APhraseAddedBesideOneWithoutACreationDateIsStoredOrTheUserIsTold) {
    // Written by another program: the stored phrase has no creation date.
    ASSERT_TRUE(services().preferences().setValue(
        Store::domain, Store::categoriesKey,
        QVariantList{QVariantMap{{"Identifier", "w"}, {"Name", "Work"}, {"Symbol", "car.fill"},
                                 {"Phrases", QVariantList{QVariantMap{{"Text", "Old"}}}}}}));
    showPage();
    openCategory("w");
    editor->addPhraseRow();
    editor->setUpdatedPhrase(rowId(1), "Tea");
    editor->submit(rowId(1));
    // Either outcome passes: Tea is in the store, or the user is told that it is not. Neither of
    // the two would mean a phrase lost in silence.
    EXPECT_TRUE(storedTexts("w").contains("Tea") || model().storeRefusal.get() == "“Tea” could not be saved in Work.")
        << storedTexts("w").join(", ").toStdString();
    EXPECT_TRUE(storedTexts("w").contains("Old"));
}

TEST_F(CategoryPhrasesEditorTest, MovingAPhrase) {
    const QString work = addCategory("Work", {"Hello", "Bye", "Shared"});
    const QString home = addCategory("Home", {"Shared"});
    showPage();
    openCategory(work);

    // With nothing selected the move has no row to work on, and below, moving to the open category
    // itself must not drop or double the phrase; three texts stay in both cases.
    editor->moveSelectedPhrase(home);  // nothing selected
    EXPECT_EQ(storedTexts(work).size(), 3);

    editor->select(rowId(0));
    editor->moveSelectedPhrase(work);  // to itself
    EXPECT_EQ(storedTexts(work).size(), 3);

    editor->select(rowId(2));
    editor->moveSelectedPhrase(home);  // Home holds it: only taken from Work
    EXPECT_EQ(storedTexts(work), (QStringList{"Hello", "Bye"}));
    EXPECT_EQ(storedTexts(home), QStringList{"Shared"});
    EXPECT_EQ(rowTexts(), (QStringList{"Hello", "Bye"}));

    editor->select(rowId(0));
    editor->moveSelectedPhrase(home);
    // A moved phrase goes behind those the other category has already.
    EXPECT_EQ(storedTexts(home), (QStringList{"Shared", "Hello"}));
    EXPECT_EQ(rowTexts(), QStringList{"Bye"});
    EXPECT_FALSE(editor->selectedID->has_value());
    EXPECT_EQ(editor->selectedCategory.get(), "Move to Category");

    // A row not stored yet takes its typed text to the other category.
    editor->addPhraseRow();
    EXPECT_EQ(editor->selectedID.get(), rowId(1));
    editor->setUpdatedPhrase(rowId(1), "Fresh");
    // The row was never submitted, so Work has nothing to give up: Fresh is added to Home from the
    // typed text and the row leaves the list.
    editor->moveSelectedPhrase(home);
    EXPECT_EQ(storedTexts(home), (QStringList{"Shared", "Hello", "Fresh"}));
    EXPECT_EQ(storedTexts(work), QStringList{"Bye"});
    EXPECT_EQ(rowTexts(), QStringList{"Bye"});

    // Another writer took the phrase meanwhile, not announced yet: the move fails and asks.
    writeValuesAsAnotherProcess(services(), Store::domain,
                                {{Store::categoriesKey, withoutPhrase(stored(Store::domain, Store::categoriesKey), "Bye")}});
    services().preferences().synchronize(Store::domain);
    Platform::LogCapture log;
    editor->select(rowId(0));
    editor->moveSelectedPhrase(home);
    EXPECT_TRUE(log.contains(QString("BrivelPrefs:Could not update phrase with text Bye to categoryID %1 .").arg(home)));
    EXPECT_TRUE(model().showingUpdateCategoryPhraseAlert);
    // A failed move keeps the row selected, unlike a successful one, so the alert's question still
    // has a row to apply to.
    EXPECT_EQ(editor->selectedID.get(), rowId(0));
}

TEST_F(CategoryPhrasesEditorTest, RecentsOffersNoAddButMovesItsPhrases) {
    showPage();
    Platform::LiveSpeechCategory recents = Store::categories().front();
    // The rest of the test relies on the first category being Recents, so it stops here if the
    // order is different.
    ASSERT_TRUE(recents.recents);
    ASSERT_TRUE(recents.addPhrase("Lately", "en"));
    const QString work = addCategory("Work");
    // Opened after both writes, so the reload finds Lately as row 0 and Work among the categories.
    openCategory(*recents.categoryIdentifier);
    editor->select(rowId(0));
    editor->moveSelectedPhrase(work);
    EXPECT_EQ(storedTexts(work), QStringList{"Lately"});
    EXPECT_TRUE(storedTexts(*recents.categoryIdentifier).isEmpty());
}
