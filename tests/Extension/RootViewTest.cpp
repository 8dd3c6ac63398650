#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Framework/NavigationModel.h"

#include "Platform/Log.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

using namespace Vistra;

namespace {
class RootViewTest : public ServicesTest {
protected:
    void TearDown() override {
        host.reset();
        resetNavigation();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    }
    Inspector show(const PageGateInputs& gates) {
        auto root = std::make_shared<BrivelPrefRootView>(gates);
        host = std::make_unique<HostingWidget>([root] { return root->body(); },
                                               std::vector<Platform::ObservableObject*>{&NavigationModel::shared()});
        host->resize(500, 700);
        host->show();
        scheduler().runUntilIdle();
        return Inspector(*host);
    }
    std::unique_ptr<HostingWidget> host;
};

bool shown(const Inspector& inspect, const char* id) { return inspect.row(id).isShown(); }
} // namespace

TEST_F(RootViewTest, ClosedGatesLeaveTheUngatedRowsOnly) {
    auto inspect = show({});
    for (const char* id : {"AX_PLACARD", "AX_VISION_TITLE", "AX_HEARING_TITLE", "AX_MOTOR_TITLE", "AX_GENERAL_TITLE",
                           "AX_FEATURE_AUDIO", "AX_FEATURE_CAPTIONS", "AX_FEATURE_OVIK", "AX_FEATURE_SHORTCUT"})
        EXPECT_TRUE(shown(inspect, id)) << id;
    for (const char* id : {"AX_SPEECH_TITLE", "AX_FEATURE_HEARINGAIDS", "AX_FEATURE_RTT", "AX_FEATURE_SYSTEMTRANSCRIPTION",
                           "AX_FEATURE_NAMERECOGNITION", "AX_FEATURE_AVS", "AX_FEATURE_GUESTPASS"})
        EXPECT_FALSE(shown(inspect, id)) << id;
}

TEST_F(RootViewTest, DebugSwitchOpensEveryGate) {
    PageGateInputs gates;
    gates.showAllForDebugging = true;
    auto inspect = show(gates);
    for (const char* id : {"AX_SPEECH_TITLE", "AX_FEATURE_LIVESPEECH", "AX_FEATURE_PERSONALVOICE", "AX_FEATURE_AVS",
                           "AX_FEATURE_NAMERECOGNITION", "AX_FEATURE_HEARINGAIDS"})
        EXPECT_TRUE(shown(inspect, id)) << id;
}

TEST_F(RootViewTest, ChoosingARowOpensItsPageAndStoresTheWindow) {
    Platform::LogCapture log;
    auto inspect = show({});
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: setting internalWindow to "));
    EXPECT_EQ(BrivelPrefClassExtend::shared().currentWindow(), host->window());
    ASSERT_TRUE(inspect.row("AX_FEATURE_ZOOM").press());
    scheduler().runUntilIdle();
    ASSERT_EQ(NavigationModel::shared().panelNavigationPath().size(), 1u);
    EXPECT_EQ(NavigationModel::shared().panelNavigationPath().front(), BVPPanel::zoom);
    EXPECT_TRUE(log.contains("BrivelPrefs: getView for: zoom"));
    auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::zoom));
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(Inspector(*page).row("AX_ZOOM_ENABLE_HOTKEYS").isShown());
}

TEST_F(RootViewTest, RegistryBuildsEachPageOnce) {
    Platform::LogCapture log;
    QWidget* first = BrivelPrefClass::getView(BVPPanel::motion);
    QWidget* second = BrivelPrefClass::getView(BVPPanel::motion);
    EXPECT_EQ(first, second);
    EXPECT_EQ(log.count("BrivelPrefs: getView for: motion"), 2);
}

// A page opened from its row goes to the host's navigation with its title
// and its history icon type; the root carries the pane's own icon type.
TEST_F(RootViewTest, OpenedPagesCarryTheirNavigationTitleAndHistoryIcon) {
    const struct {
        const char* row;
        BVPPanel panel;
        const char* historyIcon;
    } cases[] = {{"AX_FEATURE_ZOOM", BVPPanel::zoom, "com.orvelle.accessibility-settings.icon.zoom"},
                 {"AX_FEATURE_OVIK", BVPPanel::ovik, "image_asset:Ovik"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto inspect = show({});
        ASSERT_TRUE(inspect.row(c.row).press());
        scheduler().runUntilIdle();
        QWidget* page = BrivelPrefClass::getView(c.panel);
        EXPECT_EQ(page->property(SettingsHostFramework::kNavigationTitle).toString(), c.panel.localizedTitle());
        EXPECT_FALSE(c.panel.localizedTitle().isEmpty());
        EXPECT_EQ(page->property(SettingsHostFramework::kNavigationHistoryIcon).toString(), c.historyIcon);
        resetNavigation();
        scheduler().runUntilIdle();
    }
    std::unique_ptr<HostingWidget> root(BrivelPrefRootView::mainView());
    EXPECT_EQ(root->property(SettingsHostFramework::kNavigationHistoryIcon).toString(),
              "com.orvelle.graphic-icon.accessibility");
}
