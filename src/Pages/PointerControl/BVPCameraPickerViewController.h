#pragma once

#include "Platform/MotionTrackingInputManager.h"

#include <QList>
#include <QWidget>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;

// A pop-up of the cameras the motion-tracking input manager finds usable.
// Choosing one stores it as the head pointer's input configuration; the
// choice cached by a caching read can be put back with revert().
class BVPCameraPickerViewController : public QWidget, public Platform::BVMotionTrackingInputManagerDelegate {
public:
    explicit BVPCameraPickerViewController(Platform::BVMotionTrackingInputManager& manager, QWidget* parent = nullptr);

    // Rebuilds the pop-up; with cacheSettings, remembers the selected camera.
    void readPreferences(bool cacheSettings);
    // The pop-up's action: stores the selected camera as the only preferred input.
    void changeInput();
    // Selects and stores the cached camera again when another one is chosen now.
    void revert();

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
    std::optional<QList<Platform::MotionTrackingInput>> _cachedOrderedInputPreference;
    std::optional<Platform::MotionTrackingInput> _lastSelectedInput;
};
