/*
 * Checks how the handlers for Mail and the file manager turn stored preferences into a size
 * category and a category back into preferences. Mail has no category of its own in the store: it
 * is worked out from two sizes and an encoded list font in its container, which have to agree. The
 * file manager stores a category by name, and its view settings count only when that is missing or
 * DEFAULT. Most tests put values first, then call make() and compare what the handler reads or
 * leaves in the store.
 */
#include "Pages/FontsSettings/BVPMailFontHandler.h"
#include "Pages/FontsSettings/BVPTrovelFontHandler.h"

#include "FontsFixture.h"

#include <cmath>
#include <limits>

// Mail's sizes and message-list font; the file manager's category and view settings.

namespace {
const QString mailSuite = QStringLiteral("com.orvelle.mail");
const QString trovelSuite = QStringLiteral("com.orvelle.trovel");
constexpr auto containerScope = Platform::PreferenceScope::Container;

// Encodes a font the way the handler stores it. The default face is one the writing test can
// recognize afterwards, to prove that a change of size kept it.
QByteArray listFont(double size, const QString& name = "Serifa", const QString& style = "Italic") {
    return BVPMailFontHandler::encodeListFont({name, style, size});
}
} // namespace

class MailFontHandlerTest : public FontsTest {
protected:
    // The container has to exist before make() is called, which gives no handler without it.
    void SetUp() override { makeContainer(mailSuite); }
    void putMail(const QString& key, const QVariant& value) { put(mailSuite, key, value, containerScope); }
    QVariant mail(const QString& key) { return stored(mailSuite, key, containerScope); }
};

// Absent values count as Mail's defaults of 12, 11 and a font of 11, and so do values of the wrong
// type or a font with an impossible size. That is why a missing font is harmless beside 12 and 11
// but gives Custom beside 14 and 14. 11, 11, 11 is XS and differs from the defaults in the first
// size alone. A font of 14.5 rounds to the even 14 and matches; rounded up to 15 it would not.
TEST_F(MailFontHandlerTest, ReadsASizeOnlyWhenAllThreeAgree) {
    const struct {
        const char* name;
        QVariant s, f, font;
        FontSizeCategory read;
    } cases[] = {
        {"nothing", {}, {}, {}, FontSizeCategory::DEFAULT},
        {"mail's defaults", 12, 11, listFont(11), FontSizeCategory::DEFAULT},
        {"all 14", 14, 14, listFont(14), FontSizeCategory::L},
        {"ties to even: 14.5 is 14", 14, 14, listFont(14.5), FontSizeCategory::L},
        {"all 18: no such size", 18, 18, listFont(18), FontSizeCategory::Custom},
        {"no font", 14, 14, {}, FontSizeCategory::Custom},
        {"all 11", 11, 11, listFont(11), FontSizeCategory::XS},
        {"NaN size is no font", 12, 11, listFont(std::numeric_limits<double>::quiet_NaN()), FontSizeCategory::DEFAULT},
        {"oversized is no font", 12, 11, listFont(1e300), FontSizeCategory::DEFAULT},
        {"bytes of something else", 14, 14, QByteArray("not a font"), FontSizeCategory::Custom},
        {"a text is no font", 12, 11, QString("Serifa 14"), FontSizeCategory::DEFAULT},
        {"sizes of another type", "14", "14", listFont(11), FontSizeCategory::DEFAULT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so all three keys are put each time. A key left out would
        // keep the value of the case before.
        putMail("OrvelleFontSize", c.s);
        putMail("OrvelleFixedPitchFontSize", c.f);
        putMail("MessageListFont", c.font);
        auto handler = BVPMailFontHandler::make();
        ASSERT_TRUE(handler);
        EXPECT_EQ(handler->fontSizeCategoryFromDefaults(), c.read);
    }
}

TEST_F(MailFontHandlerTest, WritesBothSizesAndTheFontKeepingItsFace) {
    putMail("MessageListFont", listFont(14));
    auto handler = BVPMailFontHandler::make();
    handler->fontSizeCategory = FontSizeCategory::AX1;
    handler->writeFontSizeCategory();
    // AX1 is 20 points, and both sizes and the font get the same number.
    EXPECT_EQ(mail("OrvelleFontSize"), QVariant(qlonglong(20)));
    EXPECT_EQ(mail("OrvelleFixedPitchFontSize"), QVariant(qlonglong(20)));
    auto font = BVPMailFontHandler::decodeListFont(mail("MessageListFont"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Serifa");
    EXPECT_EQ(font->style, "Italic");
    EXPECT_EQ(font->size, 20.0);

    handler->fontSizeCategory = FontSizeCategory::DEFAULT;
    handler->writeFontSizeCategory();
    // The default is stored by removing both sizes, not by writing 12 and 11.
    EXPECT_FALSE(mail("OrvelleFontSize").isValid());
    EXPECT_FALSE(mail("OrvelleFixedPitchFontSize").isValid());
    // The font is not removed with them, since the chosen face would be lost. It goes back to 11,
    // the list font's default size.
    font = BVPMailFontHandler::decodeListFont(mail("MessageListFont"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Serifa");
    EXPECT_EQ(font->size, 11.0);
    // Reading back closes the circle: two absent sizes and a font of 11 are the default again.
    EXPECT_EQ(handler->fontSizeCategoryFromDefaults(), FontSizeCategory::DEFAULT);
}

TEST_F(MailFontHandlerTest, WithoutAFontTheSystemFontsFaceIsWrittenAtTheSize) {
    auto handler = BVPMailFontHandler::make();
    ASSERT_TRUE(handler->writeMessageListFont(16));
    const auto font = BVPMailFontHandler::decodeListFont(mail("MessageListFont"));
    ASSERT_TRUE(font);
    // The system font differs between machines, so only the presence of a name is checked, not
    // which one.
    EXPECT_FALSE(font->name.isEmpty());
    EXPECT_EQ(font->size, 16.0);
}

// The handler is made first and stays alive, so each later put reaches it as a change from
// outside. While Mail's own flag is true, the values may be half written and must not move the
// category.
TEST_F(MailFontHandlerTest, ChangesWhileMailAppliesASizeItselfAreIgnored) {
    record("global", FontSizeCategory::DEFAULT);
    auto handler = BVPMailFontHandler::make();
    putMail("processingFontSizeCategoryChange", true);
    putMail("OrvelleFontSize", 14);
    putMail("OrvelleFixedPitchFontSize", 14);
    putMail("MessageListFont", listFont(14));
    // All three already agree on 14, which would read as L. The row still follows the global size
    // because of the flag alone.
    EXPECT_EQ(handler->fontSizeCategory.get(), FontSizeCategory::UseGlobal);

    putMail("processingFontSizeCategoryChange", false);
    // 14.2 differs from the stored 14 but rounds to it, so this is a real change that completes
    // the same size, L.
    putMail("MessageListFont", listFont(14.2));
    EXPECT_EQ(handler->fontSizeCategory.get(), FontSizeCategory::L);
}

TEST_F(MailFontHandlerTest, NoContainerFolderNoHandler) {
    // Replaces the services in which SetUp made the container, so make() finds none.
    ScopedTestServices fresh;
    EXPECT_FALSE(BVPMailFontHandler::make());
}

class TrovelFontHandlerTest : public FontsTest {
protected:
    // The nesting in which a list view's text size lies, to be put under a top-level key such as
    // SearchViewSettings.
    QVariantMap listView(int textSize) { return {{"ListViewSettings", QVariantMap{{"textSize", textSize}}}}; }
};

// A stored category other than DEFAULT wins: XL is read although the search list has a text of 20.
// Otherwise the view settings are compared with their defaults: 13 for lists and columns, 12 for
// icon text, 64 for icons, 20 for the gallery. One difference, such as icons of 128, gives Custom,
// and that is stored as the category. With no difference the result is DEFAULT and nothing is
// written.
TEST_F(TrovelFontHandlerTest, ReadsItsCategoryElseItsViewSettings) {
    const struct {
        const char* name;
        QVariantMap keys;
        FontSizeCategory read;
        QVariant categoryAfter;
    } cases[] = {
        {"its category", {{"FontSizeCategory", "XL"}, {"SearchViewSettings", listView(20)}}, FontSizeCategory::XL, "XL"},
        {"nothing", {}, FontSizeCategory::DEFAULT, {}},
        {"DEFAULT and a list text of 14",
         {{"FontSizeCategory", "DEFAULT"}, {"SearchViewSettings", listView(14)}}, FontSizeCategory::Custom, "Custom"},
        {"all at their defaults",
         {{"StandardViewOptions", QVariantMap{{"ColumnViewOptions", QVariantMap{{"FontSize", 13}}}}},
          {"StandardViewSettings",
           QVariantMap{{"ListViewSettings", QVariantMap{{"textSize", 13}}},
                       {"IconViewSettings", QVariantMap{{"textSize", 12}, {"iconSize", 64}}},
                       {"GalleryViewSettings", QVariantMap{{"textSize", 20}}}}}},
         FontSizeCategory::DEFAULT, {}},
        {"a column font size", {{"StandardViewOptions", QVariantMap{{"ColumnViewOptions", QVariantMap{{"FontSize", 11}}}}}},
         FontSizeCategory::Custom, "Custom"},
        {"an icon size", {{"StandardViewSettings", QVariantMap{{"IconViewSettings", QVariantMap{{"iconSize", 128}}}}}},
         FontSizeCategory::Custom, "Custom"},
        {"FK_ keys are not examined", {{"FK_StandardViewSettings", listView(20)}}, FontSizeCategory::DEFAULT, {}},
        {"odd types are ignored",
         {{"StandardViewSettings", QVariantMap{{"ListViewSettings", QVariantMap{{"textSize", "20"}}}}},
          {"OtherViewSettings", QString("x")}},
         FontSizeCategory::DEFAULT, {}},
        {"a top-level text size is not compared", {{"StandardViewSettings", QVariantMap{{"textSize", 20}}}},
         FontSizeCategory::DEFAULT, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh services for each case, because a "Custom" stored by one case would be found as
        // the category by the next.
        ScopedTestServices fresh;
        for (auto it = c.keys.begin(); it != c.keys.end(); ++it) put(trovelSuite, it.key(), it.value());
        auto handler = BVPTrovelFontHandler::make();
        ASSERT_TRUE(handler);
        EXPECT_EQ(handler->fontSizeCategoryFromDefaults(), c.read);
        // An empty expectation means the key must still be absent, so reading DEFAULT leaves no
        // trace.
        EXPECT_EQ(stored(trovelSuite, "FontSizeCategory"), c.categoryAfter);
    }
}

// Unlike Mail's sizes, the default is written as a value and not by removing the key.
TEST_F(TrovelFontHandlerTest, WritesItsCategoryEvenDefault) {
    auto handler = BVPTrovelFontHandler::make();
    // AX3 comes first so that DEFAULT has a stored value to replace.
    for (const FontSizeCategory& c : {FontSizeCategory::AX3, FontSizeCategory::DEFAULT}) {
        handler->fontSizeCategory = c;
        handler->writeFontSizeCategory();
        EXPECT_EQ(stored(trovelSuite, "FontSizeCategory"), QVariant(c.storeAs()));
    }
}
