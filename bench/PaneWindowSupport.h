#pragma once

// The pane's window as the reveal benchmarks show it: a navigation stack
// over the shared navigation path, showing one page.

#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPPanel.h"
#include "Framework/NavigationModel.h"
#include "Vistra/Vistra.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// The window, sized and shown; page makes the view for panel when the path reaches it.
inline std::unique_ptr<Vistra::HostingWidget> paneWindowShowing(BVPPanel panel, std::function<Vistra::View()> page) {
    using namespace Vistra;
    Binding<QVariantList> path(
        &NavigationModel::shared(), [] {
            QVariantList values;
            for (BVPPanel p : NavigationModel::shared().panelNavigationPath()) values << p.rawValue();
            return values;
        },
        [](const QVariantList&) {});
    auto destination = [panel, page](const QVariant& value) {
        return value.toString() == panel.rawValue() ? page() : View();
    };
    auto window = std::make_unique<HostingWidget>(
        [path, destination] {
            return View(NavigationStack(path, Text(verbatim(QStringLiteral("Accessibility"))), destination));
        },
        std::vector<Platform::ObservableObject*>{&NavigationModel::shared()});
    window->resize(640, 720);
    window->show();
    return window;
}

// A page shown in the pane's window. The window hosts the page without
// owning it; this holder owns both and deletes the window, then the page.
// Made after the model the page observes, it goes before that model.
struct PaneWindowWithPage {
    std::unique_ptr<Vistra::HostingWidget> page;
    std::unique_ptr<Vistra::HostingWidget> window;
    PaneWindowWithPage(BVPPanel panel, Vistra::HostingWidget* made)
        : page(made), window(paneWindowShowing(panel, [made] { return Vistra::View(Vistra::Hosted(made)); })) {}
};

// Times reveals of key through the settings object in window, going back to
// the pane's root (not timed) before each; an error when the key's row is
// not on screen at the end.
template <class Environment>
void timeRevealsInPaneWindow(benchmark::State& state, Environment& environment, Vistra::HostingWidget& window,
                             const QString& key) {
    BrivelPrefSettings settings(NavigationModel::shared());
    for (auto _ : state) {
        state.PauseTiming();
        NavigationModel::shared().setPanelNavigationPath({});
        environment.settle();
        state.ResumeTiming();
        settings.revealElementForKey(key);
        environment.settle();
    }
    auto* row = window.findChild<QWidget*>(key);
    if (!row || !row->isVisible()) state.SkipWithError("the row was not revealed");
}
