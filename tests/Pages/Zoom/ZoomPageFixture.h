#pragma once

#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Platform/Simulated/RecordingVisualsAgent.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Support/PageFixture.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "ZoomDisplaysFixture.h"

#include <memory>

// The zoom page controller on scripted displays and a recording visuals
// agent, and the zoom page as the registry builds it (openRegisteredPage: the
// controller reads what the page shows, then BVPZoomViewVistra::make), shown
// offscreen.
class ZoomPageTest : public PageTest<ZoomDisplaysTest> {
protected:
    BVZoomSettings& settings() { return BVZoomSettings::shared(); }
    Platform::RecordingVisualsAgent& agent() {
        return static_cast<Platform::RecordingVisualsAgent&>(services().visualsAgent());
    }

    BVPZoomViewController& controller() { return registeredOwner<BVPZoomViewController>(); }
    BVPZoomViewModel& model() { return *controller().model(); }

    // The page in a window of its own, which the controller knows as the host window.
    Vistra::Inspector openPage() { return openRegisteredPage(BVPPanel::zoom); }
    Vistra::HostingWidget& page() { return pageWidget(); }
};
