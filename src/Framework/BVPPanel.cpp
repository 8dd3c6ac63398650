/*
 * Answers a page's names, icons, help anchor and search entries from one constant table that
 * macros expand from the page manifest. A page's enum value is its index in the table, so the
 * manifest and the enum must keep the same order. The raw value also forms the title key and the
 * page's own icon name, so renaming a page changes both.
 */
#include "Framework/BVPPanel.h"

#include "Framework/NavKeys/AllNavKeys.h"
#include "Platform/Localization.h"

#include <QHashFunctions>
#include <iterator>

namespace {

// The icons of a page: an icon type (none for the page's own,
// "com.orvelle.accessibility-settings.icon." and its raw value in lower case),
// or an application whose icon stands for the page and the icon the
// navigation history shows for it.
struct PanelIcon {
    const char* type = nullptr;
    const char* app = nullptr;
    const char* history = nullptr;
};

struct PanelInfo {
    const char* rawValue;
    const char* helpAnchor;
    PanelIcon icon;
    std::vector<AnyNavKey> (*searchKeys)();
    const std::vector<SearchTitleLine>& (*searchTitles)();
};

// One row per page, in case order (indexed by BVPPanel::Value).
constexpr PanelInfo kPanels[] = {
#define BVP_OWN_ICON PanelIcon{}
#define BVP_ICON(type) PanelIcon{type}
#define BVP_APP_ICON(app, history) PanelIcon{nullptr, app, history}
#define BVP_PAGE(page, navKeys, anchor, anchorText, icon, ...) \
    {#page, anchorText, icon, page##SearchKeys, page##SearchTitles},
#include "Framework/BVPPages.def"
#undef BVP_PAGE
#undef BVP_APP_ICON
#undef BVP_ICON
#undef BVP_OWN_ICON
};

// There is no range check: the value must be below the number of rows.
const PanelInfo& info(BVPPanel panel) {
    return kPanels[static_cast<size_t>(BVPPanel::Value(panel))];
}

} // namespace

const std::vector<BVPPanel>& BVPPanel::allCases() {
    // Built once, on first use, so callers may keep the reference.
    static const std::vector<BVPPanel> cases = [] {
        std::vector<BVPPanel> out;
        for (size_t i = 0; i < std::size(kPanels); ++i) out.push_back(static_cast<Value>(i));
        return out;
    }();
    return cases;
}

QString BVPPanel::rawValue() const {
    return QString::fromLatin1(info(*this).rawValue);
}

std::optional<BVPPanel> BVPPanel::fromRawValue(const QString& text) {
    // The comparison is exact and case-sensitive; unknown text gives nullopt.
    for (BVPPanel panel : allCases())
        if (panel.rawValue() == text) return panel;
    return std::nullopt;
}

QString BVPPanel::localizedTitle() const {
    // A raw value of "zoom" gives the key "feature.zoom.title".
    return Platform::localized(QStringLiteral("feature.") + rawValue() + QStringLiteral(".title"));
}

std::optional<QString> BVPPanel::iconName() const {
    const PanelIcon& icon = info(*this).icon;
    // Tested first because an application row has no type either and would otherwise fall through
    // to the page's own icon name.
    if (icon.app) return std::nullopt;
    if (icon.type) return QString::fromLatin1(icon.type);
    return QStringLiteral("com.orvelle.accessibility-settings.icon.") + rawValue().toLower();
}

std::optional<QString> BVPPanel::appIcon() const {
    if (const char* app = info(*this).icon.app) return QString::fromLatin1(app);
    return std::nullopt;
}

QString BVPPanel::historyIconName() const {
    if (const char* history = info(*this).icon.history) return QString::fromLatin1(history);
    // iconName() is empty for an application row, so such a row must carry a history icon before
    // this dereference; other rows have a name to give.
    return *iconName();
}

QString BVPPanel::helpAnchor() const {
    return QString::fromLatin1(info(*this).helpAnchor);
}

std::vector<AnyNavKey> BVPPanel::searchKeys(BVPPanel panel) {
    return info(panel).searchKeys();
}

const std::vector<SearchTitleLine>& BVPPanel::searchTitles(BVPPanel panel) {
    return info(panel).searchTitles();
}

size_t qHash(BVPPanel panel, size_t seed) noexcept {
    return ::qHash(int(BVPPanel::Value(panel)), seed);
}
