/*
 * Exercises the options controller base through a small page that counts its re-reads, so most
 * tests come down to when that count moves. Notifications are posted on the fixture's service
 * centres, and the count shows whether the page was registered at that moment. Other tests cover
 * who owns the views, which window is deepest, pane switching and launching. The recorded start
 * calls, the installed pane switcher and the shared internal window outlive a single page, so the
 * tests clear them or put them back.
 */
#include "Framework/BVPModel.h"
#include "Framework/BVPOptionsViewController.h"
#include "Framework/BVPPaneSwitcher.h"
#include "Framework/BrivelPrefClassExtend.h"

#include "Platform/ApplicationLauncher.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/TestServices.h"

#include <QDialog>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// The smallest concrete controller: it supplies a model and counts calls to readPreferences after
// letting the base do its own work.
class Page : public BVPOptionsViewController {
public:
    int reads = 0;
    BVPModel model;
    // The accessor is const but has to hand out a mutable model, hence the cast. The model is a
    // plain member and lives as long as the page.
    BVPModel* _model() const override { return const_cast<BVPModel*>(&model); }
    void readPreferences(QObject* sender) override {
        BVPOptionsViewController::readPreferences(sender);
        ++reads;
    }
};

// setPageMaker is given a free function, which has no object to count in, so the count sits at
// namespace scope and a test has to zero it before relying on it.
int generatorCalls = 0;
QWidget* generator(BVPOptionsViewController&) {
    ++generatorCalls;
    return new QWidget;
}

// Records each switch request instead of acting on it, so that the arguments can be inspected
// afterwards.
struct Switches : BVPPaneSwitcher {
    std::vector<std::pair<QString, QVariant>> calls;
    void switchTo(const QString& id, const QVariant& args) override { calls.emplace_back(id, args); }
};

class ControllerBaseTest : public ServicesTest {
protected:
    // The recorded calls are not tied to a page; left over from an earlier test, they would spoil
    // the exact comparisons.
    void SetUp() override { BrivelDStartClearCalls(); }
    Platform::NotificationCenter& distributed() { return services().distributedCenter(); }
    Page page;
};
} // namespace

TEST_F(ControllerBaseTest, ListensAroundItsOwnWritesAndAlwaysSendsTheStartCall) {
    // Naming a notification is enough to start listening; no separate start is needed.
    page.setNotificationOfInterest("zoomChanged");
    EXPECT_TRUE(page.isListeningForChanges());
    distributed().post("zoomChanged");
    EXPECT_EQ(page.reads, 1);

    page.stopListeningForChanges();
    distributed().post("zoomChanged");  // the page's own write: no re-read
    EXPECT_EQ(page.reads, 1);
    page.startListeningForChanges();
    page.startListeningForChanges();  // already listening: registers nothing twice
    distributed().post("zoomChanged");
    // One post adds one read, from 1 to 2. A second registration from the repeated start would
    // have made it 3.
    EXPECT_EQ(page.reads, 2);
    // One call from setting the name and one from each of the two starts, including the one that
    // registered nothing; stopping sends none.
    EXPECT_EQ(BrivelDStartCalls(), (std::vector<int>{8, 8, 8}));

    // Clearing the name ends listening, yet it still sends a start call, the fourth.
    page.setNotificationOfInterest(QString());
    EXPECT_FALSE(page.isListeningForChanges());
    distributed().post("zoomChanged");
    EXPECT_EQ(page.reads, 2);
    EXPECT_EQ(BrivelDStartCalls().size(), 4u);
}

TEST_F(ControllerBaseTest, QuietWriteIgnoresItsOwnNoticeAndReReadsOnlyWhenRefused) {
    page.setNotificationOfInterest("zoomChanged");
    // Builds a write that posts the page's own notification while it runs and then reports success
    // or refusal, as a real setter would.
    const auto postsOwnNotice = [this](bool written) {
        return [this, written] {
            distributed().post("zoomChanged");
            return written;
        };
    };
    EXPECT_TRUE(page.writeQuietly(postsOwnNotice(true)));
    // The notice was posted during the write and did not reach the page, because listening is
    // suspended around the call and resumed after it.
    EXPECT_EQ(page.reads, 0);
    EXPECT_TRUE(page.isListeningForChanges());

    EXPECT_FALSE(page.writeQuietly(postsOwnNotice(false)));  // refused: shows what is stored
    // This single read comes from the refusal. Had the notice got through as well, the count would
    // be 2.
    EXPECT_EQ(page.reads, 1);
    // A write that returns nothing counts as successful, so it causes no re-read.
    EXPECT_TRUE(page.writeQuietly([this] { distributed().post("zoomChanged"); }));
    EXPECT_EQ(page.reads, 1);

    distributed().post("zoomChanged");  // someone else's write
    EXPECT_EQ(page.reads, 2);
}

TEST_F(ControllerBaseTest, StopWithoutANameChangesNothingAndLoadViewRegistersWithoutTheFlag) {
    page.stopListeningForChanges();
    EXPECT_FALSE(page.isListeningForChanges());

    page.setNotificationOfInterest("n");
    // loadView registers the page but leaves the flag false, so the flag alone does not tell
    // whether notices arrive.
    page.loadView();
    EXPECT_FALSE(page.isListeningForChanges());
    distributed().post("n");
    // One read, not two: the registration made when the name was set does not deliver beside the
    // one from loadView.
    EXPECT_EQ(page.reads, 1);
    // Stopping has to end the registration even though the flag already says the page is not
    // listening; returning early on the flag would leave the page re-reading.
    page.stopListeningForChanges();
    distributed().post("n");
    EXPECT_EQ(page.reads, 1);
}

TEST_F(ControllerBaseTest, SystemWideNotificationsReReadOnALaterTurn) {
    page.registerForTessixNotifications({"a", "b"});
    services().systemCenter().post("b");
    // Delivery is only queued when post returns; the read happens once the scheduler runs.
    EXPECT_EQ(page.reads, 0);
    scheduler().runUntilIdle();
    EXPECT_EQ(page.reads, 1);
}

TEST_F(ControllerBaseTest, ViewIsBuiltOnceAndEveryAskReReads) {
    generatorCalls = 0;
    QWidget* classic = page.view();  // no page maker: the classic view
    EXPECT_EQ(classic, page.classicView());
    EXPECT_EQ(page.reads, 1);

    Page other;
    other.setPageMaker(&generator);
    QWidget* first = other.view();
    QWidget* second = other.view();
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other.classicView());
    EXPECT_EQ(generatorCalls, 1);
    // Two reads for two calls of view(); asking for the classic view in between adds none.
    EXPECT_EQ(other.reads, 2);
}

// A controller's views are its own wherever they are shown: a holder that goes
// first hands them back, and the controller going first takes them out of the
// holder's layout.
TEST_F(ControllerBaseTest, ItsViewsAreItsOwnWhicheverOfItAndItsHolderGoesFirst) {
    // Runs all four combinations of who is destroyed first and which kind of view is shown.
    for (const bool holderFirst : {true, false}) {
        for (const bool classic : {true, false}) {
            SCOPED_TRACE(testing::Message() << "holder first " << holderFirst << ", classic " << classic);
            auto controller = std::make_unique<Page>();
            if (!classic) controller->setPageMaker(&generator);
            auto window = std::make_unique<QWidget>();
            auto* holder = new QWidget(window.get());
            (new QVBoxLayout(window.get()))->addWidget(holder);
            auto* stack = new QStackedLayout(holder);
            // QPointer turns null when the widget is deleted, which is how the test sees who
            // destroyed the view and when.
            const QPointer<QWidget> view = controller->view();
            stack->addWidget(view);
            window->show();
            // Makes sure the view really was on screen, so that finding it hidden later means
            // something.
            ASSERT_TRUE(view->isVisible());
            if (holderFirst) {
                // Deleting the window deletes its child widgets, and the view became one when it
                // was added to the stack. It survives only because it is detached before that
                // happens.
                window.reset();
                ASSERT_FALSE(view.isNull());
                EXPECT_EQ(view->parent(), nullptr);
                EXPECT_FALSE(view->isVisible());
                EXPECT_EQ(controller->loadedView(), view.data());
                EXPECT_EQ(controller->view(), view.data());  // shown again as it was, not rebuilt
                controller.reset();
                EXPECT_TRUE(view.isNull());
            } else {
                // The controller deletes its view while the view still sits in the layout; the
                // layout must end up empty, so that destroying the window afterwards does not
                // touch it again.
                controller.reset();
                EXPECT_TRUE(view.isNull());
                EXPECT_EQ(stack->count(), 0);
                window.reset();
            }
        }
    }
}

TEST_F(ControllerBaseTest, DeepestWindowFollowsTheLastAttachedSheet) {
    EXPECT_EQ(page.deepestWindow(), nullptr);
    QWidget window;
    window.show();
    BrivelPrefClassExtend::shared().setInternalWindow(&window);
    EXPECT_EQ(page.deepestWindow(), &window);
    auto* first = new QDialog(&window);
    auto* second = new QDialog(&window);
    for (auto* sheet : {first, second}) {
        sheet->setWindowModality(Qt::WindowModal);
        sheet->show();
    }
    // Both sheets are visible and attached to the same window, so the one attached later wins.
    EXPECT_EQ(page.deepestWindow(), second);
    // The shared object outlives this test while the window is a local, so the pointer must be
    // taken back before the window goes.
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
}

TEST_F(ControllerBaseTest, PaneSwitchingPassesTheAnchorAsArguments) {
    page.switchToPanel("Speech");  // nothing installed: nothing happens
    Switches switches;
    BVPPaneSwitcher::install(&switches);
    page.switchToPanel("Speech");
    page.switchToPanel("Sound", "anchor");
    // Uninstalled before the ASSERT, which may leave the test early, and before the local switcher
    // goes out of scope.
    BVPPaneSwitcher::install(nullptr);
    ASSERT_EQ(switches.calls.size(), 2u);
    // No anchor is passed on as an invalid QVariant, not as an empty string.
    EXPECT_FALSE(switches.calls[0].second.isValid());
    EXPECT_EQ(switches.calls[1].second.toString(), "anchor");
}

TEST_F(ControllerBaseTest, LaunchPrefersInstalledCopiesAndFallsBackToTheTutorial) {
    // Registering applications and reading the opened list need the simulated launcher; the cast
    // is unchecked and relies on the test services providing that type.
    auto& launcher = static_cast<Platform::SimulatedApplicationLauncher&>(services().applicationLauncher());
    launcher.registerApplication("com.x", "/opt/x.desktop");
    // The same identifier at a second path. The copy under /Applications is chosen although it was
    // registered later.
    launcher.registerApplication("com.x", "/Applications/x.desktop");
    page.launchBinaryWithIdentifier("com.x");
    page.launchBinaryWithIdentifier("com.unknown");

    // Only the address is used, as the observer's identity; the value is never read.
    int owner;
    QStringList posted;
    distributed().addObserver(&owner, QString(), [&](const Platform::Notification& n) { posted << n.name; });
    page.launchBinaryWithIdentifier("com.orvelle.VoiceControlTraining");
    // The observer's lambda refers to a local list, so it must be removed before the test returns.
    distributed().removeObserver(&owner);

    // Three launches but two openings: the unknown identifier opens nothing, while the training
    // identifier, not registered either, opens the tutorial.
    ASSERT_EQ(launcher.opened.size(), 2u);
    EXPECT_EQ(launcher.opened[0].path, "/Applications/x.desktop");
    EXPECT_TRUE(launcher.opened[1].path.endsWith("Accessibility Tutorial.app"));
    EXPECT_EQ(launcher.opened[1].environment.value("AXOnboardingLaunchType"), "AXOnboardingVoiceControl");
    EXPECT_EQ(posted, QStringList{"AXOnboardingVoiceControl"});
}

TEST_F(ControllerBaseTest, RegisteringUnderNewServicesLeavesNothingOnThePreviousOnes) {
    page.setNotificationOfInterest("n");
    page.registerForTessixNotifications({"s"});
    // Declared outside the block so that the page outlives the services it registered with.
    std::unique_ptr<Page> madeUnderSecond;
    {
        ScopedTestServices second;
        // Registering again under the second services must also end the registration on the first;
        // otherwise the posts to the fixture's centres below would be counted.
        page.setNotificationOfInterest("n");
        page.registerForTessixNotifications({"s"});
        distributed().post("n");
        services().systemCenter().post("s");
        second.scheduler().runUntilIdle();
        EXPECT_EQ(page.reads, 0);

        second.services().distributedCenter().post("n");
        second.services().systemCenter().post("s");
        second.scheduler().runUntilIdle();
        // One read for each centre of the second services.
        EXPECT_EQ(page.reads, 2);
        page.stopListeningForChanges();
        second.services().distributedCenter().post("n");
        EXPECT_EQ(page.reads, 2);

        madeUnderSecond = std::make_unique<Page>();
        madeUnderSecond->setNotificationOfInterest("n");
        madeUnderSecond->registerForTessixNotifications({"s"});
    }
    // Registrations on the second services' centres went with them: ending
    // them now (or a page made there) touches nothing.
    madeUnderSecond.reset();
    page.setNotificationOfInterest("m");
    distributed().post("m");
    // Up from 2: the page can register with the first services again after the second ones are
    // gone.
    EXPECT_EQ(page.reads, 3);
}
