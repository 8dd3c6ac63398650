#include "Support/EveryPageAndSheet.h"

#include "Framework/BVPPageEntry.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PostedEvents.h"
#include "Support/TestServices.h"

#include <utility>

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

// The pages the registry builds and the keys that reveal their sheets, as
// found once in a process: each is asked under services of its own, with
// nothing prepared, so every later call would find the same.
struct Listing {
    std::vector<BVPPanel> built;
    std::vector<std::pair<BVPPanel, QString>> sheets;
};

const Listing& listing() {
    static const Listing found = [] {
        Listing l;
        for (const BVPPanel panel : BVPPanel::allCases())
            if (!isPlaceholderUnderOwnServices(panel)) l.built.push_back(panel);
        for (const BVPPanel panel : l.built)
            for (const QString& key : sheetRevealingKeys(panel)) l.sheets.emplace_back(panel, key);
        return l;
    }();
    return found;
}

} // namespace

std::vector<SweptCase> everyPageAndSheet(std::function<void()> prepare) {
    std::vector<SweptCase> cases;
    const Listing& found = listing();
    for (const BVPPanel panel : found.built) cases.push_back({panel.rawValue(), sweptRegistryPage(panel, prepare)});
    for (const auto& [panel, key] : found.sheets)
        cases.push_back({panel.rawValue() + QStringLiteral(": sheet revealed by ") + key,
                         sweptRevealedSheet(panel, key, prepare)});
    return cases;
}
