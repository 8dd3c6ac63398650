#pragma once

#include "Platform/Observable.h"
#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVZoom.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The zoom settings as one observable object, shared by the process.
//
// Every property is a published field holding what the store held when the
// object last read it. Setting a property (directly or through a binding)
// writes the store at once; a write the store refuses (management forces the
// key) puts the stored value back. The object re-reads every property when
// BVDomainNearLookSettingsDidChangeNotification arrives, from this process or
// another, so its one change signal fires for any zoom setting that changed.
//
// Each guard canSet… answers false while management forces its setting.
//
// An undo scope (beginUndoableModifications) records the value every setting
// had before its first write through this object; undoModifications writes
// those values back, commitUndoableModifications keeps the new ones. A begin
// while a scope is open keeps the open scope, so a sheet that sends begin each
// time it is rebuilt still undoes back to where it opened.
class BVZoomSettings : public Platform::ObservableObject {
    // First, so that the properties below can register with them.
    std::vector<std::function<void()>> _loaders;
    bool _loading = false;

public:
    template <class T>
    class Setting : public Platform::Published<T> {
    public:
        Setting(BVZoomSettings* owner, const char* key, T defaultValue)
            : Setting(owner, BVSetting<T>{key, BVNearLookSettingsDomain, defaultValue}) {}
        Setting(BVZoomSettings* owner, const BVSetting<T>& setting);
        using Platform::Published<T>::operator=;

        const BVSetting<T>& setting() const { return _setting; }
        const T& defaultValue() const { return _setting.defaultValue; }

    private:
        void load();
        void written(const T& value);
        BVZoomSettings* _owner;
        BVSetting<T> _setting;
    };

    class Guard : public Platform::Published<bool> {
    public:
        template <class T>
        Guard(BVZoomSettings* owner, const Setting<T>& guarded);

    private:
        using Platform::Published<bool>::set;
        using Platform::Published<bool>::operator=;
    };

    // The process-wide object, reading and writing the installed services'
    // store. When other services were installed since the last call it
    // listens on their distributed centre, drops any open undo scope and
    // re-reads everything.
    static BVZoomSettings& shared();

    Setting<bool> keyboardZoomEnabled{this, "zoomKeyboardZoomEnabled", false};
    Guard canSetKeyboardZoomEnabled{this, keyboardZoomEnabled};
    Setting<bool> scrollZoomEnabled{this, "zoomScrollZoomEnabled", false};
    Guard canSetScrollZoomEnabled{this, scrollZoomEnabled};
    Setting<bool> glowRailZoomEnabled{this, "zoomGlowRailZoomEnabled", false};
    Guard canSetGlowRailZoomEnabled{this, glowRailZoomEnabled};
    Setting<std::uint32_t> scrollZoomModifiers{this, "zoomScrollZoomModifiers", BVModifierControl};
    Guard canSetScrollZoomModifiers{this, scrollZoomModifiers};
    Setting<BVZoomMode> zoomMode{this, "zoomMode", BVZoomModeFullScreen};
    Guard canSetZoomMode{this, zoomMode};
    Setting<BVPanMode> zoomPanningMode{this, "zoomPanningMode", BVPanModeContinuous};
    Guard canSetZoomPanningMode{this, zoomPanningMode};
    Setting<bool> restoreZoomFactorOnStartup{this, "zoomRestoreZoomFactorOnStartup", false};
    Guard canSetRestoreZoomFactorOnStartup{this, restoreZoomFactorOnStartup};
    Setting<bool> invertColors{this, "zoomInvertColors", false};
    Guard canSetInvertColors{this, invertColors};
    Setting<bool> smoothImages{this, "zoomSmoothImages", true};
    Guard canSetSmoothImages{this, smoothImages};
    Setting<bool> flashScreenOnNotificationEnabled{this, "zoomFlashScreenOnNotificationEnabled", false};
    Guard canSetFlashScreenOnNotificationEnabled{this, flashScreenOnNotificationEnabled};
    Setting<bool> disableSpanDesk{this, "zoomDisableSpanDesk", false};
    Guard canSetDisableSpanDesk{this, disableSpanDesk};
    Setting<bool> keepZoomWindowStationary{this, "zoomKeepZoomWindowStationary", false};
    Guard canSetKeepZoomWindowStationary{this, keepZoomWindowStationary};
    Setting<bool> zoomIndividualDisplays{this, "zoomIndividualDisplays", false};
    Setting<bool> zoomScreenShareEnabled{this, "zoomScreenShareEnabled", false};

    // Keyboard shortcuts and gestures.
    Setting<bool> temporarilyToggleZoomHotKeyEnabled{this, "zoomTemporarilyToggleZoomHotKeyEnabled", true};
    Guard canSetTemporarilyToggleZoomHotKeyEnabled{this, temporarilyToggleZoomHotKeyEnabled};
    Setting<bool> temporarilyDetachFromPointerHotKeyEnabled{this, "zoomTemporarilyDetachFromPointerHotKeyEnabled",
                                                            true};
    Guard canSetTemporarilyDetachFromPointerHotKeyEnabled{this, temporarilyDetachFromPointerHotKeyEnabled};
    Setting<bool> quickSwitchHotKeysEnabled{this, "zoomQuickSwitchHotKeysEnabled", false};
    Guard canSetQuickSwitchHotKeysEnabled{this, quickSwitchHotKeysEnabled};
    Setting<bool> resizeHotKeysEnabled{this, "zoomResizeHotKeysEnabled", false};
    Guard canSetResizeHotKeysEnabled{this, resizeHotKeysEnabled};
    Setting<bool> trackpadGestureZoomEnabled{this, "zoomTrackpadGestureZoomEnabled", false};
    Guard canSetTrackpadGestureZoomEnabled{this, trackpadGestureZoomEnabled};
    Setting<bool> monitorSelectionHotKeyEnabled{this, "zoomMonitorSelectionHotKeyEnabled", false};
    Guard canSetMonitorSelectionHotKeyEnabled{this, monitorSelectionHotKeyEnabled};
    Setting<BVZoomMonitorSelectionTrackpadGesture> monitorSelectionTrackpadGesture{
        this, "zoomMonitorSelectionTrackpadGesture", BVZoomMonitorSelectionTrackpadGestureOff};
    Guard canSetMonitorSelectionTrackpadGesture{this, monitorSelectionTrackpadGesture};
    Setting<bool> temporarilyFreezePanningHotKeyEnabled{this, "zoomTemporarilyFreezePanningHotKeyEnabled", false};
    Guard canSetTemporarilyFreezePanningHotKeyEnabled{this, temporarilyFreezePanningHotKeyEnabled};

    // Rapid zoom: the two bookmarked zoom factors.
    Setting<double> largerBookmarkedZoomScale{this, "zoomLargerBookmarkedZoomScale", 10.0};
    Guard canSetLargerBookmarkedZoomScale{this, largerBookmarkedZoomScale};
    Setting<double> smallerBookmarkedZoomScale{this, "zoomSmallerBookmarkedZoomScale", 2.0};
    Guard canSetSmallerBookmarkedZoomScale{this, smallerBookmarkedZoomScale};

    // Following the keyboard focus.
    Setting<BVFocusFollowMode> zoomFocusFollowMode{this, "zoomFocusFollowMode", BVFocusFollowModeAlways};
    Guard canSetZoomFocusFollowMode{this, zoomFocusFollowMode};
    Setting<BVFocusActivationZone> zoomFocusActivationZone{this, "zoomFocusActivationZone",
                                                           BVFocusActivationZoneOffCenter};
    Guard canSetZoomFocusActivationZone{this, zoomFocusActivationZone};
    Setting<BVFocusMovement> zoomFocusMovement{this, "zoomFocusMovement", BVFocusMovementToCenter};
    Guard canSetZoomFocusMovement{this, zoomFocusMovement};
    // Seconds.
    Setting<double> zoomFocusMovementDelay{this, "zoomFocusMovementDelay", 0.2};
    Guard canSetZoomFocusMovementDelay{this, zoomFocusMovementDelay};

    // Zoom itself and the display it is limited to (the same keys as
    // BVZoomIsEnabled and BVZoomDisplayID).
    Setting<bool> zoomEnabled{this, BVZoomIsEnabledSetting()};
    Setting<BVDisplayID> zoomDisplayID{this, BVZoomDisplayIDSetting()};
    // The display last chosen, kept while it is disconnected.
    Setting<BVDisplayID> lastZoomDisplayID{this, "zoomLastZoomDisplayID", 0};

    void beginUndoableModifications();
    void commitUndoableModifications();
    void undoModifications();
    bool hasOpenUndoScope() const { return _undoScope.has_value(); }

    // Turns every zoom shortcut on or off as it is by default.
    void restoreShortcutsState();

private:
    BVZoomSettings();
    void followCurrentServices();
    void reload();
    // Before a write: remembers the stored value of key if a scope is open
    // and the key has not been written in it yet. Answers whether it did.
    bool rememberForUndo(const char* key);
    void forgetForUndo(const char* key);

    std::uint64_t _servicesSerial = 0;
    std::optional<std::map<QString, QVariant>> _undoScope;
};

template <class T>
BVZoomSettings::Setting<T>::Setting(BVZoomSettings* owner, const BVSetting<T>& setting)
    : Platform::Published<T>(owner, setting.defaultValue), _owner(owner), _setting(setting) {
    owner->_loaders.push_back([this] { load(); });
    this->onChange(owner, [this](const T& value) { written(value); });
}

template <class T>
void BVZoomSettings::Setting<T>::load() {
    const bool wasLoading = std::exchange(_owner->_loading, true);
    this->set(_setting.get());
    _owner->_loading = wasLoading;
}

template <class T>
void BVZoomSettings::Setting<T>::written(const T& value) {
    if (_owner->_loading) return;
    const bool remembered = _owner->rememberForUndo(_setting.key);
    if (_setting.set(value)) return;
    if (remembered) _owner->forgetForUndo(_setting.key);
    load();
}

template <class T>
BVZoomSettings::Guard::Guard(BVZoomSettings* owner, const Setting<T>& guarded)
    : Platform::Published<bool>(owner, true) {
    owner->_loaders.push_back([this, &guarded] { set(!guarded.setting().isForced()); });
}
