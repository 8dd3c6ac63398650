#include "VistraFixture.h"

#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Vistra/ItemViewSupport.h"
#include "Vistra/LazyRows.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QAccessible>
#include <QCoreApplication>
#include <QLayout>
#include <set>

using namespace Vistra;

namespace {

struct SwitchEntry {
    QString id;
    QString name;
    QString action;
    bool required;
};

// The rows of the table, top to bottom: the text of the first cell (section
// titles as they are).
QStringList linesOf(QTableWidget* table) {
    QStringList lines;
    for (int r = 0; r < table->rowCount(); ++r) {
        QTableWidgetItem* item = table->item(r, 0);
        lines << (item->text().isEmpty() ? item->data(Qt::AccessibleTextRole).toString() : item->text());
    }
    return lines;
}

// Runs the layouts a resize or a new widget asked for.
void layOut(QWidget* top) {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        top->layout()->activate();
    }
}

} // namespace

TEST_F(VistraTest, TableShowsTitledSectionsOfRowsAndBindsTheSelection) {
    std::vector<SwitchEntry> entries{{"1", "Space", "Select", true}, {"2", "Return", "Next", false}, {"3", "Tab", "Move", true}};
    QString selected;
    Binding<QString> selection(&model, [&] { return selected; }, [&](const QString& id) { selected = id; });
    host([&] {
        std::vector<TableRow> required, optional;
        for (const auto& e : entries)
            (e.required ? required : optional)
                .push_back(TableRow{e.id, {Text(verbatim(e.name)).navigationKey("NAME_" + e.id), Text(verbatim(e.action))}});
        std::vector<TableSection> sections{{"table.section.first", required}};
        if (!optional.empty()) sections.push_back({"table.section.second", optional});
        return Table({{"table.column.name"}, {"table.column.detail"}}, sections)
            .selection(selection)
            .headersHidden()
            .alternatingRows()
            .bordered()
            .accessoryBar({Button(verbatim("+"), [] {}).navigationKey("AX_SWITCH_ADD")})
            .navigationKey("TABLE");
    });
    auto row = inspect().row("TABLE");
    auto* table = qobject_cast<QTableWidget*>(row.control());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->horizontalHeader()->isHidden());
    EXPECT_TRUE(table->alternatingRowColors());
    EXPECT_NE(table->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "table.column.detail");
    EXPECT_EQ(linesOf(table), QStringList({"table.section.first", "Space", "Tab", "table.section.second", "Return"}));
    EXPECT_EQ(table->columnSpan(0, 0), 2);
    EXPECT_FALSE(table->item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(table->item(2, 1)->data(Qt::AccessibleTextRole).toString(), "Move");   // what a screen reader reads
    QWidget* space = inspect().row("NAME_1").widget();
    EXPECT_TRUE(table->cellWidget(1, 0)->isAncestorOf(space));
    EXPECT_TRUE(inspect().row("AX_SWITCH_ADD").isShown());

    table->selectRow(2);   // the user's click
    EXPECT_EQ(selected, "3");
    EXPECT_TRUE(row.set(QStringLiteral("2")));
    EXPECT_EQ(selected, "2");
    settle();
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table->selectionModel()->selectedRows()[0].row(), 4);
    table->clearSelection();   // clearing the selection stores none
    EXPECT_EQ(selected, "");

    // Return becomes required: the optional section goes, the rows keep their widgets.
    QPointer<QWidget> kept = space;
    entries[1].required = true;
    selected = "1";
    _host->rebuildNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // what the table view let go
    ASSERT_TRUE(kept);
    EXPECT_EQ(linesOf(table), QStringList({"table.section.first", "Space", "Return", "Tab"}));
    EXPECT_EQ(inspect().row("NAME_1").widget(), space);
    EXPECT_TRUE(table->cellWidget(1, 0)->isAncestorOf(space));
    EXPECT_TRUE(space->isVisibleTo(table));
    EXPECT_TRUE(table->cellWidget(2, 0)->isAncestorOf(inspect().row("NAME_2").widget()));
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table->selectionModel()->selectedRows()[0].row(), 1);
    EXPECT_EQ(row.value().toString(), "1");

    entries.erase(entries.begin());   // a row goes
    _host->rebuildNow();
    EXPECT_FALSE(inspect().row("NAME_1").exists());
    EXPECT_EQ(linesOf(table), QStringList({"table.section.first", "Return", "Tab"}));
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
}

TEST_F(VistraTest, TableWithMultipleSelectionWritesTheSelectedIdsInRowOrder) {
    QStringList selected{"c"};
    Binding<QStringList> selection(&model, [&] { return selected; }, [&](const QStringList& ids) { selected = ids; });
    host([&] {
        std::vector<TableRow> rows;
        for (const QString id : {"a", "b", "c"}) rows.push_back(TableRow{id, {Text(verbatim(id.toUpper()))}});
        return Table({{"name"}}, rows).multipleSelection(selection).navigationKey("TABLE");
    });
    auto* table = qobject_cast<QTableWidget*>(inspect().row("TABLE").control());
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
    table->selectionModel()->select(table->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(selected, QStringList({"a", "c"}));
}

TEST_F(VistraTest, SplitViewSearchFiltersTheSidebarAndTheDetailFollowsTheSelection) {
    const QStringList items{"Alpha", "Beta", "Gamma"};
    QString search, selected;
    Binding<QString> searchText(&model, [&] { return search; }, [&](const QString& s) { search = s; });
    Binding<QString> selection(&model, [&] { return selected; }, [&](const QString& s) { selected = s; });
    host([&] {
        QStringList shown;
        for (const auto& item : items)
            if (item.contains(search, Qt::CaseInsensitive)) shown << item;
        View sidebar = List(ForEach(shown, [](const QString& s) { return s; },
                                    [](const QString& s) { return Text(verbatim(s)).navigationKey("ROW_" + s); }))
                           .selection(selection)
                           .navigationKey("LIST");
        View detail = selected.isEmpty() ? View(Text(verbatim("Nothing selected")).navigationKey("PLACEHOLDER"))
                                         : View(TextField(verbatim("Name"), constant(selected)).navigationKey("DETAIL").id(selected));
        return SplitView(sidebar, detail).searchable(searchText).navigationKey("SPLIT");
    });
    auto split = inspect().row("SPLIT");
    auto* splitter = qobject_cast<QSplitter*>(split.widget());
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_TRUE(splitter->widget(0)->isAncestorOf(inspect().row("LIST").widget()));
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(inspect().row("PLACEHOLDER").widget()));
    auto* field = splitter->widget(0)->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), "Search");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), "Search");
    EXPECT_TRUE(field->isClearButtonEnabled());

    QKeyEvent n(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, "e");
    QCoreApplication::sendEvent(field, &n);   // typing writes the search text
    EXPECT_EQ(search, "e");
    EXPECT_EQ(split.value().toString(), "e");
    settle();
    auto* list = qobject_cast<QListWidget*>(inspect().row("LIST").control());
    EXPECT_EQ(list->count(), 1);
    EXPECT_TRUE(inspect().row("ROW_Beta").exists());

    EXPECT_TRUE(inspect().row("LIST").set(QStringLiteral("Beta")));
    settle();
    EXPECT_FALSE(inspect().row("PLACEHOLDER").exists());
    QWidget* banana = inspect().row("DETAIL").widget();
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(banana));
    EXPECT_TRUE(split.set(QString()));   // cleared: every item again
    settle();
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(inspect().row("LIST").set(QStringLiteral("Gamma")));
    settle();
    EXPECT_NE(inspect().row("DETAIL").widget(), banana);   // another item: a fresh detail
    EXPECT_EQ(inspect().row("DETAIL").value().toString(), "Gamma");
}

TEST_F(VistraTest, AdaptiveGridBuildsItsItemsWhenFirstShownInAsManyColumnsAsFit) {
    host([&] {
        std::vector<View> items;
        for (int i = 0; i < 7; ++i)
            items.push_back(Button(verbatim(QString::number(i)), [] {}).navigationKey(QStringLiteral("ITEM_%1").arg(i)));
        return VStack{AdaptiveGrid(items, {.minimumItemWidth = 100, .columnSpacing = 10, .rowSpacing = 4}).navigationKey("GRID"),
                      Spacer()};
    }, /*show*/ false);
    EXPECT_TRUE(inspect().row("GRID").exists());
    EXPECT_FALSE(inspect().row("ITEM_0").exists());   // never shown: nothing built
    _host->show();
    settle();
    ASSERT_TRUE(inspect().row("ITEM_6").exists());
    auto geometry = [&](int i) { return inspect().row(QStringLiteral("ITEM_%1").arg(i)).widget()->geometry(); };
    QWidget* grid = inspect().row("GRID").widget();

    struct Case {
        int width;
        int columns;
    };
    for (const Case& c : {Case{400, 3}, Case{250, 2}, Case{150, 1}}) {
        SCOPED_TRACE(c.width);
        _host->resize(c.width, 600);
        layOut(_host.get());
        ASSERT_EQ(grid->width(), c.width);
        const int cell = (c.width - 10 * (c.columns - 1)) / c.columns;
        const int left = (c.width - c.columns * cell - 10 * (c.columns - 1)) / 2;   // what rounding leaves, split
        for (int i = 0; i < 7; ++i) {
            const QRect item = geometry(i);
            const int column = i % c.columns;
            EXPECT_EQ(item.x(), left + column * (cell + 10) + (cell - item.width()) / 2) << i;   // centred in its cell
            EXPECT_EQ(item.y() > geometry(0).y(), i >= c.columns) << i;
        }
    }
}

namespace {

int rowsWithWidgets(QListWidget* list) {
    int made = 0;
    for (int i = 0; i < list->count(); ++i) made += list->itemWidget(list->item(i)) ? 1 : 0;
    return made;
}

int linesWithCells(QTableWidget* table) {
    int made = 0;
    for (int r = 0; r < table->rowCount(); ++r) made += table->cellWidget(r, 0) ? 1 : 0;
    return made;
}

} // namespace

// Long lists and tables make the widgets of the rows on screen and a few
// more; the others come as the user scrolls, a reveal or an inspector
// makes them all, and every row can be selected from the start.
// A list's rows take the width of its visible area, narrow or wide: a
// trailing button is never cut off.
TEST_F(VistraTest, ListRowsFitTheWidthOfTheListAsItStartsNarrowAndWidens) {
    host([&] {
        std::vector<View> rows;
        for (const QString id : {"rain", "ocean"})
            rows.push_back(View(HStack{Text(verbatim("Rain on a tin roof with distant thunder over the hills")), Spacer(),
                                       Button(verbatim("Download"), [] {}).navigationKey("DOWNLOAD_" + id)})
                               .id(id));
        return View(List(std::move(rows))).navigationKey("LIST");
    });
    auto* list = qobject_cast<QListWidget*>(inspect().row("LIST").control());
    ASSERT_NE(list, nullptr);
    for (const int width : {160, 520}) {
        SCOPED_TRACE(width);
        _host->resize(width, 400);
        settle();
        // Layout requests, then the list's own delayed layout of its rows.
        for (int turn = 0; turn < 3; ++turn) {
            layOut(_host.get());
            QCoreApplication::processEvents();
        }
        QWidget* port = list->viewport();
        for (int i = 0; i < list->count(); ++i) {
            QWidget* holder = list->itemWidget(list->item(i));
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(holder->width(), port->width());
            // Tall enough for its text wrapped at that width.
            if (holder->hasHeightForWidth()) {
                EXPECT_GE(holder->height(), holder->heightForWidth(port->width()));
            }
            auto* download = holder->findChild<QAbstractButton*>();
            ASSERT_NE(download, nullptr);
            const QRect shown(download->mapTo(port, QPoint(0, 0)), download->size());
            EXPECT_TRUE(port->rect().contains(shown)) << shown.x() << "+" << shown.width() << " in " << port->width();
        }
    }
}

TEST_F(VistraTest, LongListsAndTablesMakeTheirRowsAsTheyComeIntoView) {
    QString selected;
    Binding<QString> selection(&model, [&] { return selected; }, [&](const QString& id) { selected = id; });
    bool showTable = false;
    host([&] {
        std::vector<View> rows;
        std::vector<TableRow> lines;
        for (int i = 0; i < 300; ++i) {
            const QString id = QStringLiteral("r%1").arg(i);
            rows.push_back(View(Text(verbatim(QStringLiteral("Row %1").arg(i))).navigationKey("ROW_" + QString::number(i))).id(id));
            lines.push_back(TableRow{id, {Text(verbatim(id)).navigationKey("CELL_" + QString::number(i))}});
        }
        if (showTable) return View(Table({{"name"}}, lines).selection(selection).navigationKey("TABLE"));
        return View(List(std::move(rows)).selection(selection).navigationKey("LIST"));
    });
    auto* list = _host->findChild<QListWidget*>("LIST");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 300);
    EXPECT_LT(rowsWithWidgets(list), 80);
    EXPECT_EQ(_host->findChild<QWidget*>("ROW_299"), nullptr);

    selected = "r250";   // a row not made yet is selected all the same
    _host->rebuildNow();
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems()[0]), 250);
    list->item(10)->setSelected(true);   // and the user's choice reaches the binding
    EXPECT_EQ(selected, "r10");

    list->scrollToBottom();
    settle();
    QWidget* last = _host->findChild<QWidget*>("ROW_299");
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(list->itemWidget(list->item(299))->isAncestorOf(last));
    EXPECT_EQ(list->item(299)->data(Qt::AccessibleTextRole).toString(), "Row 299");

    showTable = true;
    _host->rebuildNow();
    settle();
    auto* table = _host->findChild<QTableWidget*>("TABLE");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 300);
    EXPECT_LT(linesWithCells(table), 80);
    EXPECT_TRUE(_host->scrollTo("CELL_280", false));   // a reveal makes the rows it needs
    EXPECT_NE(_host->findChild<QWidget*>("CELL_280"), nullptr);
    EXPECT_EQ(linesWithCells(table), 300);
}

// A long list or table on screen makes the rows it shows and the few after
// them a Tab reaches, not pages of rows below; scrolling makes rows a page or
// two ahead. The rows not made take a made row's height.
TEST_F(VistraTest, ALongListOrTableOnScreenMakesTheRowsItShowsAndAFewMore) {
    for (const bool table : {false, true}) {
        SCOPED_TRACE(table ? "table" : "list");
        host([&] {
            std::vector<View> rows;
            std::vector<TableRow> lines;
            for (int i = 0; i < 1000; ++i) {
                const QString id = QStringLiteral("r%1").arg(i);
                rows.push_back(View(Text(verbatim(id)).navigationKey("ROW_" + QString::number(i))).id(id));
                lines.push_back(TableRow{id, {Text(verbatim(id)).navigationKey("ROW_" + QString::number(i))}});
            }
            const View view = table ? View(Table({{"name"}}, lines).navigationKey("VIEW"))
                                    : View(List(std::move(rows)).navigationKey("VIEW"));
            return VStack{view.frame({.height = 200}), Spacer()};
        });
        auto* items = _host->findChild<QAbstractItemView*>("VIEW");
        ASSERT_NE(items, nullptr);
        const auto made = [&] {
            int count = 0;
            while (count < 1000 && _host->findChild<QWidget*>("ROW_" + QString::number(count))) ++count;
            return count;
        };
        const auto lastShown = [&] { return items->indexAt(QPoint(1, items->viewport()->height() - 1)).row(); };
        ASSERT_GT(lastShown(), 0);
        EXPECT_GE(made(), lastShown() + 2);   // a Tab from the last row shown finds its next one
        EXPECT_LE(made(), 2 * (lastShown() + 1));   // not pages of rows below
        EXPECT_EQ(_host->findChild<QWidget*>("ROW_" + QString::number(made())), nullptr);
        if (!table) {
            const int unmade = made() + 10;
            EXPECT_EQ(items->visualRect(items->model()->index(unmade, 0)).height(),
                      items->visualRect(items->model()->index(0, 0)).height());
        }

        items->scrollTo(items->model()->index(made() + 5, 0));
        const int scrolledTo = lastShown();
        settle();
        EXPECT_GE(made(), scrolledTo + 1 + int(kRowsMadeAhead));
    }
}

namespace {

// Toggle rows keyed T0, T1, and so on, every other one on.
std::vector<View> toggleRows(int count) {
    std::vector<View> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(View(Toggle(verbatim(QString::number(i)), Binding<bool>::constant(i % 2 == 0)))
                           .navigationKey("T" + QString::number(i))
                           .id(QString::number(i)));
    return rows;
}

} // namespace

// Tab walks a long list row by row past the rows it made first: each row
// Tab reaches is made before focus moves on to it.
TEST_F(VistraTest, TabWalksALongListRowByRowPastTheRowsItMadeFirst) {
    host([&] { return VStack{View(List(toggleRows(200))).frame({.height = 200}), Spacer()}; });
    _host->activateWindow();
    QApplication::setActiveWindow(_host.get());
    int made = 0;
    while (_host->findChild<QWidget*>("T" + QString::number(made))) ++made;
    ASSERT_LT(made, 100);
    _host->findChild<QWidget*>("T0")->setFocus(Qt::OtherFocusReason);
    const int beyond = made + 2 * int(kRowsMadeAhead);
    for (int i = 1; i <= beyond; ++i) {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << i;
        tapKey(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        auto row = inspect().row("T" + QString::number(i));
        ASSERT_TRUE(row.exists()) << i;
        ASSERT_EQ(QApplication::focusWidget(), row.control()) << i;
    }
}

TEST_F(VistraTest, AnInspectorSeesEveryRowOfALongList) {
    host([&] { return List(toggleRows(200)); });
    EXPECT_EQ(_host->findChild<QWidget*>("T199"), nullptr);
    auto row = inspect().row("T198");
    EXPECT_TRUE(row.exists());
    EXPECT_TRUE(row.isOn());
}

namespace {

int madeRows(QWidget* host, int count) {
    int made = 0;
    for (int i = 0; i < count; ++i) made += host->findChild<QWidget*>("T" + QString::number(i)) ? 1 : 0;
    return made;
}

View longSection(int count) {
    std::vector<View> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(Toggle(verbatim(QStringLiteral("Row %1").arg(i)), Binding<bool>::constant(i % 2 == 0))
                           .navigationKey("T" + QString::number(i)));
    return Section(std::move(rows)).header(verbatim(QStringLiteral("Rows")));
}

} // namespace

TEST_F(VistraTest, LongFormSectionsMakeTheirRowsAsTheyScrollIntoView) {
    host([&] { return Form{longSection(300), Section{Toggle("after", bind(model.invert)).navigationKey("AFTER")}}; });
    EXPECT_LT(madeRows(_host.get(), 300), 100);
    EXPECT_EQ(_host->findChild<QWidget*>("T299"), nullptr);
    // The section after it is made, and the rows not made keep their room.
    QWidget* after = _host->findChild<QWidget*>("AFTER");
    ASSERT_NE(after, nullptr);
    QWidget* first = _host->findChild<QWidget*>("T0");
    ASSERT_NE(first, nullptr);
    auto* area = _host->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    layOut(_host.get());
    EXPECT_GT(after->mapTo(area->widget(), QPoint()).y(), 250 * first->height());

    // Scrolled to the end, the rows come as their room shows, a screenful at a time.
    for (int turn = 0; turn < 40 && madeRows(_host.get(), 300) < 300; ++turn) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        settle();
        layOut(_host.get());
    }
    EXPECT_EQ(madeRows(_host.get(), 300), 300);
    EXPECT_TRUE(after->isVisibleTo(_host.get()));
}

// A long section on screen that gets new rows makes those its viewport
// shows and a few more, not a fixed batch: the viewport is filled, and Tab
// from the last row shown lands on the next row.
TEST_F(VistraTest, ALongSectionOnScreenMakesTheNewRowsItsViewportShows) {
    int generation = 0;
    const auto key = [&](int i) { return QStringLiteral("G%1_%2").arg(generation).arg(i); };
    host([&] {
        std::vector<View> rows;
        for (int i = 0; i < 100; ++i)
            rows.push_back(Toggle(verbatim(QStringLiteral("Row %1").arg(i)), Binding<bool>::constant(false)).navigationKey(key(i)));
        return Form{Section{Toggle("before", bind(model.invert)).navigationKey("BEFORE")},
                    Section(std::move(rows)).header(verbatim(QStringLiteral("Rows")))};
    });
    _host->resize(400, 300);
    settle();
    layOut(_host.get());
    _host->activateWindow();
    QApplication::setActiveWindow(_host.get());
    _host->findChild<QWidget*>("BEFORE")->setFocus(Qt::OtherFocusReason);
    auto* area = _host->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->verticalScrollBar()->value(), 0);
    QWidget* port = area->viewport();

    generation = 1;
    _host->rebuildNow();
    settle();
    layOut(_host.get());
    settle();
    int made = 0;
    while (made < 100 && _host->findChild<QWidget*>(key(made))) ++made;
    for (int i = made; i < 100; ++i) EXPECT_EQ(_host->findChild<QWidget*>(key(i)), nullptr) << i;
    QWidget* first = _host->findChild<QWidget*>(key(0));
    ASSERT_NE(first, nullptr);
    const int fit = (port->height() - first->mapTo(port, QPoint()).y()) / first->height() + 1;
    EXPECT_LE(made, fit + int(kRowsMadeAheadAtFirst) + 2);
    QWidget* last = _host->findChild<QWidget*>(key(made - 1));
    EXPECT_GE(last->mapTo(port, QPoint(0, last->height())).y(), port->height());

    // The last row wholly shown, then Tab.
    int shown = 0;
    while (shown + 1 < made) {
        QWidget* next = _host->findChild<QWidget*>(key(shown + 1));
        if (next->mapTo(port, QPoint(0, next->height())).y() > port->height()) break;
        ++shown;
    }
    _host->findChild<QWidget*>(key(shown))->setFocus(Qt::TabFocusReason);
    tapKey(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), _host->findChild<QWidget*>(key(shown + 1)));
}

TEST_F(VistraTest, RevealTheInspectorAndTheAuditReachEveryRowOfALongSection) {
    host([&] { return Form{longSection(300)}; });
    ASSERT_EQ(_host->findChild<QWidget*>("T280"), nullptr);
    EXPECT_TRUE(_host->scrollTo("T280", false));
    QWidget* revealed = _host->findChild<QWidget*>("T280");
    ASSERT_NE(revealed, nullptr);
    auto* area = _host->findChild<QScrollArea*>();
    EXPECT_TRUE(area->viewport()->rect().contains(revealed->mapTo(area->viewport(), QPoint(1, 1))));

    host([&] { return Form{longSection(300)}; });
    const Inspector ins = inspect();
    EXPECT_TRUE(ins.row("T299").exists());
    EXPECT_FALSE(ins.row("T299").isOn());
    EXPECT_TRUE(passesAccessibilityAudit(_host.get(), ins));

    // Shown whole (no form to scroll in), a section makes every row.
    host([&] { return VStack{longSection(60)}; });
    EXPECT_EQ(madeRows(_host.get(), 60), 60);
}

// Rows described only when made: a long list or form section asks for the
// views of the rows it makes and no others, even on a rebuild; rows keep
// their widgets by identity when a row comes before them, a row not made
// yet is selected by its identity, and a reveal, an inspector and the
// audit still reach every row.
TEST_F(VistraTest, LongListsAndSectionsDescribeOnlyTheRowsTheyMake) {
    std::vector<QString> names;
    for (int i = 0; i < 500; ++i) names.push_back(QStringLiteral("n%1").arg(i));
    std::set<QString> described;
    const auto rows = [&] {
        return LazyRows(
            names.size(), [&](std::size_t i) { return names[i]; },
            [&](std::size_t i) {
                described.insert(names[i]);
                return View(Toggle(verbatim(names[i]), Binding<bool>::constant(true)).navigationKey("ROW_" + names[i]));
            });
    };
    QString selected;
    Binding<QString> selection(&model, [&] { return selected; }, [&](const QString& id) { selected = id; });
    host([&] { return View(List(rows()).selection(selection).navigationKey("LIST")); });
    auto* list = _host->findChild<QListWidget*>("LIST");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 500);
    EXPECT_LT(described.size(), 80u);
    EXPECT_FALSE(described.count("n499"));

    QWidget* tenth = _host->findChild<QWidget*>("ROW_n10");
    ASSERT_NE(tenth, nullptr);
    names.insert(names.begin(), QStringLiteral("first"));
    selected = "n400";
    described.clear();
    _host->rebuildNow();
    EXPECT_EQ(_host->findChild<QWidget*>("ROW_n10"), tenth);
    EXPECT_EQ(list->count(), 501);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems()[0]), 401);
    EXPECT_LT(described.size(), 80u);
    EXPECT_FALSE(described.count("n400"));

    EXPECT_TRUE(_host->scrollTo("ROW_n450", false));
    EXPECT_NE(_host->findChild<QWidget*>("ROW_n450"), nullptr);

    described.clear();
    host([&] { return View(Form{Section(rows()).header(verbatim(QStringLiteral("Rows")))}); });
    EXPECT_LT(described.size(), 100u);
    EXPECT_EQ(_host->findChild<QWidget*>("ROW_n499"), nullptr);
    const Inspector ins = inspect();
    EXPECT_TRUE(ins.row("ROW_n499").isOn());
    EXPECT_TRUE(passesAccessibilityAudit(_host.get(), ins));
}

// Rows an editor tells apart get identifiers of their own, thousands at a
// time: each one distinct and a well-formed random identifier.
TEST_F(VistraTest, NewRowIdentifiersAreDistinctRandomIdentifiers) {
    std::set<QUuid> seen;
    for (int i = 0; i < 5000; ++i) {
        const QUuid id = newRowIdentifier();
        ASSERT_EQ(id.version(), QUuid::Random);
        ASSERT_EQ(id.variant(), QUuid::DCE);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 5000u);
}

TEST_F(VistraTest, AListWhoseSelectionIsLockedKeepsItsChoiceAndItsRowsWorking) {
    QString selected = "b";
    int presses = 0, primary = 0;
    Binding<QString> selection(&model, [&] { return selected; }, [&](const QString& id) { selected = id; });
    host([&] {
        std::vector<View> rows;
        for (const QString id : {"a", "b", "c"})
            rows.push_back(HStack{Text(verbatim(id)), Button(verbatim("Edit " + id), [&] { ++presses; })
                                                          .navigationKey("EDIT_" + id)}
                               .id(id));
        return List(std::move(rows))
            .selection(selection)
            .selectionLocked(model.locked)
            .primaryAction([&](const QStringList&) { ++primary; })
            .navigationKey("LIST");
    });
    model.locked = true;
    settle();
    const Inspector ins = inspect();
    auto* list = _host->findChild<QListWidget*>("LIST");
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(iface->tableInterface(), nullptr);

    // Every way of choosing another row is refused; the choice shows still.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"inspector", [&] { EXPECT_FALSE(ins.row("LIST").set(QStringLiteral("a"))); }},
        {"pointer", [&] { list->item(0)->setSelected(true); }},
        {"keys", [&] { tapKey(list, Qt::Key_Home); }},
        {"assistive technology", [&] { EXPECT_FALSE(iface->tableInterface()->selectRow(2)); }},
    };
    for (const auto& [way, choose] : ways) {
        SCOPED_TRACE(way);
        choose();
        settle();
        EXPECT_EQ(selected, "b");
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->row(list->selectedItems()[0]), 1);   // b's row
    }
    EXPECT_TRUE(ins.row("LIST").isDisabled());
    EXPECT_TRUE(iface->state().disabled);
    EXPECT_TRUE(iface->state().focusable);

    // The rows' controls and the primary action still work.
    EXPECT_FALSE(ins.row("EDIT_a").isDisabled());
    EXPECT_TRUE(ins.row("EDIT_a").press());
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(ins.row("LIST").press());
    EXPECT_EQ(primary, 1);

    model.locked = false;   // unlocked, the user chooses again
    settle();
    EXPECT_FALSE(iface->state().disabled);
    EXPECT_TRUE(ins.row("LIST").set(QStringLiteral("a")));
    EXPECT_EQ(selected, "a");
}

// Each row of a locked list reads as unavailable; why, the list says once,
// itself: no row says it again, nor a locked control in a row (a list whose
// selection alone is locked, and a list locked whole).
TEST_F(VistraTest, ALockedListSaysWhyOnceNotInEachRow) {
    const QString reason = QStringLiteral("Set by your administrator");
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "locked whole" : "selection locked");
        QString selected = "a";
        Binding<QString> selection(&model, [&] { return selected; }, [&](const QString& id) { selected = id; });
        host([&] {
            std::vector<View> rows;
            for (const QString id : {"a", "b"})
                rows.push_back(View(HStack{Toggle(verbatim(id), bind(model.invert))
                                               .toggleStyle(ToggleStyle::Checkbox)
                                               .locked()
                                               .help(verbatim(id + QStringLiteral(". ") + reason)),
                                           Text(verbatim(id))})
                                   .id(id));
            return View(List(std::move(rows)).selection(selection).selectionLocked(!whole).navigationKey("LIST"))
                .help(verbatim(reason))
                .locked(whole);
        });
        auto* list = _host->findChild<QAbstractItemView*>("LIST");
        ASSERT_NE(list, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        if (!whole) EXPECT_EQ(iface->text(QAccessible::Description), reason);
        QAccessibleTableInterface* table = iface->tableInterface();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QAccessibleInterface* cell = table->cellAt(r, 0);
            EXPECT_TRUE(cell->state().disabled) << r;
            EXPECT_FALSE(cell->text(QAccessible::Description).contains(reason)) << r;
        }
        EXPECT_EQ(AccessibilityAuditDetail::lockedListRowFaults(_host.get()), QStringList());
        EXPECT_EQ(AccessibilityAuditDetail::lockReasonInRowFaults(_host.get()), QStringList());
    }
}

// A row of a list that is not locked keeps its own words, also where they
// hold what the list says.
TEST_F(VistraTest, ARowOfAnUnlockedListKeepsWordsItSharesWithTheList) {
    const QString rowHelp = QStringLiteral("Choose a sound to hear it");
    host([&] {
        std::vector<View> rows;
        for (const QString id : {"a", "b"})
            rows.push_back(View(HStack{Toggle(verbatim(id), bind(model.invert))
                                           .toggleStyle(ToggleStyle::Checkbox)
                                           .help(verbatim(rowHelp)),
                                       Text(verbatim(id))})
                               .id(id));
        return View(List(std::move(rows)).navigationKey("LIST")).help(verbatim(QStringLiteral("Choose a sound")));
    });
    auto* list = _host->findChild<QAbstractItemView*>("LIST");
    ASSERT_NE(list, nullptr);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    for (int r = 0; r < 2; ++r) EXPECT_EQ(table->cellAt(r, 0)->text(QAccessible::Description), rowHelp) << r;
}

// Names a screen reader reads wrong are caught by the audit and mended where
// every page shares them: a search field's clear button is named, a row is
// named by its text (not with its button's title), a pop-up's separator reads
// as a separator, not as an unnamed entry.
TEST_F(VistraTest, ClearButtonsSeparatorsAndRowsWithButtonsAreNamedAsTheyShouldBe) {
    QString search = "Bal", selected, chosen = "a";
    Binding<QString> searchText(&model, [&] { return search; }, [&](const QString& s) { search = s; });
    Binding<QString> selection(&model, [&] { return selected; }, [&](const QString& s) { selected = s; });
    Binding<QString> choice(&model, [&] { return chosen; }, [&](const QString& s) { chosen = s; });
    host([&] {
        View row = HStack{Text(verbatim("Balanced Noise")), Spacer(),
                          Button(verbatim("Download"), [] {}).navigationKey("DOWNLOAD")}
                       .id(QStringLiteral("balanced"));
        View sidebar = List({row}).selection(selection).accessibilityLabel(verbatim("Sounds")).navigationKey("LIST");
        View detail = Picker(verbatim("Colour"), choice,
                             {Option(verbatim("Red"), QStringLiteral("a")), PickerSeparator(),
                              Option(verbatim("Blue"), QStringLiteral("b"))})
                          .navigationKey("COLOUR");
        return SplitView(sidebar, detail).searchable(searchText).navigationKey("SPLIT");
    });
    auto* field = inspect().row("SPLIT").widget()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setText(search);   // its clear button shows
    settle();
    EXPECT_EQ(AccessibilityAuditDetail::misnamedFaults(_host.get()), QStringList());
    EXPECT_TRUE(passesAccessibilityAudit(_host.get(), inspect()));
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(inspect().row("LIST").control())->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "Balanced Noise");
}
