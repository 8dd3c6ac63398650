/*
 * Tests the shared colour panel, which is shown as a QColorDialog and reports colours to a target
 * through an action. The tests find the dialog among the application's top-level windows and let
 * commitColor play the user's choice, while setColor plays a change made by the program. They vary
 * the continuous flag, who makes the change and whether the target still exists.
 */
#include "Platform/ColorPanel.h"
#include "Support/TestServices.h"

#include <QApplication>
#include <QColorDialog>

using Platform::ColorPanel;

namespace {
// Returns the first colour dialog that is visible; one that exists but is hidden does not count,
// and null means none is showing.
QColorDialog* shownDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QColorDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

class ColorPanelTest : public ServicesTest {
protected:
    // A panel whose action records the colours it was sent.
    ColorPanel& panelRecording(QObject* target) {
        ColorPanel& panel = services().colorPanel();
        panel.setTarget(target);
        // The action captures the fixture, so it must not be run once the test is over.
        panel.setAction([this](ColorPanel& sender) { sent << sender.color(); });
        return panel;
    }
    QList<QColor> sent;
};
} // namespace

TEST_F(ColorPanelTest, OpensWithoutBlockingOnTheColourAndTitleGiven) {
    ColorPanel& panel = services().colorPanel();
    EXPECT_EQ(&panel, &services().colorPanel());   // one per process
    EXPECT_EQ(panel.title(), "Colors");
    panel.setTitle("Text colour");
    panel.setColor(Qt::red);
    panel.makeKeyAndOrderFront();
    QColorDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    EXPECT_EQ(dialog->windowTitle(), "Text colour");
    EXPECT_EQ(dialog->currentColor(), QColor(Qt::red));
    panel.close();
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(ColorPanelTest, WithoutContinuousUpdatingOnlyACommitReachesTheTarget) {
    QObject target;
    ColorPanel& panel = panelRecording(&target);
    panel.setContinuous(false);
    panel.makeKeyAndOrderFront();
    panel.setColor(Qt::green);   // set by a program: not the user's choice
    EXPECT_TRUE(sent.isEmpty());
    panel.commitColor(Qt::blue);
    EXPECT_EQ(sent, QList<QColor>{QColor(Qt::blue)});
    EXPECT_EQ(panel.color(), QColor(Qt::blue));
}

TEST_F(ColorPanelTest, WithContinuousUpdatingEveryChangeReachesTheTarget) {
    QObject target;
    ColorPanel& panel = panelRecording(&target);
    panel.setContinuous(true);
    panel.makeKeyAndOrderFront();
    panel.commitColor(Qt::blue);
    // A commit changes the colour and also confirms it, yet the target must hear of it once, so
    // the list holds a single blue.
    EXPECT_EQ(sent, QList<QColor>{QColor(Qt::blue)});
}

TEST_F(ColorPanelTest, ATargetThatIsGoneIsSentNothing) {
    auto target = std::make_unique<QObject>();
    ColorPanel& panel = panelRecording(target.get());
    panel.setContinuous(false);
    // Destroyed without a call to setTarget(nullptr), so the panel has to notice by itself that
    // its target is gone.
    target.reset();
    panel.commitColor(Qt::blue);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(panel.target(), nullptr);
}
