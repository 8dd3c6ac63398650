#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPPanel.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavigationModel.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/HighlightRing.h"
#include "Vistra/Inspector.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"

#include <QApplication>
#include <memory>

// What a reveal renders: the page it opens once, with the sheet that holds
// the key already open, and the root page only when the path changes.

using namespace Vistra;

namespace {
class RevealRenderTest : public ServicesTest {
protected:
    void SetUp() override {
        _root.reset(BrivelPrefRootView::mainView());
        _root->resize(700, 800);
        _root->show();
        settle();
    }
    void TearDown() override { closeRootView(_root); }
    static HostingWidget& page(BVPPanel panel) { return *static_cast<HostingWidget*>(BrivelPrefClass::getView(panel)); }
    // Reveals the key as the host does, and answers how many times the root
    // page and the given page rendered meanwhile.
    std::pair<int, int> reveal(const char* key, HostingWidget& shown) {
        const int root = _root->rebuildCount(), before = shown.rebuildCount();
        BrivelPrefSettings::shared().revealElementForKey(QString::fromLatin1(key));
        settle();
        return {_root->rebuildCount() - root, shown.rebuildCount() - before};
    }

    std::unique_ptr<HostingWidget> _root;
};
} // namespace

TEST_F(RevealRenderTest, AKeyInASheetOpensThePageWithItsSheetInOneRender) {
    HostingWidget& zoom = page(BVPPanel::zoom);
    const auto [rootRenders, pageRenders] = reveal("AX_ZOOM_SMOOTH", zoom);
    Inspector inspect(zoom);
    ASSERT_TRUE(zoom.isVisible());
    EXPECT_TRUE(inspect.sheet().isOpen());
    EXPECT_TRUE(inspect.sheet().row("AX_ZOOM_SMOOTH").isShown());
    EXPECT_EQ(rootRenders, 1);
    EXPECT_EQ(pageRenders, 1);
}

TEST_F(RevealRenderTest, AKeyInASheetOfThePageShownOpensTheSheet) {
    HostingWidget& zoom = page(BVPPanel::zoom);
    reveal("AX_ZOOM_ENABLE_HOTKEYS", zoom);
    ASSERT_TRUE(zoom.isVisible());
    ASSERT_FALSE(Inspector(zoom).sheet().isOpen());
    reveal("AX_ZOOM_SMOOTH", zoom);
    Inspector inspect(zoom);
    EXPECT_TRUE(inspect.sheet().isOpen());
    EXPECT_TRUE(inspect.sheet().row("AX_ZOOM_SMOOTH").isShown());
}

// The root page shows the path alone: a reveal on the page shown, and the
// end of a reveal, render the page but not the root page.
TEST_F(RevealRenderTest, TheRootPageRendersOnlyWhenThePathChanges) {
    HostingWidget& zoom = page(BVPPanel::zoom);
    EXPECT_EQ(reveal("AX_ZOOM_ENABLE_HOTKEYS", zoom).first, 1);
    const auto [rootRenders, pageRenders] = reveal("AX_ZOOM_TRACKPAD", zoom);
    EXPECT_EQ(rootRenders, 0);
    EXPECT_EQ(pageRenders, 1);

    const int root = _root->rebuildCount(), before = zoom.rebuildCount();
    NavigationModel::shared().elementKeyToReveal = QString();  // as the revealed row leaving does
    settle();
    EXPECT_EQ(_root->rebuildCount(), root);
    EXPECT_EQ(zoom.rebuildCount(), before + 1);

    HostingWidget& display = page(BVPPanel::display);
    EXPECT_EQ(reveal("AX_REDUCE_TRANSPARENCY", display).first, 1);
    EXPECT_TRUE(display.isVisible());
    EXPECT_TRUE(Inspector(display).row("AX_REDUCE_TRANSPARENCY").isShown());
}

// A page re-reading as it shows values it already holds (the display
// page's pointer colours, the pointer page's head pointer switch, both
// fields that announce every assignment) changes nothing on screen: the
// page renders once.
TEST_F(RevealRenderTest, APageThatReReadsUnchangedValuesAsItShowsRendersOnce) {
    const struct {
        BVPPanel panel;
        const char* key;
    } cases[] = {{BVPPanel::display, "AX_POINTER_OUTLINE_COLOR"},
                 {BVPPanel::pointerControl, "AX_MOUSE_DOUBLE_CLICK_SPEED"},
                 {BVPPanel::pointerControl, "AX_HEAD_MOUSE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        HostingWidget& shown = page(c.panel);
        const auto [rootRenders, pageRenders] = reveal(c.key, shown);
        ASSERT_TRUE(shown.isVisible());
        EXPECT_TRUE(Inspector(shown).row(c.key).isShown());
        EXPECT_EQ(rootRenders, 1);
        EXPECT_EQ(pageRenders, 1);
        reveal("general", shown);
    }
}

// The ring that marks the revealed row lies around the row, 9 points
// outside each of its edges, so it crosses none of the row's own text.
TEST_F(RevealRenderTest, TheRevealRingLiesNinePointsAroundItsRow) {
    BVSetPrefPaneHighlightSearchResult(true);
    HostingWidget& display = page(BVPPanel::display);
    reveal("AX_REDUCE_TRANSPARENCY", display);
    const Row row = Inspector(display).row("AX_REDUCE_TRANSPARENCY");
    ASSERT_TRUE(row.isShown());
    ASSERT_GT(row.highlightOpacity(), 0.9);
    QWidget* window = display.window();
    const QRect rowRect(row.widget()->mapTo(window, QPoint(0, 0)), row.widget()->size());
    auto* ring = static_cast<HighlightRing*>(
        row.widget()->findChild<QWidget*>(HighlightRing::kObjectName, Qt::FindDirectChildrenOnly));
    ASSERT_TRUE(ring);
    const QRect outer = ring->drawnRect();
    EXPECT_EQ(outer, rowRect.adjusted(-9, -9, 9, 9));
    const QRect inner = outer.adjusted(HighlightRing::kLineWidth, HighlightRing::kLineWidth, -HighlightRing::kLineWidth,
                                       -HighlightRing::kLineWidth);
    EXPECT_TRUE(inner.contains(rowRect)) << "the ring crosses its row";
}

// A key of a sheet opened from a sheet (the text size's menu options) opens
// both; the second shows over the first, within the window, and has the
// focus on the revealed row, so Tab walks the sheet shown on top.
TEST_F(RevealRenderTest, ASheetOverASheetShowsOverItWithTheFocus) {
    auto& flags = Platform::Services::current().featureFlags();
    flags.setEnabled(QStringLiteral("Accessibility"), QStringLiteral("LargeMenus"), true);
    flags.setEnabled(QStringLiteral("Accessibility"), QStringLiteral("CustomFonts"), true);
    HostingWidget& display = page(BVPPanel::display);
    reveal("AX_MENU_BAR_FONT_SIZE_MAX", display);
    Inspector inspect(display);
    ASSERT_EQ(inspect.openSheetCount(), 2);
    QWidget* top = inspect.sheet().window();
    QWidget* beneath = top->parentWidget();
    ASSERT_TRUE(beneath && beneath->isVisible());
    EXPECT_TRUE(beneath->geometry().contains(top->geometry().center())) << "placed at " << top->x() << "," << top->y();
    EXPECT_TRUE(_root->geometry().contains(top->geometry()));
    const Row row = inspect.sheet().row("AX_MENU_BAR_FONT_SIZE_MAX");
    ASSERT_TRUE(row.isShown());
    QWidget* focus = top->focusWidget();
    EXPECT_TRUE(focus && (focus == row.widget() || row.widget()->isAncestorOf(focus)));
    // The last sheet shown takes the keyboard: the one on top.
    EXPECT_EQ(QApplication::activeModalWidget(), top);
    inspect.sheet().cancel();
    settle();
    Inspector(display).sheet().cancel();
    settle();
}
