/*
 * Holds BVPPanel to the page manifest. The expected table is made by including BVPPages.def with
 * BVP_PAGE defined to give a panel and its spelled name, so a page added to the manifest is tested
 * without an edit here. Further tests cover a few titles, text that must not decode, and hashing
 * in both Qt and standard containers.
 */
#include "Framework/BVPPanel.h"

#include "Support/QtPrinters.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <unordered_set>

// GoogleTest finds this overload by argument type, so a failed comparison prints the page's raw
// value.
static void PrintTo(const BVPPanel& panel, std::ostream* os) {
    *os << panel.rawValue().toStdString();
}

namespace {

const QString kIconPrefix = QStringLiteral("com.orvelle.accessibility-settings.icon.");

} // namespace

TEST(BVPPanel, EveryPageOfTheManifestInOrderWithItsNamesAndIcons) {
    struct Line {
        BVPPanel panel;
        const char* raw;
    };
    const Line lines[] = {
#define BVP_PAGE(page, ...) {BVPPanel::page, #page},
#include "Framework/BVPPages.def"
#undef BVP_PAGE
    };
    // The pages whose icon is not their own icon type.
    const QHash<QString, std::pair<std::optional<QString>, QString>> otherIcons{
        {"audio", {QStringLiteral("com.orvelle.graphic-icon.sound"), QStringLiteral("com.orvelle.graphic-icon.sound")}},
        {"keyboard",
         {QStringLiteral("com.orvelle.graphic-icon.keyboard"), QStringLiteral("com.orvelle.graphic-icon.keyboard")}},
        {"ovik", {std::nullopt, QStringLiteral("image_asset:Ovik")}},
    };
    // Stops the test on a mismatch, because the loop indexes allCases() by the size of the table.
    ASSERT_EQ(BVPPanel::allCases().size(), std::size(lines));
    QSet<QString> anchors;
    for (size_t i = 0; i < std::size(lines); ++i) {
        const Line& line = lines[i];
        SCOPED_TRACE(line.raw);
        EXPECT_EQ(BVPPanel::allCases()[i], line.panel);
        EXPECT_EQ(line.panel.rawValue(), line.raw);
        EXPECT_EQ(BVPPanel::fromRawValue(line.raw), line.panel);
        // The usual icon is the prefix plus the raw value in lower case: hoverText expects a name
        // ending in icon.hovertext.
        const QString own = kIconPrefix + QString::fromLatin1(line.raw).toLower();
        // A page missing from otherIcons falls back to its own name for both icons. The ovik entry
        // has no icon type, just an image asset for the history.
        const auto [icon, historyIcon] = otherIcons.value(line.raw, {own, own});
        EXPECT_EQ(line.panel.iconName(), icon);
        EXPECT_EQ(line.panel.historyIconName(), historyIcon);
        // Only the page without an icon type shows an application's icon.
        EXPECT_EQ(line.panel.appIcon(), icon ? std::nullopt : std::optional<QString>("com.orvelle.ovik"));
        const QString title = line.panel.localizedTitle();
        // A title that still starts with "feature." would be the lookup key itself, not a text
        // found for it.
        EXPECT_FALSE(title.isEmpty() || title.startsWith(QStringLiteral("feature."))) << title.toStdString();
        EXPECT_FALSE(line.panel.helpAnchor().isEmpty());
        anchors.insert(line.panel.helpAnchor());
    }
    // The set drops duplicates, so equal sizes prove that no two pages share a help anchor.
    EXPECT_EQ(anchors.size(), qsizetype(std::size(lines)));
}

TEST(BVPPanel, TitlesComeFromTheFeatureKeys) {
    const std::pair<BVPPanel, const char*> cases[] = {{BVPPanel::hoverText, "Hover Text"},
                                                      {BVPPanel::systemTranscription, "Live Captions"},
                                                      {BVPPanel::shortcut, "Accessibility Shortcut"},
                                                      {BVPPanel::guestPass, "Guest"}};
    for (const auto& [panel, title] : cases) EXPECT_EQ(panel.localizedTitle(), title);
}

TEST(BVPPanel, DecodingOtherTextFails) {
    // Decoding is exact: a different case, a trailing space or an empty text gives no panel.
    for (const char* text : {"Zoom", "zoom ", "", "AX_FEATURE_ZOOM", "general", "overview"})
        EXPECT_EQ(BVPPanel::fromRawValue(text), std::nullopt) << text;
}

TEST(BVPPanel, ServesAsAKeyOfHashedContainers) {
    // The doubled entries collapse only if hashing agrees with equality. QSet takes its hash from
    // qHash and unordered_set from std::hash, so both are exercised.
    QSet<BVPPanel> qset{BVPPanel::zoom, BVPPanel::zoom, BVPPanel::audio};
    std::unordered_set<BVPPanel> stdset{BVPPanel::zoom, BVPPanel::guestPass, BVPPanel::guestPass};
    EXPECT_EQ(qset.size(), 2);
    EXPECT_EQ(stdset.size(), 2u);
    EXPECT_TRUE(qset.contains(BVPPanel::audio));
}
