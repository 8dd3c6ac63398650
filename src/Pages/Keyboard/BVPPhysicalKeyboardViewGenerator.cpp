/*
 * Hosts the section over the given object, which the widget also observes; null or an object that
 * is not the physical-keyboard model gives null.
 */
#include "Pages/Keyboard/BVPPhysicalKeyboardViewGenerator.h"

#include "Pages/Keyboard/BVPPhysicalKeyboardViewVistra.h"
#include "Vistra/HostingWidget.h"

QWidget* BVPPhysicalKeyboardViewGenerator::viewWithModel(QObject* model) {
    auto* physicalModel = dynamic_cast<BVPPhysicalKeyboardViewModel*>(model);
    if (!physicalModel) return nullptr;
    const BVPPhysicalKeyboardViewVistra section{*physicalModel};
    return new Vistra::HostingWidget([section] { return section.body(); }, {physicalModel});
}
