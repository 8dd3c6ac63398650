#pragma once

// Which features the accessibility shortcut panel offers: a dictionary in
// the accessibility domain from feature identifier to a boolean (true:
// offered). Every write posts the notification below.
inline constexpr char BVAXShortcutExposedFeatures[] = "BVAXShortcutExposedFeatures";
inline constexpr char BVDomainExposedFeaturesDidChangeNotification[] =
    "com.orvelle.brivel.exposedFeaturesDidChange";
