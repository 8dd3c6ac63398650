#include "Extension/BrivelPrefClass.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <memory>

using namespace Vistra;

namespace {
using PageRegistryTest = ServicesTest;

// The pages the registry's table builds; every other page is the placeholder.
const QList<BVPPanel::Value> kRegistryBuiltPages = {BVPPanel::zoom, BVPPanel::hoverText};
} // namespace

TEST_F(PageRegistryTest, EveryPageIsMadeByItsTableLineOrIsThePlaceholder) {
    for (const BVPPanel panel : BVPPanel::allCases()) {
        SCOPED_TRACE(panel.rawValue().toStdString());
        std::unique_ptr<QWidget> page(BrivelPrefClass::makePage(panel));
        ASSERT_TRUE(page);
        auto* host = qobject_cast<HostingWidget*>(page.get());
        ASSERT_TRUE(host);
        host->show();
        settle();
        EXPECT_EQ(page->accessibleName(), panel.localizedTitle());
        EXPECT_EQ(Inspector(*host).row("AX_PAGE_NOT_AVAILABLE").exists(), !kRegistryBuiltPages.contains(panel));
        page.reset();
        settle();
    }
    resetNavigation();
}
