#include "Platform/FontManager.h"

#include <QFontDatabase>

namespace Platform {

QStringList FontManager::availableFontFamilies() { return QFontDatabase::families(); }

} // namespace Platform
