#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

// The screen reader's settings in the accessibility preference domain, and
// its process (Services::screenReader(): simulated, since no screen reader
// runs here). Writes post BVDomainNarraLineSettingsDidChangeNotification on
// the distributed centre when they change what is stored.

// The preference key of the stored enabled flag (BVPreferenceIsForced).
inline constexpr char BVNarraLineEnabled[] = "narraLineEnabled";

// The stored enabled flag and whether the tutorial was last started from the
// splash screen.
BV_SETTING(bool, BVNarraLineIsEnabled, BVNarraLineStoreEnabled, BVNarraLineEnabled, BVNarraLineSettingsDomain, false)
BV_SETTING(bool, BVNarraLineTutorialStartedFromSplash, BVNarraLineSetTutorialStartedFromSplash,
           "narraLineTutorialStartedFromSplash", BVNarraLineSettingsDomain, false)

// The screen reader process is running.
bool BVNarraLineIsRunning();

// Asks the screen reader to start or stop (with options, when given, and
// flags) and stores whether it runs afterwards: a screen reader that does
// not start leaves the flag off. While management forces the flag nothing is
// asked or written (logged).
void BVNarraLineSetEnabled(bool enabled, int flags);
void BVNarraLineSetEnabledWithOptions(bool enabled, int options, int flags);
