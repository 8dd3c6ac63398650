#pragma once

class QObject;
class QWidget;

// Builds the full-keyboard-access section in a hosting widget of its own, for
// the controller's view.
class BVPKeyboardAccessViewGenerator {
public:
    // model is the full-keyboard-access model; the caller owns the widget.
    static QWidget* viewWithModel(QObject* model);
};
