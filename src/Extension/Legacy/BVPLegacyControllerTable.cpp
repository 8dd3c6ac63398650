#include "Extension/Legacy/BVPLegacyControllerTable.h"

#include "Extension/Legacy/BVPOverviewViewController.h"
#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPOptionsViewController.h"

BVPLegacyControllerTable BVPLegacyControllerTable::standard() {
    BVPLegacyControllerTable table;
    table.set(QStringLiteral("BVPOverviewViewController"), &BVPLegacyController<BVPOverviewViewController>);
    // The pages' own controllers come from the page entries.
    for (const BVPPageEntry& entry : BrivelPrefClass::pageEntries())
        if (entry.legacyClass && entry.makeLegacy) table.set(QString::fromLatin1(entry.legacyClass), entry.makeLegacy);
    return table;
}

void BVPLegacyControllerTable::set(const QString& className, Factory factory) {
    _factories[className] = std::move(factory);
}

std::unique_ptr<BVPOptionsViewController> BVPLegacyControllerTable::make(const QString& className,
                                                                         BrivelPref* pane) const {
    const auto found = _factories.find(className);
    if (found == _factories.end() || !found->second) return nullptr;
    return found->second(pane);
}
