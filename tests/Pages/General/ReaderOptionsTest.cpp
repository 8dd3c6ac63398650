/*
 * Checks the reader section of the spoken-content page and its options sheet: when the section
 * shows, how its switch follows the stored settings, and what Cancel and OK keep. Most tests open
 * the real page through the registry, over the shortcut list shared by the process. Tests that
 * need other rows build a table with readerTable() and show the section alone through
 * ReaderHostPage. Shortcuts are recorded by pressing the row that shows the current combination
 * and sending a key to the editor that appears in the sheet.
 */
#include "Controls/BVPPanelView.h"
#include "Controls/HotKeys/BVPAccessibilityReaderHotkeysModel.h"
#include "Controls/HotKeys/BVPDefaultHotkeysModel.h"
#include "Controls/HotKeys/BVPHotkeyPlistLoader.h"
#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Framework/BVPPanel.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderSection.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVAccessibilityReaderSettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using Vistra::Inspector;

namespace {

constexpr char kReaderToggleRow[] = "AX_READER_HOTKEY_ENABLED";
constexpr char kAutoSpeakRow[] = "AX_READER_AUTO_SPEAK";
constexpr char kViewInReaderRow[] = "AX_READER_HOTKEY_VIEW_IN_READER";
constexpr char kReaderDomainNotification[] = "com.orvelle.brivel.accessibilityReaderSettingsDidChange";

// A host for the reader's section alone, as the spoken-content page places
// it, over a shortcut list of the test's own: the page's reader model always
// takes the process's list of the bundled table, which has one row, so a
// list without the view-in-reader row, or with a second row, is shown here.
struct ReaderHostPage {
    // The body holds the model by reference, so the model must live as long as the page.
    // openWithShortcuts() sees to that by keeping it in the fixture.
    static Vistra::HostingWidget* make(BVPAccessibilityReaderViewModel& model) {
        BVPPageContent content;
        content.typeName = QStringLiteral("ReaderHostPage");
        content.body = [&model] { return Vistra::View(BVPAccessibilityReaderSection{model}); };
        content.observed = model.observedObjects();
        return BVPPanelView::make(BVPPanel::spokenContent, std::move(content));
    }
};

// The bundled reader table, optionally without view-in-reader and with a
// second row using the combination of the zoom table's row (Ctrl+Alt+D).
std::vector<HotkeyElement> readerTable(bool withViewInReader, bool withSecondRow) {
    std::vector<HotkeyElement> rows = BVPHotkeyPlistLoader::load(QStringLiteral("DefaultAccessibilityReaderShortcutsTable"));
    if (!withViewInReader) std::erase_if(rows, [](const HotkeyElement& e) { return e.identifier == kViewInReaderRow; });
    if (withSecondRow) {
        // Each element is a copy, so changing it leaves the zoom row as it was. If the zoom table
        // had no such row, nothing would be added, and the test that needs the second row stops at
        // its own check for it.
        for (HotkeyElement e : BVPHotkeyPlistLoader::load(QStringLiteral("DefaultZoomShortcutsTable")))
            if (e.identifier == QStringLiteral("AX_ZOOM_MONITOR_SELECTION")) {
                // Gets its own identifier, under which the tests look it up, and loses its
                // symbolic hotkey, so that it keeps the zoom row's combination without its link to
                // that hotkey.
                e.identifier = QStringLiteral("AX_READER_SECOND");
                e.symbolicHotkey.reset();
                rows.push_back(e);
            }
    }
    return rows;
}

class ReaderOptionsTest : public PageTest<> {
protected:
    void SetUp() override {
        // The base class comes first, as the flag is set on the services it prepares. The flag has
        // to be on before a test opens the page.
        PageTest<>::SetUp();
        services().featureFlags().simulateEnabled(QStringLiteral("Accessibility"), QStringLiteral("AccessibilityReader"),
                                                   true);
    }
    // The spoken-content page as the registry builds it, the reader's section
    // at its top over the process's reader shortcuts.
    Inspector open() { return openRegisteredPage(BVPPanel::spokenContent); }
    // The section alone over a shortcut list built from table. Earlier models
    // stay until the fixture ends, after the pages that show them.
    Inspector openWithShortcuts(std::vector<HotkeyElement> table) {
        // The pair is moved aside, not replaced, because an earlier page may still refer to both
        // objects; moving the pointers leaves the objects where they are. Within the pair the
        // model comes second and so is destroyed before the list it was built over.
        if (model) earlier.emplace_back(std::move(shortcuts), std::move(model));
        shortcuts = std::make_unique<BVPDefaultHotkeysModel>(table);
        model = std::make_unique<BVPAccessibilityReaderViewModel>(*shortcuts);
        return openPage<ReaderHostPage>(*model);
    }
    BVAccessibilityReaderSettings& settings() { return BVAccessibilityReaderSettings::shared(); }
    Inspector openSheet(const Inspector& page) {
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(page.rowWithText(Platform::localized("accessibilityReader.options")).press());
        settle();
        return page.sheet();
    }

    std::vector<std::pair<std::unique_ptr<BVPDefaultHotkeysModel>, std::unique_ptr<BVPAccessibilityReaderViewModel>>>
        earlier;
    // Declared before the model, so the model is destroyed first and never outlives the list it
    // was built over.
    std::unique_ptr<BVPDefaultHotkeysModel> shortcuts;
    std::unique_ptr<BVPAccessibilityReaderViewModel> model;
};

} // namespace

TEST_F(ReaderOptionsTest, TheSectionShowsWithTheFlagOrTheDebugSwitchAndDescribesTheShortcut) {
    Inspector page = open();
    ASSERT_TRUE(page.row(kReaderToggleRow).isShown());
    const BVPHotkeyModel* viewInReader = BVPAccessibilityReaderHotkeysModel::shared().hotkeyWithIdentifier(kViewInReaderRow);
    ASSERT_NE(viewInReader, nullptr);
    // Taken from the process's own list, the one the registered page shows, so the expected
    // sentence follows whatever combination that list holds.
    const QString shortcut = *viewInReader->hotkeyDisplayString();
    const QString described = Platform::localized("accessibilityReader.description") + " " +
                              Platform::localized("accessibilityReader.description.activate").arg(shortcut);
    EXPECT_TRUE(page.rowWithText(described).isShown());

    services().featureFlags().simulateEnabled(QStringLiteral("Accessibility"), QStringLiteral("AccessibilityReader"),
                                               false);
    // Opened again because the new flag value is checked on a newly opened page.
    page = open();
    EXPECT_FALSE(page.row(kReaderToggleRow).exists());
    // The flag stays off, so the section can now show only because of this switch.
    BVSetShowAllPrefPaneUIForDebugging(true);
    page = open();
    EXPECT_TRUE(page.row(kReaderToggleRow).isShown());
    EXPECT_TRUE(page.rowWithText(described).isShown());

    // A list without the view-in-reader row: the description names no shortcut.
    page = openWithShortcuts(readerTable(false, false));
    EXPECT_TRUE(page.row(kReaderToggleRow).isShown());
    EXPECT_TRUE(page.rowWithText(Platform::localized("accessibilityReader.description")).isShown());
}

TEST_F(ReaderOptionsTest, TheSwitchWritesTheReaderSettingsAndFollowsAnotherProcess) {
    const Inspector page = open();
    Vistra::Row toggle = page.row(kReaderToggleRow);
    ASSERT_TRUE(toggle.set(true));
    // Checked without settle(): the setting has to change within the call that turns the row.
    EXPECT_TRUE(BVAccessibilityReaderSettings::shared().accessibilityReaderHotkeyEnabled.get());
    EXPECT_EQ(stored(BVPreferencesDomain, "accessibilityReaderHotkeyEnabled"), QVariant(true));

    writeAsAnotherProcess(services(), {{"accessibilityReaderHotkeyEnabled", false}}, kReaderDomainNotification);
    settle();
    EXPECT_FALSE(toggle.isOn());

    forceAccessibilityValues(services(), {{"accessibilityReaderHotkeyEnabled", true}});
    // No values are written; the call serves to post the notification, so that the page reads
    // again and finds the forced value. The store still holds false from the step before, so the
    // row being on shows that the forced value wins.
    writeAsAnotherProcess(services(), {}, kReaderDomainNotification);
    settle();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
}

TEST_F(ReaderOptionsTest, CancelPutsAutomaticSpeakingBackAndOkKeepsIt) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Put back to off for each round, as the settings are shared and the undo text and final
        // value are judged from a change of off to on.
        settings().setAutoStartSpeaking(false);
        const Inspector page = open();
        Inspector sheet = openSheet(page);
        ASSERT_TRUE(sheet.isOpen());
        ASSERT_TRUE(sheet.row(kAutoSpeakRow).set(true));
        // Stored before either button is pressed: the sheet writes at once, so Cancel has to undo
        // a write rather than hold one back.
        EXPECT_EQ(stored(BVPreferencesDomain, "accessibilityReaderAutoStartSpeaking"), QVariant(true));
        // The else belongs to the outer if, since gtest's macros are written to be used in an
        // unbraced if.
        if (ok) ASSERT_TRUE(sheet.pressDefault());
        else sheet.cancel();
        settle();
        EXPECT_FALSE(page.sheet().isOpen());
        // With Cancel (ok is false) the value is off again; with OK it stays on.
        EXPECT_EQ(settings().autoStartSpeaking.get(), ok);
        // The switch's change is its own undo step under its title, either way.
        ASSERT_EQ(undo.count(), 1);
        EXPECT_EQ(undo.text(0), Platform::localized("accessibilityReader.auto.speak"));
        // Emptied so that the next round counts from nothing and again expects exactly one step.
        undo.clear();
    }
}

TEST_F(ReaderOptionsTest, WithoutAViewInReaderEntryTheSheetShowsOnlyTheToggle) {
    const Inspector page = openWithShortcuts(readerTable(false, false));
    const Inspector sheet = openSheet(page);
    EXPECT_TRUE(sheet.row(kAutoSpeakRow).isShown());
    EXPECT_FALSE(sheet.row(kViewInReaderRow).exists());
}

TEST_F(ReaderOptionsTest, RecordingAnotherShortcutsCombinationMarksBothOnceEditingEnds) {
    const Inspector page = openWithShortcuts(readerTable(true, true));
    BVPHotkeyModel* viewInReader = shortcuts->hotkeyWithIdentifier(kViewInReaderRow);
    BVPHotkeyModel* second = shortcuts->hotkeyWithIdentifier(QStringLiteral("AX_READER_SECOND"));
    ASSERT_TRUE(viewInReader && second);
    // The two must differ at first, or the conflict found later would not come from the recording.
    ASSERT_NE(viewInReader->hotkeyDisplayString(), second->hotkeyDisplayString());
    const Inspector sheet = openSheet(page);
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    // The row is found by the combination it shows; pressing it starts the recording and brings up
    // the editor looked for below.
    ASSERT_TRUE(sheet.rowWithText(*viewInReader->hotkeyDisplayString()).press());
    settle();
    EXPECT_FALSE(viewInReader->conflicted.get());
    auto* field = sheet.window()->findChild<BVPVoiceControlConfigKeyEditor*>();
    ASSERT_NE(field, nullptr);
    // Ctrl+Alt+D is the combination the second row took from the zoom table. Both rows must then
    // be marked, not only the one just edited.
    tapKey(field, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    settle();
    ASSERT_EQ(viewInReader->hotkeyDisplayString(), second->hotkeyDisplayString());
    EXPECT_TRUE(viewInReader->conflicted.get());
    EXPECT_TRUE(second->conflicted.get());
}

// Cancel puts automatic speaking back and nothing else: a shortcut recorded
// while the sheet showed is the system's at once, and stays stored and shown.
TEST_F(ReaderOptionsTest, CancelKeepsARecordedShortcut) {
    const Inspector page = open();
    BVPHotkeyModel* viewInReader = BVPAccessibilityReaderHotkeysModel::shared().hotkeyWithIdentifier(kViewInReaderRow);
    ASSERT_NE(viewInReader, nullptr);
    // Kept for comparison, so the test can tell that the recording itself changed what is stored.
    const QVariant storedBefore = stored(BVPreferencesDomain, "AccessibilityReaderHotkeys");
    Inspector sheet = openSheet(page);
    // Gives Cancel something to put back, so that the sheet's two kinds of change are both pending
    // when it closes.
    ASSERT_TRUE(sheet.row(kAutoSpeakRow).set(true));
    ASSERT_TRUE(sheet.rowWithText(*viewInReader->hotkeyDisplayString()).press());
    settle();
    auto* field = sheet.window()->findChild<BVPVoiceControlConfigKeyEditor*>();
    ASSERT_NE(field, nullptr);
    tapKey(field, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    const QVariant recorded = stored(BVPreferencesDomain, "AccessibilityReaderHotkeys");
    // An ASSERT, because if nothing had been recorded, the comparisons after Cancel would hold
    // without proving anything.
    ASSERT_NE(recorded, storedBefore);
    const std::optional<QString> shown = viewInReader->hotkeyDisplayString();

    sheet.cancel();
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    // Relies on the setting being off when the test starts, since this test does not set it first.
    EXPECT_FALSE(settings().autoStartSpeaking.get());
    EXPECT_EQ(stored(BVPreferencesDomain, "AccessibilityReaderHotkeys"), recorded);
    EXPECT_EQ(viewInReader->hotkeyDisplayString(), shown);
}
