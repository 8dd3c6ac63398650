/*
 * Exercises the classic Qt controls directly: a table that hands its delete keys to a delegate, a
 * text field sized by its text, a segmented add/remove control and colour swatches in a combo box.
 * Every test builds its own widgets, so no state passes between tests. The table tests run through
 * a fixture that sends synthetic key events and records what reaches the parent; the others call
 * setters and read back getters, size hints, accessibility children or rendered pixels.
 */
#include "Controls/BVPAddRemoveSegmentedControl.h"
#include "Controls/BVPDeletingTableView.h"
#include "Controls/BVPDeletingTableViewDelegate.h"
#include "Controls/BVPIntrinsicContentSizeTextFieldView.h"
#include "Controls/ColorSwatch.h"
#include "Framework/BVPUtilities.h"

#include "Support/QtPrinters.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The QObject base lets it be passed to setDelegate, which also takes objects without the delegate
// interface. It stores the sender of each call, so a test can check both how often the table
// called and which table it named.
class ListController : public QObject, public BVPDeletingTableViewDelegate {
public:
    void deletingTableViewDidDelete(BVPDeletingTableView* tableView) override { deletedFrom.push_back(tableView); }
    std::vector<BVPDeletingTableView*> deletedFrom;
};

// Keys the table did not take reach its parent.
class KeyWitness : public QWidget {
public:
    std::vector<int> keys;

protected:
    // Does not call the base handler, so the event stays accepted and the key goes no further up.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// A three-row table inside a parent that records the keys passed up.
struct TableFixture {
    // The layout reparents the table to parent, which deletes it; the raw pointer needs no
    // cleanup. The current index starts at row 0, so one Key_Down must land on row 1.
    TableFixture() {
        auto* layout = new QVBoxLayout(&parent);
        table = new BVPDeletingTableView;
        layout->addWidget(table);
        model.setColumnCount(1);
        for (int i = 0; i < 3; ++i) model.appendRow(new QStandardItem(QString::number(i)));
        table->setModel(&model);
        table->setCurrentIndex(model.index(0, 0));
    }
    void key(int k) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(table, &event);
        // A key the table ignored is handed on by hand. If Qt has already passed it up to the
        // witness, the witness left it accepted, so it is not recorded twice.
        if (!event.isAccepted()) QCoreApplication::sendEvent(&parent, &event);
    }
    KeyWitness parent;
    QStandardItemModel model;
    BVPDeletingTableView* table = nullptr;
};

} // namespace

TEST(DeletingTableView, DeleteKeysGoToTheDelegateAndNoFurther) {
    TableFixture f;
    ListController controller;
    f.table->setDelegate(&controller);
    f.key(Qt::Key_Backspace);
    f.key(Qt::Key_Delete);
    EXPECT_EQ(controller.deletedFrom, (std::vector<BVPDeletingTableView*>{f.table, f.table}));
    EXPECT_TRUE(f.parent.keys.empty());
    EXPECT_EQ(f.model.rowCount(), 3) << "the table itself deletes nothing";
}

TEST(DeletingTableView, WithoutAnAdoptingDelegateDeleteDoesNothingAndOtherKeysWorkAsUsual) {
    TableFixture f;
    QObject plainDelegate;
    // Two ways to have no adopting delegate: null, and a QObject that lacks the interface. In
    // both, the delete keys must still be consumed, or they would show up in the parent's list.
    for (QObject* delegate : {static_cast<QObject*>(nullptr), &plainDelegate}) {
        f.table->setDelegate(delegate);
        f.key(Qt::Key_Delete);
        f.key(Qt::Key_Backspace);
        EXPECT_TRUE(f.parent.keys.empty());
    }
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.table->currentIndex().row(), 1);
    f.key(Qt::Key_F5);
    // Comparing the whole list also proves that Key_Down was taken by the table: only F5 came
    // through.
    EXPECT_EQ(f.parent.keys, std::vector<int>{Qt::Key_F5});

    // A delegate that is gone is not called.
    auto* controller = new ListController;
    f.table->setDelegate(controller);
    // Deleted while still set, so the key press below would reach a dangling pointer unless the
    // table notices the destruction; delegate() then reads null.
    delete controller;
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.table->delegate(), nullptr);
}

TEST(IntrinsicContentSizeTextField, SizeFollowsItsText) {
    BVPIntrinsicContentSizeTextFieldView field;
    const QFontMetrics metrics(field.font());
    field.setText(QStringLiteral("ab"));
    const int shortWidth = field.sizeHint().width();
    field.setText(QStringLiteral("a much longer piece of text"));
    const int longWidth = field.sizeHint().width();
    // Frame and margins are the same in both hints, so they cancel out and the difference is
    // exactly the difference of the two text advances.
    EXPECT_EQ(longWidth - shortWidth, metrics.horizontalAdvance(QStringLiteral("a much longer piece of text")) -
                                          metrics.horizontalAdvance(QStringLiteral("ab")));
    EXPECT_GT(longWidth, metrics.horizontalAdvance(QStringLiteral("a much longer piece of text")));
    EXPECT_EQ(field.sizeHint().height(), QLineEdit().sizeHint().height());

    // Empty, it is as wide as its placeholder.
    field.setPlaceholderText(QStringLiteral("ab"));
    field.clear();
    // The placeholder is the same "ab" measured first, so the two widths can be compared without
    // knowing the padding.
    EXPECT_EQ(field.sizeHint().width(), shortWidth);
}

namespace {
BVPAddRemoveSegmentedControl* makeControl(QWidget* parent, int segments) {
    auto* control = new BVPAddRemoveSegmentedControl(parent);
    control->setSegmentCount(segments);
    return control;
}
} // namespace

TEST(AddRemoveSegmentedControl, SettersTouchOnlySegmentsTheControlHas) {
    QWidget window;
    auto* control = makeControl(&window, 2);
    EXPECT_TRUE(control->isAddEnabled());
    EXPECT_TRUE(control->isRemoveEnabled());
    EXPECT_FALSE(control->isConfigEnabled());
    // With two segments, index 2 does not exist: the call must neither enable anything nor grow
    // the control to three.
    control->setConfigEnabled(true);
    EXPECT_FALSE(control->isConfigEnabled());
    EXPECT_EQ(control->segmentCount(), 2);
    control->setRemoveEnabled(false);
    EXPECT_FALSE(control->isRemoveEnabled());
    EXPECT_FALSE(control->segmentButton(1)->isEnabled());
    EXPECT_TRUE(control->isAddEnabled());
    // Disabling the whole control leaves each segment's own state.
    control->setEnabled(false);
    // A child of a disabled widget reports isEnabled() false in Qt, so this getter has to answer
    // from the segment's own setting instead.
    EXPECT_TRUE(control->isAddEnabled());
    EXPECT_EQ(BVPAddRemoveSegmentedControl::configSegmentIndex(), 2);
}

TEST(AddRemoveSegmentedControl, SelectionGettersFollowTheSelectedSegment) {
    QWidget window;
    auto* control = makeControl(&window, 3);
    struct Case {
        int selected;
        // Segments 0, 1 and 2 are add, remove and config; -1 means no selection, so all three
        // getters are false.
        bool add, remove, config;
    } cases[] = {{-1, false, false, false}, {0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        control->setSelectedSegment(c.selected);
        EXPECT_EQ(control->selectedSegment(), c.selected);
        EXPECT_EQ(control->isAddSelected(), c.add);
        EXPECT_EQ(control->isRemoveSelected(), c.remove);
        EXPECT_EQ(control->isConfigSelected(), c.config);
    }
    // A click selects its segment and is reported; a lost segment is no longer selected.
    std::vector<int> clicked;
    QObject::connect(control, &SegmentedControl::segmentClicked, control, [&](int s) {
        clicked.push_back(s);
        // Checked inside the handler, because the selection must already have moved to segment 1
        // when the signal arrives.
        EXPECT_TRUE(control->isRemoveSelected());
    });
    control->segmentButton(1)->click();
    EXPECT_EQ(clicked, std::vector<int>{1});
    control->setSelectedSegment(2);
    // Segment 2 was selected and only 0 and 1 remain, so the selection falls back to -1 rather
    // than to a neighbour.
    control->setSegmentCount(2);
    EXPECT_EQ(control->selectedSegment(), -1);
    control->setSelectedSegment(7);
    EXPECT_EQ(control->selectedSegment(), -1);
}

TEST(AddRemoveSegmentedControl, AssistiveTechnologySkipsOnlySegmentsWithoutTitleOrDescription) {
    QWidget window;
    auto* control = makeControl(&window, 4);
    QPixmap plus(8, 8);
    plus.fill(Qt::black);
    // Segments 0 to 2 get an image and a description; segment 3 gets neither, nor a title, which
    // makes it the spacer.
    for (int i = 0; i < 3; ++i) control->setImage(QIcon(plus), i);
    BVPSetSegmentDescriptions(control, {"Add", "Remove", "Options"});
    window.show();

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(iface, nullptr);
    ASSERT_EQ(iface->childCount(), 3) << "the fourth segment is a spacer";
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        names << child->text(QAccessible::Name);
        EXPECT_EQ(iface->indexOfChild(child), i);
    }
    EXPECT_EQ(names, (QStringList{"Add", "Remove", "Options"}));
    EXPECT_EQ(iface->child(3), nullptr);
    EXPECT_EQ(iface->indexOfChild(QAccessible::queryAccessibleInterface(control->segmentButton(3))), -1);

    // A title alone, or a description alone, keeps a segment.
    control->setLabel(QStringLiteral("More"), 3);
    // The same interface object is asked again, so the child count has to be worked out from the
    // current titles and descriptions, not fixed when the interface was created.
    EXPECT_EQ(iface->childCount(), 4);
    control->setLabel(QString(), 3);
    control->segmentButton(3)->setAccessibleDescription(QStringLiteral("Spacing"));
    EXPECT_EQ(iface->childCount(), 4);
}

TEST(ColorSwatch, ItemsCarryTheirColourTagAndSwatch) {
    QComboBox popUp;
    ColorSwatch::addItemWithTitle(&popUp, QStringLiteral("Blue"), QColor(0, 0, 255));
    // The repeated title is deliberate: both items must stay, told apart by index, colour and tag.
    // The first call gives no tag and reads back 0.
    ColorSwatch::addItemWithTitle(&popUp, QStringLiteral("Blue"), QColor(255, 255, 0), 5);
    ASSERT_EQ(popUp.count(), 2);
    EXPECT_EQ(popUp.itemText(1), "Blue");
    EXPECT_EQ(popUp.itemData(0).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(popUp.itemData(0, ColorSwatch::TagRole).toUInt(), 0u);
    EXPECT_EQ(popUp.itemData(1, ColorSwatch::TagRole).toUInt(), 5u);
    EXPECT_GE(popUp.iconSize().width(), 24);

    const QImage swatch = popUp.itemIcon(1).pixmap(QSize(24, 12)).toImage();
    // QIcon may return a smaller pixmap than requested but does not enlarge one, so this shows the
    // swatch is drawn at 24 by 12 or larger before pixels are read.
    ASSERT_EQ(swatch.size(), QSize(24, 12));
    EXPECT_EQ(swatch.pixelColor(12, 6), QColor(255, 255, 0));
    const QColor edge = swatch.pixelColor(0, 6);
    EXPECT_LT(edge.red(), 255) << "the edge is darkened";
    // The fill has red 255, so the edge must lie between 151 and 254: darker than the fill, yet
    // still recognisably its colour.
    EXPECT_GT(edge.red(), 150);

    // No colour clears only that item's image; its colour stays.
    ColorSwatch::updateItem(&popUp, 0, std::nullopt);
    EXPECT_TRUE(popUp.itemIcon(0).isNull());
    EXPECT_FALSE(popUp.itemIcon(1).isNull());
    EXPECT_EQ(popUp.itemData(0).value<QColor>(), QColor(0, 0, 255));
    ColorSwatch::updateItem(&popUp, 0, QColor(Qt::red));
    EXPECT_EQ(popUp.itemIcon(0).pixmap(QSize(24, 12)).toImage().pixelColor(12, 6), QColor(Qt::red));
    EXPECT_EQ(popUp.itemData(0).value<QColor>(), QColor(0, 0, 255)) << "the represented object is not changed";
    // Only items 0 and 1 exist; the check is that the call returns without harm.
    ColorSwatch::updateItem(&popUp, 9, QColor(Qt::red));  // no such item: nothing happens
}
