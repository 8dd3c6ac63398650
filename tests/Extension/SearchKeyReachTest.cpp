#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSearchGates.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/BVPPanel.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Pages/PointerControl/PointerControlNavKeys.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Framework/NavKeys/SearchTitles.h"
#include "Framework/NavigationModel.h"
#include "Framework/PageGates.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewModel.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsViewModel.h"
#include "Pages/General/BVPOvikViewController.h"
#include "Platform/Dictation/DictationServices.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/CategoryView.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/Localization.h"
#include "Platform/NameRecognition.h"
#include "Platform/PointerDevices.h"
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
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/ReadingOrder.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QToolButton>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

// Search offers a key exactly where it leads to something on its page:
// revealing an offered key (as the host's search field and deep links do)
// opens the page and shows the key's row, or opens the sheet that holds it;
// a key whose page or row this machine does not show is not offered, and
// its row would not show either (revealing it still opens its page, or the
// page standing in for a hidden one). The sweep runs on machines that open more
// and more gates. It also checks that each key's search title is a text its
// page shows, that the keyboard focus lands on the revealed row's control
// (on the page itself where the row has none or is not shown), and that a sheet the reveal opens has the name its own button gives it.

using namespace Vistra;

namespace {
// A state of the settings or the devices in which some rows show, entered
// before revealing their key and left afterwards. Every other key is revealed
// with one display and the stored defaults. Feature flags, capabilities and
// the debug switch are no states: they are gates, which the machines below
// set and search follows.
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
    // Vocal shortcuts: the switch, the add button and delete-all (where
    // offered) show once one is taught, and the detail sheet's Done while it
    // is open.
    static const RevealState oneVocalShortcut{
        "one vocal shortcut",
        [] {
            Platform::VocalShortcutStore().addShortcut({QStringLiteral("reach"), QStringLiteral("Reach"), QStringLiteral("Zoom")});
            perServicesOwned<BVPAdaptiveVoiceShortcutsViewModel>().reloadShortcuts();
        },
        [] {
            Platform::VocalShortcutStore().deleteAllShortcuts();
            perServicesOwned<BVPAdaptiveVoiceShortcutsViewModel>().reloadShortcuts();
        }};
    static const RevealState vocalShortcutDetailOpen{
        "a vocal shortcut's detail sheet open",
        [] {
            oneVocalShortcut.enter();
            auto& model = perServicesOwned<BVPAdaptiveVoiceShortcutsViewModel>();
            model.showShortcutDetail(model.shortcuts->front());
        },
        [] {
            perServicesOwned<BVPAdaptiveVoiceShortcutsViewModel>().isPresentingDetail = false;
            oneVocalShortcut.leave();
        }};
    static const RevealState colorTint{"the colour tint filter",
                                       [] { BVColorFilterSetType(1, kBVColorFilterSingleColor); },
                                       [] { BVColorFilterSetType(1, 0); }};
    static const RevealState overlayFading{
        "overlay fading on",
        [] { Platform::Services::current().dictation().preferences().setOverlayFadingEnabled(true); },
        [] { Platform::Services::current().dictation().preferences().setOverlayFadingEnabled(false); }};
    // Live speech: the category sheet's buttons while a user category's
    // sheet is open.
    static const RevealState liveSpeechCategoryOpen{
        "a live-speech category's sheet open",
        [] {
            auto& model = perServicesOwned<BVPLiveSpeechViewModel>();
            const auto category = Platform::LiveSpeechPhraseStore::addCategory(QStringLiteral("Reach"),
                                                                               QStringLiteral("car.fill"));
            model.savedCategories = Platform::LiveSpeechPhraseStore::categories();
            if (category) CategoryView::openCategory(model, *category);
        },
        [] {
            auto& model = perServicesOwned<BVPLiveSpeechViewModel>();
            model.showingPhrasesSheet = false;
            Platform::LiveSpeechPhraseStore::deleteCategory(model.editingCategory->categoryIdentifier.value_or(QString()));
            model.savedCategories = Platform::LiveSpeechPhraseStore::categories();
        }};
    // Name recognition: the switch, the names, add and delete-all (where
    // offered) show once a name is enrolled (the page reads the names when
    // it appears).
    static const RevealState oneEnrolledName{
        "one enrolled name",
        [] {
            Platform::Services::current().preferences().setValue(Platform::NameRecognitionService::domain,
                                                                 Platform::NameRecognitionService::namesKey,
                                                                 QVariantList{QStringLiteral("Reach")});
        },
        [] {
            Platform::Services::current().preferences().setValue(Platform::NameRecognitionService::domain,
                                                                 Platform::NameRecognitionService::namesKey,
                                                                 QVariantList());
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
    static bool hearingProtectionWas = false;
    static const RevealState onePairOfEarbuds{
        "one pair of earbuds",
        [] {
            auto& flags = Platform::Services::current().featureFlags();
            hearingProtectionWas = flags.isEnabled("ConnectedAudio", "HearingProtection");
            flags.simulateEnabled("ConnectedAudio", "HearingProtection", true);
            Platform::SimulatedAccessoryManager::shared().setActiveHearingProtection("AA:BB:CC:DD:EE:01", 1, 0);
            Platform::SimulatedTunePipSettingManager::shared().pair("AA:BB:CC:DD:EE:01", "Reach");
        },
        [] {
            Platform::SimulatedTunePipSettingManager::shared().setPairedTunePips({});
            Platform::Services::current().featureFlags().simulateEnabled("ConnectedAudio", "HearingProtection",
                                                                          hearingProtectionWas);
        }};
    // Two pairs of earbuds: the headphones are listed under their heading.
    static const RevealState twoPairsOfEarbuds{
        "two pairs of earbuds",
        [] {
            Platform::SimulatedTunePipSettingManager::shared().pair("AA:BB:CC:DD:EE:01", "Reach");
            Platform::SimulatedTunePipSettingManager::shared().pair("AA:BB:CC:DD:EE:03", "Orrin");
        },
        [] { Platform::SimulatedTunePipSettingManager::shared().setPairedTunePips({}); }};
    // Headphones in use that offer transparency, with transparency on: its
    // tuning shows in the headphone accommodations.
    static const RevealState transparencyHeadphones{
        "headphones with transparency on",
        [] {
            BVPAudioViewModel& m = *perServicesOwned<BVPAudioViewController>().model();
            m.updateProgrammatically([&m] {
                m.currentDeviceSupportsTransparencyMode = true;
                m.supportsQTAonBuds = true;
                m.currentDeviceSupportsVersionTwo = true;
                m.currentDeviceSupportsVersionFour = true;
            });
            m.setTransparencyEnabled(true);
        },
        [] {
            BVPAudioViewModel& m = *perServicesOwned<BVPAudioViewController>().model();
            m.setTransparencyEnabled(false);
            m.updateProgrammatically([&m] {
                m.currentDeviceSupportsTransparencyMode = false;
                m.supportsQTAonBuds = false;
                m.currentDeviceSupportsVersionTwo = false;
                m.currentDeviceSupportsVersionFour = false;
            });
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
        {QStringLiteral("headphones"), twoPairsOfEarbuds},
        {QStringLiteral("AX_QTA_TRANSPARENCY"), transparencyHeadphones},
        {QStringLiteral("AX_QTA_AMPLIFICATION"), transparencyHeadphones},
        {QStringLiteral("AX_QTA_BALANCE"), transparencyHeadphones},
        {QStringLiteral("AX_QTA_TONE"), transparencyHeadphones},
        {QStringLiteral("AX_QTA_NOISE_SUPPRESSOR"), transparencyHeadphones},
        {QStringLiteral("AX_QTA_BEAM_FORMING"), transparencyHeadphones},
        {QStringLiteral("AX_QTA_OWN_VOICE_AMPLIFICATION"), transparencyHeadphones},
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
        // Zoom: the size-and-location button, the display-choice shortcuts
        // and the zoomed image's colours and window belong to zoom in a
        // window; the display choice needs two displays to choose from (with
        // one, the page says so in an alert).
        {QStringLiteral("AX_ZOOM_ADJUST_SIZE"), zoomInAWindow},
        {QStringLiteral("AX_ZOOM_INVERT"), zoomInAWindow},
        {QStringLiteral("AX_ZOOM_KEEP_STATIONARY"), zoomInAWindow},
        {QStringLiteral("AX_ZOOM_MONITOR_SELECTION"), zoomInAWindow},
        {QStringLiteral("AX_ZOOM_MONITOR_SELECTION_TRACKPAD"), zoomInAWindow},
        {QStringLiteral("chooseZoomDisplay"), twoDisplays},
        {QStringLiteral("AX_ZOOM_DISPLAY_SELECTION"), twoDisplays},
        // Display: the hue row belongs to the colour tint filter.
        {QStringLiteral("AX_DISPLAY_FILTER_TINT_COLOR"), colorTint},
        // Voice control: the fade rows show while the overlay fades.
        {QStringLiteral("AX_VOICE_CONTROL_OVERLAY_FADE_DELAY"), overlayFading},
        {QStringLiteral("AX_VOICE_CONTROL_OVERLAY_FADE_OPACITY"), overlayFading},
        {QStringLiteral("AX_NAME_RECOGNITION"), oneEnrolledName},
        {QStringLiteral("AX_NAME_RECOGNITION_ADD"), oneEnrolledName},
        {QStringLiteral("AX_NAME_RECOGNITION_DELETE"), oneEnrolledName},
        {QStringLiteral("AX_NAME_RECOGNITION_DELETE_ALL"), oneEnrolledName},
        {QStringLiteral("AX_LIVE_SPEECH_EDIT_CATEGORY"), liveSpeechCategoryOpen},
        {QStringLiteral("AX_LIVE_SPEECH_DELETE_CATEGORY"), liveSpeechCategoryOpen},
        {QStringLiteral("AX_LIVE_SPEECH_CATEGORY_DETAIL"), liveSpeechCategoryOpen},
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

// Keys that name a sheet or a part of a row rather than a row: revealing
// one opens its sheet, which is all it leads to.
bool namesASheetOrAPartOfARow(const QString& key) {
    static const QSet<QString> keys{
        QStringLiteral("chooseZoomDisplay"),         QStringLiteral("AX_FONT_SIZE_APP_SETTING"),
        QStringLiteral("pronunciationsOptions"),     QStringLiteral("AX_SOUND"),
        QStringLiteral("AX_FKA_AUTO_HIDE_TEXT_FIELD"), QStringLiteral("AX_OPEN_PREF_KB"),
        QStringLiteral("AX_KB_HIDE_DELAY"),          QStringLiteral("AX_DWELL_ZOOM_WAIT_STEPPER"),
        QStringLiteral("AX_DWELL_WAIT_TIME_STEPPER"), QStringLiteral("AX_DWELL_WAIT_TIME_HOME_STEPPER"),
        QStringLiteral("AX_DWELL_TOLERANCE_STEPPER"), QStringLiteral("AX_DWELL_RETRIGGER_TOLERANCE_STEPPER"),
        QStringLiteral("alternatePointerActionsOptions")};
    return keys.contains(key);
}

// A machine the sweep runs on: which gates it opens.
struct Machine {
    const char* name;
    bool debugSwitch = false;
    bool featureFlags = false;  // every feature flag and system switch
    bool capabilities = false;  // every capability and device a row asks for
};

void PrintTo(const Machine& machine, std::ostream* out) { *out << machine.name; }

void enter(const Machine& machine) {
    auto& flags = Platform::Services::current().featureFlags();
    BVSetShowAllPrefPaneUIForDebugging(machine.debugSwitch);
    if (machine.featureFlags) {
        for (int f = 0; f <= int(AccessibilityRuntimeFeatureFlag::PhotosensitiveMitigation); ++f) {
            const auto flag = AccessibilityRuntimeFeatureFlag(f);
            flags.simulateEnabled(flagDomain(flag), featureName(flag), true);
        }
        flags.simulateEnabled(flagDomain(FeatureFlags::Quorl), featureName(FeatureFlags::Quorl), true);
        flags.setSystemFeatureEnabled(QStringLiteral("Accessibility"), QStringLiteral("OvikAtypicalSpeech"), true);
        flags.setSystemFeatureEnabled(QStringLiteral("Accessibility"), QStringLiteral("WXJPlus"), true);
    }
    if (machine.capabilities) {
        for (const char* capability :
             {DeviceCapability::LowEnergyHearingAids, DeviceCapability::SoftwareRTT, DeviceCapability::SystemTranscription,
              DeviceCapability::VoiceBankingSpeech, DeviceCapability::VoiceBankingTraining, DeviceCapability::VocalShortcuts,
              DeviceCapability::NameRecognition, DeviceCapability::InternalBuild, "PlayStereoAsMono", "MotionCues",
              "DynamicFunctionRow", "LiveSpeechCategories", "LiveCaptionsLanguageExpansion",
              kBVZoomDisableSpanDeskByUserCapability})
            flags.simulateCapability(QString::fromLatin1(capability), true);
        Platform::Services::current().preferences().setValue("com.orvelle.brivel", "ShouldShowSystemSoundCheckbox", true);
        Platform::SimulatedBluetoothManager::shared().addPairedDevice(
            {QStringLiteral("AA:BB:CC:DD:EE:02"), QStringLiteral("Orrin"), true, true});
        Platform::PointerDevices::current().setProfile(
            {Platform::kTrackpadTypeBuiltIn | Platform::kTrackpadTypeBluetooth, true, true});
    }
}

// Every text the window shows now, over the page and in its sheets: shown
// labels, buttons and group titles, the accessible names of shown controls,
// and the items of the menus their buttons open; of a text on several lines
// (a title over its description), its first line too.
QSet<QString> shownTexts() {
    QSet<QString> texts;
    auto take = [&texts](const QString& text) {
        if (text.trimmed().isEmpty()) return;
        texts.insert(text.trimmed());
        texts.insert(text.section(u'\n', 0, 0).trimmed());
    };
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            if (!w->isVisible()) continue;
            if (auto* label = qobject_cast<QLabel*>(w)) take(label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w)) take(button->text());
            if (auto* group = qobject_cast<QGroupBox*>(w)) take(group->title());
            // A menu button's items, whether the menu is the button's own
            // or a child it opens itself.
            if (auto* tool = qobject_cast<QToolButton*>(w)) {
                QList<QMenu*> menus = tool->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
                if (tool->menu() && !menus.contains(tool->menu())) menus << tool->menu();
                for (QMenu* menu : menus)
                    for (QAction* action : menu->actions()) take(action->text());
            }
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) take(a->text(QAccessible::Name));
        }
    }
    return texts;
}

// Keys of pages that open no sheet for a revealed key: the captions page is
// not a deep-link page, so a key of its style editor opens the page only.
// Search keys only: no row carries them, revealing one opens its page.
bool isSearchKeyOnly(BVPPanel page, const QString& key) {
    static const QSet<QString> keyboard{QStringLiteral("navigation"), QStringLiteral("hardware"), QStringLiteral("viewer")};
    if (page == BVPPanel::keyboard) return keyboard.contains(key);
    if (page == BVPPanel::hearingAids) return key == QLatin1String("AX_HEARING_AIDS_SEARCHING_ENABLE");
    if (page == BVPPanel::shortcut) return key == QLatin1String("AX_feature");
    return false;
}

bool opensItsPageOnly(BVPPanel page, const QString& key) {
    if (isSearchKeyOnly(page, key)) return true;
    return page == BVPPanel::captions && key.startsWith(QStringLiteral("AX_CAPTIONING_")) &&
           key != QStringLiteral("AX_CAPTIONING_PREFER_SDH") && key != QStringLiteral("AX_CAPTIONING_LANGUAGE_MISMATCH");
}

// The root view shown in a window, as the host shows it.
class RootShownTest : public ServicesTest {
protected:
    void TearDown() override { closeRootView(_root); }
    // The root view in a window, as the host shows it.
    void showRoot() {
        _root.reset(BrivelPrefRootView::mainView());
        _root->resize(700, 800);
        _root->show();
        settle();
    }

    std::unique_ptr<HostingWidget> _root;
};

class SearchKeyReachTest : public RootShownTest, public ::testing::WithParamInterface<Machine> {};

// Closes what the reveal opened and leaves the page.
void leavePage(HostingWidget& page) {
    Inspector inspect(page);
    if (inspect.sheet().isOpen()) inspect.sheet().cancel();
    settle();
    if (inspect.alert().isOpen() && !inspect.alert().buttons().isEmpty())
        inspect.alert().press(inspect.alert().buttons().front());
    resetNavigation();
    settle();
    deliverPostedEvents();
}

// What revealing a key showed on its page.
struct Reached {
    bool onPage = false;
    bool leads = false;  // its row, or its sheet for a key that names one
};

Reached reachedOnPage(HostingWidget& view, BVPPanel page, const QString& key) {
    const auto& path = NavigationModel::shared().panelNavigationPath();
    Inspector inspect(view);
    Reached out;
    out.onPage = path.size() == 1 && path.front() == page && view.isVisible();
    const QString row = revealedRowOf(key);
    const bool rowShown = inspect.row(row).isShown() || inspect.sheet().row(row).isShown();
    const bool pageOnly = isKeyOfASectionStillToCome(key) || (opensItsPageOnly(page, key) && !inspect.sheet().isOpen());
    out.leads = out.onPage && (rowShown || pageOnly || (namesASheetOrAPartOfARow(key) && inspect.sheet().isOpen()));
    return out;
}

QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                            a ? a->text(QAccessible::Name) : w->accessibleName());
}

// Whether w is a page itself (a hosting widget), which no key changes.
bool isAPage(const QWidget* w) { return qobject_cast<const HostingWidget*>(w) != nullptr; }

// Whether Space or an arrow on w changes a setting: a switch, check box or
// radio button, a slider, stepper or pop-up.
bool changesWithAKey(const QWidget* w) {
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->isCheckable();
    return qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// What is wrong with the keyboard focus after revealing key; empty when it
// is on the revealed row's control; for a row that cannot take it (a
// heading, a text, a disabled row), on the page itself, in the sheet the
// reveal opened or on a control below it; for a row not shown, on nothing
// a key would change (the page itself); for a key that names a sheet, in
// that sheet.
QString focusProblem(HostingWidget& view, const QString& key) {
    Inspector inspect(view);
    const Inspector sheet = inspect.sheet();
    const bool inSheet = sheet.isOpen();
    QWidget* window = inSheet ? sheet.window() : view.window();
    QWidget* focus = window->focusWidget();
    const Row row = inSheet ? sheet.row(revealedRowOf(key)) : inspect.row(revealedRowOf(key));
    if (!row.isShown()) {
        if (inSheet && !(focus && window->isAncestorOf(focus))) return QStringLiteral("its sheet has no focus");
        if (!inSheet && focus && changesWithAKey(focus))
            return QStringLiteral("its row is not shown, yet the focus is on %1").arg(describe(focus));
        return {};
    }
    QWidget* w = row.widget();
    if (focus && (focus == w || w->isAncestorOf(focus))) return {};
    const bool takesFocus = firstTabStop(w) || ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled());
    if (!takesFocus && focus && isAPage(focus)) return {};
    if (!takesFocus && focus && window->isAncestorOf(focus)) {
        // In the sheet the reveal opened, or on a control laid out at or below the row.
        if (inSheet) return {};
        const auto top = [window](const QWidget* x) { return x->mapTo(window, QPoint(0, 0)).y(); };
        if (top(focus) >= top(w)) return {};
    }
    return QStringLiteral("the focus is on %1").arg(describe(focus));
}

// Opens the page at the key as the reveal road's last step does, without
// asking whether the machine offers it: what the page would show.
void openPageAt(BVPPanel page, const QString& key) {
    auto& navigation = NavigationModel::shared();
    navigation.elementKeyToReveal = key.toLower();
    navigation.elementKeyToRevealMain = key.toLower().section(u'.', 0, 0);
    navigation.setPanelNavigationPath({page});
    settle();
}

} // namespace

TEST_P(SearchKeyReachTest, SearchOffersAKeyExactlyWhereItsPageShowsItsRowAndTitlesItAsThePageDoes) {
    const Machine& machine = GetParam();
    enter(machine);
    scriptedDisplays().setDisplays({Platform::ScriptedDisplayService::external(1, {0, 0, 1920, 1080})});
    showRoot();

    QStringList built, wrong, misnamed, unfocused;
    int offeredKeys = 0;
    // Many keys reveal the same sheet: its button opens it once on this machine.
    SheetNamesByOpener sheetNames;
    for (BVPPanel page : BVPPanel::allCases()) {
        auto* view = static_cast<HostingWidget*>(BrivelPrefClass::getView(page));
        built << page.rawValue();
        const bool pageShown = BrivelPrefSearchGates::isPageShown(page);
        for (const AnyNavKey& navKey : BVPPanel::searchKeys(page)) {
            const QString key = navKey.text();
            const auto found = revealStates().constFind(key);
            const RevealState* state = found != revealStates().constEnd() ? &*found : nullptr;
            const QString in = state ? QStringLiteral(" with ") + QLatin1String(state->name) : QString();
            if (state) state->enter();
            settle();
            // A sheet the state opens (a category's) is not the reveal's to name.
            const bool sheetOpenBefore = state && QString::fromLatin1(state->name).endsWith(QLatin1String("sheet open"));
            const bool offered = pageShown && BrivelPrefSearchGates::isKeyShown(key);
            BrivelPrefSettings::shared().revealElementForKey(key);
            settle();
            if (offered) {
                ++offeredKeys;
                const Reached reached = reachedOnPage(*view, page, key);
                if (isSearchKeyOnly(page, key) && Inspector(*view).row(revealedRowOf(key)).exists())
                    wrong << QStringLiteral("%1: a row carries %2, a search key only").arg(page.rawValue(), key);
                if (!reached.leads)
                    wrong << QStringLiteral("%1: %2 is offered but %3%4")
                                 .arg(page.rawValue(), key,
                                      reached.onPage ? QStringLiteral("its row does not show") : QStringLiteral("its page does not open"),
                                      in);
                if (reached.leads) {
                    if (const QString problem = focusProblem(*view, key); !problem.isEmpty())
                        unfocused << QStringLiteral("%1: %2: %3%4").arg(page.rawValue(), key, problem, in);
                }
                // Its search title (and what tells it apart) is a text the page shows.
                const auto title = searchTitle(key);
                if (!title) {
                    misnamed << key + QStringLiteral(": no search title");
                } else if (!title->title.isEmpty() && reached.leads && !isKeyOfASectionStillToCome(key) &&
                           !opensItsPageOnly(page, key)) {
                    const QSet<QString> texts = shownTexts();
                    if (!texts.contains(title->title.text()) && !texts.contains(title->otherTitle.text()))
                        misnamed << QStringLiteral("%1: \"%2\" is not shown%3").arg(key, title->title.text(), in);
                    if (!title->context.isEmpty() && !texts.contains(title->context.text()))
                        misnamed << QStringLiteral("%1: \"%2\" is not shown%3").arg(key, title->context.text(), in);
                }
                if (reached.leads && !sheetOpenBefore) {
                    if (const auto named = passesRevealedSheetNameAudit(*view, page.localizedTitle(), &sheetNames,
                                                                         page.rawValue() + in);
                        !named)
                        misnamed << QStringLiteral("%1: %2: %3%4").arg(page.rawValue(), key, QString::fromStdString(named.message()), in);
                }
            } else {
                // Its page all the same, or the page standing in for one hidden here.
                const auto& navigation = NavigationModel::shared();
                const auto& path = navigation.panelNavigationPath();
                const bool opened = !path.empty() && (path.front() == page || navigation.panelRerouteOriginalPanel.get() == page);
                if (!opened)
                    wrong << QStringLiteral("%1: %2 is not offered, and revealing it does not open its page or the one standing in for it")
                                 .arg(page.rawValue(), key);
                if (pageShown) {
                    openPageAt(page, key);
                    if (reachedOnPage(*view, page, key).leads)
                        wrong << QStringLiteral("%1: %2 is not offered, yet the page shows it%3").arg(page.rawValue(), key, in);
                }
            }
            leavePage(*view);
            if (state) state->leave();
        }
    }
    EXPECT_TRUE(built.contains(QStringLiteral("zoom"))) << built.join(u' ').toStdString();
    EXPECT_GT(offeredKeys, 0);
    EXPECT_TRUE(wrong.isEmpty()) << machine.name << ":\n" << wrong.join(u'\n').toStdString();
    EXPECT_TRUE(misnamed.isEmpty()) << machine.name << ":\n" << misnamed.join(u'\n').toStdString();
    EXPECT_TRUE(unfocused.isEmpty()) << machine.name << ":\n" << unfocused.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Machines, SearchKeyReachTest,
                         ::testing::Values(Machine{"a bare machine"}, Machine{"the debug switch", true},
                                           Machine{"every feature flag", false, true},
                                           Machine{"every flag, capability and device", false, true, true},
                                           Machine{"the debug switch and every gate", true, true, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::string out;
                             bool upper = true;
                             for (char c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     upper = true;
                                     continue;
                                 }
                                 out += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
                                 upper = false;
                             }
                             return out;
                         });

// Every search key of every page has a title made of strings entries that
// the strings files hold, or is found as its page: none is made from the key.
TEST(SearchTitles, EveryKeyIsTitledByAStringsEntryOrFoundAsItsPage) {
    ScopedTestServices env;
    QStringList wrong;
    for (BVPPanel page : BVPPanel::allCases()) {
        for (const AnyNavKey& navKey : BVPPanel::searchKeys(page)) {
            const QString key = navKey.text();
            const auto title = searchTitle(key);
            if (!title) {
                wrong << key + QStringLiteral(": no search title");
                continue;
            }
            for (const SearchText& part : {title->title, title->context, title->otherTitle}) {
                if (part.isEmpty()) continue;
                const QString table = QString::fromLatin1(part.table ? part.table : Platform::kDefaultStringsTable);
                if (!Platform::hasLocalization(QString::fromUtf8(part.key), table))
                    wrong << QStringLiteral("%1: no strings entry %2 in %3").arg(key, QString::fromUtf8(part.key), table);
            }
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The switch-control page's timing keys open their sheet; its own rows scroll.
using SwitchControlRevealTest = RootShownTest;

TEST_F(SwitchControlRevealTest, SwitchControlTimingKeysOpenTheirSheetAndPageKeysOnlyScroll) {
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
