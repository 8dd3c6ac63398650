#pragma once

class QObject;
class QWidget;

// Builds the switch-control page in a hosting widget of its own, for the
// controller's view.
class BVPSwitchControlViewGenerator {
public:
    // model is the switch-control page model; the caller owns the widget.
    static QWidget* viewWithModel(QObject* model);
};
