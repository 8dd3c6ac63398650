/*
 * Drives the vocabulary list sheet and the editor sheet that adds a phrase to it, through their
 * own buttons and fields, and checks what they hand to their completion callbacks. Both
 * controllers come from defaultController(), so the tests share them and a list sheet still up has
 * to be cancelled before the next test. The usual path is to show the list with entries, press the
 * add segment to open the editor, save there to gain a row, then save the list to hand the entries
 * over. The last test takes the same path from the page controller into the settings store.
 */
#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBar.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyEditorWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyListWindowController.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/Localization.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Text.h"
#include "VoiceControlPageFixture.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QToolButton>

namespace {

using Editor = BVPVoiceControlVocabularyEditorWindowController;
using List = BVPVoiceControlVocabularyListWindowController;

// The date is the same for every entry built here, so an order seen in the list can only come from
// the text.
QVariantMap vocabEntry(const QString& text) {
    return {{Editor::textKey, text}, {Editor::localeIdentifierKey, "en_US"}, {Editor::creationDateKey, 1.0}};
}

// An entry without a text gives an empty string, so a lost phrase shows up as a difference and not
// as a shorter list.
QStringList vocabTexts(const QVariantList& entries) {
    QStringList out;
    for (const QVariant& e : entries) out << e.toMap().value(Editor::textKey).toString();
    return out;
}

class VocabularyWindowsTest : public VoiceControlPageTest {
protected:
    // The host is on screen before a test hangs a sheet on it.
    void SetUp() override {
        VoiceControlPageTest::SetUp();
        host.resize(500, 400);
        host.show();
    }
    // The list controller is shared, and it ignores a second showing while a sheet is up, so a
    // sheet left open would make the next test's showSheetForWindow do nothing. It is cancelled
    // before the base fixture is torn down.
    void TearDown() override {
        if (list().vocabSheetIsShown()) list().cancel(nullptr);
        VoiceControlPageTest::TearDown();
    }
    static List& list() { return List::defaultController(); }
    static Editor& editor() { return Editor::defaultController(); }
    // Reads the first column of the view's model in row order, so the result reflects the sorting
    // the user sees.
    QStringList shownRows() const {
        QStringList out;
        QAbstractItemModel* rows = list().entriesTableView()->model();
        for (int r = 0; r < rows->rowCount(); ++r) out << rows->index(r, 0).data().toString();
        return out;
    }
    // Rows are positions as shown, after sorting. The old selection is cleared first because the
    // Select flag adds to what is there; that is also what lets several rows build up over the
    // loop.
    void selectRows(std::initializer_list<int> rows) {
        QTableView* table = list().entriesTableView();
        table->clearSelection();
        for (int r : rows)
            table->selectionModel()->select(table->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // click() does nothing on a disabled button, so a press also depends on the segment being
    // enabled.
    void press(int segment) { list().addRemoveActionBar()->segmentButton(segment)->click(); }
    // Adds a phrase through the bar and the editor sheet.
    void addThroughEditor(const QString& text) {
        press(BVPVoiceControlAddRemoveActionBar::addSegmentIndex());
        // A failed assertion here leaves only this helper; the calling test carries on. The window
        // is checked for null first so that a missing one fails the test and does not crash it.
        ASSERT_TRUE(editor().window() && editor().window()->isVisible());
        editor().typedTextField()->setText(text);
        editor().saveButton()->click();
    }
    ::testing::AssertionResult audited(QWidget* window) {
        return passesClassicAccessibilityAudit(window);
    }
    // A member, not a local of the test, so that it still exists when TearDown cancels a sheet
    // shown for it.
    QWidget host;
};

} // namespace

TEST_F(VocabularyWindowsTest, TheEditorStartsEmptyAndFillsTheEntryOnSave) {
    // Stays empty until the completion runs, which keeps "not called" apart from "called with
    // false".
    std::optional<std::pair<bool, QVariantMap>> result;
    const auto record = [&](bool saved, const QVariantMap& entry) { result = {saved, entry}; };
    // Taken before the sheet is shown, so the creation date must lie between this value and the
    // time read after saving.
    const double before = Editor::referenceDateSecondsNow();
    // The entry passed in carries a key the editor has no field for; it must come back untouched
    // beside the ones the editor fills in.
    editor().showSheetForWindow(&host, {{"Other", 7}}, record);
    ASSERT_TRUE(editor().window()->isVisible());
    EXPECT_EQ(editor().window()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(editor().saveButton()->objectName(), "Save Button");
    EXPECT_EQ(editor().cancelButton()->objectName(), "Cancel Button");
    EXPECT_EQ(editor().typedTextField()->objectName(), "Vocabulary Input Textfield");
    EXPECT_TRUE(audited(editor().window()));
    EXPECT_FALSE(editor().saveButton()->isEnabled());
    editor().typedTextField()->setText(" ");  // a blank counts
    EXPECT_TRUE(editor().saveButton()->isEnabled());
    editor().typedTextField()->setText("Quinoa");
    editor().saveButton()->click();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->first);
    EXPECT_EQ(result->second.value("Text").toString(), "Quinoa");
    EXPECT_EQ(result->second.value("LocaleIdentifier").toString(), "en_US");
    EXPECT_EQ(result->second.value("Other").toInt(), 7);
    EXPECT_GE(result->second.value("CreationDate").toDouble(), before);
    EXPECT_LE(result->second.value("CreationDate").toDouble(), Editor::referenceDateSecondsNow());
    EXPECT_FALSE(editor().window()->isVisible());

    // Shown again: empty and not savable; Escape cancels.
    result.reset();
    // The same controller is shown again, so the "Quinoa" typed before must be gone.
    editor().showSheetForWindow(&host, {}, record);
    EXPECT_TRUE(editor().typedTextField()->text().isEmpty());
    EXPECT_FALSE(editor().saveButton()->isEnabled());
    // Called directly because a click on the disabled button would do nothing; this shows that
    // save() itself refuses an empty field and leaves the completion waiting.
    editor().save(nullptr);  // Return on an empty field
    EXPECT_FALSE(result);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once and needs no keyboard focus, so the result can be checked on the
    // next line.
    QApplication::sendEvent(editor().window(), &escape);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->first);
    EXPECT_FALSE(result->second.contains("Text"));
}

// A character the store cannot carry never reaches the phrase: the field
// drops it as it comes in, and the rest is saved.
TEST_F(VocabularyWindowsTest, TheEditorDropsACharacterTheStoreCannotCarryAndSavesTheRest) {
    std::optional<bool> saved;
    QVariantMap record;
    editor().showSheetForWindow(&host, {}, [&](bool ok, const QVariantMap& r) {
        saved = ok;
        record = r;
    });
    // The escape takes exactly four hex digits, so the text is "ud", U+FFFF, "on". Dropping the
    // middle character leaves "udon".
    editor().typedTextField()->setText(QStringLiteral("ud\uFFFFon"));
    EXPECT_EQ(editor().typedTextField()->text(), "udon");
    editor().saveButton()->click();
    EXPECT_EQ(saved, true);
    EXPECT_EQ(record.value("Text").toString(), "udon");
    // The character is dropped without an alert.
    EXPECT_FALSE(visibleClassicAlert());
}

TEST_F(VocabularyWindowsTest, TheListSortsAddsAndRemovesAndSavesOnlyWhatItMay) {
    std::optional<std::pair<bool, QVariantList>> result;
    list().showSheetForWindow(&host, QVariantList{vocabEntry("tofu"), vocabEntry("Apricot"), vocabEntry("miso"),
                                                  vocabEntry("banana"), vocabEntry("Natto"), vocabEntry("zucchini")},
                              [&](bool saved, const QVariantList& entries) { result = {saved, entries}; });
    ASSERT_TRUE(list().window()->isVisible());
    EXPECT_EQ(list().addRemoveActionBar()->objectName(), "Add-Remove Action Bar");
    EXPECT_EQ(list().saveButton()->objectName(), "Save Button");
    // The order ignores case: by plain character codes "Natto" would come before "banana".
    EXPECT_EQ(shownRows(), (QStringList{"Apricot", "banana", "miso", "Natto", "tofu", "zucchini"}));
    EXPECT_EQ(list().numberOfRowsInTableView(), 6);
    EXPECT_TRUE(audited(list().window()));
    // Nothing is selected yet, so there is nothing to remove.
    EXPECT_FALSE(list().addRemoveActionBar()->isRemoveEnabled());

    // A second showing changes nothing and keeps the pending completion.
    bool secondCalled = false;
    list().showSheetForWindow(&host, QVariantList{}, [&](bool, const QVariantList&) { secondCalled = true; });
    EXPECT_EQ(list().numberOfRowsInTableView(), 6);

    // Rows 1, 2 and 5 go together.
    selectRows({1, 2, 5});
    EXPECT_TRUE(list().addRemoveActionBar()->isRemoveEnabled());
    press(BVPVoiceControlAddRemoveActionBar::removeSegmentIndex());
    // The rows were banana, miso and zucchini. All three positions count from before the removal:
    // taking row 1 out first and then the new row 2 would delete Natto instead of miso.
    EXPECT_EQ(shownRows(), (QStringList{"Apricot", "Natto", "tofu"}));
    // The removal also leaves no selection behind, so a second press cannot take further rows.
    EXPECT_FALSE(list().addRemoveActionBar()->isRemoveEnabled());

    // A new phrase lands in sorted place.
    addThroughEditor("mochi");
    EXPECT_EQ(shownRows(), (QStringList{"Apricot", "mochi", "Natto", "tofu"}));
    // A cancelled editor adds nothing.
    press(BVPVoiceControlAddRemoveActionBar::addSegmentIndex());
    editor().cancel(nullptr);
    EXPECT_EQ(list().numberOfRowsInTableView(), 4);

    list().saveButton()->click();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->first);
    EXPECT_EQ(vocabTexts(result->second), (QStringList{"Apricot", "mochi", "Natto", "tofu"}));
    // Checked after the save, since that is when a second completion would have run had it
    // replaced the first.
    EXPECT_FALSE(secondCalled);
    EXPECT_FALSE(list().vocabSheetIsShown());
}

TEST_F(VocabularyWindowsTest, SavingEmptyNeedsAListThatHadEntries) {
    std::optional<std::pair<bool, QVariantList>> result;
    const auto record = [&](bool saved, const QVariantList& entries) { result = {saved, entries}; };

    list().showSheetForWindow(&host, QVariantList{vocabEntry("a"), vocabEntry("b")}, record);
    selectRows({0, 1});
    press(BVPVoiceControlAddRemoveActionBar::removeSegmentIndex());
    // Emptying a list that had entries is a change worth saving, so the button stays on with no
    // rows left.
    EXPECT_TRUE(list().saveButton()->isEnabled());
    list().save(nullptr);
    ASSERT_TRUE(result && result->first);
    EXPECT_TRUE(result->second.isEmpty());

    result.reset();
    // Starting without entries, an empty list is no change: the button is off and a direct save()
    // does not reach the completion either.
    list().showSheetForWindow(&host, std::nullopt, record);
    EXPECT_FALSE(list().saveButton()->isEnabled());
    list().save(nullptr);
    EXPECT_FALSE(result);
    addThroughEditor("edamame");
    EXPECT_TRUE(list().saveButton()->isEnabled());
    // The added phrase makes saving possible, yet cancelling still reports false.
    list().cancel(nullptr);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->first);
}

TEST_F(VocabularyWindowsTest, AFullListRefusesAnotherPhrase) {
    QVariantList full;
    // Full at the store's own maximum for a language.
    for (int i = 0; i < Platform::Dictation::VoiceControlSettingsStore::kMaximumEntriesPerLocale; ++i)
        full << vocabEntry(QStringLiteral("phrase %1").arg(i));
    // The list holds exactly the maximum, so the very next phrase is the first one too many.
    list().showSheetForWindow(&host, full, [](bool, const QVariantList&) {});
    // The refusal comes at the press itself, before the editor opens, so no phrase is typed in
    // vain.
    press(BVPVoiceControlAddRemoveActionBar::addSegmentIndex());
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("VocabularyImportExport.importOverflowWillOccurAlertTitle"));
    EXPECT_FALSE(editor().window() && editor().window()->isVisible());
    alert->close();
    EXPECT_EQ(list().numberOfRowsInTableView(), int(full.size()));
}

TEST_F(VocabularyWindowsTest, ThePageControllersClassicActionSavesTheListAsTheLanguagesVocabulary) {
    auto& store = dictation().voiceControlSettings();
    // One phrase with a pronunciation, one without, and one in another language: the save must
    // keep the first whole and leave the French one alone.
    store.addEntry("tofu", {"t o f u"}, "en_US");
    store.addEntry("miso", {}, "en_US");
    store.addEntry("pomme", {}, "fr_FR");
    controller().customizeVocabularyPressed(nullptr);
    ASSERT_TRUE(list().vocabSheetIsShown());
    EXPECT_EQ(shownRows(), (QStringList{"miso", "tofu"}));
    // Row 0 is miso, since the list shows the phrases sorted and not in the order they were added.
    selectRows({0});
    press(BVPVoiceControlAddRemoveActionBar::removeSegmentIndex());
    addThroughEditor("natto");
    list().save(nullptr);
    settle();
    QStringList texts;
    QStringList pronounced;
    for (const auto& entry : store.visibleEntries("en_US")) {
        texts << entry.text;
        if (!entry.pronunciations.isEmpty()) pronounced << entry.text;
    }
    // Sorted here so that the check does not depend on the order in which the store returns its
    // entries.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"natto", "tofu"}));
    EXPECT_EQ(pronounced, QStringList{"tofu"}) << "a kept phrase keeps its pronunciation";
    EXPECT_EQ(store.visibleEntries("fr_FR").size(), 1u);

    // Cancel writes nothing.
    controller().customizeVocabularyPressed(nullptr);
    // Both remaining phrases, natto and tofu, leave the sheet's rows, but the store must still
    // hold two after the cancel.
    selectRows({0, 1});
    press(BVPVoiceControlAddRemoveActionBar::removeSegmentIndex());
    list().cancel(nullptr);
    settle();
    EXPECT_EQ(store.visibleEntries("en_US").size(), 2u);
}
