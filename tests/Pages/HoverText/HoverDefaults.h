#pragma once

#include "Platform/Support/BVHoverText.h"

#include <QString>

// The key under which hover-text dictionaries keep their default entry.
inline const QString kDefault = QString::fromLatin1(kHoverTextDefaultKey);
