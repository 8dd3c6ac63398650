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

// The keyboard page shows the models of its three controllers: those the
// pages share, or those a legacy keyboard controller holds.
QWidget* keyboardPage() {
    return BVPKeyboardViewVistra::make({*perServicesOwned<BVPKeyboardAccessViewController>().model(),
                                        *perServicesOwned<BVPPhysicalKeyboardViewController>().model(),
                                        *perServicesOwned<BVPVirtualKeyboardViewController>().model()});
}

QWidget* keyboardPageAround(BVPOptionsViewController& controller) {
    auto* keyboard = dynamic_cast<BVPKeyboardViewController*>(&controller);
    if (!keyboard) return nullptr;
    return BVPKeyboardViewVistra::make({*keyboard->keyboardAccessViewController()->model(),
                                        *keyboard->physicalKeyboardViewController()->model(),
                                        *keyboard->virtualKeyboardViewController()->model()});
}

// The legacy voice-control row's controller hosts the command-preferences
// page, whose controller is shared.
QWidget* voiceControlPageAround(BVPOptionsViewController& controller) {
    if (!dynamic_cast<BVPDictationViewController*>(&controller)) return nullptr;
    return BVPOwnedPage<BVPVoiceControlViewVistra, BVPVoiceControlCommandPreferencesViewController>();
}

// One line per page, in BVPPanel order. The owners read what their page
// shows when made and follow its settings; a prepare hook reads again before
// each build (the zoom and display controllers unless just made and read).
const BVPPageEntry kPageEntries[] = {
    BVPOwnedPageEntry<BVPNarraLineViewVistra, BVPNarraLineViewController>(
        BVPPanel::narraLine, "General", "BVPNarraLineViewController", "NarraLineNavKeys.h", "reader", "general_tests"),
    BVPOwnedPageEntry<BVPZoomViewVistra, BVPZoomViewController, &BVPZoomViewController::prepareForPage>(
        BVPPanel::zoom, "Zoom", "BVPZoomViewController", "ZoomNavKeys.h", "zoom_page", "zoom_tests"),
    BVPOwnedPageEntry<BVPHoverTextOfZoom, BVPZoomViewController, &BVPZoomViewController::prepareForHoverTextPage>(
        BVPPanel::hoverText, "HoverText", "BVPZoomViewController", "HoverTextNavKeys.h", "hover_page",
        "hovertext_tests"),
    BVPOwnedPageEntry<BVPDisplayViewVistra, BVPDisplayViewController, &BVPDisplayViewController::prepareForPage>(
        BVPPanel::display, "Display", "BVPDisplayViewController", "DisplayNavKeys.h", "display", "display_tests"),
    BVPOwnedPageEntry<BVPMotionViewVistra, BVPMotionViewModel>(
        BVPPanel::motion, "Display", nullptr, "MotionNavKeys.h", "motion", "display_tests"),
    BVPOwnedPageEntry<BVPSpokenContentViewVistra, BVPSpokenContentViewController>(
        BVPPanel::spokenContent, "SpokenContent", "BVPSpokenContentViewController", "SpokenContentNavKeys.h",
        "spokencontent", "spokencontent_tests"),
    BVPOwnedPageEntry<BVPDescriptionsViewVistra, BVPDescriptionsViewController>(
        BVPPanel::descriptions, "General", "BVPDescriptionsViewController", "DescriptionsNavKeys.h", "reader",
        "general_tests"),
    BVPOwnedPageEntry<BVPHearingAidsViewVistra, BVPHearingAidsViewController,
                      &BVPRereadForPage<BVPHearingAidsViewController>>(
        BVPPanel::hearingAids, "HearingDevices", "BVPHearingAidsViewController", "HearingAidsNavKeys.h",
        "hearingdevices", "hearingdevices_tests"),
    BVPOwnedPageEntry<BVPAudioViewVistra, BVPAudioViewController, &BVPRereadForPage<BVPAudioViewController>>(
        BVPPanel::audio, "Audio", "BVPAudioViewController", "AudioNavKeys.h", "audio", "audio_tests"),
    BVPOwnedPageEntry<BVPRTTViewVistra, BVPRTTViewController>(
        BVPPanel::rtt, "Captions", "BVPRTTViewController", "RttNavKeys.h", "captions", "captions_tests"),
    BVPOwnedPageEntry<BVPCaptioningViewVistra, BVPCaptioningViewController>(
        BVPPanel::captions, "Captions", "BVPCaptioningViewController", "CaptioningNavKeys.h", "captions",
        "captions_tests"),
    BVPOwnedPageEntry<BVPLiveSpeechViewVistra, BVPLiveSpeechViewModel>(
        BVPPanel::liveSpeech, "LiveSpeech", nullptr, "LiveSpeechNavKeys.h", "live_speech", "livespeech_tests"),
    BVPOwnedPageEntry<BVPSystemTranscriptionViewVistra, BVPSystemTranscriptionViewController>(
        BVPPanel::systemTranscription, "Captions", "BVPSystemTranscriptionViewController",
        "SystemTranscriptionNavKeys.h", "captions", "captions_tests"),
    {BVPPanel::voiceControl, "VoiceControl",
     &BVPOwnedPage<BVPVoiceControlViewVistra, BVPVoiceControlCommandPreferencesViewController>,
     "BVPDictationViewController", &BVPLegacyController<BVPDictationViewController>, &voiceControlPageAround,
     "VoiceControlNavKeys.h", "voicecontrol", "voicecontrol_tests"},
    {BVPPanel::keyboard, "Keyboard", &keyboardPage, "BVPKeyboardViewController",
     &BVPLegacyController<BVPKeyboardViewController>, &keyboardPageAround, "KeyboardNavKeys.h", "keyboard",
     "keyboard_tests"},
    BVPOwnedPageEntry<BVPPointerControlViewVistra, BVPPointerControlViewController,
                      &BVPPointerControlViewController::prepareForPage>(
        BVPPanel::pointerControl, "PointerControl", "BVPPointerControlViewController", "PointerControlNavKeys.h",
        "pointer_control", "pointercontrol_tests"),
    {BVPPanel::personalVoice, "General", &BVPPlainPage<BVPPersonalVoiceVistra>, nullptr, nullptr, nullptr,
     "PersonalVoiceNavKeys.h", "general", "general_tests"},
    BVPOwnedPageEntry<BVPSwitchControlViewVistra, BVPSwitchControlViewController>(
        BVPPanel::switchControl, "SwitchControl", "BVPSwitchControlViewController", "SwitchControlNavKeys.h",
        "switch_control", "switchcontrol_tests"),
    BVPOwnedPageEntry<BVPOvikViewVistra, BVPOvikViewController>(
        BVPPanel::ovik, "General", "BVPOvikViewController", "OvikNavKeys.h", "general", "general_tests"),
    BVPOwnedPageEntry<BVPShortcutViewVistra, BVPShortcutViewController>(
        BVPPanel::shortcut, "General", "BVPShortcutViewController", "ShortcutNavKeys.h", "general", "general_tests"),
    BVPOwnedPageEntry<BVPAdaptiveVoiceShortcutsVistra, BVPAdaptiveVoiceShortcutsViewModel>(
        BVPPanel::avs, "General", nullptr, "AdaptiveVoiceShortcutsNavKeys.h", "general", "general_tests"),
    // The name-recognition page makes and keeps its settings model.
    {BVPPanel::nameRecognition, "Captions", &BVPPlainPage<BVPNameRecognitionVistra>, nullptr, nullptr, nullptr,
     "NameRecognitionNavKeys.h", "captions", "captions_tests"},
    {BVPPanel::guestPass, "General", &BVPPlainPage<BVPGuestPassVistra>, nullptr, nullptr, nullptr,
     "GuestPassNavKeys.h", "general", "general_tests"},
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
