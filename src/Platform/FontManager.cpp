#include "Platform/FontManager.h"

#include <QFontDatabase>

namespace Platform {

QStringList FontManager::availableFontFamilies() { return QFontDatabase::families(); }

bool FontManager::hasFontFamily(const QString& family) { return QFontDatabase::families().contains(family); }

} // namespace Platform
