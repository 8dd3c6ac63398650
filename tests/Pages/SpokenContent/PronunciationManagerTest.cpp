/*
 * The pronunciation list is checked on its way from the preference store into records and back
 * again. A test puts raw entries under one key, creates a manager, which reads them as it is
 * constructed, and then inspects the records, the log or the list that a save leaves behind.
 * Because managers share nothing but the store, creating a second one shows what a later sheet
 * would read. Much of the checking is about entries that are incomplete or unreadable: they must
 * neither stop the reading nor be lost by a save.
 */
#include "Pages/SpokenContent/BVPSpokenContentPronunciationManager.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSpeechSettings.h"
#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

namespace {

using PronunciationRecord = BVPSpokenContentPronunciationModel;

class PronunciationManagerTest : public ServicesTest {
protected:
    static constexpr const char* kKey = "pronunciationsList";
    void store(const QVariantList& list) {
        services().preferences().setValue(BVPreferencesDomain, kKey, list);
    }
    // Gives an empty list both when an empty list is stored and when nothing is, so a test that
    // needs to tell the two apart must look at the raw value.
    QVariantList storedList() { return stored(BVPreferencesDomain, kKey).toList(); }
    // A complete entry with all ten fields, so reading it needs no defaults. Tests remove or leave
    // out fields to make incomplete ones.
    static QVariantMap dictionary(const QString& uuid, const QString& text, const QVariantList& bundles = {},
                                  bool allApps = true) {
        return {{"uuid", uuid},          {"active", true},       {"originalString", text},
                {"replacementString", "x"}, {"ipa", ""},           {"ipaIsNotation", false},
                {"ignoreCase", true},    {"appliesToAllApps", allApps}, {"bundleIdentifiers", bundles},
                {"language", "en"}};
    }
};

// Sets the id, text and language and leaves the other values at their defaults, so two records
// built with the same arguments differ in nothing that is stored.
std::unique_ptr<PronunciationRecord> pronunciationRecordWith(const QUuid& id, const QString& text,
                                                             const QString& language = {}) {
    PronunciationRecord::Values values;
    values.id = id;
    values.originalString = text;
    values.language = language;
    return std::make_unique<PronunciationRecord>(std::move(values));
}

// Written without braces, the form in which a save writes ids, so stored text can be compared with
// these directly.
const QString kPronunciationUuidA = "0a4a3b7e-1c55-4a0e-9d1b-3e0f5a7f0001";
const QString kPronunciationUuidB = "0a4a3b7e-1c55-4a0e-9d1b-3e0f5a7f0002";

} // namespace

TEST_F(PronunciationManagerTest, StartsFromTheStoredListAndDerivesTheApplication) {
    BVPSpokenContentPronunciationManager empty;
    EXPECT_TRUE(empty.pronunciationsList->empty());
    EXPECT_FALSE(empty.selectedIdentifier->has_value());
    // With nothing selected the manager points to its own empty record, not to null, so a view has
    // a record to show.
    EXPECT_EQ(empty.selectedPronunciation.get(), empty.emptyPronunciation);

    // The first entry names one application and that becomes its selection. The second names none,
    // so "all applications" is selected even though its stored flag says false; reading does not
    // correct the flag.
    store({dictionary(kPronunciationUuidA, "Brivel", {"org.example.mail"}, false), dictionary(kPronunciationUuidB, "GIF", {}, false)});
    BVPSpokenContentPronunciationManager manager;
    ASSERT_EQ(manager.pronunciationsList->size(), 2u);
    const auto& a = *manager.pronunciationsList->at(0);
    EXPECT_EQ(a.id, QUuid(kPronunciationUuidA));
    EXPECT_EQ(a.selectedApplication.get(), "org.example.mail");
    const auto& b = *manager.pronunciationsList->at(1);
    EXPECT_EQ(b.selectedApplication.get(), PronunciationRecord::allApplicationsValue());
    EXPECT_FALSE(b.appliesToAllApps.get());  // kept as stored

    manager.setSelectedIdentifier(QUuid(kPronunciationUuidB));
    EXPECT_EQ(manager.selectedPronunciation.get()->id, QUuid(kPronunciationUuidB));
    // An id that matches no record falls back to the empty record and does not keep the previous
    // selection.
    manager.setSelectedIdentifier(QUuid::createUuid());  // no such record
    EXPECT_EQ(manager.selectedPronunciation.get(), manager.emptyPronunciation);
}

TEST_F(PronunciationManagerTest, TheApplicationScopeFollowsTheSelectedApplication) {
    PronunciationRecord record;
    // One call keeps the two stored fields in step: choosing an application makes it the only
    // bundle identifier and clears the all-applications flag, and choosing all applications
    // reverses both.
    record.setSelectedApplication("org.example.mail");
    EXPECT_EQ(record.bundleIdentifiers.get(), QSet<QString>{"org.example.mail"});
    EXPECT_FALSE(record.appliesToAllApps.get());
    record.setSelectedApplication(PronunciationRecord::allApplicationsValue());
    EXPECT_TRUE(record.bundleIdentifiers->isEmpty());
    EXPECT_TRUE(record.appliesToAllApps.get());
}

TEST_F(PronunciationManagerTest, SavingKeepsOrderEmptyTextsAndTwoApplications) {
    // The selection can show only one application, but this entry has two. Both must survive a
    // save, as must the empty text and the order of the entries.
    store({dictionary(kPronunciationUuidA, "", {"org.example.a", "org.example.b"}, false), dictionary(kPronunciationUuidB, "second")});
    {
        // The inner scope destroys the manager before the list is read, so what is checked is what
        // reached the store.
        BVPSpokenContentPronunciationManager manager;
        manager.savePronunciations(manager.pronunciationsList.get());
    }
    const QVariantList list = storedList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toMap().value("uuid").toString(), kPronunciationUuidA);
    EXPECT_EQ(list[0].toMap().value("originalString").toString(), "");
    EXPECT_EQ(list[0].toMap().value("bundleIdentifiers").toStringList(), (QStringList{"org.example.a", "org.example.b"}));
    EXPECT_EQ(list[1].toMap().value("uuid").toString(), kPronunciationUuidB);

    BVPSpokenContentPronunciationManager manager;
    manager.savePronunciations({});
    EXPECT_TRUE(storedList().isEmpty());
    EXPECT_TRUE(stored(BVPreferencesDomain, kKey).isValid());  // an empty list, not nothing
}

// A collision of hash values must not make two different records equal:
// equality compares the fields the hash combines.
TEST_F(PronunciationManagerTest, EqualityComparesTheStoredFieldsNotTheHash) {
    const QUuid id = QUuid::createUuid();
    auto a = pronunciationRecordWith(id, "GIF");
    auto b = pronunciationRecordWith(id, "GIF");
    // Assigned directly, not through setSelectedApplication(), which would also change the bundle
    // identifiers and the flag, and those are stored.
    b->selectedApplication = "org.example.mail";  // not stored: takes no part
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hashValue(7), b->hashValue(7));

    // Each of the three differs from the first record in one field: the text, the language, then
    // the id.
    EXPECT_FALSE(a->isEqual(*pronunciationRecordWith(id, "JIF")));
    EXPECT_FALSE(a->isEqual(*pronunciationRecordWith(id, "GIF", "fr")));
    EXPECT_FALSE(a->isEqual(*pronunciationRecordWith(QUuid::createUuid(), "GIF")));
}

// A long list written elsewhere lacks the same fields in every entry: each
// set of missing fields is logged once, with the entries that lack it.
TEST_F(PronunciationManagerTest, EntriesMissingTheSameFieldsAreLoggedTogether) {
    QVariantList list;
    // Fourteen entries, of which number 5 is complete. The other thirteen hold just an id and a
    // text, so they lack the same eight of the ten fields.
    for (int i = 0; i < 14; ++i) {
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        list << (i == 5 ? QVariant(dictionary(uuid, "whole"))
                        : QVariant(QVariantMap{{"uuid", uuid}, {"originalString", QStringLiteral("w%1").arg(i)}}));
    }
    // Entry 14 lacks only its language, a different set of missing fields, so it gets a message of
    // its own.
    QVariantMap noLanguage = dictionary(QUuid::createUuid().toString(QUuid::WithoutBraces), "last");
    noLanguage.remove("language");
    list << noLanguage;
    store(list);
    // Capturing starts before the manager is created, because the messages are logged while it
    // reads the list.
    Platform::LogCapture log;
    BVPSpokenContentPronunciationManager manager;
    EXPECT_EQ(manager.pronunciationsList->size(), 15u);
    QStringList logged;
    for (const QString& text : log.texts())
        if (text.startsWith("BrivelPrefs: pronunciation")) logged << text;
    // Entry 0 speaks for its group and twelve more share its gaps: 1 to 4 and 6 to 13. Ten of
    // these are listed, up to 11, and the ellipsis stands for 12 and 13.
    EXPECT_EQ(logged, QStringList({"BrivelPrefs: pronunciation 0 reads its default for active, replacementString, ipa, "
                                   "ipaIsNotation, ignoreCase, appliesToAllApps, bundleIdentifiers, language; so do 12 "
                                   "more (1, 2, 3, 4, 6, 7, 8, 9, 10, 11, …)",
                                   "BrivelPrefs: pronunciation 14 reads its default for language"}));

    // Each showing of the sheet reads the list: unchanged, it is read as
    // before and told once; another writer's list is what the next one reads.
    log.clear();
    BVPSpokenContentPronunciationManager again;
    ASSERT_EQ(again.pronunciationsList->size(), 15u);
    EXPECT_EQ(again.pronunciationsList->at(5)->originalString.get(), "whole");
    EXPECT_FALSE(log.containsPrefix("BrivelPrefs: pronunciation"));
    // Takes away entry 14, which leaves fourteen records.
    list.removeLast();
    writeValuesAsAnotherProcess(services(), BVPreferencesDomain, {{kKey, list}});
    // The list was written as if by another process, so the store has to look for outside changes
    // before the next manager reads.
    services().preferences().checkForOutsideChanges();
    BVPSpokenContentPronunciationManager changed;
    EXPECT_EQ(changed.pronunciationsList->size(), 14u);
    // The group is logged again although its entries are the same as before, because the list as a
    // whole has changed.
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: pronunciation 0 reads its default for"));
}

TEST_F(PronunciationManagerTest, ReadsLenientlyAndKeepsWhatItCannotRead) {
    Platform::LogCapture log;
    // Has no uuid, text where a flag belongs and a number where a list belongs; only
    // originalString is usable.
    QVariantMap damaged{{"originalString", "Brivel"}, {"active", "yes"}, {"bundleIdentifiers", 3}};
    store({damaged, QVariant("not a record"), dictionary(kPronunciationUuidA, "kept")});
    BVPSpokenContentPronunciationManager manager;
    ASSERT_EQ(manager.pronunciationsList->size(), 2u);
    const auto& read = *manager.pronunciationsList->at(0);
    EXPECT_FALSE(read.id.isNull());           // an identity made from what it holds
    EXPECT_TRUE(read.active.get());           // the default for an ill-typed flag
    EXPECT_EQ(read.originalString.get(), "Brivel");
    EXPECT_TRUE(read.bundleIdentifiers->isEmpty());
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: pronunciation 0 reads its default for"));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: pronunciation 1 is a"));

    // A save without a change leaves every entry as it is stored, where it is.
    manager.savePronunciations(manager.pronunciationsList.get());
    QVariantList list = storedList();
    // The manager held two records but three entries are stored: the one it could not read stays
    // in its place between them.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], QVariant(damaged));
    EXPECT_EQ(list[1], QVariant("not a record"));
    EXPECT_EQ(list[2].toMap().value("uuid").toString(), kPronunciationUuidA);

    // The record read without a uuid is found again by a later sheet: an
    // edit replaces it, a delete removes it.
    BVPSpokenContentPronunciationManager later;
    ASSERT_EQ(later.pronunciationsList->size(), 2u);
    // The id made up for an entry without a uuid comes out the same on each reading. Without that,
    // a later sheet could not match its record to the stored entry, and an edit could not replace
    // it.
    EXPECT_EQ(later.pronunciationsList->at(0)->id, read.id);
    later.pronunciationsList->at(0)->originalString = QStringLiteral("Brivels");
    later.savePronunciations(later.pronunciationsList.get());
    list = storedList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].toMap().value("originalString").toString(), "Brivels");
    // The edit also writes the made-up id into the entry, which from then on has a uuid of its
    // own.
    EXPECT_EQ(list[0].toMap().value("uuid").toString(), read.id.toString(QUuid::WithoutBraces));
    // A copy of the list, so erasing from it leaves the manager's own list alone until the save.
    BVPPronunciationList remaining = later.pronunciationsList.get();
    remaining.erase(remaining.begin());
    later.savePronunciations(remaining);
    list = storedList();
    // Only the erased record's entry is gone. The unreadable one was never among the records, so
    // its absence from the saved list does not count as a delete.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], QVariant("not a record"));

    store({});
    // A number in place of the list reads as no value at all, which differs from an empty list.
    services().preferences().setValue(BVPreferencesDomain, kKey, 5);
    EXPECT_FALSE(BVSpeechSettings::shared().pronunciationsList().has_value());
}
