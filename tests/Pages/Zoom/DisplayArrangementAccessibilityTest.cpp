/*
 * Checks what assistive technology sees of the display map: a list whose items are the displays.
 * The tests ask Qt for the view's accessible interface once and then query that same pointer while
 * the chosen display, the names and the set of displays change. The answers therefore have to
 * follow the current state and not a copy taken at the start.
 */
#include "Pages/Zoom/BVPZoomDisplayArrangeView.h"
#include "Platform/Support/BVZoom.h"
#include "ZoomDisplaysFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <gtest/gtest.h>

using Platform::DisplayID;

namespace {

// Ignores highlights, because here displays are chosen directly through their items.
class ChoiceRecordingDelegate final : public BVPZoomDisplayArrangeViewDelegate {
public:
    std::vector<DisplayID> chosen;
    void zoomDisplayArrangeViewHighlightedDisplayID(BVPZoomDisplayArrangeView*, DisplayID) override {}
    void zoomDisplayArrangeViewSelectedDisplayID(BVPZoomDisplayArrangeView*, DisplayID id) override {
        chosen.push_back(id);
    }
};

class DisplayArrangementAccessibility : public ZoomDisplaysTest {
protected:
    // Qt's accessibility cache owns the returned interface, so callers must not delete it.
    QAccessibleInterface* build() {
        view.resize(400, 200);
        view.setUp();
        view.setDelegate(&delegate);
        view._updateMap();
        return QAccessible::queryAccessibleInterface(&view);
    }
    static QStringList childNames(QAccessibleInterface* list) {
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) names << list->child(i)->text(QAccessible::Name);
        return names;
    }

    BVPZoomDisplayArrangeView view;
    ChoiceRecordingDelegate delegate;
};

} // namespace

// A named list with one item per display, the chosen display as its value
// and as its selected item, and its keyboard use in its description.
TEST_F(DisplayArrangementAccessibility, DisplaysAreNamedItemsAndTheChosenOneIsTheValue) {
    useTwoDisplays();
    QAccessibleInterface* list = build();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Display Arrangement");
    EXPECT_TRUE(list->text(QAccessible::Description).contains("arrow keys")) << list->text(QAccessible::Description).toStdString();
    EXPECT_TRUE(list->text(QAccessible::Description).contains("Return"));
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(childNames(list), QStringList({"Vanta 24", "Orrin 27"}));
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* item = list->child(i);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        // Parent and index must agree with the list in both directions, since assistive technology
        // walks the tree either way.
        EXPECT_EQ(item->parent(), list);
        EXPECT_EQ(list->indexOfChild(item), i);
        EXPECT_TRUE(item->state().selectable);
        EXPECT_FALSE(item->state().selected);
    }
    EXPECT_EQ(list->text(QAccessible::Value), "All Displays");   // none chosen: zoom follows any display

    // The choice is made in the zoom state, without going through the view or refreshing it, and
    // both the list's value and its items must reflect it.
    BVZoomSetDisplayID(2);
    EXPECT_EQ(list->text(QAccessible::Value), "Orrin 27");
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_TRUE(list->child(1)->state().selected);
    view.setDisplayNames({{2, QStringLiteral("Orrin 27 (2)")}});
    EXPECT_EQ(list->text(QAccessible::Value), "Orrin 27 (2)");
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "Orrin 27 (2)");

    // Where it is drawn, and chosen by its press action.
    const QRect drawn = view._scaledRectForDisplay(*view.displaysList().displayWithID(1)).toAlignedRect();
    // Qt expects accessible rectangles in screen coordinates. The fractional drawing rectangle is
    // widened to whole points first, then its corner is mapped.
    EXPECT_EQ(list->child(0)->rect(), QRect(view.mapToGlobal(drawn.topLeft()), drawn.size()));
    QAccessibleActionInterface* press = list->child(0)->actionInterface();
    ASSERT_NE(press, nullptr);
    // Item 0 is pressed while display 2 is the current choice and nothing was highlighted, so the
    // item must pass on its own display.
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(delegate.chosen, (std::vector<DisplayID>{1}));
}

TEST_F(DisplayArrangementAccessibility, AMirrorIsNoItemOfItsOwn) {
    // Display 3 shares the bounds of display 1 and so becomes its mirror: three displays give two
    // items.
    displays().setDisplays({external(1, {0, 0, 1920, 1080}, QStringLiteral("Vanta 24")),
                            external(2, {1920, 0, 1920, 1080}, QStringLiteral("Orrin 27")),
                            external(3, {0, 0, 1920, 1080}, QStringLiteral("Kestel 32"))});
    QAccessibleInterface* list = build();
    EXPECT_EQ(list->childCount(), 2) << childNames(list).join(", ").toStdString();
    useOneDisplay();
    // The interface obtained before the change is used again. After the refresh it must list the
    // one remaining display.
    view.updateDisplayProxies();
    EXPECT_EQ(childNames(list), QStringList({"Vanta 24"}));
}
