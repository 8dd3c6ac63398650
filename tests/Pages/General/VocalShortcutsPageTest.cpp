/*
 * Drives the vocal shortcuts page and the store behind it against simulated platform services.
 * Tests that need shortcuts write raw entries into the preferences first and then open the page,
 * so the page's view model finds them when it is made. From there they press rows, sheets and
 * alerts through an Inspector and compare the view model, the feature switch and the raw stored
 * list. Interface steps are followed by settle(), which lets a sheet or alert appear before it is
 * looked up. Two tests call the store without a page, and one checks only the name catalogue.
 */
#include "Framework/PageGates.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsVistra.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Platform/Support/BVAdaptiveVoiceShortcuts.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/VocalShortcuts.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

#include <QVariantList>
#include <gtest/gtest.h>

using Platform::SimulatedVocalShortcutRecognizer;
using Platform::VocalShortcutRecord;
using Platform::VocalShortcutStore;
using Vistra::Inspector;

namespace {

// Builds an entry in the raw form kept in the preferences. The action is the name shown to the
// user, such as "Hover Text", not a feature identifier such as "hoverText".
QVariantMap vocalEntry(const QString& id, const QString& name, const QString& action) {
    return {{"Identifier", id}, {"Name", name}, {"AssociatedShortcutName", action}};
}

class VocalShortcutsPageTest : public PageTest<> {
protected:
    // InternalBuild is not set here, so a test that wants the delete-all row sets it before
    // opening the page.
    void SetUp() override { services().featureFlags().setCapability(DeviceCapability::VocalShortcuts, true); }

    // Writes past the store, so a test can also plant entries that do not decode. A failed
    // assertion here leaves only this helper, not the test that called it.
    void storeShortcuts(const QVariantList& entries) {
        ASSERT_TRUE(services().preferences().setValue(VocalShortcutStore::domain, VocalShortcutStore::key, entries));
    }
    // Gives the raw entries, including those VocalShortcutStore::shortcuts() skips, so a test can
    // see that a deletion left them alone.
    QVariantList storedShortcuts() { return stored(VocalShortcutStore::domain, VocalShortcutStore::key).toList(); }

    Inspector showPage() {
        dropRegisteredPage();   // each opening as a new process makes it
        return openRegisteredPage(BVPPanel::avs);
    }
    // Looks the owner up at each call, so no reference is held over from a page that showPage()
    // has dropped.
    BVPAdaptiveVoiceShortcutsViewModel& model() { return registeredOwner<BVPAdaptiveVoiceShortcutsViewModel>(); }
    // Deletes the listed shortcut at index from its detail sheet, confirmed.
    void deleteListed(const Inspector& page, std::size_t index) {
        // The index counts the decoded shortcuts in the model, not the raw stored entries. Opening
        // the sheet through the model also works for shortcuts without an identifier.
        model().showShortcutDetail(model().shortcuts->at(index));
        settle();
        ASSERT_TRUE(page.sheet().row("AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE").press());
        settle();
        ASSERT_TRUE(page.sheet().alert().press("Delete"));
        settle();
    }
};

constexpr char kSwitch[] = "AX_ADAPTIVE_VOICE_SHORTCUTS";
constexpr char kSetUp[] = "AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING";
constexpr char kAdd[] = "AX_ADAPTIVE_VOICE_SHORTCUTS_ADD";
// Names two controls: on the page it is the delete-all row, on the detail sheet it deletes the one
// shortcut shown. The Inspector it is looked up in decides which.
constexpr char kDelete[] = "AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE";
// Closes the detail sheet and leaves the stored shortcuts as they are.
constexpr char kDone[] = "AX_ADAPTIVE_VOICE_SHORTCUTS_DETAIL";

} // namespace

TEST_F(VocalShortcutsPageTest, WithoutShortcutsOnlyTheSetUpHeaderAndHelpShow) {
    const Inspector page = showPage();
    EXPECT_TRUE(page.row(kSetUp).isShown());
    // The switch and the add row come only with a listed shortcut; until then the set-up header
    // stands in for them.
    for (const char* absent : {kSwitch, kAdd, kDelete}) EXPECT_FALSE(page.row(absent).exists()) << absent;
    EXPECT_TRUE(page.rowWithText("Help").exists() || page.row("AX_HELP").exists());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
}

TEST_F(VocalShortcutsPageTest, ShortcutsAreListedWithTheSwitchAndTheDetailSheetShowsTheirNames) {
    storeShortcuts({vocalEntry("a", "Magnify please", "Zoom"), vocalEntry("b", "Read it", "Speak Selection")});
    // The switch is a preference of its own: storing shortcuts does not turn it on.
    BVAdaptiveVoiceShortcutsSetEnabled(true);
    const Inspector page = showPage();
    EXPECT_TRUE(page.row(kSwitch).isOn());
    EXPECT_TRUE(page.rowWithText("Read it").isShown());
    EXPECT_TRUE(page.row(kAdd).isShown());
    EXPECT_FALSE(page.row(kDelete).exists());  // delete-all is for internal builds
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    ASSERT_TRUE(page.row(kSwitch).set(false));
    // The row writes through at once, so the new value can be read without settling first.
    EXPECT_FALSE(BVAdaptiveVoiceShortcutsEnabled());

    // Each row's details button says whose details it opens.
    Vistra::Row details = page.row("AX_ADAPTIVE_VOICE_SHORTCUTS_INFO.b");
    // The row key ends in the entry's identifier, so ".b" picks "Read it" and not "Magnify
    // please".
    EXPECT_EQ(details.accessibleName(), "Details of “Read it”");
    ASSERT_TRUE(details.press());
    settle();
    const Inspector sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.rowWithText("Read it").isShown());
    EXPECT_TRUE(sheet.rowWithText("Speak Selection").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.row(kDone).press());
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_EQ(storedShortcuts().size(), 2);
}

TEST_F(VocalShortcutsPageTest, DeletingAsksFirstAndTheLastOneSwitchesTheFeatureOff) {
    storeShortcuts({vocalEntry("a", "One", "Zoom"), vocalEntry("b", "Two", "Hover Text")});
    BVAdaptiveVoiceShortcutsSetEnabled(true);
    const Inspector page = showPage();

    model().showShortcutDetail(model().shortcuts->at(0));
    settle();
    ASSERT_TRUE(page.sheet().row(kDelete).press());
    settle();
    ASSERT_TRUE(page.sheet().alert().isOpen());
    EXPECT_EQ(page.sheet().alert().title(), "Delete this vocal shortcut?");
    ASSERT_TRUE(page.sheet().alert().press("Cancel"));
    settle();
    // Cancel closes the alert alone. The detail sheet stays open, so Delete can be pressed again
    // below without reopening it.
    EXPECT_EQ(storedShortcuts().size(), 2);
    EXPECT_TRUE(page.sheet().isOpen());

    ASSERT_TRUE(page.sheet().row(kDelete).press());
    settle();
    ASSERT_TRUE(page.sheet().alert().press("Delete"));
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    ASSERT_EQ(model().shortcuts->size(), 1u);
    EXPECT_EQ(model().shortcuts->front().name, "Two");
    EXPECT_TRUE(BVAdaptiveVoiceShortcutsEnabled());  // one of several: the switch stays

    // "Two" is now the only shortcut, so this deletion takes the branch that also turns the switch
    // off.
    model().showShortcutDetail(model().shortcuts->front());
    settle();
    ASSERT_TRUE(page.sheet().row(kDelete).press());
    settle();
    ASSERT_TRUE(page.sheet().alert().press("Delete"));
    settle();
    EXPECT_TRUE(model().shortcuts->empty());
    EXPECT_FALSE(BVAdaptiveVoiceShortcutsEnabled());
    EXPECT_TRUE(page.row(kSetUp).isShown());
}

TEST_F(VocalShortcutsPageTest, DeleteAllOnInternalBuildsEmptiesTheListAndLeavesTheSwitch) {
    services().featureFlags().setCapability(DeviceCapability::InternalBuild, true);
    storeShortcuts({vocalEntry("a", "One", "Zoom"), vocalEntry("b", "Two", "Zoom")});
    BVAdaptiveVoiceShortcutsSetEnabled(true);
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kDelete).press());
    // No alert is answered here: the delete-all row acts on the first press.
    settle();
    EXPECT_TRUE(model().shortcuts->empty());
    // Unlike deleting the last shortcut from its sheet, emptying the whole list keeps the switch
    // on.
    EXPECT_TRUE(BVAdaptiveVoiceShortcutsEnabled());
    EXPECT_TRUE(page.row(kSetUp).isShown());
}

TEST_F(VocalShortcutsPageTest, EntriesThatDoNotDecodeAreSkippedAndSurviveDeletions) {
    const QVariant broken = QVariantMap{{"Name", 3}};
    // Of these four entries two decode. The string is no map and the broken entry has a number for
    // its name, while a missing identifier is allowed. So records[1] is the fourth raw entry.
    storeShortcuts({QStringLiteral("not a record"), vocalEntry("a", "One", "Zoom"), broken,
                    QVariantMap{{"Name", "No id"}, {"AssociatedShortcutName", "Zoom"}}});
    std::vector<VocalShortcutRecord> records = VocalShortcutStore::shortcuts();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].identifier, std::nullopt);

    // With no identifier to go by, the record has to be found by its other fields, and "One" must
    // remain.
    ASSERT_TRUE(VocalShortcutStore().deleteShortcut(records[1]));  // the one without an identifier
    ASSERT_EQ(VocalShortcutStore::shortcuts().size(), 1u);
    ASSERT_TRUE(VocalShortcutStore().deleteAllShortcuts());
    EXPECT_TRUE(VocalShortcutStore::shortcuts().empty());
    // Even delete-all removes only what decodes; the other two entries keep their content and
    // order.
    EXPECT_EQ(storedShortcuts(), (QVariantList{QStringLiteral("not a record"), broken}));
}

TEST_F(VocalShortcutsPageTest, DeletingOneShortcutTakesExactlyItsRow) {
    // Shortcuts another program stored without identifiers, beside twins.
    const QVariantMap one{{"Name", "One"}, {"AssociatedShortcutName", "Zoom"}};
    // The extra key is one the record type does not carry. It must survive the rewrite, so the
    // list may not be rebuilt from decoded records alone.
    const QVariantMap two{{"Name", "Two"}, {"AssociatedShortcutName", "Zoom"}, {"Extra", 3}};
    const QVariantMap three = vocalEntry("c", "Three", "Hover Text");
    // The first and last entries are identical. Removing every match would leave two and three;
    // removing only the chosen row leaves two, three and one.
    storeShortcuts({one, two, three, one});
    BVAdaptiveVoiceShortcutsSetEnabled(true);
    const Inspector page = showPage();

    deleteListed(page, 0);
    EXPECT_EQ(storedShortcuts(), (QVariantList{two, three, one}));
    ASSERT_EQ(model().shortcuts->size(), 3u);
    // The list has been reloaded as Two, Three, One, so index 1 now means Three.
    deleteListed(page, 1);  // Three, by its identifier
    EXPECT_EQ(storedShortcuts(), (QVariantList{two, one}));
}

TEST_F(VocalShortcutsPageTest, AStoredValueThatIsNoListIsSetAsideOnceAndTeachingWorks) {
    // A map with the key "0" resembles a list but is not one, so it must be neither read as
    // shortcuts nor lost.
    const QVariant other = QVariantMap{{"0", vocalEntry("a", "One", "Zoom")}};
    ASSERT_TRUE(services().preferences().setValue(VocalShortcutStore::domain, VocalShortcutStore::key, other));
    Platform::LogCapture log;
    EXPECT_TRUE(VocalShortcutStore::shortcuts().empty());
    EXPECT_TRUE(VocalShortcutStore::shortcuts().empty());
    // Two reads of the same bad value give one log line, so repeated reads do not flood the log.
    EXPECT_EQ(log.texts().filter("not a list").size(), 1) << log.texts().join('\n').toStdString();
    EXPECT_EQ(stored(VocalShortcutStore::domain, VocalShortcutStore::key), other);  // reading writes nothing

    // The first add moves the odd value to a key of its own and starts a proper list. The second
    // add finds that list and sets nothing aside, hence one saved value and one log line below.
    ASSERT_TRUE(VocalShortcutStore().addShortcut({std::nullopt, "Two", "Zoom"}));
    ASSERT_TRUE(VocalShortcutStore().addShortcut({std::nullopt, "Three", "Zoom"}));
    ASSERT_EQ(VocalShortcutStore::shortcuts().size(), 2u);
    QVariantList aside;
    // The set-aside key has a varying ending, so it is searched for by its prefix.
    const QVariantMap values = services().preferences().values(VocalShortcutStore::domain);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().startsWith(VocalShortcutStore::key + ".setAside-")) aside << it.value();
    EXPECT_EQ(aside, QVariantList{other});
    EXPECT_EQ(log.texts().filter(".setAside-").size(), 1) << log.texts().join('\n').toStdString();
}

TEST_F(VocalShortcutsPageTest, TheCatalogueKeepsTheLastNameOfAnIdentifier) {
    // Categories are flattened in order into one map. "zoom" is first named "Zoom" and then
    // overwritten by "Magnifier", while "keys" occurs once and keeps its name.
    const auto catalogue = BVPAdaptiveVoiceShortcutsViewModel::makeFeatureCatalogue(
        {BVShortcutCategory{"a", "A", {{"zoom", "Zoom"}, {"keys", "Keys"}}},
         BVShortcutCategory{"b", "B", {{"zoom", "Magnifier"}}}});
    EXPECT_EQ(catalogue, (QMap<QString, QString>{{"zoom", "Magnifier"}, {"keys", "Keys"}}));
    const auto real = BVPAdaptiveVoiceShortcutsViewModel::makeFeatureCatalogue();
    EXPECT_EQ(real.value("zoom"), "Zoom");
}

TEST_F(VocalShortcutsPageTest, WithoutARecogniserTheEnrolmentSaysSoAndOffersOnlyCancel) {
    const Inspector page = showPage();
    // No recogniser outcome is scripted in this test, and the sheet then opens in its unavailable
    // state.
    ASSERT_TRUE(page.row(kSetUp).press());
    settle();
    Inspector sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.row("AX_AVS_ENROLL_UNAVAILABLE").isShown());
    EXPECT_FALSE(sheet.row("AX_OK").exists());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    sheet.cancel();
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    // Cancelling must clear the model's flag as well as close the window, or the two would
    // disagree about whether the sheet is open.
    EXPECT_FALSE(model().isPresentingOnboarding);
}

TEST_F(VocalShortcutsPageTest, EnrolmentLearnsAPhraseStoresItAndReloadsTheList) {
    // The answer falls due 500 after the request on the test's scheduler, which leaves a moment to
    // observe the listening state.
    SimulatedVocalShortcutRecognizer::shared().script(SimulatedVocalShortcutRecognizer::Outcome::learns, 500);
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kSetUp).press());
    settle();
    Inspector sheet = page.sheet();
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());  // no name yet
    // The control takes the feature identifier, but the stored shortcut carries the catalogue's
    // name for it, "Hover Text".
    ASSERT_TRUE(sheet.row("AX_AVS_ENROLL_FEATURE").set("hoverText"));
    // The outer spaces are trimmed before use: both the recogniser and the stored shortcut get
    // "Big text".
    ASSERT_TRUE(sheet.row("AX_AVS_ENROLL_NAME").set("  Big text  "));
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    // Settling does not move the scheduler's clock, so the sheet is still waiting here.
    EXPECT_TRUE(page.sheet().row("AX_AVS_ENROLL_STATUS").isShown());  // listening, answer not yet due
    scheduler().advance(500);
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    ASSERT_EQ(model().shortcuts->size(), 1u);
    EXPECT_EQ(model().shortcuts->front().name, "Big text");
    EXPECT_EQ(model().shortcuts->front().associatedShortcutName, "Hover Text");
    // The user never enters an identifier; enrolment supplies one.
    EXPECT_TRUE(model().shortcuts->front().identifier.has_value());
    EXPECT_EQ(SimulatedVocalShortcutRecognizer::shared().requests(), (std::vector<QString>{"Big text"}));
    EXPECT_TRUE(page.row(kSwitch).isShown());
    EXPECT_FALSE(page.row(kSwitch).isOn());  // enrolment leaves the switch alone
}

TEST_F(VocalShortcutsPageTest, AFailedOrAbandonedEnrolmentStoresNothing) {
    // Scripted without a delay, so the failure arrives within the settle after OK, with no clock
    // to advance.
    SimulatedVocalShortcutRecognizer::shared().script(SimulatedVocalShortcutRecognizer::Outcome::fails);
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kSetUp).press());
    settle();
    ASSERT_TRUE(page.sheet().row("AX_AVS_ENROLL_NAME").set("Read"));
    settle();
    ASSERT_TRUE(page.sheet().row("AX_OK").press());
    settle();
    EXPECT_TRUE(page.sheet().isOpen());
    EXPECT_EQ(page.sheet().row("AX_AVS_ENROLL_STATUS").text(), "The phrase could not be learned. Try again.");

    // A late answer after Cancel finds the sheet gone.
    SimulatedVocalShortcutRecognizer::shared().script(SimulatedVocalShortcutRecognizer::Outcome::learns, 1000);
    // The sheet kept the name "Read" after the failure, so OK can be pressed again without typing
    // it anew.
    ASSERT_TRUE(page.sheet().row("AX_OK").press());
    settle();
    page.sheet().cancel();
    settle();
    // The successful answer falls due only now, after Cancel. Were it still acted on, "Read" would
    // turn up in the store.
    scheduler().advance(1000);
    settle();
    EXPECT_TRUE(VocalShortcutStore::shortcuts().empty());
    EXPECT_TRUE(page.row(kSetUp).isShown());
}
