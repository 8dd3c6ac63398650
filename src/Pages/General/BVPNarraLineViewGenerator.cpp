/*
 * Turns an untyped page model into a hosted widget, and gives null when the object is null or of
 * another type.
 */
#include "Pages/General/BVPNarraLineViewGenerator.h"

#include "Pages/General/BVPNarraLineViewModel.h"
#include "Pages/General/BVPNarraLineViewVistra.h"
#include "Vistra/HostingWidget.h"

QWidget* BVPNarraLineViewGenerator::viewWithModel(QObject* model) {
    auto* narraLineModel = dynamic_cast<BVPNarraLineViewModel*>(model);
    if (!narraLineModel) return nullptr;
    return BVPNarraLineViewVistra::make(*narraLineModel);
}
