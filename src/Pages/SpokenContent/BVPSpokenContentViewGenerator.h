#pragma once

class QObject;
class QWidget;

// Builds the spoken-content page around its model, for the controller's own
// view (and so the legacy pane).
class BVPSpokenContentViewGenerator {
public:
    // model is the spoken-content page model; null for any other. The caller
    // owns the widget.
    static QWidget* viewWithModel(QObject* model);
};
