/*
 * Tests the live captions page as a user meets it: its languages, icons, font size row and undo
 * steps. The language functions of the model are called directly with made-up lists; the other
 * tests open the registered page and compare its rows with the controller's model and the stored
 * settings. Capabilities, scripted languages, the default locale and stored values have to be in
 * place before showPage(), because the page takes them up as it opens.
 */
#include "Framework/Host/SettingsHostFramework.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/LiveCaptionsLocaleProvider.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVSystemTranscription.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Support/ScopedLocale.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using Vistra::Inspector;
using Model = BVPSystemTranscriptionViewModel;

namespace {

// The page as the registry builds it, around the controller it owns.
class LiveCaptionsPageTest : public PageTest<> {
protected:
    // Fetches the controller before opening the page. The pointer is null until this has run, so a
    // test must call it before using the controller.
    Inspector showPage() {
        controller = &registeredOwner<BVPSystemTranscriptionViewController>();
        return openRegisteredPage(BVPPanel::systemTranscription);
    }
    // Without this capability the language row does not exist and the model's chosen language
    // stays empty.
    void grantLanguages() {
        services().featureFlags().simulateCapability(QStringLiteral("LiveCaptionsLanguageExpansion"), true);
    }
    BVPSystemTranscriptionViewController* controller = nullptr;
};

// Turns entries into short strings, in order, with " *" after each downloaded one, so that one
// list comparison covers name, order and mark.
QStringList liveCaptionsNames(const QList<Model::LanguageEntry>& entries) {
    QStringList out;
    for (const auto& e : entries) out << e.name + (e.downloaded ? QStringLiteral(" *") : QString());
    return out;
}

} // namespace

TEST_F(LiveCaptionsPageTest, TheCurrentLanguageComesFirstThenInstalledThenTheRestByName) {
    // In the first case en-US is marked though the installed list holds only fr-FR: being the
    // current language is enough. Within the rest the order is by shown name, so Germany's entry
    // comes before Japan's although ja-JP was given first.
    const QLocale current(QStringLiteral("en_US"));
    // The current language is supported with "-" separators: it comes first, marked downloaded.
    EXPECT_EQ(liveCaptionsNames(Model::languageEntries({"ja-JP", "en-US", "de-DE", "fr-FR"}, {"fr-FR"}, current)),
              (QStringList{"English (United States) *", "French (France) *", "German (Germany)", "Japanese (Japan)"}));
    // Identifiers with "_" never equal the current one: an installed en_US is an installed language.
    EXPECT_EQ(liveCaptionsNames(Model::languageEntries({"en_US", "de_DE"}, {"en_US"}, current)),
              (QStringList{"English (United States) *", "German (Germany)"}));
    // An entry carries the identifier twice: with "-" as the form that is stored and selected, and
    // with "_" as the provider gave it.
    const auto entry = Model::languageEntry(QStringLiteral("pt_BR"), false, current);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->locale, QStringLiteral("pt-BR"));
    EXPECT_EQ(entry->localIdentifier, QStringLiteral("pt_BR"));
    EXPECT_FALSE(Model::languageEntry(QStringLiteral("xx_nonsense"), false, current).has_value());
}

TEST_F(LiveCaptionsPageTest, ALanguageIsNamedAfterItsMacrolanguageAndUnnamedOnesAreLeftOutWithTheirLogs) {
    const QLocale current(QStringLiteral("en_US"));
    Platform::LogCapture log;
    // Only the name is looked up through the macrolanguage, here cmn to zh. Both identifiers keep
    // cmn, since they have to match what the provider knows.
    const auto mandarin = Model::languageEntry(QStringLiteral("cmn_CN"), true, current);
    ASSERT_TRUE(mandarin);
    EXPECT_EQ(mandarin->name, QStringLiteral("Chinese (China)"));
    EXPECT_EQ(mandarin->locale, QStringLiteral("cmn-CN"));  // stored as the provider names it
    EXPECT_EQ(mandarin->localIdentifier, QStringLiteral("cmn_CN"));
    EXPECT_TRUE(log.contains(
        QStringLiteral("LiveCaptions Settings: Fetching display name for locale cmn_CN disambiguated locale: zh_CN")));
    // The older code iw is resolved in the same way and gets the name of Hebrew.
    EXPECT_EQ(Model::languageEntry(QStringLiteral("iw_IL"), false, current)->name, QStringLiteral("Hebrew (Israel)"));

    // Drops the lines of the lookups above, so that the exact list below holds those of this one
    // call.
    log.clear();
    // A code reserved for private use, which has no macrolanguage and no name to fall back on.
    EXPECT_FALSE(Model::languageEntry(QStringLiteral("qaa"), false, current).has_value());
    EXPECT_EQ(log.texts(),
              (QStringList{"LiveCaptions Settings: Fetching display name for locale qaa disambiguated locale: qaa",
                           "LiveCaptions Settings: Couldn't get localized name for disambiguated locale qaa",
                           "LiveCaptions Settings: Couldn't get a name for locale qaa disambiguated locale: qaa"}));
    // Even the first message, which reports no failure, is logged at the error level.
    for (const Platform::LogEntry& entry : log.entries()) EXPECT_EQ(entry.level, Platform::LogLevel::Error);
}

TEST_F(LiveCaptionsPageTest, TheLanguageShowsTheDefaultUntilChosenAndStoresTheChoice) {
    grantLanguages();
    // The arguments are the supported languages, the installed ones and the default. The default
    // en_US turns up below as en-US, the form the model selects by.
    Platform::LiveCaptionsLocaleProvider::shared().script({"en_US", "fr_FR", "de_DE"}, {"en_US"}, "en_US");
    const Inspector p = showPage();
    settle();
    ASSERT_TRUE(p.row("AX_SYSTEM_TRANSCRIPTION_LANGUAGE").isShown());
    EXPECT_EQ(controller->model()->selectedLocaleIdentifier.get(), QStringLiteral("en-US"));
    EXPECT_EQ(controller->model()->languagesEntries.get().size(), 3);
    EXPECT_TRUE(BVSettingsSelectedLiveCaptionsLocaleIdentifier().isEmpty());  // shown, not stored
    // Setting the property stores the choice at once, in the same "-" form.
    controller->model()->selectedLocaleIdentifier = QStringLiteral("fr-FR");
    EXPECT_EQ(BVSettingsSelectedLiveCaptionsLocaleIdentifier(), QStringLiteral("fr-FR"));
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), p));
}

TEST_F(LiveCaptionsPageTest, LanguagesAreNamedInTheUsersLanguage) {
    // Set before the page opens, since the names are made then, and undone when the test ends so
    // that other tests keep their locale.
    const ScopedDefaultLocale german(QLocale("de_DE"));
    grantLanguages();
    Platform::LiveCaptionsLocaleProvider::shared().script({"en_US", "fr_FR", "de_DE", "qaa"}, {"en_US"}, "en_US");
    showPage();
    settle();
    // Four languages are supported but three are listed, as qaa has no name. English leads as the
    // installed one; the others follow by their German names, Deutsch before Französisch.
    EXPECT_EQ(liveCaptionsNames(controller->model()->languagesEntries.get()),
              (QStringList{"Englisch (Vereinigte Staaten) *", "Deutsch (Deutschland)", "Französisch (Frankreich)"}));
}

TEST_F(LiveCaptionsPageTest, WithoutTheLanguageCapabilityThereIsNoLanguageAndTheStoredOneIsNotRead) {
    // A stored choice is put in place first, so that the empty property below shows it was ignored
    // and not just absent.
    BVSettingsSetSelectedLiveCaptionsLocaleIdentifier(QStringLiteral("de-DE"));
    const Inspector p = showPage();
    // The row is not built at all, which is more than being hidden; the rows below do not depend
    // on the capability.
    EXPECT_FALSE(p.row("AX_SYSTEM_TRANSCRIPTION_LANGUAGE").exists());
    EXPECT_TRUE(controller->model()->selectedLocaleIdentifier.get().isEmpty());
    EXPECT_TRUE(p.row("AX_CHATLENS_TRANSCRIPTIONS").isShown());
    EXPECT_TRUE(p.row("AX_IN_APP").isShown());
}

TEST_F(LiveCaptionsPageTest, TheLiveCaptionsSwitchShowsTheLargeIconAndTheVideoCallOneTheMedium) {
    const Inspector p = showPage();
    QHash<QString, QWidget*> icons;
    // A std::function and not a plain lambda, because it has to call itself by name to walk the
    // tree of rows.
    std::function<void(const Vistra::Row&)> collect = [&](const Vistra::Row& row) {
        // Keyed by the row's value, the icon's identifier, so each icon can be found wherever it
        // stands on the page.
        if (row.typeName() == QLatin1String("SettingsIcon")) icons.insert(row.value().toString(), row.widget());
        for (const Vistra::Row& child : row.children()) collect(child);
    };
    collect(p.root());
    const QString own = QStringLiteral("com.orvelle.accessibility-settings.icon.systemtranscription");
    const QString videoCalls = QStringLiteral("bundle.com.orvelle.ChatLens");
    // Stops the test here if either icon is missing: value() would otherwise give a null pointer,
    // which is dereferenced below.
    ASSERT_TRUE(icons.contains(own) && icons.contains(videoCalls)) << icons.keys().join(u' ').toStdString();
    const int large = SettingsHostFramework::iconSize(SettingsIconStyle::formLarge);
    const int medium = SettingsHostFramework::iconSize(SettingsIconStyle::formMedium);
    // If both styles had the same size, the comparisons below could not tell which one was used.
    ASSERT_NE(large, medium);
    EXPECT_EQ(icons.value(own)->size(), QSize(large, large));
    EXPECT_EQ(icons.value(videoCalls)->size(), QSize(medium, medium));
}

TEST_F(LiveCaptionsPageTest, ALargeStoredSizeShowsAsItIsWithoutBeingWrittenBack) {
    BVSystemTranscriptionTranscriptionViewSetFontSize(200);
    const Inspector p = showPage();
    EXPECT_EQ(p.row("AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_SIZE_MAIN").value().toDouble(), 200);
    // Gives a delayed write-back the time to happen before the store is checked.
    settle();
    EXPECT_EQ(BVSystemTranscriptionTranscriptionViewFontSize(), 200);
    // No upper limit: a size far past the stepper's shows as it is.
    BVSystemTranscriptionTranscriptionViewSetFontSize(5000);  // posts its notice, as another writer's would
    // The page is already open, so the new size reaches its row through the notice and a re-read,
    // which settle() lets finish.
    settle();
    EXPECT_EQ(p.row("AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_SIZE_MAIN").value().toDouble(), 5000);
    EXPECT_EQ(BVSystemTranscriptionTranscriptionViewFontSize(), 5000);
    // One no field writes plainly shows the default, and stays stored.
    BVSystemTranscriptionTranscriptionViewSetFontSize(1e300);
    settle();
    EXPECT_EQ(p.row("AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_SIZE_MAIN").value().toDouble(), 32);
    EXPECT_EQ(BVSystemTranscriptionTranscriptionViewFontSize(), 1e300);
    // The page goes on working with such a size in the store: the switch can still be set and its
    // value is written.
    ASSERT_TRUE(p.row("AX_SYSTEM_TRANSCRIPTION_ENABLED").set(true));
    EXPECT_TRUE(BVSystemTranscriptionEnabled());
}

// Both switches' undo steps have no name.
TEST_F(LiveCaptionsPageTest, TheSwitchesUndoStepsHaveNoName) {
    const Inspector p = showPage();
    for (const char* key : {"AX_SYSTEM_TRANSCRIPTION_ENABLED", "AX_CHATLENS_TRANSCRIPTIONS"}) {
        // Steps pile up over the loop, so the count is taken anew for each switch and must grow by
        // exactly one.
        const int steps = undo.count();
        ASSERT_TRUE(p.row(key).set(true)) << key;
        EXPECT_EQ(undo.count(), steps + 1) << key;
        // The undo text belongs to the step just added; an empty string means that it has no name.
        EXPECT_EQ(undo.undoText(), QString()) << key;
    }
    EXPECT_TRUE(BVSystemTranscriptionEnabled());
    EXPECT_TRUE(BVSettingsCallCaptionsEnabled());
}
