/*
 * Drives the live-speech page and its category sheets through their rows: an Inspector finds a row
 * by its identifier, operates it, and the result is checked in the rows, the view model and the
 * phrase store. The usual path is to store categories, build the page with showPage(), press a
 * category's row and work in the sheet that opens. settle() stands between an action and the
 * checks that depend on its notices, focus changes or windows. Some tests write as another process
 * would, to show that the page follows, or that an action on outdated data fails properly. The
 * session tests at the end go through several edits on a single page, so that each step meets what
 * the earlier ones stored.
 */
#include "LiveSpeechPageFixture.h"
#include "Framework/BVPSymbolIcons.h"
#include "Pages/LiveSpeech/CategoryPhrasesSheet.h"
#include "Pages/LiveSpeech/CategorySymbolSource.h"
#include "Pages/LiveSpeech/CategoryView.h"
#include "Pages/LiveSpeech/CreateCategoryView.h"
#include "Pages/LiveSpeech/SavedPhrasesEditView.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Platform/Support/BVLiveSpeech.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/ShownName.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <gtest/gtest.h>

using Vistra::Inspector;

namespace {
// The identifier of a category's row ends in the category's name, so this row exists only where a
// test has added a category named Work.
constexpr char kWorkRow[] = "AX_LIVE_SPEECH_CATEGORY_DETAIL.Work";

// Keeps the order of the list, so one comparison checks both which categories there are and how
// they are sorted.
QStringList categoryNames(const std::vector<Platform::LiveSpeechCategory>& categories) {
    QStringList out;
    for (const auto& c : categories) out << c.localizedName;
    return out;
}
} // namespace

TEST_F(LiveSpeechPageTest, TheSettingsReadAndWriteTheStoreAndFollowAnotherWriter) {
    addCategory("Work");
    const Inspector page = showPage();
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    EXPECT_FALSE(page.row("AX_LIVE_SPEECH_ENABLED").isOn());
    EXPECT_EQ(page.row("AX_LIVE_SPEECH_FONT_SIZE").value().toDouble(), 32.0);
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_ENABLED").set(true));
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.undoText(), QString());  // the switch's undo step has no name
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_FONT_SIZE").set(40.0));
    settle();
    // Read through the support functions instead of the rows, so the values must have left the
    // page.
    EXPECT_TRUE(BVLiveSpeechEnabled());
    EXPECT_EQ(BVLiveSpeechFontSize(), 40.0);

    // Both values differ from what the page has just set, so a page that missed the notice would
    // still show the switch on and 40.0.
    writeAsAnotherProcess(services(), {{"liveSpeechEnabled", false}, {"liveSpeechFontSize", 60.0}},
                          BVDomainLiveSpeechSettingsDidChangeNotification);
    Store::addCategory("Elsewhere", "car.fill");
    settle();
    EXPECT_FALSE(page.row("AX_LIVE_SPEECH_ENABLED").isOn());
    EXPECT_EQ(page.row("AX_LIVE_SPEECH_FONT_SIZE").value().toDouble(), 60.0);
    EXPECT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Elsewhere").isShown());  // the store's notice re-reads them
}

TEST_F(LiveSpeechPageTest, ForcedSettingsLockTheirRowsAndKeepTheirValue) {
    // Forced before the page is built, so the rows have to come up locked.
    forceAccessibilityValues(services(), {{"liveSpeechEnabled", true}, {"liveSpeechFontSize", 50.0}});
    const Inspector page = showPage();
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page, {"AX_LIVE_SPEECH_ENABLED", "AX_LIVE_SPEECH_FONT_SIZE"}));
    EXPECT_TRUE(page.row("AX_LIVE_SPEECH_ENABLED").isOn());
    EXPECT_TRUE(page.row("AX_LIVE_SPEECH_ENABLED").isDisabled());
    EXPECT_TRUE(page.row("AX_LIVE_SPEECH_FONT_SIZE").isDisabled());
    // Goes to the model directly, because the locked row cannot be operated; the refusal must hold
    // below the widgets too.
    model().setEnabled(false);  // refused
    settle();
    EXPECT_TRUE(page.row("AX_LIVE_SPEECH_ENABLED").isOn());
    // Locking goes by setting: a row whose own setting is not forced stays usable on the same
    // page.
    EXPECT_FALSE(page.row("AX_LIVE_SPEECH_PREFERRED_LANGUAGE").isDisabled());
}

TEST_F(LiveSpeechPageTest, TheVoiceFollowsTheLanguageAndIsStoredOnlyWhenItChanges) {
    const Inspector page = showPage();
    const QString system = Platform::SpeechVoicePreferences::systemLocaleLanguage();
    // The binding ties the model's current voice language to the voice map: reading looks up the
    // entry of that language, and writing replaces it. With no map stored it answers "system".
    auto voice = BVPLiveSpeechViewVistra::voiceBinding(model());
    EXPECT_EQ(voice.get(), "system");  // no map
    voice.set("voice-a");
    EXPECT_EQ(BVLiveSpeechLanguageVoiceSelections(), (QMap<QString, QString>{{system, "voice-a"}}));

    Platform::LogCapture log;
    int posts = 0;
    // Counting starts after "voice-a" has been stored, so only a needless second write would show
    // up.
    const auto counting = services().distributedCenter().observe(
        QString::fromLatin1(BVDomainLiveSpeechSettingsDidChangeNotification),
        [&posts](const Platform::Notification&) { ++posts; });
    voice.set("voice-a");  // the same choice writes nothing
    EXPECT_EQ(posts, 0);

    model().preferredLanguage = QStringLiteral("fr-CA");
    settle();
    EXPECT_EQ(model().preferredLanguageForVoice.get(), "fr-CA");
    // The language code drops the region, but the map stays keyed by the full tag, as the lookup
    // of "fr-CA" below shows.
    EXPECT_EQ(BVPLiveSpeechViewVistra::languageCode(model().preferredLanguageForVoice.get()), "fr");
    EXPECT_EQ(voice.get(), QString());  // the empty voice the language update stores, not "system"
    voice.set("system");
    settle();
    EXPECT_EQ(BVLiveSpeechLanguageVoiceSelections()->value("fr-CA"), "system");
    EXPECT_EQ(page.row("AX_LIVE_SPEECH_VOICE_SELECTION").value().toString(), "system");
}

TEST_F(LiveSpeechPageTest, TheSwitchDescriptionPutsTheSymbolForItsFirstBracketedPart) {
    struct Case {
        const char* name;
        QString text;
        bool split;
        QString before, after;
    };
    // Only the first bracketed part is replaced: "A [x] b [y] c" gives "A " and " b [y] c", with
    // the second pair left as text. A bracket that is never closed leaves the whole text unsplit.
    // The accent and the emoji put characters of several code units before the bracket, where a
    // wrong offset would cut in the wrong place.
    const Case cases[] = {
        {"one", "Press [key] to speak", true, "Press ", " to speak"},
        {"two", "A [x] b [y] c", true, "A ", " b [y] c"},
        {"combining and emoji", QString::fromUtf8("Cafe\u0301 \U0001F600 [k] end"), true,
         QString::fromUtf8("Cafe\u0301 \U0001F600 "), " end"},
        {"none", "No brackets", false, {}, {}},
        {"unclosed", "Open [only", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parts = BVPLiveSpeechViewVistra::splitToggleDescription(c.text);
        ASSERT_EQ(parts.has_value(), c.split);
        // A text that is not split has no parts to read.
        if (!parts) continue;
        EXPECT_EQ(parts->before, c.before);
        EXPECT_EQ(parts->after, c.after);
    }
}

TEST_F(LiveSpeechPageTest, TheSwitchDescriptionIsOneParagraphWithTheSymbolAmongItsWords) {
    showPage();
    QList<QLabel*> holding;  // the labels showing words of the description
    // The two fragments come from either side of the symbol, so a description built from separate
    // labels would be found twice and fail the count below.
    for (QLabel* label : pageWidget().findChildren<QLabel*>())
        if (label->isVisibleTo(&pageWidget()) &&
            (label->text().contains("Type what you want") || label->text().contains("from the menu bar")))
            holding << label;
    ASSERT_EQ(holding.size(), 1);  // not a column of words on each side of the symbol
    QLabel* description = holding.front();
    // The label's text contains an image, which a screen reader cannot read out, so the accessible
    // name has to be a full sentence in words.
    EXPECT_EQ(description->accessibleName(), "Type what you want to say and have it spoken aloud. Open Live Speech "
                                             "with the Live Speech key or from the menu bar.");
    // The symbol is drawn among the words.
    static const QRegularExpression embedded(QStringLiteral("<img src=\"data:image/png;base64,([^\"]+)\""));
    const QRegularExpressionMatch match = embedded.match(description->text());
    ASSERT_TRUE(match.hasMatch()) << description->text().toStdString();
    const QImage symbol = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()));
    ASSERT_FALSE(symbol.isNull());
    // An image can decode and still be blank, so at least one nearly opaque pixel is looked for
    // (alpha above 200 out of 255).
    bool drawn = false;
    for (int y = 0; y < symbol.height() && !drawn; ++y)
        for (int x = 0; x < symbol.width() && !drawn; ++x) drawn = symbol.pixelColor(x, y).alpha() > 200;
    EXPECT_TRUE(drawn);
    // It wraps as one text, across the width it is given.
    EXPECT_GT(description->heightForWidth(150), description->heightForWidth(2000));
    // A wrapping label can suggest a very narrow width; this one has to ask for a reasonable line
    // length.
    EXPECT_GT(description->sizeHint().width(), 300);
}

TEST_F(LiveSpeechPageTest, ARefusedWriteIsToldOverTheSheetOrThePage) {
    addCategory("Work", {"Tea"});
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kWorkRow).press());
    settle();
    // Set by hand in place of a failed write, so that only the way a refusal is told is tested
    // here.
    model().storeRefusal = QStringLiteral("“Tea” could not be saved in Work.");
    settle();
    // While a sheet is open the alert belongs to the sheet; in the second half, with the sheet
    // closed, it belongs to the page.
    ASSERT_TRUE(page.sheet().alert().isOpen());
    EXPECT_EQ(page.sheet().alert().title(), "The change could not be saved");
    EXPECT_EQ(page.sheet().alert().message(), "“Tea” could not be saved in Work.");
    ASSERT_TRUE(page.sheet().alert().press("OK"));
    settle();
    // Answering the alert has to clear the refusal in the model as well.
    EXPECT_EQ(model().storeRefusal.get(), QString());
    // Without a category name behind it, this identifier is the sheet's own row that closes it.
    ASSERT_TRUE(page.sheet().row("AX_LIVE_SPEECH_CATEGORY_DETAIL").press());
    settle();

    // A category the store refuses to make: told over the page once its sheet has closed.
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_ADD_CATEGORY").press());
    settle();
    model().selectedCategoryName = QStringLiteral("Trips");
    model().selectedCategorySymbol = QString();  // the store refuses a category without a symbol
    // Saves through a view made for this one call. It works on the same model as the open sheet,
    // so the sheet closes although the store makes no category.
    CreateCategoryView{model()}.saveCategory();
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    ASSERT_TRUE(page.alert().isOpen());
    EXPECT_EQ(page.alert().message(), "The category “Trips” could not be saved.");
    ASSERT_TRUE(page.alert().press("OK"));
    settle();
    EXPECT_FALSE(page.alert().isOpen());
}

TEST_F(LiveSpeechPageTest, CategoryRowsOpenTheirSheetWhichOffersWhatTheCategoryAllows) {
    const QString work = addCategory("Work", {"a", "b", "c"});
    const Inspector page = showPage();
    EXPECT_EQ(categoryNames(model().savedCategories), (QStringList{"Recents", "Saved", "Work"}));
    ASSERT_TRUE(page.row(kWorkRow).isShown());
    EXPECT_EQ(page.row(kWorkRow).accessibleName(), "Work");

    // limit marks the recents sheet, which offers the count but no way to add a phrase.
    // editAndDelete marks a category of the user's; the built-in ones offer neither.
    struct Case {
        const char* row;
        bool limit, editAndDelete;
    };
    // Work has to remain the last case, because the checks after the loop look at what its sheet
    // leaves in the model.
    for (const Case& c : {Case{"AX_LIVE_SPEECH_CATEGORY_DETAIL.Recents", true, false},
                          Case{"AX_LIVE_SPEECH_CATEGORY_DETAIL.Saved", false, false}, Case{kWorkRow, false, true}}) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(page.row(c.row).press());
        settle();
        Inspector sheet = page.sheet();
        ASSERT_TRUE(sheet.isOpen());
        EXPECT_EQ(sheet.row("AX_LIVE_SPEECH_RECENTS_LIMIT").exists(), c.limit);
        EXPECT_EQ(sheet.row("AX_LIVE_SPEECH_EDIT_CATEGORY").exists(), c.editAndDelete);
        EXPECT_EQ(sheet.row("AX_LIVE_SPEECH_DELETE_CATEGORY").exists(), c.editAndDelete);
        EXPECT_EQ(sheet.row("AX_SPEECH_PHRASE_ADD").exists(), !c.limit);
        EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
        ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_DETAIL").press());
        settle();
        EXPECT_FALSE(page.sheet().isOpen());
        // The model's flag has to fall together with the window.
        EXPECT_FALSE(model().showingPhrasesSheet);
    }
    // Closing the sheet does not reset the model: it still holds the category opened last and its
    // three phrases.
    EXPECT_EQ(model().editingCategory->categoryIdentifier, work);
    EXPECT_EQ(model().currentCategoryName.get(), "Work");
    EXPECT_EQ(model().savedCategoryPhrases->size(), 3u);
}

TEST_F(LiveSpeechPageTest, TheRecentsLimitIsStoredAtOnce) {
    const Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Recents").press());
    settle();
    Inspector sheet = page.sheet();
    EXPECT_EQ(sheet.row("AX_LIVE_SPEECH_RECENTS_LIMIT").options(), (QStringList{"10", "50", "100", "None"}));
    // set() takes the count an option stands for, not its position or title: 1 is the option
    // titled "None", which is listed last.
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_RECENTS_LIMIT").set(1));
    // Read without settle(), so the count must have been stored within the call itself.
    EXPECT_EQ(Store::maximumPreferredPhraseCount(), 1);
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_RECENTS_LIMIT").set(100));
    EXPECT_EQ(Store::maximumPreferredPhraseCount(), 100);
}

TEST_F(LiveSpeechPageTest, DeletingACategoryAsksWithItsPhraseCountThenClosesTheSheet) {
    addCategory("Work", {"a", "b", "c"});
    addCategory("Alpha");
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kWorkRow).press());
    settle();
    ASSERT_TRUE(page.sheet().row("AX_LIVE_SPEECH_DELETE_CATEGORY").press());
    settle();
    ASSERT_TRUE(page.sheet().alert().isOpen());
    // The count in the message is that of the stored phrases: a, b and c.
    EXPECT_EQ(page.sheet().alert().message(), "This category and its 3 phrases will be deleted.");
    ASSERT_TRUE(page.sheet().alert().press("Cancel"));
    settle();
    EXPECT_TRUE(page.sheet().isOpen());
    EXPECT_FALSE(model().showingDeleteAlert);
    // Two built-in categories and the two added here, so Cancel has deleted nothing.
    EXPECT_EQ(Store::categories().size(), 4u);

    ASSERT_TRUE(page.sheet().row("AX_LIVE_SPEECH_DELETE_CATEGORY").press());
    settle();
    ASSERT_TRUE(page.sheet().alert().press("Delete Category"));
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    // The model's list has to follow the deletion, not only the store, because the rows are made
    // from it.
    EXPECT_EQ(categoryNames(model().savedCategories), (QStringList{"Recents", "Saved", "Alpha"}));
    EXPECT_FALSE(page.row(kWorkRow).exists());
}

TEST_F(LiveSpeechPageTest, AFailedMoveAsksAndItsDeleteClosesTheSheet) {
    const QString work = addCategory("Work", {"Hello", "Bye"});
    const QString home = addCategory("Home");
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kWorkRow).press());
    settle();
    Inspector sheet = page.sheet();
    // The menu offers Saved and the user's categories, the phrase's own among them; Recents is not
    // something a phrase can be moved to.
    EXPECT_EQ(sheet.row("AX_LIVE_SPEECH_MOVE_PHRASE").options(), (QStringList{"Saved", "Home", "Work"}));
    EXPECT_EQ(sheet.row("AX_LIVE_SPEECH_MOVE_PHRASE").accessibleRole(), int(QAccessible::ButtonMenu));
    // No phrase is chosen yet, so the menu shows what it does. Once one is chosen it shows that
    // phrase's category.
    EXPECT_EQ(sheet.row("AX_LIVE_SPEECH_MOVE_PHRASE").text(), "Move to Category");

    // Taking the focus selects the row: Tab reaches the phrase, then remove or move.
    QWidget* first = sheet.row(LiveSpeechPhraseFieldKey(0)).control();
    // A widget gets its focus event only in an active window, and that event is what selects the
    // row.
    QApplication::setActiveWindow(first->window());
    first->setFocus();
    settle();
    EXPECT_FALSE(sheet.row("AX_SPEECH_PHRASE_REMOVE").isDisabled());
    EXPECT_EQ(sheet.row("AX_LIVE_SPEECH_MOVE_PHRASE").text(), "Work");

    // Another process took the phrase out meanwhile: the move fails.
    writeValuesAsAnotherProcess(
        services(), Store::domain,
        {{Store::categoriesKey, QVariantList{QVariantMap{{"Identifier", work}, {"Name", "Work"}, {"Symbol", "car.fill"},
                                                          {"Phrases", QVariantList{QVariantMap{{"Text", "Bye"}}}}},
                                             QVariantMap{{"Identifier", home}, {"Name", "Home"}, {"Symbol", "car.fill"}}}}});
    // The sheet still lists "Hello", but the stored Work now holds only "Bye", so the store finds
    // nothing to move.
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_MOVE_PHRASE").chooseMenuItem("Home"));
    settle();
    ASSERT_TRUE(sheet.alert().isOpen());
    EXPECT_EQ(sheet.alert().title(), "The phrase could not be moved");
    // The list waits for the answer: Delete takes the phrase whose move failed.
    EXPECT_EQ(sheet.row("AX_LIVE_SPEECH_MOVE_PHRASE").text(), "Work");
    // The phrase has already gone from the store, so this deletion has nothing left to take. It
    // must still close the sheet and leave "Bye" alone.
    ASSERT_TRUE(page.sheet().alert().press("Delete Phrase"));
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_EQ(storedTexts(work), QStringList{"Bye"});
}

// With a phrase chosen the move menu shows the phrase's category, and a
// screen reader hears what it does with that category as its value, never
// the category's name as the control's.
TEST_F(LiveSpeechPageTest, TheMoveMenuIsNamedByWhatItDoesWithThePhrasesCategoryAsItsValue) {
    addCategory("Work", {"Hello"});
    addCategory("Home");
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kWorkRow).press());
    settle();
    const Inspector sheet = page.sheet();
    QWidget* first = sheet.row(LiveSpeechPhraseFieldKey(0)).control();
    QApplication::setActiveWindow(first->window());
    first->setFocus();
    settle();
    const Vistra::Row move = sheet.row("AX_LIVE_SPEECH_MOVE_PHRASE");
    ASSERT_EQ(move.text(), "Work");
    EXPECT_EQ(move.accessibleName(), "Move to Category");
    EXPECT_EQ(move.accessibleValue(), "Work");
    // Audited with a phrase chosen, the state in which the shown text and the accessible name
    // differ.
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

TEST_F(LiveSpeechPageTest, TheMoveMenuShowsEachCategorysSymbolBeforeItsName) {
    addCategory("Work", {"Hello"}, "car.fill");
    addCategory("Home", {}, "house.fill");
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kWorkRow).press());
    settle();
    QWidget* button = page.sheet().row("AX_LIVE_SPEECH_MOVE_PHRASE").control();
    ASSERT_NE(button, nullptr);
    auto* menu = button->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction* item : menu->actions()) {
        titles << item->text();
        // An icon that could not be made would be null, and the entry would show its name alone.
        EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
    }
    EXPECT_EQ(titles, (QStringList{"Saved", "Home", "Work"}));
    // Home is entry 1, after Saved. QIcon has no comparison by value, so both icons are drawn at
    // the same size and the images compared.
    const QImage home = menu->actions().at(1)->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(home, BVPSymbolIcons::icon("house.fill").pixmap(16, 16).toImage());
}

// The new row holds the new-phrase text, selected in its focused field:
// typing replaces it, and Return stores the phrase with the sheet left open.
TEST_F(LiveSpeechPageTest, ANewPhraseRowHoldsTheNewPhraseTextThatTypingReplaces) {
    const QString work = addCategory("Work", {"Hello"});
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kWorkRow).press());
    settle();
    ASSERT_TRUE(page.sheet().row("AX_SPEECH_PHRASE_ADD").press());
    settle();
    // "Hello" is row 0, so the new row is row 1.
    auto* field = qobject_cast<QLineEdit*>(page.sheet().row(LiveSpeechPhraseFieldKey(1)).control());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "New Phrase");
    EXPECT_EQ(field->selectedText(), "New Phrase");
    EXPECT_EQ(storedTexts(work), QStringList{"Hello"});  // stored by its first commit
    QApplication::setActiveWindow(field->window());
    // setFocus() without a reason selects nothing in a QLineEdit, so what typing replaces is the
    // selection the new row came with.
    field->setFocus();
    typeLiveSpeechText(field, "Water please");
    tapKey(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(storedTexts(work), (QStringList{"Hello", "Water please"}));
    EXPECT_TRUE(page.sheet().isOpen());
}

TEST_F(LiveSpeechPageTest, ClosingTheSheetCommitsTheEditTypedLast) {
    const QString work = addCategory("Work", {"Hello"});
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kWorkRow).press());
    settle();
    auto* field = qobject_cast<QLineEdit*>(page.sheet().row(LiveSpeechPhraseFieldKey(0)).control());
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Without this the typed letters would be added to "Hello" instead of replacing it.
    field->selectAll();
    typeLiveSpeechText(field, "Hi");
    settle();
    // Return has not been pressed, so typing alone must not have stored anything.
    EXPECT_EQ(storedTexts(work), QStringList{"Hello"});
    // This press is the only commit the edit gets; an edit still pending when the sheet closes
    // must not be lost.
    ASSERT_TRUE(page.sheet().row("AX_LIVE_SPEECH_CATEGORY_DETAIL").press());
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_EQ(storedTexts(work), QStringList{"Hi"});
}

TEST_F(LiveSpeechPageTest, ALongCategoryNameIsCutWhereItShowsAndWholeInItsTooltipAndName) {
    // Six hundred wide letters, enough to push the page far past the 1000 pixels checked below if
    // the name were shown uncut.
    const QString name = QString(600, u'w');
    const QString work = addCategory(name, {"Hello"});
    ASSERT_FALSE(work.isEmpty());
    const Inspector page = showPage();
    Vistra::Row row = page.row(QStringLiteral("AX_LIVE_SPEECH_CATEGORY_DETAIL.") + name);
    ASSERT_TRUE(row.isShown());
    EXPECT_EQ(row.accessibleName(), name);
    EXPECT_EQ(row.control()->toolTip(), name);
    // Compared with what shownName() itself gives, so the row and the move menu below are held to
    // the same way of cutting.
    EXPECT_EQ(row.text(), Vistra::shownName(name).shown);
    EXPECT_LT(row.text().size(), 100);
    EXPECT_LT(pageWidget().sizeHint().width(), 1000);

    // In its sheet the heading shows it whole (wrapped); once a phrase is
    // chosen, the move menu's title shows it cut.
    ASSERT_TRUE(row.press());
    settle();
    Inspector sheet = page.sheet();
    QWidget* first = sheet.row(LiveSpeechPhraseFieldKey(0)).control();
    QApplication::setActiveWindow(first->window());
    first->setFocus();
    settle();
    const Vistra::Row move = sheet.row("AX_LIVE_SPEECH_MOVE_PHRASE");
    EXPECT_EQ(move.text(), Vistra::shownName(name).shown);
    EXPECT_EQ(move.accessibleName(), "Move to Category");   // named by what it does
    EXPECT_EQ(move.accessibleValue(), name);
    EXPECT_EQ(move.control()->toolTip(), name);
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    // Looked up by the full name, so a heading that had been cut would not be found.
    EXPECT_TRUE(sheet.rowWithText(name).isShown());
    // The heading holds all 600 letters and therefore has to wrap, or it would set the width of
    // the window.
    EXPECT_LT(sheet.window()->sizeHint().width(), 1000);
}

// The footer telling a phrase is in the category already: pink, at most two
// lines however narrow, and keeping its place while it is not shown.
TEST_F(LiveSpeechPageTest, ThePhraseTakenFooterIsPinkInAtMostTwoLinesAndKeepsItsPlace) {
    addCategory("Work", {"Hello", "Bye"});
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kWorkRow).press());
    settle();
    const Inspector sheet = page.sheet();
    const QString text = Platform::localized("liveSpeech.phrase.exists");
    QLabel* footer = nullptr;
    // The footer is found by its localized text. findChildren() also returns hidden widgets, which
    // is needed as the footer is not shown yet.
    for (QLabel* label : sheet.window()->findChildren<QLabel*>())
        if (label->text() == text) footer = label;
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isHidden());
    // Keeping its size while hidden stops the rows around it from jumping when the message
    // appears.
    EXPECT_TRUE(footer->sizePolicy().retainSizeWhenHidden());
    model().isPhraseTaken = true;
    settle();
    EXPECT_TRUE(footer->isVisible());
    const QColor colour = footer->palette().color(QPalette::WindowText);
    // Pink is taken as a hue from 300 to 340 with a saturation above 0.4. A grey has the hue -1 in
    // Qt and fails the first condition.
    EXPECT_TRUE(colour.hslHue() >= 300 && colour.hslHue() <= 340 && colour.hslSaturationF() > 0.4f)
        << colour.name().toStdString();
    // The height a label reports includes its contents margins, so they are added to the two lines
    // of text.
    const QMargins margins = footer->contentsMargins();
    const int twoLines = 2 * footer->fontMetrics().lineSpacing() + margins.top() + margins.bottom();
    // At 30 pixels the sentence would wrap into far more than two lines if nothing limited it.
    EXPECT_LE(footer->heightForWidth(30), twoLines);
    EXPECT_GE(footer->heightForWidth(30), footer->heightForWidth(2000));   // as tall as it needs, up to two lines
    // A screen reader must still get the whole sentence, even where the narrow label cannot show
    // all of it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(footer)->text(QAccessible::Name), text);
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

namespace {

// Edits made one after another in the category sheets, as a user makes them
// in one session: each sheet must work on what the earlier ones stored.
class LiveSpeechSessionTest : public LiveSpeechPageTest {
protected:
    Inspector openSheet(const Inspector& page, const QString& name) {
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
        // After a failed press the caller still gets what page.sheet() answers.
        EXPECT_TRUE(page.row(QStringLiteral("AX_LIVE_SPEECH_CATEGORY_DETAIL.") + name).press());
        settle();
        return page.sheet();
    }
    void closeSheet(const Inspector& sheet) {
        // Closing also commits an edit still pending in a field, so a caller can read the store
        // right after this.
        EXPECT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_DETAIL").press());
        settle();
    }
    QLineEdit* phraseField(const Inspector& sheet, int index) {
        // Null if the row's control is not a line edit, so callers check it before reading the
        // text.
        return qobject_cast<QLineEdit*>(sheet.row(LiveSpeechPhraseFieldKey(index)).control());
    }
    // Focuses a phrase, which selects its row.
    void selectPhrase(const Inspector& sheet, int index) {
        QLineEdit* field = phraseField(sheet, index);
        // A failed ASSERT ends this helper only; the test that called it goes on with its next
        // step.
        ASSERT_NE(field, nullptr);
        QApplication::setActiveWindow(field->window());
        field->setFocus();
        settle();
    }
    // Adds a row, types the text into it and presses Return.
    void addPhrase(const Inspector& sheet, int index, const QString& text) {
        // The new row comes last, so index must be the number of rows already there: 0 in an empty
        // sheet, 1 after the first phrase.
        ASSERT_TRUE(sheet.row("AX_SPEECH_PHRASE_ADD").press());
        settle();
        selectPhrase(sheet, index);
        typeLiveSpeechText(phraseField(sheet, index), text);
        tapKey(phraseField(sheet, index), Qt::Key_Return);
        settle();
    }
};

} // namespace

TEST_F(LiveSpeechSessionTest, MovingAPhraseBackToACategoryItWasRemovedFromKeepsIt) {
    const QString meals = addCategory("Meals", {"Tea"});
    const Inspector page = showPage();
    Inspector sheet = openSheet(page, "Meals");
    selectPhrase(sheet, 0);
    ASSERT_TRUE(sheet.row("AX_SPEECH_PHRASE_REMOVE").press());
    settle();
    closeSheet(sheet);
    // Meals is empty in the store at this point, so a "Tea" found there later can only have come
    // from the move.
    ASSERT_TRUE(storedTexts(meals).isEmpty());

    sheet = openSheet(page, "Saved");
    addPhrase(sheet, 0, "Tea");
    ASSERT_EQ(storedTexts(Store::savedIdentifier), QStringList{"Tea"});
    // The phrase just added is still the chosen one after Return, so the move needs no new
    // selection.
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_MOVE_PHRASE").chooseMenuItem("Meals"));
    settle();
    // The removal made earlier in the same session must not take the phrase out again when it
    // comes back.
    EXPECT_EQ(storedTexts(meals), QStringList{"Tea"});
    EXPECT_TRUE(storedTexts(Store::savedIdentifier).isEmpty());
}

TEST_F(LiveSpeechSessionTest, DeletingACategoryCountsThePhrasesAddedThisSession) {
    addCategory("Work");
    const Inspector page = showPage();
    Inspector sheet = openSheet(page, "Work");
    addPhrase(sheet, 0, "One");
    addPhrase(sheet, 1, "Two");
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_DELETE_CATEGORY").press());
    settle();
    // The sheet was opened on an empty category, so a count taken at that moment would be 0
    // instead of 2.
    EXPECT_EQ(page.sheet().alert().message(), "This category and its 2 phrases will be deleted.");
    ASSERT_TRUE(page.sheet().alert().press("Cancel"));
    settle();
    closeSheet(page.sheet());

    // Reopened, the sheet shows them and the prompt still counts them.
    sheet = openSheet(page, "Work");
    // Stops the test before the next line would read through a null pointer.
    ASSERT_NE(phraseField(sheet, 1), nullptr);
    EXPECT_EQ(phraseField(sheet, 1)->text(), "Two");
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_DELETE_CATEGORY").press());
    settle();
    // This time the count has to come from phrases loaded on opening, not from ones added in the
    // sheet.
    EXPECT_EQ(page.sheet().alert().message(), "This category and its 2 phrases will be deleted.");
}

TEST_F(LiveSpeechSessionTest, AReopenedSheetShowsTheEditedTextAndRemovesIt) {
    const QString work = addCategory("Work", {"Tea"});
    const Inspector page = showPage();
    Inspector sheet = openSheet(page, "Work");
    selectPhrase(sheet, 0);
    // Selected in full so that the typed text replaces "Tea"; otherwise it would be joined to it.
    phraseField(sheet, 0)->selectAll();
    typeLiveSpeechText(phraseField(sheet, 0), "Tea hot");
    tapKey(phraseField(sheet, 0), Qt::Key_Return);
    settle();
    closeSheet(sheet);
    ASSERT_EQ(storedTexts(work), QStringList{"Tea hot"});

    // Captured from here on, so that only the reopened sheet and its removal can add to the log.
    Platform::LogCapture log;
    sheet = openSheet(page, "Work");
    ASSERT_NE(phraseField(sheet, 0), nullptr);
    EXPECT_EQ(phraseField(sheet, 0)->text(), "Tea hot");
    selectPhrase(sheet, 0);
    ASSERT_TRUE(sheet.row("AX_SPEECH_PHRASE_REMOVE").press());
    settle();
    closeSheet(sheet);
    EXPECT_TRUE(storedTexts(work).isEmpty());
    // A sheet still holding the old "Tea" would ask the store to delete a phrase it no longer has,
    // and the failure would be logged.
    EXPECT_FALSE(log.containsPrefix("BrivelPrefs:Could not delete")) << log.texts().join('\n').toStdString();
}
