#pragma once

#include "Platform/Support/BVSetting.h"

#include <QString>
#include <vector>

// The shared operations of the accessibility support library, on the
// preference store of the installed services.

// The accessibility preference domain.
inline constexpr char BVPreferencesDomain[] = "com.orvelle.brivel";

// Later reads see what is stored in the accessibility domain now.
void BVPreferencesSynchronize();

// True while management forces key of the accessibility domain.
bool BVPreferenceIsForced(const QString& key);

// Starts (or nudges) the accessibility service with a code: 8 when a page
// starts listening, 128 and 256 to turn colour inversion on and off. There is
// no service process here: the call is logged at debug level and recorded.
void BrivelDStart(int code);
// The codes passed to BrivelDStart, oldest first, since the last clear; for tests.
std::vector<int> BrivelDStartCalls();
void BrivelDStartClearCalls();

// True: every gated page and row is shown.
BV_SETTING(bool, BVShowAllPrefPaneUIForDebugging, BVSetShowAllPrefPaneUIForDebugging,
           "ShowAllPrefPaneUIForDebugging", BVPrefPaneSettingsDomain, false)
// True: a revealed row draws its highlight.
BV_SETTING(bool, BVPrefPaneHighlightSearchResult, BVSetPrefPaneHighlightSearchResult,
           "PrefPaneHighlightSearchResult", BVPrefPaneSettingsDomain, true)
// True: menus follow the display's text size. Unset until stored.
BV_SETTING(bool, BVIncludeMenus, BVSetIncludeMenus, "IncludeMenus", BVDisplaySettingsDomain, false)
