/*
 * Hosts the zoom page's body in a widget; a null model or one of another type yields null.
 */
#include "Pages/Zoom/BVPZoomViewGenerator.h"

#include "Pages/Zoom/BVPZoomViewModel.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Vistra/HostingWidget.h"

QWidget* BVPZoomViewGenerator::viewWithModel(QObject* model) {
    auto* zoomModel = dynamic_cast<BVPZoomViewModel*>(model);
    if (!zoomModel) return nullptr;
    // The lambda copies this local, so the body can still be built after the function returns.
    const BVPZoomViewVistra page(*zoomModel);
    return new Vistra::HostingWidget([page] { return page.body(); },
                                     {page.model, page.zoomSettings});
}
