#pragma once

#include "Framework/BVPModel.h"

#include <QString>

// The real-time-text page model: the controller reads the settings in, and
// each change the user makes tells it (outside updateProgrammatically).
class BVPRTTViewModel : public BVPModel {
    Q_OBJECT
public:
    explicit BVPRTTViewModel(QObject* parent = nullptr);

    Platform::Published<bool> softwareRTTIsSupported{this, false};
    BVField<bool> softwareRTTEnabled;
    BVField<bool> sendImmediatelyEnabled;
    BVField<QString> relayNumber;
};
