/*
 * Checks that the zoom controller and the zoom page are each one shared object, however often they
 * are asked for, and that the two belong together. The controller comes from the per-services
 * store and the page from BrivelPrefClass; the last check joins them by finding the controller's
 * own combo box in the page's gesture row.
 */
#include "Extension/BrivelPrefClass.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Zoom/BVPZoomViewController.h"

#include "Platform/Log.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QComboBox>

using namespace Vistra;

namespace {
using ZoomPageRegistryTest = ServicesTest;
}

TEST_F(ZoomPageRegistryTest, OneControllerServesTheZoomPageWhichIsBuiltAroundItsModel) {
    BVPZoomViewController& controller = perServicesOwned<BVPZoomViewController>();
    EXPECT_EQ(&perServicesOwned<BVPZoomViewController>(), &controller);
    ASSERT_TRUE(controller.model());
    ASSERT_TRUE(controller.hoverTextModel());
    EXPECT_EQ(controller.model()->delegate(), &controller);

    Platform::LogCapture log;
    auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::zoom));
    // A second request has to give the same page and still write its log line, hence the count of
    // 2 below.
    EXPECT_EQ(BrivelPrefClass::getView(BVPPanel::zoom), page);
    EXPECT_EQ(log.count("BrivelPrefs: getView for: zoom"), 2);
    page->show();
    scheduler().runUntilIdle();
    // The page shows the controller's own scroll-gesture field.
    EXPECT_EQ(Inspector(*page).row("AX_ZOOM_GESTURE_FIELD").control(), controller.scrollWheelModifierComboVistra());
    page->hide();
}
