#pragma once

#include "Platform/MotionTrackingInputManager.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;

// A pop-up of the cameras the motion-tracking input manager finds usable.
// Choosing one stores it as the head pointer's input configuration (through
// writes, which its camera options window gives it so that their Cancel
// takes the choice back).
class BVPCameraPickerViewController : public QWidget, public Platform::BVMotionTrackingInputManagerDelegate {
public:
    explicit BVPCameraPickerViewController(Platform::BVMotionTrackingInputManager& manager, QWidget* parent = nullptr);

    // Rebuilds the pop-up.
    void readPreferences();
    // The pop-up's action: stores the selected camera as the only preferred input.
    void changeInput();
    // Runs each store of a chosen camera; empty: it runs as it comes.
    std::function<void(const std::function<void()>&)> writes;

    QComboBox* popUpButton() const { return _popUpButton; }
    QLabel* labelTextField() const { return _label; }
    QHBoxLayout* labelTextFieldLeadingConstraint() const { return _labelLeadingConstriant; }

    void motionTrackingInputManagerUpdatedInputToUse(Platform::BVMotionTrackingInputManager& manager,
                                                     const std::optional<Platform::MotionTrackingInput>& input) override;
    void motionTrackingInputManagerUpdatedCompatibleInputs(Platform::BVMotionTrackingInputManager& manager,
                                                           const QList<Platform::MotionTrackingInput>& inputs) override;

private:
    void _updateInputPopup();
    // The selected item's camera as a one-element list; none for the placeholder.
    std::optional<QList<Platform::MotionTrackingInput>> selectedOrderedInputPreference() const;

    Platform::BVMotionTrackingInputManager& _motionTrackingInputManager;
    QComboBox* _popUpButton = nullptr;
    QLabel* _label = nullptr;
    QHBoxLayout* _labelLeadingConstriant = nullptr;
    QList<std::optional<Platform::MotionTrackingInput>> _itemInputs;  // the represented object of each item
    std::optional<Platform::MotionTrackingInput> _lastSelectedInput;
};
