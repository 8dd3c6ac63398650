#pragma once

// A window with the pane's navigation stack over the shared navigation path,
// as the host shows it; the one page it knows comes from page().

#include "Framework/BVPPanel.h"
#include "Framework/NavigationModel.h"
#include "Vistra/Vistra.h"

#include <functional>
#include <memory>

inline std::unique_ptr<Vistra::HostingWidget> benchPaneWindow(BVPPanel panel, std::function<Vistra::View()> page) {
    using namespace Vistra;
    Binding<QVariantList> path(
        [] {
            QVariantList values;
            for (BVPPanel p : NavigationModel::shared().panelNavigationPath()) values << p.rawValue();
            return values;
        },
        [](const QVariantList&) {});
    const QString raw = panel.rawValue();
    auto destination = [raw, page](const QVariant& value) { return value.toString() == raw ? page() : View(); };
    auto window = std::make_unique<HostingWidget>(
        [path, destination] {
            return View(NavigationStack(path, Text(verbatim(QStringLiteral("Accessibility"))), destination));
        },
        std::vector<Platform::ObservableObject*>{&NavigationModel::shared()});
    window->resize(640, 720);
    window->show();
    return window;
}
