/*
 * Tests the enumerations that BVP_NAV_KEYS declares: their names and order, their conversion to
 * AnyNavKey, and finding a case from an anchor text.
 */
#include "Framework/NavKeys/NavKey.h"

#include "Support/QtPrinters.h"
#include <gtest/gtest.h>

// Declared at namespace scope, as every page's enumeration is.
BVP_NAV_KEYS(SampleNavKeys, AX_FIRST, zoomAdvancedOptions, AX_LAST)
BVP_NAV_KEYS(OneNavKeys, onlyCase)

TEST(NavKey, CasesKeepTheirNamesAndOrder) {
    EXPECT_EQ(rawValue(SampleNavKeys::zoomAdvancedOptions), "zoomAdvancedOptions");
    const auto cases = allCases<SampleNavKeys>();
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases.back(), SampleNavKeys::AX_LAST);
    AnyNavKey any = SampleNavKeys::AX_FIRST;
    // The enumeration's name is a C string, so its characters are compared, not its address.
    EXPECT_STREQ(any.enumeration, "SampleNavKeys");
    EXPECT_EQ(any.text(), "AX_FIRST");
}

TEST(NavKey, AnchorMatchingIgnoresCaseButNothingElse) {
    struct Case {
        const char* anchor;
        std::optional<SampleNavKeys> expected;
    };
    // The whole name has to match: a shortened name or a leading space finds nothing.
    const Case cases[] = {
        {"zoomadvancedoptions", SampleNavKeys::zoomAdvancedOptions},
        {"ZOOMADVANCEDOPTIONS", SampleNavKeys::zoomAdvancedOptions},
        {"zoomAdvanced", std::nullopt},
        {" zoomAdvancedOptions", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(navKeyForAnchor<SampleNavKeys>(c.anchor), c.expected) << c.anchor;
    // An enumeration with a single case follows the same rules, and an empty anchor does not fall
    // back to that case.
    EXPECT_EQ(navKeyForAnchor<OneNavKeys>("ONLYCASE"), OneNavKeys::onlyCase);
    EXPECT_EQ(navKeyForAnchor<OneNavKeys>(""), std::nullopt);
}
