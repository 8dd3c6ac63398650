/*
 * Keeps the menu text size and the menu bar size in the global domain. Both writers end in
 * postMenuFontSizeDidChange, which queues the notification behind the preference writes, so that a
 * listener reading the size on arrival finds the new one. LargeMenus decides whether the stored
 * menu size is read, while making a handler at all hangs on includeMenusEnabled().
 */
#include "Pages/FontsSettings/BVPMenuFontHandler.h"

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/PageGates.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

std::unique_ptr<BVPMenuFontHandler> BVPMenuFontHandler::make() {
    if (!includeMenusEnabled()) return nullptr;
    std::unique_ptr<BVPMenuFontHandler> handler(new BVPMenuFontHandler);
    if (!handler->init(QString::fromLatin1(Platform::PreferenceStore::globalDomain), false,
                       {QString::fromLatin1(menuFontSizeKey), QString::fromLatin1(menuBarFontSizeKey)},
                       QStringLiteral("systemSizes.menu"), BVPAllFontSizes(),
                       isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus)))
        return nullptr;
    return handler;
}

void BVPMenuFontHandler::postMenuFontSizeDidChange() {
    Platform::Services& services = Platform::Services::current();
    // After the size is written, also when a grouped write holds it.
    services.preferences().postAfterWrites(services.distributedCenter(),
                                           QString::fromLatin1(menuFontSizeDidChangeNotification));
}

FontSizeCategory BVPMenuFontHandler::fontSizeCategoryFromDefaults() {
    // With the feature off, a size already stored is not looked at and the handler reports that it
    // follows the global category.
    if (!isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus)) return FontSizeCategory::UseGlobal;
    return BVPPointSizeCategory(defaults(), QString::fromLatin1(menuFontSizeKey));
}

bool BVPMenuFontHandler::writeToDefaults(const FontSizeCategory& category) {
    const QString key = QString::fromLatin1(menuFontSizeKey);
    const bool stored = category == FontSizeCategory::DEFAULT ? defaults().remove(key)
                                                              : defaults().setValue(key, category.pointSizeForBody());
    // Posted even when the store was refused; the refusal reaches the caller through the result.
    postMenuFontSizeDidChange();
    return stored;
}

void BVPMenuFontHandler::setMenuBarFontSize(qint64 size) {
    // Returning before the write also means that no notification goes out for a dropped size.
    if (size < 9 || size > 42) return;
    defaults().setValue(QString::fromLatin1(menuBarFontSizeKey), size);
    postMenuFontSizeDidChange();
}

#include "moc_BVPMenuFontHandler.cpp"
