#include "Controls/BVPPanelView.h"
#include "Extension/BrivelPrefClass.h"
#include "Extension/PageBuilds.inc"
#include "Framework/BVPPageEntry.h"
#include "Platform/Log.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QPointer>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>
#include <span>

namespace {
// A page whose subsystem has not landed: it says so and offers its help.
QWidget* unavailablePage(BVPPanel panel) {
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPUnavailablePageVistra");
    content.body = [] {
        return Vistra::Section{Vistra::Text("global.pageNotAvailable").navigationKey(QStringLiteral("AX_PAGE_NOT_AVAILABLE"))};
    };
    return BVPPanelView::make(panel, std::move(content));
}

// Each family folder's page builds, by folder (written by the build from the
// BVP<Family>PageBuilds.h it finds, cmake/BrivelPages.cmake).
struct FamilyPageBuilds {
    const char* family;
    std::span<const BVPPageEntry> (*builds)();
};
constexpr FamilyPageBuilds kFamilyPageBuilds[] = {BVP_FAMILY_PAGE_BUILDS};

// The build of panel's page, found among the families' builds (the owners
// read what their page shows when made and follow its settings; a prepare
// hook reads again before each build), with the family folder it was found
// in; none if no family builds it.
std::optional<BVPPageEntry> pageBuild(BVPPanel::Value panel) {
    for (const FamilyPageBuilds& family : kFamilyPageBuilds)
        for (BVPPageEntry build : family.builds())
            if (build.panel == panel) {
                build.builtIn = family.family;
                return build;
            }
    return std::nullopt;
}

// One entry per page of the manifest, in its order: the page's build (none
// for a page no family builds, which the checklist test names) and what the
// manifest says of it, its legacy row included.
const std::vector<BVPPageEntry>& pageEntryTable() {
    static std::deque<BVPLegacyRow> legacyRows;  // the entries point into it
    static const std::vector<BVPPageEntry> entries = [] {
        std::vector<BVPPageEntry> out;
        auto add = [&out](BVPPanel::Value panel, const char* family, const char* navKeys, const char* strings,
                          const char* tests, std::optional<BVPLegacyRow> legacy, const char* section) {
            BVPPageEntry entry = pageBuild(panel).value_or(BVPPageEntry{panel});
            entry.family = family;
            entry.navKeys = navKeys;
            entry.strings = strings;
            entry.tests = tests;
            if (legacy) {
                legacy->section = section;
                entry.legacyRow = &legacyRows.emplace_back(std::move(*legacy));
            }
            out.push_back(entry);
        };
#define BVP_NO_LEGACY std::nullopt
#define BVP_LEGACY(featureID, identifier, image, ...) \
    BVPLegacyRow{featureID, identifier, image, nullptr, {__VA_ARGS__}}
#define BVP_PAGE(page, navKeys, anchor, anchorText, icon, theme, section, legacy, family, strings, tests) \
    add(BVPPanel::page, family, #navKeys ".h", strings, tests, legacy, #section);
#include "Framework/BVPPages.def"
#undef BVP_PAGE
#undef BVP_LEGACY
#undef BVP_NO_LEGACY
        return out;
    }();
    return entries;
}
} // namespace

std::span<const BVPPageEntry> BrivelPrefClass::pageEntries() { return pageEntryTable(); }

const BVPPageEntry* BrivelPrefClass::pageEntry(BVPPanel panel) {
    for (const BVPPageEntry& entry : pageEntryTable())
        if (entry.panel == BVPPanel::Value(panel)) return &entry;
    return nullptr;
}

QWidget* BrivelPrefClass::getView(BVPPanel panel) {
    BVLOG_INFO() << "BrivelPrefs: getView for: " << panel.rawValue();
    QPointer<QWidget>& view = BVPPageObjects().view(panel);
    if (!view) view = makePage(panel);
    return view;
}

QWidget* BrivelPrefClass::makePage(BVPPanel panel) {
    if (const BVPPageEntry* entry = pageEntry(panel); entry && entry->make) return entry->make();
    return unavailablePage(panel);
}
