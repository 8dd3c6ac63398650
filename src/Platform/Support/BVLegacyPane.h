#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

#include <QVariantMap>

// What the support library keeps for the legacy pane controller.

// The feature the legacy pane last showed, in the accessibility domain.
// Written on every selection; the pane never reads it back.
inline constexpr char BVSelectedTabKey[] = "BVSelectedTab";

// True: the legacy pane lists the internal-settings plug-in's pages.
BV_SETTING(bool, BVShowInternalSettings, BVSetShowInternalSettings, "BVShowInternalSettings",
           BVPrefPaneSettingsDomain, false)

// The defaults the support library registers for the accessibility domain:
// none on this system, unless the simulated library is given some (per
// installed services, for tests and scenarios).
QVariantMap BVPreferencesDefaultPrefs();
void BVPreferencesSimulateDefaultPrefs(const QVariantMap& defaults);
