#pragma once

#include "Platform/Support/BVKeyboardSettingsDomains.h"
#include "Platform/Support/BVVirtualKeyboardAction.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <vector>

// Assistive control: dwell (clicking by resting the pointer), typing help and
// the panel themes shared by the on-screen keyboard and switch control, the
// panel editors, and switch control's on/off switch.

// Dwell cursor colours: 0 default, 1 white, 2 blue, 3 red, 4 green,
// 5 yellow, 6 orange.
using BVDwellColorType = std::int32_t;
// Dwell wait times: 0 default, 1 zoom, 2 home panel.
using BVDwellWaitTimeType = std::int32_t;
inline constexpr BVDwellWaitTimeType kBVDwellWaitTimeDefault = 0;
inline constexpr BVDwellWaitTimeType kBVDwellWaitTimeZoom = 1;
inline constexpr BVDwellWaitTimeType kBVDwellWaitTimeHomePanel = 2;

inline constexpr char BVDwellEnabledKey[] = "dwellEnabled";
inline constexpr char BVSwitchControlEnabledKey[] = "switchControlEnabled";
inline constexpr char BVSwitchControlThemeKey[] = "switchControlTheme";

BV_SETTING(bool, BVDwellIsEnabled, BVDwellSetEnabled, BVDwellEnabledKey, BVAssistiveControlSettingsDomain, false)
BV_SETTING(bool, BVDwellIsHomePanelAllowedToFollowTriggeredHotCorner,
           BVDwellSetHomePanelAllowedToFollowTriggeredHotCorner, "dwellHomePanelFollowsHotCorner",
           BVAssistiveControlSettingsDomain, true)
BV_SETTING(BVDwellColorType, BVDwellCursorColor, BVDwellSetCursorColor, "dwellCursorColor",
           BVAssistiveControlSettingsDomain, 0)
BV_SETTING(bool, BVDwellAlwaysAllowInMenuExtraEnabled, BVDwellSetAlwaysAllowInMenuExtraEnabled,
           "dwellAlwaysInMenuExtras", BVAssistiveControlSettingsDomain, true)
BV_SETTING(bool, BVDwellAlwaysAllowInPanelsEnabled, BVDwellSetAlwaysAllowInPanelsEnabled, "dwellAlwaysInPanels",
           BVAssistiveControlSettingsDomain, true)
BV_SETTING(bool, BVDwellShowActionsInPanelsEnabled, BVDwellSetShowActionsInPanelsEnabled, "dwellActionsInPanels",
           BVAssistiveControlSettingsDomain, true)
BV_SETTING(bool, BVDwellShowMenuExtraEnabled, BVDwellSetShowMenuExtraEnabled, "dwellActionsInMenuBar",
           BVAssistiveControlSettingsDomain, true)
BV_SETTING(bool, BVDwellIsZoomEnabled, BVDwellSetZoomEnabled, "dwellZoom", BVAssistiveControlSettingsDomain, true)
BV_SETTING(bool, BVDwellHideProgressIndicators, BVDwellSetHideProgressIndicators, "dwellHideProgressIndicators",
           BVAssistiveControlSettingsDomain, true)
BV_SETTING(BVVirtualKeyboardAction, BVDwellActionType, BVDwellSetActionTypeSetting, "dwellAction",
           BVAssistiveControlSettingsDomain, 2)
BV_SETTING(bool, BVDwellIsAutoRevertToLeftClickEnabled, BVDwellSetAutoRevertToLeftClickEnabled,
           "dwellAutoRevertToLeftClick", BVAssistiveControlSettingsDomain, true)
// Pixels the pointer may move while dwelling, and before dwelling again.
BV_REAL_SETTING(BVDwellTolerance, BVDwellSetTolerance, "dwellTolerance", BVAssistiveControlSettingsDomain, 20.0)
BV_REAL_SETTING(BVDwellRetriggerTolerance, BVDwellSetRetriggerTolerance, "dwellRetriggerTolerance",
                BVAssistiveControlSettingsDomain, 20.0)

BV_SETTING(bool, BVAssistiveControlAutomaticSpaceEnabled, BVAssistiveControlSetAutomaticSpaceEnabled,
           "assistiveControlAutomaticSpace", BVAssistiveControlSettingsDomain, true)
BV_SETTING(bool, BVAssistiveControlAutomaticShiftEnabled, BVAssistiveControlSetAutomaticShiftEnabled,
           "assistiveControlAutomaticShift", BVAssistiveControlSettingsDomain, true)

// Switch control's panel theme; empty: the default theme.
BV_SETTING(QString, BVSwitchControlCopyTheme, BVSwitchControlSetTheme, BVSwitchControlThemeKey,
           BVAssistiveControlSettingsDomain, QString())

BV_SETTING(bool, BVSwitchControlIsEnabled, BVSwitchControlSetEnabledSetting, BVSwitchControlEnabledKey,
           BVSwitchSettingsDomain, false)
// Turns switch control on or off; the second flag is the service's own and
// is recorded only (BVSwitchControlLastSetEnabledFlag).
void BVSwitchControlSetEnabled(bool enabled, bool flag2);
bool BVSwitchControlLastSetEnabledFlag();

// Seconds to dwell before acting, per kind (0 default, 1 zoom, 2 home panel);
// another kind reads 0 and writes nothing.
double BVDwellWaitTime(BVDwellWaitTimeType type);
void BVDwellSetWaitTime(BVDwellWaitTimeType type, double seconds);
// Management forces the wait time of that kind.
bool BVDwellWaitTimeIsForced(BVDwellWaitTimeType type);

// Stores the default dwell action; the flag is the service's own and is
// recorded only (BVDwellLastSetActionTypeFlag).
void BVDwellSetActionType(BVVirtualKeyboardAction action, bool flag);
bool BVDwellLastSetActionTypeFlag();

// The colour a dwell cursor colour shows; values outside 0 to 6 show as 0.
QColor BVDwellDisplayColor(BVDwellColorType type);

// Panel themes. The theme information is an ordered list of dictionaries,
// each with a theme's string value, numeric value and localised name under
// the keys below.
inline constexpr char kBVAssistiveControlThemeStringValueKey[] = "themeStringValue";
inline constexpr char kBVAssistiveControlThemeNumericValueKey[] = "themeNumericValue";
inline constexpr char kBVAssistiveControlThemeLocalizedNameKey[] = "themeLocalizedName";
using BVAssistiveControlDisplayTheme = std::int32_t;
QList<QVariantMap> BVAssistiveControlThemeInformation();
BVAssistiveControlDisplayTheme BVAssistiveControlDefaultDisplayTheme();
// The string value of a display theme; empty for an unknown one.
QString BVAssistiveControlStringForDisplayTheme(BVAssistiveControlDisplayTheme theme);
// Replaces the theme information for the installed services; none puts ours
// back. For tests.
void BVAssistiveControlSetThemeInformationForTesting(std::optional<QList<QVariantMap>> information);

// The panel editors of the on-screen keyboard and of switch control. None is
// installed here: a request is logged and recorded, and answers false (no
// editor opened).
enum class BVAssistiveControlPanelEditor { virtualKeyboard, switchControl };
bool BVAssistiveControlOpenPanelEditor(BVAssistiveControlPanelEditor editor, const QString& argument);
// The editors asked for under the installed services, oldest first; for tests.
std::vector<BVAssistiveControlPanelEditor> BVAssistiveControlPanelEditorRequests();
