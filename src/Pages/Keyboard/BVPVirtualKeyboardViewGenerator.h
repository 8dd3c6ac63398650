#pragma once

class QObject;
class QWidget;

// Builds the on-screen keyboard section in a hosting widget of its own, for
// the controller's view.
class BVPVirtualKeyboardViewGenerator {
public:
    // model is the on-screen keyboard model; the caller owns the widget.
    static QWidget* viewWithModel(QObject* model);
};
