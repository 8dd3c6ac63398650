/*
 * Hands a spoken-content model to the page's view builder; a null pointer or another model type
 * fails the cast and yields null.
 */
#include "Pages/SpokenContent/BVPSpokenContentViewGenerator.h"

#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"
#include "Vistra/HostingWidget.h"

QWidget* BVPSpokenContentViewGenerator::viewWithModel(QObject* model) {
    auto* spoken = dynamic_cast<BVPSpokenContentViewModel*>(model);
    return spoken ? BVPSpokenContentViewVistra::make(*spoken) : nullptr;
}
