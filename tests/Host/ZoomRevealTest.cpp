/*
 * Parses a reveal option from a command line, hands it to a host application and checks that the
 * zoom page and its sheet come up. The navigation model is shared, so what the test leaves in it
 * is cleared at the end.
 */
#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Host/Lib/HostOptions.h"
#include "Host/Lib/SettingsWindow.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

using namespace Vistra;

namespace {
using ZoomRevealTest = ServicesTest;
}

// The legacy anchor of the zoom options opens the zoom page in the window
// with its advanced-options sheet.
TEST_F(ZoomRevealTest, TheZoomOptionsAnchorOpensTheAdvancedSheet) {
    NavigationModel& shared = NavigationModel::shared();
    const auto options = Host::HostOptions::parse({"brivel-settings", "--reveal", "Seeing_Zoom_Options"});
    ASSERT_TRUE(options);
    {
        // The inner scope ends the host's life before the shared model is cleared below.
        Host::HostApplication host(BrivelPrefSettings::shared(), shared);
        host.show(options->reveal);
        scheduler().runUntilIdle();
        ASSERT_EQ(shared.panelNavigationPath().size(), 1u);
        EXPECT_EQ(shared.panelNavigationPath().front(), BVPPanel::zoom);
        auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::zoom));
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(host.window().isAncestorOf(page));
        auto sheet = Inspector(*page).sheet();
        ASSERT_TRUE(sheet.isOpen());
        EXPECT_TRUE(sheet.row("zoomAdvancedOptions").isShown());
        sheet.cancel();
        scheduler().runUntilIdle();
        EXPECT_FALSE(Inspector(*page).sheet().isOpen());
    }
    // The path and the reveal keys outlive the host; left set, they could carry over into a later
    // test.
    shared.setPanelNavigationPath({});
    shared.elementKeyToReveal = QString();
    shared.elementKeyToRevealMain = QString();
}
