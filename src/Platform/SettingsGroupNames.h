#pragma once

#include <QString>

namespace Platform {

// The settings panes of the system that the pane asks the host to open.
namespace SettingsPanes {
inline constexpr char ovik[] = "com.orvelle.Ovik-Settings.extension";
inline constexpr char sound[] = "com.orvelle.Sound-Settings.extension";
inline constexpr char keyboard[] = "com.orvelle.Keyboard-Settings.extension";
} // namespace SettingsPanes

// What the user reads for a settings group: a preference domain the pane
// reads or writes, or a settings pane it asks the host for. Notices name the
// group by these words; its raw identifier goes to the log only.
//
// The localised name of identifier, or empty when no group has it.
QString settingsGroupName(const QString& identifier);
// The name, or words that stand for an application's own settings group the
// table does not know ("another application").
QString settingsGroupNameOrAnother(const QString& identifier);

} // namespace Platform
