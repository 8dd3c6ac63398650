#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

// The settings domains of the keyboard family: physical keyboard (sticky and
// slow keys), full keyboard access, the on-screen keyboard, assistive control
// (dwell, typing, panel themes) and switch control. Each posts its change
// notification on the distributed centre.

inline constexpr char BVDomainKeyboardSettingsDidChangeNotification[] = "com.orvelle.brivel.keyboardSettingsDidChange";
inline constexpr BVSettingsDomain BVKeyboardSettingsDomain{BVDomainKeyboardSettingsDidChangeNotification};

inline constexpr char BVDomainKeyboardAccessSettingsDidChangeNotification[] =
    "com.orvelle.brivel.keyboardAccessSettingsDidChange";
inline constexpr BVSettingsDomain BVKeyboardAccessSettingsDomain{BVDomainKeyboardAccessSettingsDidChangeNotification};

inline constexpr char BVDomainVirtualKeyboardSettingsDidChangeNotification[] =
    "com.orvelle.brivel.virtualKeyboardSettingsDidChange";
inline constexpr BVSettingsDomain BVVirtualKeyboardSettingsDomain{BVDomainVirtualKeyboardSettingsDidChangeNotification};

inline constexpr char BVDomainAssistiveControlSettingsDidChangeNotification[] =
    "com.orvelle.brivel.assistiveControlSettingsDidChange";
inline constexpr BVSettingsDomain BVAssistiveControlSettingsDomain{
    BVDomainAssistiveControlSettingsDidChangeNotification};

inline constexpr char BVDomainSwitchSettingsDidChangeNotification[] = "com.orvelle.brivel.switchSettingsDidChange";
inline constexpr BVSettingsDomain BVSwitchSettingsDomain{BVDomainSwitchSettingsDidChangeNotification};

namespace BVKeyboardSettingsSupport {
// The stored real, or the default when nothing is stored, when what is
// stored is no number, or when it is NaN (logged like a value of another type).
double finiteReal(const BVSetting<double>& setting);
} // namespace BVKeyboardSettingsSupport

// Like BV_SETTING for a real setting whose stored NaN reads as the default.
#define BV_REAL_SETTING(Getter, Setter, Key, SettingsDomain, Default)                            \
    inline const ::BVSetting<double>& Getter##Setting() {                                        \
        static const ::BVSetting<double> setting{Key, SettingsDomain, Default};                  \
        return setting;                                                                          \
    }                                                                                            \
    inline double Getter() { return ::BVKeyboardSettingsSupport::finiteReal(Getter##Setting()); } \
    inline void Setter(const double& value) { Getter##Setting().set(value); }
