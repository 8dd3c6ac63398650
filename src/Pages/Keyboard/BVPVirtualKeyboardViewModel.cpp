#include "Pages/Keyboard/BVPVirtualKeyboardViewModel.h"

#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"

namespace {
constexpr BVFieldTells kVirtualKeyboardEvery = BVFieldTells::onEveryAssignment;
} // namespace

using VKController = BVPVirtualKeyboardViewController;
using VKAction = BVVirtualKeyboardAction;

BVPVirtualKeyboardViewModel::BVPVirtualKeyboardViewModel(QObject* parent)
    : BVPAppearanceViewModel(parent),
      virtualKeyboardToggle(this, false, action<bool>(&VKController::toggleEnableVirtualKeyboard), kVirtualKeyboardEvery),
      toggleHideAfterDelay(this, true, action<bool>(&VKController::toggleHideAfterDelay), kVirtualKeyboardEvery),
      hideUITransparency(this, 0.5, action<double>(&VKController::hideUITransparencySliderChanged), kVirtualKeyboardEvery),
      hideAfterDelayValue(this, 30.0, action<double>(&VKController::editHideAfterDelay), kVirtualKeyboardEvery),
      toggleUseClickKeySounds(this, true, action<bool>(&VKController::toggleUseClickKeySounds), kVirtualKeyboardEvery),
      selectMouseOption(this, 0, action<BVVirtualKeyboardMouseOption>(&VKController::selectMouseOption),
                        kVirtualKeyboardEvery),
      toggleUseRightClick(this, false, action<bool>(&VKController::toggleUseRightClick), kVirtualKeyboardEvery),
      automaticSpaces(this, true, action<bool>(&VKController::toggleAutoSpacing), kVirtualKeyboardEvery),
      automaticCapitals(this, true, action<bool>(&VKController::toggleAutoCapitalizationEnabled), kVirtualKeyboardEvery),
      topLeftCornerPopUp(this, 0, action<VKAction>(&VKController::topLeftCornerAction), kVirtualKeyboardEvery),
      bottomLeftCornerPopUp(this, 0, action<VKAction>(&VKController::bottomLeftCornerAction), kVirtualKeyboardEvery),
      topRightCornerPopUp(this, 0, action<VKAction>(&VKController::topRightCornerAction), kVirtualKeyboardEvery),
      bottomRightCornerPopUp(this, 0, action<VKAction>(&VKController::bottomRightCornerAction), kVirtualKeyboardEvery),
      allowHomePanelToFollowTriggeredHotCorner(
          this, true, action<bool>(&VKController::toggleAllowHomePanelToFollowTriggeredHotCorner), kVirtualKeyboardEvery),
      showDwellActionsInHomePanel(this, true, action<bool>(&VKController::toggleShowDwellActionsInHomePanel),
                                  kVirtualKeyboardEvery),
      enableDwellInMenuExtra(this, true, action<bool>(&VKController::toggleEnableDwellInMenuExtra), kVirtualKeyboardEvery),
      enableDwellInPanels(this, true, action<bool>(&VKController::toggleEnableDwellInPanels), kVirtualKeyboardEvery),
      showDwellActionsInMenuBar(this, true, action<bool>(&VKController::toggleShowDwellActionsInMenuBar),
                                kVirtualKeyboardEvery),
      zoomEnabled(this, true, action<bool>(&VKController::toggleEnableZoom), kVirtualKeyboardEvery),
      zoomWaitTime(this, 2.0, action<double>(&VKController::editZoomDwellWaitTime), kVirtualKeyboardEvery),
      hideProgressIndicators(this, true, action<bool>(&VKController::toggleHideProgressIndicators), kVirtualKeyboardEvery),
      dwellActionPopUp(this, 2, action<VKAction>(&VKController::selectDwellAction), kVirtualKeyboardEvery),
      autoRevertToLeftClick(this, true, action<bool>(&VKController::toggleAutoRevertToLeftClick), kVirtualKeyboardEvery),
      defaultWaitTime(this, 2.0, action<double>(&VKController::editDefaultDwellWaitTime), kVirtualKeyboardEvery),
      homePanelWaitTime(this, 2.0, action<double>(&VKController::editHomePanelDwellWaitTime), kVirtualKeyboardEvery),
      tolerance(this, 20.0, action<double>(&VKController::editDwellTolerance), kVirtualKeyboardEvery),
      retriggerTolerance(this, 20.0, action<double>(&VKController::editDwellRetriggerTolerance), kVirtualKeyboardEvery),
      selectedColor(this, 0, action<BVDwellColorType>(&VKController::selectDwellCursorColor), kVirtualKeyboardEvery) {}

template <class T>
std::function<void(const T&)> BVPVirtualKeyboardViewModel::action(void (Controller::*method)()) {
    return [this, method](const T&) {
        if (Controller* c = controller()) (c->*method)();
    };
}

BVPVirtualKeyboardViewController* BVPVirtualKeyboardViewModel::controller() const { return delegate<Controller>(); }

void BVPVirtualKeyboardViewModel::requestDisplayOptions() {
    if (Controller* c = controller()) c->displayOptions();
}

QString BVPVirtualKeyboardViewModel::dwellActionName(BVVirtualKeyboardAction action) {
    static const char* const names[] = {"dwell.none",      "dwell.showHideAssistiveControlPanel",
                                        "dwell.pauseAction.dwellCorner", "dwell.leftClick",
                                        "dwell.rightClick", "dwell.doubleClick",
                                        "dwell.dragAndDrop", "dwell.scrollMenu",
                                        "dwell.optionsMenu"};
    if (action < 0 || action > 8) return {};
    return QString::fromLatin1(names[action]);
}

QString BVPVirtualKeyboardViewModel::dwellColorName(BVDwellColorType color) {
    static const char* const names[] = {"global.default",    "global.color.white", "global.color.blue",
                                        "global.color.red",  "global.color.green", "global.color.yellow",
                                        "global.color.orange"};
    if (color < 0 || color > 6) return QString::fromLatin1(names[0]);
    return QString::fromLatin1(names[color]);
}

QColor BVPVirtualKeyboardViewModel::dwellColor(BVDwellColorType color) { return BVDwellDisplayColor(color); }
