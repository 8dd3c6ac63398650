#include "Pages/HoverText/HoverPageFixture.h"

#include "Platform/Support/BVHoverText.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"
#include "Support/TabWalk.h"

#include <QAccessible>

// The accessibility audit over the hover-text page and its three sheets.

class HoverAccessibilityAuditTest : public HoverPageTest {};

TEST_F(HoverAccessibilityAuditTest, WithForcedKeysThePageAndItsSheetsPassAndTabStopsOnTheForcedRows) {
    forceAccessibilityValues(services(), {{BVHoverTextEnabledKey, true},
                                          {"hoverTypingEnabled", false},
                                          {"hoverTextFontSize", 40.0},
                                          {"hoverTextModifier", kBVHoverTextModifierCommand},
                                          {"hoverTextFontColor", QVariantMap{}},
                                          {"hoverTypingFontSize", 30.0},
                                          {"hoverColorModifier", kBVHoverTextModifierCommand}});
    showPage();
    const QStringList forcedOnPage{"AX_HOVER_TEXT_ENABLE", "AX_HOVER_TYPING_ENABLE"};
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page(), forcedOnPage));
    const auto pageStops =
        focusStopsOfTabWalk(page().root().widget()->window(), page().row("AX_HOVER_TEXT_ENABLE").control());
    for (const QString& key : forcedOnPage)
        EXPECT_TRUE(tabStopsOn(pageStops, page().row(key).control())) << key.toStdString();

    const struct {
        const char* row;
        QStringList forced;
    } sheets[] = {{"Hover Text", {"AX_HOVER_TEXT_FONT_SIZE", "AX_HOVER_TEXT_MODIFIER", "AX_HOVER_TEXT_FG_COLOR"}},
                  {"Hover Typing", {"AX_HOVER_TYPING_FONT_SIZE"}},
                  {"Hover Color", {"AX_HOVER_COLOR_MODIFIER"}}};
    for (const auto& c : sheets) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(pressOptions(QString::fromLatin1(c.row)));
        ASSERT_TRUE(sheet().isOpen());
        EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet(), c.forced));
        const auto stops = focusStopsOfTabWalk(sheet().window(), sheet().window()->focusWidget());
        for (const QString& key : c.forced)
            EXPECT_TRUE(tabStopsOn(stops, sheet().row(key).control())) << key.toStdString();
        sheet().cancel();
        settle();
        ASSERT_FALSE(sheet().isOpen());
    }
}

TEST_F(HoverAccessibilityAuditTest, ThePageAndEachOfItsThreeSheetsPassTheAudit) {
    showPage();
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page()));
    for (const char* row : {"Hover Text", "Hover Color", "Hover Typing"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(pressOptions(QString::fromLatin1(row)));
        ASSERT_TRUE(sheet().isOpen());
        // A dialog named by the button that opened it.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(sheet().window())->text(QAccessible::Name),
                  QString::fromLatin1(row) + QStringLiteral(" Options"));
        EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
        sheet().cancel();
        settle();
        ASSERT_FALSE(sheet().isOpen());
    }
}
