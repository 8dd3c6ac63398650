/*
 * Maps a text size to one of three sidebar modes, stores it as an integer in the global domain and
 * announces a stored change with two distributed notifications. make() gives out a handler only
 * once init() has succeeded. Reading answers UseGlobal whatever the key holds, so the stored mode
 * serves just to spot a write that would change nothing.
 */
#include "Pages/FontsSettings/BVPSidebarFontHandler.h"

#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <optional>

QString rawValue(SidebarFonts) { return QStringLiteral("OrvelleSidebarSizeMode"); }

std::unique_ptr<BVPSidebarFontHandler> BVPSidebarFontHandler::make() {
    std::unique_ptr<BVPSidebarFontHandler> handler(new BVPSidebarFontHandler);
    const std::vector<FontSizeCategory> sizes{FontSizeCategory::XS, FontSizeCategory::M, FontSizeCategory::XL};
    if (!handler->init(QString::fromLatin1(Platform::PreferenceStore::globalDomain), false,
                       {rawValue(SidebarFonts::OrvelleSidebarSizeMode)}, QStringLiteral("systemSizes.sidebar"), sizes,
                       false))
        return nullptr;
    return handler;
}

FontSizeCategory BVPSidebarFontHandler::fontSizeCategoryFromDefaults() { return FontSizeCategory::UseGlobal; }

void BVPSidebarFontHandler::postSidebarNotifications() {
    Platform::Services& services = Platform::Services::current();
    // After the size is written, also when a grouped write holds it.
    services.preferences().postAfterWrites(services.distributedCenter(), QString::fromLatin1(appearanceChangedNotification));
    services.preferences().postAfterWrites(services.distributedCenter(), QString::fromLatin1(iconSizeChangedNotification));
}

bool BVPSidebarFontHandler::writeToDefaults(const FontSizeCategory& category) {
    const QString key = rawValue(SidebarFonts::OrvelleSidebarSizeMode);
    if (category == FontSizeCategory::DEFAULT) {
        const bool stored = defaults().remove(key);
        if (stored) postSidebarNotifications();
        return stored;
    }
    const qint64 points = category.pointSizeForBody();
    // Of the sizes passed to init(), XS (11 points) gives 1, M (13) gives 2 and XL (15) gives 3; S
    // (12) and L (14) are the edges of mode 2.
    const qint64 wanted = points < 12 ? 1 : points <= 14 ? 2 : 3;
    const std::optional<qint64> current = defaults().integer(key);
    // An equal mode counts as success, with no write and no notification.
    if (current && *current == wanted) return true;
    const bool stored = defaults().setValue(key, wanted);
    if (stored) postSidebarNotifications();
    return stored;
}

#include "moc_BVPSidebarFontHandler.cpp"
