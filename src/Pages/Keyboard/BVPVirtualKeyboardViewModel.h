#pragma once

#include "Pages/Keyboard/BVPAppearanceViewModel.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVVirtualKeyboard.h"

#include <QColor>
#include <QString>
#include <vector>

class BVPVirtualKeyboardViewController;

// The on-screen keyboard section and its options sheet: one field per
// setting, the fixed choices of its pickers and, from its base, the panel
// appearances. Every assignment of a setting outside updateProgrammatically()
// sends the controller its action, also of the value the field holds; the
// model never clamps (the controller does, and puts the clamped value back).
class BVPVirtualKeyboardViewModel : public BVPAppearanceViewModel {
    Q_OBJECT
public:
    using Controller = BVPVirtualKeyboardViewController;
    template <class T>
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

    // The controller (weak); null once it has gone.
    BVPVirtualKeyboardViewController* controller() const;
    // Has the controller prepare the options (its children, the appearances).
    void requestDisplayOptions();

    // The name key of an action ("" for an unknown one), of a cursor colour
    // ("global.default" for an unknown one), and the colour it shows.
    static QString dwellActionName(BVVirtualKeyboardAction action);
    static QString dwellColorName(BVDwellColorType color);
    static QColor dwellColor(BVDwellColorType color);

private:
    template <class T>
    std::function<void(const T&)> action(void (Controller::*method)());
};
