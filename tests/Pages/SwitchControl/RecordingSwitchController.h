/*
 * Implements the switch-control page's delegate by writing down the name of each callback in order
 * of arrival, and the number too where a callback carries one. It changes no settings and sends
 * nothing back, so a test sees just what the page sent. All the overrides go through note or
 * noteValue, which keep the two lists consistent.
 */
#pragma once

#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"

#include <QList>
#include <QObject>
#include <QStringList>

// A page controller that records the actions the switch-control page sends.
class RecordingSwitchController : public QObject, public BVPSwitchControlViewModelDelegate {
public:
    // Public and never emptied here, so a test that checks several steps can clear it between
    // them.
    QStringList calls;
    // Holds numbers only, so its positions do not match those in calls. After toggleEnableSwitch
    // and setCoalesceInterval(0.5), calls has two entries and values has one, at index 0.
    QList<double> values;
    void note(const char* name) { calls << name; }
    // Name and number are added together, so the first number belongs to the first value-carrying
    // callback in calls, the second to the second, and so on.
    void noteValue(const char* name, double v) {
        calls << name;
        values << v;
    }
    // The object argument is ignored here and in the callbacks below, so the lists do not tell who
    // sent an action.
    void toggleEnableSwitch(QObject*) override { note("toggleEnableSwitch"); }
    void toggleHideAfterDelayEnabled(QObject*) override { note("toggleHideAfterDelayEnabled"); }
    void setHideAfterDelay(double v) override { noteValue("setHideAfterDelay", v); }
    void toggleEnableAutoScan(QObject*) override { note("toggleEnableAutoScan"); }
    void toggleAllowPlatformSwitching(QObject*) override { note("toggleAllowPlatformSwitching"); }
    void toggleHoverTextToolbarEnabled(QObject*) override { note("toggleHoverTextToolbarEnabled"); }
    void toggleAutoSpacing(QObject*) override { note("toggleAutoSpacing"); }
    void toggleAutoCapitalizationEnabled(QObject*) override { note("toggleAutoCapitalizationEnabled"); }
    // The select callbacks carry no choice, so the entry shows that a selection was reported but
    // not which one.
    void selectNavigationFeedback(QObject*) override { note("selectNavigationFeedback"); }
    void selectElementRestartOption(QObject*) override { note("selectElementRestartOption"); }
    void selectActionAfterSelectInAutoScanning(QObject*) override { note("selectActionAfterSelectInAutoScanning"); }
    void selectActionWhenMouseCursorReachesScreenEdge(QObject*) override { note("selectActionWhenMouseCursorReachesScreenEdge"); }
    void selectCursorSize(QObject*) override { note("selectCursorSize"); }
    void selectMouseMoveStyle(QObject*) override { note("selectMouseMoveStyle"); }
    void selectAutoScanCycle(QObject*) override { note("selectAutoScanCycle"); }
    void setMinimumPressDuration(double v) override { noteValue("setMinimumPressDuration", v); }
    void setCoalesceInterval(double v) override { noteValue("setCoalesceInterval", v); }
    void setMinimumPressBeforeRepeatDuration(double v) override { noteValue("setMinimumPressBeforeRepeatDuration", v); }
    void setSweepingCursorSpeed(double v) override { noteValue("setSweepingCursorSpeed", v); }
    void setFirstItemDelay(double v) override { noteValue("setFirstItemDelay", v); }
    void pressSwitchAdd(QObject*) override { note("pressSwitchAdd"); }
    void pressSwitchRemove(QObject*) override { note("pressSwitchRemove"); }
    void pressSwitchOptions(QObject*) override { note("pressSwitchOptions"); }
    void setAutoScanPanelStepInterval(double v) override { noteValue("setAutoScanPanelStepInterval", v); }
    void setAutoScanElementStepInterval(double v) override { noteValue("setAutoScanElementStepInterval", v); }
    void pressOpenPanelEditor(QObject*) override { note("pressOpenPanelEditor"); }
    void showAssistiveTypingKeyboardPreferences(QObject*) override { note("showAssistiveTypingKeyboardPreferences"); }
};
