#include "Support/EveryPageAndSheet.h"

#include "Framework/BVPPageEntry.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PostedEvents.h"
#include "Support/TestServices.h"

namespace {

// Whether panel's page is a placeholder, asked under services of its own.
bool isPlaceholderUnderOwnServices(BVPPanel panel) {
    ScopedTestServices services;
    BVSetShowAllPrefPaneUIForDebugging(true);
    const bool placeholder = isPlaceholderPage(panel);
    BVPPageObjects().clear();
    deliverPostedEvents();
    return placeholder;
}

} // namespace

std::vector<SweptCase> everyPageAndSheet(std::function<void()> prepare) {
    std::vector<SweptCase> cases;
    std::vector<BVPPanel> built;
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholderUnderOwnServices(panel)) continue;
        built.push_back(panel);
        cases.push_back({panel.rawValue(), sweptRegistryPage(panel, prepare)});
    }
    for (const BVPPanel panel : built)
        for (const QString& key : sheetRevealingKeys(panel))
            cases.push_back({panel.rawValue() + QStringLiteral(": sheet revealed by ") + key,
                             sweptRevealedSheet(panel, key, prepare)});
    return cases;
}
