#pragma once

#include "Platform/KeyNames.h"

#include <cstdint>

// Ctrl+Alt: the modifier flags most shortcut tests record with.
inline constexpr std::uint32_t kCtrlAlt = Platform::KeyFlags::Control | Platform::KeyFlags::Option;
