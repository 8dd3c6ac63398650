/*
 * Binds each setting field to its start value and to the delegate action it sends, and turns
 * action and colour numbers into name keys. An assignment from the view thus becomes a call on the
 * controller, which reads the value back from the field. The start values last until the
 * controller's first read, which replaces them all. The picker lists in the header and the name
 * tables here share the same numbers, so the tables' order must not change on its own.
 */
#include "Pages/Keyboard/BVPVirtualKeyboardViewModel.h"

namespace {
// Shared by all the setting fields. Because even an unchanged value tells the controller, code
// that puts a value back must do so inside updateProgrammatically().
constexpr BVFieldTells kVirtualKeyboardEvery = BVFieldTells::onEveryAssignment;
} // namespace

using VKAction = BVVirtualKeyboardAction;

// Start values are raw numbers from the same tables: the corners begin at 0, "dwell.none", and the
// dwell action at 2, "dwell.pauseAction.dwellCorner", the first entry of its picker.
BVPVirtualKeyboardViewModel::BVPVirtualKeyboardViewModel(QObject* parent)
    : BVPModelOf(parent),
      virtualKeyboardToggle(this, false, tells(&Delegate::toggleEnableVirtualKeyboard), kVirtualKeyboardEvery),
      toggleHideAfterDelay(this, true, tells(&Delegate::toggleHideAfterDelay), kVirtualKeyboardEvery),
      hideUITransparency(this, 0.5, tells(&Delegate::hideUITransparencySliderChanged), kVirtualKeyboardEvery),
      hideAfterDelayValue(this, 30.0, tells(&Delegate::editHideAfterDelay), kVirtualKeyboardEvery),
      toggleUseClickKeySounds(this, true, tells(&Delegate::toggleUseClickKeySounds), kVirtualKeyboardEvery),
      selectMouseOption(this, 0, tells(&Delegate::selectMouseOption),
                        kVirtualKeyboardEvery),
      toggleUseRightClick(this, false, tells(&Delegate::toggleUseRightClick), kVirtualKeyboardEvery),
      automaticSpaces(this, true, tells(&Delegate::toggleAutoSpacing), kVirtualKeyboardEvery),
      automaticCapitals(this, true, tells(&Delegate::toggleAutoCapitalizationEnabled), kVirtualKeyboardEvery),
      topLeftCornerPopUp(this, 0, tells(&Delegate::topLeftCornerAction), kVirtualKeyboardEvery),
      bottomLeftCornerPopUp(this, 0, tells(&Delegate::bottomLeftCornerAction), kVirtualKeyboardEvery),
      topRightCornerPopUp(this, 0, tells(&Delegate::topRightCornerAction), kVirtualKeyboardEvery),
      bottomRightCornerPopUp(this, 0, tells(&Delegate::bottomRightCornerAction), kVirtualKeyboardEvery),
      allowHomePanelToFollowTriggeredHotCorner(
          this, true, tells(&Delegate::toggleAllowHomePanelToFollowTriggeredHotCorner), kVirtualKeyboardEvery),
      showDwellActionsInHomePanel(this, true, tells(&Delegate::toggleShowDwellActionsInHomePanel),
                                  kVirtualKeyboardEvery),
      enableDwellInMenuExtra(this, true, tells(&Delegate::toggleEnableDwellInMenuExtra), kVirtualKeyboardEvery),
      enableDwellInPanels(this, true, tells(&Delegate::toggleEnableDwellInPanels), kVirtualKeyboardEvery),
      showDwellActionsInMenuBar(this, true, tells(&Delegate::toggleShowDwellActionsInMenuBar),
                                kVirtualKeyboardEvery),
      zoomEnabled(this, true, tells(&Delegate::toggleEnableZoom), kVirtualKeyboardEvery),
      zoomWaitTime(this, 2.0, tells(&Delegate::editZoomDwellWaitTime), kVirtualKeyboardEvery),
      hideProgressIndicators(this, true, tells(&Delegate::toggleHideProgressIndicators), kVirtualKeyboardEvery),
      dwellActionPopUp(this, 2, tells(&Delegate::selectDwellAction), kVirtualKeyboardEvery),
      autoRevertToLeftClick(this, true, tells(&Delegate::toggleAutoRevertToLeftClick), kVirtualKeyboardEvery),
      defaultWaitTime(this, 2.0, tells(&Delegate::editDefaultDwellWaitTime), kVirtualKeyboardEvery),
      homePanelWaitTime(this, 2.0, tells(&Delegate::editHomePanelDwellWaitTime), kVirtualKeyboardEvery),
      tolerance(this, 20.0, tells(&Delegate::editDwellTolerance), kVirtualKeyboardEvery),
      retriggerTolerance(this, 20.0, tells(&Delegate::editDwellRetriggerTolerance), kVirtualKeyboardEvery),
      selectedColor(this, 0, tells(&Delegate::selectDwellCursorColor), kVirtualKeyboardEvery) {}

void BVPVirtualKeyboardViewModel::requestDisplayOptions() {
    // Without a delegate the request does nothing.
    if (Delegate* d = delegate()) d->displayOptions();
}

// The action is the index into the table: 4 gives "dwell.rightClick", 5 "dwell.doubleClick". The
// dwell picker lists 5 before 4, which changes the order shown but not the numbers.
QString BVPVirtualKeyboardViewModel::dwellActionName(BVVirtualKeyboardAction action) {
    static const char* const names[] = {"dwell.none",      "dwell.showHideAssistiveControlPanel",
                                        "dwell.pauseAction.dwellCorner", "dwell.leftClick",
                                        "dwell.rightClick", "dwell.doubleClick",
                                        "dwell.dragAndDrop", "dwell.scrollMenu",
                                        "dwell.optionsMenu"};
    // The upper bound belongs to the nine names above and must move with them; -1 and 9 both give
    // an empty string.
    if (action < 0 || action > 8) return {};
    return QString::fromLatin1(names[action]);
}

QString BVPVirtualKeyboardViewModel::dwellColorName(BVDwellColorType color) {
    static const char* const names[] = {"global.default",    "global.color.white", "global.color.blue",
                                        "global.color.red",  "global.color.green", "global.color.yellow",
                                        "global.color.orange"};
    // Unlike an unknown action, an unknown colour still gets a name: 7 lies past the seven entries
    // and gives "global.default".
    if (color < 0 || color > 6) return QString::fromLatin1(names[0]);
    return QString::fromLatin1(names[color]);
}

QColor BVPVirtualKeyboardViewModel::dwellColor(BVDwellColorType color) { return BVDwellDisplayColor(color); }

#include "moc_BVPVirtualKeyboardViewModel.cpp"
