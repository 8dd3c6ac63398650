/*
 * Checks that containers (lists, navigation stacks, scroll readers, sheets, stacks) and some
 * single controls turn a described view into the right Qt widgets. A case passes host() a closure
 * that describes the view, then finds the resulting rows by navigation key through inspect() and
 * drives them by press(), set() or real Qt events. State lives in the fixture's model or in locals
 * captured by reference, which bindings read and write through closures. A write through a binding
 * can be checked at once, but widgets are compared only after settle() or rebuildNow() has run the
 * closure again. Geometry checks need pending layout events handled as well.
 */
#include "VistraFixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <functional>

using namespace Vistra;

TEST_F(VistraTest, ListSelectsDeletesAndKeepsRowsByKey) {
    QStringList items{"a", "b", "c"};
    QString selected;
    QStringList deleted;
    int added = 0;
    // The two closures make the local string the only store of the selection, so the test can read
    // what the list wrote without asking the list.
    Binding<QString> selection(&model, [&] { return selected; }, [&](const QString& s) { selected = s; });
    host([&] {
        // The first closure gives a row its identity and the second its content. Identity is what
        // selection and onDelete deal in: the second row is "b" to them although it shows "B".
        return List(ForEach(items, [](const QString& s) { return s; },
                            [](const QString& s) { return Text(verbatim(s.toUpper())).navigationKey("ROW_" + s); }))
            .selection(selection)
            .onDelete([&](const QStringList& ids) {
                // The handler itself has to take the ids out of the items; the row goes because
                // the next build no longer describes it.
                deleted = ids;
                for (const auto& id : ids) items.removeAll(id);
            })
            .accessoryBar({Button(verbatim("+"), [&] { ++added; }).navigationKey("ADD")})
            .navigationKey("LIST");
    });
    auto list = inspect().row("LIST");
    auto* widget = qobject_cast<QListWidget*>(list.control());
    ASSERT_EQ(widget->count(), 3);
    // The item carries the row's text for assistive technology, here the shown "B" and not the key
    // "b".
    EXPECT_EQ(widget->item(1)->data(Qt::AccessibleTextRole).toString(), "B");
    widget->setCurrentRow(1);   // the user's click
    EXPECT_EQ(selected, "b");
    EXPECT_TRUE(list.set(QStringLiteral("c")));
    EXPECT_EQ(selected, "c");
    // The binding already holds "c"; the widget's own selection follows only once the list has
    // been updated from it.
    settle();
    EXPECT_TRUE(widget->item(2)->isSelected());

    // Taken before the deletion, so that the same address afterwards shows that row "a" was kept
    // and not made anew.
    QWidget* rowA = inspect().row("ROW_a").widget();
    // Sent straight to the list, the key is handled before sendEvent returns, so the ids can be
    // checked on the next line. The selection was last set to "c", hence {"c"}. The item count
    // drops only after settle().
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &del);
    EXPECT_EQ(deleted, QStringList({"c"}));
    settle();
    EXPECT_EQ(widget->count(), 2);
    EXPECT_FALSE(inspect().row("ROW_c").exists());
    EXPECT_EQ(inspect().row("ROW_a").widget(), rowA);
    EXPECT_TRUE(inspect().row("ADD").press());
    EXPECT_EQ(added, 1);
}

TEST_F(VistraTest, ListRowsThatMoveKeepTheirWidgets) {
    QStringList items{"a", "b", "c"};
    host([&] {
        return List(ForEach(items, [](const QString& s) { return s; },
                            [](const QString& s) { return Text(verbatim(s)).navigationKey("ROW_" + s); }))
            .navigationKey("LIST");
    });
    // A QPointer turns null when its widget is destroyed, so the later check can tell a kept row
    // from a deleted one without touching a dangling pointer.
    QPointer<QWidget> a = inspect().row("ROW_a").widget();
    // Moving "c" to the front shifts "a" from index 0 to 1 and "b" from 1 to 2, so all three rows
    // change place while their keys stay the same.
    items = {"c", "a", "b"};
    _host->rebuildNow();
    // The list view deletes what it takes out on a later turn: that must not be the row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(a);
    EXPECT_EQ(inspect().row("ROW_a").widget(), a.data());
    auto* list = qobject_cast<QListWidget*>(inspect().row("LIST").control());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->data(Qt::AccessibleTextRole).toString(), "a");
    // The moved row must also sit inside the widget of its new item; being alive alone would not
    // prove that it shows at index 1.
    EXPECT_TRUE(list->itemWidget(list->item(1))->isAncestorOf(a));
}

TEST_F(VistraTest, ListRowsOfferContextMenus) {
    QStringList removed;
    host([&] {
        return List({Text(verbatim("one")).id("1").navigationKey("ONE").contextMenu({MenuItem{verbatim("Remove"), [&] { removed << "1"; }}})});
    });
    EXPECT_TRUE(inspect().row("ONE").chooseContextMenuItem("Remove"));
    EXPECT_EQ(removed, QStringList({"1"}));
}

TEST_F(VistraTest, NavigationLinksPushTheirValueAndThePathPicksThePage) {
    QVariantList path;
    // The path is the whole navigation state: pressing the link appends the link's value, and the
    // destination closure builds a page from it. Here "zoom" gives the path {"zoom"} and a page
    // reading "page zoom"; an empty path shows the root at index 0.
    Binding<QVariantList> binding(&model, [&] { return path; }, [&](const QVariantList& p) { path = p; });
    host([&] {
        return NavigationStack(binding, Form{Section{NavigationLink("zoom", QStringLiteral("zoom")).navigationKey("AX_FEATURE_ZOOM")}},
                               [](const QVariant& v) { return Text(verbatim("page " + v.toString())).navigationKey("PAGE"); })
            .navigationKey("STACK");
    });
    auto* stack = qobject_cast<QStackedWidget*>(inspect().row("STACK").widget());
    EXPECT_EQ(stack->currentIndex(), 0);
    EXPECT_TRUE(inspect().row("AX_FEATURE_ZOOM").press());
    EXPECT_EQ(path, QVariantList({QStringLiteral("zoom")}));
    settle();
    EXPECT_EQ(inspect().row("PAGE").text(), "page zoom");
    EXPECT_EQ(stack->currentWidget(), inspect().row("PAGE").widget());
    // This changes the local directly and not through the binding's setter, so the rebuild is
    // requested by hand.
    path.clear();   // back
    _host->rebuildNow();
    EXPECT_FALSE(inspect().row("PAGE").exists());
    EXPECT_EQ(stack->currentIndex(), 0);
}

// A link draws as a flat push button with a style sheet of "text-align:
// left" draws: same size, same pixels, in each state it shows.
TEST_F(VistraTest, NavigationLinksDrawAsAFlatButtonWithItsTextAtTheLeft) {
    QVariantList path;
    Binding<QVariantList> binding(&model, [&] { return path; }, [&](const QVariantList& p) { path = p; });
    host([&] {
        return NavigationStack(binding,
                               Form{Section{NavigationLink(verbatim("Spoken Content"), QStringLiteral("spoken")).navigationKey("LINK")}},
                               [](const QVariant&) { return View(); });
    });
    auto* link = qobject_cast<QPushButton*>(inspect().row("LINK").control());
    ASSERT_NE(link, nullptr);
    // The reference button shares the link's parent, so both inherit the same font and palette. It
    // gets the link's exact size, 4 pixels below it, because images of different sizes could never
    // compare equal.
    QPushButton sheet(link->text(), link->parentWidget());
    sheet.setFlat(true);
    sheet.setStyleSheet(QStringLiteral("text-align: left"));
    sheet.setGeometry(link->geometry().translated(0, link->height() + 4));
    sheet.show();
    // A widget has keyboard focus only while its window is active, which the "focused" state
    // depends on.
    link->window()->activateWindow();
    EXPECT_EQ(link->sizeHint(), sheet.sizeHint());
    EXPECT_EQ(link->minimumSizeHint(), sheet.minimumSizeHint());

    const struct {
        const char* state;
        std::function<void(QPushButton&)> apply;
    } states[] = {
        {"shown", [](QPushButton&) {}},
        {"focused", [](QPushButton& b) { b.setFocus(Qt::TabFocusReason); }},
        {"pressed", [](QPushButton& b) { b.setDown(true); }},
        {"disabled", [](QPushButton& b) { b.setEnabled(false); }},
        {"right to left", [](QPushButton& b) { b.setLayoutDirection(Qt::RightToLeft); }},
    };
    // Applies one state, grabs the picture, then undoes every kind of change whichever state was
    // applied. Without the reset a disabled button would stay disabled in the right-to-left round,
    // and the two buttons could not be drawn in either order.
    const auto drawnIn = [](QPushButton& button, const auto& state) {
        state.apply(button);
        const QImage drawn = button.grab().toImage();
        button.setDown(false);
        button.setEnabled(true);
        button.setLayoutDirection(Qt::LeftToRight);
        button.clearFocus();
        return drawn;
    };
    for (const auto& state : states)
        EXPECT_EQ(drawnIn(*link, state), drawnIn(sheet, state)) << state.state;
}

TEST_F(VistraTest, ScrollReaderScrollsARowToTheTopByIdentity) {
    // Empty until the reader's closure runs during the build, which is where the proxy is handed
    // out.
    std::optional<ScrollProxy> proxy;
    host([&] {
        return ScrollReader([&](const ScrollProxy& p) {
            proxy = p;
            std::vector<View> rows;
            // Eighty rows overflow the 200-pixel-high host, so there is something to scroll. The
            // key "AX_60" and the id "ax_60" differ in case, which shows that scrollTo() goes by
            // the id.
            for (int i = 0; i < 80; ++i)
                rows.push_back(Toggle(verbatim(QString::number(i)), bind(model.invert)).navigationKey(QString("AX_%1").arg(i)).id(QString("ax_%1").arg(i)));
            return Form{Section(rows)};
        });
    });
    _host->resize(300, 200);
    ASSERT_TRUE(proxy);
    EXPECT_TRUE(proxy->scrollTo("ax_60"));
    auto* area = _host->findChild<QScrollArea*>();
    QWidget* row = inspect().row("AX_60").widget();
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    // The row's y inside the scrolled widget is the scroll value that puts it at the top. The
    // bar's maximum caps it, since a row near the end cannot get that far: with y 1800 and a
    // maximum of 1700, the value would be 1700.
    EXPECT_EQ(area->verticalScrollBar()->value(), std::min(area->verticalScrollBar()->maximum(), row->mapTo(area->widget(), QPoint()).y()));
    EXPECT_FALSE(proxy->scrollTo("nothing"));
    EXPECT_FALSE(proxy->scrollTo(""));
}

TEST_F(VistraTest, DisclosureGroupShowsContentWhileExpanded) {
    host([&] { return DisclosureGroup("more", bind(model.showRow), {Text("inside").navigationKey("IN")}).navigationKey("D"); });
    // isVisibleTo() asks whether the content would show if the host did, so the result doesn't
    // depend on the host being on screen.
    EXPECT_TRUE(inspect().row("IN").widget()->isVisibleTo(_host.get()));
    EXPECT_TRUE(inspect().row("D").press());
    EXPECT_FALSE(model.showRow.get());
    settle();
    // Collapsing hides the content but doesn't remove it: the row is still found, only no longer
    // visible.
    EXPECT_FALSE(inspect().row("IN").widget()->isVisibleTo(_host.get()));
}

TEST_F(VistraTest, LabeledContentLabelsItsControl) {
    // The field is given an empty label of its own, so the accessible name has to come from the
    // surrounding LabeledContent.
    host([&] { return LabeledContent("sample.fieldLabel", TextField({}, bind(model.name)).navigationKey("F")); });
    EXPECT_EQ(inspect().row("F").accessibleName(), "sample.fieldLabel");
    model.name = QStringLiteral("x");   // and keeps it through rebuilds
    settle();
    EXPECT_EQ(inspect().row("F").accessibleName(), "sample.fieldLabel");
}

// Qt gives an aligned child only its preferred width; wrapped text and
// growing controls fill a leading stack instead, so text gets the height its
// lines need and a slider its full length, while a button keeps its width.
TEST_F(VistraTest, LeadingStackLetsWrappedTextAndSlidersFillIt) {
    const QString words = QStringLiteral("Hold the modifier keys and press an arrow key to move the zoomed region");
    host([&] {
        return VStack{Text(verbatim(words)).navigationKey("T"), Slider("sample.level", bind(model.level)).navigationKey("S"),
                      Button("sample.button", [] {}).navigationKey("B")}
            .alignment(Alignment::Leading);
    });
    // Narrow enough that the sentence has to wrap, which makes the label's height depend on the
    // width it is given.
    _host->resize(220, 600);
    settle();
    QCoreApplication::processEvents();
    auto* label = qobject_cast<QLabel*>(inspect().rowWithText(words).control());
    ASSERT_NE(label, nullptr);
    const int stackWidth = label->parentWidget()->width();
    EXPECT_EQ(label->width(), stackWidth);
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_EQ(inspect().row("S").control()->width(), stackWidth);
    EXPECT_LT(inspect().row("B").control()->width(), stackWidth);
}

// Beside its content, a label keeps to one line while the row has room.
TEST_F(VistraTest, LabelBesideItsContentTakesTheRoomLeft) {
    const QString title = QStringLiteral("Modifier keys for the scroll gesture");
    host([&] { return Form{Section{LabeledContent(verbatim(title), TextField({}, bind(model.name)).navigationKey("F"))}}; });
    _host->resize(500, 300);
    settle();
    QCoreApplication::processEvents();
    QLabel* label = nullptr;
    // The label has no navigation key, so it is found by its text.
    for (auto* candidate : _host->findChildren<QLabel*>())
        if (candidate->text() == title) label = candidate;
    ASSERT_NE(label, nullptr);
    // Less than two line spacings high means that the title stayed on one line.
    EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing());
    QWidget* field = inspect().row("F").control();
    // The label and the field may have different parents, so the label's right edge and the
    // field's left edge are compared in the host's coordinates.
    EXPECT_LT(label->mapTo(_host.get(), QPoint(label->width(), 0)).x(), field->mapTo(_host.get(), QPoint(0, 0)).x());
}

// A sheet opens wide enough for its widest row and scrolls only up and down,
// even when its rows come after the form was first measured (in a window
// with room for them: a narrower one bounds the sheet).
TEST_F(VistraTest, SheetFormOpensWideEnoughForItsRows) {
    const QString wide = QStringLiteral("A toggle whose title needs a wide sheet");
    host([&] {
        return Text("x").sheet(bind(model.showSheet), [&] {
            std::vector<View> rows{Toggle(verbatim(wide), bind(model.invert))};
            // The later row's title runs to 90 characters (39 + 39 + 12), far wider than the row
            // the sheet opened with.
            if (model.contrast.get()) rows.push_back(Toggle(verbatim(wide + wide + wide.left(12)), bind(model.invert)));
            return Form{Section(rows)};
        });
    });
    _host->resize(900, 600);
    // The order matters: the sheet opens and settles with the short row first, so the long one
    // arrives after the form has been measured.
    model.showSheet = true;
    settle();
    model.contrast = true;
    settle();
    QWidget* window = inspect().sheet().window();
    ASSERT_NE(window, nullptr);
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();  // layout requests, one level each
    const auto areas = window->findChildren<QScrollArea*>();
    ASSERT_FALSE(areas.isEmpty());
    for (QScrollArea* area : areas) {
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_GE(area->viewport()->width(), area->widget()->minimumSizeHint().width());
    }
}

TEST_F(VistraTest, HostedWidgetIsShownAndHandedBackWhenTheViewGoes) {
    auto* combo = new QLineEdit;   // owned by the test, like a model's classic control
    combo->setText("modifiers");
    host([&] { return Form{Section{Hosted(combo).navigationKey("AX_ZOOM_GESTURE_FIELD").absent(!model.showRow)}}; });
    EXPECT_EQ(inspect().row("AX_ZOOM_GESTURE_FIELD").control(), combo);
    // The navigation key also becomes the widget's object name.
    EXPECT_EQ(combo->objectName(), "AX_ZOOM_GESTURE_FIELD");
    EXPECT_EQ(inspect().row("AX_ZOOM_GESTURE_FIELD").value().toString(), "modifiers");
    model.showRow = false;
    settle();
    EXPECT_EQ(combo->parent(), nullptr);   // alive, and ours again
    delete combo;
}

TEST_F(VistraTest, ColorWellWritesAnOpaqueColour) {
    QColor color(Qt::red);
    Binding<QColor> binding(&model, [&] { return color; }, [&](const QColor& c) { color = c; });
    host([&] { return ColorWell("sample.display.pointerFillColor", binding.undoable("sample.display.pointerFillColor")).navigationKey("FILL"); });
    auto row = inspect().row("FILL");
    EXPECT_EQ(row.value().value<QColor>(), QColor(Qt::red));
    // The alpha of 100 is dropped on the way in: (0, 0, 255, 100) is stored as the opaque (0, 0,
    // 255), and the single write registers one undo step.
    EXPECT_TRUE(row.set(QColor(0, 0, 255, 100)));
    EXPECT_EQ(color, QColor(0, 0, 255));
    EXPECT_EQ(undo.count(), 1);
}

TEST_F(VistraTest, ProgressIsDeterminateOrIndeterminate) {
    host([&] {
        return VStack{ProgressView(model.level.get()).navigationKey("BAR"),
                      ProgressView(std::nullopt, ProgressStyle::SmallCircle).navigationKey("SPIN")};
    });
    auto* bar = qobject_cast<QProgressBar*>(inspect().row("BAR").control());
    EXPECT_EQ(bar->value(), 500);
    auto* spin = qobject_cast<QProgressBar*>(inspect().row("SPIN").control());
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
    // share done.
    EXPECT_EQ(spin->maximum(), 0);
    EXPECT_EQ(inspect().row("BAR").accessibleRole(), int(QAccessible::ProgressBar));
}
