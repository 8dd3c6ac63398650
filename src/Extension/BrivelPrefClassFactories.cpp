#include "Controls/BVPPanelView.h"
#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPageEntry.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Pages/HearingDevices/BVPHearingAidsViewController.h"
#include "Pages/HearingDevices/BVPHearingAidsViewVistra.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Pages/Display/BVPMotionViewModel.h"
#include "Pages/Display/BVPMotionViewVistra.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsVistra.h"
#include "Pages/General/BVPDescriptionsViewController.h"
#include "Pages/General/BVPDescriptionsViewVistra.h"
#include "Pages/General/BVPGuestPassVistra.h"
#include "Pages/General/BVPNarraLineViewController.h"
#include "Pages/General/BVPNarraLineViewVistra.h"
#include "Pages/General/BVPOvikViewController.h"
#include "Pages/General/BVPOvikViewVistra.h"
#include "Pages/General/BVPShortcutViewController.h"
#include "Pages/General/BVPShortcutViewVistra.h"
#include "Pages/General/BVPPersonalVoiceVistra.h"
#include "Pages/HoverText/BVPHoverTextViewVistra.h"
#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPCaptioningViewVistra.h"
#include "Pages/Captions/BVPRTTViewController.h"
#include "Pages/Captions/BVPRTTViewVistra.h"
#include "Pages/Captions/BVPNameRecognitionVistra.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Pages/VoiceControl/BVPDictationViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewVistra.h"
#include "Pages/SwitchControl/BVPSwitchControlViewController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewVistra.h"
#include "Platform/Log.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <span>

namespace {
// A page whose subsystem has not landed: it says so and offers its help.
QWidget* unavailablePage(BVPPanel panel) {
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPUnavailablePageVistra");
    content.body = [] {
        return Vistra::Section{Vistra::Text("global.pageNotAvailable").navigationKey(QStringLiteral("AX_PAGE_NOT_AVAILABLE"))};
    };
    return BVPPanelView::make(panel, std::move(content));
}

// The hover-text page: the zoom controller owns its model.
struct BVPHoverTextOfZoom {
    static QWidget* make(BVPZoomViewController& controller) {
        return BVPHoverTextViewVistra::make(*controller.hoverTextModel());
    }
};

// The keyboard page shows the models of its three controllers.
QWidget* keyboardPage() {
    return BVPKeyboardViewVistra::make({*perServicesOwned<BVPKeyboardAccessViewController>().model(),
                                        *perServicesOwned<BVPPhysicalKeyboardViewController>().model(),
                                        *perServicesOwned<BVPVirtualKeyboardViewController>().model()});
}

// One line per page, in BVPPanel order. The owners read what their page
// shows when made and follow its settings; a prepare hook reads again before
// each build (the zoom and display controllers unless just made and read).
const BVPPageEntry kPageEntries[] = {
    {BVPPanel::narraLine, "General", &BVPOwnedPage<BVPNarraLineViewVistra, BVPNarraLineViewController>,
     "BVPNarraLineViewController", &BVPLegacyController<BVPNarraLineViewController>, "NarraLineNavKeys.h", "reader",
     "general_tests"},
    {BVPPanel::zoom, "Zoom",
     &BVPOwnedPage<BVPZoomViewVistra, BVPZoomViewController, &BVPZoomViewController::prepareForPage>,
     "BVPZoomViewController", &BVPLegacyController<BVPZoomViewController>, "ZoomNavKeys.h", "zoom_page", "zoom_tests"},
    {BVPPanel::hoverText, "HoverText",
     &BVPOwnedPage<BVPHoverTextOfZoom, BVPZoomViewController, &BVPZoomViewController::prepareForHoverTextPage>,
     "BVPZoomViewController", &BVPLegacyController<BVPZoomViewController>, "HoverTextNavKeys.h", "hover_page",
     "hovertext_tests"},
    {BVPPanel::display, "Display",
     &BVPOwnedPage<BVPDisplayViewVistra, BVPDisplayViewController, &BVPDisplayViewController::prepareForPage>,
     "BVPDisplayViewController", &BVPLegacyController<BVPDisplayViewController>, "DisplayNavKeys.h", "display",
     "display_tests"},
    {BVPPanel::motion, "Display", &BVPOwnedPage<BVPMotionViewVistra, BVPMotionViewModel>, nullptr, nullptr,
     "MotionNavKeys.h", "motion", "display_tests"},
    {BVPPanel::spokenContent, "SpokenContent", &BVPOwnedPage<BVPSpokenContentViewVistra, BVPSpokenContentViewController>,
     "BVPSpokenContentViewController", &BVPLegacyController<BVPSpokenContentViewController>, "SpokenContentNavKeys.h",
     "spokencontent", "spokencontent_tests"},
    {BVPPanel::descriptions, "General", &BVPOwnedPage<BVPDescriptionsViewVistra, BVPDescriptionsViewController>,
     "BVPDescriptionsViewController", &BVPLegacyController<BVPDescriptionsViewController>, "DescriptionsNavKeys.h",
     "reader", "general_tests"},
    {BVPPanel::hearingAids, "HearingDevices",
     &BVPOwnedPage<BVPHearingAidsViewVistra, BVPHearingAidsViewController, &BVPRereadForPage<BVPHearingAidsViewController>>,
     "BVPHearingAidsViewController", &BVPLegacyController<BVPHearingAidsViewController>, "HearingAidsNavKeys.h",
     "hearingdevices", "hearingdevices_tests"},
    {BVPPanel::audio, "Audio", &BVPOwnedPage<BVPAudioViewVistra, BVPAudioViewController, &BVPRereadForPage<BVPAudioViewController>>,
     "BVPAudioViewController", &BVPLegacyController<BVPAudioViewController>, "AudioNavKeys.h", "audio", "audio_tests"},
    {BVPPanel::rtt, "Captions", &BVPOwnedPage<BVPRTTViewVistra, BVPRTTViewController>, "BVPRTTViewController",
     &BVPLegacyController<BVPRTTViewController>, "RttNavKeys.h", "captions", "captions_tests"},
    {BVPPanel::captions, "Captions", &BVPOwnedPage<BVPCaptioningViewVistra, BVPCaptioningViewController>,
     "BVPCaptioningViewController", &BVPLegacyController<BVPCaptioningViewController>, "CaptioningNavKeys.h",
     "captions", "captions_tests"},
    {BVPPanel::liveSpeech, "LiveSpeech", &BVPOwnedPage<BVPLiveSpeechViewVistra, BVPLiveSpeechViewModel>, nullptr,
     nullptr, "LiveSpeechNavKeys.h", "live_speech", "livespeech_tests"},
    {BVPPanel::systemTranscription, "Captions",
     &BVPOwnedPage<BVPSystemTranscriptionViewVistra, BVPSystemTranscriptionViewController>,
     "BVPSystemTranscriptionViewController", &BVPLegacyController<BVPSystemTranscriptionViewController>,
     "SystemTranscriptionNavKeys.h", "captions", "captions_tests"},
    {BVPPanel::voiceControl, "VoiceControl",
     &BVPOwnedPage<BVPVoiceControlViewVistra, BVPVoiceControlCommandPreferencesViewController>, "BVPDictationViewController",
     &BVPLegacyController<BVPDictationViewController>, "VoiceControlNavKeys.h", "voicecontrol", "voicecontrol_tests"},
    {BVPPanel::keyboard, "Keyboard", &keyboardPage, "BVPKeyboardViewController",
     &BVPLegacyController<BVPKeyboardViewController>, "KeyboardNavKeys.h", "keyboard", "keyboard_tests"},
    {BVPPanel::pointerControl, "PointerControl",
     &BVPOwnedPage<BVPPointerControlViewVistra, BVPPointerControlViewController,
                   &BVPPointerControlViewController::prepareForPage>,
     "BVPPointerControlViewController", &BVPLegacyController<BVPPointerControlViewController>,
     "PointerControlNavKeys.h", "pointer_control", "pointercontrol_tests"},
    {BVPPanel::personalVoice, "General", &BVPPlainPage<BVPPersonalVoiceVistra>, nullptr, nullptr,
     "PersonalVoiceNavKeys.h", "general", "general_tests"},
    {BVPPanel::switchControl, "SwitchControl", &BVPOwnedPage<BVPSwitchControlViewVistra, BVPSwitchControlViewController>,
     "BVPSwitchControlViewController", &BVPLegacyController<BVPSwitchControlViewController>,
     "SwitchControlNavKeys.h", "switch_control", "switchcontrol_tests"},
    {BVPPanel::ovik, "General", &BVPOwnedPage<BVPOvikViewVistra, BVPOvikViewController>, "BVPOvikViewController",
     &BVPLegacyController<BVPOvikViewController>, "OvikNavKeys.h", "general", "general_tests"},
    {BVPPanel::shortcut, "General", &BVPOwnedPage<BVPShortcutViewVistra, BVPShortcutViewController>,
     "BVPShortcutViewController", &BVPLegacyController<BVPShortcutViewController>, "ShortcutNavKeys.h", "general",
     "general_tests"},
    {BVPPanel::avs, "General", &BVPOwnedPage<BVPAdaptiveVoiceShortcutsVistra, BVPAdaptiveVoiceShortcutsViewModel>,
     nullptr, nullptr, "AdaptiveVoiceShortcutsNavKeys.h", "general", "general_tests"},
    // The name-recognition page makes and keeps its settings model.
    {BVPPanel::nameRecognition, "Captions", &BVPPlainPage<BVPNameRecognitionVistra>, nullptr, nullptr,
     "NameRecognitionNavKeys.h", "captions", "captions_tests"},
    {BVPPanel::guestPass, "General", &BVPPlainPage<BVPGuestPassVistra>, nullptr, nullptr, "GuestPassNavKeys.h",
     "general", "general_tests"},
};
} // namespace

std::span<const BVPPageEntry> BrivelPrefClass::pageEntries() { return kPageEntries; }

const BVPPageEntry* BrivelPrefClass::pageEntry(BVPPanel panel) {
    for (const BVPPageEntry& entry : kPageEntries)
        if (entry.panel == BVPPanel::Value(panel)) return &entry;
    return nullptr;
}

QWidget* BrivelPrefClass::getView(BVPPanel panel) {
    BVLOG_INFO() << "BrivelPrefs: getView for: " << panel.rawValue();
    QPointer<QWidget>& view = BVPPageObjects().view(panel);
    if (!view) view = makePage(panel);
    return view;
}

QWidget* BrivelPrefClass::makePage(BVPPanel panel) {
    if (const BVPPageEntry* entry = pageEntry(panel)) return entry->make();
    return unavailablePage(panel);
}
