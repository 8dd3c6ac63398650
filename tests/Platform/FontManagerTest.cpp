/*
 * Checks how font families are named and listed: a foundry tag in brackets at the end is cut off,
 * names that then match are folded into one, and a scripted set of fonts takes the place of the
 * machine's.
 */
#include "Platform/FontManager.h"
#include "Support/TestServices.h"

#include <gtest/gtest.h>

using Platform::FontManager;

TEST(FontManager, FamiliesAreListedByTheirPlainNameOnce) {
    ScopedTestServices env;
    struct Case {
        const char* given;
        const char* plain;
    } cases[] = {
        {"C059 [urw]", "C059"},
        {"Nimbus Sans [UKWN]", "Nimbus Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"Odd [name] Serif", "Odd [name] Serif"},   // a bracket inside the name is part of it
        {"[urw]", "[urw]"},
    };
    // A lone "[urw]" stays whole, as cutting it would leave no name.
    for (const auto& c : cases) EXPECT_EQ(FontManager::plainFamilyName(QString::fromUtf8(c.given)), c.plain) << c.given;

    // Five names give two, and "C059 [urw]" and "C059 [other]" match only once their tags are cut.
    EXPECT_EQ(FontManager::plainFamilyNames({"C059 [urw]", "C059 [other]", "Cantarell", "C059", "Cantarell"}),
              QStringList({"C059", "Cantarell"}));
    for (const QString& family : FontManager::availableFontFamilies())
        EXPECT_FALSE(family.contains(QLatin1String(" ["))) << family.toStdString();
}

TEST(FontManager, ScriptedFacesStandForTheMachineAndFoldTheirFoundryTwins) {
    ScopedTestServices env;
    EXPECT_EQ(FontManager::availableFontFamilies(), testFontFamilies());
    EXPECT_EQ(Platform::fontFaces().regularPostScriptName("C059"), "C059");
    EXPECT_EQ(Platform::fontFaces().familyForPostScriptName("NimbusSans-Italic"), "Nimbus Sans");
}
