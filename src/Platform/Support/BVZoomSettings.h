#pragma once

#include "Platform/Support/BVField.h"
#include "Platform/Support/BVSheetTakeBack.h"
#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVZoom.h"
#include "Platform/ServicesBound.h"
#include "Platform/Subscription.h"

#include <QPointer>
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
// another, so its one change signal fires for any zoom setting that changed;
// the notification of its own write it ignores, since it holds that value.
// Every property is a BVField (Platform/Support/BVField.h) with its guard.
//
// Each guard canSet… answers false while management forces its setting (but
// canSetDisableSpanDesk, below).
//
// An undo scope (beginUndoableModifications) is a sheet take-back
// (BVSheetTakeBack) over every setting: it notes the writes made inside
// recordingUndoable(), as a sheet's own controls write. Other writes through
// the object (the page following a display change, another page) are not the
// scope's. undoModifications puts back what the scope wrote (a key unset
// then is unset again; one another window stored since stays), and
// commitUndoableModifications keeps it. A begin while a scope is open keeps
// the open scope, so a sheet that sends begin each time it is rebuilt still
// undoes back to where it opened.
class BVZoomSettings : public BVFieldOwner {
public:
    template <class T>
    using Setting = BVField<T>;

    // The process-wide object, reading and writing the installed services'
    // store. When other services were installed since the last call it
    // listens on their distributed centre instead of the previous one, drops
    // any open undo scope and re-reads everything.
    static BVZoomSettings& shared();

    Setting<bool> keyboardZoomEnabled{this, "zoomKeyboardZoomEnabled", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetKeyboardZoomEnabled{keyboardZoomEnabled.canSet};
    Setting<bool> scrollZoomEnabled{this, "zoomScrollZoomEnabled", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetScrollZoomEnabled{scrollZoomEnabled.canSet};
    Setting<bool> glowRailZoomEnabled{this, "zoomGlowRailZoomEnabled", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetGlowRailZoomEnabled{glowRailZoomEnabled.canSet};
    Setting<std::uint32_t> scrollZoomModifiers{this, "zoomScrollZoomModifiers", BVNearLookSettingsDomain, BVModifierControl};
    const BVFieldGuard& canSetScrollZoomModifiers{scrollZoomModifiers.canSet};
    Setting<BVZoomMode> zoomMode{this, "zoomMode", BVNearLookSettingsDomain, BVZoomModeFullScreen};
    const BVFieldGuard& canSetZoomMode{zoomMode.canSet};
    Setting<BVPanMode> zoomPanningMode{this, "zoomPanningMode", BVNearLookSettingsDomain, BVPanModeContinuous};
    const BVFieldGuard& canSetZoomPanningMode{zoomPanningMode.canSet};
    Setting<bool> restoreZoomFactorOnStartup{this, "zoomRestoreZoomFactorOnStartup", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetRestoreZoomFactorOnStartup{restoreZoomFactorOnStartup.canSet};
    Setting<bool> invertColors{this, "zoomInvertColors", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetInvertColors{invertColors.canSet};
    Setting<bool> smoothImages{this, "zoomSmoothImages", BVNearLookSettingsDomain, true};
    const BVFieldGuard& canSetSmoothImages{smoothImages.canSet};
    Setting<bool> flashScreenOnNotificationEnabled{this, "zoomFlashScreenOnNotificationEnabled", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetFlashScreenOnNotificationEnabled{flashScreenOnNotificationEnabled.canSet};
    Setting<bool> disableSpanDesk{this, "zoomDisableSpanDesk", BVNearLookSettingsDomain, false};
    // Unlike the other guards, whether the system keeps the zoomed image on
    // one display itself: no on a device with the capability
    // kBVZoomDisableSpanDeskByUserCapability, which leaves it to the user.
    // The lock management puts on the key is disableSpanDesk.canSet.
    bool canSetDisableSpanDesk() const;
    Setting<bool> keepZoomWindowStationary{this, "zoomKeepZoomWindowStationary", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetKeepZoomWindowStationary{keepZoomWindowStationary.canSet};
    Setting<bool> zoomIndividualDisplays{this, "zoomIndividualDisplays", BVNearLookSettingsDomain, false};
    Setting<bool> zoomScreenShareEnabled{this, "zoomScreenShareEnabled", BVNearLookSettingsDomain, false};

    // Keyboard shortcuts and gestures.
    Setting<bool> temporarilyToggleZoomHotKeyEnabled{this, "zoomTemporarilyToggleZoomHotKeyEnabled", BVNearLookSettingsDomain, true};
    const BVFieldGuard& canSetTemporarilyToggleZoomHotKeyEnabled{temporarilyToggleZoomHotKeyEnabled.canSet};
    Setting<bool> temporarilyDetachFromPointerHotKeyEnabled{this, "zoomTemporarilyDetachFromPointerHotKeyEnabled", BVNearLookSettingsDomain,
                                                            true};
    const BVFieldGuard& canSetTemporarilyDetachFromPointerHotKeyEnabled{temporarilyDetachFromPointerHotKeyEnabled.canSet};
    Setting<bool> quickSwitchHotKeysEnabled{this, "zoomQuickSwitchHotKeysEnabled", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetQuickSwitchHotKeysEnabled{quickSwitchHotKeysEnabled.canSet};
    Setting<bool> resizeHotKeysEnabled{this, "zoomResizeHotKeysEnabled", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetResizeHotKeysEnabled{resizeHotKeysEnabled.canSet};
    Setting<bool> trackpadGestureZoomEnabled{this, "zoomTrackpadGestureZoomEnabled", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetTrackpadGestureZoomEnabled{trackpadGestureZoomEnabled.canSet};
    Setting<bool> monitorSelectionHotKeyEnabled{this, "zoomMonitorSelectionHotKeyEnabled", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetMonitorSelectionHotKeyEnabled{monitorSelectionHotKeyEnabled.canSet};
    Setting<BVZoomMonitorSelectionTrackpadGesture> monitorSelectionTrackpadGesture{
        this, "zoomMonitorSelectionTrackpadGesture", BVNearLookSettingsDomain, BVZoomMonitorSelectionTrackpadGestureOff};
    const BVFieldGuard& canSetMonitorSelectionTrackpadGesture{monitorSelectionTrackpadGesture.canSet};
    Setting<bool> temporarilyFreezePanningHotKeyEnabled{this, "zoomTemporarilyFreezePanningHotKeyEnabled", BVNearLookSettingsDomain, false};
    const BVFieldGuard& canSetTemporarilyFreezePanningHotKeyEnabled{temporarilyFreezePanningHotKeyEnabled.canSet};

    // Rapid zoom: the two bookmarked zoom factors.
    Setting<double> largerBookmarkedZoomScale{this, "zoomLargerBookmarkedZoomScale", BVNearLookSettingsDomain, 10.0};
    const BVFieldGuard& canSetLargerBookmarkedZoomScale{largerBookmarkedZoomScale.canSet};
    Setting<double> smallerBookmarkedZoomScale{this, "zoomSmallerBookmarkedZoomScale", BVNearLookSettingsDomain, 2.0};
    const BVFieldGuard& canSetSmallerBookmarkedZoomScale{smallerBookmarkedZoomScale.canSet};

    // Following the keyboard focus.
    Setting<BVFocusFollowMode> zoomFocusFollowMode{this, "zoomFocusFollowMode", BVNearLookSettingsDomain, BVFocusFollowModeAlways};
    const BVFieldGuard& canSetZoomFocusFollowMode{zoomFocusFollowMode.canSet};
    Setting<BVFocusActivationZone> zoomFocusActivationZone{this, "zoomFocusActivationZone", BVNearLookSettingsDomain,
                                                           BVFocusActivationZoneOffCenter};
    const BVFieldGuard& canSetZoomFocusActivationZone{zoomFocusActivationZone.canSet};
    Setting<BVFocusMovement> zoomFocusMovement{this, "zoomFocusMovement", BVNearLookSettingsDomain, BVFocusMovementToCenter};
    const BVFieldGuard& canSetZoomFocusMovement{zoomFocusMovement.canSet};
    // Seconds.
    // Set from the single-precision speed slider.
    Setting<double> zoomFocusMovementDelay{
        this, BVShownSingleStorage(BVSetting<double>{"zoomFocusMovementDelay", BVNearLookSettingsDomain, 0.2}), 0.2};
    const BVFieldGuard& canSetZoomFocusMovementDelay{zoomFocusMovementDelay.canSet};

    // Zoom itself and the display it is limited to (the same keys as
    // BVZoomIsEnabled and BVZoomDisplayID).
    Setting<bool> zoomEnabled{this, BVZoomIsEnabledSetting()};
    Setting<BVDisplayID> zoomDisplayID{this, BVZoomDisplayIDSetting()};
    // The display last chosen, kept while it is disconnected.
    Setting<BVDisplayID> lastZoomDisplayID{this, "zoomLastZoomDisplayID", BVNearLookSettingsDomain, 0};

    void beginUndoableModifications();
    void commitUndoableModifications();
    void undoModifications();
    bool hasOpenUndoScope() const { return _undoScope.isOpen(); }
    // Runs change with its writes of this object recorded in the open undo
    // scope, if any.
    void recordingUndoable(const std::function<void()>& change);

    // Turns every zoom shortcut on or off as it is by default.
    void restoreShortcutsState();

    // Runs one write of this object and answers whether the store took it.
    using Writer = std::function<bool(const std::function<bool()>& write)>;
    // Every write of this object runs through writer while context lives: a
    // page controller's quiet write, so that it does not hear the notice of a
    // change made on its page. Writers nest, the last one added outermost.
    void writeThrough(QObject* context, Writer writer);

protected:
    bool runFieldWrite(const std::function<bool()>& write) override;

private:
    BVZoomSettings();
    void followCurrentServices();
    void reload();

    Platform::ServicesBinding _services;
    // The change notification on the followed services' distributed centre.
    Platform::Subscription _changes;
    BVSheetTakeBack _undoScope;
    std::vector<std::pair<QPointer<QObject>, Writer>> _writers;
};
