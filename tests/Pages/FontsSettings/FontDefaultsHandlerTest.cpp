/*
 * Drives the shared handler base through a small subclass and checks that three things stay in
 * step: the category held in memory, the entry in the size table and the application's own key.
 * Stored state is seeded before the handler is created, because creation already reads it and may
 * change the entry. After that a handler is moved by writing its held category, by being told a
 * new global size, or by seeing its key change in the store. Adoptions are looked for in the local
 * center and writes in the distributed one, so the tests can tell the two apart.
 */
#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include "FontsFixture.h"
#include "Platform/Log.h"

#include <QFile>

// The base of the text-size handlers, through a handler of a made-up
// application that keeps its body point size under one integer key.

namespace {

const QString probeSuite = QStringLiteral("com.orvelle.probe");
const QString probeKey = QStringLiteral("ProbeFontSize");

// The counter and the list let a test prove that no reading or no write took place, which the
// stored values alone could not show.
class ProbeFontHandler : public BVPFontDefaultsHandler {
public:
    struct Options {
        QString suite = probeSuite;
        bool container = false;
        std::vector<FontSizeCategory> sizes = BVPAllFontSizes();
        bool customizable = true;
    };
    static std::unique_ptr<ProbeFontHandler> make(const Options& o) {
        auto h = std::unique_ptr<ProbeFontHandler>(new ProbeFontHandler);
        // The bundle ID stays probeSuite even when a test passes another suite. init runs after
        // construction, so the base can reach the overrides below, which it could not do from its
        // constructor. When init fails, the half-built handler is destroyed here and the caller
        // gets null.
        if (!h->init(o.suite, o.container, {probeKey}, probeSuite, o.sizes, o.customizable)) return nullptr;
        return h;
    }
    static std::unique_ptr<ProbeFontHandler> make() { return make(Options{}); }

    FontSizeCategory fontSizeCategoryFromDefaults() override {
        ++reads;
        return BVPPointSizeCategory(defaults(), probeKey);
    }
    bool writeToDefaults(const FontSizeCategory& category) override {
        // Noted before the store is touched, so an attempt is listed even if the store then
        // refuses it.
        written << category.storeAs();
        // DEFAULT is kept as the absence of the key, which reads back as DEFAULT. The result of
        // the store call is returned so that a refused write can be told from a successful one.
        if (category == FontSizeCategory::DEFAULT) return defaults().remove(probeKey);
        return defaults().setValue(probeKey, category.pointSizeForBody());
    }
    // Like an application that shows five sizes: the nearest of XXS, S, L, XXXL, AX2.
    FontSizeCategory closestSupportedCategory(const FontSizeCategory& c) override {
        // Each limit is inclusive and is tested from the smallest up. XS has 11 points and becomes
        // XXS, XXL has 16 and becomes L, AX1 has 20 and becomes XXXL, and everything above that,
        // such as AX5 with 42, becomes AX2.
        const qint64 p = c.pointSizeForBody();
        if (p <= 11) return FontSizeCategory::XXS;
        if (p <= 13) return FontSizeCategory::S;
        if (p <= 16) return FontSizeCategory::L;
        if (p <= 20) return FontSizeCategory::XXXL;
        return FontSizeCategory::AX2;
    }

    int reads = 0;
    QStringList written;
};

// Has to list the same five categories that closestSupportedCategory can return.
const std::vector<FontSizeCategory> fiveProbeSizes{FontSizeCategory::XXS, FontSizeCategory::S, FontSizeCategory::L,
                                                   FontSizeCategory::XXXL, FontSizeCategory::AX2};

} // namespace

class FontDefaultsHandlerTest : public FontsTest {
protected:
    // Expected in the local center when a reading changes the held category. wroteName belongs to
    // the distributed center and marks a write into the application.
    QString adopted() { return BVPFontDefaultsHandler::fontSizeCategoryDidChangeNotification(); }
    const QString wroteName = QStringLiteral("BVPFontSizeCategoryDidChange");
};

// The result depends on the reading, the global size and the earlier entry together. Key 15 reads
// as XL, which differs from a global DEFAULT, so XL is held and replaces UseGlobal in the entry.
// Key 14 reads as L: under a global L that still counts as following when the entry is UseGlobal,
// but as a size of its own when the entry was M.
TEST_F(FontDefaultsHandlerTest, CreationReconcilesWhatTheApplicationHoldsWithTheStore) {
    const struct {
        const char* name;
        QVariant global;       // invalid: none recorded
        QVariant entry;        // invalid: none recorded
        QVariant application;  // invalid: key absent
        FontSizeCategory held;
        QVariant entryAfter;
    } cases[] = {
        {"nothing anywhere, global DEFAULT", "DEFAULT", {}, {}, FontSizeCategory::UseGlobal, {}},
        // Follows: reconciled to UseGlobal, which the new handler already holds, so nothing is recorded.
        {"no global: DEFAULT follows it", {}, "M", {}, FontSizeCategory::UseGlobal, "M"},
        {"own size", "DEFAULT", "UseGlobal", 15, FontSizeCategory::XL, "XL"},
        {"the global size while following", "L", "UseGlobal", 14, FontSizeCategory::UseGlobal, "UseGlobal"},
        {"the global size chosen as its own", "L", "M", 14, FontSizeCategory::L, "L"},
        {"no such size", "DEFAULT", "UseGlobal", 18, FontSizeCategory::Custom, "Custom"},
        {"wrong type reads as absent", "L", "UseGlobal", "large", FontSizeCategory::DEFAULT, "DEFAULT"},
        // An entry no category reads is replaced by what the application holds.
        {"unknown entry", "DEFAULT", "xl", 15, FontSizeCategory::XL, "XL"},
        {"entry not text", "DEFAULT", 14, 15, FontSizeCategory::XL, "XL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices fresh;
        // The log has to exist before the handler, because creation itself can post, and it has to
        // listen to the services of this row.
        FontsPostLog local(fresh.services().localCenter());
        // Version 3.0 stops the store from migrating the table. A migration would add a global
        // DEFAULT and spoil the rows that need none.
        QVariantMap table{{"version", "3.0"}};
        if (c.global.isValid()) table.insert("global", c.global);
        if (c.entry.isValid()) table.insert(probeSuite, c.entry);
        put("com.orvelle.brivel", "FontSizeCategory", table);
        if (c.application.isValid()) put(probeSuite, probeKey, c.application);

        auto handler = ProbeFontHandler::make();
        ASSERT_TRUE(handler);
        EXPECT_EQ(handler->fontSizeCategory.get(), c.held);
        EXPECT_EQ(entry(probeSuite), c.entryAfter);
        EXPECT_EQ(local.count(adopted()), c.held == FontSizeCategory::UseGlobal ? 0 : 1);
        // Creation only takes over what the application has. A write here would touch a setting
        // the user did not change.
        EXPECT_TRUE(handler->written.isEmpty());
    }
}

// A held UseGlobal is resolved before it reaches the application, while the entry keeps UseGlobal
// itself. With a global XL the application gets 15 points and the entry still says UseGlobal. A
// global that is absent or is itself UseGlobal resolves to DEFAULT, which removes the key.
TEST_F(FontDefaultsHandlerTest, WritingTheHeldCategoryWritesTheApplicationRecordsAndPostsOnce) {
    const struct {
        const char* name;
        QVariant global;
        FontSizeCategory held;
        QString written;
        QVariant key;
    } cases[] = {
        {"own size", "DEFAULT", FontSizeCategory::XL, "XL", 15},
        {"following the global XL", "XL", FontSizeCategory::UseGlobal, "XL", 15},
        {"following, no global", {}, FontSizeCategory::UseGlobal, "DEFAULT", {}},
        {"following a global UseGlobal", "UseGlobal", FontSizeCategory::UseGlobal, "DEFAULT", {}},
        {"DEFAULT removes the key", "L", FontSizeCategory::DEFAULT, "DEFAULT", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices fresh;
        QVariantMap table{{"version", "3.0"}};
        if (c.global.isValid()) table.insert("global", c.global);
        put("com.orvelle.brivel", "FontSizeCategory", table);
        // 24 points is a value that no row expects afterwards, so each row must really change or
        // remove the key to pass.
        put(probeSuite, probeKey, 24);
        auto handler = ProbeFontHandler::make();
        // Both logs start after creation, which has just adopted the 24 points and posted about
        // it. Started earlier, the local count below would not be 0.
        FontsPostLog distributed(fresh.services().distributedCenter());
        FontsPostLog local(fresh.services().localCenter());

        handler->fontSizeCategory = c.held;
        handler->writeFontSizeCategory();
        EXPECT_EQ(handler->written, QStringList{c.written});
        EXPECT_EQ(stored(probeSuite, probeKey), c.key);
        EXPECT_EQ(entry(probeSuite), QVariant(c.held.rawValue()));
        EXPECT_EQ(handler->fontSizeCategory.get(), c.held);  // its own write is not read back
        EXPECT_EQ(distributed.count(wroteName), 1);
        EXPECT_EQ(local.count(adopted()), 0);
        // Ignoring updates must end with the write, or later changes by the application would be
        // missed.
        EXPECT_FALSE(handler->ignoreDefaultsUpdate());
    }
}

// The entry decides, not the held category. The new handler holds UseGlobal, yet with L recorded
// afterwards the new global size is not written. Once the entry says UseGlobal, the same call
// writes XL.
TEST_F(FontDefaultsHandlerTest, ANewGlobalSizeReachesOnlyAnApplicationThatFollowsIt) {
    record("global", FontSizeCategory::DEFAULT);
    auto handler = ProbeFontHandler::make();
    FontsPostLog distributed(services().distributedCenter());

    record(probeSuite, FontSizeCategory::L);
    handler->followGlobalFontSizeCategory(FontSizeCategory::XL);
    EXPECT_TRUE(handler->written.isEmpty());

    record(probeSuite, FontSizeCategory::UseGlobal);
    handler->followGlobalFontSizeCategory(FontSizeCategory::XL);
    EXPECT_EQ(handler->written, QStringList{"XL"});
    EXPECT_EQ(stored(probeSuite, probeKey), QVariant(qlonglong(15)));
    // The entry must not become XL here, or the application would count as having its own size and
    // miss the next global change.
    EXPECT_EQ(entry(probeSuite), QVariant("UseGlobal"));
    EXPECT_EQ(distributed.count(wroteName), 0);  // the page model posts, once, after every handler
}

// Covers the four origins of a change: another process, a key that is not observed, the handler's
// own write, and other code in this process.
TEST_F(FontDefaultsHandlerTest, TheApplicationsOwnChangesAreAdoptedAndTheHandlersOwnAreNot) {
    record("global", FontSizeCategory::DEFAULT);
    auto handler = ProbeFontHandler::make();
    FontsPostLog local(services().localCenter());
    FontsPostLog distributed(services().distributedCenter());

    // 20 points reads as AX1, which differs from the global DEFAULT, so it is held, recorded and
    // announced locally. Nothing goes to the distributed center, since the handler wrote nothing
    // into the application.
    writeAsOtherProcess(probeSuite, probeKey, 20);
    EXPECT_EQ(handler->fontSizeCategory.get(), FontSizeCategory::AX1);
    EXPECT_EQ(entry(probeSuite), QVariant("AX1"));
    ASSERT_EQ(local.count(adopted()), 1);
    EXPECT_EQ(local.userInfos.last(), (QVariantMap{{"bundleID", probeSuite}}));
    EXPECT_TRUE(handler->written.isEmpty());
    EXPECT_EQ(distributed.count(wroteName), 0);

    // To what the store already holds, or a key it does not observe: nothing.
    writeAsOtherProcess(probeSuite, probeKey, qlonglong(20));
    writeAsOtherProcess(probeSuite, "SomethingElse", 3);
    EXPECT_EQ(local.count(adopted()), 1);

    // Its own write is seen during the write and ignored.
    const int readsBefore = handler->reads;
    handler->fontSizeCategory = FontSizeCategory::S;
    handler->writeFontSizeCategory();
    // The read count is the real check: the held category would be S even if the handler had read
    // its own write back.
    EXPECT_EQ(handler->reads, readsBefore);
    EXPECT_EQ(local.count(adopted()), 1);

    // This process writing the key (another page, say) is adopted at once.
    put(probeSuite, probeKey, 9);
    // 9 points is XXXS. The write before it was skipped because the handler made it, not because
    // it came from this process.
    EXPECT_EQ(handler->fontSizeCategory.get(), FontSizeCategory::XXXS);
}

// Another window sets an application that had a size of its own back to
// following the global size: it records the entry and writes the global size
// into the application. The row follows, though nothing is to be recorded.
TEST_F(FontDefaultsHandlerTest, AnApplicationAnotherWindowSetBackToTheGlobalSizeShowsItFollows) {
    record("global", FontSizeCategory::L);
    put(probeSuite, probeKey, 15);
    auto handler = ProbeFontHandler::make();
    ASSERT_EQ(handler->fontSizeCategory.get(), FontSizeCategory::XL);
    FontsPostLog local(services().localCenter());

    // The entry is changed before the key, and the order matters. When the key changes, 14 reads
    // as L, equal to the global size, and an entry of UseGlobal makes that following. With XL
    // still in the entry, L would be recorded as the application's own size. The table is a single
    // value, so it is written whole.
    writeValuesAsAnotherProcess(
        current(), "com.orvelle.brivel",
        {{"FontSizeCategory", QVariantMap{{"version", "3.0"}, {"global", "L"}, {probeSuite, "UseGlobal"}}}});
    writeAsOtherProcess(probeSuite, probeKey, 14);

    EXPECT_EQ(handler->fontSizeCategory.get(), FontSizeCategory::UseGlobal);
    EXPECT_EQ(entry(probeSuite), QVariant("UseGlobal"));
    // The held category went from XL to UseGlobal, so the page is told even though the entry
    // already had the right value.
    EXPECT_EQ(local.count(adopted()), 1);
    EXPECT_TRUE(handler->written.isEmpty());
}

// Without customizing, the stored 15 points is neither read nor observed, so the handler goes on
// holding UseGlobal whatever the application does.
TEST_F(FontDefaultsHandlerTest, AHandlerThatDoesNotCustomiseNeverReadsYetStillWrites) {
    record("global", FontSizeCategory::DEFAULT);
    put(probeSuite, probeKey, 15);
    auto handler = ProbeFontHandler::make({.customizable = false});
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->reads, 0);
    EXPECT_EQ(handler->fontSizeCategory.get(), FontSizeCategory::UseGlobal);
    EXPECT_FALSE(handler->defaults().isObserving());

    writeAsOtherProcess(probeSuite, probeKey, 20);
    EXPECT_EQ(handler->reads, 0);

    // No size was recorded for this suite, and an absent entry reads as UseGlobal, so the global M
    // is written as 13 points.
    handler->followGlobalFontSizeCategory(FontSizeCategory::M);
    EXPECT_EQ(stored(probeSuite, probeKey), QVariant(qlonglong(13)));
    handler->fontSizeCategory = FontSizeCategory::L;
    handler->writeFontSizeCategory();
    EXPECT_EQ(stored(probeSuite, probeKey), QVariant(qlonglong(14)));
}

// The reading is compared with the closest supported size of the recorded category, not with the
// category itself. XXL becomes L, so a stored 14 confirms XXL and it is kept. A stored 24 reads as
// AX2, which is not L, so the application was changed and AX2 is taken. AX5 becomes AX2, so 24
// confirms it.
TEST_F(FontDefaultsHandlerTest, AnApplicationOfFewSizesKeepsTheChoiceItCanOnlyApproximate) {
    const struct {
        FontSizeCategory recorded;
        qlonglong application;
        FontSizeCategory held;
    } cases[] = {
        {FontSizeCategory::XXXL, 17, FontSizeCategory::XXXL},  // XXXL is its own size
        {FontSizeCategory::XXL, 14, FontSizeCategory::XXL},    // written as L, read back as L
        {FontSizeCategory::XXL, 24, FontSizeCategory::AX2},    // something else: that
        {FontSizeCategory::AX5, 24, FontSizeCategory::AX5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded.description().toStdString());
        ScopedTestServices fresh;
        record("global", FontSizeCategory::DEFAULT);
        record(probeSuite, c.recorded);
        put(probeSuite, probeKey, c.application);
        auto handler = ProbeFontHandler::make({.sizes = fiveProbeSizes});
        EXPECT_EQ(handler->fontSizeCategory.get(), c.held);
    }
}

// Creation fails in two ways with different messages: the container's folder is missing, or the
// store refuses the suite name. Once the folder exists, the same options give a working handler.
TEST_F(FontDefaultsHandlerTest, ASandboxedApplicationWithoutAWritablePreferencesFolderGetsNoHandler) {
    Platform::LogCapture log;
    EXPECT_FALSE(ProbeFontHandler::make({.suite = "com.orvelle.mail", .container = true}));
    ASSERT_EQ(log.entries().size(), 1u);
    const Platform::LogEntry line = log.entries().front();
    EXPECT_EQ(line.level, Platform::LogLevel::Error);
    EXPECT_EQ(line.text, "BrivelPrefs: Path " + services().paths().home +
                             "/Library/Containers/com.orvelle.mail/Data/Library/Preferences/ for defaults of "
                             "com.orvelle.mail is not writeable.");
    EXPECT_EQ(line.function,
              "init(defaultsSuite:defaultsInContainersPath:keysToObserve:bundleID:supportedFontSizes:allowsToCustomize:)");

    // A name the store refuses never becomes a folder.
    EXPECT_FALSE(ProbeFontHandler::make({.suite = "../../etc", .container = true}));
    EXPECT_EQ(log.texts().last(), "BrivelPrefs: UserDefaults for ../../etc returned nil.");

    const QString folder = makeContainer("com.orvelle.mail");
    auto handler = ProbeFontHandler::make({.suite = "com.orvelle.mail", .container = true});
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->defaultsPath(), folder + "com.orvelle.mail");
    handler->fontSizeCategory = FontSizeCategory::XL;
    handler->writeFontSizeCategory();
    EXPECT_EQ(stored("com.orvelle.mail", probeKey, Platform::PreferenceScope::Container), QVariant(qlonglong(15)));
    // The value must be in the container alone. The same key outside it stays absent.
    EXPECT_FALSE(stored("com.orvelle.mail", probeKey).isValid());
}

TEST_F(FontDefaultsHandlerTest, AWriteRefusedForAForcedKeyIsNotReportedAndTheRowShowsWhatIsInForce) {
    record("global", FontSizeCategory::DEFAULT);
    // The forced value is in place before creation, so 14 points is read as L and recorded as the
    // application's own size.
    force(probeSuite, {{probeKey, 14}});
    auto handler = ProbeFontHandler::make();
    ASSERT_EQ(handler->fontSizeCategory.get(), FontSizeCategory::L);
    FontsPostLog distributed(services().distributedCenter());

    handler->fontSizeCategory = FontSizeCategory::AX3;
    handler->writeFontSizeCategory();
    // After the refused write the handler goes back to the value in force, so AX3 remains neither
    // in the held category nor in the entry. With nothing changed in the application, no write is
    // announced.
    EXPECT_EQ(handler->fontSizeCategory.get(), FontSizeCategory::L);
    EXPECT_EQ(entry(probeSuite), QVariant("L"));
    EXPECT_EQ(distributed.count(wroteName), 0);
}
