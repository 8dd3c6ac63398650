#pragma once

#include "Platform/DesktopEntry.h"

#include <QString>
#include <optional>

// Applications by identifier: the desktop entry of that id in the
// application folders, the first that reads.
namespace BVPApplicationRecords {
std::optional<Platform::DesktopEntry> find(const QString& bundleID);
}
