#pragma once

#include "Pages/Keyboard/BVPAppearanceViewModel.h"
#include "Pages/SwitchControl/BVPSwitchListEntry.h"

#include <QList>
#include <QStringList>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>

// What the switch-control page reports to its controller: one action per
// setting, with no sender, or (timings and the hide delay) with the new value.
class BVPSwitchControlViewModelDelegate {
public:
    virtual ~BVPSwitchControlViewModelDelegate() = default;
    virtual void toggleEnableSwitch(QObject* sender) = 0;
    virtual void toggleHideAfterDelayEnabled(QObject* sender) = 0;
    virtual void setHideAfterDelay(double seconds) = 0;
    virtual void toggleEnableAutoScan(QObject* sender) = 0;
    virtual void toggleAllowPlatformSwitching(QObject* sender) = 0;
    virtual void toggleHoverTextToolbarEnabled(QObject* sender) = 0;
    virtual void toggleAutoSpacing(QObject* sender) = 0;
    virtual void toggleAutoCapitalizationEnabled(QObject* sender) = 0;
    virtual void selectNavigationFeedback(QObject* sender) = 0;
    virtual void selectElementRestartOption(QObject* sender) = 0;
    virtual void selectActionAfterSelectInAutoScanning(QObject* sender) = 0;
    virtual void selectActionWhenMouseCursorReachesScreenEdge(QObject* sender) = 0;
    virtual void selectCursorSize(QObject* sender) = 0;
    virtual void selectMouseMoveStyle(QObject* sender) = 0;
    virtual void selectAutoScanCycle(QObject* sender) = 0;
    virtual void setMinimumPressDuration(double seconds) = 0;
    virtual void setCoalesceInterval(double seconds) = 0;
    virtual void setMinimumPressBeforeRepeatDuration(double seconds) = 0;
    virtual void setSweepingCursorSpeed(double seconds) = 0;
    virtual void setFirstItemDelay(double seconds) = 0;
    // The buttons under the switches table.
    virtual void pressSwitchAdd(QObject* sender) = 0;
    virtual void pressSwitchRemove(QObject* sender) = 0;
    virtual void pressSwitchOptions(QObject* sender) = 0;
    // The navigation-timing sheet passes the scan intervals on when their
    // row loses focus and on OK; the page's panel-editor and keyboard
    // buttons. None of these is a setting's action.
    virtual void setAutoScanPanelStepInterval(double) {}
    virtual void setAutoScanElementStepInterval(double) {}
    virtual void pressOpenPanelEditor(QObject*) {}
    virtual void showAssistiveTypingKeyboardPreferences(QObject*) {}
};

// Switch control's enumerations, as the support library stores them.
using BVSwitchControlNavigationFeedback = std::int64_t;  // 0 nothing, 1 speak, 2 sounds, 3 both
using BVSwitchControlRestartOption = std::int64_t;       // 0 next, 1 start of group, 2 top
using BVSwitchControlCursorSize = std::int64_t;          // 1 small, 2 medium, 3 large
using BVSwitchControlMouseMoveStyle = std::int64_t;      // 101 two stages, 102 three stages

// The switch-control page: every setting it shows, the ranges of its timing
// steppers, the switches and the selected one, the flags that enable rows
// and the two timing sheets' visibility. A setting assigned outside
// updateProgrammatically() sends the controller its action on every
// assignment, also of the value it holds; the model never clamps.
class BVPSwitchControlViewModel : public BVPModelOf<BVPSwitchControlViewModelDelegate, BVPAppearanceViewModel> {
    Q_OBJECT
public:
    template <class T>
    using Setting = BVField<T>;
    template <class T>
    using Value = Platform::Published<T>;

    explicit BVPSwitchControlViewModel(QObject* parent = nullptr);

    // The entries are the model's (it deletes the previous ones on replacement).
    Value<QList<BVPSwitchListEntry*>> switchEntries{this, {}};
    Value<std::optional<qint64>> selectedSwitchID{this, std::nullopt};
    // The selected entry: the first whose id is the selection; null for none.
    BVPSwitchListEntry* selectedProfileObject() const;
    // Replaces the entries (taking them over) and deletes the previous ones.
    void replaceSwitchEntries(QList<BVPSwitchListEntry*> entries);

    Value<bool> switchControlToggleAllowed{this, true};
    Setting<bool> switchControlToggle;
    Setting<bool> hideAfterInactivity;
    Setting<double> hideAfterInactivityDuration;
    Value<bool> automaticScanningAllowed{this, true};
    Setting<bool> automaticScanning;
    Value<bool> allowPlatformSwitchingAllowed{this, true};
    Setting<bool> allowPlatformSwitching;
    Setting<bool> hoverTextToolbarEnabled;
    Setting<bool> automaticSpaces;
    Setting<bool> automaticCapitals;
    Setting<BVSwitchControlNavigationFeedback> navigationFeedback;
    Setting<BVSwitchControlRestartOption> elementRestartOption;
    Setting<bool> resumeAutoScanningAfterSelect;
    Setting<bool> reverseMouseWhenReachingScreenEdge;
    Setting<BVSwitchControlCursorSize> cursorSize;
    Setting<BVSwitchControlMouseMoveStyle> pointerMoveStyle;
    Setting<std::int64_t> autoScanCycleCount;
    Value<bool> switchTimingSheetVisible{this, false};
    Value<double> switchTimingIncrement{this, 0.1};
    Value<double> holdBeforePerformDurationMin{this, 0.0};
    Value<double> holdBeforePerformDurationMax{this, 10.0};
    Setting<double> holdBeforePerformDuration;
    Value<double> coalesceIntervalMin{this, 0.0};
    Value<double> coalesceIntervalMax{this, 10.0};
    Setting<double> coalesceInterval;
    Value<double> holdBeforeRepeatDurationMin{this, 0.3};
    Value<double> holdBeforeRepeatDurationMax{this, 5.0};
    Setting<double> holdBeforeRepeatDuration;
    Value<bool> navigationTimingSheetVisible{this, false};
    Value<double> sweepingCursorIntervalMin{this, 0.0};
    Value<double> sweepingCursorIntervalMax{this, 100.0};
    Value<double> sweepingCursorIncrement{this, 1.0};
    Setting<double> sweepingCursorInterval;
    Value<double> autoScanPanelIntervalMin{this, 0.05};
    Value<double> autoScanPanelIntervalMax{this, 25.0};
    Value<double> autoScanPanelIntervalIncrement{this, 0.05};
    Value<double> autoScanPanelInterval{this, 1.0};
    Value<double> autoScanElementIntervalMin{this, 0.05};
    Value<double> autoScanElementIntervalMax{this, 25.0};
    Value<double> autoScanElementIntervalIncrement{this, 0.05};
    Value<double> autoScanElementInterval{this, 1.0};
    Value<double> firstItemDelayMin{this, 0.0};
    Value<double> firstItemDelayMax{this, 10.0};
    Value<double> firstItemDelayIncrement{this, 0.1};
    Setting<double> firstItemDelay;
    // The timing keys management forces: their rows show the forced value
    // (at the nearer end of the row's range) and are locked.
    Value<QStringList> forcedTimingKeys{this, {}};
    bool isTimingForced(const char* key) const { return forcedTimingKeys.get().contains(QLatin1String(key)); }

    // Label keys of the pickers' values; empty for a value not listed.
    static QString navigationFeedbackName(BVSwitchControlNavigationFeedback value);
    static QString elementRestartOptionName(BVSwitchControlRestartOption value);
    static QString cursorSizeName(BVSwitchControlCursorSize value);
    static QString pointerMoveStyleName(BVSwitchControlMouseMoveStyle value);
};
