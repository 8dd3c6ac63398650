/*
 * Exercises the speech options controller, mostly through the page's model. Edits to voice, phrase
 * and delay are stored at once, so Cancel, which is restoreTalkingAlertSettingFromCache(), has to
 * put back what stood before them. showSpeakAnnouncementsSheet() comes before the edits that
 * Cancel is to undo, since it loads the model and starts a new round. The sync notices are counted
 * throughout, and one test also counts the store's change notices. The remaining tests cover the
 * slider's conversion, odd stored values and the spoken sample.
 */
#include "Pages/SpokenContent/BVPSpeechOptionsSheetController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Simulated/ScriptedSpeechService.h"
#include "Platform/Support/BVSpeech.h"
#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

namespace {

// The tests plant and read keys in this domain directly, and edits made through the model land in
// it too, so both sides see the same values.
constexpr char kAnnouncementsDomain[] = "com.orvelle.speech.synthesis.general.prefs";

class SpeechOptionsSheetControllerTest : public ServicesTest {
protected:
    SpeechOptionsSheetControllerTest() {
        // The subscription is declared after the counter it raises and so is destroyed before it.
        _syncs = services().distributedCenter().observe(
            "com.orvelle.speech.synthesis.TalkingAlertsSyncWithPrefsNotification", [this](const auto&) { ++syncs; });
    }
    // This controller is not a member of the fixture, yet it is tied to model(): edits made there
    // are undone here. What one call reads from the store is still held at the next call.
    BVPSpeechOptionsSheetController& options() { return BVPSpeechOptionsSheetController::defaultOptionsSheetController(); }
    BVPSpokenContentViewModel& model() { return controller.model(); }
    void store(const char* key, const QVariant& value) {
        services().preferences().setValue(kAnnouncementsDomain, key, value);
    }
    QVariant storedOption(const char* key) { return stored(kAnnouncementsDomain, key); }
    Platform::ScriptedSpeechService& speech() {
        return static_cast<Platform::ScriptedSpeechService&>(services().speech());
    }

    BVPSpokenContentViewController controller;
    int syncs = 0;

private:
    Platform::Subscription _syncs;
};

} // namespace

TEST_F(SpeechOptionsSheetControllerTest, DelayPositionsAndSecondsConvertBothWays) {
    // Seconds beyond either end are pinned to 0 or 250, the infinities included, and NaN gives 0.
    // A round trip can lose a little: 3 s gives position 66, and 66 reads back as 2.96 s.
    const std::pair<double, int> toPosition[] = {{20, 175}, {3, 66}, {1, 25}, {0, 0}, {60, 250}, {75, 250},
                                                 {-4, 0},  {std::nan(""), 0}, {INFINITY, 250}, {-INFINITY, 0}};
    for (const auto& [seconds, position] : toPosition)
        EXPECT_EQ(BVPSpeechOptionsSheetController::delaySliderPositionForSeconds(seconds), position) << seconds;
    const std::pair<int, double> toSeconds[] = {{175, 20}, {66, 2.96}, {1, 0.04}, {250, 60}, {75, 3.5}};
    for (const auto& [position, seconds] : toSeconds)
        EXPECT_DOUBLE_EQ(BVPSpeechOptionsSheetController::getSecondsForDelaySlider(position), seconds) << position;
}

TEST_F(SpeechOptionsSheetControllerTest, OpeningLoadsTheModelAndEditsStoreAtOnce) {
    model().showSpeakAnnouncementsSheet();
    EXPECT_EQ(model().announcementsVoiceIdentifier.get(), "system");
    EXPECT_EQ(model().speakAnnouncementsDelay.get(), 175);  // nothing stored: 20 s
    EXPECT_EQ(syncs, 0);

    // The assignment itself writes the value, so no settle() is needed before the store is read.
    // Position 250 is the slider's end, 60 s.
    model().speakAnnouncementsDelay = 250;
    EXPECT_EQ(storedOption("TalkingAlertsStartDelay"), QVariant(60.0));
    model().speakAnnouncementsDelay = 1;
    EXPECT_DOUBLE_EQ(storedOption("TalkingAlertsStartDelay").toDouble(), 0.04);
    model().announcementsVoiceIdentifier = "test/fr-FR";
    // A voice is stored as two numbers, creator and id, and "system" as 0 and 0.
    const auto pair = Platform::voicePairForIdentifier("test/fr-FR");
    EXPECT_EQ(storedOption("TalkingAlertsSelectedVoiceCreator").toInt(), pair.creator);
    EXPECT_EQ(storedOption("TalkingAlertsSelectedVoiceID").toInt(), pair.id);
    model().announcementsVoiceIdentifier = "system";
    EXPECT_EQ(storedOption("TalkingAlertsSelectedVoiceCreator").toInt(), 0);
    EXPECT_EQ(storedOption("TalkingAlertsSelectedVoiceID").toInt(), 0);
    // Two delay edits and two voice edits give one notice each.
    EXPECT_EQ(syncs, 4);
}

TEST_F(SpeechOptionsSheetControllerTest, CancelWritesBackVoicePhraseAndDelayAndKeepsAnUnknownVoice) {
    store("TalkingAlertsSelectedVoiceCreator", Platform::kVoiceCreator);
    store("TalkingAlertsSelectedVoiceID", 777);  // no installed voice has this id
    store("TalkingAlertsStartDelay", 5.0);
    store("TalkingAlertsSpeakPhraseFlag", 1);  // a number counts as a flag
    store("TalkingAlertsPhraseSelectionStrategy", 2);
    model().showSpeakAnnouncementsSheet();
    // The stored 5 s shows as position 100.
    EXPECT_EQ(model().speakAnnouncementsDelay.get(), 100);

    model().announcementsVoiceIdentifier = "test/de-DE";
    model().phrasePickerSelectedId = model().specialPhrasesPickerList.get()->front().id;
    model().speakAnnouncementsDelay = 0;
    // Reset here because the three edits above sent notices of their own; from now on only those
    // of Cancel count.
    syncs = 0;
    int changes = 0;
    const Platform::Subscription counting = services().distributedCenter().observe(
        Platform::PreferenceStore::defaultNotificationName(BVSpeechSynthesisDomain), [&](const auto&) { ++changes; });
    options().restoreTalkingAlertSettingFromCache();
    EXPECT_EQ(syncs, 3);  // voice, phrase and delay go back in turn, each with its sync step
    // Each step gives one change notice, although the voice and the phrase each cover more than
    // one key.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(storedOption("TalkingAlertsSelectedVoiceCreator").toInt(), Platform::kVoiceCreator);
    EXPECT_EQ(storedOption("TalkingAlertsSelectedVoiceID").toInt(), 777);
    EXPECT_EQ(storedOption("TalkingAlertsSpeakPhraseFlag"), QVariant(1));  // as it was stored
    EXPECT_EQ(storedOption("TalkingAlertsPhraseSelectionStrategy").toInt(), 2);
    EXPECT_EQ(storedOption("TalkingAlertsStartDelay"), QVariant(5.0));

    // Nothing changed: nothing is written, and the three sync steps still run.
    model().showSpeakAnnouncementsSheet();
    // Reset only after the sheet is opened again, so that the counts belong to the second Cancel
    // alone.
    syncs = changes = 0;
    options().restoreTalkingAlertSettingFromCache();
    EXPECT_EQ(syncs, 3);
    EXPECT_EQ(changes, 0);
}

TEST_F(SpeechOptionsSheetControllerTest, AnotherWindowsChangeShowsAndCancelLeavesItWhileTakingBackItsOwn) {
    store("TalkingAlertsStartDelay", 5.0);
    model().showSpeakAnnouncementsSheet();
    EXPECT_EQ(model().speakAnnouncementsDelay.get(), 100);
    // Another window sets and confirms 20 s while this sheet is open.
    const auto anotherWindowStores = [this](const char* key, const QVariant& value) {
        writeValuesAsAnotherProcess(services(), kAnnouncementsDomain, {{QString::fromLatin1(key), value}});
        // The write went past this store, which has to be told to look for it; settle() then lets
        // the news reach the open sheet.
        services().preferences().checkForOutsideChanges();
        settle();
    };
    anotherWindowStores("TalkingAlertsStartDelay", 20.0);
    EXPECT_EQ(model().speakAnnouncementsDelay.get(), 175);
    // Cancel, nothing touched here: the other window's value stays.
    options().restoreTalkingAlertSettingFromCache();
    EXPECT_EQ(storedOption("TalkingAlertsStartDelay"), QVariant(20.0));

    // Reopened: this sheet's own change goes back to what stood before it,
    // another window's value too, not to the value at opening.
    model().showSpeakAnnouncementsSheet();
    anotherWindowStores("TalkingAlertsStartDelay", 3.0);
    // The delay was 20 s at opening, the other window made it 3 s, and this edit makes it 60 s.
    // Cancel therefore goes back to 3 s, shown as position 66.
    model().speakAnnouncementsDelay = 250;
    EXPECT_EQ(storedOption("TalkingAlertsStartDelay"), QVariant(60.0));
    options().restoreTalkingAlertSettingFromCache();
    EXPECT_EQ(storedOption("TalkingAlertsStartDelay"), QVariant(3.0));
    EXPECT_EQ(model().speakAnnouncementsDelay.get(), 66);

    // A change another window makes after this sheet's own is not taken back.
    model().showSpeakAnnouncementsSheet();
    model().speakAnnouncementsDelay = 250;
    // Now 1 s is stored and no longer the 60 s this sheet wrote, so Cancel has nothing of its own
    // to undo.
    anotherWindowStores("TalkingAlertsStartDelay", 1.0);
    options().restoreTalkingAlertSettingFromCache();
    EXPECT_EQ(storedOption("TalkingAlertsStartDelay"), QVariant(1.0));
}

TEST_F(SpeechOptionsSheetControllerTest, ThePagesShowingOfWhatIsStoredReachesTheOpenSheet) {
    store("TalkingAlertsStartDelay", 5.0);
    store("TalkingAlertsCustomPhraseArray", QStringList{QStringLiteral("Hello")});
    model().showSpeakAnnouncementsSheet();
    // Another program's change the sheet heard no notice of: the page
    // shows what is stored, as after a refused write, and so does the sheet.
    writeValuesAsAnotherProcess(services(), kAnnouncementsDomain,
                                {{QStringLiteral("TalkingAlertsStartDelay"), 20.0},
                                 {QStringLiteral("TalkingAlertsCustomPhraseArray"), QStringList{QStringLiteral("Bye")}}});
    // Brings the store up to date with the outside write. No settle() follows, so the sheet has
    // its new values as soon as showStoredAfterRefusal() returns.
    services().preferences().synchronize(kAnnouncementsDomain);
    model().showStoredAfterRefusal();
    EXPECT_EQ(model().speakAnnouncementsDelay.get(), 175);
    EXPECT_EQ(model().phraseList.get(), QStringList{QStringLiteral("Bye")});
}

TEST_F(SpeechOptionsSheetControllerTest, CancelPutsBackAbsentKeysAsAbsent) {
    model().showSpeakAnnouncementsSheet();
    model().announcementsVoiceIdentifier = "test/de-DE";
    model().phrasePickerSelectedId = model().specialPhrasesPickerList.get()->front().id;
    model().speakAnnouncementsDelay = 0;
    ASSERT_TRUE(storedOption("TalkingAlertsPhraseSelectionStrategy").isValid());  // the edits were written
    options().restoreTalkingAlertSettingFromCache();
    // Three edits touch six keys: two for the voice, three for the phrase and one for the delay. A
    // key written back as 0 or as its default would still count as stored and fail here.
    for (const char* key : {"TalkingAlertsSelectedVoiceCreator", "TalkingAlertsSelectedVoiceID",
                            "TalkingAlertsSpeakPhraseFlag", "TalkingAlertsPhraseSelectionStrategy",
                            "TalkingAlertsSelectedPhraseIndex", "TalkingAlertsStartDelay"})
        EXPECT_FALSE(services().preferences().storedValue(kAnnouncementsDomain, key).isValid()) << key;
}

TEST_F(SpeechOptionsSheetControllerTest, BadStoredValuesReadAsDefaultsOutOfRangeDelaysAsStoredAndTextPhrasesAsTheList) {
    const std::pair<QVariant, double> delays[] = {{QVariant("soon"), 0.0}, {QVariant(-3.0), -3.0},
                                                  {QVariant(500.0), 500.0}, {QVariant(std::nan("")), 20.0}};
    // The reader passes -3 and 500 on unpinned. Text that is no number reads as 0, while NaN gives
    // the same 20 s as a delay that was never stored.
    for (const auto& [value, seconds] : delays) {
        store("TalkingAlertsStartDelay", value);
        EXPECT_DOUBLE_EQ(options()._talkingAlertsDelayAsDouble(), seconds) << value.toString().toStdString();
    }
    // The slider pins what it shows; Cancel writes back what was stored.
    store("TalkingAlertsStartDelay", 90.0);
    model().showSpeakAnnouncementsSheet();
    EXPECT_EQ(model().speakAnnouncementsDelay.get(), 250);
    // The edit is needed because Cancel puts back only what this sheet changed. It must return 90,
    // not the 60 s that the slider's end stands for.
    model().speakAnnouncementsDelay = 50;
    options().restoreTalkingAlertSettingFromCache();
    EXPECT_EQ(storedOption("TalkingAlertsStartDelay"), QVariant(90.0));

    // An item that is no text costs only itself; a value that is no list reads as none.
    store("TalkingAlertsCustomPhraseArray", QVariantList{"one", 2, "three"});
    EXPECT_EQ(options().getPhraseList(), QStringList({"one", "three"}));
    store("TalkingAlertsCustomPhraseArray", "one");
    // nullopt means that no list is stored, which callers can tell from an empty list.
    EXPECT_EQ(options().getPhraseList(), std::nullopt);
    store("TalkingAlertsPhraseSelectionStrategy", "two");
    // The controller holds the strategy it last read, so it has to read again before the check.
    // The text "two" is no usable number and gives strategy 1.
    options().readTalkingAlertsPhrasePrefs();
    EXPECT_EQ(options().talkingAlertsPhraseStrategy(), 1);
}

TEST_F(SpeechOptionsSheetControllerTest, TheTestSampleLeadsWithTheAppNameOrThePhrasesInTurn) {
    model().showSpeakAnnouncementsSheet();
    model().announcementsVoiceIdentifier = "test/en-GB";
    options().stopOrStartTestButtonPressed(nullptr);
    // The sample starts within the press, so it is checked without settle(). The playing flag
    // falls once the speech has ended and the loop has run.
    ASSERT_EQ(speech().spoken().size(), 1u);
    EXPECT_TRUE(speech().spoken()[0].text.contains("Trovel"));
    EXPECT_TRUE(speech().spoken()[0].text.endsWith("Hello, my name is Carys."));
    EXPECT_EQ(speech().spoken()[0].voiceIdentifier, "test/en-GB");
    EXPECT_TRUE(model().currentlyPlayingPhraseSample.get());
    speech().finishSpeaking();
    settle();
    EXPECT_FALSE(model().currentlyPlayingPhraseSample.get());

    // Two phrases and three presses: the third press shows that the turn comes back to the first
    // phrase.
    BVPSpeechOptionsSheetController::savePhraseArray(QStringList{"Look", "Hey!"});
    options().savePhraseStrategy(1, true, 0);
    QStringList leads;
    for (int press = 0; press < 3; ++press) {
        // Cleared in each pass so that at(0) is the utterance of this press.
        speech().clearSpoken();
        options().stopOrStartTestButtonPressed(nullptr);
        // Only the first word is kept, which is the whole phrase here. "Look" is spoken with a
        // full stop added, while "Hey!" keeps its own mark.
        leads << speech().spoken().at(0).text.section(' ', 0, 0);
        // The same call starts and stops, so each pass presses twice; without this press the next
        // pass would stop the sample instead of starting one.
        options().stopOrStartTestButtonPressed(nullptr);  // stops it
        EXPECT_FALSE(model().currentlyPlayingPhraseSample.get());
        settle();
    }
    EXPECT_EQ(leads, QStringList({"Look.", "Hey!", "Look."}));
}

TEST_F(SpeechOptionsSheetControllerTest, AnEmptyPhraseListIsStoredAsAnEmptyList) {
    // An empty list and no list must stay distinct through the store: the first reads back as an
    // empty list, the second as nullopt.
    BVPSpeechOptionsSheetController::savePhraseArray(QStringList{});
    EXPECT_EQ(options().getPhraseList(), QStringList{});
    BVPSpeechOptionsSheetController::savePhraseArray(std::nullopt);
    EXPECT_EQ(options().getPhraseList(), std::nullopt);
}
