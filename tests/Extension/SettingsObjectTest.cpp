/*
 * Feeds text keys to a settings object and checks where they lead, reading the outcome from the
 * NavigationModel it was built on: the page path, the element keys to reveal and the page asked
 * for before a reroute. The scheduler has to run until idle before a reveal is checked, which the
 * fixture's helper sees to. Pane switching is checked through the shared objects instead, with a
 * host that records the calls it gets. Captured log texts tell a path that was set again from one
 * that was left alone.
 */
#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/Host/SettingsHostProtocol.h"
#include "Framework/NavigationModel.h"
#include "Framework/PageGates.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/Support/BVColorFilters.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Support/TestServices.h"

#include <functional>

namespace {
struct RecordingHost : SettingsHostProtocol {
    std::vector<std::pair<QString, QVariant>> calls;
    void switchTo(const QString& id, const QVariant& args) override { calls.emplace_back(id, args); }
};

class RevealTest : public ServicesTest {
protected:
    NavigationModel model;
    // Must stay declared after model: members are built in the order of declaration and destroyed
    // in reverse, so the model exists before settings is given it and outlives it.
    BrivelPrefSettings settings{model};

    void reveal(const QString& key) {
        settings.revealElementForKey(key);
        scheduler().runUntilIdle();
    }
    QStringList pathNames() const {
        QStringList names;
        for (BVPPanel p : model.panelNavigationPath()) names << p.rawValue();
        return names;
    }
};
} // namespace

TEST_F(RevealTest, SearchMapHoldsRawValuesFeatureKeysAndNavigationKeys) {
    const auto& targets = settings.navigationTargets();
    // A missing key reads as guestPass, a page none of these expectations names, so an absent key
    // fails the check instead of passing by a default.
    auto page = [&](const char* key) { return targets.value(key, BVPPanel::guestPass).rawValue(); };
    EXPECT_EQ(page("zoom"), "zoom");
    EXPECT_EQ(page("ax_feature_zoom"), "zoom");
    EXPECT_EQ(page("ax_reduce_transparency"), "display");
    EXPECT_EQ(page("zoomadvancedoptions"), "zoom");
    EXPECT_FALSE(targets.contains("AX_REDUCE_TRANSPARENCY"));  // keys are lower case
    for (auto it = targets.begin(); it != targets.end(); ++it) EXPECT_EQ(it.key(), it.key().toLower());
}

TEST_F(RevealTest, KeysLeadToTheirPageAndElement) {
    // path lists the raw page names; reveal is the whole key after mapping and lower-casing, and
    // revealMain its part before the first dot. So AX_REDUCE_TRANSPARENCY.more keeps ".more" in
    // the first and loses it in the second, while ".zoom" has nothing before its dot and leads
    // nowhere.
    struct Case {
        const char* key;
        QStringList path;
        const char* reveal;
        const char* revealMain;
    } cases[] = {
        {"Seeing_Zoom_Options", {"zoom"}, "zoomadvancedoptions", "zoomadvancedoptions"},
        {"SEEING_ZOOM_OPTIONS", {"zoom"}, "zoomadvancedoptions", "zoomadvancedoptions"},
        {"AX_REDUCE_TRANSPARENCY.more", {"display"}, "ax_reduce_transparency.more", "ax_reduce_transparency"},
        {"LiveCaptions", {"captions"}, "systemtranscription", "systemtranscription"},  // hidden: rerouted
        {"nothing.here", {}, "", ""},
        {".zoom", {}, "", ""},
    };
    for (const auto& c : cases) {
        // Emptied for every case, or the two keys that lead nowhere would be judged by the path
        // the case before them left.
        model.setPanelNavigationPath({});
        reveal(c.key);
        EXPECT_EQ(pathNames(), c.path) << c.key;
        EXPECT_EQ(model.elementKeyToReveal.get(), c.reveal) << c.key;
        EXPECT_EQ(model.elementKeyToRevealMain.get(), c.revealMain) << c.key;
    }
}

TEST_F(RevealTest, TopLevelKeysReturnToTheRootAndLogAsWritten) {
    Platform::LogCapture log;
    reveal("zoom");
    EXPECT_TRUE(log.contains("BrivelPrefs: revealElement: zoom"));
    EXPECT_TRUE(log.contains("BrivelPrefs: set panelNavigationPath to [zoom]"));
    // Each key starts from the zoom page, so an empty path afterwards is the work of that key and
    // not of the one before it.
    for (const char* key : {"General", "COMMON", ""}) {
        reveal("zoom");
        reveal(key);
        EXPECT_TRUE(model.panelNavigationPath().empty()) << key;
        EXPECT_TRUE(model.elementKeyToReveal.get().isEmpty());
    }
    log.clear();
    reveal("");  // already at the root: no path line
    EXPECT_EQ(log.texts(), QStringList{"BrivelPrefs: revealElement: "});
}

TEST_F(RevealTest, PathAlreadyOnThePageIsKept) {
    // The first page of the path decides. A zoom key finds zoom there and leaves display open
    // above it; the display key further down finds its page only in second place, so the path is
    // replaced by display alone.
    model.setPanelNavigationPath({BVPPanel::zoom, BVPPanel::display});
    Platform::LogCapture log;
    reveal("AX_FEATURE_ZOOM");
    EXPECT_EQ(pathNames(), (QStringList{"zoom", "display"}));
    EXPECT_FALSE(log.containsPrefix("BrivelPrefs: set panelNavigationPath"));
    reveal("AX_REDUCE_TRANSPARENCY");
    EXPECT_EQ(pathNames(), QStringList{"display"});
}

TEST_F(RevealTest, HearingRoutesByDeviceSupport) {
    reveal("hearing");
    EXPECT_EQ(pathNames(), QStringList{"audio"});
    EXPECT_EQ(model.panelRerouteOriginalPanel.get(), BVPPanel::hearingAids);
    // Setting the path by other means than a reveal drops the mark of the rerouted request, so it
    // cannot outlast the page it was made for.
    model.setPanelNavigationPath({BVPPanel::audio, BVPPanel::captions});  // the user moves on
    EXPECT_EQ(model.panelRerouteOriginalPanel.get(), std::nullopt);

    auto& flags = services().featureFlags();
    flags.setCapability(DeviceCapability::LowEnergyHearingAids, true);
    flags.setEnabled("Accessibility", "Jyx_HearingAids", true);
    reveal("HEARING");
    EXPECT_EQ(pathNames(), QStringList{"hearingAids"});
    EXPECT_EQ(model.panelRerouteOriginalPanel.get(), std::nullopt);
}

TEST_F(RevealTest, ReroutedToThePageAlreadyShownStillMarksTheRequest) {
    // The path already equals the one the reroute leads to, so the mark cannot depend on the path
    // changing.
    model.setPanelNavigationPath({BVPPanel::audio});
    reveal("rtt");
    EXPECT_EQ(pathNames(), QStringList{"audio"});
    EXPECT_EQ(model.panelRerouteOriginalPanel.get(), BVPPanel::rtt);
}

TEST_F(RevealTest, TwoQuickRevealsFinishInOrder) {
    // Called directly rather than through the helper, which would drain the scheduler between the
    // two. The second request has to win for both the page and the element.
    settings.revealElementForKey("zoom");
    settings.revealElementForKey("AX_REDUCE_TRANSPARENCY");
    scheduler().runUntilIdle();
    EXPECT_EQ(pathNames(), QStringList{"display"});
    EXPECT_EQ(model.elementKeyToReveal.get(), "ax_reduce_transparency");
}

TEST_F(RevealTest, SelectClearsThePathAndCallsTheCompletionOnce) {
    model.setPanelNavigationPath({BVPPanel::zoom});
    int calls = 0;
    Platform::LogCapture log;
    settings.willSelect([&] { ++calls; });
    // The count is read after this call too, so a completion run a second time on leaving would
    // show.
    settings.didUnselect();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(model.panelNavigationPath().empty());
    EXPECT_EQ(log.texts(), (QStringList{"BrivelPrefs: willSelect", "BrivelPrefs: set panelNavigationPath to []",
                                        "BrivelPrefs: didUnselect"}));
}

TEST_F(RevealTest, PaneSwitchingMapsLegacyIdentifiersAndNeedsAHost) {
    auto& shared = BrivelPrefSettings::shared();
    BrivelPrefClass::shared().switchTo("Sound", {});  // no host: nothing
    auto host = std::make_shared<RecordingHost>();
    shared.setSettingsHost(host);
    BrivelPrefClass::shared().switchTo("Sound", {});
    BrivelPrefClass::shared().switchTo("com.orvelle.preference.keyboard", QStringLiteral("Text"));
    BrivelPrefClass::shared().switchTo("com.other", {});
    // The local pointer keeps the recorder alive for the checks below. Of the five switches only
    // the three made while a host was set may be recorded.
    shared.setSettingsHost(nullptr);
    BrivelPrefClass::shared().switchTo("Speech", {});
    ASSERT_EQ(host->calls.size(), 3u);
    EXPECT_EQ(host->calls[0].first, "com.orvelle.Sound-Settings.extension");
    EXPECT_EQ(host->calls[1].first, "com.orvelle.Keyboard-Settings.extension");
    EXPECT_EQ(host->calls[1].second.toString(), "Text");
    EXPECT_EQ(host->calls[2].first, "com.other");
}

// Only the four pages with a stand-in are rerouted, each by its own gate; any
// other page opens at the key asked for, whatever the main page lists and
// whatever its rows show now. The host hears nothing of it.
TEST_F(RevealTest, OnlyAHiddenPageWithAStandInIsReroutedAndEveryOtherKeyOpensItsPage) {
    auto host = std::make_shared<RecordingHost>();
    settings.setSettingsHost(host);
    BVZoomSettings::shared().zoomMode.set(BVZoomModeFullScreen);  // the size-and-location button hides
    BVColorFilterSetType(1, kBVColorFilterGrayscale);             // the tint's colour hides
    struct Case {
        const char* key;
        const char* page;
        std::optional<BVPPanel> requested;
    } cases[] = {
        // Every page gate is closed here.
        {"AX_LIVE_SPEECH_ENABLED", "liveSpeech", std::nullopt},
        {"AX_ADAPTIVE_VOICE_SHORTCUTS", "avs", std::nullopt},
        {"VocalShortcuts", "avs", std::nullopt},  // its legacy anchor
        {"nameRecognition", "nameRecognition", std::nullopt},
        {"AX_PERSONAL_VOICES", "liveSpeech", BVPPanel::personalVoice},  // its stand-in hidden too
        {"AX_HEARING_AIDS_BLUETOOTH_ENABLE", "audio", BVPPanel::hearingAids},
        {"AX_RTT_ENABLE", "audio", BVPPanel::rtt},
        {"LiveCaptions", "captions", BVPPanel::systemTranscription},
        // Rows their page does not show now.
        {"AX_MONO_AUDIO", "audio", std::nullopt},
        {"AX_ZOOM_ADJUST_SIZE", "zoom", std::nullopt},
        {"AX_DISPLAY_FILTER_TINT_COLOR", "display", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starts from a first page no case leads to, so each reveal has to replace both levels of
        // the path.
        model.setPanelNavigationPath({BVPPanel::narraLine, BVPPanel::display});
        reveal(c.key);
        EXPECT_EQ(pathNames(), QStringList{c.page});
        // The expected element is worked out through the same mapping a reveal needs: the key is
        // lowered to be looked up, and the result lowered again because a mapped name may hold
        // capitals.
        const QString mapped = BrivelPrefClass::shared().mappedKey(QString::fromLatin1(c.key).toLower()).toLower();
        EXPECT_EQ(model.elementKeyToReveal.get(), mapped);
        EXPECT_EQ(model.panelRerouteOriginalPanel.get(), c.requested);
    }
    EXPECT_TRUE(host->calls.empty());

    // A rerouted page's own gate decides, read at each reveal.
    services().featureFlags().setCapability(DeviceCapability::VoiceBankingTraining, true);
    reveal("AX_PERSONAL_VOICES");
    EXPECT_EQ(pathNames(), QStringList{"personalVoice"});
    EXPECT_EQ(model.panelRerouteOriginalPanel.get(), std::nullopt);
    // With this set, the rtt page opens itself, though the loop above had the same page replaced
    // by audio.
    BVSetShowAllPrefPaneUIForDebugging(true);
    reveal("rtt");
    EXPECT_EQ(pathNames(), QStringList{"rtt"});
    EXPECT_EQ(model.panelRerouteOriginalPanel.get(), std::nullopt);
}

// The text size's menu options are searched only while their feature flag
// is on as the settings object is made, at start: otherwise their keys name
// nothing, however the flag changes later.
TEST_F(RevealTest, MenuOptionKeysLeadToTheDisplayPageOnlyWhenTheirFlagWasOnAtStart) {
    auto& flags = services().featureFlags();
    flags.setEnabled("Accessibility", "CustomFonts", true);
    // Each try starts on zoom, so a key that names nothing is told by the path still being zoom,
    // and one that works by display.
    const auto revealIn = [&](BrivelPrefSettings& s) {
        model.setPanelNavigationPath({BVPPanel::zoom});
        s.revealElementForKey(QStringLiteral("AX_MENU_BAR_FONT_SIZE_MAX"));
        scheduler().runUntilIdle();
        return pathNames();
    };
    BrivelPrefSettings offAtStart(model);
    flags.setEnabled("Accessibility", "LargeMenus", true);
    EXPECT_EQ(revealIn(offAtStart), QStringList{"zoom"});
    EXPECT_TRUE(model.elementKeyToReveal.get().isEmpty());

    BrivelPrefSettings onAtStart(model);
    // Turned off only after the second object was made: it still has to find the key, as the first
    // still must not, although both now see the same flag.
    flags.setEnabled("Accessibility", "LargeMenus", false);
    EXPECT_EQ(revealIn(onAtStart), QStringList{"display"});
    EXPECT_EQ(model.elementKeyToReveal.get(), "ax_menu_bar_font_size_max");
    EXPECT_EQ(revealIn(offAtStart), QStringList{"zoom"});
}
