#pragma once

// Settings domains of the accessibility preference domain "com.orvelle.brivel".
//
// Every setting belongs to one settings domain, and each settings domain has
// one change-notification name: a write that changes a setting posts its
// domain's name on the distributed centre (a write of the stored value posts
// nothing). Pages listen for the name of the domain they show.
//
// A new settings domain is two lines here: its notification-name constant and
// its descriptor.

struct BVSettingsDomain {
    const char* changedNotification;
};

// Posted while a shortcut field records a key combination, and when it stops.
inline constexpr char BVDomainHotkeyConfigBeginNotification[] = "com.orvelle.brivel.hotkeyConfigBegin";
inline constexpr char BVDomainHotkeyConfigEndedNotification[] = "com.orvelle.brivel.hotkeyConfigEnded";

inline constexpr char BVDomainNearLookSettingsDidChangeNotification[] = "com.orvelle.brivel.nearLookSettingsDidChange";
inline constexpr BVSettingsDomain BVNearLookSettingsDomain{BVDomainNearLookSettingsDidChangeNotification};

inline constexpr char BVDomainHoverTextSettingsDidChangeNotification[] = "com.orvelle.brivel.hoverTextSettingsDidChange";
inline constexpr BVSettingsDomain BVHoverTextSettingsDomain{BVDomainHoverTextSettingsDidChangeNotification};

// The reader's settings and shortcuts.
inline constexpr BVSettingsDomain BVAccessibilityReaderSettingsDomain{
    "com.orvelle.brivel.accessibilityReaderSettingsDidChange"};

// Display, motion and text size.
inline constexpr BVSettingsDomain BVDisplaySettingsDomain{"com.orvelle.brivel.displaySettingsDidChange"};

// The pane's own switches (debugging, search highlight).
inline constexpr BVSettingsDomain BVPrefPaneSettingsDomain{"com.orvelle.brivel.prefPaneSettingsDidChange"};
