/*
 * Tests the bar of add, remove and config segments, numbered 0, 1 and 2, on a bare widget without
 * a page around it. The first test goes through the segment states and the accessible children,
 * first with two segments and then with three. The second puts a delegate on the bar's cell and
 * follows it to the button's style and the drawn pixels. The window owns the bar, while the
 * delegate belongs to the test.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBar.h"
#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBarCell.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Takes over segment 2's menu delay and draws segment 0 in red.
class ActionBarHost : public QObject, public BVPVoiceControlAddRemoveActionBarCellDelegate {
public:
    // No value leaves the standard delay in force, so 0.0 for segment 2 is a real answer and not a
    // missing one.
    std::optional<double> menuDelayTimeForSegment(int segment) override {
        return segment == 2 ? std::optional<double>(0.0) : std::nullopt;
    }
    bool drawSegment(int segment, const QRect& frame, QWidget* view, QPainter& painter) override {
        // Noted before the segment is checked, so it also records views whose drawing is declined.
        // Returning false hands the drawing back.
        drawnIn = view;
        if (segment != 0) return false;
        painter.fillRect(frame, Qt::red);
        return true;
    }
    QWidget* drawnIn = nullptr;
};

} // namespace

TEST(VoiceControlActionBar, SegmentsFollowTheAddRemoveRules) {
    QWidget window;
    auto* bar = new BVPVoiceControlAddRemoveActionBar(&window);
    bar->setSegmentCount(2);
    EXPECT_EQ(bar->objectName(), "Add-Remove Action Bar");
    EXPECT_EQ(&BVPVoiceControlAddRemoveActionBar::cellClass(), &BVPVoiceControlAddRemoveActionBarCell::staticMetaObject);
    bar->setConfigEnabled(true);  // no such segment
    EXPECT_FALSE(bar->isConfigEnabled());
    bar->setRemoveEnabled(false);
    EXPECT_FALSE(bar->isRemoveEnabled());
    EXPECT_TRUE(bar->isAddEnabled());
    EXPECT_FALSE(bar->isAddSelected() || bar->isRemoveSelected() || bar->isConfigSelected());
    bar->segmentButton(0)->click();
    EXPECT_TRUE(bar->isAddSelected());
    // With two segments the highest index is 1, so selecting 2 must not make config count as
    // selected.
    bar->setSelectedSegment(2);
    EXPECT_FALSE(bar->isConfigSelected());

    // An image-only segment without description is not reported.
    QPixmap image(8, 8);
    image.fill(Qt::black);
    bar->setSegmentCount(3);
    for (int i = 0; i < 3; ++i) bar->setImage(QIcon(image), i);
    // Two descriptions for three segments leave segment 2 with its image alone, hence the two
    // children below.
    BVPSetSegmentDescriptions(bar, {"Add", "Remove"});
    window.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(iface, nullptr);
    ASSERT_EQ(iface->childCount(), 2);
    EXPECT_EQ(iface->child(1)->text(QAccessible::Name), "Remove");
}

TEST(VoiceControlActionBar, TheCellDelegateTakesOverMenuDelayAndDrawing) {
    QWidget window;
    auto* bar = new BVPVoiceControlAddRemoveActionBar(&window);
    bar->setSegmentCount(3);
    // The segments have no images here; the minimum size gives the grabs below a middle to sample.
    for (int i = 0; i < 3; ++i) bar->segmentButton(i)->setMinimumSize(24, 24);
    // The style gives milliseconds and the cell answers in seconds: 600 would become 0.6.
    const double standard = QApplication::style()->styleHint(QStyle::SH_ToolButton_PopupDelay) / 1000.0;
    EXPECT_DOUBLE_EQ(bar->cell()->menuDelayTimeForSegment(2), standard);

    auto host = std::make_unique<ActionBarHost>();
    bar->cell()->setCustomDelegate(host.get());
    EXPECT_EQ(bar->cell()->customDelegate(), host.get());
    EXPECT_DOUBLE_EQ(bar->cell()->menuDelayTimeForSegment(2), 0.0);
    EXPECT_DOUBLE_EQ(bar->cell()->menuDelayTimeForSegment(1), standard);
    // The segment's own press uses it.
    QToolButton* config = bar->segmentButton(2);
    // Read through the button's own style, where the delegate's 0.0 seconds arrive as 0
    // milliseconds.
    EXPECT_EQ(config->style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, config), 0);

    window.show();
    const QImage drawn = bar->segmentButton(0)->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::red));
    const QImage standardDrawing = bar->segmentButton(1)->grab().toImage();
    EXPECT_NE(standardDrawing.pixelColor(standardDrawing.width() / 2, standardDrawing.height() / 2), QColor(Qt::red));
    // Segment 1 was grabbed last, and the delegate was asked about it although it declined to draw
    // it.
    EXPECT_EQ(host->drawnIn, bar->segmentButton(1));

    // The delegate is held weakly.
    host.reset();
    EXPECT_EQ(bar->cell()->customDelegate(), nullptr);
    // With the delegate gone, segment 2 falls back from 0 to the standard delay without the
    // delegate being unset by hand.
    EXPECT_DOUBLE_EQ(bar->cell()->menuDelayTimeForSegment(2), standard);
}
