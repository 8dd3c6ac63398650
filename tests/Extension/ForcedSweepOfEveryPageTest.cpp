#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPanel.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QStringList>
#include <memory>

// The forced sweep over the registry's pages, each built as the registry
// builds it, under services of its own for every set of forced values (so
// its controllers read them afresh), with the debug switch on (every row
// that switch shows). Families switch the sweep on for their pages one by
// one; the disabled test runs it over every page at once and names what
// fails where:
//
//   build/tests/extension_tests --gtest_also_run_disabled_tests --gtest_filter='*ForcedSweep*'

namespace {

constexpr char kPlaceholderRowKey[] = "AX_PAGE_NOT_AVAILABLE";

// The registry's page for panel, made afresh under services of its own.
AuditSubjectMaker registeredPage(BVPPanel panel) {
    return [panel](const ForcedValues& forced) {
        struct Page {
            std::unique_ptr<ScopedTestServices> services;
            std::unique_ptr<QWidget> widget;
            ~Page() {
                widget.reset();
                BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
                resetNavigation();
                settle();
            }
        };
        auto page = std::make_shared<Page>();
        page->services = std::make_unique<ScopedTestServices>();
        writeForcedValues(forced);
        BVSetShowAllPrefPaneUIForDebugging(true);
        page->widget.reset(BrivelPrefClass::makePage(panel));
        page->widget->resize(700, 800);
        page->widget->show();
        BrivelPrefClassExtend::shared().setInternalWindow(page->widget.get());
        settle();
        return AuditSubject{page, page->widget.get()};
    };
}

bool isPlaceholder(BVPPanel panel) {
    std::unique_ptr<QWidget> page(BrivelPrefClass::makePage(panel));
    auto* host = qobject_cast<Vistra::HostingWidget*>(page.get());
    return !host || Vistra::Inspector(*host).row(QString::fromLatin1(kPlaceholderRowKey)).exists();
}

using ForcedSweepOfEveryPageTest = ServicesTest;

} // namespace

// A page that passes the sweep today keeps passing it.
TEST_F(ForcedSweepOfEveryPageTest, TheReaderPagePassesTheForcedSweep) {
    EXPECT_TRUE(auditForcedSweep(registeredPage(BVPPanel::narraLine)));
}

TEST_F(ForcedSweepOfEveryPageTest, DISABLED_EveryPage) {
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholder(panel)) continue;
        SCOPED_TRACE(panel.rawValue().toStdString());
        EXPECT_TRUE(auditForcedSweep(registeredPage(panel))) << panel.rawValue().toStdString();
    }
}
