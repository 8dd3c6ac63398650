#include "FontsPageFixture.h"

#include "Platform/Support/BVTextSize.h"
#include "Support/RefusingStore.h"

#include <QVariantMap>
#include <limits>

// The per-application table and the custom-fonts report as another writer
// left them: opening the page migrates a table that is no dictionary,
// records each listed application's category over an entry no category
// reads, and reports whether a custom size is in force; a change of one row
// writes that row's entry alone.

namespace {

const QString kDomain = QStringLiteral("com.orvelle.brivel");

class TextSizeStoredValuesTest : public FontsPageTest {
protected:
    QVariant table() { return stored(kDomain, "FontSizeCategory"); }
    QVariant report() { return stored(kDomain, "HasUserCustomFontsSet"); }
};

} // namespace

TEST_F(TextSizeStoredValuesTest, ATableNoRowCanShowIsMigratedAndAReportThatIsNoBooleanCorrected) {
    const QVariantMap migrated{{"version", "3.0"},
                               {"global", "DEFAULT"},
                               {"com.orvelle.TalvoChat", "UseGlobal"},
                               {"com.orvelle.Notes", "UseGlobal"},
                               {"com.orvelle.trovel", "UseGlobal"},
                               {"com.orvelle.Dovra", "UseGlobal"},
                               {"com.orvelle.mail", "UseGlobal"}};
    const struct {
        const char* name;
        QVariant table;
    } cases[] = {
        {"a huge number", QVariant(1e300)},
        {"not a number", QVariant(std::numeric_limits<double>::quiet_NaN())},
        {"text", QVariant(QStringLiteral("XL"))},
        {"a list", QVariant(QVariantList{QStringLiteral("global"), QStringLiteral("XL")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices fresh;  // the table is read afresh as a new process reads it
        makeContainer("com.orvelle.Notes");
        put(kDomain, "FontSizeCategory", c.table);
        // Reads as true: the services would be told a custom size is in force.
        put(kDomain, "HasUserCustomFontsSet", QVariant::fromValue<qlonglong>(-5));

        auto page = open();
        EXPECT_EQ(page.row("AX_FONT_SIZE").text(), "Default");
        EXPECT_EQ(table().toMap(), migrated);
        EXPECT_EQ(report(), QVariant(false));
        auto sheet = openTextSizeSheet(page);
        EXPECT_EQ(applicationPicker(sheet, "com.orvelle.Notes").value(), QVariant("UseGlobal"));

        ASSERT_TRUE(applicationPicker(sheet, "com.orvelle.Notes").set(QString("L")));
        settle();
        EXPECT_EQ(entry("com.orvelle.Notes"), QVariant("L"));
        EXPECT_TRUE(BVHasUserCustomFontsSet());
        TearDown();
    }
}

TEST_F(TextSizeStoredValuesTest, OpeningRecordsEachListedApplicationAndAnEditKeepsEveryOtherEntry) {
    setFlag("LargeTextCorbix", true);
    makeContainer("com.orvelle.Notes");
    installApplication("org.example.Listed", "Listed", true);
    const QVariantMap before{
        {"version", "3.0"},
        {"global", "DEFAULT"},
        {"com.orvelle.Notes", "UseGlobal"},
        {"com.orvelle.mail", "xl"},                                   // no such size
        {"org.example.Listed", QVariant::fromValue<qlonglong>(14)},   // a listed application's, not text
        {"org.example.NotListed", "AX3"},                             // an application the page does not list
    };
    put(kDomain, "FontSizeCategory", before);

    auto page = open();
    auto sheet = openTextSizeSheet(page);
    ASSERT_TRUE(applicationPicker(sheet, "org.example.Listed").exists());
    EXPECT_EQ(applicationPicker(sheet, "org.example.Listed").value(), QVariant("UseGlobal"));
    // The listed application's row is recorded as it shows; mail, which holds
    // the global size and so follows it, keeps its entry.
    QVariantMap opened = before;
    opened.insert("org.example.Listed", "UseGlobal");
    EXPECT_EQ(table().toMap(), opened);
    EXPECT_EQ(report(), QVariant(false));

    ASSERT_TRUE(applicationPicker(sheet, "com.orvelle.Notes").set(QString("L")));
    settle();
    QVariantMap after = opened;
    after.insert("com.orvelle.Notes", "L");
    EXPECT_EQ(table().toMap(), after);
}

TEST_F(TextSizeStoredValuesTest, WhereEveryWriteFailsWhatOpeningRepairsOrRecordsIsNotToldAsTheUsersChange) {
    const struct {
        const char* name;
        QVariant table;
        QVariant calendarSize;  // the application's own point size
    } cases[] = {
        {"a table that is no dictionary", QVariant::fromValue<qlonglong>(100000), {}},
        {"odd sizes in the table",
         QVariantMap{{"version", "3.0"}, {"global", "xl"}, {"com.orvelle.Notes", 100000}, {"org.example.Listed", 0.37}},
         {}},
        {"an application's own size no category holds", {}, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices fresh;
        setFlag("LargeTextCorbix", true);
        makeContainer("com.orvelle.Notes");
        installApplication("org.example.Listed", "Listed", true);
        if (c.table.isValid()) put(kDomain, "FontSizeCategory", c.table);
        if (c.calendarSize.isValid()) put("com.orvelle.Dovra", "CalUICanvasOccurrenceFontSize", c.calendarSize);
        RefusingStore refusing(Platform::Services::current().preferences());
        auto page = open();
        auto sheet = openTextSizeSheet(page);
        settle();
        EXPECT_EQ(refusing.told, QStringList{});
        EXPECT_EQ(table(), c.table);
        TearDown();
    }
}
