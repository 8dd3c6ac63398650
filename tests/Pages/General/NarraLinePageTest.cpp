/*
 * Checks the screen-reader page: its hint text, its switch and the two footer buttons, against
 * simulated screen-reader, biometric and launcher services. Tests set up the simulated services
 * first, open the page, act on a row and let pending work run with settle(), then compare what the
 * services recorded with what the page and model show. The fixture makes a new controller on each
 * open() and keeps a pointer to it, so tests can reach its model or make it read again.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/General/NarraLineNavKeys.h"
#include "Pages/General/BVPNarraLineViewController.h"
#include "Pages/General/BVPNarraLineViewVistra.h"
#include "Platform/ApplicationLauncher.h"
#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Simulated/SimulatedBiometricDeviceService.h"
#include "Platform/Simulated/SimulatedScreenReaderService.h"
#include "Platform/Support/BVNarraLine.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>
#include <memory>

using Vistra::Inspector;

namespace {

constexpr char kNarraLineToggleRow[] = "AX_NARRALINE_ENABLED";

class NarraLinePageTest : public PageTest<> {
protected:
    // The cast is to a reference, so a service of another type throws std::bad_cast here instead
    // of giving a null pointer. The same goes for the two accessors below.
    Platform::SimulatedScreenReaderService& screenReader() {
        return dynamic_cast<Platform::SimulatedScreenReaderService&>(services().screenReader());
    }
    Platform::SimulatedBiometricDeviceService& biometric() {
        return dynamic_cast<Platform::SimulatedBiometricDeviceService&>(services().biometricDevices());
    }
    Platform::SimulatedApplicationLauncher& launcher() {
        return dynamic_cast<Platform::SimulatedApplicationLauncher&>(services().applicationLauncher());
    }
    // The page as the registry builds it, around a controller made afresh
    // (each open starts as a new process would).
    Inspector open() {
        // The old page has to go before the owner is asked for, or the controller fetched next
        // would be the one already in use. The check covers the first open of a test, when there
        // may be no page to drop.
        if (hasPage()) dropRegisteredPage();
        controller = &registeredOwner<BVPNarraLineViewController>();
        return openRegisteredPage(BVPPanel::narraLine);
    }
    // The fallback hint, built from the same localized format and key text that the test expects
    // on the page, so it holds in whatever language the tests run.
    static QString shortcutHint() {
        return Platform::localized("narraLine.toggle.formatter").arg(BVPStringForSymbolicKey(59));
    }

    // A member rather than a local, so the model is still alive when the test body returns, while
    // a page shown over it may not have been taken down yet.
    std::unique_ptr<BVPNarraLineViewModel> orphanModel;
    // Not owned, and null until open() is called. Each open() sets it again; a copy taken earlier
    // must not be used after that.
    BVPNarraLineViewController* controller = nullptr;
};

} // namespace

// The sensor text needs a fingerprint accessory that is not removable. With {true, false} the
// external one comes first, so a search that stopped at the first accessory would give the wrong
// hint. In the last case a built-in sensor is present, but the list cannot be read, and the page
// falls back to the shortcut hint.
TEST_F(NarraLinePageTest, TheHintNamesTheFingerprintSensorOnlyWhereItIsBuiltIn) {
    using Failure = Platform::SimulatedBiometricDeviceService::Failure;
    const QString sensorHint = Platform::localized("prefpane.narraline.togglescreenreader.title");
    struct Case {
        const char* name;
        std::vector<bool> removable;
        Failure failure;
        bool sensorText;
    } cases[] = {
        {"no biometric device", {}, Failure::none, false},
        {"an external keyboard with a sensor", {true}, Failure::none, false},
        {"a built-in sensor after an external one", {true, false}, Failure::none, true},
        {"the accessory list fails", {false}, Failure::accessories, false},
    };
    // Without these two checks the cases could pass for nothing: equal texts would not tell the
    // outcomes apart, and an empty key text would leave a hint that names no shortcut.
    ASSERT_NE(sensorHint, shortcutHint());
    ASSERT_FALSE(BVPStringForSymbolicKey(59).isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The simulated service is shared by all the cases, so accessories from the previous one
        // have to be removed first.
        biometric().clear();
        for (bool removable : c.removable) biometric().addFingerprintAccessory({QStringLiteral("sensor"), removable});
        biometric().setFailure(c.failure);
        // Opened after the devices and the failure are set, because the new controller has to meet
        // them from the start.
        const Inspector page = open();
        const QString expected = c.sensorText ? sensorHint : shortcutHint();
        EXPECT_EQ(controller->model()->narraLineToggleText.get(), std::optional<QString>(expected));
        EXPECT_TRUE(page.rowWithText(expected).isShown());
        EXPECT_TRUE(page.rowWithText(Platform::localized("narraLine.desc")).isShown());
    }
}

TEST_F(NarraLinePageTest, TheSwitchAsksTheScreenReaderAndShowsWhatItDid) {
    using Request = Platform::SimulatedScreenReaderService::Request;
    const Inspector page = open();
    Vistra::Row toggle = page.row(kNarraLineToggleRow);
    ASSERT_FALSE(toggle.isOn());

    ASSERT_TRUE(toggle.set(true));
    settle();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(BVNarraLineIsEnabled());
    ASSERT_TRUE(toggle.set(false));
    settle();
    EXPECT_FALSE(toggle.isOn());
    // Compares the whole list, so a further request, a missing one or a different order fails.
    // Reading the state back after each turn must therefore add no request.
    EXPECT_EQ(screenReader().requests(), (std::vector<Request>{{true, 8, 1}, {false, 64, 1}}));

    // A screen reader that does not start: the switch flips back.
    screenReader().setRefusesToStart(true);
    // set() still succeeds, as the row accepts the change; the refusal shows only after settle(),
    // when row, stored value and model must all be off again.
    ASSERT_TRUE(toggle.set(true));
    settle();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(BVNarraLineIsEnabled());
    EXPECT_FALSE(controller->model()->narraLineToggle.get());
}

TEST_F(NarraLinePageTest, AnotherProcessTurningTheScreenReaderOnShows) {
    const Inspector page = open();
    writeAsAnotherProcess(services(), {{BVNarraLineEnabled, true}}, BVDomainNarraLineSettingsDidChangeNotification);
    settle();
    EXPECT_TRUE(page.row(kNarraLineToggleRow).isOn());
    EXPECT_TRUE(screenReader().requests().empty());  // reading asks the screen reader nothing
}

TEST_F(NarraLinePageTest, AForcedPreferenceLocksTheSwitchUntilTheLockIsLifted) {
    // Forced before the page opens, so the switch has to come up on and locked from its first
    // read.
    forceAccessibilityValues(services(), {{BVNarraLineEnabled, true}});
    const Inspector page = open();
    Vistra::Row toggle = page.row(kNarraLineToggleRow);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.isDisabled());
    // A locked row refuses the change, which set() reports as false.
    EXPECT_FALSE(toggle.set(false));
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    // An empty set of forced values lifts the lock. The page is not told of it here, hence the
    // direct read that follows.
    forceAccessibilityValues(services(), {});
    controller->readPreferences(nullptr);
    settle();
    EXPECT_FALSE(toggle.isDisabled());
    EXPECT_TRUE(toggle.set(false));
    settle();
    EXPECT_FALSE(toggle.isOn());
}

// Making the view brings the stored value in line with the screen reader's real state, which wins
// in both directions. Stored true with nothing running ends as false, and stored false with a
// running reader ends as true; each counts one request. When the two agree, no request is
// expected.
TEST_F(NarraLinePageTest, TheControllersViewStoresWhetherTheScreenReaderRuns) {
    struct Case {
        bool stored, running;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", running " << c.running);
        // New services for each case, so the list of requests starts empty and no stored value
        // carries over.
        ScopedTestServices fresh;
        BVNarraLineStoreEnabled(c.stored);
        auto& reader = dynamic_cast<Platform::SimulatedScreenReaderService&>(fresh.services().screenReader());
        reader.setRunning(c.running);
        BVPNarraLineViewController own;
        // Takes ownership of the widget. Being declared after the controller, it is destroyed
        // before it, and both go before the services they use.
        std::unique_ptr<QWidget> view(own.view());
        ASSERT_TRUE(view);
        EXPECT_EQ(BVNarraLineIsEnabled(), c.running);
        EXPECT_EQ(own.model()->narraLineToggle.get(), c.running);
        EXPECT_EQ(reader.requests().size(), c.stored == c.running ? 0u : 1u);
    }
}

// With no application registered, each button tries its fixed install
// place (the training as a tutorial, after posting its onboarding name) and
// says so only when nothing opens there either.
TEST_F(NarraLinePageTest, TheFooterTriesTheFixedPlacesAndSaysSoWhenNothingOpens) {
    const QString tutorial = QStringLiteral(
        "/System/Library/PrivateFrameworks/Brivel.framework/Versions/A/Resources/Accessibility Tutorial.app");
    const QString utility = QStringLiteral("/Applications/Utilities/NarraLine Utility.app");
    QStringList posted;
    // Collects the name from each post, so the list compared at the end shows how often it was
    // posted as well as that it was.
    const Platform::Subscription onboarding = services().distributedCenter().observe(
        QStringLiteral("AXOnboardingNarraLine"), [&](const Platform::Notification& n) { posted << n.name; });
    // Set beforehand, so that finding it cleared after the presses shows that the page did it.
    BVNarraLineSetTutorialStartedFromSplash(true);
    const Inspector page = open();
    struct Case {
        const char* button;
        QString path;
        QString notice;
    };
    for (const Case& c : {Case{"AX_NL_OPEN_UTILITY", utility, "NarraLine Utility is not installed on this computer."},
                          Case{"AX_NL_OPEN_TRAINING", tutorial, "NarraLine Training is not installed on this computer."}}) {
        SCOPED_TRACE(c.button);
        // Emptied for each button, so opened[0] is this button's launch and not the one before.
        launcher().opened.clear();
        ASSERT_TRUE(page.row(c.button).press());
        settle();
        // The attempt is recorded even though nothing opens there, which is how the path tried can
        // be checked along with the notice.
        ASSERT_EQ(launcher().opened.size(), 1u);
        EXPECT_EQ(launcher().opened[0].path, c.path);
        ASSERT_TRUE(page.alert().isOpen());
        EXPECT_EQ(page.alert().message(), c.notice);
        // The notice has to be closed before the next button is pressed, or the next round could
        // find this one still open.
        ASSERT_TRUE(page.alert().press("OK"));
        settle();
        EXPECT_FALSE(page.alert().isOpen());
    }
    // The list was last emptied for the training button, so this entry is the training's launch.
    EXPECT_EQ(launcher().opened[0].environment.value("AXOnboardingLaunchType"), "AXOnboardingNarraLine");
    // One entry after both buttons: the utility button must not post the name.
    EXPECT_EQ(posted, QStringList{"AXOnboardingNarraLine"});
    EXPECT_FALSE(BVNarraLineTutorialStartedFromSplash());

    // Something at the fixed places: it opens, and nothing is said.
    launcher().placeAt(tutorial);
    launcher().placeAt(utility);
    // The page is the one opened before the places were filled, so the lookup has to happen at
    // each press and not once on opening.
    for (const char* button : {"AX_NL_OPEN_UTILITY", "AX_NL_OPEN_TRAINING"}) {
        ASSERT_TRUE(page.row(button).press());
        settle();
        EXPECT_FALSE(page.alert().isOpen()) << button;
    }
}

TEST_F(NarraLinePageTest, TheFooterOpensTrainingAndUtilityAndNothingOnceTheControllerIsGone) {
    launcher().registerApplication(QStringLiteral("com.orvelle.NarraLineUtility"), QStringLiteral("/opt/utility"));
    launcher().registerApplication(QStringLiteral("com.orvelle.NarraLineTraining"), QStringLiteral("/opt/training"));
    BVNarraLineSetTutorialStartedFromSplash(true);
    const Inspector page = open();
    ASSERT_TRUE(page.row("AX_NL_OPEN_UTILITY").press());
    ASSERT_TRUE(page.row("AX_NL_OPEN_TRAINING").press());
    settle();
    // Both presses come before the one settle(), and the launches must still be recorded in the
    // order pressed.
    ASSERT_EQ(launcher().opened.size(), 2u);
    EXPECT_EQ(launcher().opened[0].path, "/opt/utility");
    EXPECT_EQ(launcher().opened[1].path, "/opt/training");
    EXPECT_FALSE(BVNarraLineTutorialStartedFromSplash());
    EXPECT_FALSE(page.alert().isOpen());

    // The page outlives its controller here: its buttons do nothing.
    orphanModel = std::make_unique<BVPNarraLineViewModel>();
    {
        BVPNarraLineViewController gone;
        // The controller is destroyed at the closing brace, before the page is made, so the model
        // has to cope with a delegate that no longer exists.
        orphanModel->setDelegate(&gone);
    }
    const Inspector orphan = openPage<BVPNarraLineViewVistra>(*orphanModel);
    // The buttons can still be pressed and report success. That they do nothing is shown by the
    // launch count staying at 2.
    EXPECT_TRUE(orphan.row("AX_NL_OPEN_UTILITY").press());
    EXPECT_TRUE(orphan.row("AX_NL_OPEN_TRAINING").press());
    settle();
    EXPECT_EQ(launcher().opened.size(), 2u);
}

TEST_F(NarraLinePageTest, OnlyTheExactRawValueGivesEachKey) {
    for (const NarraLineNavKeys key : allCases<NarraLineNavKeys>())
        EXPECT_EQ(navKeyFromRawValue<NarraLineNavKeys>(rawValue(key)), key);
    // "AX_NL_OPEN" is the common beginning of both footer rows' names, so a lookup by prefix would
    // wrongly accept it.
    for (const char* other : {"ax_narraline_enabled", "AX_NL_OPEN", ""})
        EXPECT_EQ(navKeyFromRawValue<NarraLineNavKeys>(other), std::nullopt) << other;
}

TEST_F(NarraLinePageTest, ThePagePassesTheAccessibilityAudit) {
    const Inspector page = open();
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    EXPECT_EQ(pageWidget().accessibleName(), BVPPanel(BVPPanel::narraLine).localizedTitle());
}
