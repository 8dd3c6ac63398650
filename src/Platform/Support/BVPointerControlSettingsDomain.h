#pragma once

#include "Platform/Support/BVSettingsDomain.h"

// The pointer-control settings domain: its change notification, posted on the
// distributed centre whenever one of its settings changes.
inline constexpr char BVDomainPointerControlSettingsDidChangeNotification[] =
    "com.orvelle.brivel.pointerControlSettingsDidChange";
inline constexpr BVSettingsDomain BVPointerControlSettingsDomain{BVDomainPointerControlSettingsDidChangeNotification};
