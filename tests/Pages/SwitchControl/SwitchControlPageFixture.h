#pragma once

#include "Pages/SwitchControl/BVPSwitchControlViewController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewVistra.h"
#include "Support/ClassicAlerts.h"
#include "Platform/Support/BVSwitchDescription.h"
#include "Support/PageFixture.h"

#include <QSize>
#include <memory>

// A stored single-key switch with a nickname.
inline BVSwitchDescription switchControlKeySwitch(const QString& name, int keyCode) {
    BVSwitchDescription d;
    bvSwitch_setTriggerType(d, BVSwitchTriggerSingleKey);
    bvSwitch_setSwitchValue(d, keyCode);
    bvSwitch_setNickname(d, name);
    return d;
}

// The switch-control page as the registry builds it, over the controller the
// registry keeps (made on first use), shown offscreen under the test scheduler.
class SwitchControlPageTest : public PageTest<> {
protected:
    BVPSwitchControlViewController& controller() { return registeredOwner<BVPSwitchControlViewController>(); }
    BVPSwitchControlViewModel& model() { return *controller().model(); }
    Vistra::Inspector showPage() { return openRegisteredPage(BVPPanel::switchControl, QSize(640, 900)); }
    QString alertText() { return shownAlertText(controller().shownAlert()); }
    bool pressAlertButton(const QString& title) {
        if (!clickAlertButton(controller().shownAlert(), title)) return false;
        settle();
        return true;
    }
};
