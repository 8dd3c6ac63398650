#pragma once

#include "Pages/Keyboard/BVPAppearanceViewModel.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVVirtualKeyboard.h"

#include <QColor>
#include <QString>
#include <vector>

// What the on-screen keyboard's model and view ask of their controller.
class BVPVirtualKeyboardViewModelDelegate {
public:
    virtual ~BVPVirtualKeyboardViewModelDelegate() = default;
    // The settings' actions.
    virtual void toggleEnableVirtualKeyboard() = 0;
    virtual void toggleHideAfterDelay() = 0;
    virtual void editHideAfterDelay() = 0;
    virtual void hideUITransparencySliderChanged() = 0;
    virtual void toggleUseClickKeySounds() = 0;
    virtual void selectMouseOption() = 0;
    virtual void toggleUseRightClick() = 0;
    virtual void toggleAutoSpacing() = 0;
    virtual void toggleAutoCapitalizationEnabled() = 0;
    virtual void topLeftCornerAction() = 0;
    virtual void bottomLeftCornerAction() = 0;
    virtual void topRightCornerAction() = 0;
    virtual void bottomRightCornerAction() = 0;
    virtual void toggleAllowHomePanelToFollowTriggeredHotCorner() = 0;
    virtual void selectDwellCursorColor() = 0;
    virtual void toggleEnableDwellInMenuExtra() = 0;
    virtual void toggleEnableDwellInPanels() = 0;
    virtual void toggleShowDwellActionsInHomePanel() = 0;
    virtual void toggleShowDwellActionsInMenuBar() = 0;
    virtual void toggleEnableZoom() = 0;
    virtual void editZoomDwellWaitTime() = 0;
    virtual void toggleHideProgressIndicators() = 0;
    virtual void selectDwellAction() = 0;
    virtual void toggleAutoRevertToLeftClick() = 0;
    virtual void editDefaultDwellWaitTime() = 0;
    virtual void editHomePanelDwellWaitTime() = 0;
    virtual void editDwellTolerance() = 0;
    virtual void editDwellRetriggerTolerance() = 0;
    virtual void pressOpenPanelEditor(QObject* sender) = 0;
    // Prepares the options (the controller's children, the appearances).
    virtual void displayOptions() = 0;
};

// The on-screen keyboard section and its options sheet: one field per
// setting, the fixed choices of its pickers and, from its base, the panel
// appearances. Every assignment of a setting outside updateProgrammatically()
// sends the controller its action, also of the value the field holds; the
// model never clamps (the controller does, and puts the clamped value back).
class BVPVirtualKeyboardViewModel
    : public BVPModelOf<BVPVirtualKeyboardViewModelDelegate, BVPAppearanceViewModel> {
    Q_OBJECT
public:    template <class T>
    using Setting = BVField<T>;

    explicit BVPVirtualKeyboardViewModel(QObject* parent = nullptr);

    Setting<bool> virtualKeyboardToggle;
    Platform::Published<bool> showVirtualKeyboardSheet{this, false};
    Setting<bool> toggleHideAfterDelay;
    Setting<double> hideUITransparency;
    Setting<double> hideAfterDelayValue;
    Setting<bool> toggleUseClickKeySounds;
    Setting<BVVirtualKeyboardMouseOption> selectMouseOption;
    Setting<bool> toggleUseRightClick;
    Setting<bool> automaticSpaces;
    Setting<bool> automaticCapitals;
    Setting<BVVirtualKeyboardAction> topLeftCornerPopUp;
    Setting<BVVirtualKeyboardAction> bottomLeftCornerPopUp;
    Setting<BVVirtualKeyboardAction> topRightCornerPopUp;
    Setting<BVVirtualKeyboardAction> bottomRightCornerPopUp;
    Setting<bool> allowHomePanelToFollowTriggeredHotCorner;
    const std::vector<BVVirtualKeyboardAction> dwellCornerActions{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Setting<bool> showDwellActionsInHomePanel;
    Setting<bool> enableDwellInMenuExtra;
    Setting<bool> enableDwellInPanels;
    Setting<bool> showDwellActionsInMenuBar;
    Setting<bool> zoomEnabled;
    Setting<double> zoomWaitTime;
    Setting<bool> hideProgressIndicators;
    Setting<BVVirtualKeyboardAction> dwellActionPopUp;
    const std::vector<BVVirtualKeyboardAction> dwellActions{2, 3, 5, 4, 6, 7, 8};
    Setting<bool> autoRevertToLeftClick;
    Setting<double> defaultWaitTime;
    Setting<double> homePanelWaitTime;
    Setting<double> tolerance;
    Setting<double> retriggerTolerance;
    const std::vector<BVDwellColorType> dwellColors{0, 1, 2, 3, 4, 5, 6};
    Setting<BVDwellColorType> selectedColor;

    // Has the controller prepare the options (its children, the appearances).
    void requestDisplayOptions();

    // The name key of an action ("" for an unknown one), of a cursor colour
    // ("global.default" for an unknown one), and the colour it shows.
    static QString dwellActionName(BVVirtualKeyboardAction action);
    static QString dwellColorName(BVDwellColorType color);
    static QColor dwellColor(BVDwellColorType color);
};
