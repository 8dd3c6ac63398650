/*
 * Wraps the switch-control page's body in a new hosting widget that observes the model; a null or
 * differently typed model gives no widget.
 */
#include "Pages/SwitchControl/BVPSwitchControlViewGenerator.h"

#include "Pages/SwitchControl/BVPSwitchControlViewVistra.h"
#include "Vistra/HostingWidget.h"

QWidget* BVPSwitchControlViewGenerator::viewWithModel(QObject* model) {
    auto* switchModel = dynamic_cast<BVPSwitchControlViewModel*>(model);
    if (!switchModel) return nullptr;
    const BVPSwitchControlViewVistra page{*switchModel};
    return new Vistra::HostingWidget([page] { return page.body(); }, {switchModel});
}
