/*
 * Drives the pronunciations sheet through its controls and compares three places: the rows and
 * editor on screen, the manager's list in memory, and the stored preference. Edits and deletions
 * stay in memory until Done or Add writes the whole list; closing without Done drops them.
 * settle() lets the screen and the selection catch up with a change, and the Add test also looks
 * at the moment before it. Records are stored before the sheet is opened, because the manager's
 * list is loaded from the store, and rows are chosen by uuid.
 */
#include "PronunciationSheetFixture.h"
#include "Platform/Localization.h"
#include "Platform/Simulated/ScriptedFilePanels.h"
#include "Pages/SpokenContent/BVPSpokenContentPronunciationDetailView.h"
#include "Support/AccessibilityAudit.h"
#include "Support/MouseInput.h"
#include "Support/PreferenceWriters.h"
#include "Support/RefusingStore.h"
#include "Support/ScopedLocale.h"
#include "Support/TabWalk.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>

namespace {

class PronunciationSheetViewTest : public PronunciationSheetTest {
protected:
    // Key of the list itself. Setting this row to a record's uuid selects that record.
    static constexpr const char* kList = "AX_PRONUNCIATION_LIST";
    QString selectedRow() { return manager().selectedIdentifier->value_or(QUuid()).toString(QUuid::WithoutBraces); }
    bool listed(Vistra::Inspector& sheet, const QString& text) {
        for (const auto& row : sheet.row(kList).children())
            if (row.text() == text) return true;
        return sheet.rowWithText(text).exists();
    }
};

} // namespace

// With nothing stored nothing can be selected, so Remove is disabled and the placeholder text is
// shown.
TEST_F(PronunciationSheetViewTest, EmptyListShowsThePlaceholderAndPassesTheAudit) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.row("AX_SPOKEN_PRONUNCIATIONS_EDIT").exists());
    EXPECT_TRUE(sheet.row("AX_PRONUNCIATION_REMOVE").isDisabled());
    EXPECT_TRUE(sheet.rowWithText(Platform::localized("spokenContent.noCommandSelectedBasic")).isShown());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

TEST_F(PronunciationSheetViewTest, ListsTheSheetsLanguageAndSearchesTheTextOnly) {
    // Two of the four records are exactly "en". Their substitutions differ from their texts, so a
    // search that also matched substitutions would give a wrong count below.
    storePronunciations({pronunciation("brivelpane", "en", "BRIV"), pronunciation("Bonjour", "fr"),
                         pronunciation("other", "en-US"), pronunciation("gif", "en", "jif")});
    auto sheet = openSheet();
    ASSERT_EQ(state().language.get(), "en");
    EXPECT_EQ(state().filteredPronunciations().size(), 2u);  // "en" only: not fr, not en-US
    EXPECT_TRUE(sheet.rowWithText("brivelpane").exists());
    EXPECT_FALSE(sheet.rowWithText("Bonjour").exists());

    struct Search {
        const char* term;
        int matches;
    };
    // "VELP" finds "brivelpane": case is ignored and the match may lie inside the word. "jif" is
    // only the substitution of "gif" and finds nothing. The empty term brings back both English
    // records.
    for (const Search& search : {Search{"VELP", 1}, Search{"jif", 0}, Search{"", 2}, Search{"zzz", 0}}) {
        state().searchTerm = QString::fromLatin1(search.term);
        settle();
        EXPECT_EQ(int(state().filteredPronunciations().size()), search.matches) << search.term;
    }

    // A search that hides the selected record keeps its editor and disables remove.
    state().searchTerm = QString();
    settle();
    // pronunciationsList is the whole list in stored order, not the filtered one; index 0 is
    // "brivelpane" because it was stored first.
    ASSERT_TRUE(sheet.row(kList).set(manager().pronunciationsList->at(0)->id.toString(QUuid::WithoutBraces)));
    settle();
    EXPECT_FALSE(sheet.row("AX_PRONUNCIATION_REMOVE").isDisabled());
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_TEXT").set("brivelpanes"));  // the row follows the editor at once
    settle();
    EXPECT_TRUE(sheet.rowWithText("brivelpanes").exists());
    state().searchTerm = QString("zzz");
    settle();
    EXPECT_TRUE(sheet.row("AX_PRONUNCIATION_REMOVE").isDisabled());
    EXPECT_TRUE(sheet.row("AX_PRONUNCIATION_TEXT").exists());

    // Other languages stay in the list and are saved with it.
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(sheetIsOpen());
    // Four are the two listed records, the French one and the "en-US" one.
    EXPECT_EQ(storedPronunciations().size(), 4);
}

TEST_F(PronunciationSheetViewTest, AddStoresAtOnceAndSelectsTheNewRecordOnALaterTurn) {
    storePronunciations({pronunciation("gif", "en")});
    auto sheet = openSheet();
    state().searchTerm = QString("gif");  // the new empty record does not match
    settle();
    // There is no settle() between the press and the next two checks: they look at the turn in
    // which Add has stored the list but not yet selected the record. A settle() here would run the
    // selection and fail the second check.
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_ADD").press());
    EXPECT_EQ(storedPronunciations().size(), 2);  // stored before the selection
    EXPECT_FALSE(manager().selectedIdentifier->has_value());
    settle();
    ASSERT_TRUE(manager().selectedIdentifier->has_value());
    // The new record takes the sheet's language; with any other it would stay out of the list even
    // after the search is cleared.
    EXPECT_EQ(manager().selectedPronunciation.get()->language.get(), "en");
    EXPECT_TRUE(sheet.row("AX_PRONUNCIATION_TEXT").exists());
    EXPECT_EQ(state().filteredPronunciations().size(), 1u);  // not listed until the search is cleared

    // Edits show in the list at once and reach the store only by Done.
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_TEXT").set("brivel"));
    settle();
    state().searchTerm = QString();
    settle();
    EXPECT_TRUE(sheet.rowWithText("brivel").exists());
    // Index 1 is the added record, which goes behind the one already stored. Its text is still
    // empty in the store while the list on screen shows "brivel".
    EXPECT_EQ(storedPronunciations().at(1).toMap().value("originalString").toString(), "");
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_ACTIVE").set(false));  // disabled, kept
    settle();
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    forgetClosedSheet();
    EXPECT_EQ(storedPronunciations().at(1).toMap().value("originalString").toString(), "brivel");
    EXPECT_FALSE(storedPronunciations().at(1).toMap().value("active").toBool());
}

// Deletion has two stages: the alert's Delete takes the record out of the list in memory, and the
// store follows when the whole list is next written. The first half of the test ends without such
// a write, the second half gets one from Add.
TEST_F(PronunciationSheetViewTest, DeleteAsksFirstAndIsStoredOnlyWithTheList) {
    storePronunciations({pronunciation("gif", "en"), pronunciation("png", "en")});
    auto sheet = openSheet();
    const QString gif = manager().pronunciationsList->at(0)->id.toString(QUuid::WithoutBraces);
    ASSERT_TRUE(sheet.row(kList).set(gif));
    settle();
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_REMOVE").press());
    settle();
    ASSERT_TRUE(sheet.alert().isOpen());
    EXPECT_TRUE(sheet.alert().press(Platform::localized("global.button.cancel")));
    settle();
    EXPECT_EQ(manager().pronunciationsList->size(), 2u);

    // Cancelling kept the selection, so Remove works again without choosing the row anew.
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_REMOVE").press());
    settle();
    ASSERT_TRUE(sheet.alert().press(Platform::localized("global.button.delete")));
    settle();
    EXPECT_EQ(manager().pronunciationsList->size(), 1u);
    EXPECT_FALSE(manager().selectedIdentifier->has_value());
    closeWithoutDone();
    EXPECT_EQ(storedPronunciations().size(), 2);  // no Done: the record stays

    // The new sheet loads its list from the store, so both records are back and index 0 is "gif"
    // again. The inspector is replaced too, as the old one belonged to the closed sheet.
    sheet = openSheet();
    ASSERT_TRUE(sheet.row(kList).set(manager().pronunciationsList->at(0)->id.toString(QUuid::WithoutBraces)));
    settle();
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_REMOVE").press());
    settle();
    ASSERT_TRUE(sheet.alert().press(Platform::localized("global.button.delete")));
    settle();
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_ADD").press());  // stores the removal with the new record
    settle();
    // The size is 2 before and after, so only the texts show that "gif" went and the new empty
    // record came in behind "png".
    const QVariantList list = storedPronunciations();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toMap().value("originalString").toString(), "png");
    EXPECT_EQ(list[1].toMap().value("originalString").toString(), "");
}

TEST_F(PronunciationSheetViewTest, LanguagesComeFromTheVoicesAndAChangeClearsTheSelection) {
    // Option names are compared in English below, so the locale is fixed before the sheet is
    // opened.
    const ScopedDefaultLocale english(QLocale("en_US"));
    storePronunciations({pronunciation("gif", "en"), pronunciation("Bonjour", "fr")});
    auto sheet = openSheet();
    // English voices of two regions give one option; a code without a name gives none.
    ASSERT_TRUE(state().languages->has_value());
    const QStringList options = sheet.row("AX_PRONUNCIATION_LANGUAGE").options();
    EXPECT_EQ(options.count("English"), 1);
    EXPECT_EQ(int(options.size()), 3);  // English, French, German; "qaa" has no name

    ASSERT_TRUE(sheet.row(kList).set(manager().pronunciationsList->at(0)->id.toString(QUuid::WithoutBraces)));
    settle();
    // A search that hides the selected record leaves its editor open; a change of language clears
    // the selection instead.
    state().setLanguage("fr");
    settle();
    EXPECT_FALSE(manager().selectedIdentifier->has_value());
    EXPECT_TRUE(sheet.rowWithText("Bonjour").exists());
    EXPECT_FALSE(sheet.rowWithText("gif").exists());
}

TEST_F(PronunciationSheetViewTest, TheEditorOffersRecordingForEnglishAndPlaysWhatItHas) {
    // The English record starts with neither text nor substitution, which gives the disabled
    // Record button and the silent Play below. The French one serves the last step.
    storePronunciations({pronunciation("", "en", ""), pronunciation("Bonjour", "fr", "bon jour")});
    QDir().mkpath(services().paths().dataHome + "/applications");
    // The file's name without ".desktop" is the application's id, which the application row is set
    // to further down.
    QFile mail(services().paths().dataHome + "/applications/org.example.mail.desktop");
    ASSERT_TRUE(mail.open(QIODevice::WriteOnly));
    mail.write("[Desktop Entry]\nType=Application\nName=Mail\nExec=mail\n");
    // Closing flushes the buffered text, so the entry is on disk before the sheet is opened.
    mail.close();
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row(kList).set(manager().pronunciationsList->at(0)->id.toString(QUuid::WithoutBraces)));
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_RECORD").exists());
    EXPECT_TRUE(sheet.row("AX_PRONUNCIATION_RECORD").isDisabled());
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_TEXT").set("tomato"));
    settle();
    EXPECT_FALSE(sheet.row("AX_PRONUNCIATION_RECORD").isDisabled());

    // Nothing to say yet: Play speaks nothing.
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_PLAY").press());
    settle();
    EXPECT_TRUE(speech().spoken().empty());

    // A transcription applied from the recorder is spoken as IPA; typing drops it.
    auto& record = *manager().selectedPronunciation.get();
    BVPSpokenContentPronunciationDetailView::State detail;
    BVPSpokenContentPronunciationDetailView::applyTranscription(detail, record, "təˈmeɪtoʊ");
    EXPECT_EQ(record.replacementString.get(), "təˈmeɪtoʊ");
    EXPECT_EQ(record.ipa.get(), BVPronunciationIPA::phonetic("təˈmeɪtoʊ"));
    EXPECT_EQ(detail.recordingID.get(), "təˈmeɪtoʊ");
    BVPSpokenContentPronunciationDetailView::play(detail, record);
    settle();
    ASSERT_EQ(speech().spoken().size(), 1u);
    EXPECT_EQ(speech().spoken().back().phonetic, "təˈmeɪtoʊ");
    // Ending the first utterance leaves it in spoken(), so the next play raises the count from 1
    // to 2.
    speech().finishSpeaking();
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_SUBSTITUTION").set("tomahto"));
    settle();
    // A typed substitution must clear the IPA, or play would go on speaking the old transcription.
    // The next utterance carries "tomahto" and no phonetic.
    EXPECT_TRUE(record.ipa->isEmpty());
    BVPSpokenContentPronunciationDetailView::play(detail, record);
    settle();
    ASSERT_EQ(speech().spoken().size(), 2u);
    EXPECT_EQ(speech().spoken().back().text, "tomahto");
    EXPECT_TRUE(speech().spoken().back().phonetic.isEmpty());

    // The application scope; then a French record has no recorder.
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_APPLICATION").set("org.example.mail"));
    settle();
    // Choosing one application changes two fields together: the record no longer applies to all
    // applications, and the set holds just the chosen id.
    EXPECT_FALSE(record.appliesToAllApps.get());
    EXPECT_EQ(record.bundleIdentifiers.get(), QSet<QString>{"org.example.mail"});
    state().setLanguage("fr");
    settle();
    // Index 1 is the French record's place in the whole list; among the rows shown for "fr" it is
    // the first.
    ASSERT_TRUE(sheet.row(kList).set(manager().pronunciationsList->at(1)->id.toString(QUuid::WithoutBraces)));
    settle();
    EXPECT_TRUE(sheet.row("AX_PRONUNCIATION_SUBSTITUTION").exists());
    EXPECT_FALSE(sheet.row("AX_PRONUNCIATION_RECORD").exists());
}

TEST_F(PronunciationSheetViewTest, TheEditorRecordsTheWrittenWordThroughDictation) {
    storePronunciations({pronunciation("tomato", "en", "")});
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row(kList).set(manager().pronunciationsList->at(0)->id.toString(QUuid::WithoutBraces)));
    settle();
    network().reportAll(Platform::NetworkPathStatus::satisfied);
    settle();
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_RECORD").press());
    settle();
    auto connection = dictation().lastConnection();
    ASSERT_TRUE(connection);
    // The recorder is given the record's written text. The substitution was stored empty, so it
    // cannot be where "tomato" comes from.
    EXPECT_EQ(connection->starts().front().options.orthography, "tomato");
    connection->recognize({Platform::DictationTranscriptionObject::phonemes({"təˈmeɪtoʊ"})});
    settle();
    // The candidates open over the pronunciations sheet; Done with none chosen changes nothing.
    EXPECT_TRUE(sheet.rowWithText("təˈmeɪtoʊ").exists());
    EXPECT_EQ(connection->endSessionCount(), 2);
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_TRUE(manager().selectedPronunciation.get()->ipa->isEmpty());
    // Both sheets have an "AX_OK". The press above went to the upper one, or the pronunciations
    // sheet would have closed.
    EXPECT_TRUE(sheetIsOpen());  // the pronunciations sheet stays
    EXPECT_TRUE(sheet.row("AX_PRONUNCIATION_RECORD").exists());
}

// Add, then a click on the new row: Tab goes on from the list to the
// record's fields, the bar and Done, and never stays in the list.
TEST_F(PronunciationSheetViewTest, TabLeavesTheListForTheEditorTheBarAndDone) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_ADD").press());
    settle();
    auto* list = qobject_cast<QAbstractItemView*>(sheet.row(kList).control());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 1);
    // visualRect() answers in viewport coordinates and the view takes its mouse events on the
    // viewport, so the point can be used there unchanged. It lies 4 pixels in from the row's right
    // edge, at half its height.
    const QRect line = list->visualRect(list->model()->index(0, 0));
    const QPoint right(line.right() - 4, line.center().y());
    sendLeftMouse(list->viewport(), QEvent::MouseButtonPress, right);
    sendLeftMouse(list->viewport(), QEvent::MouseButtonRelease, right);
    settle();
    ASSERT_TRUE(manager().selectedIdentifier->has_value());

    const QList<QWidget*> stops = focusStopsOfTabWalk(sheet.window(), list);
    // Remove can be among the stops only because the click left a record selected: a disabled
    // button takes no focus.
    for (const char* key : {"AX_PRONUNCIATION_TEXT", "AX_PRONUNCIATION_ADD", "AX_PRONUNCIATION_REMOVE", "AX_OK"}) {
        QWidget* control = sheet.row(key).control();
        ASSERT_NE(control, nullptr) << key;
        EXPECT_TRUE(tabStopsOn(stops, control)) << key;
    }
}

// The language filter is read by the label shown beside it.
TEST_F(PronunciationSheetViewTest, TheLanguageFilterIsNamedByItsLabel) {
    auto sheet = openSheet();
    EXPECT_EQ(sheet.row("AX_PRONUNCIATION_LANGUAGE").accessibleName(), Platform::localized("spokenContent.languagePrompt"));
}

// A forced list still shows the chosen entry, locked: the administrator's
// entries can be read, not changed, and nothing is stored.
TEST_F(PronunciationSheetViewTest, AForcedListShowsTheChosenEntryLocked) {
    // The same list is stored and forced, so both hold the same uuids and the stored value can be
    // compared whole at the end.
    const QVariantList list{pronunciation("gif", "en", "jif"), pronunciation("png", "en", "ping")};
    storePronunciations(list);
    forceAccessibilityValues(services(), {{"pronunciationsList", list}});
    auto sheet = openSheet();
    ASSERT_EQ(manager().pronunciationsList->size(), 2u);
    const QString png = manager().pronunciationsList->at(1)->id.toString(QUuid::WithoutBraces);
    ASSERT_TRUE(sheet.row(kList).set(png));
    settle();
    EXPECT_FALSE(sheet.rowWithText(Platform::localized("spokenContent.noCommandSelectedBasic")).isShown());
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_SUBSTITUTION").exists());
    EXPECT_EQ(sheet.row("AX_PRONUNCIATION_SUBSTITUTION").value().toString(), "ping");
    // set() answers false because the locked field takes no text, although its neighbour's value
    // could be read just above.
    EXPECT_FALSE(sheet.row("AX_PRONUNCIATION_TEXT").set("changed"));
    EXPECT_TRUE(sheet.row("AX_PRONUNCIATION_ADD").isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_EQ(storedPronunciations(), list);
}

// Add leaves the focus in the new record's text; Remove on the list.
TEST_F(PronunciationSheetViewTest, AddFocusesTheNewTextAndRemoveTheList) {
    storePronunciations({pronunciation("gif", "en")});
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_ADD").press());
    settle();
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_TEXT").exists());
    EXPECT_EQ(sheet.window()->focusWidget(), sheet.row("AX_PRONUNCIATION_TEXT").control());

    // Add left the new empty record selected, so that is the one Remove takes and "gif" is left.
    ASSERT_TRUE(sheet.row("AX_PRONUNCIATION_REMOVE").press());
    settle();
    ASSERT_TRUE(sheet.alert().press(Platform::localized("global.button.delete")));
    settle();
    EXPECT_EQ(manager().pronunciationsList->size(), 1u);
    QWidget* focus = sheet.window()->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, sheet.row(kList).control());
}

// Done on a sheet without edits has nothing to save, so no failure is told and the stored value
// stays as it was, even the text that is no list.
TEST_F(PronunciationSheetViewTest, WhereEveryWriteFailsDoneOnAnUntouchedListTellsNothing) {
    const struct {
        const char* name;
        QVariant stored;
    } cases[] = {
        {"nothing stored", {}},
        {"a list of another type", QVariant(QStringLiteral("No Such Value"))},
        {"a list", QVariantList{pronunciation("gif", "en")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services().preferences().setValue(BVPreferencesDomain, "pronunciationsList", c.stored);
        // Set up after the case's value is stored, since writes fail from here on. It ends with
        // each pass of the loop, so the next case can store its own value.
        RefusingStore refusing(services().preferences());
        auto sheet = openSheet();
        ASSERT_TRUE(sheet.pressDefault());
        settle();
        EXPECT_EQ(refusing.told, QStringList{});
        EXPECT_EQ(stored(BVPreferencesDomain, "pronunciationsList"), c.stored);
        // The closed sheet is dropped so that the next pass opens a new one on the next stored
        // value.
        forgetClosedSheet();
    }
}
