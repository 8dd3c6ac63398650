#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

namespace Platform {
struct DesktopEntry;
}

// Text size in the accessibility domain: whether any custom text size is in
// force (the accessibility services read it), and the large-text opt-in
// switch (on: only applications that declare dynamic type follow the text
// size; off, a development choice: every application does).

inline constexpr char BVDomainTextSizeSettingsDidChangeNotification[] = "com.orvelle.brivel.textSizeSettingsDidChange";
inline constexpr BVSettingsDomain BVTextSizeSettingsDomain{BVDomainTextSizeSettingsDidChangeNotification};

BV_SETTING(bool, BVHasUserCustomFontsSet, BVHasUserCustomFontsSetEnabled, "HasUserCustomFontsSet",
           BVTextSizeSettingsDomain, false)
BV_SETTING(bool, BVSettingsLargeTextOptInEnabled, BVSettingsSetLargeTextOptInEnabled, "LargeTextOptIn",
           BVTextSizeSettingsDomain, true)

// The application declares that it sizes its text by the content-size
// category (X-Brivel-DynamicType=true in its desktop entry).
bool BVSettingsApplicationSupportsDynamicType(const Platform::DesktopEntry& application);
