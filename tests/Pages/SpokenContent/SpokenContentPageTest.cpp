/*
 * Exercises the spoken content page and its sheets from both ends: rows are read and set through
 * an Inspector, and the effect is then checked in the view model, the settings getters and the
 * preference store. The usual path is showPage(), then reveal() with a row key or sheet anchor,
 * then sheet() for the topmost sheet, with settle() between a change and the checks that depend on
 * it. Changes from elsewhere are imitated by writing values as another process, and voices come
 * from a scripted speech service. Much of it concerns what closing a sheet leaves behind: OK keeps
 * the edits, Cancel takes back what the sheet itself changed, and a key that was absent becomes
 * absent again.
 */
#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"
#include "Pages/SpokenContent/BVPSpeechOptionsSheetController.h"
#include "Pages/SpokenContent/BVPSpokenContentSheets.h"
#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Framework/BVPPageEntry.h"
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"
#include "Pages/SpokenContent/BVPTTSLanguagePickerView.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Simulated/ScriptedSpeechService.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Platform/Support/BVAccessibilityReaderSettings.h"
#include "Platform/Support/BVSpeech.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"
#include "Support/RefusingStore.h"
#include "Support/RowGeometry.h"
#include "Support/ScopedLocale.h"
#include "Vistra/Inspector.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Slider.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSlider>
#include <cmath>

using Vistra::Inspector;
namespace VoicePrefs = Platform::SpeechVoicePreferences;

namespace {

// The helpers ask for the page or sheet afresh at each call, so sheet() means whichever sheet is
// topmost at that moment. A test that keeps the Inspector in a variable goes on talking to the
// sheet it had then.
class SpokenContentPageTest : public PageTest<> {
protected:
    // The controller the registry keeps, and its page as the registry builds it.
    BVPSpokenContentViewController& controller() { return registeredOwner<BVPSpokenContentViewController>(); }
    BVPSpokenContentViewModel& model() { return controller().model(); }
    Inspector showPage() { return openRegisteredPage(BVPPanel::spokenContent); }
    Inspector page() { return pageInspector(); }
    Inspector sheet() { return page().sheet(); }
    // The cast is unchecked: it relies on the test services having a ScriptedSpeechService in
    // place as their speech service.
    Platform::ScriptedSpeechService& speech() {
        return static_cast<Platform::ScriptedSpeechService&>(services().speech());
    }
};

// Shared by the test of the registry's page and the one of the page built around the controller,
// so both ways of building are held to the same rows.
const char* const kSpokenPageRows[] = {"AX_SPOKEN_HOTKEY",     "AX_SPOKEN_POINTER_ELEMENT", "AX_SPOKEN_ALERTS",
                                       "AX_SPOKEN_TYPING_ECHO", "AX_SPOKEN_LANGUAGE",        "AX_SPOKEN_VOICE",
                                       "AX_SPOKEN_DETECT_LANGUAGES", "AX_SPOKEN_PRONUNCIATIONS"};

} // namespace

// Covers both directions: a row that is set reaches the stored settings, and a setting changed
// elsewhere reaches the row.
TEST_F(SpokenContentPageTest, RowsShowWriteTheirSettingsAndPassTheAudit) {
    const Inspector p = showPage();
    for (const char* key : kSpokenPageRows) EXPECT_TRUE(p.row(key).isShown()) << key;
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), p));

    ASSERT_TRUE(page().row("AX_SPOKEN_ALERTS").set(true));
    ASSERT_TRUE(page().row("AX_SPOKEN_HOTKEY").set(true));
    ASSERT_TRUE(page().row("AX_SPOKEN_DETECT_LANGUAGES").set(false));
    settle();
    EXPECT_TRUE(BVSpokenAlertsIsEnabled());
    EXPECT_TRUE(BVSpeakSelectionIsEnabled());
    EXPECT_TRUE(model().speakSelection.get());  // the model follows the row's write
    EXPECT_FALSE(BVSpeechSettings::shared().detectLanguages.get());

    // The value alone is not enough: the notification goes with it, and the page that is already
    // open has to follow without being shown again.
    writeAsAnotherProcess(services(), {{"typingEchoEnabled", true}}, BVDomainSpeechSettingsDidChangeNotification);
    settle();
    EXPECT_TRUE(page().row("AX_SPOKEN_TYPING_ECHO").isOn());
}

// A forced value locks the row that depends on it and no more: the page and the sheet each have a
// neighbouring row that must stay operable.
TEST_F(SpokenContentPageTest, ThePointerSwitchLocksWhenItsModeIsForcedAndItsSheetStillOpens) {
    // The value is forced, synchronized and announced before showPage(), so the page is built with
    // the lock already in force.
    forceAccessibilityValues(services(), {{"speakItemUnderMouseMode", 2}});
    services().preferences().synchronize();
    services().distributedCenter().post(BVDomainSpeechSettingsDidChangeNotification);
    showPage();
    EXPECT_TRUE(page().row("AX_SPOKEN_POINTER_ELEMENT").isDisabled());
    EXPECT_FALSE(page().row("AX_SPOKEN_HOTKEY").isDisabled());
    // The key is the row's own in lower case; revealing a row that lives in a sheet opens that
    // sheet.
    reveal("ax_spoken_pointer_element_delay");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(sheet().row("AX_SPOKEN_POINTER_ELEMENT_MODE").isDisabled());
    EXPECT_FALSE(sheet().row("AX_SPOKEN_POINTER_ELEMENT_VERBOSITY").isDisabled());
    // The audit is handed the key of the one row that is locked here.
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet(), {"AX_SPOKEN_POINTER_ELEMENT_MODE"}));
    ASSERT_TRUE(sheet().row("AX_SPOKEN_POINTER_ELEMENT_VERBOSITY").set(0));
    sheet().cancel();
    settle();
    // Cancel takes back the verbosity set just above, even with the mode beside it forced.
    EXPECT_EQ(BVSpeechSettings::shared().speakItemUnderMouseVerbosity.get(), BVSpeakItemUnderMouseVerbosityMedium);
}

// Follows one delay through slider position, spoken text, stored seconds and back to absent,
// starting from a store that holds no delay.
TEST_F(SpokenContentPageTest, TheDelayKeyOpensTheAnnouncementsSheetWhoseEditsCancelPutsBack) {
    showPage();
    reveal("ax_speech_delay");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(model().speakAnnouncementsSheetVisible.get());
    const Inspector s = sheet();
    // The slider's position is not the delay. The numbers fit six marks spaced 50 apart over 0 to
    // 250: 175 lies halfway between 150 (10 s) and 200 (30 s), which gives the 20 seconds read out
    // below.
    EXPECT_EQ(s.row("AX_SPEECH_DELAY").value().toDouble(), 175);
    // Read as the delay the slider shows, never its position.
    EXPECT_EQ(s.row("AX_SPEECH_DELAY").accessibleValue(), "20 seconds");
    EXPECT_EQ(Vistra::shownValueText(s.row("AX_SPEECH_DELAY").control()), "20 seconds");
    // Whole positions, one step each, with the marks of the seconds they stand for.
    auto* delay = qobject_cast<QSlider*>(s.row("AX_SPEECH_DELAY").control());
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->maximum(), 250);
    QStringList marks;
    // Visible labels ending in a space and "s" count as marks. That leaves out the shown value,
    // since "20 seconds" does not end that way.
    for (QLabel* label : s.row("AX_SPEECH_DELAY").widget()->findChildren<QLabel*>())
        if (label->isVisibleTo(s.row("AX_SPEECH_DELAY").widget()) && label->text().endsWith(QLatin1String(" s")))
            marks << label->text();
    EXPECT_EQ(marks, QStringList({"0 s", "2 s", "5 s", "10 s", "30 s", "60 s"}));
    EXPECT_TRUE(passesAccessibilityAudit(s.window(), s));
    EXPECT_EQ(s.row("AX_SPEECH_VOICES").options().front(), "Use system voice");

    // 75 lies halfway between 50 (2 s) and 100 (5 s), so the delay is 2 + 0.5 × 3 = 3.5. The store
    // keeps 3.5 while the text gives whole seconds, 3.
    ASSERT_TRUE(sheet().row("AX_SPEECH_DELAY").set(75.0));
    settle();
    EXPECT_EQ(sheet().row("AX_SPEECH_DELAY").accessibleValue(), "3 seconds");
    EXPECT_EQ(stored(BVSpeechSynthesisDomain, "TalkingAlertsStartDelay"), QVariant(3.5));
    ASSERT_TRUE(sheet().row("AX_SPEECH_TEST").press());
    settle();
    EXPECT_EQ(speech().spoken().size(), 1u);
    // The sample has to be still playing at this point, or the check after Cancel could not show
    // that closing is what stops it.
    EXPECT_TRUE(model().currentlyPlayingPhraseSample.get());
    sheet().cancel();
    settle();
    EXPECT_FALSE(sheet().isOpen());
    // Absent when the sheet opened: absent again, so the delay is the default.
    EXPECT_FALSE(stored(BVSpeechSynthesisDomain, "TalkingAlertsStartDelay").isValid());
    EXPECT_FALSE(model().currentlyPlayingPhraseSample.get());  // closing stops the sample
}

// Showing a value the slider cannot hold must not repair it in the store: the display is limited
// and the stored value is left alone.
TEST_F(SpokenContentPageTest, AStoredDelayShowsWithinTheSliderLoggedAndKept) {
    struct Case {
        QVariant stored;
        const char* shown;
    };
    // Finite numbers go to the nearer end: 90 shows 60 and -3 shows 0. Infinities and NaN show 20,
    // the same as when nothing is stored, and a text shows 0.
    const Case cases[] = {{90.0, "60 seconds"}, {-3.0, "0 seconds"}, {INFINITY, "20 seconds"},
                          {-INFINITY, "20 seconds"}, {std::nan(""), "20 seconds"}, {"soon", "0 seconds"}};
    Platform::LogCapture log;
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Written while no announcements sheet is open, so each case is picked up by the sheet as
        // it opens.
        writeValuesAsAnotherProcess(services(), QString::fromLatin1(BVSpeechSynthesisDomain),
                                    {{"TalkingAlertsStartDelay", c.stored}});
        reveal("ax_speech_delay");
        ASSERT_TRUE(sheet().isOpen());
        EXPECT_EQ(sheet().row("AX_SPEECH_DELAY").accessibleValue(), c.shown);
        EXPECT_EQ(Vistra::shownValueText(sheet().row("AX_SPEECH_DELAY").control()), c.shown);
        sheet().cancel();
        settle();
        const QVariant kept = stored(BVSpeechSynthesisDomain, "TalkingAlertsStartDelay");
        // NaN is unequal even to itself, so comparing the variants would fail for a value that was
        // kept. "soon" converts to 0 here and takes the plain comparison.
        if (std::isnan(c.stored.toDouble())) EXPECT_TRUE(std::isnan(kept.toDouble()));
        else EXPECT_EQ(kept, c.stored) << "stays stored until the user moves the slider";
        reveal(QString());
    }
    // A count of 1 also rules out a repeat of the message while the sheet is shown, read and
    // cancelled.
    EXPECT_EQ(log.count("BrivelPrefs: TalkingAlertsStartDelay holds 90, outside 0 to 60; showing 60"), 1);
    // A text is no number, which reads as 0 seconds; said so like the others.
    EXPECT_EQ(log.count("BrivelPrefs: TalkingAlertsStartDelay holds a value of type QString, not a number; showing 0"),
              1);
}

// The item under the pointer waits 0 to 5 seconds: a stored delay outside
// shows at the nearer end, read as it shows, logged once and kept stored.
TEST_F(SpokenContentPageTest, AStoredItemUnderPointerDelayOutsideItsRangeShowsAtTheNearerEndLogged) {
    const std::pair<double, const char*> cases[] = {{-3, "0 seconds"}, {9, "5 seconds"}, {2.5, "2.5 seconds"}};
    Platform::LogCapture log;
    // The name stored hides the stored() helper within this loop, so the check after Cancel reads
    // the preferences directly.
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        writeAsAnotherProcess(services(), {{"speakItemUnderMouseDelayTime", stored}},
                              BVDomainSpeechSettingsDidChangeNotification);
        showPage();
        reveal("ax_spoken_pointer_element_delay");
        ASSERT_TRUE(sheet().isOpen());
        const Vistra::Row delay = sheet().row("AX_SPOKEN_POINTER_ELEMENT_DELAY");
        EXPECT_EQ(delay.accessibleValue(), shown);
        // Assistive technology takes the range from the value interface. It has to be in seconds,
        // 0 to 5, to agree with the value that is read out.
        QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(delay.control());
        ASSERT_TRUE(slider && slider->valueInterface());
        EXPECT_EQ(slider->valueInterface()->minimumValue().toDouble(), 0);
        EXPECT_EQ(slider->valueInterface()->maximumValue().toDouble(), 5);
        sheet().cancel();
        settle();
        EXPECT_EQ(services().preferences().value(BVPreferencesDomain, "speakItemUnderMouseDelayTime"), QVariant(stored));
        reveal(QString());
    }
    EXPECT_EQ(log.count("BrivelPrefs: speakItemUnderMouseDelayTime holds -3, outside 0 to 5; showing 0"), 1)
        << log.texts().join('\n').toStdString();
}

TEST_F(SpokenContentPageTest, TheKeySheetHostsTheCaptureFieldAndTheVoiceKeyOpensNoSheet) {
    showPage();
    // The voice row sits on the page itself, so revealing it needs no sheet. The next key belongs
    // to a row inside one.
    reveal("ax_spoken_voice");
    EXPECT_FALSE(sheet().isOpen());
    reveal("ax_spoken_selection_hotkey");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(sheet().row("AX_SPOKEN_SELECTION_HOTKEY").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
    // The word colour is the one thing changed, so the checks after OK can show that it is kept
    // without a key combination being stored along with it.
    ASSERT_TRUE(sheet().row("AX_SPOKEN_SELECTION_HIGHLIGHT_WORD_COLOR").set(3));
    EXPECT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_FALSE(sheet().isOpen());
    // The combination was not changed: nothing is stored and it reads the default.
    EXPECT_FALSE(stored(BVSpeechSynthesisDomain, BVSpeakSelectionHotKeyComboKey).isValid());
    EXPECT_EQ(BVPSpokenContentViewController::_currentSpeakSelectionComboKey(), 2101);
    EXPECT_EQ(BVSpeechSettings::shared().speakSelectionWordHighlightColor.get(), BVSpeakSelectionHighlightColorGreen);
}

// The sheet writes while it is still open, so Cancel cannot just drop the edits: it has to write
// the earlier options back.
TEST_F(SpokenContentPageTest, TypingSheetWritesItsOptionsAndCancelRestoresThem) {
    showPage();
    reveal("ax_spoken_typing_echo_words");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
    // The new value is the opposite of what is found, so the test holds whichever way the option
    // stands by default.
    const bool was = sheet().row("AX_SPOKEN_TYPING_ECHO_MODIFIER_KEYS").isOn();
    ASSERT_TRUE(sheet().row("AX_SPOKEN_TYPING_ECHO_MODIFIER_KEYS").set(!was));
    settle();
    // The options are one bit mask. The masked bit need not have the value 1, so it is turned into
    // a bool before it is compared.
    EXPECT_EQ(bool(BVTypingEchoGetOptions() & BVTypingEchoModifierKeys), !was);
    sheet().cancel();
    settle();
    EXPECT_EQ(bool(BVTypingEchoGetOptions() & BVTypingEchoModifierKeys), was);
}

// The voice locales can come after the page is built. The row must be usable before that and fill
// in when they arrive.
TEST_F(SpokenContentPageTest, LanguagesArriveLateAndTheChoiceIsStored) {
    // Language names and their order follow the default locale, so it is fixed for the strings
    // compared below.
    const ScopedDefaultLocale english(QLocale("en_US"));
    // Has to come before showPage(); otherwise the locales could arrive before the list without
    // them has been seen.
    speech().setHoldsVoiceLocales(true);
    showPage();
    EXPECT_EQ(page().row("AX_SPOKEN_LANGUAGE").options(), QStringList({"Use system language"}));
    speech().deliverVoiceLocales();
    settle();
    const QStringList options = page().row("AX_SPOKEN_LANGUAGE").options();
    EXPECT_EQ(options, QStringList({"Use system language", "English", "French", "German"}));  // "qaa" has no name
    ASSERT_TRUE(page().row("AX_SPOKEN_LANGUAGE").set(QString("fr")));
    settle();
    EXPECT_EQ(VoicePrefs::storedSystemLanguage(), QString("fr"));
    // Choosing a language narrows the voice row to that language's voices; of the scripted voices,
    // one is French.
    EXPECT_EQ(page().row("AX_SPOKEN_VOICE").options(), QStringList({"Dorian"}));
    ASSERT_TRUE(page().row("AX_SPOKEN_LANGUAGE").set(QString()));
    settle();
    // Going back to the system's language clears the stored choice: the getter returns no value
    // rather than a string.
    EXPECT_EQ(VoicePrefs::storedSystemLanguage(), std::nullopt);
}

// Needs no page or services: it calls sortedTTSLanguages() directly with the default locale
// swapped.
TEST(SpokenContentLanguages, OneOptionPerNamedLanguageNamedAndSortedInTheUsersLanguage) {
    const auto codesAndNames = [] {
        QStringList out;
        // Five codes give three languages: en-US and en-GB merge into en, de_DE is accepted with
        // its underscore, and qaa is dropped because it has no name.
        for (const auto& l : sortedTTSLanguages({"en-US", "en-GB", "de_DE", "qaa", "fr"}))
            out << l.languageCode + ":" + l.name;
        return out;
    };
    {
        // The block ends the English locale before the German one below is set, so the two scopes
        // do not overlap.
        const ScopedDefaultLocale english(QLocale("en_US"));
        // By name, not by code.
        EXPECT_EQ(codesAndNames(), QStringList({"en:English", "fr:French", "de:German"}));
    }
    const ScopedDefaultLocale german(QLocale("de_DE"));
    // The same input changes order with the locale: German is last of three in English, but
    // Deutsch comes first in German.
    EXPECT_EQ(codesAndNames(), QStringList({"de:Deutsch", "en:Englisch", "fr:Französisch"}));
}

TEST_F(SpokenContentPageTest, ThePronunciationsKeyOpensASheetThatSaysTheyCannotBeEditedYet) {
    showPage();
    reveal("ax_spoken_pronunciations_edit");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(sheet().row("AX_SPOKEN_PRONUNCIATIONS_EDIT").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
    EXPECT_TRUE(sheet().pressDefault());
    settle();
    // The model holds the sheet's visibility, so closing through the button has to bring this flag
    // down as well.
    EXPECT_FALSE(model().pronunciationsSheetVisible.get());
}

// Runs the editor twice over the same stored list, first cancelled and then confirmed, so the
// second run also shows that nothing leaked from the first.
TEST_F(SpokenContentPageTest, ThePhraseEditorEditsACopyThatOnlyOkStores) {
    // Two equal phrases are the hard case: an editor that found phrases by their text could not
    // tell which one to remove.
    BVPSpeechOptionsSheetController::savePhraseArray(QStringList{"Hey", "Hey"});
    showPage();
    reveal("ax_speech_phrase");
    ASSERT_TRUE(sheet().isOpen());
    ASSERT_TRUE(sheet().row("AX_EDIT").exists());
    ASSERT_FALSE(sheet().row("AX_EDIT").isDisabled());
    ASSERT_TRUE(sheet().row("AX_EDIT").press());
    settle();
    // The phrase editor opens on top of the announcements sheet, so from here sheet() means the
    // editor and the sheet below stays open.
    ASSERT_EQ(page().openSheetCount(), 2);
    Inspector editor = sheet();  // the topmost sheet
    ASSERT_TRUE(editor.isOpen());
    EXPECT_TRUE(passesAccessibilityAudit(editor.window(), editor));
    // Each entry has an id besides its text, and the selection is set to that id, written without
    // braces.
    ASSERT_EQ(model().phraseEditorEntries.get().size(), 2u);  // equal texts stay two entries

    // Remove the second of the two equal phrases, add one, then cancel: nothing stored.
    model().phraseEditorSelection = model().phraseEditorEntries.get()[1].id.toString(QUuid::WithoutBraces);
    settle();
    ASSERT_TRUE(sheet().row("AX_SPEECH_PHRASE_REMOVE").press());
    ASSERT_TRUE(sheet().row("AX_SPEECH_PHRASE_ADD").press());
    settle();
    // Two entries, less one, plus one: the count is 2 again, so the text at index 1 is what shows
    // that both presses worked.
    ASSERT_EQ(model().phraseEditorEntries.get().size(), 2u);
    EXPECT_EQ(model().phraseEditorEntries.get()[1].phrase, "New phrase");
    sheet().cancel();
    settle();
    EXPECT_EQ(BVPSpeechOptionsSheetController::defaultOptionsSheetController().getPhraseList(), QStringList({"Hey", "Hey"}));
    // Cancel closes the editor alone; the announcements sheet is still there to press Edit in
    // again.
    ASSERT_EQ(page().openSheetCount(), 1);

    ASSERT_TRUE(sheet().row("AX_EDIT").press());
    settle();
    // The id is read from the entries of the newly opened editor, not carried over from the one
    // that was cancelled.
    model().phraseEditorSelection = model().phraseEditorEntries.get()[0].id.toString(QUuid::WithoutBraces);
    settle();
    ASSERT_TRUE(sheet().row("AX_SPEECH_PHRASE_REMOVE").press());
    settle();
    EXPECT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_EQ(BVPSpeechOptionsSheetController::defaultOptionsSheetController().getPhraseList(), QStringList({"Hey"}));
    ASSERT_TRUE(model().phrasePickerList.get().has_value());
    // The picker belongs to the sheet underneath, which stayed open throughout, so it has to be
    // refreshed by the editor's OK.
    EXPECT_EQ(model().phrasePickerList.get()->size(), 1u);  // the picker is rebuilt
}

// The announcements sheet's Cancel puts voice, phrase choice and delay back;
// phrases kept with OK of its phrase editor stay.
TEST_F(SpokenContentPageTest, AnnouncementsCancelKeepsThePhrasesTheEditorKept) {
    BVPSpeechOptionsSheetController::savePhraseArray(QStringList{"Hey"});
    showPage();
    reveal("ax_speech_phrase");
    ASSERT_TRUE(sheet().row("AX_EDIT").press());
    settle();
    ASSERT_EQ(page().openSheetCount(), 2);
    ASSERT_TRUE(sheet().row("AX_SPEECH_PHRASE_ADD").press());
    settle();
    // This OK belongs to the phrase editor. It stores the list at once, before the sheet below is
    // closed.
    EXPECT_TRUE(sheet().pressDefault());
    settle();
    ASSERT_EQ(page().openSheetCount(), 1);
    const QStringList kept{"Hey", "New phrase"};
    ASSERT_EQ(BVPSpeechOptionsSheetController::defaultOptionsSheetController().getPhraseList(), kept);
    // Gives the announcements sheet a change of its own, so the Cancel that follows has something
    // to undo beside the phrases it must leave.
    ASSERT_TRUE(sheet().row("AX_SPEECH_DELAY").set(75.0));
    settle();
    sheet().cancel();
    settle();
    EXPECT_FALSE(sheet().isOpen());
    EXPECT_EQ(BVPSpeechOptionsSheetController::defaultOptionsSheetController().getPhraseList(), kept);
    EXPECT_FALSE(stored(BVSpeechSynthesisDomain, "TalkingAlertsStartDelay").isValid());
    ASSERT_TRUE(model().phrasePickerList.get().has_value());
    // The picker must match the kept list, "Hey" and "New phrase", and not the single phrase
    // present when the sheet opened.
    EXPECT_EQ(model().phrasePickerList.get()->size(), 2u);
}

// With no list of phrases stored the editor opens empty; OK without an
// edit stores an empty list (not none), leaves the picker's own section empty
// and the choice on the application's phrase, as it was.
TEST_F(SpokenContentPageTest, ThePhraseEditorClosedWithOkUneditedStoresAnEmptyList) {
    showPage();
    reveal("ax_speech_phrase");
    ASSERT_TRUE(sheet().row("AX_EDIT").press());
    settle();
    ASSERT_EQ(page().openSheetCount(), 2);
    EXPECT_TRUE(model().phraseEditorEntries.get().empty());
    EXPECT_TRUE(sheet().pressDefault());
    settle();
    const QString domain = QString::fromLatin1(BVSpeechSynthesisDomain);
    // Read straight from the preferences, where isValid() tells a stored empty list from a key
    // that is absent.
    const QVariant phrases = services().preferences().value(domain, QStringLiteral("TalkingAlertsCustomPhraseArray"));
    ASSERT_TRUE(phrases.isValid());
    EXPECT_TRUE(phrases.toList().isEmpty());
    // An optional that holds an empty list is not equal to one that holds nothing, so this also
    // fails if the model treats the list as absent.
    EXPECT_EQ(model().phraseList.get(), std::optional<QStringList>(QStringList{}));
    EXPECT_TRUE(!model().phrasePickerList.get() || model().phrasePickerList.get()->empty());
    ASSERT_TRUE(model().specialPhrasesPickerList.get().has_value());
    EXPECT_EQ(model().phrasePickerSelectedId.get(), model().specialPhrasesPickerList.get()->front().id);
    // toBool() is false for an absent flag too, so either a stored false or no flag at all is
    // accepted.
    EXPECT_FALSE(services().preferences().value(domain, QStringLiteral("TalkingAlertsSpeakPhraseFlag")).toBool());
}

TEST_F(SpokenContentPageTest, TheReaderSectionLeadsUnderTheDebugSwitchAndTheEditKeyOpensThePronunciations) {
    // Set before showPage(), so that the page is built with the reader's section in it.
    BVSetShowAllPrefPaneUIForDebugging(true);
    showPage();
    ASSERT_TRUE(page().row("AX_READER_HOTKEY_ENABLED").isShown());
    // A smaller top edge is higher on the page: the reader's rows come before the spoken content
    // rows.
    EXPECT_LT(topOf(page().row("AX_READER_HOTKEY_ENABLED")), topOf(page().row("AX_SPOKEN_HOTKEY")));

    reveal("ax_spoken_pronunciations_edit");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(sheet().row("AX_SPOKEN_PRONUNCIATIONS_EDIT").exists());
    EXPECT_TRUE(sheet().row("AX_PRONUNCIATION_ADD").exists());
    EXPECT_TRUE(model().pronunciationsSheetVisible.get());
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
}

// With the store refusing every write, each sheet opened and closed
// untouched (Cancel, then OK or Done) tells nothing: what it puts back as
// it closes is not the user's change, and an untouched sheet puts nothing
// back.
TEST_F(SpokenContentPageTest, SheetsOpenedAndClosedUntouchedTellNothingWhileTheStoreRefuses) {
    BVSetShowAllPrefPaneUIForDebugging(true);
    showPage();
    settle();
    // Made after the page is shown and settled. Building the page writes the reader's shortcut
    // list, and that write is not what this test is about.
    const RefusingStore refusing(services().preferences());
    // Two ways of closing times five sheets make ten rounds over the same page, so a round also
    // runs after the sheets before it have been opened and closed.
    for (const bool cancel : {true, false})
        for (const char* anchor : {"speakannouncementsoptions", "speakselectionoptions", "speakitemunderpointeroptions",
                                   "typingechooptions", "ax_spoken_pronunciations_edit"}) {
            SCOPED_TRACE(std::string(anchor) + (cancel ? " cancelled" : " closed"));
            reveal(QString::fromLatin1(anchor));
            ASSERT_TRUE(sheet().isOpen());
            if (cancel) sheet().cancel();
            else EXPECT_TRUE(sheet().pressDefault());
            settle();
            EXPECT_FALSE(sheet().isOpen());
            reveal(QString());
            // Checked in each round and not once at the end, so the trace names the sheet and the
            // way of closing that told something.
            EXPECT_EQ(refusing.told, QStringList());
        }
}

TEST_F(SpokenContentPageTest, ThePageBuiltAroundTheControllerWritesThroughIt) {
    // As the legacy pane builds it around its own controller.
    controller().setPageMaker(&BVPOwnedPageAround<BVPSpokenContentViewVistra, BVPSpokenContentViewController, BVPPanel::spokenContent>);
    // view() returns a bare pointer that the test takes over, so the page is destroyed at the end
    // of the test body, before the fixture's teardown.
    std::unique_ptr<QWidget> view(controller().view());
    auto* host = qobject_cast<Vistra::HostingWidget*>(view.get());
    ASSERT_NE(host, nullptr);
    host->resize(600, 700);
    host->show();
    settle();
    // This page is not the one the fixture tracks, so page() would not find it and an Inspector is
    // set directly on the host.
    Inspector inspector(*host);
    for (const char* key : kSpokenPageRows) EXPECT_TRUE(inspector.row(key).isShown()) << key;
    ASSERT_TRUE(inspector.row("AX_SPOKEN_ALERTS").set(true));
    settle();
    EXPECT_TRUE(BVSpokenAlertsIsEnabled());
}

// With no voice chosen, a language speaks with its main variety: the user's
// region where the language has a voice there, else the region it is
// mainly spoken in; never merely the first voice by name.
TEST_F(SpokenContentPageTest, WithNothingChosenTheSystemVoiceIsTheLanguagesMainVariety) {
    // Builds a voice whose identifier is derived from its locale, such as "v/en-GB", so no two
    // voices in the list below share one.
    auto voice = [](const char* locale, const char* name) {
        return Platform::SpeechVoice{QStringLiteral("v/") + locale, QString::fromLatin1(name), QString::fromLatin1(locale), {}};
    };
    // The first voice by name is the wrong answer in both languages, Caribbean for English and
    // Belgium for French, so a choice that merely took the first would fail.
    speech().setVoices({voice("en-029", "English (Caribbean)"), voice("en-GB", "English (Great Britain)"),
                        voice("en-US", "English (America)"), voice("fr-BE", "French (Belgium)"),
                        voice("fr-CH", "French (Switzerland)"), voice("fr-FR", "French (France)")});
    struct Case {
        const char* userLocale;
        const char* language;  // none: the system's
        const char* shown;
    };
    // French with a US user has no voice for that region and falls to France; with a Swiss user it
    // finds Switzerland. Asking for fr-CA, which has no voice here, also ends at France.
    const Case cases[] = {
        {"en_US", nullptr, "English (America)"},   {"en_GB", nullptr, "English (Great Britain)"},
        {"en_US", "fr", "French (France)"},        {"fr_CH", "fr", "French (Switzerland)"},
        {"de_DE", "fr", "French (France)"},        {"en_US", "fr-CA", "French (France)"},
        {"en_JM", "en", "English (America)"},  // Jamaica: no voice of that region
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.userLocale) + " " + (c.language ? c.language : "system"));
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(c.userLocale))};
        VoicePrefs::setSystemLanguage(c.language ? std::optional(QString::fromLatin1(c.language)) : std::nullopt);
        // The language was stored behind the model's back, so the model is given the same value by
        // hand.
        model().systemTTSLanguage = VoicePrefs::storedSystemLanguage();
        // The page is built in the first round, after the locale and language are set. Later
        // rounds reuse it, so the voice row has to follow the change.
        if (!hasPage()) showPage();
        settle();
        EXPECT_EQ(page().row("AX_SPOKEN_VOICE").accessibleValue(), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(stored(VoicePrefs::kDomain, VoicePrefs::kVoiceSelectionsKey), QVariant());  // showing chose nothing
}

// The announcement voice is not tied to the chosen language, unlike the voice row on the page,
// which lists one language's voices.
TEST_F(SpokenContentPageTest, TheAnnouncementVoiceOffersTheVoicesOfEveryLanguage) {
    const ScopedDefaultLocale english(QLocale("en_US"));
    const QString german = "test/de-DE";
    BVPSpeechOptionsSheetController::defaultOptionsSheetController();
    // An announcement voice is stored as two values, creator and id, both worked out from the
    // identifier. Both have to be written for the voice to be recognised.
    services().preferences().setValue(BVSpeechSynthesisDomain, "TalkingAlertsSelectedVoiceCreator",
                                      Platform::voicePairForIdentifier(german).creator);
    services().preferences().setValue(BVSpeechSynthesisDomain, "TalkingAlertsSelectedVoiceID",
                                      Platform::voicePairForIdentifier(german).id);
    showPage();
    reveal("ax_speech_voices");
    ASSERT_TRUE(sheet().isOpen());
    const QStringList options = sheet().row("AX_SPEECH_VOICES").options();
    // The system language's voices first, then every other language's.
    for (const char* name : {"Use system voice", "Avery", "Blake", "Carys", "Dorian", "Emil", "Quill"})
        EXPECT_TRUE(options.contains(QString::fromLatin1(name))) << name;
    EXPECT_LT(options.indexOf("Carys"), options.indexOf("Dorian"));
    // A stored voice of another language shows chosen.
    EXPECT_EQ(sheet().row("AX_SPEECH_VOICES").accessibleValue(), "Emil");
    // The row is set by voice identifier, while its options and its accessible value are voice
    // names.
    ASSERT_TRUE(sheet().row("AX_SPEECH_VOICES").set(QString("test/fr-FR")));
    settle();
    EXPECT_EQ(stored(BVSpeechSynthesisDomain, "TalkingAlertsSelectedVoiceID").toInt(),
              Platform::voicePairForIdentifier("test/fr-FR").id);
}

namespace {
// The keys written while it lives.
class SpokenWrites {
public:
    // The store has a single observer slot, set through a static call, so two of these alive at
    // once would not both record: the later one takes the slot.
    SpokenWrites() {
        Platform::PreferenceStore::setAccessObserver([this](const Platform::PreferenceStore::Access& access) {
            if (access.kind == Platform::PreferenceStore::Access::Kind::Written) keys << access.key;
        });
    }
    // The observer captured this object, so it has to be removed before the object goes; the next
    // store access would otherwise call into a dead one.
    ~SpokenWrites() { Platform::PreferenceStore::setAccessObserver(nullptr); }
    // Returns the keys sorted and without repeats, then empties the record, so each call covers
    // the writes since the one before. Writes to b, a and b give a, b.
    QStringList take() {
        QStringList out = keys;
        out.removeDuplicates();
        out.sort();
        keys.clear();
        return out;
    }
    QStringList keys;
};
} // namespace

// Opening the page or a sheet writes nothing the user did not change (the
// reader's shortcut list, made with the page, writes its rows as it is made;
// the speak-selection sheet only turns its key off while it records, and
// back after); Cancel writes back only what the sheet changed.
TEST_F(SpokenContentPageTest, OpeningWritesNothingAndCancelWritesBackOnlyWhatChanged) {
    // Must exist before showPage(), so that writes made while the page is being built are recorded
    // too.
    SpokenWrites writes;
    showPage();
    EXPECT_EQ(writes.take(), QStringList{"AccessibilityReaderHotkeys"});

    const QString active = QString::fromLatin1(BVSpeakSelectionHotKeyActiveKey);
    // Describes one sheet: the row to change and the key behind it, with the keys expected from
    // merely opening and closing it. The announcements sheet names a domain of its own; the others
    // use the default.
    struct Sheet {
        const char* anchor;
        const char* changedRow;
        QVariant value;
        QStringList writtenOnOpen;
        QStringList writtenByCancel;  // besides the change written back
        const char* changedKey;
        const char* domain = "com.orvelle.brivel";
    };
    const Sheet sheets[] = {
        {"speakannouncementsoptions", "AX_SPEECH_DELAY", 50.0, {}, {}, "TalkingAlertsStartDelay",
         "com.orvelle.speech.synthesis.general.prefs"},
        {"speakselectionoptions", "AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_STYLE", 1, {active}, {active},
         "speakSelectionSentenceStyle"},
        {"speakitemunderpointeroptions", "AX_SPOKEN_POINTER_ELEMENT_VERBOSITY", 0, {}, {}, "speakItemUnderMouseVerbosity"},
        {"typingechooptions", "AX_SPOKEN_TYPING_ECHO_MODIFIER_KEYS", true, {}, {}, "typingEchoOptions"},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.anchor);
        // The untouched round comes first, so it meets the key still absent; the changed round
        // then has to leave it absent again.
        for (const bool change : {false, true}) {
            reveal(QString::fromLatin1(s.anchor));
            ASSERT_TRUE(sheet().isOpen());
            // Besides the check, this empties the record, so that the writes of opening are not
            // counted with those of the change or of Cancel.
            EXPECT_EQ(writes.take(), s.writtenOnOpen);
            if (change) {
                ASSERT_TRUE(sheet().row(s.changedRow).set(s.value));
                settle();
                // Looks for the one key and lets others pass, since the point is that the change
                // is written at once. The call also clears the record for the check of Cancel.
                EXPECT_TRUE(writes.take().contains(QString::fromLatin1(s.changedKey)));
            }
            sheet().cancel();
            settle();
            // For the speak-selection sheet this gives the active key alone when untouched, and
            // the active key with speakSelectionSentenceStyle when changed. The list is sorted
            // because take() returns its keys sorted.
            QStringList expected = s.writtenByCancel;
            if (change) expected << QString::fromLatin1(s.changedKey);
            expected.sort();
            EXPECT_EQ(writes.take(), expected) << (change ? "changed" : "unchanged");
            // Absent when the sheet opened, absent again.
            EXPECT_FALSE(services().preferences().storedValue(QString::fromLatin1(s.domain),
                                                              QString::fromLatin1(s.changedKey)).isValid());
            reveal(QString());
        }
    }
}

// Another window changes a setting a sheet shows while it is open (its file
// written, the notice posted): the sheet shows it, and Cancel puts back only
// what the sheet itself changed.
TEST_F(SpokenContentPageTest, CancelKeepsWhatAnotherWindowChangedWhileTheSheetWasOpen) {
    showPage();
    const QString synthesis = QString::fromLatin1(BVSpeechSynthesisDomain);
    // Stores one value as another process would and posts the settings notice with it, so that the
    // open sheet hears of the change.
    const auto accessibilityKeyElsewhere = [this](const char* key, const QVariant& value) {
        writeAsAnotherProcess(services(), {{QString::fromLatin1(key), value}}, BVDomainSpeechSettingsDidChangeNotification);
    };
    // A sheet's own change is described by a row and a value. The foreign change and the checks
    // are functions, because they must run at set moments in the loop and not while the table is
    // built.
    struct Sheet {
        const char* anchor;
        const char* changedRow;
        QVariant value;
        std::function<void()> elsewhere;
        std::function<void()> check;  // after Cancel
    };
    const Sheet sheets[] = {
        {"speakannouncementsoptions", "AX_SPEECH_DELAY", 50.0,
         [&] { writeAsAnotherProcess(services(), synthesis, {{"TalkingAlertsPhraseSelectionStrategy", 2}}); },
         [&] {
             // The checks come in pairs: the sheet's own key is absent again, and the key changed
             // elsewhere still has its new value.
             EXPECT_FALSE(stored(BVSpeechSynthesisDomain, "TalkingAlertsStartDelay").isValid());
             EXPECT_EQ(stored(BVSpeechSynthesisDomain, "TalkingAlertsPhraseSelectionStrategy").toInt(), 2);
         }},
        {"speakselectionoptions", "AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_STYLE", 1,
         [&] { accessibilityKeyElsewhere("speakSelectionHighlightOptions", 1); },
         [&] {
             EXPECT_FALSE(stored(BVPreferencesDomain, "speakSelectionSentenceStyle").isValid());
             EXPECT_EQ(stored(BVPreferencesDomain, "speakSelectionHighlightOptions").toInt(), 1);
             // Reads the settings object as well as the store, so a stale value held in memory
             // would be noticed.
             EXPECT_EQ(BVSpeechSettings::shared().speakSelectionHighlightOptions.get(), 1);
         }},
        {"speakitemunderpointeroptions", "AX_SPOKEN_POINTER_ELEMENT_VERBOSITY", 0,
         [&] { accessibilityKeyElsewhere("speakItemUnderMouseDelayTime", 3.0); },
         [&] {
             EXPECT_FALSE(stored(BVPreferencesDomain, "speakItemUnderMouseVerbosity").isValid());
             EXPECT_EQ(stored(BVPreferencesDomain, "speakItemUnderMouseDelayTime").toDouble(), 3.0);
         }},
        // One stored setting: another window's store of it, which holds the
        // sheet's option too, stays as that window stored it.
        {"typingechooptions", "AX_SPOKEN_TYPING_ECHO_MODIFIER_KEYS", true,
         [&] { accessibilityKeyElsewhere("typingEchoOptions", qlonglong(BVTypingEchoGetOptions() ^ BVTypingEchoWords)); },
         [&] {
             // Traced: Words is on and ModifierKeys off at the start. The sheet turns ModifierKeys
             // on, then the other window stores that mask with Words flipped off. Cancel leaves
             // this mask alone, although it contains the sheet's own option.
             EXPECT_TRUE(BVTypingEchoGetOptions() & BVTypingEchoModifierKeys);
             EXPECT_FALSE(BVTypingEchoGetOptions() & BVTypingEchoWords);
             EXPECT_FALSE(model().typingEchoWords.get());
         }},
    };
    // The typing case depends on this start: the other window flips Words with an exclusive or, so
    // if Words were off it would be turned on and the checks would mean something else.
    ASSERT_TRUE(BVTypingEchoGetOptions() & BVTypingEchoWords);
    ASSERT_FALSE(BVTypingEchoGetOptions() & BVTypingEchoModifierKeys);
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.anchor);
        reveal(QString::fromLatin1(s.anchor));
        ASSERT_TRUE(sheet().isOpen());
        ASSERT_TRUE(sheet().row(s.changedRow).set(s.value));
        settle();
        // Runs between the sheet's own change and Cancel, so that Cancel has one change to undo
        // and one to leave. The settle() on each side keeps the two apart.
        s.elsewhere();
        settle();
        sheet().cancel();
        settle();
        s.check();
        reveal(QString());
    }
}

// The reader options: Cancel puts automatic speaking back only when the
// sheet changed it; another window's change meanwhile stays.
TEST_F(SpokenContentPageTest, ReaderCancelKeepsAutomaticSpeakingAnotherWindowChanged) {
    // The reader's view model is used on its own, without a page, since the rule under test is in
    // openSheet() and cancelSheet().
    BVPAccessibilityReaderViewModel reader;
    const bool was = reader.autoStartSpeaking();
    reader.openSheet();
    writeAsAnotherProcess(services(), {{"accessibilityReaderAutoStartSpeaking", !was}},
                          BVAccessibilityReaderSettingsDomain.changedNotification);
    settle();
    // A premise of the test: the model must already see the foreign change, or Cancel would have
    // nothing to overwrite wrongly.
    ASSERT_EQ(reader.autoStartSpeaking(), !was);
    reader.cancelSheet();
    EXPECT_EQ(reader.autoStartSpeaking(), !was);

    reader.openSheet();
    // A change made inside noting() counts as the sheet's own. Cancel therefore returns to !was,
    // the value when the sheet was opened this second time, and not to the value the test began
    // with.
    reader.sheetTakeBack.noting([&] { reader.settings.autoStartSpeaking = was; });  // the sheet's own change goes
    reader.cancelSheet();
    EXPECT_EQ(reader.autoStartSpeaking(), !was);
}

// Typing feedback open in two windows: one's OK stores what it changed, the
// other shows it, and the other's OK after a change of its own keeps it.
TEST_F(SpokenContentPageTest, TypingFeedbackInTwoWindowsKeepsEachWindowsChange) {
    ASSERT_TRUE(BVTypingEchoGetOptions() & BVTypingEchoWords);
    // Two controllers over the same services stand for the two windows; what they share is the
    // stored mask.
    BVPSpokenContentViewController a, b;
    a._typingEchoSheetShow(nullptr);
    b._typingEchoSheetShow(nullptr);
    a.model().typingEchoWords = false;  // A's OK only closes its sheet
    settle();
    EXPECT_FALSE(BVTypingEchoGetOptions() & BVTypingEchoWords);
    // The second window follows the stored change while its own sheet is open, which is what makes
    // its later write correct.
    EXPECT_FALSE(b.model().typingEchoWords.get());
    b.model().typingEchoModifierKeys = true;
    settle();
    // Both options live in one stored mask. Had the second window written the mask it opened with
    // plus its change, Words would have come back on.
    EXPECT_FALSE(BVTypingEchoGetOptions() & BVTypingEchoWords);
    EXPECT_TRUE(BVTypingEchoGetOptions() & BVTypingEchoModifierKeys);
    // B's Cancel puts back only its own change.
    b._restoreTypingEchoSettingFromCache();
    // Restoring the whole mask from when the second sheet opened would turn Words on again, so
    // just the bit that sheet changed may go back.
    EXPECT_FALSE(BVTypingEchoGetOptions() & BVTypingEchoWords);
    EXPECT_FALSE(BVTypingEchoGetOptions() & BVTypingEchoModifierKeys);
}

// A radio button chosen through its accessibility action is saved as a
// click is.
TEST_F(SpokenContentPageTest, ThePointerModeRadioChosenThroughItsActionIsSaved) {
    showPage();
    reveal("ax_spoken_pointer_element_mode");
    ASSERT_TRUE(sheet().isOpen());
    const QList<QRadioButton*> radios = sheet().row("AX_SPOKEN_POINTER_ELEMENT_MODE").widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    // The second of the two radio buttons is the one for speaking always.
    QAccessibleInterface* always = QAccessible::queryAccessibleInterface(radios.at(1));
    ASSERT_TRUE(always && always->actionInterface());
    // The toggle action changes the checked state without a click, so saving that hung on the
    // click signal alone would miss it.
    always->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    settle();
    EXPECT_EQ(BVSpeechSettings::shared().speakItemUnderMouseMode.get(), BVSpeakItemUnderMouseModeAlways);
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    // Asked again after OK, because closing the sheet must not put the earlier mode back. The
    // store is then checked apart from the settings object.
    EXPECT_EQ(BVSpeechSettings::shared().speakItemUnderMouseMode.get(), BVSpeakItemUnderMouseModeAlways);
    EXPECT_EQ(stored(BVPreferencesDomain, "speakItemUnderMouseMode").toInt(), int(BVSpeakItemUnderMouseModeAlways));
}

// A voice name too long for its pop-up is elided there, and read whole.
TEST_F(SpokenContentPageTest, ALongSystemVoiceNameIsReadWholeAndKeepsThePageOnScreen) {
    const QString longName = QString("English (Caribbean) ") + QString(300, u'x');
    // The one voice installed, so it is the voice the system choice must show.
    speech().setVoices({{"v/en", longName, "en-US", {}}});
    showPage();
    settle();
    QWidget* control = page().row("AX_SPOKEN_VOICE").control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(page().row("AX_SPOKEN_VOICE").accessibleValue(), longName);
    // The control is narrower than the text it holds, so the name cannot be shown in full there,
    // while the accessible value above is complete.
    EXPECT_LT(control->width(), control->fontMetrics().horizontalAdvance(longName));
    // The long name must not stretch the page either, which has to stay within 600 pixels.
    EXPECT_LE(pageWidget().width(), 600);
}

// The speak-selection options are spelled as the rest of the pane.
TEST_F(SpokenContentPageTest, SpeakSelectionOptionsUseThePanesSpelling) {
    showPage();
    reveal(QStringLiteral("speakselectionoptions"));
    ASSERT_TRUE(sheet().isOpen());
    // These strings are compared exactly, so a change to the pane's wording has to be made here
    // too.
    EXPECT_EQ(sheet().row("AX_SPOKEN_SELECTION_HIGHLIGHT_WORD_COLOR").accessibleName(), "Word color");
    EXPECT_EQ(sheet().row("AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_COLOR").accessibleName(), "Sentence color");
    EXPECT_TRUE(sheet().row("AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_STYLE").options().contains("Background color"));
}

TEST_F(SpokenContentPageTest, AChosenVoiceThatIsGoneShowsAsItselfAndStaysChosen) {
    VoicePrefs::setSystemLanguage(QString("de"));
    VoicePrefs::setVoiceIdentifier("de", "gone/voice");
    // Taken before the page is shown, so that the last check can find any repair made to the
    // stored choice by merely showing it.
    const QVariant selections = stored(VoicePrefs::kDomain, VoicePrefs::kVoiceSelectionsKey);
    model().systemTTSLanguage = VoicePrefs::storedSystemLanguage();
    showPage();
    settle();
    // No installed voice supplies a name for this identifier, so the row shows the identifier
    // itself. The announcements sheet differs: it shows a fixed text for a voice it cannot find.
    EXPECT_EQ(page().row("AX_SPOKEN_VOICE").accessibleValue(), "gone/voice");
    EXPECT_EQ(stored(VoicePrefs::kDomain, VoicePrefs::kVoiceSelectionsKey), selections);
}

// A forced key combination: the recorder in the speak-selection sheet reads
// as locked and not editable, and says why, as every forced control does.
TEST_F(SpokenContentPageTest, AForcedKeyComboLocksTheRecorderAndSaysWhy) {
    // Forced before the page and sheet are built, so the recorder is locked from the start.
    forceValues(services(), QString::fromLatin1(BVSpeechSynthesisDomain),
                {{QString::fromLatin1(BVSpeakSelectionHotKeyComboKey), 2101}});
    showPage();
    reveal("speakselectionoptions");
    ASSERT_TRUE(sheet().isOpen());
    // The recorder is taken from the model, which holds the field once the sheet is open; the keys
    // further down are sent to this widget directly.
    QWidget* field = model().speakingKeyComboField.get();
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(reader, nullptr);
    // Either state tells a screen reader that the field is locked, so either is accepted, but it
    // must not also claim to be editable.
    EXPECT_TRUE(reader->state().disabled || reader->state().readOnly);
    EXPECT_FALSE(reader->state().editable);
    EXPECT_TRUE(reader->text(QAccessible::Description).contains(Platform::localized("global.setByAdministrator")))
        << reader->text(QAccessible::Description).toStdString();
    // Locked, it records nothing and lets Escape close the sheet.
    const QString shown = reader->text(QAccessible::Value);
    field->setFocus();
    // A recorder that was not locked would take this as a new combination; here the shown value
    // must stay the same.
    tapKey(field, Qt::Key_K, Qt::ControlModifier);
    settle();
    EXPECT_EQ(reader->text(QAccessible::Value), shown);
    // Sent to the field and not to the sheet: the locked field has to let the key through for the
    // sheet to close.
    tapKey(field, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(sheet().isOpen());
}

// A stored announcement voice no installed voice answers to shows as an
// unknown voice, never as the identifier it is kept by; it stays stored.
TEST_F(SpokenContentPageTest, AStoredVoicePairNoVoiceAnswersToShowsAsAnUnknownVoice) {
    BVPSpeechOptionsSheetController::defaultOptionsSheetController();
    // Creator and id form a pair that matches none of the installed voices.
    services().preferences().setValue(BVSpeechSynthesisDomain, "TalkingAlertsSelectedVoiceCreator", 123);
    services().preferences().setValue(BVSpeechSynthesisDomain, "TalkingAlertsSelectedVoiceID", 456);
    showPage();
    reveal("ax_speech_voices");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_EQ(sheet().row("AX_SPEECH_VOICES").accessibleValue(),
              Platform::localized("spokenContent.announcements.unknownVoice"));
    for (const QString& option : sheet().row("AX_SPEECH_VOICES").options())
        EXPECT_FALSE(option.contains("voice-pair")) << option.toStdString();
    // OK on an untouched sheet must not store the entry shown for the unknown voice in place of
    // the pair, so both numbers are read back.
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_EQ(stored(BVSpeechSynthesisDomain, "TalkingAlertsSelectedVoiceCreator").toInt(), 123);
    EXPECT_EQ(stored(BVSpeechSynthesisDomain, "TalkingAlertsSelectedVoiceID").toInt(), 456);
}

// Add leaves the focus in the new phrase's field; Remove on the next
// phrase's (else the one before), and on the list once it is empty.
TEST_F(SpokenContentPageTest, AddAndRemoveInThePhraseEditorKeepTheFocusOnAPhrase) {
    BVPSpeechOptionsSheetController::savePhraseArray(QStringList{"One", "Two"});
    showPage();
    reveal("ax_speech_phrase");
    ASSERT_TRUE(sheet().row("AX_EDIT").press());
    settle();
    // Kept for the whole test: the editor stays open and topmost throughout, so this Inspector
    // goes on matching it.
    Inspector editor = sheet();
    ASSERT_EQ(page().openSheetCount(), 2);
    // Asks the editor's window for its focus widget, which is known even if that window is not the
    // active one. The marker text keeps a missing field apart from an empty one in a failure
    // message.
    const auto focusedText = [&editor]() -> QString {
        auto* field = qobject_cast<QLineEdit*>(editor.window()->focusWidget());
        return field ? field->text() : QStringLiteral("<no field>");
    };

    ASSERT_TRUE(editor.row("AX_SPEECH_PHRASE_ADD").press());
    settle();
    EXPECT_EQ(focusedText(), Platform::localized("spokenContent.announcements.phraseNew"));

    model().phraseEditorSelection = model().phraseEditorEntries.get()[0].id.toString(QUuid::WithoutBraces);
    settle();
    ASSERT_TRUE(editor.row("AX_SPEECH_PHRASE_REMOVE").press());
    settle();
    // "One" is gone from "One", "Two" and the new phrase, so the next phrase, "Two", has moved to
    // index 0 and takes the focus.
    EXPECT_EQ(focusedText(), "Two");
    // Selection and focus have to move together, since the next Remove acts on the selection.
    EXPECT_EQ(model().phraseEditorSelection.get(), model().phraseEditorEntries.get()[0].id.toString(QUuid::WithoutBraces));

    // Index 1 is now the new phrase and the last entry, so its removal has no next phrase to go
    // to.
    model().phraseEditorSelection = model().phraseEditorEntries.get()[1].id.toString(QUuid::WithoutBraces);
    settle();
    ASSERT_TRUE(editor.row("AX_SPEECH_PHRASE_REMOVE").press());  // the last: the one before
    settle();
    EXPECT_EQ(focusedText(), "Two");

    // No selection is set first: this relies on the removal above having selected "Two", the one
    // phrase left.
    ASSERT_TRUE(editor.row("AX_SPEECH_PHRASE_REMOVE").press());
    settle();
    EXPECT_TRUE(model().phraseEditorEntries.get().empty());
    QWidget* focus = editor.window()->focusWidget();
    // With no phrase field left, the focus must still land somewhere the keyboard can be used
    // from, and that is the list.
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, editor.row("AX_SPEECH_PHRASE_TABLE").control());
}
