#include "Platform/LanguageNames.h"
#include "Support/ScopedLocale.h"

#include <gtest/gtest.h>

using Platform::localizedLanguageName;

TEST(LanguageNames, NamesALanguageInTheDisplayLanguageAndLeavesUnknownCodesNameless) {
    const struct {
        const char* identifier;
        const char* display;
        const char* name;
    } cases[] = {
        {"fr", "de_DE", "Französisch"},
        {"en-US", "fr_FR", "anglais (États-Unis)"},
        {"en_US", "de_DE", "Englisch (Vereinigte Staaten)"},   // "_" separators read too
        {"zh_Hant_TW", "en_US", "Chinese (Traditional, Taiwan)"},
        {"de_DE.UTF-8", "C", "German (Germany)"},              // the C locale reads English
        {"qaa", "de_DE", ""},                                   // private use: nothing names it
        {"und", "de_DE", ""},
        {"", "de_DE", ""},
        {"not a language", "de_DE", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localizedLanguageName(c.identifier, QLocale(QString::fromLatin1(c.display))), QString::fromUtf8(c.name))
            << c.identifier << " in " << c.display;

    // German locale data does not name every language English data does: the
    // English name stands in rather than the bare code.
    const QString haryanvi = localizedLanguageName("bgc", QLocale("de_DE"));
    EXPECT_FALSE(haryanvi.isEmpty());
    EXPECT_NE(haryanvi, "bgc");
}

TEST(LanguageNames, FollowTheUsersLocale) {
    {
        const ScopedDefaultLocale german(QLocale("de_DE"));
        EXPECT_EQ(localizedLanguageName("fr"), "Französisch");
    }
    const ScopedDefaultLocale french(QLocale("fr_FR"));
    EXPECT_EQ(localizedLanguageName("de"), "allemand");
}
