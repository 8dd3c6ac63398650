#pragma once

class QObject;
class QWidget;

// Builds the screen-reader page in a hosting widget of its own, for the controller's view.
class BVPNarraLineViewGenerator {
public:
    // model is the screen-reader page model; the caller owns the widget.
    static QWidget* viewWithModel(QObject* model);
};
