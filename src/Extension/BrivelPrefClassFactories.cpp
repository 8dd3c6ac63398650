#include "Controls/BVPPanelView.h"
#include "Extension/BrivelPrefClass.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/HoverText/BVPHoverTextViewVistra.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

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

QWidget* zoomPage() {
    BVPZoomViewController& controller = BrivelPrefClass::zoomController();
    controller.prepareForPage();
    const BVPZoomViewVistra page(*controller.model());
    return BVPPanelView::make(BVPPanel::zoom, page.content());
}

// The zoom controller's hover-text model.
QWidget* hoverTextPage() {
    BVPZoomViewController& controller = BrivelPrefClass::zoomController();
    controller.prepareForHoverTextPage();
    return BVPHoverTextViewVistra::make(*controller.hoverTextModel());
}
} // namespace

BVPZoomViewController& BrivelPrefClass::zoomController() {
    static auto* controller = new BVPZoomViewController;  // never released
    return *controller;
}

QWidget* BrivelPrefClass::makePage(BVPPanel panel) {
    switch (panel) {
    case BVPPanel::zoom: return zoomPage();
    case BVPPanel::hoverText: return hoverTextPage();
    default: return unavailablePage(panel);
    }
}
