#pragma once

#include "Framework/BVPModel.h"
#include "Platform/AssistantServices.h"

#include <optional>

// What the voice-assistant page's model and view ask of its controller.
class BVPOvikViewModelDelegate {
public:
    virtual ~BVPOvikViewModelDelegate() = default;
    virtual void pressTypeToOvik(QObject* sender) = 0;
    virtual void pressAtypicalSpeech(QObject* sender) = 0;
    virtual void pressOpenOvikPreferences(QObject* sender) = 0;
};

// The platform feature flag that turns on the generative-model watch.
enum class OvikUI { qox };

// Model of the voice-assistant page. The two switches tell the controller;
// the typing switch is hidden while the generative model is available
// (watched only under the OvikUI/qox flag), the atypical-speech switch
// shows only while its system feature switch is on.
class BVPOvikViewModel : public BVPModelOf<BVPOvikViewModelDelegate> {
    Q_OBJECT
public:
    explicit BVPOvikViewModel(QObject* parent = nullptr);

    Platform::Published<bool> typeToOvikVisible{this, true};
    BVField<bool> typeToOvikEnabled;
    Platform::Published<bool> atypicalSpeechVisible{this, false};
    BVField<bool> atypicalSpeech;

    // Shows or hides the typing switch for an availability, on a later turn
    // of the main queue (any thread may call it).
    void applyAvailability(std::optional<Platform::GenerativeModelAvailability> availability);

private:
    void startAvailabilityWatch();
};
