#pragma once

#include "Platform/MotionTracker.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Platform/Support/BVHeadMouseExpressions.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVUserSwitch.h"

#include <QList>
#include <optional>

// Pointer control's switches and the head pointer's settings (its
// expression configuration is in BVHeadMouseExpressions.h), in the
// pointer-control settings domain (BVDomainPointerControlSettingsDidChangeNotification).
//
// Each feature keeps its user switches as one ordered list, read and
// written whole. A stored entry that does not decode is logged, left out of
// what a read answers, and kept when the list is written back, so an edit
// never drops it. A stored value of the wrong type, or a code this library
// does not know, reads as the default (logged).

// Action types of user switches.
inline constexpr unsigned BVUserSwitchActionTypeAlternateMouseButtons = 0;
inline constexpr unsigned BVUserSwitchActionTypeHeadMouse = 1;
// Every action type, in order.
QList<unsigned> BVUserSwitchActionTypes();

// Alternate pointer actions: 0 left click, 1 right click, 2 double click,
// 3 drag and drop, 4 triple click.
inline constexpr unsigned BVAlternateMouseButtonsActionLast = 4;
inline constexpr char BVAlternateMouseButtonsSwitchesKey[] = "alternateMouseButtonsSwitches";
inline constexpr char BVAlternateMouseButtonsDefaultActionsKey[] = "alternateMouseButtonsDefaultActions";
inline constexpr char BVAlternateMouseButtonsOrderedActionsKey[] = "alternateMouseButtonsOrderedActions";

QList<BVUserSwitch> BVAlternateMouseButtonsSwitches();
// False (nothing written) while management forces the list.
bool BVAlternateMouseButtonsSetSwitches(const QList<BVUserSwitch>& switches);
// Stores only the change from base to switches (BVUserSwitchListMerge).
bool BVAlternateMouseButtonsMergeSwitches(const QList<BVUserSwitch>& base, const QList<BVUserSwitch>& switches);
// The actions that always have a row (left, right and double click unless
// stored otherwise), and the actions offered for a switch, in order.
QList<unsigned> BVAlternateMouseButtonsDefaultActions();
QList<unsigned> BVAlternateMouseButtonsOrderedActions();

// Head pointer. Actions of its switches: 0 pause/resume, 1 recalibrate.
inline constexpr char BVHeadMouseSwitchesKey[] = "headMouseSwitches";
inline constexpr char BVHeadMouseModeKey[] = "headMouseMode";
inline constexpr char BVHeadMouseSensitivityKey[] = "headMouseSensitivity";
inline constexpr char BVHeadMouseToleranceKey[] = "headMouseTolerance";
inline constexpr char BVHeadMouseInputConfigurationKey[] = "headMouseInputConfiguration";

QList<BVUserSwitch> BVHeadMouseSwitches();
bool BVHeadMouseSetSwitches(const QList<BVUserSwitch>& switches);
// The head pointer's switches that are on: enabled, and their action's
// on/off setting on.
QList<BVUserSwitch> BVEnabledHeadMouseSwitches();
// Every enabled switch of pointer control: the alternate pointer actions'
// then the head pointer's that are on.
QList<BVUserSwitch> BVEnabledUserSwitches();

// Tracking mode (Platform::BVMotionTrackingMode), facing edge by default.
unsigned BVHeadMouseGetMode();
void BVHeadMouseSetMode(unsigned mode);
// Pointer speed, 0 to 9; distance to the edge, 0 to 1, as stored: the head
// pointer's controls limit what they show to those ranges. NaN reads as the
// default (logged).
double BVHeadMouseGetSensitivity();
void BVHeadMouseSetSensitivity(double sensitivity);
double BVHeadMouseGetTolerance();
void BVHeadMouseSetTolerance(double tolerance);

// The cameras the head pointer prefers, by their unique identifiers; none
// when nothing (or nothing readable) is stored.
std::optional<Platform::BVMotionTrackingInputConfiguration> BVHeadMouseInputConfiguration();
void BVHeadMouseSetInputConfiguration(const Platform::BVMotionTrackingInputConfiguration& configuration);
// Any camera that can track, none preferred.
Platform::BVMotionTrackingInputConfiguration BVHeadMouseDefaultInputConfiguration();
