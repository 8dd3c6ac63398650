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
// agent, and the zoom page as the registry builds it (the controller reads
// what the page shows, then BVPZoomViewVistra::make), shown offscreen.
class ZoomPageTest : public PageTest<ZoomDisplaysTest> {
protected:
    BVZoomSettings& settings() { return BVZoomSettings::shared(); }
    Platform::RecordingVisualsAgent& agent() {
        return static_cast<Platform::RecordingVisualsAgent&>(services().visualsAgent());
    }

    BVPZoomViewController& controller() {
        if (!_controller) _controller = std::make_unique<BVPZoomViewController>();
        return *_controller;
    }
    BVPZoomViewModel& model() { return *controller().model(); }

    // The page in a window of its own, which the controller knows as the host window.
    Vistra::Inspector openPage() {
        controller().prepareForPage();
        return PageTest::openPage<BVPZoomViewVistra>(model());
    }
    Vistra::HostingWidget& page() { return pageWidget(); }

    // The page goes before the controller whose model it shows.
    void TearDown() override {
        PageTest::TearDown();
        _controller.reset();
    }

private:
    std::unique_ptr<BVPZoomViewController> _controller;
};
