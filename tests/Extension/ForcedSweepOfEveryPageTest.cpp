#include "Framework/BVPPanel.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/TestServices.h"

#include <QStringList>

// The forced sweep over the registry's pages and the sheets their search
// keys reveal, each built as the registry builds it, under services of its
// own for every set of forced values (so its controllers read them afresh),
// with the debug switch on (every row that switch shows). Every revealed
// sheet is swept here, one key at a time, and named where it fails; the
// disabled test runs it over every page at once:
//
//   build/tests/extension_tests --gtest_also_run_disabled_tests --gtest_filter='*ForcedSweep*'

namespace {

using ForcedSweepOfEveryPageTest = ServicesTest;

} // namespace

// A page that passes the sweep today keeps passing it.
TEST_F(ForcedSweepOfEveryPageTest, TheReaderPagePassesTheForcedSweep) {
    EXPECT_TRUE(auditForcedSweep(sweptRegistryPage(BVPPanel::narraLine)));
}

TEST_F(ForcedSweepOfEveryPageTest, DISABLED_EveryPage) {
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholderPage(panel)) continue;
        SCOPED_TRACE(panel.rawValue().toStdString());
        EXPECT_TRUE(auditForcedSweep(sweptRegistryPage(panel))) << panel.rawValue().toStdString();
    }
}

// Each family sweeps its own sheets one key at a time; here every sheet a
// search key reveals is swept once with all its keys forced together, so a
// sheet no family test opens is still covered without sweeping twice.
TEST_F(ForcedSweepOfEveryPageTest, EverySheet) {
    ForcedSweepOptions options;
    options.mode = ForcedSweepOptions::Mode::AllAtOnce;
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholderPage(panel)) continue;
        for (const QString& key : sheetRevealingKeys(panel)) {
            SCOPED_TRACE((panel.rawValue() + QStringLiteral(": sheet revealed by ") + key).toStdString());
            EXPECT_TRUE(auditForcedSweep(sweptRevealedSheet(panel, key), options)) << key.toStdString();
        }
    }
}

// Every list a page keeps, there or in the sheets and alerts its buttons
// open, forced in turn (as stored; left unset, empty and as the page writes
// it): what would add, edit or delete an entry is locked and says why, so
// nothing the user can reach meets a refusal. A phrase recogniser that
// learns lets a vocal shortcut be taught as the user would.
TEST_F(ForcedSweepOfEveryPageTest, EveryForcedListLocksItsEditing) {
    // Zoom's shortcut list is written as read when its advanced sheet opens.
    const ForcedSweepOptions options{.controlsAudit = false,
                                     .listsOnly = true,
                                     .entersSheets = true,
                                     .writtenWhenASheetOpens = {QStringLiteral("com.orvelle.brivel/ZoomHotkeys")}};
    const auto listsEditable = [] {
        Platform::SimulatedVocalShortcutRecognizer::shared().script(
            Platform::SimulatedVocalShortcutRecognizer::Outcome::learns);
    };
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholderPage(panel)) continue;
        SCOPED_TRACE(panel.rawValue().toStdString());
        EXPECT_TRUE(auditForcedSweep(sweptRegistryPage(panel, listsEditable), options)) << panel.rawValue().toStdString();
    }
}
