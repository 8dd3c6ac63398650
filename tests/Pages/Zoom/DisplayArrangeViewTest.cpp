/*
 * Tests the display map widget by sending it synthetic pointer and key events and by sampling the
 * pixels it paints. The fixture supplies a fake set of displays, build() turns it into a laid-out
 * map, and a recording delegate collects the identifiers the view reports. Highlighting and
 * choosing are separate steps: pointer, arrow keys or a direct call move the highlight, and a
 * click, Return, Space or the accessible press action then chooses what is highlighted. Identifier
 * 0 in the highlight record means that no display is highlighted.
 */
#include "Pages/Zoom/BVPZoomDisplayArrangeView.h"
#include "Platform/Log.h"
#include "ZoomDisplaysFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using Platform::DisplayID;

namespace {

// Keeps the calls in order and with repeats, so a test can tell one notification from two and
// notice a missing one.
class RecordingDelegate final : public BVPZoomDisplayArrangeViewDelegate {
public:
    std::vector<DisplayID> highlighted;
    std::vector<DisplayID> selected;
    void zoomDisplayArrangeViewHighlightedDisplayID(BVPZoomDisplayArrangeView*, DisplayID id) override {
        highlighted.push_back(id);
    }
    void zoomDisplayArrangeViewSelectedDisplayID(BVPZoomDisplayArrangeView*, DisplayID id) override {
        selected.push_back(id);
    }
};

const QColor kDisplayBlue = QColor::fromRgbF(0.32f, 0.54f, 0.8f);
const QColor kSelectedMenuBar = QColor::fromRgbF(0.5f, 0.72f, 0.98f);

// Fractional components rarely fall on a whole 8-bit step (0.32 × 255 is 81.6), so each channel
// may be off by 2. Alpha is not compared.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

} // namespace

class DisplayArrangeView : public ZoomDisplaysTest {
protected:
    // The size comes first because the map is scaled to it. _updateMap() at the end gives rectOf()
    // a valid mapping even in tests that never paint.
    void build() {
        view.resize(400, 200);
        view.setUp();
        view.setDelegate(&delegate);
        view._updateMap();
    }
    // The display must be on the map, since the looked-up item is dereferenced. The rectangle
    // follows the current mapping, so fetch it again after a resize.
    QRectF rectOf(DisplayID id) { return view._scaledRectForDisplay(*view.displaysList().displayWithID(id)); }
    QPointF centerOf(DisplayID id) { return rectOf(id).center(); }

    // No button is held, and Qt delivers such a move only to a widget with mouse tracking switched
    // on, so these tests also depend on the view having it.
    void pointAt(const QPointF& p) {
        QMouseEvent move(QEvent::MouseMove, p, view.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
    }
    // The view chooses what the pointer last highlighted.
    void click() {
        // The corner is deliberately not over the highlighted display: the choice must come from
        // the highlight and not from the click position.
        const QPointF p(0, 0);
        QMouseEvent press(QEvent::MouseButtonPress, p, view.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Qt leaves the released button out of the buttons still held, hence NoButton as the
        // second button argument.
        QMouseEvent release(QEvent::MouseButtonRelease, p, view.mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        QCoreApplication::sendEvent(&view, &release);
    }
    // Sends a press without a release, so the view has to act on the press.
    void key(int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
    }
    // grab() paints at once, with no window on screen, and each painting recomputes the map as a
    // side effect.
    QImage render() { return view.grab().toImage(); }
    // Truncates to whole image pixels. These equal view coordinates as long as the device pixel
    // ratio is 1.
    QColor pixel(const QImage& image, double x, double y) { return image.pixelColor(int(x), int(y)); }

    BVPZoomDisplayArrangeView view;
    RecordingDelegate delegate;
};

TEST_F(DisplayArrangeView, SetUpMapsEveryOnlineDisplayItCanRead) {
    useThreeDisplays();
    // Listed like the others, but reading its bounds fails. The log therefore counts 4 displays
    // found while the map keeps 3.
    Display unreadable = external(9, {0, 2160, 1920, 1080});
    unreadable.boundsError = 1001;
    auto list = displays().displays();
    list.push_back(unreadable);
    displays().setDisplays(list);

    Platform::LogCapture log;
    build();
    EXPECT_EQ(view.displaysList().displayItems().size(), 3u);
    EXPECT_TRUE(log.contains(QStringLiteral("-[BVPZoomDisplayArrangeView updateDisplayProxies] -- Found 4 displays")));
    EXPECT_TRUE(log.containsPrefix(QStringLiteral("-[BVPDisplayItem initWithDisplayID:] -- Failed to create objec for display id (9)")));
    EXPECT_TRUE(view.displaysList().displayWithID(1)->mainDisplay());

    // A list that cannot be read empties the map and logs nothing.
    log.clear();
    displays().listFails = true;
    view.updateDisplayProxies();
    EXPECT_TRUE(view.displaysList().displayItems().empty());
    EXPECT_FALSE(log.containsPrefix(QStringLiteral("-[BVPZoomDisplayArrangeView updateDisplayProxies]")));
    render();  // nothing to draw, nothing to fail
}

TEST_F(DisplayArrangeView, OverlappingDisplaysArePulledApartBeforeDrawing) {
    displays().setDisplays({external(1, {0, 0, 1920, 1080}), external(2, {1000, 0, 1920, 1080})});
    build();
    // Display 2 began at x = 1000, overlapping the first by 920. It ends flush with the first
    // one's right edge at 1920.
    EXPECT_EQ(view.displaysList().displayWithID(2)->screenRect(), QRectF(1920, 0, 1920, 1080));
}

TEST_F(DisplayArrangeView, MapIsCentredAndRecomputedOnEveryDrawing) {
    useTwoDisplays();
    build();
    render();
    const QRectF both = rectOf(1).united(rectOf(2));
    // The middle of a 400 × 200 view is (200, 100). The tolerance leaves room for rounding to
    // whole view points.
    EXPECT_NEAR(both.center().x(), 200, 1.5);
    EXPECT_NEAR(both.center().y(), 100, 1.5);
    // The wide margin: one display is at most half the view in either direction.
    EXPECT_LE(rectOf(1).width(), 200);
    EXPECT_LE(rectOf(1).height(), 100);
    const QPointF p(1234, 567);
    const QPointF back = view._coordinateUnmap(view._coordinateMap(p));
    // An error of one view point grows when mapped back: at a scale of 0.06 it is 1 / 0.06, about
    // 16.7 screen units, and one more unit is allowed.
    EXPECT_NEAR(back.x(), p.x(), 1 / 0.06 + 1);
    EXPECT_NEAR(back.y(), p.y(), 1 / 0.06 + 1);

    const double narrow = rectOf(1).width();
    // Nothing calls _updateMap() after this resize, so the doubled width proves that painting
    // refreshes the mapping.
    view.resize(800, 400);
    render();
    EXPECT_NEAR(rectOf(1).width(), 2 * narrow, 1.5);
}

TEST_F(DisplayArrangeView, PointerHighlightsAndAClickChooses) {
    useTwoDisplays();
    build();
    pointAt(centerOf(2));
    pointAt(centerOf(2) + QPointF(3, 2));  // within the same display: nothing new
    EXPECT_EQ(delegate.highlighted, (std::vector<DisplayID>{2}));
    EXPECT_EQ(view.highlightedDisplay()->displayID(), 2);
    EXPECT_TRUE(view.displaysList().displayWithID(2)->selected());

    // Moving straight from one display to the other reports the new one alone, with no 0 in
    // between, and clears the old one's selected flag.
    pointAt(centerOf(1));
    EXPECT_EQ(delegate.highlighted, (std::vector<DisplayID>{2, 1}));
    EXPECT_FALSE(view.displaysList().displayWithID(2)->selected());
    click();
    EXPECT_EQ(delegate.selected, (std::vector<DisplayID>{1}));

    pointAt(QPointF(2, 2));  // empty space
    EXPECT_EQ(delegate.highlighted.back(), 0);
    EXPECT_EQ(view.highlightedDisplay(), nullptr);
    // With nothing highlighted a click is ignored, so the record still has its single entry.
    click();
    EXPECT_EQ(delegate.selected.size(), 1u);
}

TEST_F(DisplayArrangeView, ASingleDisplayIsNeverHighlighted) {
    useOneDisplay();
    build();
    pointAt(centerOf(1));
    // With one display there is nothing to choose between. The pointer over it is reported as 0,
    // and click, arrow and Return then have nothing to choose.
    EXPECT_EQ(delegate.highlighted, (std::vector<DisplayID>{0}));
    EXPECT_EQ(view.highlightedDisplay(), nullptr);
    click();
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    EXPECT_TRUE(delegate.selected.empty());
}

TEST_F(DisplayArrangeView, HighlightFromOutsideFollowsTheSameRules) {
    useTwoDisplays();
    build();
    view.highlightDisplayWithID(2);
    view.highlightDisplayWithID(2);
    view.highlightDisplayWithID(42);  // unknown: nothing highlighted
    // The repeated call for 2 adds no entry, and the unknown 42 is reported as 0, not as 42.
    EXPECT_EQ(delegate.highlighted, (std::vector<DisplayID>{2, 0}));
    EXPECT_EQ(view.highlightedDisplay(), nullptr);
}

TEST_F(DisplayArrangeView, DrawsSelectionMenuBarAndMirrorStacks) {
    // Displays 2 and 3 have identical bounds, which makes 3 a mirror of 2. Display 1 at the origin
    // is the main display and carries the menu bar.
    displays().setDisplays({external(1, {0, 0, 1920, 1080}), external(2, {1920, 0, 1920, 1080}),
                            external(3, {1920, 0, 1920, 1080})});
    build();
    ASSERT_EQ(view.displaysList().displayWithID(3)->mirrorID(), 2);
    QImage image = render();
    const QRectF main = rectOf(1);
    const QRectF other = rectOf(2);
    EXPECT_TRUE(near(pixel(image, main.center().x(), main.center().y()), kDisplayBlue));
    EXPECT_EQ(pixel(image, main.center().x(), main.y() + 3), QColor(Qt::white));  // menu bar
    EXPECT_TRUE(near(pixel(image, other.center().x(), other.y() + 5), kDisplayBlue));  // no menu bar
    // The mirror lies 3 points right and down of its source.
    EXPECT_TRUE(near(pixel(image, other.center().x(), other.bottom() + 1), kDisplayBlue));
    // Display 1 has no mirror, so the same spot below it must stay background. This shows that the
    // blue below display 2 comes from the stack.
    EXPECT_FALSE(near(pixel(image, main.center().x(), main.bottom() + 1), kDisplayBlue));

    // The pointer over the stack finds the source, never the mirror.
    pointAt(other.center() + QPointF(2, 2));
    EXPECT_EQ(delegate.highlighted, (std::vector<DisplayID>{2}));

    view.highlightDisplayWithID(1);
    image = render();
    // Two points inside the edge lies the red selection frame, while the edge itself stays black.
    EXPECT_EQ(pixel(image, main.x() + 2, main.center().y()), QColor(255, 0, 0));
    EXPECT_TRUE(near(pixel(image, main.center().x(), main.y() + 3), kSelectedMenuBar));
    EXPECT_EQ(pixel(image, main.x(), main.center().y()), QColor(Qt::black));

    // A z-order of 100 draws without offset.
    view.displaysList().displayWithID(3)->setZOrder(100);
    image = render();
    EXPECT_FALSE(near(pixel(image, other.center().x(), other.bottom() + 1), kDisplayBlue));
}

TEST_F(DisplayArrangeView, ArrowKeysMoveTheHighlightAndReturnChooses) {
    useThreeDisplays();
    build();
    EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
    // Nothing is highlighted yet, so the direction of this first key does not matter: Left also
    // lands on display 1.
    key(Qt::Key_Left);  // the first arrow starts on the main display
    EXPECT_EQ(delegate.highlighted, (std::vector<DisplayID>{1}));
    key(Qt::Key_Right);
    key(Qt::Key_Right);  // nothing further right
    EXPECT_EQ(delegate.highlighted, (std::vector<DisplayID>{1, 2}));
    key(Qt::Key_Down);  // down and to the left: the display below the first
    EXPECT_EQ(delegate.highlighted.back(), 3);
    // From display 3, Up finds 1 and not 2, the reverse of the step that came down from 2.
    key(Qt::Key_Up);
    EXPECT_EQ(delegate.highlighted.back(), 1);
    key(Qt::Key_Return);
    // The choice just made does not end the navigation: Right moves on from 1 to 2, and Space then
    // chooses like Return.
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    EXPECT_EQ(delegate.selected, (std::vector<DisplayID>{1, 2}));
}

TEST_F(DisplayArrangeView, ReadsAsANamedChooserThatChoosesTheHighlightedDisplay) {
    useTwoDisplays();
    build();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::List);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Display Arrangement"));
    EXPECT_TRUE(view.highlightedDisplayName().isEmpty());

    view.highlightDisplayWithID(2);
    EXPECT_EQ(view.highlightedDisplayName(), QStringLiteral("Orrin 27"));
    // A name given here takes precedence over the display's own name, which lets two displays of
    // the same model be told apart.
    view.setDisplayNames({{2, QStringLiteral("Orrin 27 (2)")}});
    EXPECT_EQ(view.highlightedDisplayName(), QStringLiteral("Orrin 27 (2)"));

    auto* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The press action on the view as a whole needs a highlight first, just as a click does.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(delegate.selected, (std::vector<DisplayID>{2}));
}
