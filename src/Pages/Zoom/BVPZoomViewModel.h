#pragma once

#include "Framework/BVPModel.h"
#include "Pages/Zoom/BVPHardwareDisplay.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Vistra/Binding.h"

#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <memory>


// What the zoom page and its model ask of the page controller.
class BVPZoomViewModelDelegate {
public:
    virtual ~BVPZoomViewModelDelegate() = default;
    // Stores the display chosen in the model as the zoom display.
    virtual void handleZoomDisplayOptionsSheetZoomDisplayPopUpButtonSelectionChange(QObject* sender) = 0;
    virtual void handleAdjustSizeAndLocationButtonPressed(QObject* sender) = 0;
    virtual void readPreferences(QObject* sender) = 0;
    // Two or more displays can host zoom and zoom is full screen.
    virtual bool _hasEnoughEligibleDisplaysForZoomDisplay() = 0;
    virtual QWidget* window() const = 0;
};

// The state the zoom page, its two sheets and its controller share. Most
// rows bind straight to the zoom settings object; the model adds the classic
// views the controller makes for the page, the display choice, the bounds of
// two advanced sliders and the flags of the page's sheets and alert.
class BVPZoomViewModel : public BVPModelOf<BVPZoomViewModelDelegate> {
public:
    using DisplayRef = std::shared_ptr<BVPHardwareDisplay>;

    explicit BVPZoomViewModel(QObject* parent = nullptr);

    Platform::Published<BVZoomSettings*> zoomSettings{this, &BVZoomSettings::shared()};
    // The scroll-gesture modifier field the controller made for the page.
    Platform::Published<QPointer<QComboBox>> scrollZoomModifiersPopUpButton{this};
    Platform::Published<bool> showAdvancedSheet{this, false};
    // The controller's display-arrangement view.
    Platform::Published<QPointer<QWidget>> zoomDisplayArrangeView{this};
    // The zoom shortcuts, one per line.
    Platform::Published<QString> zoomKeyComboInfo{this, QStringLiteral("---")};
    Platform::Published<bool> showGlowRailZoomOptions{this, false};
    Platform::Published<double> rapidZoomRangeMin{this, 1.0};
    Platform::Published<double> rapidZoomRangeMax{this, 40.0};
    Platform::Published<float> zoomMovementSpeedSliderMin{this, float(kZoomMovementSpeedSliderMinimum)};
    Platform::Published<float> zoomMovementSpeedSliderMax{this, float(kZoomMovementSpeedSliderMaximum)};
    Platform::Published<bool> showChooseDisplaySheet{this, false};
    Platform::Published<bool> showNoDisplaysAlert{this, false};
    // The any-display entry, then the displays zoom can use, in offer order.
    Platform::Published<BVPHardwareDisplayList> zoomAvailableDisplays{this};
    // The chosen display. Every assignment is announced, also of the display
    // already chosen, and outside updateProgrammatically() it is sent on to
    // the controller, which stores the choice.
    BVField<DisplayRef> zoomSelectedDisplay{
        this, nullptr, tells(&Delegate::handleZoomDisplayOptionsSheetZoomDisplayPopUpButtonSelectionChange),
        BVFieldTells::onEveryAssignment};

    // The speed of the advanced sheet's focus-movement slider: the slider's
    // maximum less the settings' movement delay. Setting it stores the delay
    // (nothing while updatingProgrammatically).
    float zoomMovementSpeed() const;
    void setZoomMovementSpeed(float speed);
    Vistra::Binding<float> zoomMovementSpeedBinding();
};
