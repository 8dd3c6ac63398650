/*
 * Tells search whether a page is listed and whether the row behind a navigation key shows at this
 * moment. Pages go through a switch onto the PageGates tests, rows through a hash from lower-cased
 * key text to a predicate. The hash is filled once, on the first key lookup, but it holds
 * functions rather than answers, so each lookup runs the row's test against the settings of that
 * moment. A page or key with no entry counts as shown, so an entry is needed just where something
 * can hide it.
 */
#include "Extension/BrivelPrefSearchGates.h"

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/NavKeys/AllNavKeys.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Pages/Captions/BVPNameRecognitionVistra.h"
#include "Pages/Captions/BVPSystemTranscriptionViewModel.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Pages/Display/BVPMotionViewModel.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsVistra.h"
#include "Pages/General/BVPOvikViewController.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewVistra.h"
#include "Pages/PointerControl/BVPPointerControlOptionSheets.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/Zoom/AdvancedAppearanceSection.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Services.h"
#include "Platform/Support/BVColorFilters.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVZoomSettings.h"

#include <QHash>
#include <functional>

namespace {

using RowGate = std::function<bool()>;

// Needs both the text size and the LargeMenus flag; the flag is not read where the text size is
// not offered. It serves as the gate of the menu options sheet and as the first half of
// menuFontSizeShown.
bool textSizeMenuOptionsShown() {
    return BVPDisplayViewVistra::offersTextSize() && isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus);
}

// The menu-bar size is set on the display page's own picker, or in the
// text size's menu options where those are offered (asked first: where they
// are, the picker's test would store its default).
bool menuFontSizeShown() { return textSizeMenuOptionsShown() || showMenuSizePicker(); }

// Asks for the trackpad options again because this gate replaces the sheet-wide one for the region
// keys. Testing the regions alone would drop that condition for them.
bool trackpadInactiveRegionsShown() {
    return BVPPointerControlViewController::offersTrackpadOptions() && TrackpadOptionsSheet::offersInactiveRegions();
}

// Read at each call, so the gates built on it follow a change of zoom style without the table
// being filled again.
BVZoomMode zoomMode() { return BVZoomSettings::shared().zoomMode.get(); }

// The colour filter the display page sets.
constexpr int kDisplayColorFilterCategory = 1;

// Lower-cased key → the gate of its row.
const QHash<QString, RowGate>& rowGates() {
    // The lambda runs on the first call and the result stays constant. It settles which keys have
    // a gate; the predicates themselves are not called here but in isKeyShown.
    static const QHash<QString, RowGate> gates = [] {
        QHash<QString, RowGate> out;
        // Files one predicate under each key of a list, copying it because the loop needs it again
        // for the next key. QHash::insert replaces an earlier entry of the same text, so for a key
        // gated twice the later call wins: broad gates must come before narrow ones. The
        // lower-casing has to match the one in isKeyShown, or the key would not be found and its
        // row would count as shown.
        auto gate = [&out](const std::vector<AnyNavKey>& keys, RowGate shown) {
            for (const AnyNavKey& key : keys) out.insert(key.text().toLower(), shown);
        };
        // A test that is a static function without arguments goes in by address; one that needs an
        // argument, a negation or a comparison is wrapped in a lambda.
        gate({ZoomNavKeys::AX_GLOW_RAIL_ZOOM_ENABLE}, &BVPZoomViewController::offersGlowRailZoom);
        gate({AdvancedNavKeys::AX_ZOOM_DISABLE_SPAN_DESK},
             [] { return AdvancedAppearanceSection::offersDisableSpanDesk(BVZoomSettings::shared()); });

        gate({DisplayNavKeys::AX_DIM_FLASHING}, &BVPDisplayViewController::offersPhotosensitiveMitigation);
        // The two sheets differ by the flag: with the text size offered and LargeMenus off, the
        // keys of the font size sheet show while those of the menu options sheet do not.
        gate(anyKeys<FontSizeSheetNavKeys>(), &BVPDisplayViewVistra::offersTextSize);
        gate(anyKeys<MenuOptionsSheetNavKeys>(), &textSizeMenuOptionsShown);
        gate({DisplayNavKeys::AX_MENU_FONT_SIZE}, &menuFontSizeShown);
        // The switch, its customize row and the keys of the sheet share one test, so search offers
        // them together or not at all.
        gate({MotionNavKeys::AX_MOTION_CUES}, &BVPMotionViewModel::offersMotionCues);
        gate(anyKeys<MotionCuesSheetNavKeys>(), &BVPMotionViewModel::offersMotionCues);
        gate({MotionNavKeys::AX_MOTION_CUES_CUSTOMIZE}, &BVPMotionViewModel::offersMotionCues);

        gate({AudioNavKeys::AX_MONO_AUDIO}, &BVPAudioViewController::offersPlayStereoAsMono);
        gate({AudioNavKeys::AX_PLAY_SYSTEM_SOUNDS}, &BVPAudioViewController::offersPlaySystemSounds);
        gate({AudioNavKeys::AX_SPATIAL_AUDIO_FOLLOWS_HEAD}, &BVPAudioViewController::offersSpatialAudioFollowsHead);
        gate(anyKeys<HeadphoneAccommodationNavKeys>(), &BVPAudioViewVistra::offersHeadphoneAccommodations);

        // Saved phrases and categories are alternatives: the same test is negated here and used
        // plainly below, so one group shows exactly when the other does not.
        gate({LiveSpeechNavKeys::AX_LIVE_SPEECH_SAVED_PHRASES},
             [] { return !BVPLiveSpeechViewVistra::categoriesAvailable(); });
        gate({LiveSpeechNavKeys::AX_LIVE_SPEECH_CATEGORIES, LiveSpeechNavKeys::AX_LIVE_SPEECH_ADD_CATEGORY,
              LiveSpeechNavKeys::AX_LIVE_SPEECH_EDIT_CATEGORY, LiveSpeechNavKeys::AX_LIVE_SPEECH_DELETE_CATEGORY,
              LiveSpeechNavKeys::AX_LIVE_SPEECH_CATEGORY_DETAIL},
             &BVPLiveSpeechViewVistra::categoriesAvailable);
        gate({SystemTranscriptionNavKeys::AX_SYSTEM_TRANSCRIPTION_LANGUAGE},
             &BVPSystemTranscriptionViewModel::languagesAvailable);

        gate({PointerControlNavKeys::AX_IGNORE_TRACKPAD}, &BVPPointerControlViewController::offersIgnoreTrackpad);
        gate({MouseOptionsNavKeys::AX_MOUSE_SCROLL, MouseOptionsNavKeys::AX_MOUSE_SCROLL_BEHAVIOR},
             &BVPPointerControlViewController::offersMouseScrolling);
        // Has to stay ahead of the dead region gate, which overwrites the entries of its own keys.
        // In the opposite order the region rows would show wherever trackpad options are offered,
        // even without inactive regions.
        gate(anyKeys<TrackpadOptionsNavKeys>(), &BVPPointerControlViewController::offersTrackpadOptions);
        gate({TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_ENABLED,
              TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_SHOW_VISUALS, TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_TOP,
              TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_BOTTOM, TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_LEFT,
              TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_RIGHT},
             &trackpadInactiveRegionsShown);

        gate({OvikNavKeys::AX_OVIK_ATYPICAL_SPEECH}, &BVPOvikViewController::offersAtypicalSpeech);
        gate({AdaptiveVoiceShortcutsNavKeys::AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE},
             &BVPAdaptiveVoiceShortcutsVistra::offersDeleteAll);
        gate({NameRecognitionNavKeys::AX_NAME_RECOGNITION_DELETE_ALL}, &BVPNameRecognitionVistra::offersDeleteAll);

        // Rows another setting of their page shows or hides.
        // Zoom: the page's button and the advanced rows follow the zoom style
        // (the debug switch shows the advanced ones in every style).
        gate({ZoomNavKeys::AX_ZOOM_ADJUST_SIZE}, [] { return zoomMode() != BVZoomModeFullScreen; });
        // The complement of the size button's gate above: full screen offers the choice of
        // display, the other styles offer the size.
        gate({ChooseDisplayNavKeys::chooseZoomDisplay, ChooseDisplayNavKeys::AX_ZOOM_CHOOSE_DISPLAY,
              ChooseDisplayNavKeys::AX_ZOOM_DISPLAY_SELECTION},
             [] { return zoomMode() == BVZoomModeFullScreen; });
        gate({AdvancedNavKeys::AX_ZOOM_INVERT},
             [] { return zoomMode() != BVZoomModeFullScreen || BVShowAllPrefPaneUIForDebugging(); });
        // Narrower than the invert gate. With the debug switch off, picture in picture shows
        // invert and this row, full screen shows the individual displays and screen share rows
        // instead, and another style shows invert alone of these.
        gate({AdvancedNavKeys::AX_ZOOM_KEEP_STATIONARY},
             [] { return zoomMode() == BVZoomModePictureInPicture || BVShowAllPrefPaneUIForDebugging(); });
        gate({AdvancedNavKeys::AX_ZOOM_INDIVIDUAL_DISPLAYS, AdvancedNavKeys::AX_ZOOM_SCREEN_SHARE},
             [] { return zoomMode() == BVZoomModeFullScreen || BVShowAllPrefPaneUIForDebugging(); });
        // In full screen a choice of monitor depends on zoomIndividualDisplays; in the other
        // styles the first test already answers true and that setting is not read.
        gate({AdvancedNavKeys::AX_ZOOM_MONITOR_SELECTION, AdvancedNavKeys::AX_ZOOM_MONITOR_SELECTION_TRACKPAD},
             [] { return zoomMode() != BVZoomModeFullScreen || BVZoomSettings::shared().zoomIndividualDisplays.get(); });
        // Display: the hue belongs to the colour tint.
        gate({DisplayNavKeys::AX_DISPLAY_FILTER_TINT_COLOR},
             [] { return BVColorFilterType(kDisplayColorFilterCategory) == kBVColorFilterSingleColor; });
        // Voice control: the fade's delay and amount show while the overlay fades.
        gate({VoiceControlNavKeys::AX_VOICE_CONTROL_OVERLAY_FADE_DELAY,
              VoiceControlNavKeys::AX_VOICE_CONTROL_OVERLAY_FADE_OPACITY},
             [] { return Platform::Services::current().dictation().preferences().overlayFadingEnabled(); });
        return out;
    }();
    return gates;
}

} // namespace

// Judges a page by inputs the caller passes in, so many pages can be tested against one set of
// values. A page whose visibility becomes conditional needs a case here, since the default lists
// it.
bool BrivelPrefSearchGates::isPageShown(BVPPanel page, const PageGateInputs& gates) {
    switch (page) {
    case BVPPanel::hearingAids: return PageGates::hearingDevices(gates);
    case BVPPanel::rtt: return PageGates::rtt(gates);
    case BVPPanel::systemTranscription: return PageGates::systemTranscription(gates);
    case BVPPanel::liveSpeech: return PageGates::liveSpeech(gates);
    case BVPPanel::personalVoice: return PageGates::personalVoice(gates);
    case BVPPanel::avs: return PageGates::vocalShortcuts(gates);
    case BVPPanel::nameRecognition: return PageGates::nameRecognition(gates);
    default: return true;
    }
}

bool BrivelPrefSearchGates::isPageShown(BVPPanel page) { return isPageShown(page, currentPageGateInputs()); }

bool BrivelPrefSearchGates::isKeyShown(const QString& keyText) {
    const auto found = rowGates().constFind(keyText.toLower());
    // The end test comes first because an end iterator must not be dereferenced. Otherwise the
    // stored predicate is called now: "AX_MONO_AUDIO" and "ax_mono_audio" both reach
    // offersPlayStereoAsMono.
    return found == rowGates().constEnd() || (*found)();
}
