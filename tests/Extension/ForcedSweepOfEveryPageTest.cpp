#include "Framework/BVPPanel.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/KeyNames.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVSwitchControl.h"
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

// One entry in each list no control of the pane fills without a recording or
// a device: a custom command, a vocabulary phrase, a switch of switch control
// and an alternate pointer action, each stored as its page stores it. Its
// edit and delete controls then have something to change.
void storeAnEntryInEveryList() {
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    namespace D = Platform::Dictation;
    const QVariantMap command{{"Custom", true},
                              {"Enabled", true},
                              {"Locale", "en_US"},
                              {"CustomType", "PasteText"},
                              {"CustomPasteText", "a"},
                              {"CustomCommands", QVariantMap{{"en_US", QVariantList{"Alpha"}}}}};
    ASSERT_TRUE(store.setValue(D::DictationPreferences::domain, D::DictationPreferences::commandTableKey,
                               QVariantMap{{"alpha-command", command}}));
    ASSERT_TRUE(store.setValue(D::VoiceControlSettingsStore::domain, D::VoiceControlSettingsStore::vocabularyKey,
                               QVariantMap{{"en_US", QVariantList{QVariantMap{{"Text", "Alpha"}}}}}));
    BVSwitchDescription key;
    bvSwitch_setTriggerType(key, BVSwitchTriggerSingleKey);
    bvSwitch_setSwitchValue(key, Platform::KeyCodes::Return);
    bvSwitch_setNickname(key, QStringLiteral("Alpha"));
    ASSERT_TRUE(BVSwitchControlSetDeviceInputs({{QString::fromLatin1(BVSwitchControlActionSelectKey), QVariantList{key}}}));
    BVUserSwitch button;
    button.kind = BVUserSwitch::Kind::hid;
    button.uuid = QStringLiteral("alpha-switch");
    button.action = 1;
    button.customName = QStringLiteral("Alpha");
    button.hidDictionary = BVSwitchDescription{{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton}, {BVSwitchValueKey, 3}};
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({button}));
}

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
// learns lets a vocal shortcut be taught as the user would; the lists that
// need a recording or a device to fill hold an entry from the start.
TEST_F(ForcedSweepOfEveryPageTest, EveryForcedListLocksItsEditing) {
    // Zoom's shortcut list is written as read when its advanced sheet opens.
    const ForcedSweepOptions options{.controlsAudit = false,
                                     .listsOnly = true,
                                     .selectedEntry = QStringLiteral("Alpha"),
                                     .entersSheets = true,
                                     .writtenWhenASheetOpens = {QStringLiteral("com.orvelle.brivel/ZoomHotkeys")}};
    const auto listsEditable = [] {
        Platform::SimulatedVocalShortcutRecognizer::shared().script(
            Platform::SimulatedVocalShortcutRecognizer::Outcome::learns);
        storeAnEntryInEveryList();
    };
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholderPage(panel)) continue;
        SCOPED_TRACE(panel.rawValue().toStdString());
        EXPECT_TRUE(auditForcedSweep(sweptRegistryPage(panel, listsEditable), options)) << panel.rawValue().toStdString();
    }
}
