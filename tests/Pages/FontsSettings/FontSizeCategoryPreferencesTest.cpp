/*
 * Tests the size table, one dictionary under a single key that holds a version, the global size
 * and an entry per application. The shared store sets itself up on first use with the current
 * services and may migrate the table then, so the moment of the first store() call matters in
 * these tests. Reads afterwards go to the domain, and a write changes one entry in whatever the
 * domain holds at that time. reconcile turns an application's own reading into the category to
 * record, or into nothing.
 */
#include "Pages/FontsSettings/FontSizeCategoryPreferences.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

#include <QVariantMap>
#include <gtest/gtest.h>

// The per-application text-size store over the accessibility domain.

namespace {

const QString storeDomain = QStringLiteral("com.orvelle.brivel");
const QString tableKey = QStringLiteral("FontSizeCategory");

} // namespace

class FontSizeCategoryPreferencesTest : public ServicesTest {
protected:
    // A fatal failure in here leaves only this helper. The calling test goes on.
    void storeTable(const QVariant& table) {
        ASSERT_TRUE(services().preferences().setValue(storeDomain, tableKey, table));
    }
    QVariant storedTable() { return services().preferences().value(storeDomain, tableKey); }
    // The first call under a set of services does the setup, so even a plain read through this can
    // rewrite an old table.
    FontSizeCategoryPreferences& store() { return FontSizeCategoryPreferences::shared(); }
};

// Tables from version 3.0 up stay as they are, even without a global entry. A lower version, a
// missing one, a number or text with a leading blank counts as old. Migration fills in what is
// missing and keeps what is there, such as Custom for mail. XL under the old messages key wins
// over L under the new one, but a value that is not text is not moved.
TEST_F(FontSizeCategoryPreferencesTest, CreationMigratesOldOrMissingTablesAndLeavesCurrentOnesAlone) {
    const QVariantMap followers{{"com.orvelle.TalvoChat", "UseGlobal"}, {"com.orvelle.Notes", "UseGlobal"},
                                {"com.orvelle.trovel", "UseGlobal"},    {"com.orvelle.Dovra", "UseGlobal"},
                                {"com.orvelle.mail", "UseGlobal"}};
    // insert replaces an existing key, so a row's own entries win over the UseGlobal ones.
    auto with = [&](QVariantMap extra) {
        QVariantMap table = followers;
        for (auto it = extra.begin(); it != extra.end(); ++it) table.insert(it.key(), it.value());
        return table;
    };
    const struct {
        const char* name;
        QVariant stored;  // invalid: nothing stored
        QVariantMap after;
        // Can differ from the entry in the table: a stored Custom or UseGlobal is given out as
        // DEFAULT.
        FontSizeCategory global;
    } cases[] = {
        {"empty domain", {}, with({{"global", "DEFAULT"}, {"version", "3.0"}}), FontSizeCategory::DEFAULT},
        {"current 3.0", QVariantMap{{"version", "3.0"}, {"global", "L"}}, {{"version", "3.0"}, {"global", "L"}},
         FontSizeCategory::L},
        {"newer 3.5", QVariantMap{{"version", "3.5"}}, {{"version", "3.5"}}, FontSizeCategory::DEFAULT},
        {"version 2", QVariantMap{{"version", "2"}, {"global", "XL"}, {"com.orvelle.mail", "Custom"}},
         with({{"version", "3.0"}, {"global", "XL"}, {"com.orvelle.mail", "Custom"}}), FontSizeCategory::XL},
        {"leading blank", QVariantMap{{"version", " 3"}, {"global", "S"}},
         with({{"version", "3.0"}, {"global", "S"}}), FontSizeCategory::S},
        {"version not text", QVariantMap{{"version", 3}, {"global", "S"}},
         with({{"version", "3.0"}, {"global", "S"}}), FontSizeCategory::S},
        {"old messages key moves over",
         QVariantMap{{"version", "2"}, {"com.orvelle.talvoChat", "XL"}, {"com.orvelle.TalvoChat", "L"}},
         with({{"version", "3.0"}, {"global", "DEFAULT"}, {"com.orvelle.TalvoChat", "XL"}}),
         FontSizeCategory::DEFAULT},
        {"old messages key not text stays",
         QVariantMap{{"com.orvelle.talvoChat", 4}},
         with({{"version", "3.0"}, {"global", "DEFAULT"}, {"com.orvelle.talvoChat", 4}}), FontSizeCategory::DEFAULT},
        {"global marker", QVariantMap{{"version", "3.0"}, {"global", "Custom"}},
         {{"version", "3.0"}, {"global", "Custom"}}, FontSizeCategory::DEFAULT},
        {"global UseGlobal", QVariantMap{{"version", "3.0"}, {"global", "UseGlobal"}},
         {{"version", "3.0"}, {"global", "UseGlobal"}}, FontSizeCategory::DEFAULT},
        // A stored value that is no table reads as empty and is replaced by the migrated table.
        {"text", QStringLiteral("XL"), with({{"global", "DEFAULT"}, {"version", "3.0"}}), FontSizeCategory::DEFAULT},
        {"a list", QVariantList{"global", "XL"}, with({{"global", "DEFAULT"}, {"version", "3.0"}}),
         FontSizeCategory::DEFAULT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices fresh;  // a new store setup per case
        Platform::PreferenceStore& prefs = fresh.services().preferences();
        if (c.stored.isValid()) {
            ASSERT_TRUE(prefs.setValue(storeDomain, tableKey, c.stored));
        }
        // This call triggers the setup, so it has to come before the look at the stored table.
        EXPECT_EQ(FontSizeCategoryPreferences::shared().globalFontSizeCategory(), c.global);
        EXPECT_EQ(prefs.value(storeDomain, tableKey).toMap(), c.after);
    }
}

// Only the global getter replaces a marker by DEFAULT. Asking for the entry named global gives the
// marker itself.
TEST_F(FontSizeCategoryPreferencesTest, AMarkerStoredAsGlobalIsReadBackAsItIs) {
    storeTable(QVariantMap{{"version", "3.0"}, {"global", "Custom"}});
    EXPECT_EQ(store().globalFontSizeCategory(), FontSizeCategory::DEFAULT);
    EXPECT_EQ(store().fontSizeCategory("global"), FontSizeCategory::Custom);
}

// Both keys and values are matched by case: a.size and A.SIZE are separate entries, and xl is not
// XL. A number is not converted to a size either, and its wrong type is logged.
TEST_F(FontSizeCategoryPreferencesTest, EntriesThatAreNotAKnownCategoryReadAsUseGlobal) {
    storeTable(QVariantMap{{"version", "3.0"}, {"global", "L"}, {"a.number", 14}, {"a.lower", "xl"},
                           {"a.size", "AX2"}, {"A.SIZE", "S"}});
    const struct {
        const char* key;
        FontSizeCategory expected;
    } cases[] = {{"a.number", FontSizeCategory::UseGlobal}, {"a.lower", FontSizeCategory::UseGlobal},
                 {"absent", FontSizeCategory::UseGlobal},   {"a.size", FontSizeCategory::AX2},
                 {"A.SIZE", FontSizeCategory::S},           {"global", FontSizeCategory::L}};
    Platform::LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(store().fontSizeCategory(c.key), c.expected) << c.key;
    EXPECT_TRUE(log.containsPrefix("FontSizeCategory: the entry for a.number holds a value of type"));
}

TEST_F(FontSizeCategoryPreferencesTest, ReadsGoToTheDomainEachTimeAndATableOfAnotherTypeReadsEmpty) {
    // Finishes the setup before the other process writes, so XXL can only be found by reading the
    // domain again.
    store();
    writeAsAnotherProcess(services(), {{"FontSizeCategory", QVariantMap{{"version", "3.0"}, {"com.x", "XXL"}}}},
                          "Changed");
    EXPECT_EQ(store().fontSizeCategory("com.x"), FontSizeCategory::XXL);

    Platform::LogCapture log;
    storeTable(QVariantList{"XXL"});
    EXPECT_EQ(store().fontSizeCategory("com.x"), FontSizeCategory::UseGlobal);
    EXPECT_TRUE(log.containsPrefix("FontSizeCategory: the stored table holds a value of type"));
}

TEST_F(FontSizeCategoryPreferencesTest, WritesSetTheEntryAndVersionAndLeaveAStoredValueUnwritten) {
    // Needed first: the table stored next has no version, and a setup that came after it would
    // migrate it and add entries.
    store();
    storeTable(QVariantMap{{"com.x", "L"}, {"other", "S"}});  // no version

    // L is already the entry, so nothing is written, and the version stays absent. That absence is
    // what shows that no write took place.
    store().setFontSizeCategory("L", "com.x");
    EXPECT_EQ(storedTable().toMap(), (QVariantMap{{"com.x", "L"}, {"other", "S"}}));

    // A real change adds the version along with the entry and keeps the other one. It does not add
    // the entries a migration would.
    store().setFontSizeCategory("AX1", "com.x");
    EXPECT_EQ(storedTable().toMap(), (QVariantMap{{"com.x", "AX1"}, {"other", "S"}, {"version", "3.0"}}));

    // A table of another type is replaced by a dictionary holding the write.
    storeTable(QStringLiteral("junk"));
    store().setFontSizeCategory("XS", "global");
    EXPECT_EQ(storedTable().toMap(), (QVariantMap{{"global", "XS"}, {"version", "3.0"}}));
}

// The write starts from the table as it is in the domain now. Starting from a copy taken at setup
// would lose com.a.
TEST_F(FontSizeCategoryPreferencesTest, AWriteKeepsWhatAnotherProcessStoredMeanwhile) {
    store();
    writeAsAnotherProcess(services(), {{"FontSizeCategory", QVariantMap{{"version", "3.0"}, {"com.a", "XXL"}}}},
                          "Changed");
    store().setFontSizeCategory("S", "com.b");
    EXPECT_EQ(storedTable().toMap(), (QVariantMap{{"version", "3.0"}, {"com.a", "XXL"}, {"com.b", "S"}}));
}

// An empty result means the application follows the global size and nothing is to be recorded. A
// reading of L under a global L gives that when the entry is UseGlobal or absent, but gives L when
// the entry is M, since the application had a size of its own. Without a global size, DEFAULT
// becomes UseGlobal.
TEST_F(FontSizeCategoryPreferencesTest, ReconcileDecidesWhatAnApplicationsOwnReadingRecords) {
    const struct {
        const char* name;
        QVariantMap table;
        FontSizeCategory read;
        std::optional<FontSizeCategory> expected;
    } cases[] = {
        {"no global, DEFAULT follows", {{"version", "3.0"}}, FontSizeCategory::DEFAULT, FontSizeCategory::UseGlobal},
        {"no global, a size stays", {{"version", "3.0"}}, FontSizeCategory::L, FontSizeCategory::L},
        {"same as global while following", {{"version", "3.0"}, {"global", "L"}, {"com.app", "UseGlobal"}},
         FontSizeCategory::L, std::nullopt},
        {"same as global, entry absent", {{"version", "3.0"}, {"global", "L"}}, FontSizeCategory::L, std::nullopt},
        {"same as global, own size", {{"version", "3.0"}, {"global", "L"}, {"com.app", "M"}}, FontSizeCategory::L,
         FontSizeCategory::L},
        {"differs from global", {{"version", "3.0"}, {"global", "L"}, {"com.app", "UseGlobal"}},
         FontSizeCategory::XL, FontSizeCategory::XL},
        {"DEFAULT against a global size", {{"version", "3.0"}, {"global", "L"}}, FontSizeCategory::DEFAULT,
         FontSizeCategory::DEFAULT},
        {"Custom", {{"version", "3.0"}, {"global", "L"}, {"com.app", "UseGlobal"}}, FontSizeCategory::Custom,
         FontSizeCategory::Custom},
        {"UseGlobal", {{"version", "3.0"}}, FontSizeCategory::UseGlobal, FontSizeCategory::UseGlobal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each table carries version 3.0, so the setup in the first store() call adds neither a
        // global size nor an entry to it.
        storeTable(c.table);
        EXPECT_EQ(store().reconcile(c.read, "com.app"), c.expected);
    }
}

// A caller may keep the pointer across a change of services. The object stays the same, but its
// reads and writes go to the services current at the time.
TEST_F(FontSizeCategoryPreferencesTest, TheSharedStoreFollowsNewlyInstalledServices) {
    storeTable(QVariantMap{{"version", "3.0"}, {"global", "XL"}});
    FontSizeCategoryPreferences* first = &store();
    EXPECT_EQ(first->globalFontSizeCategory(), FontSizeCategory::XL);
    {
        ScopedTestServices other;
        ASSERT_TRUE(other.services().preferences().setValue(storeDomain, tableKey,
                                                            QVariantMap{{"version", "3.0"}, {"global", "AX3"}}));
        EXPECT_EQ(&FontSizeCategoryPreferences::shared(), first);  // the same object, set up afresh
        EXPECT_EQ(first->globalFontSizeCategory(), FontSizeCategory::AX3);
        FontSizeCategoryPreferences::shared().setFontSizeCategory("S", "com.x");
        EXPECT_EQ(other.services().preferences().value(storeDomain, tableKey).toMap().value("com.x"), "S");
    }
    // The inner services are gone here, so this looks at the first table again and shows that the
    // write stayed in the other one.
    EXPECT_FALSE(storedTable().toMap().contains("com.x"));  // nothing reached the first services
}
