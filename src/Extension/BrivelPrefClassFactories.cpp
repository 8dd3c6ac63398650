#include "Controls/BVPPanelView.h"
#include "Extension/BrivelPrefClass.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Display/BVPMotionViewModel.h"
#include "Pages/Display/BVPMotionViewVistra.h"
#include "Pages/General/BVPGuestPassVistra.h"
#include "Pages/General/BVPPersonalVoiceVistra.h"
#include "Pages/HoverText/BVPHoverTextViewVistra.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPCaptioningViewVistra.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"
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
QWidget* captionsPage();
QWidget* liveCaptionsPage();

// The personal-voice and guest pages have neither controller nor model.
QWidget* personalVoicePage() { return BVPPersonalVoiceVistra::make(); }
QWidget* guestPassPage() { return BVPGuestPassVistra::make(); }

// One line per built page: the panel and its factory.
struct BVPRegistryPageFactory {
    BVPPanel::Value panel;
    QWidget* (*make)();
};
constexpr BVPRegistryPageFactory kRegistryPageFactories[] = {
    {BVPPanel::zoom, &zoomPage},
    {BVPPanel::hoverText, &hoverTextPage},
    {BVPPanel::motion, &motionPage},
    {BVPPanel::personalVoice, &personalVoicePage},
    {BVPPanel::guestPass, &guestPassPage},
    {BVPPanel::captions, &captionsPage},
    {BVPPanel::systemTranscription, &liveCaptionsPage},
};

// What the registry made under one installed services: the zoom controller
// and the pages. The pages go before the controller whose models they show.
struct BVPRegistryServicesState {
    std::unique_ptr<BVPZoomViewController> zoomController;
    std::unique_ptr<BVPMotionViewModel> motionModel;  // the motion page has no controller
    std::unique_ptr<BVPCaptioningViewController> captionsController;
    std::unique_ptr<BVPSystemTranscriptionViewController> liveCaptionsController;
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
} // namespace

BVPZoomViewController& BrivelPrefClass::zoomController() {
    BVPRegistryServicesState& state = registryState();
    if (!state.zoomController) state.zoomController = std::make_unique<BVPZoomViewController>();
    return *state.zoomController;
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
