#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavigationModel.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Platform/Simulated/RecordingVisualsAgent.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "ZoomDisplaysFixture.h"

#include <QUndoStack>
#include <memory>

// The zoom page controller on scripted displays and a recording visuals
// agent, and the zoom page as the registry builds it (the controller reads
// what the page shows, then the page is built), shown offscreen.
class ZoomPageTest : public ZoomDisplaysTest {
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
        BVPZoomViewModel& m = model();
        const BVPZoomViewVistra page(m);
        _page.reset(BVPPanelView::make(BVPPanel::zoom, page.content()));
        _page->setUndoStack(&undo);
        _page->resize(600, 700);
        _page->show();
        BrivelPrefClassExtend::shared().setInternalWindow(_page.get());
        settle();
        return Vistra::Inspector(*_page);
    }
    Vistra::HostingWidget& page() { return *_page; }
    // As the settings object's reveal leaves it for a shown page.
    void reveal(const QString& lowerCasedKey) {
        auto& nav = NavigationModel::shared();
        nav.elementKeyToRevealMain = lowerCasedKey.section(u'.', 0, 0);
        nav.elementKeyToReveal = lowerCasedKey;
        settle();
    }
    void settle() { scheduler().runUntilIdle(); }

    void TearDown() override {
        _page.reset();
        _controller.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        auto& nav = NavigationModel::shared();
        nav.elementKeyToReveal = QString();
        nav.elementKeyToRevealMain = QString();
        nav.setPanelNavigationPath({});
    }

    QUndoStack undo;

private:
    std::unique_ptr<BVPZoomViewController> _controller;
    std::unique_ptr<Vistra::HostingWidget> _page;
};
