/*
 * Runs the name recognition page against a simulated service whose delays, failures and name limit
 * are scripted. Names start in the preference store, the service reads them, the settings model
 * offers the usable ones, and the page turns them into rows and sheets; enrolling and deleting go
 * back the same way and are answered later. Two views of the names are therefore compared
 * throughout: the model's list, which leaves out blank and non-text entries, and the stored list,
 * which keeps them. Tests that depend on names or scripts set them before opening the page, and
 * call settle() before looking at results.
 */
#include "Framework/NavigationModel.h"
#include "Framework/PageGates.h"
#include "Pages/Captions/NRSettingsHelper.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/NameRecognition.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Simulated/SimulatedNameRecognitionService.h"
#include "Platform/Support/BVNameRecognition.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/ShownName.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using Platform::NameRecognitionService;
using Platform::NameRecognitionSettingsModel;
using Platform::SimulatedNameRecognitionService;
using Vistra::Inspector;

namespace {

class NameRecognitionPageTest : public PageTest<> {
protected:
    // The page shows nothing without this capability, so it is granted for every test; the test of
    // an unsupported device sets it again for each case.
    void SetUp() override { services().featureFlags().setCapability(DeviceCapability::NameRecognition, true); }
    // Takes a list of variants, not strings, so that tests can also store entries that are not
    // text. A failed ASSERT in here ends this helper but not the test that called it.
    void storeNames(const QVariantList& names) {
        ASSERT_TRUE(services().preferences().setValue(NameRecognitionService::domain, NameRecognitionService::namesKey,
                                                      names));
    }
    Inspector showPage() { return openRegisteredPage(BVPPanel::nameRecognition); }
    // The settings model the registered page shows.
    NameRecognitionSettingsModel& model() { return registeredOwner<NameRecognitionSettingsModel>(); }
};

constexpr char kSwitch[] = "AX_NAME_RECOGNITION";
constexpr char kSetUp[] = "AX_NAME_RECOGNITION_ONBOARDING";
constexpr char kAdd[] = "AX_NAME_RECOGNITION_ADD";
constexpr char kDelete[] = "AX_NAME_RECOGNITION_DELETE";
constexpr char kDeleteAll[] = "AX_NAME_RECOGNITION_DELETE_ALL";

} // namespace

TEST_F(NameRecognitionPageTest, ThePageIsEmptyWithoutSupportAndTheDebugSwitchShowsIt) {
    struct Case {
        const char* name;
        bool capability, debug, shown;
    };
    // Capability and debug switch each suffice alone. Both are set on every pass, so nothing
    // carries over from the case before.
    for (const Case& c : {Case{"neither", false, false, false}, Case{"capability", true, false, true},
                          Case{"debug switch", false, true, true}}) {
        SCOPED_TRACE(c.name);
        services().featureFlags().setCapability(DeviceCapability::NameRecognition, c.capability);
        BVSetShowAllPrefPaneUIForDebugging(c.debug);
        const Inspector page = showPage();
        EXPECT_EQ(page.row(kSetUp).isShown(), c.shown);
        // Even a shown page has no switch here, as no name is enrolled; set-up takes its place.
        EXPECT_FALSE(page.row(kSwitch).exists());
    }
}

TEST_F(NameRecognitionPageTest, EnrollingANameBringsTheSwitchAndTheListAndDeletingTheLastBringsBackSetUp) {
    // Holds each answer back for 300 on the virtual clock, which makes the state between request
    // and answer visible without real waiting.
    SimulatedNameRecognitionService::shared().scriptDelay(300);
    const Inspector page = showPage();
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    ASSERT_TRUE(page.row(kSetUp).press());
    settle();
    Inspector sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());  // no name yet
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.row("AX_NAME_RECOGNITION_ENROLL_NAME").set("Robin"));
    // The typed name enables OK, so the press on the next line can succeed.
    settle();
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_TRUE(page.sheet().isOpen());  // until the answer comes
    // OK is disabled again while the answer is due, so the same name cannot be sent twice.
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());
    // Moves the clock just as far as the scripted delay; settle() then lets the answer reach the
    // page.
    services().virtualScheduler()->advance(300);
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    // From here the page has changed its form: with one name there is a switch and a list, and the
    // set-up row is gone altogether.
    EXPECT_EQ(model().enrolledNames.get(), QStringList{"Robin"});
    EXPECT_TRUE(page.row(kSwitch).isShown());
    EXPECT_TRUE(page.rowWithText("Robin").isShown());
    EXPECT_FALSE(page.row(kSetUp).exists());
    EXPECT_FALSE(page.row(kDeleteAll).exists());  // internal builds only
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    // Counted after enrolling, so that only the step of the switch is measured.
    const int steps = undo.count();
    ASSERT_TRUE(page.row(kSwitch).set(true));
    EXPECT_TRUE(BVNameRecognitionEnabled());
    EXPECT_EQ(undo.count(), steps + 1);
    EXPECT_EQ(undo.undoText(), QString());  // the switch's undo step has no name

    // Each name's menu, named after the name, holds its delete item.
    EXPECT_EQ(page.row(kDelete).accessibleName(), QStringLiteral("Actions for Robin"));
    EXPECT_EQ(page.row(kDelete).options(), QStringList{"Delete"});
    ASSERT_TRUE(page.row(kDelete).chooseMenuItem(kDelete));
    // Deleting is answered with the same delay, so the clock has to be moved a second time.
    services().virtualScheduler()->advance(300);
    settle();
    EXPECT_TRUE(model().enrolledNames->isEmpty());
    EXPECT_TRUE(page.row(kSetUp).isShown());
}

TEST_F(NameRecognitionPageTest, ANameThatCannotBeAddedSaysWhyAndWhatToDoBeforeAdd) {
    // One name is already there, so the page offers its add row and not the set-up row.
    storeNames({"Ann"});
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kAdd).press());
    settle();
    Inspector sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    struct Case {
        QString name;
        QString says;
    };
    // "ann" differs from the stored "Ann" only in case and still counts as the same name. The
    // message quotes the name as typed.
    const Case cases[] = {
        {QStringLiteral("ann"), QStringLiteral("“ann” is already in your names. Add a different name, or keep the one you have.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_TRUE(sheet.row("AX_NAME_RECOGNITION_ENROLL_NAME").set(c.name));
        settle();
        EXPECT_EQ(sheet.row("AX_NAME_RECOGNITION_ENROLL_PROBLEM").text(), c.says);
        // The clash is found while typing, so OK is disabled before anything is sent to the
        // service.
        EXPECT_TRUE(sheet.row("AX_OK").isDisabled());
        EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    }
    // A control character never reaches the name: the field drops it as it is typed.
    ASSERT_TRUE(sheet.row("AX_NAME_RECOGNITION_ENROLL_NAME").set(QStringLiteral("Bo") + QChar(0x07) + u'b'));
    settle();
    // "Bo", a control character and "b" leave "Bob". That is no duplicate, so the problem row
    // disappears and OK is enabled.
    EXPECT_EQ(sheet.row("AX_NAME_RECOGNITION_ENROLL_NAME").value().toString(), "Bob");
    EXPECT_FALSE(sheet.row("AX_NAME_RECOGNITION_ENROLL_PROBLEM").exists());
    EXPECT_FALSE(sheet.row("AX_OK").isDisabled());
    // OK was not pressed, so all the typing above has left the stored names alone.
    EXPECT_EQ(NameRecognitionService::current().names(), QStringList{"Ann"});
}

TEST_F(NameRecognitionPageTest, AnErrorSaysWhatWentWrongAndWhatToDo) {
    storeNames({"Ann"});
    const Inspector page = showPage();
    // Goes to the model directly, past the check made in the sheet while typing, so the error
    // comes from enrolling itself. The spaces are trimmed before comparing, and the title quotes
    // "ANN" without them. No callback is given.
    model().enroll(QStringLiteral(" ANN "), {});
    settle();
    ASSERT_TRUE(page.sheet().isOpen());
    EXPECT_EQ(model().errorTitle.get(), QStringLiteral("“ANN” is already in your names."));
    EXPECT_TRUE(page.sheet().rowWithText("Add a different name, or keep the one you have.").isShown());
    // Waiting would not help with a duplicate, so this advice is kept for failures of the service.
    EXPECT_FALSE(page.sheet().rowWithText("Try again later.").exists());
    // The first error is dismissed, so that the sheet examined below belongs to the second one.
    ASSERT_TRUE(page.sheet().row("AX_OK").press());
    settle();

    // A failure of the service itself still says to try again later.
    SimulatedNameRecognitionService::shared().scriptFailure(SimulatedNameRecognitionService::Operation::remove, true);
    model().deleteName(QStringLiteral("Ann"));
    settle();
    EXPECT_EQ(model().errorTitle.get(), QStringLiteral("The name couldn’t be deleted."));
    EXPECT_TRUE(page.sheet().rowWithText("Try again later.").isShown());
}

TEST_F(NameRecognitionPageTest, BlankStoredNamesAreSkippedAndKept) {
    // Two kinds of blank, empty and spaces only, stand between the names, so positions differ:
    // "Bo" is second in the model's list but fourth in the store.
    storeNames({"Ann", "", "   ", "Bo"});
    const Inspector page = showPage();
    EXPECT_EQ(model().enrolledNames.get(), (QStringList{"Ann", "Bo"}));
    // Two names have a delete menu under this key. The lookup gives the first, Ann's, as the
    // remaining list shows.
    ASSERT_TRUE(page.row(kDelete).chooseMenuItem(kDelete));
    settle();
    // Only "Ann" is taken out; the entries that are not shown stay in place and in order.
    EXPECT_EQ(stored(NameRecognitionService::domain, NameRecognitionService::namesKey).toList(),
              (QVariantList{"", "   ", "Bo"}));
}

TEST_F(NameRecognitionPageTest, DeletingANameLeavesEveryOtherEntryWhereItWas) {
    // "Bo" is second among the shown names but third in the store, behind the number 3. Deleting
    // by shown position would remove the 3 instead.
    storeNames({"Ann", 3, "Bo", "", "Cy"});
    const Inspector page = showPage();
    model().deleteName("Bo");
    settle();
    EXPECT_FALSE(model().errorShown);
    EXPECT_EQ(stored(NameRecognitionService::domain, NameRecognitionService::namesKey).toList(),
              (QVariantList{"Ann", 3, "", "Cy"}));
}

TEST_F(NameRecognitionPageTest, NamesStoredAsNoListAreSetAsideOnceAndAddingWorks) {
    // A plain string and a dictionary: both mention a name, yet neither is a list, and neither is
    // read as one.
    for (const QVariant& other : {QVariant(QStringLiteral("Robin")), QVariant(QVariantMap{{"Robin", true}})}) {
        SCOPED_TRACE(other.typeName());
        // New services for each pass, so that the set-aside value, the names and the log of one
        // case do not reach the next.
        ScopedTestServices fresh;
        // SetUp() granted the capability to the fixture's services only, so these need it too.
        fresh.services().featureFlags().setCapability(DeviceCapability::NameRecognition, true);
        Platform::PreferenceStore& store = fresh.services().preferences();
        ASSERT_TRUE(store.setValue(NameRecognitionService::domain, NameRecognitionService::namesKey, other));
        // Started before the model, so messages from its first reading of the names are counted as
        // well.
        Platform::LogCapture log;
        NameRecognitionSettingsModel names;
        EXPECT_TRUE(names.enrolledNames->isEmpty());
        for (const char* name : {"Ann", "Bo"}) {
            bool enrolled = false;
            // The callback writes to a local variable by reference, so the answer has to come
            // before the variable goes out of scope at the end of the pass; settle() sees to that.
            names.enroll(QString::fromLatin1(name), [&enrolled](bool ok) { enrolled = ok; });
            settle();
            EXPECT_TRUE(enrolled) << names.errorTitle->toStdString();
        }
        EXPECT_FALSE(names.errorShown);
        EXPECT_EQ(names.enrolledNames.get(), (QStringList{"Ann", "Bo"}));
        QVariantList aside;
        // Kept in a variable of its own, so that both iterators below belong to the same map. The
        // set-aside key is found by its beginning, because its ending is not known to the test.
        const QVariantMap values = store.values(NameRecognitionService::domain);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (it.key().startsWith(NameRecognitionService::namesKey + ".setAside-")) aside << it.value();
        // Comparing with a list of one proves two things: the old value survives unchanged, and
        // adding the second name set nothing further aside.
        EXPECT_EQ(aside, QVariantList{other});
        EXPECT_EQ(log.texts().filter(".setAside-").size(), 1) << log.texts().join('\n').toStdString();
        EXPECT_EQ(log.texts().filter("not a list").size(), 1) << log.texts().join('\n').toStdString();
    }
}

TEST_F(NameRecognitionPageTest, ALongNameIsCutShortOnScreenAndReadWhole) {
    const QString longName(600, u'x');
    storeNames({longName});
    const Inspector page = showPage();
    // The row is searched by the cut text, made with the same function, since the full name does
    // not appear on the screen.
    const Vistra::Row name = page.rowWithText(Vistra::shownName(longName).shown);
    ASSERT_TRUE(name.isShown());
    // Cutting affects the visible text alone: tooltip and accessible name still give all 600
    // characters.
    EXPECT_EQ(name.widget()->toolTip(), longName);
    EXPECT_EQ(name.accessibleName(), longName);
    const int screenWidth = pageWidget().screen()->availableGeometry().width();
    // A label's text can set its minimum width, so a name left uncut could force the window wider
    // than the screen.
    EXPECT_LE(pageWidget().minimumSizeHint().width(), screenWidth);
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
}

TEST_F(NameRecognitionPageTest, AtTheLimitAddIsDisabledAndNamesCanStillBeDeleted) {
    // The limit is set before the page opens. Three entries are stored, but the number 3 is not a
    // name, so the two real names meet the limit exactly.
    SimulatedNameRecognitionService::shared().setEnrollmentLimit(2);
    storeNames({"Ann", QVariant(3), "Bo"});
    const Inspector page = showPage();
    EXPECT_EQ(model().enrolledNames.get(), (QStringList{"Ann", "Bo"}));  // what is not text is skipped
    EXPECT_TRUE(page.row(kAdd).isDisabled());
    ASSERT_TRUE(page.row(kDelete).chooseMenuItem(kDelete));
    settle();
    EXPECT_EQ(model().enrolledNames.get(), QStringList{"Bo"});
    // One name is left, below the limit of two. The store still holds two entries, so the one that
    // is not text does not count.
    EXPECT_FALSE(page.row(kAdd).isDisabled());
    EXPECT_EQ(stored(NameRecognitionService::domain, NameRecognitionService::namesKey).toList(),
              (QVariantList{QVariant(3), "Bo"}));  // and kept
}

TEST_F(NameRecognitionPageTest, AFailureShowsTheErrorSheetWhichDismissesTheError) {
    // The row that deletes all names exists in internal builds only, so this must be set before
    // the page opens.
    services().featureFlags().setCapability(DeviceCapability::InternalBuild, true);
    storeNames({"Ann"});
    SimulatedNameRecognitionService::shared().scriptFailure(SimulatedNameRecognitionService::Operation::reset, true);
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kDeleteAll).press());
    settle();
    Inspector sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(model().errorShown);
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_FALSE(model().errorShown);
    // A failed reset leaves the names as they were; dismissing the error does not remove them
    // either.
    EXPECT_EQ(model().enrolledNames.get(), QStringList{"Ann"});

    // The scripted failure is switched off before the retry, which shows that the earlier error
    // does not block the page.
    SimulatedNameRecognitionService::shared().scriptFailure(SimulatedNameRecognitionService::Operation::reset, false);
    ASSERT_TRUE(page.row(kDeleteAll).press());
    settle();
    EXPECT_TRUE(model().enrolledNames->isEmpty());
}

TEST_F(NameRecognitionPageTest, ALateAnswerAfterThePageWentIsDropped) {
    SimulatedNameRecognitionService::shared().scriptDelay(1000);
    storeNames({"Ann"});
    showPage();
    model().deleteName("Ann");
    // Drops the page between request and answer, so the answer finds no model waiting for it.
    dropRegisteredPage();
    settle();
    // Asked of the service, since the page is gone. The deletion itself is carried out; it is just
    // the answer that nobody receives.
    EXPECT_TRUE(NameRecognitionService::current().names().isEmpty());
}

TEST_F(NameRecognitionPageTest, TheHelperFollowsTheSwitchAndWritingItBackPostsNothing) {
    // Clears the shared helper first, so that shared() begins with this test's services and not
    // with a helper left by an earlier test.
    NRSettingsHelper::setShared(nullptr);
    NRSettingsHelper& helper = NRSettingsHelper::shared();
    EXPECT_FALSE(helper.nameRecognitionEnabled());
    // Writes and posts as another process would; the helper must follow through the notice alone.
    writeAsAnotherProcess(services(), {{"nameRecognitionEnabled", true}},
                          BVDomainNameRecognitionSettingsDidChangeNotification);
    EXPECT_TRUE(helper.nameRecognitionEnabled());

    int posts = 0;
    // Subscribed after the other writer's post, so the count covers just the helper's own.
    const auto counting = services().distributedCenter().observe(
        QString::fromLatin1(BVDomainNameRecognitionSettingsDidChangeNotification),
        [&posts](const Platform::Notification&) { ++posts; });
    // Writing the value already stored changes nothing and so tells nobody; this keeps a value
    // read from a notice from causing another notice.
    helper.setNameRecognitionEnabled(true);  // the stored value
    EXPECT_EQ(posts, 0);
    helper.setNameRecognitionEnabled(false);
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(BVNameRecognitionEnabled());
}

// The page reads the names again as it appears, a turn after a reveal that
// opened it looked for its row: the part that comes then gives the revealed
// row the focus.
TEST_F(NameRecognitionPageTest, ARevealThatOpensThePageBeforeItsNamesAreReadFocusesItsRowWhenItComes) {
    // In both cases the wanted row is missing while the old names are known: the switch needs a
    // name, and set-up needs there to be none. It comes only with the new names.
    struct Case {
        const char* key;
        QVariantList namesBefore, namesAfter;
    } cases[] = {
        {kSwitch, {}, {"Ada"}},
        {kSetUp, {"Ada"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        storeNames(c.namesBefore);
        const Inspector page = openRegisteredPage(BVPPanel::nameRecognition);
        // Hiding and showing again makes the page appear a second time, which is when it reads the
        // names. They change in between, so the page still has the old rows when the reveal is
        // asked for.
        pageWidget().hide();
        settle();
        storeNames(c.namesAfter);  // another writer, while the page is away
        // The reveal is given the key in lower case, while the row is looked up below in its usual
        // spelling.
        reveal(QString::fromLatin1(c.key).toLower());
        pageWidget().show();
        settle();
        const Vistra::Row row = page.row(c.key);
        ASSERT_TRUE(row.isShown());
        // Asks the window for its focus widget and not the application, as this also works when
        // the test's window is not the active one.
        QWidget* focus = pageWidget().window()->focusWidget();
        // The focus may sit on the row's own widget or on a control inside it; both count as the
        // row having it.
        EXPECT_TRUE(focus && (focus == row.widget() || row.widget()->isAncestorOf(focus)))
            << (focus ? focus->metaObject()->className() : "no focus");
        // Drops the page and ends the reveal, so that the second case opens a new page with no row
        // still waiting for focus.
        dropRegisteredPage();
        NavigationModel::shared().endReveal();
    }
}
