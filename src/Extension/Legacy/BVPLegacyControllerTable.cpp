#include "Extension/Legacy/BVPLegacyControllerTable.h"

#include "Extension/Legacy/BVPOverviewViewController.h"
#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPOptionsViewController.h"

BVPLegacyControllerTable BVPLegacyControllerTable::standard() {
    BVPLegacyControllerTable table;
    table.set(QStringLiteral("BVPOverviewViewController"), &BVPLegacyController<BVPOverviewViewController>);
    // The pages' own controllers and their pages come from the page entries;
    // where two pages name one class (zoom and hover text) the first names
    // the page it shows.
    for (const BVPPageEntry& entry : BrivelPrefClass::pageEntries()) {
        if (!entry.legacyClass || !entry.makeLegacy) continue;
        const QString name = QString::fromLatin1(entry.legacyClass);
        if (table.knows(name)) continue;
        table.set(name, entry.makeLegacy);
        table._pages[name] = entry.makeAround;
    }
    return table;
}

void BVPLegacyControllerTable::set(const QString& className, Factory factory) {
    _factories[className] = std::move(factory);
}

std::unique_ptr<BVPOptionsViewController> BVPLegacyControllerTable::make(const QString& className,
                                                                         BrivelPref* pane) const {
    const auto found = _factories.find(className);
    if (found == _factories.end() || !found->second) return nullptr;
    std::unique_ptr<BVPOptionsViewController> made = found->second(pane);
    const auto page = _pages.find(className);
    if (made && page != _pages.end() && page->second) made->setPageMaker(page->second);
    return made;
}
