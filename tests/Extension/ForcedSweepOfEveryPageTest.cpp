#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPPanel.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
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

constexpr char kPlaceholderRowKey[] = "AX_PAGE_NOT_AVAILABLE";

// Every row the debug switch shows.
const SweptSetup kDebugSwitchOn{.prepare = [] { BVSetShowAllPrefPaneUIForDebugging(true); }};

// Every row the debug switch shows, and a phrase recogniser that learns, so
// a vocal shortcut can be taught as the user would.
const SweptSetup kListsEditable{.prepare = [] {
    BVSetShowAllPrefPaneUIForDebugging(true);
    Platform::SimulatedVocalShortcutRecognizer::shared().script(Platform::SimulatedVocalShortcutRecognizer::Outcome::learns);
}};

// The registry's page for panel, made afresh under services of its own.
AuditSubjectMaker registeredPage(BVPPanel panel, const SweptSetup& setup = kDebugSwitchOn) {
    return sweptPage([panel] { return SweptPageParts{nullptr, BrivelPrefClass::makePage(panel)}; }, setup);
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

// One search key of panel for each sheet a reveal opens: every key revealed
// in turn in one root view as the host shows it, going back to the root
// page between keys, as revealedSheet() would reveal it.
QStringList sheetRevealingKeys(BVPPanel panel) {
    ScopedTestServices services;
    kDebugSwitchOn.prepare();
    std::unique_ptr<Vistra::HostingWidget> root(BrivelPrefRootView::mainView());
    root->resize(kDebugSwitchOn.size);
    root->show();
    settle();
    QStringList keys, titles;
    for (const AnyNavKey& key : BVPPanel::searchKeys(panel)) {
        BrivelPrefSettings::shared().revealElementForKey(key.text());
        settle();
        auto* page = qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel));
        Vistra::Inspector sheet = Vistra::Inspector(*page).sheet();
        if (sheet.isOpen()) {
            const QString title = sheet.window()->windowTitle();
            if (!titles.contains(title)) {
                titles << title;
                keys << key.text();
            }
            sheet.cancel();
            settle();
        }
        resetNavigation();
        settle();
        deliverPostedEvents();
    }
    root.reset();
    resetNavigation();
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    return keys;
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

// Every list a page keeps, there or in the sheets and alerts its buttons
// open, forced in turn (as stored; left unset, empty and as the page writes
// it): what would add, edit or delete an entry is locked and says why, so
// nothing the user can reach meets a refusal.
TEST_F(ForcedSweepOfEveryPageTest, EveryForcedListLocksItsEditing) {
    const ForcedSweepOptions options{.controlsAudit = false, .listsOnly = true, .entersSheets = true};
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholder(panel)) continue;
        SCOPED_TRACE(panel.rawValue().toStdString());
        EXPECT_TRUE(auditForcedSweep(registeredPage(panel, kListsEditable), options)) << panel.rawValue().toStdString();
    }
}
