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
    QStringList unavailable;
    void switchTo(const QString& id, const QVariant& args) override { calls.emplace_back(id, args); }
    void settingUnavailable(const QString& key) override { unavailable << key; }
    void settingNotShown(const QString& key, const QString& shownKey) override { notShown << key + u'>' + shownKey; }
    QStringList notShown;
};

class RevealTest : public ServicesTest {
protected:
    NavigationModel model;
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
    auto page = [&](const char* key) { return targets.value(key, BVPPanel::guestPass).rawValue(); };
    EXPECT_EQ(page("zoom"), "zoom");
    EXPECT_EQ(page("ax_feature_zoom"), "zoom");
    EXPECT_EQ(page("ax_reduce_transparency"), "display");
    EXPECT_EQ(page("zoomadvancedoptions"), "zoom");
    EXPECT_FALSE(targets.contains("AX_REDUCE_TRANSPARENCY"));  // keys are lower case
    for (auto it = targets.begin(); it != targets.end(); ++it) EXPECT_EQ(it.key(), it.key().toLower());
}

TEST_F(RevealTest, KeysLeadToTheirPageAndElement) {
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
    model.setPanelNavigationPath({BVPPanel::audio});
    reveal("rtt");
    EXPECT_EQ(pathNames(), QStringList{"audio"});
    EXPECT_EQ(model.panelRerouteOriginalPanel.get(), BVPPanel::rtt);
}

TEST_F(RevealTest, TwoQuickRevealsFinishInOrder) {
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
    shared.setSettingsHost(nullptr);
    BrivelPrefClass::shared().switchTo("Speech", {});
    ASSERT_EQ(host->calls.size(), 3u);
    EXPECT_EQ(host->calls[0].first, "com.orvelle.Sound-Settings.extension");
    EXPECT_EQ(host->calls[1].first, "com.orvelle.Keyboard-Settings.extension");
    EXPECT_EQ(host->calls[1].second.toString(), "Text");
    EXPECT_EQ(host->calls[2].first, "com.other");
}

// Pages and rows this device does not offer are not revealed: the pane shows
// its root page and the host is told, so it can say why. The gates are read
// at each reveal.
TEST_F(RevealTest, KeysThisDeviceDoesNotOfferShowTheRootAndTellTheHost) {
    auto host = std::make_shared<RecordingHost>();
    settings.setSettingsHost(host);
    auto& flags = services().featureFlags();
    struct Case {
        const char* key;
        QStringList path;  // empty: the root page, and the host is told
    } closed[] = {
        {"AX_ADAPTIVE_VOICE_SHORTCUTS", {}},   // vocal shortcuts: not offered here
        {"VocalShortcuts", {}},                // its legacy anchor
        {"avs", {}},
        {"AX_LIVE_SPEECH_ENABLED", {}},
        {"nameRecognition", {}},
        {"AX_PERSONAL_VOICES", {}},            // personal voice stands in by live speech, hidden too
        {"AX_MONO_AUDIO", {}},                 // a row the audio page does not show here
        {"AX_HEARING_AIDS_BLUETOOTH_ENABLE", {"audio"}},  // hearing devices: audio stands in
        {"AX_FLASH_SCREEN", {"audio"}},
    };
    for (const auto& c : closed) {
        host->unavailable.clear();
        model.setPanelNavigationPath({BVPPanel::zoom});
        reveal(c.key);
        EXPECT_EQ(pathNames(), c.path) << c.key;
        EXPECT_EQ(host->unavailable, c.path.isEmpty() ? QStringList{c.key} : QStringList{}) << c.key;
        if (c.path.isEmpty()) {
            EXPECT_TRUE(model.elementKeyToReveal.get().isEmpty()) << c.key;
        }
    }

    // Live speech shows: personal voice is sent there, as a hidden page is.
    flags.setEnabled("Accessibility", "LiveSpeech", true);
    reveal("AX_PERSONAL_VOICES");
    EXPECT_EQ(pathNames(), QStringList{"liveSpeech"});
    EXPECT_EQ(model.panelRerouteOriginalPanel.get(), BVPPanel::personalVoice);

    // The debug switch opens every gate, at once.
    host->unavailable.clear();
    BVSetShowAllPrefPaneUIForDebugging(true);
    for (const char* key : {"AX_ADAPTIVE_VOICE_SHORTCUTS", "AX_PERSONAL_VOICES", "AX_MONO_AUDIO"}) {
        reveal(key);
        EXPECT_EQ(model.elementKeyToReveal.get(), QString::fromLatin1(key).toLower()) << key;
        EXPECT_EQ(model.panelRerouteOriginalPanel.get(), std::nullopt) << key;
    }
    EXPECT_EQ(pathNames(), QStringList{"audio"});
    EXPECT_TRUE(host->unavailable.isEmpty());
    BVSetShowAllPrefPaneUIForDebugging(false);
    reveal("avs");
    EXPECT_TRUE(pathNames().isEmpty());
    EXPECT_EQ(host->unavailable, QStringList{"avs"});
}

// A reveal of a key not offered here takes its turn like any other: the
// later of two quick reveals decides the page.
TEST_F(RevealTest, AnUnofferedKeyAndAnotherRevealFinishInOrder) {
    settings.revealElementForKey("zoom");
    settings.revealElementForKey("AX_ADAPTIVE_VOICE_SHORTCUTS");
    scheduler().runUntilIdle();
    EXPECT_TRUE(pathNames().isEmpty());
    settings.revealElementForKey("AX_ADAPTIVE_VOICE_SHORTCUTS");
    settings.revealElementForKey("zoom");
    scheduler().runUntilIdle();
    EXPECT_EQ(pathNames(), QStringList{"zoom"});
}

// A row that another setting of its page hides (the zoom style, the colour
// filter's type) is revealed as the row of that setting, and the host is
// told why; once the setting shows the row, the row itself is revealed.
TEST_F(RevealTest, ARowAnotherSettingHidesRevealsThatSettingAndTellsTheHost) {
    auto host = std::make_shared<RecordingHost>();
    settings.setSettingsHost(host);
    const auto zoomStyle = [](BVZoomMode mode) { return [mode] { BVZoomSettings::shared().zoomMode.set(mode); }; };
    struct Case {
        const char* key;
        QStringList path;
        const char* shownKey;   // revealed instead while hidden
        std::function<void()> hide, show;
    } cases[] = {
        {"AX_ZOOM_ADJUST_SIZE", {"zoom"}, "AX_ZOOM_STYLE_POPUP", zoomStyle(BVZoomModeFullScreen),
         zoomStyle(BVZoomModeSplitScreen)},
        {"AX_ZOOM_KEEP_STATIONARY", {"zoom"}, "AX_ZOOM_STYLE_POPUP", zoomStyle(BVZoomModeSplitScreen),
         zoomStyle(BVZoomModePictureInPicture)},
        {"AX_ZOOM_DISPLAY_SELECTION", {"zoom"}, "AX_ZOOM_STYLE_POPUP", zoomStyle(BVZoomModePictureInPicture),
         zoomStyle(BVZoomModeFullScreen)},
        {"AX_DISPLAY_FILTER_TINT_COLOR", {"display"}, "AX_DISPLAY_FILTER_TYPE",
         [] { BVColorFilterSetType(1, kBVColorFilterGrayscale); },
         [] { BVColorFilterSetType(1, kBVColorFilterSingleColor); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.hide();
        host->notShown.clear();
        model.setPanelNavigationPath({});
        reveal(c.key);
        EXPECT_EQ(pathNames(), c.path);
        EXPECT_EQ(model.elementKeyToReveal.get(), QString::fromLatin1(c.shownKey).toLower());
        EXPECT_EQ(host->notShown, QStringList{QStringLiteral("%1>%2").arg(c.key, c.shownKey)});
        EXPECT_TRUE(host->unavailable.isEmpty());

        c.show();
        host->notShown.clear();
        reveal(c.key);
        EXPECT_EQ(model.elementKeyToReveal.get(), QString::fromLatin1(c.key).toLower());
        EXPECT_TRUE(host->notShown.isEmpty());
    }
}
