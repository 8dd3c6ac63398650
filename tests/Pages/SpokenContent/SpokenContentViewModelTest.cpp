/*
 * Checks how the spoken-content view model turns property assignments into delegate calls, and how
 * its phrase picker mirrors the stored phrase settings. Two recording classes take the places of
 * the page controller and the options sheet, and the controller's edit callback hands the options
 * object to the model. That is how a test's phrases, flag, strategy and index reach the picker, so
 * tests fill in the options first, open the sheet, then read the picker or the saved records. The
 * language test looks past both delegates, at the stored preference and its change notification.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"
#include "Platform/NotificationCenter.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"

#include <QObject>

namespace VoicePrefs = Platform::SpeechVoicePreferences;

namespace {

class RecordingSpokenController : public QObject, public BVPSpokenContentViewModelDelegate {
public:
    // The object registers itself with the model, so constructing it is enough for calls to
    // arrive. Without options, the edit callback hands over null.
    explicit RecordingSpokenController(BVPSpokenContentViewModel& model, QObject* options = nullptr)
        : _model(model), _options(options) {
        model.setDelegate(this);
    }
    void startStopTalkingAlerts(QObject*) override { calls << "alerts"; }
    void startStopSpeakingHotKey(QObject*) override { calls << "selection"; }
    void enableTypingEcho(QObject*) override { calls << "typing"; }
    // Each flag prints as 1 or 0 in argument order, so the first two on and the others off give
    // "echo 1100".
    void enableEchoForChars(bool c, bool w, bool s, bool m) override {
        calls << QString("echo %1%2%3%4").arg(c).arg(w).arg(s).arg(m);
    }
    void editTalkingAlertsOptions(QObject*) override {
        calls << "edit";
        // Attached only here, so the model gets its phrase source as a result of asking for the
        // sheet, not before.
        _model.speechOptionsDelegate.setObject(_options);
    }
    void _speakSelectionSheetShow(QObject*) override {}
    bool _speakSelectionSheetOK(QObject*) override { return true; }
    void _speakSelectionSheetCancel(QObject*) override {}
    void _speakPointerSheetShow(QObject*) override {}
    void _restoreSpeakPointerSettingFromCache() override {}
    void _typingEchoSheetShow(QObject*) override {}
    void _setTypingEchoControlsToCachedValues() override {}
    void _restoreTypingEchoSettingFromCache() override {}
    QStringList calls;

private:
    BVPSpokenContentViewModel& _model;
    QObject* _options;
};

class RecordingSpeechOptions : public QObject, public BVPSpeechOptionsDelegate {
public:
    // The getters return whatever the public fields hold at the time of the call, so a test can
    // change the fields between two openings of the sheet.
    bool talkingAlertsShouldSpeakPhrase() const override { return flag; }
    std::int32_t talkingAlertsPhraseStrategy() const override { return strategy; }
    std::uint32_t talkingAlertsPhraseIndex() const override { return index; }
    std::optional<QStringList> getPhraseList() const override { return phrases; }
    // Only records: the fields behind the getters stay as they were, so a save does not alter what
    // the next opening reads.
    void savePhraseStrategy(std::int32_t s, bool f, std::uint32_t i) override { saved.push_back({s, f, i}); }
    void talkingAlertVoiceChanged(QObject*) override { ++voiceChanges; }
    void talkingAlertDelayChanged(QObject*) override { ++delayChanges; }
    void stopOrStartTestButtonPressed(QObject*) override {}
    void restoreTalkingAlertSettingFromCache() override {}
    void showStoredSettings() override {}
    void closeWindow() override {}

    bool flag = false;
    std::int32_t strategy = 1;
    std::uint32_t index = 0;
    // No value means there is no list at all, which the tests keep apart from a list that is
    // present but empty.
    std::optional<QStringList> phrases;
    struct Saved {
        std::int32_t strategy;
        bool flag;
        std::uint32_t index;
        // Lets a whole vector of records be compared in one expectation.
        bool operator==(const Saved&) const = default;
    };
    std::vector<Saved> saved;
    int voiceChanges = 0;
    int delayChanges = 0;
};

class SpokenContentViewModelTest : public ServicesTest {
protected:
    BVPSpokenContentViewModel model;
    RecordingSpeechOptions options;
    // Declared last because its constructor takes the model and the options, which must exist by
    // then.
    RecordingSpokenController controller{model, &options};

    // The label of the selected picker entry.
    QString selectedPhrase() {
        const auto& id = model.phrasePickerSelectedId.get();
        // Ids are searched across both lists, the special entries first. Either list may be unset,
        // so it is tested before it is walked; an unset or unmatched id ends at the marker text
        // below.
        for (const auto* list : {&model.specialPhrasesPickerList.get(), &model.phrasePickerList.get()})
            if (*list)
                for (const auto& entry : **list)
                    if (id && entry.id == *id) return entry.phrase;
        return "<none>";
    }
};

} // namespace

TEST_F(SpokenContentViewModelTest, SwitchesTellTheControllerOnlyOutsideProgrammaticUpdates) {
    model.updateProgrammatically([&] {
        model.speakAnnouncements = true;
        model.speakSelection = true;
        model.typingEchoWords = true;
    });
    EXPECT_TRUE(controller.calls.isEmpty());
    // Outside the block each assignment reaches the controller once. The words echo switched on
    // silently above is still on, which is why the last call reads 1100 and not 1000.
    model.speakAnnouncements = false;
    model.speakSelection = false;
    model.speakTypingFeedback = true;
    model.typingEchoChars = true;
    EXPECT_EQ(controller.calls, QStringList({"alerts", "selection", "typing", "echo 1100"}));
    // Voice and delay changes go to the options delegate. No sheet has been opened here to attach
    // it, so the test does so itself.
    model.speechOptionsDelegate = &options;
    model.announcementsVoiceIdentifier = "test/fr-FR";
    model.speakAnnouncementsDelay = 175;
    EXPECT_EQ(options.voiceChanges, 1);
    EXPECT_EQ(options.delayChanges, 1);
}

TEST_F(SpokenContentViewModelTest, ThePickerSelectsTheEntryOfTheStoredPhraseSettings) {
    struct Case {
        bool flag;
        std::int32_t strategy;
        std::uint32_t index;
        const char* selected;
    };
    options.phrases = QStringList{"one", "two", "three", "four", "five"};
    // With the flag on, strategy 2 selects the random entry and 1 the next entry, even with index
    // 4 stored. Strategy 0 uses the zero-based index: 3 gives "four", while 9 is past the five
    // phrases and falls back to the application entry.
    const Case cases[] = {
        {true, 2, 0, "spokenContent.announcements.phrase.random"},
        {true, 1, 4, "spokenContent.announcements.phrase.next"},
        {true, 0, 3, "four"},
        {true, 0, 9, "spokenContent.announcements.phrase.application"},  // beyond the list
        {false, 0, 0, "spokenContent.announcements.phrase.application"},
        // Phrases off: the stored index names no choice, whatever the strategy.
        {false, 1, 2, "spokenContent.announcements.phrase.application"},
    };
    for (const Case& c : cases) {
        options.flag = c.flag;
        options.strategy = c.strategy;
        options.index = c.index;
        // Each opening reads the options again, so one model serves all the cases.
        model.showSpeakAnnouncementsSheet();
        EXPECT_EQ(selectedPhrase(), BVPLOCSTR(c.selected)) << c.flag << c.strategy << c.index;
    }
    EXPECT_TRUE(options.saved.empty());  // opening the sheet writes nothing
    EXPECT_TRUE(model.speakAnnouncementsSheetVisible.get());
    // One edit call for each opening, six in all.
    EXPECT_EQ(controller.calls.count("edit"), int(std::size(cases)));
}

TEST_F(SpokenContentViewModelTest, PickingAnEntrySavesItsStrategyFlagAndIndex) {
    options.phrases = QStringList{"one", "two", "three"};
    model.showSpeakAnnouncementsSheet();
    // The second special entry is saved as strategy 1 with index 0. The third phrase, picked next,
    // is saved as strategy 0 with its zero-based position 2. Both set the flag.
    model.phrasePickerSelectedId = (*model.specialPhrasesPickerList.get())[1].id;
    model.phrasePickerSelectedId = (*model.phrasePickerList.get())[2].id;
    model.phrasePickerSelectedId = std::nullopt;  // matches nothing: nothing saved
    using Saved = RecordingSpeechOptions::Saved;
    EXPECT_EQ(options.saved, (std::vector<Saved>{{1, true, 0}, {0, true, 2}}));
}

TEST_F(SpokenContentViewModelTest, ReopeningKeepsTheFixedIdsAndRenewsThePhraseIds) {
    options.phrases = QStringList{"one"};
    model.showSpeakAnnouncementsSheet();
    // Copies, not references: reopening replaces the model's lists, and a reference could end up
    // comparing a list with itself.
    const auto special = *model.specialPhrasesPickerList.get();
    const auto phrases = *model.phrasePickerList.get();
    model.showSpeakAnnouncementsSheet();
    EXPECT_EQ(*model.specialPhrasesPickerList.get(), special);
    // The phrase is still "one", only its id is new, so a phrase id kept from an earlier opening
    // no longer identifies an entry.
    EXPECT_NE(model.phrasePickerList.get()->front().id, phrases.front().id);

    options.phrases = QStringList{};
    model.showSpeakAnnouncementsSheet();
    ASSERT_TRUE(model.phrasePickerList.get().has_value());  // empty, not none
    EXPECT_TRUE(model.phrasePickerList.get()->empty());
    options.phrases = std::nullopt;
    model.showSpeakAnnouncementsSheet();
    EXPECT_FALSE(model.phrasePickerList.get().has_value());
}

TEST_F(SpokenContentViewModelTest, WithoutASheetControllerThePhraseListIsNoneAndTheApplicationEntryIsChosen) {
    // This model has no delegate, so nobody answers its request for the sheet and no phrase source
    // gets attached. The sheet must still open with a valid selection.
    BVPSpokenContentViewModel alone;
    alone.showSpeakAnnouncementsSheet();
    EXPECT_FALSE(alone.phraseList.get().has_value());
    EXPECT_EQ(alone.phrasePickerSelectedId.get(), alone.specialPhrasesPickerList.get()->front().id);
    EXPECT_TRUE(alone.speakAnnouncementsSheetVisible.get());
}

TEST_F(SpokenContentViewModelTest, TheSystemLanguageStoresItselfOnEveryAssignment) {
    int posts = 0;
    auto subscription = services().distributedCenter().observe(VoicePrefs::kDefaultVoiceChangedNotification,
                                                               [&](const auto&) { ++posts; });
    // Unlike the switches, the language is stored and announced even inside a programmatic update.
    model.updateProgrammatically([&] { model.systemTTSLanguage = QString("fr-FR"); });
    EXPECT_EQ(stored(VoicePrefs::kDomain, VoicePrefs::kSystemLanguageKey), QVariant("fr-FR"));
    model.systemTTSLanguage = std::nullopt;
    // Assigning the same empty value again still posts, which makes three posts: one for fr-FR and
    // two for the clearings. Clearing removes the stored value instead of storing an empty one.
    model.systemTTSLanguage = std::nullopt;
    EXPECT_FALSE(stored(VoicePrefs::kDomain, VoicePrefs::kSystemLanguageKey).isValid());
    EXPECT_EQ(posts, 3);

    // This call makes the fourth post itself, so a count that stays at 4 shows that constructing
    // the later model posts nothing.
    VoicePrefs::setSystemLanguage(QString("de"));
    BVPSpokenContentViewModel later;  // reads the stored language, writes nothing
    EXPECT_EQ(later.systemTTSLanguage.get(), QString("de"));
    EXPECT_EQ(posts, 4);
}
