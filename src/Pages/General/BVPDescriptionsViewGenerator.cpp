/*
 * Casts the given object to the descriptions model and builds its page; null or a model of another
 * type gives nullptr, which callers must expect.
 */
#include "Pages/General/BVPDescriptionsViewGenerator.h"

#include "Pages/General/BVPDescriptionsViewModel.h"
#include "Pages/General/BVPDescriptionsViewVistra.h"
#include "Vistra/HostingWidget.h"

QWidget* BVPDescriptionsViewGenerator::viewWithModel(QObject* model) {
    auto* descriptionsModel = dynamic_cast<BVPDescriptionsViewModel*>(model);
    if (!descriptionsModel) return nullptr;
    return BVPDescriptionsViewVistra::make(*descriptionsModel);
}
