#pragma once

#include "Framework/NavigationModel.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QUndoStack>
#include <memory>

// Hosts a view tree on screen (offscreen platform) under the test scheduler,
// with an undo stack, observing the navigation model and the given models.
class ControlsTest : public ServicesTest {
protected:
    void TearDown() override {
        _host.reset();
        resetNavigation();
    }
    Vistra::HostingWidget& host(Vistra::HostingWidget::Body body, std::vector<Platform::ObservableObject*> observed = {}) {
        observed.push_back(&NavigationModel::shared());
        observed.push_back(&NavigationModel::shared().revealState());
        _host = std::make_unique<Vistra::HostingWidget>(std::move(body), observed);
        _host->setUndoStack(&undo);
        _host->resize(400, 300);
        _host->show();
        settle();
        return *_host;
    }
    Vistra::Inspector inspect() { return Vistra::Inspector(*_host); }

    QUndoStack undo;
    std::unique_ptr<Vistra::HostingWidget> _host;
};
