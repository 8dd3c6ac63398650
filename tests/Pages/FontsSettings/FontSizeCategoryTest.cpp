/*
 * Pins the value type behind the text-size settings: its text form, its body point size, its
 * slider order and its less-than order. One table drives the round trips from text and from points
 * back to the same category, and the later tests feed in text and numbers that must find nothing.
 * The markers Custom and UseGlobal have text like the sizes but stand outside the slider list and
 * have no point size.
 */
#include "Pages/FontsSettings/FontSizeCategory.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

// The seventeen categories, their fields and their two lists.

TEST(FontSizeCategoryTest, EachSizeSitsAtItsSliderPositionWithItsBodyPointSize) {
    const struct {
        const char* raw;
        qint64 pointSize;
    } expected[] = {{"XXXS", 9}, {"XXS", 10}, {"XS", 11},  {"S", 12},   {"DEFAULT", 0},
                    {"M", 13},   {"L", 14},   {"XL", 15},  {"XXL", 16}, {"XXXL", 17},
                    {"AX1", 20}, {"AX2", 24}, {"AX3", 29}, {"AX4", 35}, {"AX5", 42}};
    const auto& sizes = FontSizeCategory::allSizes();
    // This must stop the test: the loop indexes the table by slider position and would read past
    // its end if the list were longer.
    ASSERT_EQ(sizes.size(), std::size(expected));
    for (size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(expected[i].raw);
        EXPECT_EQ(sizes[i].rawValue(), QString::fromLatin1(expected[i].raw));
        EXPECT_EQ(sizes[i].storeAs(), sizes[i].rawValue());
        EXPECT_EQ(sizes[i].pointSizeForBody(), expected[i].pointSize);
        EXPECT_EQ(FontSizeCategory::fromPointSizeForBody(expected[i].pointSize), sizes[i]);
        EXPECT_EQ(FontSizeCategory::fromRawValue(sizes[i].rawValue()), sizes[i]);
    }
    const auto& all = FontSizeCategory::allCategories();
    ASSERT_EQ(all.size(), 17u);
    // Three-argument std::equal reads as many elements from all as sizes holds, so the length has
    // to be asserted first.
    EXPECT_TRUE(std::equal(sizes.begin(), sizes.end(), all.begin()));
    EXPECT_EQ(all[15], FontSizeCategory::Custom);
    EXPECT_EQ(all[16], FontSizeCategory::UseGlobal);
}

TEST(FontSizeCategoryTest, RawValuesAreMatchedExactly) {
    const struct {
        const char* text;
        std::optional<FontSizeCategory> category;
    } cases[] = {{"UseGlobal", FontSizeCategory::UseGlobal},
                 {"Custom", FontSizeCategory::Custom},
                 {"DEFAULT", FontSizeCategory::DEFAULT},
                 {"xl", std::nullopt},
                 {"default", std::nullopt},
                 {" XL", std::nullopt},
                 {"XL ", std::nullopt},
                 {"useglobal", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = FontSizeCategory::fromRawValue(QString::fromLatin1(c.text));
        EXPECT_EQ(found, c.category);
        // Markers report -1 here; DEFAULT is left out because it reports 0, which is checked after
        // the loop.
        if (found && *found != FontSizeCategory::DEFAULT) {
            EXPECT_EQ(found->pointSizeForBody(), -1);
        }
    }
    EXPECT_EQ(FontSizeCategory::DEFAULT.pointSizeForBody(), 0);
}

TEST(FontSizeCategoryTest, PointSizesWithoutASizeAndTheMarkersGiveNone) {
    // 18 and 19 fall between XXXL (17) and AX1 (20), and 21 falls between AX1 and AX2 (24), so
    // nothing is rounded to a neighbour. -1 is what both markers report, so it cannot lead back to
    // one of them.
    for (qint64 points : {-1, 1, 8, 18, 19, 21, 43, 100})
        EXPECT_EQ(FontSizeCategory::fromPointSizeForBody(points), std::nullopt) << points;
    EXPECT_EQ(FontSizeCategory::fromPointSizeForBody(0), FontSizeCategory::DEFAULT);
}

TEST(FontSizeCategoryTest, OrderingFollowsPointSizeWhileTheSliderKeepsDefaultFifth) {
    auto sorted = std::vector<FontSizeCategory>(FontSizeCategory::allSizes().begin(), FontSizeCategory::allSizes().end());
    // DEFAULT counts as 0 points and so sorts before XXXS at 9, although the slider places it
    // between S and M.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.front(), FontSizeCategory::DEFAULT);
    EXPECT_EQ(sorted[1], FontSizeCategory::XXXS);
    EXPECT_EQ(sorted.back(), FontSizeCategory::AX5);
    EXPECT_EQ(FontSizeCategory::allSizes()[4], FontSizeCategory::DEFAULT);

    // The markers order below everything and equal to each other, yet are different categories.
    EXPECT_LT(FontSizeCategory::Custom, FontSizeCategory::DEFAULT);
    // Neither is less than the other, yet they are unequal, so a container keyed by this ordering
    // would merge the two markers.
    EXPECT_FALSE(FontSizeCategory::Custom < FontSizeCategory::UseGlobal);
    EXPECT_FALSE(FontSizeCategory::UseGlobal < FontSizeCategory::Custom);
    EXPECT_NE(FontSizeCategory::Custom, FontSizeCategory::UseGlobal);
}

TEST(FontSizeCategoryTest, DescriptionAndHashFollowTheStoredText) {
    EXPECT_EQ(FontSizeCategory::XL.description(), "FontSizeCategory.XL");
    EXPECT_EQ(FontSizeCategory::UseGlobal.description(), "FontSizeCategory.UseGlobal");
    QSet<FontSizeCategory> set(FontSizeCategory::allCategories().begin(), FontSizeCategory::allCategories().end());
    EXPECT_EQ(set.size(), 17);
    // The category looked up is built afresh from text, so hash and equality have to agree by
    // value.
    EXPECT_TRUE(set.contains(*FontSizeCategory::fromRawValue("AX3")));
}
