#pragma once

// The zoom page as the benchmarks show it: built through its page entry
// around a controller's model, sized, shown and settled.

#include "BenchSupport.h"
#include "Pages/Zoom/BVPZoomViewModel.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Vistra/HostingWidget.h"

#include <memory>

inline std::unique_ptr<Vistra::HostingWidget> showZoomPage(BVPZoomViewModel& model, BenchServices& environment) {
    std::unique_ptr<Vistra::HostingWidget> page(BVPZoomViewVistra::make(model));
    page->resize(640, 720);
    page->show();
    environment.settle();
    return page;
}
