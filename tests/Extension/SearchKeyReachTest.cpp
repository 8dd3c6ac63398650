#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPPanel.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavKeys/PointerControlNavKeys.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Framework/NavigationModel.h"
#include "Framework/PageGates.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsViewModel.h"
#include "Pages/General/BVPOvikViewController.h"
#include "Platform/Dictation/DictationServices.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/CategoryView.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/NameRecognition.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/ScriptedDisplayService.h"
#include "Platform/Simulated/SimulatedBluetoothManager.h"
#include "Platform/Simulated/SimulatedHearingAids.h"
#include "Platform/Simulated/SimulatedAccessoryManager.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Platform/Support/BVColorFilters.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Platform/VocalShortcuts.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

// Every search key of every page leads to something on its page: revealing
// it (as the host's search field and deep links do) opens the page and shows
// the key's row, or opens the sheet that holds it. Pages the registry does
// not build yet show a placeholder and are skipped; each joins the table
// as soon as its factory builds the real page.

using namespace Vistra;

namespace {
// The navigation key of the placeholder the registry shows for a page not built yet.
constexpr char kPlaceholderPageRowKey[] = "AX_PAGE_NOT_AVAILABLE";

// A state of the settings or the machine in which some rows show, entered
// before revealing their key and left afterwards. Every other key is revealed
// with one display, the stored defaults and the debug switch on (every gate
// open, every row that switch shows).
struct RevealState {
    const char* name;
    std::function<void()> enter;
    std::function<void()> leave;
};

Platform::ScriptedDisplayService& scriptedDisplays() {
    return static_cast<Platform::ScriptedDisplayService&>(Platform::Services::current().displays());
}

const QHash<QString, RevealState>& revealStates() {
    static const RevealState zoomInAWindow{
        "zoom in a window", [] { BVZoomSettings::shared().zoomMode.set(BVZoomModePictureInPicture); },
        [] { BVZoomSettings::shared().zoomMode.set(BVZoomModeFullScreen); }};
    static const RevealState twoDisplays{
        "two displays",
        [] {
            using Display = Platform::ScriptedDisplayService;
            scriptedDisplays().setDisplays({Display::external(1, {0, 0, 1920, 1080}, QStringLiteral("Vanta 24")),
                                            Display::external(2, {1920, 0, 1920, 1080}, QStringLiteral("Orrin 27"))});
        },
        [] { scriptedDisplays().setDisplays({Platform::ScriptedDisplayService::external(1, {0, 0, 1920, 1080})}); }};
    // Vocal shortcuts: the switch and the add button show once one is taught,
    // delete-all on internal builds, and the detail sheet's Done while it is open.
    static const RevealState oneVocalShortcut{
        "one vocal shortcut",
        [] {
            Platform::VocalShortcutStore().addShortcut({QStringLiteral("reach"), QStringLiteral("Reach"), QStringLiteral("Zoom")});
            Platform::Services::current().featureFlags().setCapability(DeviceCapability::InternalBuild, true);
            BrivelPrefClass::adaptiveVoiceShortcutsModel().reloadShortcuts();
        },
        [] {
            Platform::VocalShortcutStore().deleteAllShortcuts();
            Platform::Services::current().featureFlags().setCapability(DeviceCapability::InternalBuild, false);
            BrivelPrefClass::adaptiveVoiceShortcutsModel().reloadShortcuts();
        }};
    static const RevealState vocalShortcutDetailOpen{
        "a vocal shortcut's detail sheet open",
        [] {
            oneVocalShortcut.enter();
            auto& model = BrivelPrefClass::adaptiveVoiceShortcutsModel();
            model.showShortcutDetail(model.shortcuts->front());
        },
        [] {
            BrivelPrefClass::adaptiveVoiceShortcutsModel().isPresentingDetail = false;
            oneVocalShortcut.leave();
        }};
    // Voice assistant: atypical speech shows where its system switch is on
    // (the controller reads it when the shell asks).
    static const RevealState atypicalSpeechOffered{
        "atypical speech offered",
        [] {
            Platform::Services::current().featureFlags().setSystemFeatureEnabled(
                QStringLiteral("Accessibility"), QStringLiteral("OvikAtypicalSpeech"), true);
            BrivelPrefClass::ovikController().readPreferences(nullptr);
        },
        [] {
            Platform::Services::current().featureFlags().setSystemFeatureEnabled(
                QStringLiteral("Accessibility"), QStringLiteral("OvikAtypicalSpeech"), false);
            BrivelPrefClass::ovikController().readPreferences(nullptr);
        }};
    static const RevealState colorTint{"the colour tint filter",
                                       [] { BVColorFilterSetType(1, kBVColorFilterSingleColor); },
                                       [] { BVColorFilterSetType(1, 0); }};
    static const RevealState liveCaptionsLanguages{
        "the live-captions language capability",
        [] { Platform::Services::current().featureFlags().simulateCapability("LiveCaptionsLanguageExpansion", true); },
        [] { Platform::Services::current().featureFlags().simulateCapability("LiveCaptionsLanguageExpansion", false); }};
    static const RevealState overlayFading{
        "overlay fading on",
        [] { Platform::Services::current().dictation().preferences().setOverlayFadingEnabled(true); },
        [] { Platform::Services::current().dictation().preferences().setOverlayFadingEnabled(false); }};
    // Live speech: the flat saved phrases show without categories (the debug
    // switch shows them), the category sheet's buttons while a user
    // category's sheet is open.
    static const RevealState trackpadInactiveRegions{
        "trackpad inactive regions offered",
        [] {
            Platform::Services::current().featureFlags().simulateEnabled(
                QStringLiteral("Accessibility"), QStringLiteral("TrackpadInactiveRegionCustomization"), true);
        },
        [] {
            Platform::Services::current().featureFlags().simulateEnabled(
                QStringLiteral("Accessibility"), QStringLiteral("TrackpadInactiveRegionCustomization"), false);
        }};
    static const RevealState liveSpeechWithoutCategories{
        "live speech without categories",
        [] {
            BVSetShowAllPrefPaneUIForDebugging(false);
            BrivelPrefClass::liveSpeechModel().announceChange();
        },
        [] {
            BVSetShowAllPrefPaneUIForDebugging(true);
            BrivelPrefClass::liveSpeechModel().announceChange();
        }};
    static const RevealState liveSpeechCategoryOpen{
        "a live-speech category's sheet open",
        [] {
            auto& model = BrivelPrefClass::liveSpeechModel();
            const auto category = Platform::LiveSpeechPhraseStore::addCategory(QStringLiteral("Reach"),
                                                                               QStringLiteral("car.fill"));
            model.savedCategories = Platform::LiveSpeechPhraseStore::categories();
            if (category) CategoryView::openCategory(model, *category);
        },
        [] {
            auto& model = BrivelPrefClass::liveSpeechModel();
            model.showingPhrasesSheet = false;
            Platform::LiveSpeechPhraseStore::deleteCategory(model.editingCategory->categoryIdentifier.value_or(QString()));
            model.savedCategories = Platform::LiveSpeechPhraseStore::categories();
        }};
    // Name recognition: the switch, the names and add show once a name is
    // enrolled (the page reads the names when it appears), delete-all on
    // internal builds.
    static const RevealState oneEnrolledName{
        "one enrolled name",
        [] {
            Platform::Services::current().preferences().setValue(Platform::NameRecognitionService::domain,
                                                                 Platform::NameRecognitionService::namesKey,
                                                                 QVariantList{QStringLiteral("Reach")});
            Platform::Services::current().featureFlags().setCapability(DeviceCapability::InternalBuild, true);
        },
        [] {
            Platform::Services::current().preferences().setValue(Platform::NameRecognitionService::domain,
                                                                 Platform::NameRecognitionService::namesKey,
                                                                 QVariantList());
            Platform::Services::current().featureFlags().setCapability(DeviceCapability::InternalBuild, false);
        }};
    // Hearing devices: the Bluetooth switch shows while Bluetooth is off; the
    // controls, the forget button and the multidevice switch belong to a
    // paired, reachable device (listed once the page shows).
    static const RevealState bluetoothOff{"Bluetooth off",
                                          [] { Platform::SimulatedBluetoothManager::shared().setPowered(false); },
                                          [] { Platform::SimulatedBluetoothManager::shared().setPowered(true); }};
    static const RevealState pairedHearingDevice{
        "a paired hearing device",
        [] {
            Platform::SimulatedHearingAidSettings::shared().setPairedHearingAids(QVariantMap{{"Name", "Sol"}});
            Platform::SimulatedHearingAidServer::shared().setHearingAidReachable(true);
            Platform::SimulatedHearingAidServer::shared().setNearbyDevices(
                {Platform::HearingAidDevice::examplePair(QStringLiteral("HA-1"), QStringLiteral("Sol"))});
        },
        [] {
            Platform::SimulatedHearingAidServer::shared().setNearbyDevices({});
            Platform::SimulatedHearingAidServer::shared().setHearingAidReachable(false);
            Platform::SimulatedHearingAidSettings::shared().setPairedHearingAids(QVariant());
        }};
    // Audio: one pair of earbuds shows its settings on the page (with the
    // loud-noise row where hearing protection is offered for it).
    static const RevealState onePairOfEarbuds{
        "one pair of earbuds",
        [] {
            Platform::Services::current().featureFlags().simulateEnabled("ConnectedAudio", "HearingProtection", true);
            Platform::SimulatedAccessoryManager::shared().setActiveHearingProtection("AA:BB:CC:DD:EE:01", 1, 0);
            Platform::SimulatedTunePipSettingManager::shared().pair("AA:BB:CC:DD:EE:01", "Reach");
        },
        [] {
            Platform::SimulatedTunePipSettingManager::shared().setPairedTunePips({});
            Platform::Services::current().featureFlags().simulateEnabled("ConnectedAudio", "HearingProtection", false);
        }};
    static const QHash<QString, RevealState> states{
        {QStringLiteral("AX_HEARING_AIDS_BLUETOOTH_ENABLE"), bluetoothOff},
        {QStringLiteral("AX_HEARING_AIDS_ADJUST_INDEPENDENTLY"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_AIDS_FORGET_THIS_DEVICE"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_AIDS_MIXED_VOLUME"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_AIDS_MICROPHONE_LEVEL"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_AIDS_SENSITIVITY"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_AIDS_STREAMING_VOLUME"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_AIDS_TREBLE"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_AIDS_BASS"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_COMBINED_PRESETS"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_COMBINED_STREAMING_PRESETS"), pairedHearingDevice},
        {QStringLiteral("AX_HEARING_AIDS_MULTI_DEVICE_SETTING"), pairedHearingDevice},
        {QStringLiteral("AX_HEADPHONE_PRESS_SPEED"), onePairOfEarbuds},
        {QStringLiteral("AX_HEADPHONE_HOLD_DURATION"), onePairOfEarbuds},
        {QStringLiteral("AX_HEADPHONE_NOISE_CANCEL"), onePairOfEarbuds},
        {QStringLiteral("AX_HEADPHONE_TONE_VOLUME"), onePairOfEarbuds},
        {QStringLiteral("AX_HEADPHONE_LOUD_NOISE_REDUCTION"), onePairOfEarbuds},
        {QStringLiteral("AX_HEADPHONE_CASE_TONES"), onePairOfEarbuds},
        {QStringLiteral("AX_HEADPHONE_CASE_TONES_VOLUME"), onePairOfEarbuds},
        {QStringLiteral("AX_ADAPTIVE_VOICE_SHORTCUTS"), oneVocalShortcut},
        {QStringLiteral("AX_ADAPTIVE_VOICE_SHORTCUTS_ADD"), oneVocalShortcut},
        {QStringLiteral("AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE"), oneVocalShortcut},
        {QStringLiteral("AX_ADAPTIVE_VOICE_SHORTCUTS_DETAIL"), vocalShortcutDetailOpen},
        {QStringLiteral("AX_OVIK_ATYPICAL_SPEECH"), atypicalSpeechOffered},
        // Zoom: the size-and-location button and the display-choice
        // shortcuts belong to zoom in a window; the display choice needs two
        // displays to choose from (with one, the page says so in an alert).
        {QStringLiteral("AX_ZOOM_ADJUST_SIZE"), zoomInAWindow},
        {QStringLiteral("AX_ZOOM_MONITOR_SELECTION"), zoomInAWindow},
        {QStringLiteral("AX_ZOOM_MONITOR_SELECTION_TRACKPAD"), zoomInAWindow},
        {QStringLiteral("chooseZoomDisplay"), twoDisplays},
        {QStringLiteral("AX_ZOOM_DISPLAY_SELECTION"), twoDisplays},
        // Display: the hue row belongs to the colour tint filter.
        {QStringLiteral("AX_DISPLAY_FILTER_TINT_COLOR"), colorTint},
        // Live captions: the language is offered only where the device may choose it.
        {QStringLiteral("AX_SYSTEM_TRANSCRIPTION_LANGUAGE"), liveCaptionsLanguages},
        // Voice control: the fade rows show while the overlay fades.
        {QStringLiteral("AX_VOICE_CONTROL_OVERLAY_FADE_DELAY"), overlayFading},
        {QStringLiteral("AX_VOICE_CONTROL_OVERLAY_FADE_OPACITY"), overlayFading},
        {QStringLiteral("AX_LIVE_SPEECH_SAVED_PHRASES"), liveSpeechWithoutCategories},
        {QStringLiteral("AX_NAME_RECOGNITION"), oneEnrolledName},
        {QStringLiteral("AX_NAME_RECOGNITION_ADD"), oneEnrolledName},
        {QStringLiteral("AX_NAME_RECOGNITION_DELETE"), oneEnrolledName},
        {QStringLiteral("AX_NAME_RECOGNITION_DELETE_ALL"), oneEnrolledName},
        {QStringLiteral("AX_LIVE_SPEECH_EDIT_CATEGORY"), liveSpeechCategoryOpen},
        {QStringLiteral("AX_LIVE_SPEECH_DELETE_CATEGORY"), liveSpeechCategoryOpen},
        {QStringLiteral("AX_LIVE_SPEECH_CATEGORY_DETAIL"), liveSpeechCategoryOpen},
        // Pointer control: the inactive-region rows show under their feature.
        {QStringLiteral("AX_TRACKPAD_DEAD_REGION_ENABLED"), trackpadInactiveRegions},
        {QStringLiteral("AX_TRACKPAD_DEAD_REGION_SHOW_VISUALS"), trackpadInactiveRegions},
        {QStringLiteral("AX_TRACKPAD_DEAD_REGION_TOP"), trackpadInactiveRegions},
        {QStringLiteral("AX_TRACKPAD_DEAD_REGION_BOTTOM"), trackpadInactiveRegions},
        {QStringLiteral("AX_TRACKPAD_DEAD_REGION_LEFT"), trackpadInactiveRegions},
        {QStringLiteral("AX_TRACKPAD_DEAD_REGION_RIGHT"), trackpadInactiveRegions},
    };
    return states;
}

// Keys of menu items: revealing one shows the menu that holds it.
QString revealedRowOf(const QString& key) {
    if (key.startsWith(QStringLiteral("AX_VOICE_OPTION_"))) return QStringLiteral("AX_VOICE_CONTROL_OPTIONS");
    return key;
}

// Keys of pages built in part: their rows belong to sections still to come
// (the audio page's headphone-accommodation section), so revealing them
// shows the page without the row. Some audio keys lead to the page only, by
// design: "AX_HEADPHONES" only begins the key of one pair's settings
// ("AX_HEADPHONES.<address>"), the timer and filter sheets' rows are not
// opened from a link, and the filter's frequency, bandwidth, gain and reset
// keys are search words no row carries.
bool isKeyOfASectionStillToCome(const QString& key) {
    static const QSet<QString> builtAudioRows{QStringLiteral("AX_FLASH_SCREEN"), QStringLiteral("AX_MONO_AUDIO"),
                                              QStringLiteral("AX_PLAY_SYSTEM_SOUNDS"),
                                              QStringLiteral("AX_SPATIAL_AUDIO_FOLLOWS_HEAD"),
                                              QStringLiteral("AX_SOUND_PREFS"),
                                              QStringLiteral("headphones"),
                                              QStringLiteral("AX_HEADPHONE_PRESS_SPEED"),
                                              QStringLiteral("AX_HEADPHONE_HOLD_DURATION"),
                                              QStringLiteral("AX_HEADPHONE_NOISE_CANCEL"),
                                              QStringLiteral("AX_HEADPHONE_TONE_VOLUME"),
                                              QStringLiteral("AX_HEADPHONE_LOUD_NOISE_REDUCTION"),
                                              QStringLiteral("AX_HEADPHONE_CASE_TONES"),
                                              QStringLiteral("AX_HEADPHONE_CASE_TONES_VOLUME"),
                                              QStringLiteral("backgroundSounds"),
                                              QStringLiteral("AX_BACKGROUND_SOUNDS"),
                                              QStringLiteral("AX_BACKGROUND_SOUND_CHOOSE"),
                                              QStringLiteral("AX_BACKGROUND_SOUND_TIMER_CHOOSE"),
                                              QStringLiteral("AX_BACKGROUND_SOUND_FILTER_CHOOSE"),
                                              QStringLiteral("AX_BACKGROUND_SOUNDS_VOLUME"),
                                              QStringLiteral("AX_BACKGROUND_SOUNDS_LOCK_SCREEN"),
                                              QStringLiteral("backgroundSoundSelect"),
                                              QStringLiteral("AX_BG_SOUND_SELECT_HEADER"),
                                              QStringLiteral("AX_SOUND")};
    // The headphone-accommodation section is built.
    if (key.startsWith(QStringLiteral("AX_QTA_"))) return false;
    for (const AnyNavKey& audioKey : audioSearchKeys())
        if (audioKey.text() == key) return !builtAudioRows.contains(key);
    return false;
}

// Keys of pages that open no sheet for a revealed key: the captions page is
// not a deep-link page, so a key of its style editor opens the page only.
bool opensItsPageOnly(BVPPanel page, const QString& key) {
    return page == BVPPanel::captions && key.startsWith(QStringLiteral("AX_CAPTIONING_")) &&
           key != QStringLiteral("AX_CAPTIONING_PREFER_SDH") && key != QStringLiteral("AX_CAPTIONING_LANGUAGE_MISMATCH");
}

class SearchKeyReachTest : public ServicesTest {
protected:
    void TearDown() override {
        _root.reset();
        resetNavigation();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    }
    // The root view in a window, as the host shows it.
    void showRoot() {
        _root.reset(BrivelPrefRootView::mainView());
        _root->resize(700, 800);
        _root->show();
        settle();
    }

    std::unique_ptr<HostingWidget> _root;
};

// Closes what the reveal opened and leaves the page.
void leavePage(HostingWidget& page) {
    Inspector inspect(page);
    if (inspect.sheet().isOpen()) inspect.sheet().cancel();
    settle();
    if (inspect.alert().isOpen() && !inspect.alert().buttons().isEmpty())
        inspect.alert().press(inspect.alert().buttons().front());
    resetNavigation();
    settle();
}
} // namespace

TEST_F(SearchKeyReachTest, EverySearchKeyOfEveryBuiltPageShowsItsRowOrItsSheet) {
    BVSetShowAllPrefPaneUIForDebugging(true);
    scriptedDisplays().setDisplays({Platform::ScriptedDisplayService::external(1, {0, 0, 1920, 1080})});
    showRoot();

    QStringList built, unreached;
    for (BVPPanel page : BVPPanel::allCases()) {
        auto* view = static_cast<HostingWidget*>(BrivelPrefClass::getView(page));
        if (Inspector(*view).row(kPlaceholderPageRowKey).exists()) continue;
        built << page.rawValue();
        for (const AnyNavKey& key : BVPPanel::searchKeys(page)) {
            if (isKeyOfASectionStillToCome(key.text())) continue;
            const auto found = revealStates().constFind(key.text());
            const RevealState* state = found != revealStates().constEnd() ? &*found : nullptr;
            if (state) state->enter();
            settle();
            BrivelPrefSettings::shared().revealElementForKey(key.text());
            settle();

            const auto& path = NavigationModel::shared().panelNavigationPath();
            Inspector inspect(*view);
            const bool onPage = path.size() == 1 && path.front() == page && view->isVisible();
            const bool reached = opensItsPageOnly(page, key.text())
                                     ? !inspect.sheet().isOpen()
                                     : inspect.row(revealedRowOf(key.text())).isShown() || inspect.sheet().isOpen();
            if (!onPage || !reached) {
                unreached << QStringLiteral("%1: %2%3%4")
                                 .arg(page.rawValue(), key.text(),
                                      onPage ? QStringLiteral(" (no row, no sheet)") : QStringLiteral(" (page not shown)"),
                                      state ? QStringLiteral(" with ") + QLatin1String(state->name) : QString());
            }
            leavePage(*view);
            if (state) state->leave();
        }
    }
    // Zoom and hover text are built: the table is not empty.
    EXPECT_TRUE(built.contains(QStringLiteral("zoom"))) << built.join(u' ').toStdString();
    EXPECT_TRUE(built.contains(QStringLiteral("hoverText"))) << built.join(u' ').toStdString();
    EXPECT_TRUE(unreached.isEmpty()) << "Search keys not reached on their page:\n"
                                     << unreached.join(u'\n').toStdString();
}

// The switch-control page's timing keys open their sheet; its own rows scroll.
TEST_F(SearchKeyReachTest, SwitchControlTimingKeysOpenTheirSheetAndPageKeysOnlyScroll) {
    showRoot();
    auto* view = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::switchControl));
    const std::pair<const char*, bool> cases[] = {
        {"ax_switch_coalesce", true}, {"navigationTiming", true}, {"AX_SWITCH_CURSOR_SIZE", false}};
    for (const auto& [key, opensSheet] : cases) {
        BrivelPrefSettings::shared().revealElementForKey(QString::fromLatin1(key));
        settle();
        Inspector inspect(*view);
        EXPECT_TRUE(view->isVisible()) << key;
        EXPECT_EQ(inspect.sheet().isOpen(), opensSheet) << key;
        if (!opensSheet) {
            EXPECT_TRUE(inspect.row(QString::fromLatin1(key)).isShown()) << key;
        }
        leavePage(*view);
    }
}
