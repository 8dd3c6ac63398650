/*
 * Runs the settings host inside the test process: a HostApplication is built from a settings
 * object, a navigation model and a closure that makes the root view, and its window is then worked
 * by clicks, key presses, menu actions and signals. What the host did is read back from the
 * settings object, the navigation path, the notice bar and, through Inspector, the rendered rows.
 * After a change, settle() runs before the rendered rows are looked at. Tests on the shared
 * settings and model touch state that outlives them, so they put it back or check that the host
 * let go of it. The last test needs no window and compares icons pixel by pixel.
 */
#include "Extension/BrivelPrefClass.h"
#include "Support/KeyInput.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/Host/SettingsHostProtocol.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Host/Lib/HostOptions.h"
#include "Host/Lib/HostStyle.h"
#include "Host/Lib/NoticeBar.h"
#include "Host/Lib/QuitSignals.h"
#include "Host/Lib/SettingsWindow.h"
#include "Platform/Log.h"
#include "Support/PageTestSupport.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <csignal>
#include <set>

using namespace Vistra;
using Host::SettingsWindow;

namespace {

// A settings object that records how the host drives it.
struct RecordingSettings : SettingsProtocol {
    // Set when a HostApplication is built on this object and null again once that application is
    // destroyed; the first test checks both ends.
    std::shared_ptr<SettingsHostProtocol> host;
    // One entry per call, in order of arrival. Tests compare the whole list, so a repeated or
    // misplaced call fails them as a missing one does.
    QStringList calls;
    std::shared_ptr<SettingsHostProtocol> settingsHost() const override { return host; }
    void setSettingsHost(std::shared_ptr<SettingsHostProtocol> h) override { host = std::move(h); }
    // The completion runs before this returns, so work the host hangs on it is finished by then.
    // The entry is written first, which keeps "willSelect" ahead of anything the completion
    // records.
    void willSelect(const std::function<void()>& completion) override {
        calls << QStringLiteral("willSelect");
        completion();
    }
    void didUnselect() override { calls << QStringLiteral("didUnselect"); }
    void revealElementForKey(const QString& key) override { calls << QStringLiteral("reveal ") + key; }
};

class SampleSettings : public Platform::ObservableObject {
public:
    Platform::Published<bool> invertColors{this, false};
};

// Members are built in the order they are declared, and settings takes navigation by reference, so
// navigation has to stay above it. The fixture's own model keeps these tests off
// NavigationModel::shared().
class HostWindowTest : public ServicesTest {
protected:
    NavigationModel navigation;
    BrivelPrefSettings settings{navigation};
    SampleSettings sample;

    // The closure reads sample each time it runs, so the fixture must outlive the host that keeps
    // it. The undoable name ends up in the menu as "Undo Invert colours", and the navigation key
    // is what Inspector finds the row by.
    SettingsWindow::RootBody sampleRoot() {
        return [this] {
            return Form{Section{
                Toggle(verbatim(QStringLiteral("Invert colours")), bind(sample.invertColors).undoable(QStringLiteral("Invert colours")))
                    .navigationKey(QStringLiteral("AX_INVERT_COLOR")),
            }};
        };
    }
    // The host is given only the settings, the model and the closure, so sample has to be
    // registered with the hosting widget for its changes to reach the view. The settings object is
    // taken by reference and must outlive the host. The unique_ptr lets a test end the host at a
    // chosen moment with reset().
    std::unique_ptr<Host::HostApplication> makeHost(SettingsProtocol& with) {
        auto host = std::make_unique<Host::HostApplication>(with, navigation, sampleRoot());
        host->window().hostingWidget().observe(&sample);
        return host;
    }
    // Raw names from the outermost page to the one in front: a path of zoom then display gives
    // {"zoom", "display"}, and Back removes "display".
    QStringList path() const {
        QStringList names;
        for (BVPPanel p : navigation.panelNavigationPath()) names << p.rawValue();
        return names;
    }
};

} // namespace

TEST_F(HostWindowTest, ShowingSelectsThePaneAndShowsTheRootHidingUnselectsIt) {
    RecordingSettings recorder;
    auto host = makeHost(recorder);
    // The host registers itself while it is being built, but the pane is not selected until the
    // window shows.
    EXPECT_NE(recorder.settingsHost(), nullptr);
    EXPECT_TRUE(recorder.calls.isEmpty());

    host->show();
    settle();
    EXPECT_EQ(recorder.calls, QStringList{"willSelect"});
    Inspector inspector(host->window().hostingWidget());
    EXPECT_TRUE(inspector.row("AX_INVERT_COLOR").isShown());

    // show() has already recorded one willSelect, so hide, show, hide adds didUnselect,
    // willSelect, didUnselect and makes four entries in all.
    host->window().hide();
    host->window().show();
    host->window().hide();
    EXPECT_EQ(recorder.calls, (QStringList{"willSelect", "didUnselect", "willSelect", "didUnselect"}));

    // Two didUnselect entries exist by now. Showing once more and destroying the host without
    // hiding it must add the third.
    host->window().show();
    host.reset();  // the pane is unselected when the window goes while shown
    EXPECT_EQ(recorder.calls.last(), "didUnselect");
    EXPECT_EQ(recorder.calls.count("didUnselect"), 3);
    EXPECT_EQ(recorder.settingsHost(), nullptr);
}

TEST_F(HostWindowTest, ThePanesRootViewShowsAndFollowsTheSharedPath) {
    NavigationModel& shared = NavigationModel::shared();
    // Uses the shared settings and model, because the real root view works on those and not on the
    // fixture's.
    Host::HostApplication host(BrivelPrefSettings::shared(), shared);
    host.show();
    settle();
    // Rendered once, in the window, not once made and again when shown.
    EXPECT_EQ(host.window().hostingWidget().rebuildCount(), 1);
    Inspector inspector(host.window().hostingWidget());
    EXPECT_TRUE(inspector.row("AX_PLACARD").isShown());
    EXPECT_TRUE(inspector.row("AX_FEATURE_ZOOM").isShown());
    EXPECT_FALSE(host.window().backButton()->isEnabled());

    ASSERT_TRUE(inspector.row("AX_FEATURE_ZOOM").press());
    settle();
    // Asserted, not merely expected, since front() on an empty path is undefined.
    ASSERT_EQ(shared.panelNavigationPath().size(), 1u);
    EXPECT_EQ(shared.panelNavigationPath().front(), BVPPanel::zoom);
    EXPECT_FALSE(inspector.row("AX_FEATURE_ZOOM").widget()->isVisible());  // the page covers the root
    host.window().backButton()->click();
    settle();
    EXPECT_TRUE(shared.panelNavigationPath().empty());
    EXPECT_TRUE(inspector.row("AX_FEATURE_ZOOM").widget()->isVisible());
}

TEST_F(HostWindowTest, SearchAndTheDeepLinkReachTheSettingsObject) {
    auto host = makeHost(settings);
    // The deep link waits for the pane to be selected, which clears the path first.
    navigation.setPanelNavigationPath({BVPPanel::display});
    // Asked for while the window is still hidden, so the path must stay at display even after
    // settling. Once shown, selection clears display and the link then opens zoom, which leaves
    // {"zoom"} and not {"display", "zoom"}.
    host->window().revealWhenSelected(QStringLiteral("Seeing_Zoom"));
    settle();
    EXPECT_EQ(path(), QStringList{"display"});
    host->show();
    settle();
    EXPECT_EQ(path(), QStringList{"zoom"});

    QLineEdit* search = host->window().searchField();
    // The surrounding blanks are dropped and the key is lowered in case before it reaches the
    // model. The path goes from zoom to display, so a search replaces the open page instead of
    // stacking on it.
    search->setText(QStringLiteral("  AX_REDUCE_TRANSPARENCY "));
    tapKey(search, Qt::Key_Return);
    settle();
    EXPECT_EQ(path(), QStringList{"display"});
    EXPECT_EQ(navigation.elementKeyToReveal.get(), "ax_reduce_transparency");

    search->setText(QStringLiteral("   "));  // blank searches send nothing
    tapKey(search, Qt::Key_Return);
    settle();
    EXPECT_EQ(navigation.elementKeyToReveal.get(), "ax_reduce_transparency");
}

TEST_F(HostWindowTest, RevealOptionIsSentOnceThePaneIsSelected) {
    RecordingSettings recorder;
    // The list begins with the program name, as argv does; options follow from the second entry.
    const auto options = Host::HostOptions::parse({"brivel-settings", "--reveal", "AX_REDUCE_TRANSPARENCY"});
    ASSERT_TRUE(options);
    auto host = makeHost(recorder);
    host->show(options->reveal);
    // Checked without settling: selection and reveal both happen inside show(), in that order.
    EXPECT_EQ(recorder.calls, (QStringList{"willSelect", "reveal AX_REDUCE_TRANSPARENCY"}));

    // Two ways to fail: an option without its value, and an argument that belongs to no option.
    // Both give an empty result and fill in the error, which for a stray argument quotes it.
    QString error;
    EXPECT_FALSE(Host::HostOptions::parse({"brivel-settings", "--reveal"}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Host::HostOptions::parse({"brivel-settings", "stray"}, &error));
    EXPECT_TRUE(error.contains("stray"));
}

TEST_F(HostWindowTest, BackButtonFollowsTheNavigationPath) {
    auto host = makeHost(settings);
    host->show();
    settle();
    QToolButton* back = host->window().backButton();
    EXPECT_FALSE(back->isEnabled());
    // The button follows the model at once, so nothing is settled in this test after the first
    // show. Two pages need two clicks, and only the second one disables the button.
    navigation.setPanelNavigationPath({BVPPanel::zoom, BVPPanel::display});
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(path(), QStringList{"zoom"});
    back->click();
    EXPECT_TRUE(path().isEmpty());
    EXPECT_FALSE(back->isEnabled());

    // From the keyboard, on the focused button, as a click.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // The path and the focus are set anew for each key. The click before emptied the path,
        // which disables the button, and Qt takes the focus away from a disabled widget.
        navigation.setPanelNavigationPath({BVPPanel::zoom});
        back->setFocus(Qt::TabFocusReason);
        tapKey(back, key);
        EXPECT_TRUE(path().isEmpty()) << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(HostWindowTest, SwitchRequestOfThePaneShowsANoticeNamingThePane) {
    // The request below goes through BrivelPrefClass::shared(), so the host has to be attached to
    // the shared settings to receive it.
    auto host = makeHost(BrivelPrefSettings::shared());
    host->show();
    settle();
    Host::NoticeBar* notice = host->window().notice();
    EXPECT_TRUE(notice->text().isEmpty());

    // The pane in words; its identifier only in the log.
    Platform::LogCapture log;
    BrivelPrefClass::shared().switchTo(QStringLiteral("Speech"), QVariant());
    EXPECT_TRUE(notice->isVisible());
    const QString expected = QStringLiteral(
        "The settings pane “Voice Assistant” was asked for. This window holds only the accessibility settings.");
    EXPECT_EQ(notice->text(), expected);
    EXPECT_TRUE(log.containsPrefix("brivel-settings: switchTo com.orvelle.Ovik-Settings.extension"));
    // The notice is part of the window. No modal dialog may open, as it would hold up the rest of
    // the window until answered.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Assistive technology must be able to read the same sentence from the label that is shown on
    // the screen.
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(notice->label());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text(QAccessible::Name).contains(expected));

    // A pane the table does not know is not named by its identifier either.
    BrivelPrefClass::shared().switchTo(QStringLiteral("com.orvelle.preference.elsewhere"), QVariant());
    EXPECT_EQ(notice->text(), QStringLiteral("Another settings pane was asked for. This window holds only the "
                                             "accessibility settings."));

    notice->dismissButton()->click();
    // Empty text is the state of having no notice; the test starts from it and dismissing returns
    // to it.
    EXPECT_TRUE(notice->text().isEmpty());
    host.reset();
    // The shared settings live on after the window, so the host has to detach itself or they would
    // keep a host whose window is gone.
    EXPECT_EQ(BrivelPrefSettings::shared().settingsHost(), nullptr);
}

TEST_F(HostWindowTest, UndoMenuRestoresAToggledValue) {
    auto host = makeHost(settings);
    host->show();
    settle();
    SettingsWindow& window = host->window();
    QAction* undo = window.undoAction();
    QAction* redo = window.redoAction();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(redo->shortcut(), QKeySequence(QKeySequence::Redo));
    QMenu* edit = window.menuBar()->findChild<QMenu*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->actions().contains(undo));
    EXPECT_TRUE(edit->actions().contains(redo));

    Inspector inspector(window.hostingWidget());
    // Goes through the row, as a user would, so that the undoable binding records the step. The
    // name given to that binding is then appended to "Undo" and "Redo" in the menu.
    ASSERT_TRUE(inspector.row("AX_INVERT_COLOR").set(true));
    settle();
    EXPECT_TRUE(sample.invertColors.get());
    EXPECT_EQ(undo->text(), "Undo Invert colours");

    undo->trigger();
    settle();
    EXPECT_FALSE(sample.invertColors.get());
    // Undo must reach the rendered toggle as well as the value, so both are checked.
    EXPECT_FALSE(inspector.row("AX_INVERT_COLOR").isOn());
    EXPECT_EQ(redo->text(), "Redo Invert colours");
    redo->trigger();
    settle();
    EXPECT_TRUE(sample.invertColors.get());
}

TEST_F(HostWindowTest, PagesHostedInTheirOwnViewsInheritTheWindowsUndoStack) {
    // A page comes as a hosting widget of its own inside the root view.
    HostingWidget* pageWidget = nullptr;
    // The pointer is captured by reference because the page does not exist yet. It has to be
    // filled in before show(), when the closure's result is needed.
    Host::HostApplication host(settings, navigation, [&pageWidget] { return Hosted(pageWidget); });
    // Owned here and declared after the host, so it is destroyed first. A deleted QWidget leaves
    // its parent, which keeps the host from deleting it a second time.
    auto page = std::make_unique<HostingWidget>([this] {
        return Form{Section{Toggle(verbatim(QStringLiteral("Invert colours")),
                                   bind(sample.invertColors).undoable(QStringLiteral("Invert colours")))
                                .navigationKey(QStringLiteral("AX_PAGE_TOGGLE"))}};
    }, std::vector<Platform::ObservableObject*>{&sample});
    pageWidget = page.get();
    host.show();
    settle();
    // Compares addresses: the page must use the very stack of the window, since an equal but
    // separate one would never feed the window's Undo action.
    EXPECT_EQ(pageWidget->environment().undoStack, &host.window().undoStack());

    ASSERT_TRUE(Inspector(*pageWidget).row("AX_PAGE_TOGGLE").set(true));
    settle();
    EXPECT_EQ(host.window().undoAction()->text(), "Undo Invert colours");
    host.window().undoAction()->trigger();
    settle();
    EXPECT_FALSE(sample.invertColors.get());
}

TEST_F(HostWindowTest, WindowStaysWhileASheetThatDoesNotLetTheApplicationQuitIsOpen) {
    // Both flags name sample as their owner, so observing sample is enough for the sheets to open
    // and close with them.
    Platform::Published<bool> blocking{&sample, false};
    Platform::Published<bool> allowing{&sample, false};
    // The first sheet leaves allowsQuit at its default, which is the case that keeps the window
    // open; the second one sets it.
    auto root = [&] {
        return View(Text(verbatim(QStringLiteral("Page"))))
            .sheet(bind(blocking), [] { return View(Text(verbatim(QStringLiteral("Blocking")))); })
            .sheet(bind(allowing), [] { return View(Text(verbatim(QStringLiteral("Allowing")))); }, {.allowsQuit = true});
    };
    Host::HostApplication sheets(settings, navigation, root);
    sheets.window().hostingWidget().observe(&sample);
    sheets.show();
    settle();
    // Qt quits the application when its last window closes, and this test closes it twice. The
    // setting is application-wide, so the old value is kept and put back at the end.
    const bool quitOnClose = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);

    allowing = true;
    settle();
    EXPECT_TRUE(sheets.window().close());
    // The accepted close hid the window, so it has to be shown again before the blocking sheet can
    // be tried.
    sheets.show();
    allowing = false;
    blocking = true;
    settle();
    // close() returns false when the window refuses. The user is told why in the notice instead of
    // the window just seeming stuck.
    EXPECT_FALSE(sheets.window().close());
    EXPECT_TRUE(sheets.window().isVisible());
    EXPECT_FALSE(sheets.window().notice()->text().isEmpty());
    blocking = false;
    settle();
    EXPECT_TRUE(sheets.window().close());
    QApplication::setQuitOnLastWindowClosed(quitOnClose);
}

// A signal to stop ends the event loop whatever sheet is open: a sheet's
// Cancel runs first (and puts back what the sheet changed), and a sheet that
// stays open all the same does not keep the loop. After the first signal the
// three are back at their default, so a second one ends the process at once.
TEST_F(HostWindowTest, AQuitSignalEndsTheLoopAfterTheOpenSheetsCancel) {
    // The two cases differ in whether Cancel closes the sheet, and each uses another signal. In
    // both the loop must end with Cancel run exactly once.
    struct Case {
        const char* name;
        int signal;
        bool cancelCloses;
    } cases[] = {{"Cancel closes the sheet", SIGTERM, true}, {"Cancel leaves the sheet open", SIGHUP, false}};
    const bool quitOnClose = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Published<bool> shown{&sample, false};
        int cancels = 0;
        auto root = [&] {
            return View(Text(verbatim(QStringLiteral("Page"))))
                .sheet(bind(shown), [&] {
                    return Toggle(verbatim(QStringLiteral("Invert colours")), bind(sample.invertColors))
                        .toolbarItem(ToolbarPlacement::Cancellation, [&] {
                            return Button("global.button.cancel", [&] {
                                       ++cancels;
                                       sample.invertColors = false;
                                       if (c.cancelCloses) shown = false;
                                   })
                                .cancelAction();
                        });
                }, {.allowsQuit = true});
        };
        Host::HostApplication host(settings, navigation, root);
        host.window().hostingWidget().observe(&sample);
        host.show();
        shown = true;
        settle();
        // Set while the sheet is open, so that the false found after the loop can only come from
        // the sheet's Cancel.
        sample.invertColors = true;
        settle();

        // Must exist before the signal is raised, as the default action would end the test
        // process. Each case makes a new one because the handlers are gone after the first signal.
        const Host::QuitSignals quitSignals;
        // A zero timer fires only once exec() is running, so the signal arrives inside the loop
        // and not before it.
        QTimer::singleShot(0, &host.window(), [&c] { ::raise(c.signal); });
        // Ends a loop that ignored the signal after 10 seconds, with code 1, so the test fails on
        // the exec() result instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(10000);
        EXPECT_EQ(QApplication::exec(), 0) << "the loop went on after the signal";
        EXPECT_EQ(quitSignals.received(), c.signal);
        EXPECT_EQ(cancels, 1);
        EXPECT_FALSE(sample.invertColors.get());
        // SIGTERM's case closes the sheet and then the window; in SIGHUP's case the sheet stays
        // open and so does the window, though the loop has ended.
        EXPECT_EQ(host.window().isVisible(), !c.cancelCloses);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            // With a null new action, sigaction only reads the present one. quitSignals is still
            // alive here, so the defaults were restored by the signal and not by its destructor.
            struct sigaction now {};
            ::sigaction(signal, nullptr, &now);
            EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << signal;
        }
    }
    QApplication::setQuitOnLastWindowClosed(quitOnClose);
}

TEST_F(HostWindowTest, EveryHostControlIsReachableWithTab) {
    auto host = makeHost(settings);
    SettingsWindow& window = host->window();
    host->show();
    settle();
    navigation.setPanelNavigationPath({BVPPanel::zoom});  // the back button is enabled
    // Brings up the notice, since its Dismiss button can take the focus only while it is visible.
    window.showPaneRequest(QStringLiteral("com.orvelle.Sound-Settings.extension"));

    QAccessibleInterface* search = QAccessible::queryAccessibleInterface(window.searchField());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->text(QAccessible::Name), "Search settings");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.backButton())->text(QAccessible::Name), "Back");

    window.searchField()->setFocus();
    std::set<QWidget*> reached;
    // Tab wraps round at the end of the chain, so the loop needs a limit. Twenty steps may pass
    // the same control more than once, which the set absorbs.
    for (int i = 0; i < 20 && window.focusWidget(); ++i) {
        reached.insert(window.focusWidget());
        tapKey(window.focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* control : {static_cast<QWidget*>(window.searchField()), static_cast<QWidget*>(window.backButton()),
                             static_cast<QWidget*>(window.notice()->dismissButton())})
        EXPECT_TRUE(reached.count(control)) << control->objectName().toStdString() << " " << control->metaObject()->className();
}

TEST_F(HostWindowTest, HostTextsComeFromTheStringsTable) {
    auto host = makeHost(settings);
    SettingsWindow& window = host->window();
    EXPECT_EQ(window.windowTitle(), "Accessibility");
    // The ampersand marks the E as the menu's mnemonic and is part of the title text.
    EXPECT_EQ(window.menuBar()->findChild<QMenu*>()->title(), "&Edit");
    EXPECT_EQ(window.searchField()->placeholderText(), "Search");
    EXPECT_EQ(window.notice()->dismissButton()->text(), "Dismiss");
    EXPECT_EQ(window.notice()->dismissButton()->accessibleName(), "Dismiss notice");
    // Help names its topic in words; the anchor is for the log.
    window.showHelp(QStringLiteral("brivel-zoom"));
    EXPECT_EQ(window.notice()->text(), "Help for Zoom cannot be shown: no help book is installed on this computer.");
    // An anchor with no topic words gets the general sentence, and the anchor itself is not shown
    // to the user.
    window.showHelp(QStringLiteral("brivel-audio-background-sounds"));
    EXPECT_EQ(window.notice()->text(), "Help cannot be shown: no help book is installed on this computer.");
}

TEST_F(HostWindowTest, RevealOptionOpensThePageOfTheKeyInTheWindow) {
    NavigationModel& shared = NavigationModel::shared();
    // The revealed key is not always the one asked for: AX_FEATURE_CAPTIONS only changes case,
    // while Seeing_Zoom is translated to "zoom".
    struct Case {
        const char* key;
        BVPPanel page;
        const char* revealed;
    } cases[] = {
        {"AX_REDUCE_TRANSPARENCY", BVPPanel::display, "ax_reduce_transparency"},
        {"Seeing_Zoom", BVPPanel::zoom, "zoom"},  // a legacy anchor
        {"AX_FEATURE_CAPTIONS", BVPPanel::captions, "ax_feature_captions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto options = Host::HostOptions::parse({"brivel-settings", "--reveal", c.key});
        ASSERT_TRUE(options);
        // A new host for each key, on a shared model that still holds the previous key's page. A
        // path of size one therefore also proves that the old page was cleared.
        Host::HostApplication host(BrivelPrefSettings::shared(), shared);
        host.show(options->reveal);
        settle();
        ASSERT_EQ(shared.panelNavigationPath().size(), 1u);
        EXPECT_EQ(shared.panelNavigationPath().front(), c.page);
        EXPECT_EQ(shared.elementKeyToReveal.get(), c.revealed);
        QWidget* page = BrivelPrefClass::getView(c.page);
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(host.window().isAncestorOf(page));
        EXPECT_TRUE(host.window().backButton()->isEnabled());
    }
    // The shared model outlives the test, so the page and both reveal keys are cleared for
    // whatever runs next.
    shared.setPanelNavigationPath({});
    shared.elementKeyToReveal = QString();
    shared.elementKeyToRevealMain = QString();
}

// The window's picture (the screenshot) is the window as it shows, a change
// since its last paint included, whether or not it was painted yet.
TEST_F(HostWindowTest, TheWindowsPictureIsTheWindowAsItShowsNow) {
    RecordingSettings recorder;
    auto host = makeHost(recorder);
    host->show();
    settle();
    EXPECT_EQ(host->windowPicture(), host->window().grab().toImage()) << "not painted yet";

    QCoreApplication::processEvents();   // shown on the screen and painted
    // Without an exposed window there would have been no paint, and the comparison below would
    // repeat the one above.
    ASSERT_TRUE(host->window().windowHandle()->isExposed());
    const QImage painted = host->windowPicture();
    EXPECT_EQ(painted, host->window().grab().toImage());

    sample.invertColors = true;
    settle();
    const QImage changed = host->windowPicture();
    EXPECT_EQ(changed, host->window().grab().toImage());
    // Guards the test itself: if the toggle looked the same on and off, the equality before it
    // would prove nothing about a change.
    EXPECT_NE(changed, painted);
}

// The application's style hands out the base style's own pictures, asked of
// it only when drawn: the same pixels, in the direction of the option or
// widget they were asked for, whether the picture is drawn before or after
// the icon is copied.
TEST(HostStyleTest, StandardPicturesAreTheBaseStylesOwn) {
    const QString name = QApplication::style()->name();
    // Built from the same style name as the base below, so any difference in pixels comes from
    // HostStyle.
    Host::HostStyle host(name);
    std::unique_ptr<QStyle> base(QStyleFactory::create(name));
    ASSERT_TRUE(base);
    QLineEdit field;
    QStyleOptionFrame rightToLeft;
    rightToLeft.initFrom(&field);
    // The field keeps its own direction, so this option shows that the option's direction wins
    // when one is given; the null entries fall back on the widget.
    rightToLeft.direction = Qt::RightToLeft;
    const std::pair<QStyle::StandardPixmap, const QStyleOption*> cases[] = {
        {QStyle::SP_LineEditClearButton, nullptr},
        {QStyle::SP_LineEditClearButton, &rightToLeft},
        {QStyle::SP_ToolBarHorizontalExtensionButton, nullptr},
        {QStyle::SP_MessageBoxWarning, nullptr},
        {QStyle::SP_DialogOkButton, nullptr},
    };
    for (const auto& [which, option] : cases) {
        SCOPED_TRACE(int(which));
        const QIcon expected = base->standardIcon(which, option, &field);
        const QIcon later = host.standardIcon(which, option, &field);
        // Copied before either icon is drawn. The copy is drawn first in the loop and the original
        // after it, which covers both orders.
        const QIcon copied = QIcon(later);
        EXPECT_EQ(later.isNull(), expected.isNull());
        for (const int size : {16, 32}) {
            EXPECT_EQ(copied.pixmap(size).toImage(), expected.pixmap(size).toImage());
            EXPECT_EQ(later.pixmap(size, QIcon::Disabled).toImage(), expected.pixmap(size, QIcon::Disabled).toImage());
        }
    }
    // The field's clear button shows the base style's picture.
    field.setStyle(&host);
    field.setClearButtonEnabled(true);
    // The name Qt gives the clear action inside QLineEdit; there is no public accessor for it.
    QAction* clear = field.findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
    ASSERT_NE(clear, nullptr);
    QStyleOptionFrame option;
    option.initFrom(&field);
    EXPECT_EQ(clear->icon().pixmap(16).toImage(),
              base->standardIcon(QStyle::SP_LineEditClearButton, &option, &field).pixmap(16).toImage());
    field.setStyle(nullptr);
}
