/*
 * Drives the phrase list window through its buttons, table and cell editor, and compares two lists
 * as it goes: the window's working copy and the stored list, read back through the options sheet
 * controller. The tests store a starting list before they show the window, which fills its table
 * from it. The fixture is itself the delegate, so the answer given as the window closes lands in a
 * vector that can be compared.
 */
#include "Pages/SpokenContent/BVPSpeechOptionsSheetController.h"
#include "Pages/SpokenContent/BVPSpeechPhraseListWindowController.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include "Support/KeyInput.h"

namespace {

// Members go in reverse order of declaration: editor is destroyed before the window it was shown
// over and before the answers its delegate call appends to.
class SpeechPhraseListWindowTest : public ServicesTest, public BVPSpeechPhraseListWindowControllerDelegate {
protected:
    void windowControllerDidSaveEdits(BVPSpeechPhraseListWindowController*, bool saved) override {
        answers.push_back(saved);
    }
    // An absent list and an empty one both come back empty, so a test that must tell them apart
    // asks getPhraseList() itself.
    QStringList storedPhrases() {
        return BVPSpeechOptionsSheetController::defaultOptionsSheetController().getPhraseList().value_or(QStringList());
    }
    QTableWidget* table() { return editor.findChild<QTableWidget*>("AX_SPEECH_PHRASE_TABLE"); }
    QPushButton* button(const char* id) { return editor.findChild<QPushButton*>(id); }
    // A failed ASSERT can leave the window open; it is closed here while the fixture, its
    // delegate, is still whole.
    void TearDown() override { editor.closeWindow(); }

    std::vector<bool> answers;
    QWidget window;
    BVPSpeechPhraseListWindowController editor;
};

} // namespace

TEST_F(SpeechPhraseListWindowTest, EditsACopyThatOnlyOkStores) {
    BVPSpeechPhraseListWindowController::savePhraseArray(QStringList{"Hello", "Attention"});
    window.show();
    editor.showModalWindowWithDelegate(this, &window);
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->currentRow(), 0);
    for (const char* id : {"AX_SPEECH_PHRASE_ADD", "AX_SPEECH_PHRASE_REMOVE", "AX_SPEECH_PHRASE_CANCEL", "AX_SPEECH_PHRASE_OK"})
        ASSERT_TRUE(button(id)) << id;
    EXPECT_FALSE(table()->accessibleName().isEmpty());

    // Add opens an editor on a new last row; OK keeps what was typed there.
    button("AX_SPEECH_PHRASE_ADD")->click();
    ASSERT_EQ(table()->rowCount(), 3);
    // An item view parents its open cell editor to the viewport, so a line edit found there shows
    // that Add began editing.
    auto* field = table()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    field->setText("Look here");
    // No Enter was pressed: the typed text has to survive the move to row 0 and the removal there.
    table()->selectRow(0);
    button("AX_SPEECH_PHRASE_REMOVE")->click();
    EXPECT_EQ(editor.editingPhrases().first(), "Attention");
    EXPECT_EQ(storedPhrases(), (QStringList{"Hello", "Attention"}));  // nothing stored yet
    button("AX_SPEECH_PHRASE_OK")->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(storedPhrases(), (QStringList{"Attention", "Look here"}));
    EXPECT_EQ(answers, std::vector<bool>{true});

    // Cancel (and Escape) store nothing.
    editor.showModalWindowWithDelegate(this, &window);
    button("AX_SPEECH_PHRASE_ADD")->click();
    button("AX_SPEECH_PHRASE_CANCEL")->click();
    editor.showModalWindowWithDelegate(this, &window);
    tapKey(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(storedPhrases(), (QStringList{"Attention", "Look here"}));
    // One answer per closing: true for OK, false for Cancel, false for Escape.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
}

TEST_F(SpeechPhraseListWindowTest, AnEmptyListIsStoredAsEmpty) {
    BVPSpeechPhraseListWindowController::savePhraseArray(QStringList{"Only"});
    window.show();
    editor.showModalWindowWithDelegate(this, &window);
    button("AX_SPEECH_PHRASE_REMOVE")->click();
    EXPECT_EQ(table()->rowCount(), 0);
    button("AX_SPEECH_PHRASE_REMOVE")->click();  // nothing selected: nothing happens
    button("AX_SPEECH_PHRASE_OK")->click();
    // Checked apart from the contents, since storedPhrases() would also be empty if OK had stored
    // no list.
    ASSERT_TRUE(BVPSpeechOptionsSheetController::defaultOptionsSheetController().getPhraseList().has_value());
    EXPECT_TRUE(storedPhrases().isEmpty());
}

// Remove selects the next phrase (else the one before) and leaves the focus
// on the table, never nowhere.
TEST_F(SpeechPhraseListWindowTest, RemoveSelectsTheNextPhraseAndFocusesTheTable) {
    BVPSpeechPhraseListWindowController::savePhraseArray(QStringList{"One", "Two", "Three"});
    window.show();
    editor.showModalWindowWithDelegate(this, &window);
    table()->selectRow(1);
    button("AX_SPEECH_PHRASE_REMOVE")->setFocus();
    button("AX_SPEECH_PHRASE_REMOVE")->click();
    // "Three" has moved up from row 2 into the gap at row 1. Removing it next leaves no following
    // row, so row 0 is chosen.
    EXPECT_EQ(table()->currentRow(), 1);
    EXPECT_EQ(table()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(editor.focusWidget(), table());
    table()->selectRow(1);
    button("AX_SPEECH_PHRASE_REMOVE")->click();
    EXPECT_EQ(table()->currentRow(), 0);
    EXPECT_EQ(editor.editingPhrases(), QStringList{"One"});
}
