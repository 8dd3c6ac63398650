#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPPanel.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QStringList>
#include <memory>

// The forced sweep over the registry's pages and the sheets their search
// keys reveal, each built as the registry builds it, under services of its
// own for every set of forced values (so its controllers read them afresh),
// with the debug switch on (every row that switch shows). Every revealed
// sheet is swept here, one key at a time, and named where it fails; the
// disabled test runs it over every page at once:
//
//   build/tests/extension_tests --gtest_also_run_disabled_tests --gtest_filter='*ForcedSweep*'

namespace {

// Every row the debug switch shows.
const SweptSetup kDebugSwitchOn{.prepare = [] { BVSetShowAllPrefPaneUIForDebugging(true); }};

// The registry's page for panel, made afresh under services of its own.
AuditSubjectMaker registeredPage(BVPPanel panel) {
    return sweptPage([panel] { return SweptPageParts{nullptr, BrivelPrefClass::makePage(panel)}; }, kDebugSwitchOn);
}

// The sheet a reveal of key opens over the registry's page for panel, in
// the root view as the host shows it, under services of its own.
AuditSubjectMaker revealedSheet(BVPPanel panel, const QString& key) {
    return sweptSheet([] { return SweptPageParts{nullptr, BrivelPrefRootView::mainView()}; },
                      [panel, key] {
                          BrivelPrefSettings::shared().revealElementForKey(key);
                          settle();
                          return qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel));
                      },
                      kDebugSwitchOn);
}

bool isPlaceholder(BVPPanel panel) { return isPlaceholderPage(panel); }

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

// Each family sweeps its own sheets one key at a time; here every sheet a
// search key reveals is swept once with all its keys forced together, so a
// sheet no family test opens is still covered without sweeping twice.
TEST_F(ForcedSweepOfEveryPageTest, EverySheet) {
    ForcedSweepOptions options;
    options.mode = ForcedSweepOptions::Mode::AllAtOnce;
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholder(panel)) continue;
        for (const QString& key : sheetRevealingKeys(panel)) {
            SCOPED_TRACE((panel.rawValue() + QStringLiteral(": sheet revealed by ") + key).toStdString());
            EXPECT_TRUE(auditForcedSweep(revealedSheet(panel, key), options)) << key.toStdString();
        }
    }
}
