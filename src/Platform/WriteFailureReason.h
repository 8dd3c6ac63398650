#pragma once

#include "Platform/PreferenceStore.h"

#include <QString>

namespace Platform {

// Why a write failed, in the words the user reads ("the disk is full"), to
// follow "because": the window's notice and any sheet that cannot store
// what it makes say it alike.
QString writeFailureReason(const PreferenceStore::WriteFailure& failure);

} // namespace Platform
