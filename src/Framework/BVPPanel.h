#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The pages of the pane, in their fixed order. A page's raw value is its case
// name; it is stored and exchanged as that text. The cases and what the pane
// knows of each page (help anchor, icon, navigation keys, root-page section,
// family) are one line each of the page manifest, BVPPages.def; the keys and
// their search titles are listed beside the page's navigation keys
// (Pages/<Family>/<X>NavKeys.*, built into this layer).
//
//   BVPPanel panel = BVPPanel::zoom;
//   panel.rawValue();                      // "zoom"
//   BVPPanel::fromRawValue("display");     // BVPPanel::display
//   BVPPanel::searchKeys(panel);           // the keys that find the page
//
// The value converts to its `Value`, so it can be switched on and compared.
class BVPPanel {
public:
    // The cases in the order of the page manifest (BVPPages.def).
    enum Value {
#define BVP_PAGE(page, ...) page,
#include "Framework/BVPPages.def"
#undef BVP_PAGE
    };

    constexpr BVPPanel(Value value) : _value(value) {}
    constexpr operator Value() const { return _value; }

    // Every page in declaration order.
    static const std::vector<BVPPanel>& allCases();

    QString rawValue() const;
    // The page whose raw value is exactly text (letter case counts); none
    // for any other text.
    static std::optional<BVPPanel> fromRawValue(const QString& text);

    // The text of "feature.<raw value>.title".
    QString localizedTitle() const;
    // The page's icon type; the voice-assistant page has none (its icon is
    // the assistant application's own).
    std::optional<QString> iconName() const;
    // The application whose icon stands for the page, for the pages that
    // show an application's icon instead of an icon type (the voice
    // assistant's); the host's icon view loads it asynchronously.
    std::optional<QString> appIcon() const;
    // The icon type given to the host's navigation history.
    QString historyIconName() const;
    // The page's anchor into the help book.
    QString helpAnchor() const;

    // The navigation keys that make the page findable by search.
    static std::vector<AnyNavKey> searchKeys(BVPPanel panel);
    // The search title of each of the page's keys, in the page's order.
    static const std::vector<SearchTitleLine>& searchTitles(BVPPanel panel);

private:
    Value _value;
};

size_t qHash(BVPPanel panel, size_t seed = 0) noexcept;

template <>
struct std::hash<BVPPanel> {
    size_t operator()(BVPPanel panel) const noexcept { return std::hash<int>()(int(BVPPanel::Value(panel))); }
};
