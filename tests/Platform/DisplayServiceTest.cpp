/*
 * Tests the display service through two implementations: a scripted one, whose displays, errors
 * and main display the test sets, and one built on the Qt screens of the running application. The
 * scripted one covers coordinate conversion, observer calls and failures, which real screens
 * cannot be made to produce on demand. The Qt tests compare the answers with what Qt reports, so
 * they hold for whatever screen the machine has. The zoom test uses both, since they read the same
 * zoom settings.
 */
#include "Platform/QtDisplayService.h"
#include "Platform/Simulated/ScriptedDisplayService.h"
#include "Platform/Support/BVZoom.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace Platform;

// The two coordinate systems have opposite vertical directions, so y becomes main height - y -
// height while x and the size stay the same. For the second display that is 1080 - 100 - 720 =
// 260.
TEST(DisplayService, ScreenCoordinatesFlipAroundTheMainDisplay) {
    ScriptedDisplayService displays;
    displays.setDisplays({ScriptedDisplayService::external(5, {0, 0, 1920, 1080}),
                          ScriptedDisplayService::external(6, {1920, 100, 1280, 720})});
    const struct {
        QRectF display;
        QRectF screen;
    } cases[] = {
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {{1920, 100, 1280, 720}, {1920, 260, 1280, 720}},
        {{0, -900, 1600, 900}, {0, 1080, 1600, 900}},  // above the main display
        {{10, 20, 0, 0}, {10, 1060, 0, 0}},
    };
    // The flip is its own inverse, so each row is checked in both directions.
    for (const auto& c : cases) {
        EXPECT_EQ(displays.convertRectToScreenCoordinates(c.display), c.screen);
        EXPECT_EQ(displays.convertRectFromScreenCoordinates(c.screen), c.display);
    }
    // Without a main display there is no height to flip around, and rectangles come back
    // unchanged.
    displays.setDisplays({});
    EXPECT_EQ(displays.convertRectToScreenCoordinates({1, 2, 3, 4}), QRectF(1, 2, 3, 4));
}

TEST(DisplayService, ObserversHearScreenAndMainChanges) {
    ScriptedDisplayService displays;
    std::vector<DisplayChange> heard;
    int late = 0;
    const int owner = 0, other = 0;
    // Registered first, so it is told first and can remove the other observer in the middle of the
    // same round. The service must therefore cope with its list changing while it goes through it.
    displays.addObserver(&owner, [&](DisplayChange c) {
        heard.push_back(c);
        displays.removeObserver(&other);  // removed while being told: not called
    });
    displays.addObserver(&other, [&](DisplayChange) { ++late; });
    displays.setDisplays({ScriptedDisplayService::external(1, {0, 0, 800, 600}),
                          ScriptedDisplayService::external(2, {800, 0, 800, 600})});
    displays.setMainDisplay(2);
    // Setting two displays at once counts as one Screens change, and choosing the main display is
    // reported separately.
    EXPECT_EQ(heard, (std::vector<DisplayChange>{DisplayChange::Screens, DisplayChange::MainScreen}));
    EXPECT_EQ(late, 0);
    EXPECT_EQ(displays.mainDisplay(), 2);
    EXPECT_TRUE(displays.status(2).main);
    EXPECT_FALSE(displays.status(1).main);

    displays.removeObserver(&owner);
    displays.setMainDisplay(1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(DisplayService, ScriptedQueriesAnswerErrorsAsScripted) {
    ScriptedDisplayService displays;
    auto broken = ScriptedDisplayService::external(3, {0, 0, 100, 100});
    broken.modeError = 1003;
    displays.setDisplays({broken});
    EXPECT_EQ(displays.currentMode(3).error, 1003);
    // An unknown display gives an error from bounds(), whereas status() simply reports it as not
    // online.
    EXPECT_EQ(displays.bounds(4).error, kDisplayErrorIllegalArgument);
    EXPECT_FALSE(displays.status(4).online);
    // A failed listing is an empty optional, which callers can tell apart from a successful list
    // with no displays.
    displays.listFails = true;
    EXPECT_FALSE(displays.onlineDisplays().has_value());
}

TEST(DisplayService, QtScreensAreDisplaysWithStableIdentifiers) {
    QtDisplayService displays;
    const auto online = displays.onlineDisplays();
    ASSERT_TRUE(online.has_value());
    ASSERT_EQ(online->size(), std::size_t(QGuiApplication::screens().size()));
    const QScreen* primary = QGuiApplication::primaryScreen();
    const DisplayID main = displays.mainDisplay();
    EXPECT_EQ(main, QtDisplayService::identifierOf(primary));
    EXPECT_NE(main, 0);
    // A separately built service gives the same identifier, so it cannot depend on the state of
    // one service object.
    EXPECT_EQ(QtDisplayService().mainDisplay(), main);  // the same screen, the same identifier

    const auto bounds = displays.bounds(main);
    ASSERT_TRUE(bounds);
    // The main display starts at the origin in display coordinates, wherever Qt places the screen
    // on the desktop; only the size is taken from Qt.
    EXPECT_EQ(*bounds, QRectF(QPointF(0, 0), QSizeF(primary->geometry().size())));
    const auto mode = displays.currentMode(main);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->width, primary->geometry().width());
    EXPECT_EQ(mode->scale, primary->devicePixelRatio());
    EXPECT_EQ(displays.modes(main).size(), 1u);
    EXPECT_TRUE(displays.depth(main));
    EXPECT_TRUE(displays.status(main).main);
    EXPECT_TRUE(displays.status(main).online);
    EXPECT_EQ(displays.uuid(main), QtDisplayService().uuid(main));
    // The model names the display, else the screen's name; a screen with
    // neither has no product name.
    const QString shown = primary->model().isEmpty() ? primary->name() : primary->model();
    const auto names = displays.productNames(main);
    EXPECT_EQ(names.has_value(), !shown.isEmpty());
    if (names) {
        EXPECT_EQ(names->first().second, shown);
    }
    // Going back to desktop coordinates adds the primary screen's top-left corner to the
    // rectangle.
    EXPECT_EQ(QtDisplayService::desktopRectFromDisplayRect({0, 0, 10, 10}),
              QRect(primary->geometry().topLeft(), QSize(10, 10)));

    const DisplayID missing = main == 1 ? 2 : 1;
    EXPECT_EQ(displays.bounds(missing).error, kDisplayErrorIllegalArgument);
    EXPECT_FALSE(displays.uuid(missing).has_value());
}

// The magnifier shows zoom on the display the zoom settings name, while zoom
// is on and that display is connected.
TEST(DisplayService, TheStoredZoomDisplayIsTheZoomDisplayWhileZoomIsOn) {
    // Declared first so that it outlives both services and the zoom settings changed below.
    ScopedTestServices env;
    QtDisplayService qt;
    const DisplayID main = qt.mainDisplay();
    const DisplayID missing = main == 1 ? 2 : 1;
    ScriptedDisplayService scripted;  // display 1 only
    EXPECT_FALSE(qt.isZoomDisplay(main));
    BVZoomSetDisplayID(BVDisplayID(main));
    EXPECT_FALSE(qt.isZoomDisplay(main));  // zoom is off
    BVZoomSetEnabled(true);
    EXPECT_TRUE(qt.isZoomDisplay(main));
    BVZoomSetDisplayID(BVDisplayID(missing));
    EXPECT_FALSE(qt.isZoomDisplay(missing));  // not connected
    // Naming another display also takes zoom away from the main one, as the settings hold a single
    // display.
    EXPECT_FALSE(qt.isZoomDisplay(main));

    // The scripted service answers from the same stored settings, with zoom still on from above.
    BVZoomSetDisplayID(1);
    EXPECT_TRUE(scripted.isZoomDisplay(1));
    EXPECT_FALSE(scripted.isZoomDisplay(2));
    // Display 1 is still the one named; switching zoom off is enough to change the answer.
    BVZoomSetEnabled(false);
    EXPECT_FALSE(scripted.isZoomDisplay(1));
}
