#pragma once

class QObject;
class QWidget;

// Builds the voice-control page in a hosting widget of its own, for the controller's view.
class BVPVoiceControlViewGenerator {
public:
    // model is the voice-control page model; the caller owns the widget.
    static QWidget* viewWithModel(QObject* model);
};
