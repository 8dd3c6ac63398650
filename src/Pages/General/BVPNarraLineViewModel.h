#pragma once

#include "Framework/BVPModel.h"

#include <QString>
#include <optional>

class QObject;

// What the screen-reader page asks of its controller.
class BVPNarraLineViewModelDelegate {
public:
    virtual ~BVPNarraLineViewModelDelegate() = default;
    virtual void enableNarraLine(QObject* sender) = 0;
    virtual void pressOpenNarraLineTraining(QObject* sender) = 0;
    virtual void pressOpenNarraLineUtility(QObject* sender) = 0;
};

// Model of the screen-reader page. Only the switch tells the controller; the
// hint is the controller's to set.
class BVPNarraLineViewModel : public BVPModelOf<BVPNarraLineViewModelDelegate> {
    Q_OBJECT
public:
    explicit BVPNarraLineViewModel(QObject* parent = nullptr) : BVPModelOf(parent) {}

    // The hint under the switch: how to turn the screen reader on or off from anywhere.
    Platform::Published<std::optional<QString>> narraLineToggleText{this, std::nullopt};
    BVField<bool> narraLineToggle{this, false, tells(&Delegate::enableNarraLine)};

    // What a footer button could not do, said in an alert until it is
    // dismissed (empty: nothing to say).
    Platform::Published<QString> unavailableNotice{this, QString()};

    // The footer buttons: they reach the controller while it is there.
    void openTraining() const;
    void openUtility() const;
};
