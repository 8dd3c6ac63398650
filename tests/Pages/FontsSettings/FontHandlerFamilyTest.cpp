/*
 * Checks six concrete handlers against the keys their applications use, by seeding a domain,
 * making the handler and comparing the category it reads or the values it leaves behind. Calendar,
 * Messages, menus and voice control labels store points, while the sidebar stores a mode and Notes
 * an index in its container. Handlers that only follow the global size are driven through
 * followGlobalFontSizeCategory, the others by holding a category and writing it. DEFAULT is
 * written by removing the key in each of them.
 */
#include "Pages/FontsSettings/BVPCalendarFontHandler.h"
#include "Pages/FontsSettings/BVPMenuFontHandler.h"
#include "Pages/FontsSettings/BVPMessagesFontHandler.h"
#include "Pages/FontsSettings/BVPNotesFontHandler.h"
#include "Pages/FontsSettings/BVPSidebarFontHandler.h"
#include "Pages/FontsSettings/BVPVoiceControlLabelsFontHandler.h"

#include "FontsFixture.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"

// The six handlers whose application keeps a few plain keys: what each reads
// from its keys and what each writes for a category.

namespace {

const QString calendarDomain = QStringLiteral("com.orvelle.Dovra");
const QString messagesDomain = QStringLiteral("com.orvelle.TalvoChat");
const QString notesDomain = QStringLiteral("com.orvelle.Notes");
const QString voiceDomain = QStringLiteral("com.orvelle.speech.recognition.OrvelleSpeechRecognition.prefs");
const QString menuNotification = QStringLiteral("BVPMenuFontSizeDidChangeNotification");

} // namespace

class FontHandlerFamilyTest : public FontsTest {
protected:
    // Works on the services current at the moment of the call, so a test that installs fresh ones
    // has to set the flag again, and before it makes the handler.
    void setLargeMenus(bool on) {
        current().featureFlags().simulateEnabled("Accessibility", "LargeMenus", on);
    }
    // A write of category as the row makes it: held, then written.
    template <class H>
    void write(H& handler, const FontSizeCategory& category) {
        handler.fontSizeCategory = category;
        handler.writeFontSizeCategory();
    }
    // Notes keeps its key in the container, so a lookup in the ordinary scope would not find it.
    QVariant notesKey() {
        return stored(notesDomain, "JTKGlobalZoomFactorIndexKey", Platform::PreferenceScope::Container);
    }
};

// Both handlers share one reading rule. Zero and negative numbers count as no size and give
// DEFAULT, as does text, which is not converted. A positive number that matches no category, such
// as 18, gives Custom.
TEST_F(FontHandlerFamilyTest, CalendarAndMessagesReadAPointSize) {
    const struct {
        QVariant stored;
        FontSizeCategory read;
    } cases[] = {
        {{}, FontSizeCategory::DEFAULT},      {0, FontSizeCategory::DEFAULT},     {-3, FontSizeCategory::DEFAULT},
        {14, FontSizeCategory::L},            {18, FontSizeCategory::Custom},     {42, FontSizeCategory::AX5},
        {"14", FontSizeCategory::DEFAULT},  // wrong type: absent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        ScopedTestServices fresh;
        put(calendarDomain, "CalUICanvasOccurrenceFontSize", c.stored);
        put(messagesDomain, "TextFontSize", c.stored);
        // Messages also has a step under TextSize. The 7 is there to show that the step has no
        // influence on the category read.
        put(messagesDomain, "TextSize", 7);  // not read
        EXPECT_EQ(BVPCalendarFontHandler::make()->fontSizeCategoryFromDefaults(), c.read);
        EXPECT_EQ(BVPMessagesFontHandler::make()->fontSizeCategoryFromDefaults(), c.read);
    }
}

// Messages gets the points under two keys and a step under a third. The expected steps fit points
// minus 9, kept within 1 to 7: 9 points gives 1, 11 gives 2, and 16 and 42 both give 7.
TEST_F(FontHandlerFamilyTest, CalendarAndMessagesWriteTheirKeys) {
    const struct {
        FontSizeCategory category;
        QVariant points, step;
    } cases[] = {
        {FontSizeCategory::XXXS, 9, 1},  {FontSizeCategory::XXS, 10, 1}, {FontSizeCategory::XS, 11, 2},
        {FontSizeCategory::XXL, 16, 7},  {FontSizeCategory::AX5, 42, 7}, {FontSizeCategory::DEFAULT, {}, {}},
    };
    auto calendar = BVPCalendarFontHandler::make();
    auto messages = BVPMessagesFontHandler::make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category.description().toStdString());
        // An invalid QVariant is passed through, because toLongLong would turn it into 0 and an
        // absent key could no longer be expected.
        auto asInteger = [](const QVariant& v) { return v.isValid() ? QVariant(v.toLongLong()) : v; };
        // Both handlers live through all the rows, so each write replaces the one before. DEFAULT
        // comes last and therefore has keys to remove.
        write(*calendar, c.category);
        write(*messages, c.category);
        EXPECT_EQ(stored(calendarDomain, "CalUICanvasOccurrenceFontSize"), asInteger(c.points));
        EXPECT_EQ(stored(messagesDomain, "TextFontSize"), asInteger(c.points));
        EXPECT_EQ(stored(messagesDomain, "CustomFontSize"), asInteger(c.points));
        EXPECT_EQ(stored(messagesDomain, "TextSize"), asInteger(c.step));
    }
}

// XS gives mode 1, S to L give 2 and XL gives 3. The stored value is compared first: going from M
// to L leaves mode 2 in place and posts nothing. Text \"2\" is not the number 2, so it is replaced
// and both names are posted. DEFAULT removes the mode, which counts as a change.
TEST_F(FontHandlerFamilyTest, TheSidebarWritesASizeModeOnlyWhenItChangesAndThenPostsTwice) {
    auto sidebar = BVPSidebarFontHandler::make();
    ASSERT_TRUE(sidebar);
    EXPECT_FALSE(sidebar->allowsToCustomize());
    EXPECT_EQ(sidebar->bundleID(), "systemSizes.sidebar");
    const struct {
        QVariant before;
        FontSizeCategory category;
        QVariant after;
        bool posts;
    } cases[] = {
        {{}, FontSizeCategory::XS, 1, true},   {1, FontSizeCategory::M, 2, true},
        {2, FontSizeCategory::M, 2, false},    {2, FontSizeCategory::L, 2, false},
        {7, FontSizeCategory::M, 2, true},     {0, FontSizeCategory::XL, 3, true},
        {"2", FontSizeCategory::S, 2, true},   {3, FontSizeCategory::DEFAULT, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category.description().toStdString() + " over " + c.before.toString().toStdString());
        put(globalDomain(), "OrvelleSidebarSizeMode", c.before);
        // Created after the seeding put, so that only the handler's own posts are in the log.
        FontsPostLog posts(services().distributedCenter());
        sidebar->followGlobalFontSizeCategory(c.category);
        EXPECT_EQ(stored(globalDomain(), "OrvelleSidebarSizeMode"),
                  c.after.isValid() ? QVariant(c.after.toLongLong()) : c.after);
        const QStringList expected = c.posts ? QStringList{"com.orvelle.OrvelleAppearancePreferencesChanged",
                                                           "OrvelleSideBarDefaultIconSizeChanged"}
                                             : QStringList{};
        QStringList sidebarPosts;
        // The distributed center carries other names as well. The filter keeps the sidebar's two,
        // and their order is part of the comparison below.
        for (const QString& name : posts.names)
            if (name.contains("Orvelle") && !name.endsWith(".changed")) sidebarPosts << name;
        EXPECT_EQ(sidebarPosts, expected);
    }
}

TEST_F(FontHandlerFamilyTest, VoiceControlLabelsOnlyWrite) {
    auto labels = BVPVoiceControlLabelsFontHandler::make();
    ASSERT_TRUE(labels);
    EXPECT_FALSE(labels->allowsToCustomize());
    // Nothing is stored yet, and still the answer is UseGlobal, where Calendar gives DEFAULT for
    // an absent key.
    EXPECT_EQ(labels->fontSizeCategoryFromDefaults(), FontSizeCategory::UseGlobal);
    labels->followGlobalFontSizeCategory(FontSizeCategory::AX1);
    EXPECT_EQ(stored(voiceDomain, "ZVKLabelFontSize"), QVariant(qlonglong(20)));
    labels->followGlobalFontSizeCategory(FontSizeCategory::DEFAULT);
    EXPECT_FALSE(stored(voiceDomain, "ZVKLabelFontSize").isValid());
}

// The index counts the sizes XXS, S, L, XXXL and AX2 from 0 to 4. An index outside that range or
// of another type reads as DEFAULT. Writing picks the nearest of the five, so XS gives 0, XL gives
// 2 and AX5 gives 4.
TEST_F(FontHandlerFamilyTest, NotesKeepsAnIndexIntoFiveSizes) {
    EXPECT_FALSE(BVPNotesFontHandler::make());  // no container folder yet
    makeContainer(notesDomain);
    auto notes = BVPNotesFontHandler::make();
    ASSERT_TRUE(notes);

    const struct {
        QVariant stored;
        FontSizeCategory read;
    } reads[] = {{0, FontSizeCategory::XXS}, {2, FontSizeCategory::L},        {4, FontSizeCategory::AX2},
                 {5, FontSizeCategory::DEFAULT}, {-1, FontSizeCategory::DEFAULT}, {"2", FontSizeCategory::DEFAULT},
                 {{}, FontSizeCategory::DEFAULT}};
    for (const auto& c : reads) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // The handler is kept while the index changes beneath it. The check calls the reading
        // directly, so it does not depend on what the handler holds.
        put(notesDomain, "JTKGlobalZoomFactorIndexKey", c.stored, Platform::PreferenceScope::Container);
        EXPECT_EQ(notes->fontSizeCategoryFromDefaults(), c.read);
    }

    const struct {
        FontSizeCategory category;
        QVariant index;
    } writes[] = {{FontSizeCategory::XS, 0},  {FontSizeCategory::M, 1},    {FontSizeCategory::XL, 2},
                  {FontSizeCategory::AX1, 3}, {FontSizeCategory::AX5, 4}, {FontSizeCategory::DEFAULT, {}}};
    for (const auto& c : writes) {
        SCOPED_TRACE(c.category.description().toStdString());
        write(*notes, c.category);
        EXPECT_EQ(notesKey(), c.index.isValid() ? QVariant(c.index.toLongLong()) : c.index);
    }
}

// Only XXXL is one of the five sizes. XXL is stored as index 2, which reads as L, and M as index
// 1, which reads as S. The recorded choice has to survive, or reopening the page would turn XXL
// into L.
TEST_F(FontHandlerFamilyTest, NotesKeepsASizeItCanOnlyApproximate) {
    makeContainer(notesDomain);
    record("global", FontSizeCategory::DEFAULT);
    const struct {
        FontSizeCategory chosen;
        qlonglong index;
    } cases[] = {{FontSizeCategory::XXXL, 3}, {FontSizeCategory::XXL, 2}, {FontSizeCategory::M, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.description().toStdString());
        record(notesDomain, c.chosen);
        put(notesDomain, "JTKGlobalZoomFactorIndexKey", c.index, Platform::PreferenceScope::Container);
        // This handler is gone at the end of the statement, so none is observing the index when
        // the next row is seeded.
        EXPECT_EQ(BVPNotesFontHandler::make()->fontSizeCategory.get(), c.chosen);
    }
}

// IncludeMenus decides whether there is a handler at all, and the flag whether it customizes. With
// the flag off, the stored 15 points is passed over for UseGlobal; with it on, the same value
// reads as XL.
TEST_F(FontHandlerFamilyTest, MenusFollowTheLargeMenusFlagAndTheMenuBarSizeStaysInRange) {
    // Menus not included: no handler.
    put("com.orvelle.brivel", "IncludeMenus", false);
    EXPECT_FALSE(BVPMenuFontHandler::make());

    put("com.orvelle.brivel", "IncludeMenus", true);
    put(globalDomain(), "OrvelleMenuFontSize", 15);
    auto menus = BVPMenuFontHandler::make();
    ASSERT_TRUE(menus);
    EXPECT_FALSE(menus->allowsToCustomize());
    EXPECT_EQ(menus->fontSizeCategoryFromDefaults(), FontSizeCategory::UseGlobal);

    setLargeMenus(true);
    // Made again so that creation runs with the flag on and takes the 15 points into the held
    // category.
    menus = BVPMenuFontHandler::make();
    EXPECT_TRUE(menus->allowsToCustomize());
    EXPECT_EQ(menus->fontSizeCategoryFromDefaults(), FontSizeCategory::XL);
    EXPECT_EQ(menus->fontSizeCategory.get(), FontSizeCategory::XL);

    FontsPostLog posts(services().distributedCenter());
    write(*menus, FontSizeCategory::DEFAULT);
    EXPECT_FALSE(stored(globalDomain(), "OrvelleMenuFontSize").isValid());
    EXPECT_EQ(posts.count(menuNotification), 1);

    // The accepted range is 9 to 42, both ends included. A value just outside is dropped without
    // storing or posting.
    for (qint64 refused : {8, 43}) menus->setMenuBarFontSize(refused);
    EXPECT_FALSE(stored(globalDomain(), "OrvelleMenuBarFontSize").isValid());
    EXPECT_EQ(posts.count(menuNotification), 1);
    for (qint64 accepted : {9, 42}) {
        menus->setMenuBarFontSize(accepted);
        EXPECT_EQ(stored(globalDomain(), "OrvelleMenuBarFontSize"), QVariant(qlonglong(accepted)));
    }
    // One post came from writing DEFAULT and one from each of the two accepted menu bar sizes.
    EXPECT_EQ(posts.count(menuNotification), 3);
}

// Text under either key must not be taken for a number. The menu size reads as DEFAULT, as if the
// key were absent.
TEST_F(FontHandlerFamilyTest, TheDisplayPagesTextUnderTheMenuBarKeyReadsAsNoSize) {
    setLargeMenus(true);
    put(globalDomain(), "OrvelleMenuBarFontSize", "large");
    put(globalDomain(), "OrvelleMenuFontSize", "large");
    auto menus = BVPMenuFontHandler::make();
    ASSERT_TRUE(menus);
    EXPECT_EQ(menus->fontSizeCategoryFromDefaults(), FontSizeCategory::DEFAULT);
    EXPECT_FALSE(menus->defaults().integer("OrvelleMenuBarFontSize"));
}

// With the flag on and no stored value, making the handler stores true. A stored false is a choice
// already made: it is left alone and still prevents the handler.
TEST_F(FontHandlerFamilyTest, IncludeMenusIsStoredOnceWhileLargeMenusIsOn) {
    setLargeMenus(true);
    EXPECT_TRUE(BVPMenuFontHandler::make());
    EXPECT_EQ(stored("com.orvelle.brivel", "IncludeMenus"), QVariant(true));

    // Fresh services start without the true stored above and without the flag, so both have to be
    // set up for the second half.
    ScopedTestServices fresh;
    setLargeMenus(true);
    put("com.orvelle.brivel", "IncludeMenus", false);
    EXPECT_FALSE(BVPMenuFontHandler::make());
    EXPECT_EQ(stored("com.orvelle.brivel", "IncludeMenus"), QVariant(false));
}
