/*
 * Checks how a font size category is turned into a stored content-size name and back, for one
 * application and for the global domain. A handler comes from make(), which gives none unless the
 * flag is set and the application can be found; it takes its size from the store, and
 * writeFontSizeCategory() stores the name, drops the custom flag and posts. There are fewer names
 * than categories, so a written size may read back as its neighbour, and several tests turn on
 * that.
 */
#include "Pages/FontsSettings/BVPUIContentSizeFontHandler.h"

#include "FontsFixture.h"
#include "Platform/Log.h"

// Content-size categories: the global domain's handler and one application's.

namespace {
const QString contentApp = QStringLiteral("org.example.Reader");
const QString nameKey = QStringLiteral("UIPreferredContentSizeCategoryName");
const QString customKey = QStringLiteral("UIContentSizeIsCustom");
const QString contentChanged = QStringLiteral("OrvellePreferredContentSizeCategoryChangedNotification");
} // namespace

class ContentSizeFontHandlerTest : public FontsTest {
protected:
    void SetUp() override {
        // Both are conditions for make(): without the flag, or without an installed application,
        // it returns null and the tests would have no handler.
        setFlag("LargeTextCorbix", true);
        installApplication(contentApp, "Reader");
    }
    // A new handler on every call. A test that needs one to keep its size between steps holds on
    // to it.
    std::unique_ptr<BVPUIContentSizeFontHandler> app() { return BVPUIContentSizeFontHandler::make(contentApp); }
    std::unique_ptr<BVPUIContentSizeFontHandler> global() {
        return BVPUIContentSizeFontHandler::make(globalDomain());
    }
};

TEST_F(ContentSizeFontHandlerTest, NamesAndCategoriesTranslateBothWays) {
    const struct {
        FontSizeCategory category;
        const char* name;
        // What the name gives when read again, which is not always the category written. XXXS and
        // XXS share "XS", which reads as XXS; DEFAULT and M share "L", which reads as M; XXL and
        // XXXL share "XXXL", which reads as XXL.
        FontSizeCategory readBack;
    } cases[] = {
        {FontSizeCategory::XXXS, "XS", FontSizeCategory::XXS},   {FontSizeCategory::XXS, "XS", FontSizeCategory::XXS},
        {FontSizeCategory::XS, "S", FontSizeCategory::XS},       {FontSizeCategory::S, "M", FontSizeCategory::S},
        {FontSizeCategory::DEFAULT, "L", FontSizeCategory::M},   {FontSizeCategory::M, "L", FontSizeCategory::M},
        {FontSizeCategory::L, "XL", FontSizeCategory::L},        {FontSizeCategory::XL, "XXL", FontSizeCategory::XL},
        {FontSizeCategory::XXL, "XXXL", FontSizeCategory::XXL},  {FontSizeCategory::XXXL, "XXXL", FontSizeCategory::XXL},
        {FontSizeCategory::AX1, "AccessibilityM", FontSizeCategory::AX1},
        {FontSizeCategory::AX5, "AccessibilityXXXL", FontSizeCategory::AX5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category.description().toStdString());
        const QString name = BVPUIContentSizeFontHandler::contentSizeName(c.category);
        EXPECT_EQ(name, QString("ZKTSContentSizeCategory") + c.name);
        EXPECT_EQ(BVPUIContentSizeFontHandler::fontSizeCategoryForContentSizeName(name), c.readBack);
    }
    // Custom and UseGlobal are states rather than sizes, so they have no name to store.
    EXPECT_EQ(BVPUIContentSizeFontHandler::contentSizeName(FontSizeCategory::Custom), "");
    EXPECT_EQ(BVPUIContentSizeFontHandler::contentSizeName(FontSizeCategory::UseGlobal), "");
    // The doubled prefix still reads as "XL", which is category L. The other three, the empty
    // string among them, fall back to UseGlobal.
    for (const char* odd : {"ZKTSContentSizeCategoryHuge", "", "XL ", "ZKTSContentSizeCategoryZKTSContentSizeCategoryXL"})
        EXPECT_EQ(BVPUIContentSizeFontHandler::fontSizeCategoryForContentSizeName(odd),
                  QString(odd).startsWith("ZKTSContentSizeCategoryZKTS") ? FontSizeCategory::L
                                                                          : FontSizeCategory::UseGlobal)
            << odd;
}

TEST_F(ContentSizeFontHandlerTest, AnApplicationReadsItsOwnNameTheCustomFlagOrTheGlobalDomain) {
    // The order of precedence: the custom flag first, then the application's own name, then the
    // presence of a global name, which means UseGlobal, and DEFAULT when there is nothing. A text
    // that is no known name still counts as a name and gives UseGlobal, while a number counts as
    // absent.
    const struct {
        const char* name;
        QVariant own, global, custom;
        FontSizeCategory read;
    } cases[] = {
        {"own XL name", "ZKTSContentSizeCategoryXL", {}, {}, FontSizeCategory::L},
        {"own AX5 name", "ZKTSContentSizeCategoryAccessibilityXXXL", {}, {}, FontSizeCategory::AX5},
        {"own unknown name", "Huge", {}, {}, FontSizeCategory::UseGlobal},
        {"global name only", {}, "ZKTSContentSizeCategoryXL", {}, FontSizeCategory::UseGlobal},
        {"neither", {}, {}, {}, FontSizeCategory::DEFAULT},
        {"custom wins", "ZKTSContentSizeCategoryXL", {}, true, FontSizeCategory::Custom},
        {"own name of another type", 3, {}, {}, FontSizeCategory::DEFAULT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three keys are put on each pass, and an empty QVariant clears its key. The "neither"
        // case depends on it: the case before it stored a global name, which would otherwise give
        // UseGlobal.
        put(contentApp, nameKey, c.own);
        put(contentApp, customKey, c.custom);
        put(globalDomain(), nameKey, c.global);
        EXPECT_EQ(app()->fontSizeCategoryFromDefaults(), c.read);
    }
    // The last pass left no name anywhere. An application would read DEFAULT, but the global
    // handler reads UseGlobal.
    EXPECT_EQ(global()->fontSizeCategoryFromDefaults(), FontSizeCategory::UseGlobal);
}

TEST_F(ContentSizeFontHandlerTest, WritesStoreTheNameRemoveTheFlagAndPostOnBothCentres) {
    auto handler = app();
    ASSERT_TRUE(handler);
    const struct {
        FontSizeCategory category;
        QVariant name;
    } cases[] = {{FontSizeCategory::XXXS, "ZKTSContentSizeCategoryXS"},
                 {FontSizeCategory::DEFAULT, "ZKTSContentSizeCategoryL"},
                 {FontSizeCategory::Custom, {}},
                 {FontSizeCategory::UseGlobal, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category.description().toStdString());
        // Put back for each case, because every write removes it.
        put(contentApp, customKey, true);
        // New logs on each pass, so each write is expected to post exactly once, and on both
        // centres for the content-size change.
        FontsPostLog distributed(services().distributedCenter());
        FontsPostLog system(services().systemCenter());
        handler->fontSizeCategory = c.category;
        handler->writeFontSizeCategory();
        // For the last two cases the expected value is invalid: the name left by the DEFAULT case
        // has to be removed, not kept.
        EXPECT_EQ(stored(contentApp, nameKey), c.name);
        EXPECT_FALSE(stored(contentApp, customKey).isValid());
        EXPECT_EQ(distributed.count(contentChanged), 1);
        EXPECT_EQ(system.count(contentChanged), 1);
        EXPECT_EQ(distributed.count("BVPFontSizeCategoryDidChange"), 1);
        // The entry keeps the category itself, so XXXS is recorded as such although the
        // application is given "XS".
        EXPECT_EQ(entry(contentApp), QVariant(c.category.rawValue()));
    }
}

TEST_F(ContentSizeFontHandlerTest, OnlyTheGlobalDomainsHandlerFollowsTheGlobalSize) {
    // Has to be stored before the handler is made, since it is creation that removes it.
    put(globalDomain(), customKey, true);
    auto shared = global();
    ASSERT_TRUE(shared);
    EXPECT_FALSE(shared->allowsToCustomize());
    EXPECT_FALSE(stored(globalDomain(), customKey).isValid());  // removed at creation

    auto reader = app();
    // Ignored by an application's handler: no name appears in its domain, while the same call on
    // the global one stores "XXL" for XL.
    reader->followGlobalFontSizeCategory(FontSizeCategory::XL);
    EXPECT_FALSE(stored(contentApp, nameKey).isValid());
    shared->followGlobalFontSizeCategory(FontSizeCategory::XL);
    EXPECT_EQ(stored(globalDomain(), nameKey), QVariant("ZKTSContentSizeCategoryXXL"));
    EXPECT_EQ(reader->fontSizeCategory.get(), FontSizeCategory::UseGlobal);

    // Held UseGlobal, the global handler writes the recorded global size.
    record("global", FontSizeCategory::AX2);
    shared->writeFontSizeCategory();
    EXPECT_EQ(stored(globalDomain(), nameKey), QVariant("ZKTSContentSizeCategoryAccessibilityL"));
    // The name carries the recorded AX2 as "AccessibilityL", while the entry goes on saying
    // UseGlobal, so the choice to follow is not replaced by a fixed size.
    EXPECT_EQ(entry(globalDomain()), QVariant("UseGlobal"));
}

TEST_F(ContentSizeFontHandlerTest, AChosenSizeTheApplicationCanOnlyApproximateStays) {
    record("global", FontSizeCategory::L);
    auto reader = app();
    reader->fontSizeCategory = FontSizeCategory::XXXL;
    reader->writeFontSizeCategory();
    EXPECT_EQ(stored(contentApp, nameKey), QVariant("ZKTSContentSizeCategoryXXXL"));
    // An unrelated change makes the handler read again. The stored "XXXL" would translate to XXL,
    // but as it is the name the handler wrote itself, the chosen XXXL has to stay.
    writeAsOtherProcess(contentApp, "Unrelated", 1);
    reader->updateFromDefaults();
    EXPECT_EQ(reader->fontSizeCategory.get(), FontSizeCategory::XXXL);

    // The application itself choosing another size is adopted.
    writeAsOtherProcess(contentApp, nameKey, "ZKTSContentSizeCategoryAccessibilityM");
    // No updateFromDefaults() this time: the handler notices the write, and "AccessibilityM" is
    // not the name it wrote, so AX1 replaces the choice.
    EXPECT_EQ(reader->fontSizeCategory.get(), FontSizeCategory::AX1);
}

TEST_F(ContentSizeFontHandlerTest, NoHandlerWithoutTheFlagOrWithoutAnApplication) {
    Platform::LogCapture log;
    EXPECT_FALSE(BVPUIContentSizeFontHandler::make("org.example.Missing"));
    // A missing application is reported once. With the flag off, further down, make() returns null
    // without a message, so the count is still 1 at the end.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().front().text, "BrivelPrefs:Could not retrieve application record for org.example.Missing.");
    EXPECT_EQ(log.entries().front().function, "init(bundleID:)");

    setFlag("LargeTextCorbix", false);
    EXPECT_FALSE(app());
    EXPECT_FALSE(global());
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(ContentSizeFontHandlerTest, AContainerisedApplicationIsReadInItsContainer) {
    installApplication("org.example.Boxed", "Boxed", true, true);
    EXPECT_FALSE(BVPUIContentSizeFontHandler::make("org.example.Boxed"));  // no container folder yet
    makeContainer("org.example.Boxed");
    // Stored in the container's scope, so the XXS expected below shows that the handler looked
    // there.
    put("org.example.Boxed", nameKey, "ZKTSContentSizeCategoryXS", Platform::PreferenceScope::Container);
    // Made after the name is stored, because the handler takes its size at creation; "XS" reads
    // back as XXS.
    auto boxed = BVPUIContentSizeFontHandler::make("org.example.Boxed");
    ASSERT_TRUE(boxed);
    EXPECT_EQ(boxed->fontSizeCategory.get(), FontSizeCategory::XXS);
}
