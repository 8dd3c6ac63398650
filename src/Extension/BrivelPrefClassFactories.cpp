#include "Controls/BVPPanelView.h"
#include "Extension/BrivelPrefClass.h"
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
#include "Pages/Keyboard/BVPKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewVistra.h"
#include "Platform/Log.h"
#include "Platform/ServicesBound.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <iterator>
#include <memory>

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

// The controller reads what the page shows (unless it has just been made and
// read it), then the page view's make wraps the page around its model.
QWidget* zoomPage() {
    BVPZoomViewController& controller = BrivelPrefClass::zoomController();
    controller.prepareForPage();
    return BVPZoomViewVistra::make(*controller.model());
}

// The zoom controller owns the hover-text model.
QWidget* hoverTextPage() {
    BVPZoomViewController& controller = BrivelPrefClass::zoomController();
    controller.prepareForHoverTextPage();
    return BVPHoverTextViewVistra::make(*controller.hoverTextModel());
}

QWidget* motionPage();
QWidget* adaptiveVoiceShortcutsPage();
QWidget* ovikPage();
QWidget* shortcutPage();

QWidget* displayPage() {
    BVPDisplayViewController& controller = BrivelPrefClass::displayController();
    controller.prepareForPage();
    return BVPDisplayViewVistra::make(controller.model());
}

// The controller read its settings when made and follows their changes.
QWidget* narraLinePage() {
    return BVPNarraLineViewVistra::make(*BrivelPrefClass::narraLineController().model());
}

QWidget* descriptionsPage() {
    return BVPDescriptionsViewVistra::make(*BrivelPrefClass::descriptionsController().model());
}

QWidget* audioPage();
QWidget* hearingAidsPage();

// The keyboard page shows the models of its three controllers.
QWidget* keyboardPage() {
    return BVPKeyboardViewVistra::make({*BrivelPrefClass::keyboardAccessController().model(),
                                        *BrivelPrefClass::physicalKeyboardController().model(),
                                        *BrivelPrefClass::virtualKeyboardController().model()});
}

// The pointer-control controller read its settings when made.
QWidget* pointerControlPage() {
    BVPPointerControlViewController& controller = BrivelPrefClass::pointerControlController();
    controller.prepareForPage();
    return BVPPointerControlViewVistra::make(controller.model());
}

QWidget* spokenContentPage();
QWidget* captionsPage();
QWidget* liveCaptionsPage();
QWidget* liveSpeechPage();
QWidget* rttPage();
// The name-recognition page makes and keeps its settings model.
QWidget* nameRecognitionPage() { return BVPNameRecognitionVistra::make(); }

// The personal-voice and guest pages have neither controller nor model.
QWidget* personalVoicePage() { return BVPPersonalVoiceVistra::make(); }
QWidget* guestPassPage() { return BVPGuestPassVistra::make(); }

// Voice control's one controller comes from its class, never from here.
QWidget* voiceControlPage() {
    return BVPVoiceControlViewVistra::make(*BVPVoiceControlCommandPreferencesViewController::defaultViewController().model());
}

// One line per built page: the panel and its factory.
struct BVPRegistryPageFactory {
    BVPPanel::Value panel;
    QWidget* (*make)();
};
constexpr BVPRegistryPageFactory kRegistryPageFactories[] = {
    {BVPPanel::zoom, &zoomPage},
    {BVPPanel::hoverText, &hoverTextPage},
    {BVPPanel::motion, &motionPage},
    {BVPPanel::display, &displayPage},
    {BVPPanel::personalVoice, &personalVoicePage},
    {BVPPanel::guestPass, &guestPassPage},
    {BVPPanel::avs, &adaptiveVoiceShortcutsPage},
    {BVPPanel::ovik, &ovikPage},
    {BVPPanel::shortcut, &shortcutPage},
    {BVPPanel::narraLine, &narraLinePage},
    {BVPPanel::descriptions, &descriptionsPage},
    {BVPPanel::audio, &audioPage},
    {BVPPanel::keyboard, &keyboardPage},
    {BVPPanel::spokenContent, &spokenContentPage},
    {BVPPanel::captions, &captionsPage},
    {BVPPanel::systemTranscription, &liveCaptionsPage},
    {BVPPanel::voiceControl, &voiceControlPage},
    {BVPPanel::liveSpeech, &liveSpeechPage},
    {BVPPanel::rtt, &rttPage},
    {BVPPanel::nameRecognition, &nameRecognitionPage},
    {BVPPanel::hearingAids, &hearingAidsPage},
    {BVPPanel::pointerControl, &pointerControlPage},
};

// What the registry made under one installed services: the zoom controller
// and the pages. The pages go before the controller whose models they show.
struct BVPRegistryServicesState {
    std::unique_ptr<BVPZoomViewController> zoomController;
    std::unique_ptr<BVPAudioViewController> audioController;
    std::unique_ptr<BVPMotionViewModel> motionModel;  // the motion page has no controller
    std::unique_ptr<BVPAdaptiveVoiceShortcutsViewModel> avsModel;  // nor the vocal-shortcuts page
    std::unique_ptr<BVPOvikViewController> ovikController;
    std::unique_ptr<BVPShortcutViewController> shortcutController;
    std::unique_ptr<BVPDisplayViewController> displayController;
    std::unique_ptr<BVPNarraLineViewController> narraLineController;
    std::unique_ptr<BVPDescriptionsViewController> descriptionsController;
    std::unique_ptr<BVPKeyboardAccessViewController> keyboardAccessController;
    std::unique_ptr<BVPPhysicalKeyboardViewController> physicalKeyboardController;
    std::unique_ptr<BVPVirtualKeyboardViewController> virtualKeyboardController;
    std::unique_ptr<BVPSpokenContentViewController> spokenContentController;
    std::unique_ptr<BVPCaptioningViewController> captionsController;
    std::unique_ptr<BVPSystemTranscriptionViewController> liveCaptionsController;
    std::unique_ptr<BVPLiveSpeechViewModel> liveSpeechModel;  // the live-speech page has no controller
    std::unique_ptr<BVPRTTViewController> rttController;
    std::unique_ptr<BVPHearingAidsViewController> hearingAidsController;
    std::unique_ptr<BVPPointerControlViewController> pointerControlController;
    QHash<int, QPointer<QWidget>> views;

    ~BVPRegistryServicesState() {
        for (const QPointer<QWidget>& view : std::as_const(views)) delete view.data();
    }
};

BVPRegistryServicesState& registryState() { return Platform::perServices<BVPRegistryServicesState>(); }

// The motion model reads its settings when made, and itself follows changes.
QWidget* motionPage() {
    BVPRegistryServicesState& state = registryState();
    if (!state.motionModel) state.motionModel = std::make_unique<BVPMotionViewModel>();
    return BVPMotionViewVistra::make(*state.motionModel);
}

// The vocal-shortcuts model reads the taught shortcuts when made.
QWidget* adaptiveVoiceShortcutsPage() {
    return BVPAdaptiveVoiceShortcutsVistra::make(BrivelPrefClass::adaptiveVoiceShortcutsModel());
}

// The voice-assistant controller reads when made and listens for nothing.
QWidget* ovikPage() { return BVPOvikViewVistra::make(*BrivelPrefClass::ovikController().model()); }

// The accessibility-shortcut controller reads when made and follows the
// assistive-control and pointer-control settings.
QWidget* shortcutPage() {
    BVPRegistryServicesState& state = registryState();
    if (!state.shortcutController) state.shortcutController = std::make_unique<BVPShortcutViewController>();
    return BVPShortcutViewVistra::make(*state.shortcutController->model());
}

// The audio controller reads what the page shows, then the page is built
// around its model.
QWidget* audioPage() {
    BVPAudioViewController& controller = BrivelPrefClass::audioController();
    controller.readPreferences(nullptr);
    return BVPAudioViewVistra::make(*controller.model());
}

// The hearing-devices controller follows Bluetooth and the devices itself;
// reading again only updates the Bluetooth switch.
QWidget* hearingAidsPage() {
    BVPHearingAidsViewController& controller = BrivelPrefClass::hearingAidsController();
    controller.readPreferences(nullptr);
    return BVPHearingAidsViewVistra::make(*controller.model());
}

// The spoken-content controller reads its switches when made and follows
// the speech settings from then on.
QWidget* spokenContentPage() {
    return BVPSpokenContentViewVistra::make(BrivelPrefClass::spokenContentController().model());
}

// The captions controller reads when made; the page shows its model.
QWidget* captionsPage() {
    BVPRegistryServicesState& state = registryState();
    if (!state.captionsController) state.captionsController = std::make_unique<BVPCaptioningViewController>();
    return BVPCaptioningViewVistra::make(*state.captionsController->model());
}

// The live-captions controller reads when made; the page shows its model.
QWidget* liveCaptionsPage() {
    BVPRegistryServicesState& state = registryState();
    if (!state.liveCaptionsController)
        state.liveCaptionsController = std::make_unique<BVPSystemTranscriptionViewController>();
    return BVPSystemTranscriptionViewVistra::make(*state.liveCaptionsController->model());
}

// The live-speech model reads the store when made; the page shows it.
QWidget* liveSpeechPage() { return BVPLiveSpeechViewVistra::make(BrivelPrefClass::liveSpeechModel()); }

// The real-time-text controller reads when made and follows its two
// system-wide notifications; the page shows its model.
QWidget* rttPage() {
    BVPRegistryServicesState& state = registryState();
    if (!state.rttController) state.rttController = std::make_unique<BVPRTTViewController>();
    return BVPRTTViewVistra::make(*state.rttController->model());
}
} // namespace

BVPSpokenContentViewController& BrivelPrefClass::spokenContentController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.spokenContentController)
        state.spokenContentController = std::make_unique<BVPSpokenContentViewController>();
    return *state.spokenContentController;
}

BVPZoomViewController& BrivelPrefClass::zoomController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.zoomController) state.zoomController = std::make_unique<BVPZoomViewController>();
    return *state.zoomController;
}

BVPAdaptiveVoiceShortcutsViewModel& BrivelPrefClass::adaptiveVoiceShortcutsModel() {
    BVPRegistryServicesState& state = registryState();
    if (!state.avsModel) state.avsModel = std::make_unique<BVPAdaptiveVoiceShortcutsViewModel>();
    return *state.avsModel;
}

BVPLiveSpeechViewModel& BrivelPrefClass::liveSpeechModel() {
    BVPRegistryServicesState& state = registryState();
    if (!state.liveSpeechModel) state.liveSpeechModel = std::make_unique<BVPLiveSpeechViewModel>();
    return *state.liveSpeechModel;
}

BVPOvikViewController& BrivelPrefClass::ovikController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.ovikController) state.ovikController = std::make_unique<BVPOvikViewController>();
    return *state.ovikController;
}

BVPDisplayViewController& BrivelPrefClass::displayController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.displayController) state.displayController = std::make_unique<BVPDisplayViewController>();
    return *state.displayController;
}

BVPNarraLineViewController& BrivelPrefClass::narraLineController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.narraLineController) state.narraLineController = std::make_unique<BVPNarraLineViewController>();
    return *state.narraLineController;
}

BVPDescriptionsViewController& BrivelPrefClass::descriptionsController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.descriptionsController) state.descriptionsController = std::make_unique<BVPDescriptionsViewController>();
    return *state.descriptionsController;
}

BVPAudioViewController& BrivelPrefClass::audioController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.audioController) state.audioController = std::make_unique<BVPAudioViewController>();
    return *state.audioController;
}

BVPKeyboardAccessViewController& BrivelPrefClass::keyboardAccessController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.keyboardAccessController) state.keyboardAccessController = std::make_unique<BVPKeyboardAccessViewController>();
    return *state.keyboardAccessController;
}

BVPPhysicalKeyboardViewController& BrivelPrefClass::physicalKeyboardController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.physicalKeyboardController)
        state.physicalKeyboardController = std::make_unique<BVPPhysicalKeyboardViewController>();
    return *state.physicalKeyboardController;
}

BVPVirtualKeyboardViewController& BrivelPrefClass::virtualKeyboardController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.virtualKeyboardController)
        state.virtualKeyboardController = std::make_unique<BVPVirtualKeyboardViewController>();
    return *state.virtualKeyboardController;
}

BVPPointerControlViewController& BrivelPrefClass::pointerControlController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.pointerControlController)
        state.pointerControlController = std::make_unique<BVPPointerControlViewController>();
    return *state.pointerControlController;
}

QWidget* BrivelPrefClass::getView(BVPPanel panel) {
    BVLOG_INFO() << "BrivelPrefs: getView for: " << panel.rawValue();
    QPointer<QWidget>& view = registryState().views[int(BVPPanel::Value(panel))];
    if (!view) view = makePage(panel);
    return view;
}

QWidget* BrivelPrefClass::makePage(BVPPanel panel) {
    for (const BVPRegistryPageFactory& factory : kRegistryPageFactories)
        if (factory.panel == BVPPanel::Value(panel)) return factory.make();
    return unavailablePage(panel);
}

BVPHearingAidsViewController& BrivelPrefClass::hearingAidsController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.hearingAidsController) state.hearingAidsController = std::make_unique<BVPHearingAidsViewController>();
    return *state.hearingAidsController;
}
