/*
 * Exercises the live-speech data layer without building a page: the view model, the shared
 * preferences under it and the phrase store with its categories. The tests write through one of
 * these layers, or as another process would, and mostly read back through another layer or from
 * the raw store, so that a value merely held in memory does not pass. Settings and phrases lie in
 * two preference domains, hence the two raw readers in the fixture. Tests that loop over cases
 * either install new services for each case or remove what the case wrote, since the shared
 * preferences would otherwise carry values from one case into the next.
 */
#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/LiveSpeechPreferences.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Platform/Support/BVLiveSpeech.h"
#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

#include <gtest/gtest.h>

using Platform::LiveSpeechCategory;
using Platform::LiveSpeechPhraseStore;
using Store = Platform::LiveSpeechPhraseStore;

namespace {

class LiveSpeechModelTest : public ServicesTest {
protected:
    // Reads the raw stored value, so a key that was never written comes back as an invalid
    // QVariant and can be told from a stored empty list.
    QVariant storedLive(const QString& key) { return stored(Store::domain, key); }
    QVariant storedSetting(const char* key) { return stored("com.orvelle.brivel", QString::fromLatin1(key)); }

    // Builds a category in memory; nothing is stored. The identifier has to be set, because
    // names() dereferences it for a category that is neither recents nor saved.
    LiveSpeechCategory user(const QString& name, const QString& identifier) {
        LiveSpeechCategory c;
        c.categoryIdentifier = identifier;
        c.name = c.localizedName = name;
        c.symbol = "star";
        return c;
    }
};

// Turns a list into texts that can be compared in one go: built-in categories by their flag,
// whatever their name, and the others as name#identifier, so user("Alpha", "2") gives Alpha#2.
QStringList names(const std::vector<LiveSpeechCategory>& categories) {
    QStringList out;
    for (const auto& c : categories) out << (c.recents ? "Recents" : c.saved ? "Saved" : c.name + "#" + *c.categoryIdentifier);
    return out;
}

} // namespace

TEST_F(LiveSpeechModelTest, TheModelStartsFromTheStoreAndTheSavedListIsNeverAbsentAfterStart) {
    EXPECT_FALSE(storedLive(Store::savedPhrasesKey).isValid());
    // Making the model is the step that writes the empty list: the key is absent just before and
    // present just after.
    BVPLiveSpeechViewModel model;
    EXPECT_EQ(storedLive(Store::savedPhrasesKey), QVariant(QVariantList()));
    EXPECT_EQ(model.preferredLanguage.get(), QString());
    // With no language chosen the preference itself is the empty text, while the language used for
    // voices falls back to that of the system.
    EXPECT_EQ(model.preferredLanguageForVoice.get(), Platform::SpeechVoicePreferences::systemLocaleLanguage());
    EXPECT_EQ(model.phraseCountSelection.get(), LiveSpeechMaxRecentsOption::ten);
    EXPECT_EQ(names(model.savedCategories), (QStringList{"Recents", "Saved"}));
    // No category has been opened yet, so the one held for editing has no identifier.
    EXPECT_FALSE(model.editingCategory->categoryIdentifier.has_value());
    EXPECT_EQ(model.fontSize(), 32.0);
    EXPECT_FALSE(storedSetting("liveSpeechLanguageVoiceSelections").isValid());  // making the model writes no setting
}

// Each start (under newly installed services) writes the saved phrases it
// reads back: a list stays as it is stored, entries that are no texts
// included; a value that is no list is kept under a key of its own and the
// empty list stored; a forced value is not written.
TEST_F(LiveSpeechModelTest, StartingWritesTheSavedPhrasesReadBack) {
    const QVariantMap record{{"Text", "Tea"}};
    // An invalid stored means that nothing is written beforehand; after is what must lie under the
    // key once the preferences have started, and keptAside tells whether the old value must turn
    // up under a set-aside key.
    struct Case {
        const char* name;
        QVariant stored;
        bool forced;
        QVariant after;
        bool keptAside;
    };
    const Case cases[] = {
        {"nothing", QVariant(), false, QVariant(QVariantList()), false},
        {"a list", QVariantList{"Hello", 42, record}, false, QVariantList{"Hello", 42, record}, false},
        {"a text", QVariant(QStringLiteral("Hello")), false, QVariant(QVariantList()), true},
        {"a number", QVariant(7.5), false, QVariant(QVariantList()), true},
        {"a forced text", QVariant(QStringLiteral("Hello")), true, QVariant(QStringLiteral("Hello")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices fresh;
        Platform::PreferenceStore& store = fresh.services().preferences();
        // The value has to be in place before shared() is called below, because that first call
        // under the new services is the start being tested.
        if (c.forced) forceValues(fresh.services(), Store::domain, {{Store::savedPhrasesKey, c.stored}});
        else if (c.stored.isValid()) store.setValue(Store::domain, Store::savedPhrasesKey, c.stored);
        // Watching begins after the setup write, so that only what the start itself writes is
        // counted.
        int posts = 0;
        const Platform::Subscription watch = fresh.services().distributedCenter().observe(
            Platform::PreferenceStore::defaultNotificationName(Store::domain),
            [&posts](const Platform::Notification&) { ++posts; });
        Platform::LogCapture log;
        LiveSpeechPreferences::shared();
        EXPECT_EQ(store.storedValue(Store::domain, Store::savedPhrasesKey), c.after);
        // The set-aside key is the original key followed by ".setAside-" and an ending left open
        // here, so the domain is cut down by that prefix and just the values are compared.
        QVariantMap aside = store.values(Store::domain);
        aside.removeIf([](const auto& entry) { return !entry.key().startsWith(Store::savedPhrasesKey + ".setAside-"); });
        EXPECT_EQ(aside.values(), c.keptAside ? QVariantList{c.stored} : QVariantList());
        // One post is expected where the start changes the store: the absent value, the text and
        // the number each become the empty list. The list is equal before and after, and the
        // forced text is left alone, so both give 0. The condition reads as (after == stored ||
        // forced) ? 0 : 1.
        EXPECT_EQ(posts, c.after == c.stored || c.forced ? 0 : 1);
        EXPECT_EQ(log.texts().filter("cannot be written").size(), 0) << log.texts().join('\n').toStdString();
    }
}

// A wrong type, or a size of zero or less, reads as the default but stays in the store as it was
// written. A stored size of -4.0, for example, reads as 32.0 and is still -4.0 afterwards.
TEST_F(LiveSpeechModelTest, IllTypedOrNonPositiveSettingsReadAsTheirDefaults) {
    struct Case {
        const char* name;
        QVariantMap values;
        double size;
        QString language;
        // False means no map at all, not an empty one: {"en": 1} has a number where a voice text
        // belongs and so reads as absent.
        bool hasSelections;
    };
    const Case cases[] = {
        {"zero size", {{"liveSpeechFontSize", 0.0}}, 32.0, "", false},
        {"negative size", {{"liveSpeechFontSize", -4.0}}, 32.0, "", false},
        {"text size", {{"liveSpeechFontSize", "big"}}, 32.0, "", false},
        {"real size", {{"liveSpeechFontSize", 48.0}}, 48.0, "", false},
        {"language not text", {{"liveSpeechPreferredLanguage", 3}}, 32.0, "", false},
        {"map of numbers", {{"liveSpeechLanguageVoiceSelections", QVariantMap{{"en", 1}}}}, 32.0, "", false},
        {"map not a map", {{"liveSpeechLanguageVoiceSelections", "en"}}, 32.0, "", false},
        {"map of texts", {{"liveSpeechLanguageVoiceSelections", QVariantMap{{"en", "en-us"}}}}, 32.0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the same services, so the preferences made in the first round have to
        // pick up each later write.
        writeAsAnotherProcess(services(), c.values, BVDomainLiveSpeechSettingsDidChangeNotification);
        LiveSpeechPreferences& prefs = LiveSpeechPreferences::shared();
        EXPECT_EQ(prefs.fontSize(), c.size);
        EXPECT_EQ(prefs.preferredLanguage(), c.language);
        EXPECT_EQ(prefs.languageVoiceSelections().has_value(), c.hasSelections);
        for (auto it = c.values.begin(); it != c.values.end(); ++it) {
            EXPECT_EQ(storedSetting(it.key().toLatin1().constData()), it.value());  // a read rewrites nothing
            // Without this the 48.0 of the "real size" case would still be stored when the
            // language cases after it expect 32.0.
            services().preferences().remove("com.orvelle.brivel", it.key());
        }
    }
}

TEST_F(LiveSpeechModelTest, ChoosingALanguageStoresItAndGivesItAVoiceEntry) {
    BVPLiveSpeechViewModel model;
    // One assignment has three effects, checked in turn: the setting is stored, the voice language
    // follows, and the map gains an entry with an empty voice.
    model.preferredLanguage = "fr";
    EXPECT_EQ(storedSetting("liveSpeechPreferredLanguage"), QVariant("fr"));
    EXPECT_EQ(model.preferredLanguageForVoice.get(), "fr");
    EXPECT_EQ(model.languageVoiceSelections(), (QMap<QString, QString>{{"fr", ""}}));

    model.setLanguageVoiceSelections(QMap<QString, QString>{{"fr", "fr-fr"}, {"de", "de"}});
    model.preferredLanguage = "fr";  // the entry stands: kept
    EXPECT_EQ(model.languageVoiceSelections(), (QMap<QString, QString>{{"fr", "fr-fr"}, {"de", "de"}}));

    // Choosing the system language stores an empty text instead of removing the key, and the voice
    // entry is made under the system's actual language.
    model.preferredLanguage = QString();  // the system language
    EXPECT_EQ(storedSetting("liveSpeechPreferredLanguage"), QVariant(QString()));
    EXPECT_EQ(model.preferredLanguageForVoice.get(), Platform::SpeechVoicePreferences::systemLocaleLanguage());
    // The "absent" fallback matters: without it a missing key would also give an empty QString,
    // and the check would pass with no entry made.
    EXPECT_EQ(model.languageVoiceSelections()->value(Platform::SpeechVoicePreferences::systemLocaleLanguage(), "absent"), QString());

    // Clearing the map stores an empty one; the key stays.
    model.setLanguageVoiceSelections(std::nullopt);
    EXPECT_EQ(storedSetting("liveSpeechLanguageVoiceSelections"), QVariant(QVariantMap()));
}

TEST_F(LiveSpeechModelTest, TheRecentsLimitReadsAndWritesItsCount) {
    struct Case {
        int stored;
        LiveSpeechMaxRecentsOption option;
    };
    // The option none is stored as 1, not 0. The counts 0, 7 and 20 belong to no option, so they
    // show as ten.
    for (const Case& c : {Case{10, LiveSpeechMaxRecentsOption::ten}, Case{7, LiveSpeechMaxRecentsOption::ten},
                          Case{0, LiveSpeechMaxRecentsOption::ten}, Case{1, LiveSpeechMaxRecentsOption::none},
                          Case{50, LiveSpeechMaxRecentsOption::fifty},
                          Case{100, LiveSpeechMaxRecentsOption::oneHundred}, Case{20, LiveSpeechMaxRecentsOption::ten}}) {
        SCOPED_TRACE(c.stored);
        ScopedTestServices fresh;   // each count is logged once per key and services
        Platform::LogCapture log;
        // Stored first, because the temporary model below takes its selection from the store while
        // it is being made.
        Store::setMaximumPreferredPhraseCount(c.stored);
        EXPECT_EQ(BVPLiveSpeechViewModel().phraseCountSelection.get(), c.option);
        // A count none of the options holds shows as ten, said like every
        // stored choice no option holds; it stays stored.
        const bool offered = c.stored == 1 || c.stored == 10 || c.stored == 50 || c.stored == 100;
        // The count is part of the expected line, so for 7 the text "holds 7" must be logged once,
        // and for 50 no such line may appear.
        EXPECT_EQ(log.count(QStringLiteral("BrivelPrefs: MaximumPreferredPhraseCount holds %1, none of the choices "
                                           "offered; showing 10").arg(c.stored)),
                  offered ? 0 : 1);
        EXPECT_EQ(Store::maximumPreferredPhraseCount(), c.stored);
    }
    BVPLiveSpeechViewModel model;
    model.phraseCountSelection = LiveSpeechMaxRecentsOption::oneHundred;
    EXPECT_EQ(Store::maximumPreferredPhraseCount(), 100);
    model.phraseCountSelection = LiveSpeechMaxRecentsOption::none;
    EXPECT_EQ(Store::maximumPreferredPhraseCount(), 1);
    // Choosing what the model already holds still stores it (here over a
    // count another writer left meanwhile).
    Store::setMaximumPreferredPhraseCount(50);
    model.phraseCountSelection = LiveSpeechMaxRecentsOption::none;
    EXPECT_EQ(Store::maximumPreferredPhraseCount(), 1);

    // The lookup itself is strict and answers nullopt for an unknown count; falling back to ten is
    // the model's doing.
    EXPECT_EQ(LiveSpeechMaxRecents::fromRawValue(1), LiveSpeechMaxRecentsOption::none);
    for (int other : {0, 2, 11, 1000}) EXPECT_EQ(LiveSpeechMaxRecents::fromRawValue(other), std::nullopt) << other;
    EXPECT_EQ(LiveSpeechMaxRecents::title(LiveSpeechMaxRecentsOption::fifty), "50");
    EXPECT_EQ(LiveSpeechMaxRecents::title(LiveSpeechMaxRecentsOption::none), "None");
}

TEST_F(LiveSpeechModelTest, SavedPhrasesAreWrittenWholeOnEachChange) {
    BVPLiveSpeechViewModel model;
    // The assignment alone has to store the list, as no save call follows. It is read back through
    // the shared phrase manager instead of the model.
    model.savedPhrases = QStringList{"Hello", "Thank you"};
    EXPECT_EQ(LiveSpeechPreferences::shared().phraseManager().savedPhrases(), (QStringList{"Hello", "Thank you"}));
}

TEST_F(LiveSpeechModelTest, CategoriesSortRecentsSavedThenByNameKeepingEqualNamesInOrder) {
    LiveSpeechCategory recents, saved;
    recents.recents = true;
    saved.saved = true;
    saved.name = "Saved";
    recents.name = "Recents";
    // Alpha (2) and alpha (3) count as equal names and must keep this order, while beta moves
    // behind them. By name alone Recents and Saved would come after beta, yet as built-in
    // categories they lead the result.
    std::vector<LiveSpeechCategory> list{user("beta", "1"), user("Alpha", "2"), saved, user("alpha", "3"), recents};
    BVPLiveSpeechViewModel::sortCategories(list);
    EXPECT_EQ(names(list), (QStringList{"Recents", "Saved", "Alpha#2", "alpha#3", "beta#1"}));

    // The sort must not count on finding the built-in categories in the list.
    std::vector<LiveSpeechCategory> noBuiltIns{user("b", "1"), user("a", "2")};
    BVPLiveSpeechViewModel::sortCategories(noBuiltIns);
    EXPECT_EQ(names(noBuiltIns), (QStringList{"a#2", "b#1"}));
}

TEST_F(LiveSpeechModelTest, AnotherProcessesChangeRefreshesTheSettingsCategoriesAndFlatPhrases) {
    BVPLiveSpeechViewModel model;
    // Kept for the check near the end that the list was not already {"Elsewhere"}, without which
    // the last comparison would prove nothing.
    const QStringList flat = model.savedPhrases.get();
    int announced = 0;
    QObject::connect(&model, &Platform::ObservableObject::objectWillChange, [&announced] { ++announced; });
    writeAsAnotherProcess(services(), {{"liveSpeechEnabled", true}, {"liveSpeechFontSize", 40.0}},
                          BVDomainLiveSpeechSettingsDidChangeNotification);
    // Unlike the settings write above, this one names no notice, only the phrase domain; the model
    // has to follow both.
    writeAsAnotherProcess(
        services(), Store::domain,
        {{Store::categoriesKey, QVariantList{QVariantMap{{"Identifier", "w"}, {"Name", "Work"}, {"Symbol", "star"}}}},
         {Store::savedPhrasesKey, QVariantList{"Elsewhere"}}});
    settle();
    // How many announcements the two writes lead to is left open; at least one is needed for views
    // to refresh.
    EXPECT_GE(announced, 1);
    EXPECT_TRUE(model.enabled());
    EXPECT_EQ(model.fontSize(), 40.0);
    EXPECT_EQ(names(model.savedCategories), (QStringList{"Recents", "Saved", "Work#w"}));
    ASSERT_NE(flat, QStringList{"Elsewhere"});
    EXPECT_EQ(model.savedPhrases.get(), QStringList{"Elsewhere"});
}

TEST_F(LiveSpeechModelTest, ThePhraseStoreAnswersEachOperationOrItsError) {
    QString error;
    // The steps from here on form one chain on the same category, each relying on what the one
    // before stored, so their order matters.
    const auto work = Store::addCategory("Work", "briefcase", &error);
    ASSERT_TRUE(work) << error.toStdString();
    // A name made of blanks is refused like an empty one, and the reason is left in error.
    EXPECT_FALSE(Store::addCategory("  ", "star", &error));
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(work->addPhrase("On my way", "en", &error)) << error.toStdString();
    EXPECT_TRUE(work->addPhrase("On my way", "en"));  // held already: no second copy
    EXPECT_FALSE(work->addPhrase(" ", "en", &error));
    // Reads the store again at each call, because work is a const value from when the category was
    // made. An unknown identifier gives a default category.
    auto find = [](const QString& id) {
        for (const auto& c : Store::categories())
            if (c.categoryIdentifier == id) return c;
        return LiveSpeechCategory{};
    };
    ASSERT_EQ(find(*work->categoryIdentifier).phrases.size(), 1u);

    // A phrase is addressed by its text and its category, so after this change it can be found
    // only as "Almost there".
    EXPECT_TRUE(Store::updatePhraseText("On my way", *work->categoryIdentifier, "Almost there", &error));
    EXPECT_FALSE(Store::updatePhraseText("Missing", *work->categoryIdentifier, "x", &error));
    EXPECT_FALSE(Store::updatePhraseText("Almost there", "nope", "x", &error));
    // A move has to take the phrase out of the old category and also rewrite the category
    // identifier the phrase itself carries, which is checked below.
    EXPECT_TRUE(Store::movePhrase("Almost there", *work->categoryIdentifier, Store::savedIdentifier, &error));
    EXPECT_TRUE(find(*work->categoryIdentifier).phrases.empty());
    ASSERT_EQ(find(Store::savedIdentifier).phrases.size(), 1u);
    EXPECT_EQ(find(Store::savedIdentifier).phrases[0].categoryIdentifier, Store::savedIdentifier);

    // Renaming and changing the symbol leave the identifier as it is, so the one in work still
    // finds the category.
    EXPECT_TRUE(Store::renameCategory(*work->categoryIdentifier, "Office", &error));
    EXPECT_FALSE(Store::renameCategory(Store::recentsIdentifier, "Mine", &error));  // built in
    EXPECT_TRUE(Store::changeCategorySymbol(*work->categoryIdentifier, "house", &error));
    EXPECT_EQ(find(*work->categoryIdentifier).name, "Office");
    EXPECT_EQ(find(*work->categoryIdentifier).symbol, "house");

    // A copy taken before the deletion: it still holds the phrase afterwards, so the same deletion
    // can be asked for twice and must fail the second time.
    const LiveSpeechCategory saved = find(Store::savedIdentifier);
    EXPECT_TRUE(saved.deletePhrase(saved.phrases[0], &error));
    EXPECT_FALSE(saved.deletePhrase(saved.phrases[0], &error));  // gone already

    Store::deleteCategory(*work->categoryIdentifier);
    Store::deleteCategory(Store::savedIdentifier);  // built in: stays
    EXPECT_EQ(names(Store::categories()), (QStringList{"Recents", "Saved"}));
}

TEST_F(LiveSpeechModelTest, StoredRecordsThatDoNotDecodeAreSkippedLoggedAndKept) {
    // Two kinds of bad record: entry 0 is no map, so the whole category is skipped, while in entry
    // 1 only the phrase with a number for its text is dropped and "Hi" remains.
    const QVariantList raw{QStringLiteral("junk"),
                           QVariantMap{{"Identifier", "u1"}, {"Name", "Home"}, {"Symbol", "house"},
                                       {"Phrases", QVariantList{QVariantMap{{"Text", 4}}, QVariantMap{{"Text", "Hi"}}}}}};
    ASSERT_TRUE(services().preferences().setValue(Store::domain, Store::categoriesKey, raw));
    Platform::LogCapture log;
    const auto categories = Store::categories();
    EXPECT_EQ(names(categories), (QStringList{"Recents", "Saved", "Home#u1"}));
    EXPECT_EQ(categories[2].phrases.size(), 1u);
    // The number in the message is the place in the stored list, not in the result, where the
    // built-in categories come first.
    EXPECT_TRUE(log.containsPrefix("Live speech: category 0 does not decode; it is skipped"));
    // Read again unchanged (each change notice and each category sheet
    // reads them), they are the same and told once.
    log.clear();
    EXPECT_EQ(Store::categories(), categories);
    EXPECT_TRUE(log.texts().isEmpty()) << log.texts().join('\n').toStdString();
    // Another writer's list is what the next read finds.
    QVariantList changed = raw;
    // Only entry 1 changes. The junk at 0 stays, and as the list is a new one, its message is
    // expected once more.
    changed[1] = QVariantMap{{"Identifier", "u1"}, {"Name", "Home"}, {"Symbol", "house"},
                             {"Phrases", QVariantList{QVariantMap{{"Text", "Bye"}}}}};
    writeValuesAsAnotherProcess(services(), Store::domain, {{Store::categoriesKey, changed}});
    // Makes the store look for the other process's write now, before the read below.
    services().preferences().checkForOutsideChanges();
    ASSERT_EQ(Store::categories().size(), 3u);
    EXPECT_EQ(Store::categories()[2].phrases.at(0).text, "Bye");
    EXPECT_TRUE(log.containsPrefix("Live speech: category 0 does not decode; it is skipped"));

    Store::addCategory("Work", "briefcase");
    // Adding a category rewrites the list, and the record that could not be decoded must come
    // through that in its old place.
    EXPECT_EQ(storedLive(Store::categoriesKey).toList().front(), QVariant("junk"));
}
