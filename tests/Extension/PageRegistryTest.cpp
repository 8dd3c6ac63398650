/*
 * Checks that each panel's page can be built through its registry entry and carries the panel's
 * localized title as its accessible name. It then checks that cached pages and the per-services
 * controller belong to the installed services: a nested set of services must replace them, and a
 * change made through the new page must not reach the outer store. Both tests end by resetting
 * navigation.
 */
#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPageEntry.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVHoverText.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QPointer>
#include <memory>

using namespace Vistra;

namespace {
using PageRegistryTest = ServicesTest;
} // namespace

TEST_F(PageRegistryTest, EveryPageIsMadeByItsTableLineAndNamedByItsTitle) {
    for (const BVPPanel panel : BVPPanel::allCases()) {
        SCOPED_TRACE(panel.rawValue().toStdString());
        const BVPPageEntry* entry = BrivelPrefClass::pageEntry(panel);
        ASSERT_TRUE(entry && entry->make);
        // The unique_ptr owns this page, so each pass can destroy it before the next panel's is
        // built.
        std::unique_ptr<QWidget> page(BrivelPrefClass::makePage(panel));
        ASSERT_TRUE(page);
        auto* host = qobject_cast<HostingWidget*>(page.get());
        ASSERT_TRUE(host);
        host->show();
        settle();
        EXPECT_EQ(page->accessibleName(), panel.localizedTitle());
        // Deleting before settling lets work still queued run with the page already gone.
        page.reset();
        settle();
    }
    resetNavigation();
}

TEST_F(PageRegistryTest, NewlyInstalledServicesGetAFreshControllerAndFreshPages) {
    // QPointer turns null when its object is destroyed, so the later checks never touch a dangling
    // pointer.
    QPointer<BVPZoomViewController> first = &perServicesOwned<BVPZoomViewController>();
    QPointer<QWidget> firstZoomPage = BrivelPrefClass::getView(BVPPanel::zoom);
    QPointer<QWidget> firstHoverPage = BrivelPrefClass::getView(BVPPanel::hoverText);
    ASSERT_TRUE(firstZoomPage && firstHoverPage);
    {
        ScopedTestServices other;
        BVPZoomViewController& second = perServicesOwned<BVPZoomViewController>();
        // The previous services' controller and pages went: nothing listens on
        // centres that are no longer installed, and no page shows its models.
        EXPECT_FALSE(first);
        EXPECT_FALSE(firstZoomPage);
        EXPECT_FALSE(firstHoverPage);
        EXPECT_EQ(&perServicesOwned<BVPZoomViewController>(), &second);

        // The new controller listens on the new services' centres.
        const int reads = second.preferenceReads();
        // The read count is taken before posting, and the scheduler must run before comparing; any
        // increase passes, whatever the number of reads.
        other.services().distributedCenter().post(QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification));
        other.scheduler().runUntilIdle();
        EXPECT_GT(second.preferenceReads(), reads);

        // The new hover page shows the new controller's model and writes the new store.
        auto* hoverPage = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::hoverText));
        // Asking twice must give the same widget, unlike makePage above.
        EXPECT_EQ(BrivelPrefClass::getView(BVPPanel::hoverText), hoverPage);
        hoverPage->show();
        other.scheduler().runUntilIdle();
        ASSERT_TRUE(Inspector(*hoverPage).row("AX_HOVER_TYPING_ENABLE").set(true));
        other.scheduler().runUntilIdle();
        // Model and store are checked separately, since either could change without the other.
        EXPECT_TRUE(second.hoverTextModel()->enableHoverTyping.get());
        EXPECT_TRUE(BVHoverTypingIsEnabled());
        hoverPage->hide();
    }
    // This test's own store saw none of that.
    EXPECT_FALSE(BVHoverTypingIsEnabled());
    resetNavigation();
}
