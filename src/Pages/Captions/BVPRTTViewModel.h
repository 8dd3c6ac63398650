#pragma once

#include "Framework/BVPModel.h"

#include <QString>

// What the real-time-text page model tells its controller: the user changed a setting.
class BVPRTTViewModelDelegate {
public:
    virtual ~BVPRTTViewModelDelegate() = default;
    virtual void softwareRTTStateDidChange(QObject* sender) = 0;
    virtual void sendImmediatelyDidChange(QObject* sender) = 0;
    virtual void relayNumberDidChange(QObject* sender) = 0;
};

// The real-time-text page model: the controller reads the settings in, and
// each change the user makes tells it (outside updateProgrammatically).
class BVPRTTViewModel : public BVPModelOf<BVPRTTViewModelDelegate> {
    Q_OBJECT
public:
    explicit BVPRTTViewModel(QObject* parent = nullptr);

    Platform::Published<bool> softwareRTTIsSupported{this, false};
    BVField<bool> softwareRTTEnabled;
    BVField<bool> sendImmediatelyEnabled;
    BVField<QString> relayNumber;
};
