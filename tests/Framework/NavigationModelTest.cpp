/*
 * Pins two side effects of the navigation model: setting a path forgets the page remembered for a
 * reroute, and clearing logs only if there was a path to clear.
 */
#include "Framework/NavigationModel.h"

#include "Platform/Log.h"
#include "Support/TestServices.h"

TEST(NavigationModel, EveryPathChangeClearsTheReroutedPageFirst) {
    NavigationModel model;
    model.setPanelNavigationPath({BVPPanel::audio});
    model.panelRerouteOriginalPanel = BVPPanel::hearingAids;
    model.setPanelNavigationPath({BVPPanel::audio, BVPPanel::captions});
    EXPECT_EQ(model.panelRerouteOriginalPanel.get(), std::nullopt);
    EXPECT_EQ(model.panelNavigationPath().size(), 2u);
}

TEST(NavigationModel, ClearingLogsOnlyWhenThereWasAPath) {
    Platform::LogCapture log;
    NavigationModel model;
    model.clearNavigationPath();
    EXPECT_TRUE(log.entries().empty());
    model.setPanelNavigationPath({BVPPanel::zoom});
    model.clearNavigationPath();
    EXPECT_TRUE(model.panelNavigationPath().empty());
    // Exactly one line is expected, so neither the first clear nor setting the path to zoom logs
    // anything.
    EXPECT_EQ(log.texts(), QStringList{"BrivelPrefs: set panelNavigationPath to []"});
    EXPECT_EQ(NavigationModel::pathLogLine({BVPPanel::zoom}), "BrivelPrefs: set panelNavigationPath to [zoom]");
}
