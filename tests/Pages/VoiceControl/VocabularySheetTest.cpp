/*
 * Works the vocabulary sheet as a user would, adding, selecting, deleting and re-recording
 * phrases, and compares the list in the model with the entries in the store. The recognition
 * language decides which add dialog opens: en_US brings up a PhoneticVocabularyView, fr_FR a plain
 * form that is one more sheet on the page. A dialog writes to the store and the model's list
 * follows, so the tests call settle() between an action and its check. The limit in the sheet's
 * footer only changes the wording and colour of the count, and phrases can still be added past it.
 */
#include "Pages/VoiceControl/VoiceControlVocabSheet.h"
#include "Platform/Dictation/PhoneticVocabularyView.h"
#include "Platform/Localization.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Vistra/WidgetSupport.h"
#include "VoiceControlPageFixture.h"

#include <QLineEdit>
#include <QLocale>
#include <QPalette>

using Platform::Dictation::PhoneticVocabularyView;

namespace {

class VocabularySheetTest : public VoiceControlPageTest {
protected:
    Platform::Dictation::VoiceControlSettingsStore& store() { return dictation().voiceControlSettings(); }
    Vistra::Inspector openSheet() {
        auto inspect = openVoiceControlPage();
        // EXPECT is used because this helper returns a value, and a fatal ASSERT can stand only in
        // a function that returns void.
        EXPECT_TRUE(inspect.row("AX_VOICE_CONTROL_VOCABULARY").press());
        settle();
        return inspect.sheet();
    }
    // Reads the model's list, which is sorted and covers the current recognition language, while
    // the store keeps entries in the order they were added.
    QStringList listed() {
        QStringList texts;
        for (const auto& entry : model().vocabularyEntries.get()) texts << entry.text;
        return texts;
    }
    // Closes the sheet, makes French the recognition language and opens the
    // sheet's plain add form (French has no pronunciations).
    Vistra::Inspector openFrenchAddForm(Vistra::Inspector& sheet) {
        // The old sheet is closed before the language changes. The caller's inspector is then
        // replaced through the reference, so it goes on pointing at the sheet that is open, while
        // the returned one belongs to the form on top of it.
        sheet.row("AX_OK").press();
        settle();
        prefs().setLocaleIdentifier("fr_FR");
        settle();
        sheet = openSheet();
        EXPECT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
        settle();
        return pageInspector().sheet();
    }
    // Looks through all widgets of the application, since the view is not reached through the
    // page's inspector. Hidden ones are passed over, so a null result also serves the tests as
    // proof that the dialog has closed or never opened.
    PhoneticVocabularyView* phoneticView() {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* view = qobject_cast<PhoneticVocabularyView*>(w); view && view->isVisible()) return view;
        return nullptr;
    }
};

} // namespace

TEST_F(VocabularySheetTest, CountsAgainstTheLimitInTheLocalesNumbers) {
    // The limit itself still belongs to the normal wording; the exceeded text begins one above it.
    EXPECT_EQ(VoiceControlVocabSheet::countFooterKey(1000), "voiceControl.vocabulary.countAndLimit %@ %@");
    EXPECT_EQ(VoiceControlVocabSheet::countFooterKey(1001), "voiceControl.vocabulary.countAndLimit.exceeded %@ %@");
    // Both numbers go through QLocale, so 1001 may appear with a group separator, as in 1,001.
    EXPECT_EQ(VoiceControlVocabSheet::countFooterText(1001),
              Platform::localized("voiceControl.vocabulary.countAndLimit.exceeded %@ %@")
                  .arg(QLocale().toString(1001), QLocale().toString(1000)));
    // An empty list takes the plural wording with a count of 0; a single phrase is named instead
    // of counted.
    EXPECT_EQ(VoiceControlVocabSheet::deleteTitle({}).shown,
              Platform::localized("voiceControl.vocabulary.deleteVocabulary.confirmation.multiple %@").arg("0"));
    EXPECT_EQ(VoiceControlVocabSheet::deleteTitle({"tofu"}).shown,
              Platform::localized("voiceControl.vocabulary.deleteVocabulary.confirmation.single %@").arg("tofu"));
    EXPECT_TRUE(VoiceControlVocabSheet::pronunciationsOffered("en_GB"));
    // The language code is compared with regard to case, so EN_us is turned down where en_GB
    // passes.
    EXPECT_FALSE(VoiceControlVocabSheet::pronunciationsOffered("EN_us"));
    EXPECT_FALSE(VoiceControlVocabSheet::pronunciationsOffered("fr_FR"));
}

TEST_F(VocabularySheetTest, AddsThroughThePhoneticViewAndDeletesTheSelection) {
    store().addEntry("tofu", {}, "en_US");
    store().addEntry("miso", {"m i s o"}, "en_US");
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_EQ(listed(), (QStringList{"miso", "tofu"}));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    // Nothing is selected yet, so there is nothing to remove.
    EXPECT_TRUE(sheet.row("AX_VOCAB_PHRASE_REMOVE").isDisabled());

    // While the add sheet is open, changes elsewhere wait.
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
    settle();
    // The flag is down while the dialog is open. The store takes natto at once, but the list keeps
    // its two phrases until the dialog closes.
    EXPECT_FALSE(model().shouldRespondToUpdateVocabularyEntriesNotification.get());
    store().addEntry("natto", {}, "en_US");
    settle();
    EXPECT_EQ(listed().size(), 2);
    PhoneticVocabularyView* view = phoneticView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->mode(), PhoneticVocabularyView::Mode::TypeAndRecord);
    // Supplies what a recording would have produced; it has to be set before Done is clicked.
    PhoneticVocabularyView::scriptPronunciations({"s e i t a n"});
    view->phraseField()->setText("seitan");
    view->doneButton()->click();
    settle();
    EXPECT_TRUE(model().shouldRespondToUpdateVocabularyEntriesNotification.get());
    // The list catches up in one go: seitan from the dialog and natto, which was held back.
    EXPECT_EQ(listed(), (QStringList{"miso", "natto", "seitan", "tofu"}));
    // The store does not sort, so the phrase added last is at the back, although tofu comes last
    // in the list.
    EXPECT_EQ(store().visibleEntries("en_US").back().pronunciations, QStringList{"s e i t a n"});

    ASSERT_TRUE(sheet.row("voiceControlVocabularyList").set(QStringList{"natto", "tofu"}));
    settle();
    // Pressing the button only opens the confirmation; the phrases go when Delete is pressed in
    // it.
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_REMOVE").press());
    settle();
    ASSERT_TRUE(sheet.alert().isOpen());
    sheet.alert().press(Platform::localized("global.button.delete"));
    settle();
    EXPECT_EQ(listed(), (QStringList{"miso", "seitan"}));
}

TEST_F(VocabularySheetTest, EnglishRowsOfferPronunciationsAndFrenchUsesThePlainForm) {
    store().addEntry("tofu", {}, "en_US");
    store().addEntry("miso", {"m i s o"}, "en_US");
    auto sheet = openSheet();
    // The menu depends on the entry: miso has a pronunciation, which can be recorded again or
    // removed, while tofu can only get its first one.
    EXPECT_EQ(sheet.rowWithText("miso").contextMenu(),
              (QStringList{Platform::localized("voiceControl.vocabulary.rerecordPronunciation"),
                           Platform::localized("voiceControl.vocabulary.removePronunciation")}));
    EXPECT_EQ(sheet.rowWithText("tofu").contextMenu(),
              QStringList{Platform::localized("voiceControl.vocabulary.recordPronunciation")});
    ASSERT_TRUE(sheet.rowWithText("miso").chooseContextMenuItem(
        Platform::localized("voiceControl.vocabulary.removePronunciation")));
    settle();
    ASSERT_TRUE(sheet.alert().isOpen());
    sheet.alert().press(Platform::localized("global.button.remove"));
    settle();
    EXPECT_TRUE(store().visibleEntries("en_US").front().pronunciations.isEmpty());
    sheet.row("AX_OK").press();
    settle();

    prefs().setLocaleIdentifier("fr_FR");
    settle();
    store().addEntry("pomme", {}, "fr_FR");
    settle();
    sheet = openSheet();
    // Pronunciations are not offered for French, which leaves the row without a menu.
    EXPECT_TRUE(sheet.rowWithText("pomme").contextMenu().isEmpty());
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
    settle();
    // Shows that the language switched the dialog: the phonetic view must be absent before the
    // plain form is looked up.
    EXPECT_FALSE(phoneticView());
    auto form = pageInspector().sheet();
    ASSERT_TRUE(form.isOpen());
    EXPECT_TRUE(passesAccessibilityAudit(form.window(), form));
    ASSERT_TRUE(form.row("voiceControlVocabularyPhrase").set(QStringLiteral("poire")));
    form.row("AX_OK").press();
    settle();
    EXPECT_EQ(listed(), (QStringList{"poire", "pomme"}));
}

// A character the store cannot carry never reaches a phrase: the field
// drops it as it is typed, in both add dialogs, English and French, and the
// rest of the phrase is added.
TEST_F(VocabularySheetTest, ACharacterTheStoreCannotCarryIsDroppedAsTypedInTheAddDialogs) {
    // The space after the hex escape ends it and belongs to the phrase, so dropping the control
    // character leaves "soy sauce" with its single space.
    const QString bad = QStringLiteral("soy\x1b sauce");
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
    settle();
    PhoneticVocabularyView* view = phoneticView();
    ASSERT_TRUE(view);
    view->phraseField()->setText(bad);
    // Checked before Done is clicked, which shows that the field does the filtering and not the
    // later step of adding.
    EXPECT_EQ(view->phraseField()->text(), "soy sauce");
    view->doneButton()->click();
    settle();
    EXPECT_FALSE(phoneticView());
    EXPECT_EQ(listed(), QStringList{"soy sauce"});

    auto form = openFrenchAddForm(sheet);
    ASSERT_TRUE(form.isOpen());
    ASSERT_TRUE(form.row("voiceControlVocabularyPhrase").set(bad));
    EXPECT_EQ(form.row("voiceControlVocabularyPhrase").value().toString(), "soy sauce");
    EXPECT_TRUE(passesAccessibilityAudit(form.window(), form));
    form.row("AX_OK").press();
    settle();
    // One sheet left means that the form has closed and the vocabulary sheet beneath it is still
    // open.
    EXPECT_EQ(pageInspector().openSheetCount(), 1);
    // This is the French entry: the list follows the recognition language, so the English phrase
    // of the same text is not in it.
    EXPECT_EQ(listed(), QStringList{"soy sauce"});
}

// Re-recording with nothing recorded cannot erase what is stored: Done
// waits for a recording.
TEST_F(VocabularySheetTest, ReRecordingKeepsThePronunciationUntilSomethingIsRecorded) {
    store().addEntry("miso", {"m i s o"}, "en_US");
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.rowWithText("miso").chooseContextMenuItem(
        Platform::localized("voiceControl.vocabulary.rerecordPronunciation")));
    settle();
    PhoneticVocabularyView* view = phoneticView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->mode(), PhoneticVocabularyView::Mode::RecordOnly);
    EXPECT_FALSE(view->doneButton()->isEnabled());
    // Qt ignores click() on a disabled button, so this has no effect and the same view can be used
    // further down.
    view->doneButton()->click();
    settle();
    EXPECT_EQ(store().visibleEntries("en_US").front().pronunciations, QStringList{"m i s o"});

    // The view is already open here, so the arrival of a recording is what enables Done.
    PhoneticVocabularyView::scriptPronunciations({"m ii s oo"});
    ASSERT_TRUE(view->doneButton()->isEnabled());
    view->doneButton()->click();
    settle();
    EXPECT_FALSE(phoneticView());
    // The new recording takes the place of the old one and is not added beside it.
    EXPECT_EQ(store().visibleEntries("en_US").front().pronunciations, QStringList{"m ii s oo"});
}

TEST_F(VocabularySheetTest, TheCountTurnsRedPastTheLimit) {
    std::vector<Platform::Dictation::VocabularyEntry> entries;
    // One more than the limit of 1000, the smallest count that turns the footer to its exceeded
    // form.
    for (int i = 0; i < 1001; ++i) entries.push_back({QStringLiteral("phrase %1").arg(i), {}, "en_US", {}});
    ASSERT_TRUE(store().replaceVisibleEntries("en_US", entries));
    settle();
    auto sheet = openSheet();
    auto count = sheet.row("voiceControlVocabularyCount");
    ASSERT_TRUE(count.exists());
    EXPECT_EQ(count.text(), VoiceControlVocabSheet::countFooterText(1001));
    const QPalette palette = count.widget()->palette();
    // The expected colour is worked out from the label's own palette, so the comparison does not
    // rest on one fixed shade of red.
    EXPECT_EQ(palette.color(QPalette::WindowText), Vistra::criticalTextColor(palette));
}

// Return in either add dialog adds the typed phrase.
TEST_F(VocabularySheetTest, ReturnInTheAddDialogAddsThePhrase) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
    settle();
    PhoneticVocabularyView* view = phoneticView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->doneButton()->text(), Platform::localized("global.button.add"));
    // Return in a dialog presses its default button, so Add must be the default and Cancel must
    // not be, or the key would throw the phrase away.
    EXPECT_TRUE(view->doneButton()->isDefault());
    EXPECT_FALSE(view->cancelButton()->isDefault());
    view->phraseField()->setText("tempeh");
    tapKey(view->phraseField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(phoneticView());
    EXPECT_EQ(listed(), QStringList{"tempeh"});

    auto form = openFrenchAddForm(sheet);
    ASSERT_TRUE(form.isOpen());
    ASSERT_TRUE(form.row("voiceControlVocabularyPhrase").set(QStringLiteral("poire")));
    // The key has to go to the real line edit, so the control is taken out of its row and checked
    // before use.
    auto* field = qobject_cast<QLineEdit*>(form.row("voiceControlVocabularyPhrase").control());
    ASSERT_TRUE(field);
    tapKey(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(pageInspector().openSheetCount(), 1);
    EXPECT_EQ(listed(), QStringList{"poire"});
}

// The count's limit stops nothing: at it, Add adds in either dialog and the
// count turns red.
TEST_F(VocabularySheetTest, PhrasesAreAddedPastTheLimitAndTheCountSaysSo) {
    constexpr int limit = BVPVoiceControlViewModel::maximumNumberOfAllowedVocabularyEntries;
    // ASSERT is allowed here because the lambda returns void, but a failure in it leaves only the
    // lambda and the test goes on.
    const auto fill = [&](const QString& locale, int count) {
        std::vector<Platform::Dictation::VocabularyEntry> entries;
        for (int i = 0; i < count; ++i) entries.push_back({QStringLiteral("phrase %1").arg(i), {}, locale, {}});
        ASSERT_TRUE(store().replaceVisibleEntries(locale, entries));
        settle();
    };
    fill("en_US", limit);
    auto sheet = openSheet();
    // Exactly at the limit the footer keeps its normal wording, and the add button below must stay
    // enabled.
    EXPECT_EQ(sheet.row("voiceControlVocabularyCount").text(), VoiceControlVocabSheet::countFooterText(limit));
    ASSERT_FALSE(sheet.row("AX_VOCAB_PHRASE_ADD").isDisabled());
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
    settle();
    PhoneticVocabularyView* view = phoneticView();
    ASSERT_TRUE(view);
    view->phraseField()->setText("tempeh");
    view->doneButton()->click();
    settle();
    EXPECT_FALSE(phoneticView());
    // The store is checked as well as the label, so a footer that merely counted up would not
    // pass.
    EXPECT_EQ(store().visibleEntries("en_US").size(), std::size_t(limit + 1));
    const auto count = sheet.row("voiceControlVocabularyCount");
    EXPECT_EQ(count.text(), VoiceControlVocabSheet::countFooterText(limit + 1));
    EXPECT_EQ(count.widget()->palette().color(QPalette::WindowText), Vistra::criticalTextColor(count.widget()->palette()));

    // The French entries are put in place while the English sheet is still open; the helper closes
    // it and switches the language afterwards.
    fill("fr_FR", limit);
    auto form = openFrenchAddForm(sheet);
    ASSERT_TRUE(form.isOpen());
    ASSERT_TRUE(form.row("voiceControlVocabularyPhrase").set(QStringLiteral("poire")));
    form.row("AX_OK").press();
    settle();
    // Each language is counted by itself, so the plain form also takes French one past the limit,
    // whatever English already holds.
    EXPECT_EQ(store().visibleEntries("fr_FR").size(), std::size_t(limit + 1));
}
