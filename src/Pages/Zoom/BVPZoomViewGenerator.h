#pragma once

class QObject;
class QWidget;

// Builds the zoom page in a hosting widget of its own, for the controller's view.
class BVPZoomViewGenerator {
public:
    // model is the zoom page model; the caller owns the widget.
    static QWidget* viewWithModel(QObject* model);
};
