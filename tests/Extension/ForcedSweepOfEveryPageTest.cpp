#include "Framework/BVPPanel.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/KeyNames.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/TestServices.h"

#include <QStringList>

// The forced sweep over the registry's pages and the sheets the renderer
// opens over them (everyPageAndSheet), each built as the registry builds
// it, under services of its own for every set of forced values (so its
// controllers read them afresh), with the debug switch on (every row that
// switch shows). Each family sweeps its own pages and sheets one key at a
// time; here every page and sheet is swept once with all its keys forced
// together, so one no family test opens is still covered without sweeping
// every key twice.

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

TEST_F(ForcedSweepOfEveryPageTest, EveryPage) {
    ForcedSweepOptions options;
    options.mode = ForcedSweepOptions::Mode::AllAtOnce;
    for (const SweptCase& page : everyPageAndSheet()) {
        if (page.isSheet()) continue;   // swept below, with the keys their openers store left unforced
        SCOPED_TRACE(page.name.toStdString());
        EXPECT_TRUE(auditForcedSweep(page.make, options)) << page.name.toStdString();
    }
    EXPECT_TRUE(everySweptCaseOpened());
}

TEST_F(ForcedSweepOfEveryPageTest, EverySheet) {
    // Keys a sheet reads that are left unforced here, and why.
    struct Unforced {
        const char* sheet;
        QStringList keys;
        const char* why;
    };
    const Unforced unforced[] = {
        {"captions: sheet opened by AX_CAPTIONING_ADD_PROFILE",
         {"com.orvelle.mediaaccessibility/Profiles", "com.orvelle.mediaaccessibility/ActiveProfileID"},
         "Add stores the new style before its editor opens: forced, Add is locked and no editor opens (the lists "
         "sweep below checks that lock)"},
    };
    for (const SweptCase& sheet : everyPageAndSheet()) {
        if (!sheet.isSheet()) continue;   // the pages: swept above
        SCOPED_TRACE(sheet.name.toStdString());
        ForcedSweepOptions options;
        options.mode = ForcedSweepOptions::Mode::AllAtOnce;
        for (const Unforced& u : unforced)
            if (sheet.name == QLatin1String(u.sheet)) options.skippedKeys << u.keys;
        EXPECT_TRUE(auditForcedSweep(sheet.make, options)) << sheet.name.toStdString();
    }
    EXPECT_TRUE(everySweptCaseOpened());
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
    // The pages: the sweep follows each button into its sheet or alert.
    for (const SweptCase& page : everyPageAndSheet(listsEditable)) {
        if (page.isSheet()) continue;
        SCOPED_TRACE(page.name.toStdString());
        EXPECT_TRUE(auditForcedSweep(page.make, options)) << page.name.toStdString();
    }
    EXPECT_TRUE(everySweptCaseOpened());
}
