#pragma once

#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPHeadMouseViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/MotionTracker.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Platform/Support/BVSwitchControl.h"

#include <memory>

// Switches of pointer control, and a head-pointer controller set up as the
// page controller sets it up, for the head-pointer tests.

inline BVSwitchDescription headPointerMouseButton(int button) {
    return {{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton}, {BVSwitchValueKey, button}};
}

inline BVUserSwitch headPointerUserSwitch(BVUserSwitch::Kind kind, const QString& uuid, unsigned actionType,
                                          unsigned action, int buttonOrExpression) {
    BVUserSwitch s;
    s.kind = kind;
    s.uuid = uuid;
    s.actionType = actionType;
    s.action = action;
    if (kind == BVUserSwitch::Kind::hid) {
        s.hidDictionary = headPointerMouseButton(buttonOrExpression);
    } else {
        s.expression = unsigned(buttonOrExpression);
        s.customName = Platform::BVMotionTracker::expressionName(unsigned(buttonOrExpression));
    }
    return s;
}

inline BVUserSwitch headDeviceSwitch(const QString& uuid, unsigned actionType, unsigned action, int button) {
    return headPointerUserSwitch(BVUserSwitch::Kind::hid, uuid, actionType, action, button);
}

inline BVUserSwitch headExpressionSwitch(const QString& uuid, unsigned actionType, unsigned action, unsigned expression) {
    return headPointerUserSwitch(BVUserSwitch::Kind::expression, uuid, actionType, action, int(expression));
}

// The first expression the camera options list, its sensitivity now and
// another sensitivity it can take.
struct HeadPointerExpressionChange {
    unsigned expression;
    unsigned before;
    unsigned other;
};
inline HeadPointerExpressionChange headPointerExpressionChange() {
    const unsigned expression = BVPCameraOptionsWindowController::supportedExpressions().first().toUInt();
    const unsigned before = BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression);
    const QList<QVariant> levels = BVPCameraOptionsWindowController::supportedExpressionSensitivitiesAscending();
    return {expression, before, levels.first().toUInt() == before ? levels.last().toUInt() : levels.first().toUInt()};
}

// The controller as the page hosts it: declarative, the model's head-pointer
// link, its classic controls prepared and a caching read done.
struct HeadPointerHarness {
    Platform::ScriptedCameraList cameras;
    std::shared_ptr<Platform::BVMotionTrackingInputManager> manager;
    std::unique_ptr<BVPHeadMouseViewController> controller;

    BVPHeadMouseViewController& make(BVPPointerControlViewModel& model) {
        manager = std::make_shared<Platform::BVMotionTrackingInputManager>(std::nullopt, &cameras);
        controller = std::make_unique<BVPHeadMouseViewController>(manager);
        controller->set_model(&model);
        model.headPointerDelegate = controller.get();
        controller->viewWillAppear();
        controller->readPreferences(nullptr, true);
        return *controller;
    }
    // What the options sheet does before it shows the assignment sheet.
    void startAssigning(unsigned action) {
        controller->viewWillAppear();
        if (action == 0) controller->headMousePauseResumeAssign(nullptr);
        else controller->headMouseRecalibrateAssign(nullptr);
    }
    void capture(int button) {
        controller->deviceAssignmentWindowControllerDidUpdateDeviceAssignment(*controller->deviceAssignmentWindowController(),
                                                                             headPointerMouseButton(button));
    }
};
