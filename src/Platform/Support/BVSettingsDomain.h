#pragma once

// Settings domains of the accessibility preference domain "com.orvelle.brivel".
//
// Every setting belongs to one settings domain, and each settings domain has
// one change-notification name and the centre it is posted on: a write that
// changes a setting posts its domain's name there (a write of the stored
// value posts nothing, on either centre). Most domains post on the
// distributed centre; the settings libraries that the platform reads
// system-wide (display and colour filters, motion, captions, real-time
// text) post on the system-wide centre. Pages listen for the name of the
// domain they show, on its centre.
//
// A new settings domain is two lines here: its notification-name constant and
// its descriptor, e.g.
//
//   inline constexpr char BVDomainSampleDidChangeNotification[] = "com.orvelle.brivel.sampleDidChange";
//   inline constexpr BVSettingsDomain BVSampleSettingsDomain{BVDomainSampleDidChangeNotification,
//                                                            BVSettingsCenter::systemWide};

// The centre a settings domain posts its change notification on.
enum class BVSettingsCenter {
    distributed,  // Services::distributedCenter()
    systemWide,   // Services::systemCenter()
};

struct BVSettingsDomain {
    const char* changedNotification;
    BVSettingsCenter center = BVSettingsCenter::distributed;
};

// Posted while a shortcut field records a key combination, and when it stops.
inline constexpr char BVDomainHotkeyConfigBeginNotification[] = "com.orvelle.brivel.hotkeyConfigBegin";
inline constexpr char BVDomainHotkeyConfigEndedNotification[] = "com.orvelle.brivel.hotkeyConfigEnded";

inline constexpr char BVDomainNearLookSettingsDidChangeNotification[] = "com.orvelle.brivel.nearLookSettingsDidChange";
inline constexpr BVSettingsDomain BVNearLookSettingsDomain{BVDomainNearLookSettingsDidChangeNotification};

inline constexpr char BVDomainHoverTextSettingsDidChangeNotification[] = "com.orvelle.brivel.hoverTextSettingsDidChange";
inline constexpr BVSettingsDomain BVHoverTextSettingsDomain{BVDomainHoverTextSettingsDidChangeNotification};

// The screen reader's settings.
inline constexpr char BVDomainNarraLineSettingsDidChangeNotification[] = "com.orvelle.brivel.narraLineSettingsDidChange";
inline constexpr BVSettingsDomain BVNarraLineSettingsDomain{BVDomainNarraLineSettingsDidChangeNotification};

// The reader's settings and shortcuts.
inline constexpr BVSettingsDomain BVAccessibilityReaderSettingsDomain{
    "com.orvelle.brivel.accessibilityReaderSettingsDidChange"};

// Display, motion and text size.
inline constexpr BVSettingsDomain BVDisplaySettingsDomain{"com.orvelle.brivel.displaySettingsDidChange"};

// The pane's own switches (debugging, search highlight).
inline constexpr BVSettingsDomain BVPrefPaneSettingsDomain{"com.orvelle.brivel.prefPaneSettingsDidChange"};

// Screen flash, mono audio, spatial audio and the personal-audio switches.
inline constexpr char BVDomainSoundSettingsDidChangeNotification[] = "com.orvelle.brivel.soundSettingsDidChange";
inline constexpr BVSettingsDomain BVSoundSettingsDomain{BVDomainSoundSettingsDidChangeNotification};

// Spoken content: announcements, speak selection, item under the pointer,
// typing feedback, language detection and pronunciations.
inline constexpr char BVDomainSpeechSettingsDidChangeNotification[] = "com.orvelle.brivel.speechSettingsDidChange";
inline constexpr BVSettingsDomain BVSpeechSettingsDomain{BVDomainSpeechSettingsDidChangeNotification};
