#pragma once

#include "Platform/KeyboardCommands.h"
#include "Platform/Support/BVKeyboardSettingsDomains.h"

#include <QList>
#include <optional>

// The command map of full keyboard access: the chords the user changed, by
// command name (a list of key texts; an empty list is a cleared chord). Every
// other command keeps its default chord.

inline constexpr char BVKeyboardAccessCommandMapKey[] = "fullKeyboardAccessCommandMap";

// The stored map over the available commands, made afresh on each call. A
// stored value that is no dictionary reads as the default map and an entry
// that does not decode as its default chord (each logged).
Platform::KeyboardCommandMapRef BVKeyboardAccessCommandMap();
// Stores the map; an unchanged map posts nothing. False when refused (forced).
bool BVKeyboardAccessSetCommandMap(const Platform::KeyboardCommandMap& map);
// True while management forces the map.
bool BVKeyboardAccessCommandMapIsForced();

// The commands the system offers: all of them, unless a test narrows them
// under the installed services.
QList<Platform::KeyboardCommand> BVKeyboardAccessAvailableCommands();
void BVKeyboardAccessSetAvailableCommandsForTesting(const std::optional<QList<Platform::KeyboardCommand>>& commands);
