#include "Controls/BVPID.h"
#include "Controls/BVPPanelView.h"
#include "Controls/BVPRowControls.h"
#include "Framework/BVPHelp.h"
#include "Framework/NavigationModel.h"
#include "Framework/NavKeys/DisplayNavKeys.h"

#include "Platform/Log.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QUndoStack>

using namespace Vistra;

namespace {
class Model : public Platform::ObservableObject {
public:
    Platform::Published<bool> reduceTransparency{this, false};
    Platform::Published<bool> sheetOpen{this, false};
};

class ShellControlsTest : public ServicesTest {
protected:
    void TearDown() override {
        host.reset();
        auto& nav = NavigationModel::shared();
        nav.setPanelNavigationPath({});
        nav.elementKeyToReveal = QString();
        nav.elementKeyToRevealMain = QString();
        BVPHelp::setHandler({});
    }
    void show(HostingWidget* widget) {
        host.reset(widget);
        host->setUndoStack(&undo);
        host->resize(400, 600);
        host->show();
        scheduler().runUntilIdle();
    }
    // A display-like page: one toggle, and a sheet holding AX_INCREASE_CONTRAST.
    BVPPageContent page() {
        BVPPageContent content;
        content.typeName = QStringLiteral("SampleViewVistra");
        content.observed = {&model};
        content.body = [this] {
            return Section{BVPToggle("display.reduceTransparency", bind(model.reduceTransparency),
                                     DisplayNavKeys::AX_REDUCE_TRANSPARENCY, QStringLiteral("display.reduceTransparency")),
                           BVPButton(DisplayNavKeys::AX_INCREASE_CONTRAST, "display.options", [] {})};
        };
        content.deepLinkTarget = [](const QString& anchor) -> std::optional<AnyNavKey> {
            if (anchor == QStringLiteral("sheetkey")) return AnyNavKey(DisplayNavKeys::AX_INCREASE_CONTRAST);
            return std::nullopt;
        };
        content.openDeepLink = [this](const QString&) { model.sheetOpen = true; };
        return content;
    }

    Model model;
    QUndoStack undo;
    std::unique_ptr<HostingWidget> host;
};
} // namespace

TEST_F(ShellControlsTest, ToggleIsTaggedAndEachSwitchIsOneUndoStep) {
    show(BVPPanelView::make(BVPPanel::display, page()));
    Inspector inspect(*host);
    auto row = inspect.row("AX_REDUCE_TRANSPARENCY");
    ASSERT_TRUE(row.exists());
    EXPECT_EQ(row.control()->objectName(), "AX_REDUCE_TRANSPARENCY");
    ASSERT_TRUE(row.set(true));
    EXPECT_TRUE(model.reduceTransparency.get());
    ASSERT_EQ(undo.count(), 1);
    undo.undo();
    EXPECT_FALSE(model.reduceTransparency.get());
}

TEST_F(ShellControlsTest, RevealedRowFlashesOnlyForItsLowerCasedKeyWhileHighlightIsOn) {
    show(BVPPanelView::make(BVPPanel::display, page()));
    Inspector inspect(*host);
    auto& nav = NavigationModel::shared();
    nav.elementKeyToReveal = QStringLiteral("AX_REDUCE_TRANSPARENCY");  // not lower-cased: no match
    scheduler().runUntilIdle();
    EXPECT_EQ(inspect.row("AX_REDUCE_TRANSPARENCY").highlightOpacity(), 0.0);
    nav.elementKeyToReveal = QStringLiteral("ax_reduce_transparency");
    scheduler().runUntilIdle();
    EXPECT_GT(inspect.row("AX_REDUCE_TRANSPARENCY").highlightOpacity(), 0.9);
    scheduler().advance(3100);
    EXPECT_EQ(inspect.row("AX_REDUCE_TRANSPARENCY").highlightOpacity(), 0.0);

    BVSetPrefPaneHighlightSearchResult(false);
    nav.elementKeyToReveal = QString();
    scheduler().runUntilIdle();
    nav.elementKeyToReveal = QStringLiteral("ax_reduce_transparency");
    scheduler().runUntilIdle();
    EXPECT_EQ(inspect.row("AX_REDUCE_TRANSPARENCY").highlightOpacity(), 0.0);
}

TEST_F(ShellControlsTest, KeyInASheetScrollsToItsRowThenOpensTheSheet) {
    Platform::LogCapture log;
    auto& nav = NavigationModel::shared();
    nav.elementKeyToReveal = QStringLiteral("sheetkey.detail");
    nav.elementKeyToRevealMain = QStringLiteral("sheetkey");
    show(BVPPanelView::make(BVPPanel::display, page()));
    EXPECT_TRUE(model.sheetOpen.get());
    EXPECT_TRUE(log.contains("BrivelPrefs: SampleViewVistra onAppear scrollTo ax_increase_contrast"));
    EXPECT_TRUE(log.contains("BrivelPrefs: SampleViewVistra openSheet for sheetkey.detail"));
}

TEST_F(ShellControlsTest, ReroutedNoticeAndHelpFooter) {
    QStringList opened;
    BVPHelp::setHandler([&](const QString& anchor) { opened << anchor; });
    show(BVPPanelView::make(BVPPanel::audio, page()));
    Inspector inspect(*host);
    EXPECT_FALSE(inspect.rowWithText(BVPPanel(BVPPanel::hearingAids).localizedTitle()).exists());
    ASSERT_TRUE(inspect.row("AX_HELP_BUTTON").press());
    EXPECT_EQ(opened, QStringList{BVPPanel(BVPPanel::audio).helpAnchor()});

    NavigationModel::shared().panelRerouteOriginalPanel = BVPPanel::hearingAids;
    scheduler().runUntilIdle();
    const QString notice = QStringLiteral("%1 is not available on this computer.")
                               .arg(BVPPanel(BVPPanel::hearingAids).localizedTitle());
    EXPECT_TRUE(host->findChild<QLabel*>() != nullptr);
    bool found = false;
    for (auto* label : host->findChildren<QLabel*>()) found = found || label->text().contains(notice);
    EXPECT_TRUE(found);
    NavigationModel::shared().panelRerouteOriginalPanel = std::nullopt;
}

TEST_F(ShellControlsTest, RevealedRowLeavingTheScreenEndsTheReveal) {
    auto& nav = NavigationModel::shared();
    show(BVPPanelView::make(BVPPanel::display, page()));
    nav.elementKeyToReveal = QStringLiteral("ax_reduce_transparency");
    nav.elementKeyToRevealMain = QStringLiteral("ax_reduce_transparency");
    nav.panelRerouteOriginalPanel = BVPPanel::hearingAids;
    scheduler().runUntilIdle();
    host->hide();
    scheduler().runUntilIdle();
    EXPECT_TRUE(nav.elementKeyToReveal.get().isEmpty());
    EXPECT_TRUE(nav.elementKeyToRevealMain.get().isEmpty());
    EXPECT_EQ(nav.panelRerouteOriginalPanel.get(), std::nullopt);
}

TEST_F(ShellControlsTest, NavigationLinkAndAccessoryButtonCarryTheirIdentifiers) {
    show(new HostingWidget([] {
        return Form{Section{BVPNavigationLink(BVPPanel::hoverText), BVPAccessoryBarButton("global.button.ok", [] {}, "AX_ADD"),
                            BVPButtonHeader("display.title", "display.button", [] {}, DisplayNavKeys::AX_INCREASE_CONTRAST)}};
    }));
    Inspector inspect(*host);
    EXPECT_TRUE(inspect.row("AX_FEATURE_HOVERTEXT").exists());
    EXPECT_EQ(inspect.row("AX_FEATURE_HOVERTEXT").text(), BVPPanel(BVPPanel::hoverText).localizedTitle());
    EXPECT_TRUE(inspect.row("AX_ADD").exists());
    EXPECT_EQ(inspect.row("AX_INCREASE_CONTRAST").typeName(), "Button");
}
