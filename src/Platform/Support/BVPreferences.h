#pragma once

#include "Platform/Support/BVSetting.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

// The shared operations of the accessibility support library, on the
// preference store of the installed services.

// The accessibility preference domain.
inline constexpr char BVPreferencesDomain[] = "com.orvelle.brivel";

// Later reads see what is stored in the accessibility domain now.
void BVPreferencesSynchronize();

// True while management forces key of the accessibility domain.
bool BVPreferenceIsForced(const QString& key);

// Generic calls on keys of the accessibility domain that no BV_SETTING line
// declares (the accessibility-shortcut page's feature map).
// True when key holds a value of any type (a forced one counts).
bool BVPreferencesHasValue(const QString& key);
// The dictionary stored under key (a forced one wins); none when nothing is
// stored or what is stored is not a dictionary (logged once per key and type).
std::optional<QVariantMap> BVPreferencesCopyDictionary(const QString& key);
// Stores dictionary under key and, when that changed what was stored, posts
// notification (empty: the domain's default name) on the distributed centre.
// False when refused (forced, not writable), with nothing posted.
bool BVPreferencesSetDictionary(const QString& key, const QVariantMap& dictionary, const QString& notification);

// Starts (or nudges) the accessibility service with a code: 8 when a page
// starts listening, 128 and 256 to turn colour inversion on and off. There is
// no service process here: the call is logged at debug level and recorded
// (per installed services: a test sees only its own calls).
void BrivelDStart(int code);
inline constexpr int kBrivelDStartInvertOn = 128;   // stores inversion on
inline constexpr int kBrivelDStartInvertOff = 256;  // stores inversion off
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
