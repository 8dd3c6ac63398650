/*
 * Audits the hover-text page and the three sheets behind its options buttons, with free settings
 * and with forced ones, and then checks the names and wording that assistive technology reads.
 * Each test shows the page and goes through the sheets one at a time. A sheet is cancelled and
 * settled before the next is opened, because sheet() has to stand for the one under test.
 */
#include "Pages/HoverText/HoverPageFixture.h"

#include "Platform/Support/BVHoverText.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"
#include "Support/TabWalk.h"

#include <QAccessible>

// The accessibility audit over the hover-text page and its three sheets.

class HoverAccessibilityAuditTest : public HoverPageTest {};

TEST_F(HoverAccessibilityAuditTest, WithForcedKeysThePageAndItsSheetsPassAndTabStopsOnTheForcedRows) {
    // Forced before the page is shown, so the rows are built with their values already locked. The
    // seven keys cover the two switches on the page, three rows of the Hover Text sheet and one
    // row in each of the other two.
    forceAccessibilityValues(services(), {{BVHoverTextEnabledKey, true},
                                          {"hoverTypingEnabled", false},
                                          {"hoverTextFontSize", 40.0},
                                          {"hoverTextModifier", kBVHoverTextModifierCommand},
                                          {"hoverTextFontColor", QVariantMap{}},
                                          {"hoverTypingFontSize", 30.0},
                                          {"hoverColorModifier", kBVHoverTextModifierCommand}});
    showPage();
    const QStringList forcedOnPage{"AX_HOVER_TEXT_ENABLE", "AX_HOVER_TYPING_ENABLE"};
    // The audit is handed the keys of the forced rows, which the test without forced values leaves
    // out.
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page(), forcedOnPage));
    // Collects the stops of a whole Tab walk that begins at the first switch. A forced row must
    // still be among them, so that a keyboard user can reach it and hear its value.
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
        // This walk begins wherever the sheet put the focus when it opened, not at a chosen row.
        const auto stops = focusStopsOfTabWalk(sheet().window(), sheet().window()->focusWidget());
        for (const QString& key : c.forced)
            EXPECT_TRUE(tabStopsOn(stops, sheet().row(key).control())) << key.toStdString();
        // Cancelled, not accepted, so the audit leaves no changes behind for the next sheet.
        sheet().cancel();
        settle();
        // Stops the test here, as the next round would otherwise work with a sheet that never
        // closed.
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

namespace {
// Every accessible interface under root, depth first.
void collectAccessible(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& out) {
    // Covers a widget without an accessible interface as well as a child that an interface counts
    // but cannot supply.
    if (!iface) return;
    out.push_back(iface);
    for (int i = 0; i < iface->childCount(); ++i) collectAccessible(iface->child(i), out);
}
} // namespace

// A screen reader reads each picker by what it chooses, not by the value it
// holds ("Default" on every font pop-up), and the page and its sheets speak
// one spelling: the pane's US English.
TEST_F(HoverAccessibilityAuditTest, PickersAreNamedByTheirTitleAndTextsUseOneSpelling) {
    showPage();
    const auto check = [](QWidget* root) {
        std::vector<QAccessibleInterface*> all;
        // The list starts with the root itself, so the name and description of the window are
        // checked too.
        collectAccessible(QAccessible::queryAccessibleInterface(root), all);
        QStringList names;
        for (QAccessibleInterface* iface : all) {
            const QString name = iface->text(QAccessible::Name);
            // Gathered before the role is looked at, so the spelling check covers every element
            // and not just the pickers.
            names << name << iface->text(QAccessible::Description);
            if (iface->role() != QAccessible::ComboBox) continue;
            const QString value = iface->text(QAccessible::Value);
            EXPECT_FALSE(name.isEmpty());
            // A picker holding "Default" whose name is also "Default" would fail here, since a
            // listener could not tell which setting it belongs to.
            EXPECT_NE(name, value) << "a picker named by its value: " << name.toStdString();
        }
        // The comparison is case-sensitive. "olour" leaves out the first letter and so matches
        // both "Colour" and "colour", while the other two words are listed in both cases.
        for (const QString& text : names)
            for (const char* british : {"olour", "centre", "Centre", "grey", "Grey"})
                EXPECT_FALSE(text.contains(QLatin1String(british))) << text.toStdString();
    };
    check(page().root().widget());
    for (const char* row : {"Hover Text", "Hover Color", "Hover Typing"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(pressOptions(QString::fromLatin1(row)));
        ASSERT_TRUE(sheet().isOpen());
        check(sheet().window());
        sheet().cancel();
        settle();
    }
}
