/*
 * Starts the host with a --reveal key that belongs to a sheet and follows it through the shared
 * navigation model to the page, the open sheet and the row inside it, then closes the sheet with
 * its default button.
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
using HoverTextRevealTest = ServicesTest;
}

// A key of the hover-typing sheet opens the hover-text page in the window
// with that sheet, scrolled to the key's row.
TEST_F(HoverTextRevealTest, AHoverTypingKeyOpensThePageWithTheTypingSheet) {
    NavigationModel& shared = NavigationModel::shared();
    const auto options = Host::HostOptions::parse({"brivel-settings", "--reveal", "AX_HOVER_TYPING_ENTRY_LOCATION"});
    ASSERT_TRUE(options);
    {
        // The inner scope destroys the host before the shared model is reset below, so no window
        // reacts to the reset.
        Host::HostApplication host(BrivelPrefSettings::shared(), shared);
        host.show(options->reveal);
        scheduler().runUntilIdle();
        ASSERT_EQ(shared.panelNavigationPath().size(), 1u);
        EXPECT_EQ(shared.panelNavigationPath().front(), BVPPanel::hoverText);
        // getView returns a plain widget, while Inspector needs the HostingWidget. The sheet
        // belongs to this page and is looked up here, not on the window's root.
        auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::hoverText));
        EXPECT_TRUE(host.window().isAncestorOf(page));
        auto sheet = Inspector(*page).sheet();
        ASSERT_TRUE(sheet.isOpen());
        EXPECT_TRUE(sheet.row("hoverTypingOptions").isShown());
        EXPECT_TRUE(sheet.row("AX_HOVER_TYPING_ENTRY_LOCATION").isShown());
        ASSERT_TRUE(sheet.pressDefault());
        scheduler().runUntilIdle();
        EXPECT_FALSE(Inspector(*page).sheet().isOpen());
    }
    shared.setPanelNavigationPath({});
    shared.elementKeyToReveal = QString();
    shared.elementKeyToRevealMain = QString();
}
