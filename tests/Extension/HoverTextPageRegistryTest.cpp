/*
 * Asks twice for the hover-text page and checks that both answers are one widget, served by the
 * zoom controller's own model, and that a switch set there reaches model and setting.
 */
#include "Extension/BrivelPrefClass.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Platform/Log.h"
#include "Platform/Support/BVHoverText.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

using namespace Vistra;

namespace {
using HoverTextPageRegistryTest = ServicesTest;
}

TEST_F(HoverTextPageRegistryTest, TheHoverTextPageIsBuiltOnceAroundTheZoomControllersHoverTextModel) {
    BVPZoomViewController& controller = perServicesOwned<BVPZoomViewController>();
    BVPHoverTextViewModel* model = controller.hoverTextModel();
    ASSERT_TRUE(model);
    // Counted before the page is asked for, so a read that building it adds shows as a difference.
    const int reads = controller.preferenceReads();

    Platform::LogCapture log;
    auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::hoverText));
    EXPECT_EQ(BrivelPrefClass::getView(BVPPanel::hoverText), page);
    // Each call logs, even the one answered with the existing page: two lines, one widget.
    EXPECT_EQ(log.count("BrivelPrefs: getView for: hoverText"), 2);
    // The new controller's one read serves the page: no second read.
    EXPECT_FALSE(model->hoverTextDescription.get().isEmpty());
    EXPECT_EQ(controller.preferenceReads(), reads);

    page->show();
    scheduler().runUntilIdle();
    ASSERT_TRUE(Inspector(*page).row("AX_HOVER_COLOR_ENABLE").set(true));
    // Work the switch queued has run before the model and the setting are compared.
    scheduler().runUntilIdle();
    EXPECT_TRUE(model->enableHoverColor.get());
    EXPECT_TRUE(BVHoverColorIsEnabled());
    page->hide();
}
