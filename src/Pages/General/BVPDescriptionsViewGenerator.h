#pragma once

class QObject;
class QWidget;

// Builds the descriptions page in a hosting widget of its own, for the controller's view.
class BVPDescriptionsViewGenerator {
public:
    // model is the descriptions page model; the caller owns the widget.
    static QWidget* viewWithModel(QObject* model);
};
