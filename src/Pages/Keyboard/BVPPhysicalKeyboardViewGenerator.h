#pragma once

class QObject;
class QWidget;

// Builds the physical-keyboard section in a hosting widget of its own, for
// the controller's view.
class BVPPhysicalKeyboardViewGenerator {
public:
    // model is the physical-keyboard model; the caller owns the widget.
    static QWidget* viewWithModel(QObject* model);
};
