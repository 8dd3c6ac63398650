/*
 * Each fixture test hosts a view tree, usually bound to the fixture's model, then looks at the
 * widgets it became: their names, roles, palettes, focus and the values behind them. Rows are
 * found by navigation key through inspect(), which leads from a key to the row's widget or
 * control. Input goes in as key, wheel and mouse events or as accessibility actions, and often
 * comes out again as a change in a bound value. Where a change has to reach the widgets by way of
 * a render, settle() comes between the change and the check. Tests that ask
 * QApplication::focusWidget() about typed focus moves mostly activate the window first, while
 * others ask the window for its own focus widget.
 */
#include "VistraFixture.h"

#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/MouseInput.h"
#include "Support/TabWalk.h"
#include "Vistra/Accessibility.h"
#include "Vistra/FocusChoice.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/WidgetSupport.h"
#include "Vistra/Picker.h"
#include "Vistra/Slider.h"
#include "Vistra/Stepper.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QWheelEvent>

#include <utility>

using namespace Vistra;

namespace {

// The accessible names under root in reading order (depth first).
void readerNamesInto(QAccessibleInterface* iface, QStringList& out) {
    // A null interface simply ends this branch, so the results of child() and
    // queryAccessibleInterface() can be passed in unchecked. An invisible node cuts off its whole
    // subtree, so a name beneath it never reaches the list.
    if (!iface || iface->state().invisible) return;
    const QString name = iface->text(QAccessible::Name);
    // A node without a name adds nothing, but its children are still visited, so names inside an
    // unnamed layout container are found. The node's own name goes in before those of its
    // children.
    if (!name.isEmpty()) out << name;
    for (int i = 0; i < iface->childCount(); ++i) readerNamesInto(iface->child(i), out);
}

// Flattens the accessible tree into one list, root included, so that a test can compare positions
// with indexOf(). The order is that of the interfaces' children, not of the geometry on screen,
// which is what makes the comparison worth doing.
QStringList readerOrderUnder(QWidget* root) {
    QStringList names;
    readerNamesInto(QAccessible::queryAccessibleInterface(root), names);
    return names;
}

// Delivers both halves of a key stroke straight to the target, whichever widget has the focus, and
// returns once they are handled. The release goes to the same pointer even if the press moved the
// focus, so the target must survive the press. Qt reports Shift+Tab as Key_Backtab, so callers
// pass that key together with ShiftModifier.
void sendKeyPressTo(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

// Runs the audit over a table of pages that each break one rule, then over a page that keeps them
// all. The second half matters as much as the first: an audit that refused everything would pass
// the table alone.
TEST_F(VistraTest, AuditNamesEachFaultAndPassesAMendedPage) {
    struct AuditCase {
        // Serves twice: as the trace label of the case and as the text that must occur in the
        // audit's message. Rewording a message in the audit therefore means rewording it here.
        const char* fault;
        // Builds the row under test. The model comes in as an argument, so the lambdas in the
        // table need no captures and are run only when the page is hosted.
        std::function<View(SampleModel&)> row;
        // Navigation keys handed to the audit as the rows it must find locked. With an empty list
        // no row is expected to be.
        QStringList forced;
    };
    const AuditCase cases[] = {
        {"control without a name", [](SampleModel&) { return View(Button(verbatim(""), [] {}).navigationKey("UNNAMED")); }, {}},
        {"heading without text",
         [](SampleModel&) { return View(Section{Toggle("t", constant(true))}.header(HStack{Spacer()})); }, {}},
        {"control Tab cannot reach",
         [](SampleModel&) {
             auto* button = new QPushButton(QStringLiteral("Hidden from Tab"));
             // The button keeps its text as its name and stays enabled, so being out of the Tab
             // order is the only thing wrong with it.
             button->setFocusPolicy(Qt::NoFocus);
             return View(Hosted(button));
         },
         {}},
        {"forced row not locked",
         [](SampleModel& m) { return View(Toggle("invert", bind(m.invert)).navigationKey("FORCED")); }, {"FORCED"}},
        {"forced row not found", [](SampleModel&) { return View(Text("x")); }, {"MISSING"}},
        {"forced row does not show why it is locked",
         [](SampleModel& m) {
             // The row is locked and has its help, but no text on the page says the same. The good
             // page further down differs in just this: it repeats the sentence in a Text under the
             // toggle.
             return View(Toggle("invert", bind(m.invert)).navigationKey("FORCED").locked().help(verbatim("Set by your administrator")));
         },
         {"FORCED"}},
        {"heading read after its content",
         [](SampleModel&) {
             // Laid out by hand: the heading shows above the button but was made after it.
             auto* box = new QWidget;
             box->setMinimumSize(300, 100);
             auto* button = new QPushButton(QStringLiteral("Row"), box);
             // The button covers y 60 to 83 and the heading y 0 to 19, so the eye meets the
             // heading first. Among the children of box the button still comes first, because Qt
             // keeps children in the order they were made.
             button->setGeometry(0, 60, 100, 24);
             auto* heading = new QLabel(QStringLiteral("Title"), box);
             heading->setGeometry(0, 0, 100, 20);
             const AccessibilityTraits isHeading{.isHeader = true};
             // A plain QLabel is no heading to a reader, so the trait is given by hand. Without it
             // the audit would have no heading whose place it could compare.
             exposeAccessibility(heading, QVariant(), &isHeading);
             return View(Hosted(box));
         },
         {}},
        {"value text",
         [](SampleModel& m) {
             // The slider runs from 0 to 1 while its spoken value is fixed at 231, which lies
             // outside that range whatever model.level holds.
             return View(Slider("level", bind(m.level), {.minimum = 0, .maximum = 1}).accessibilityValue(verbatim("231")));
         },
         {}},
        {"locked control reads as available",
         [](SampleModel&) {
             // A classic field inside a locked view, answered by Qt's own interface.
             auto* box = new QWidget;
             auto* column = new QVBoxLayout(box);
             auto* field = new QLineEdit;
             field->setAccessibleName(QStringLiteral("Name"));
             column->addWidget(field);
             return View(Hosted(box)).locked();
         },
         {}},
        {"slider value read as the bare number",
         [](SampleModel& m) { return View(Slider("level", bind(m.level), {.minimum = 0, .maximum = 1})); },
         {}},
        {"pop-up value read as",
         [](SampleModel& m) {
             // The options are called One and Two, so a spoken value of Three matches neither,
             // whichever of them model.mode selects.
             return View(Picker("mode", bind(m.mode), {Option(verbatim("One"), 0), Option(verbatim("Two"), 1)})
                             .accessibilityValue(verbatim("Three")));
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A sound toggle shares the section with the row under test, so the audit has to pick the
        // bad row out of a page that is otherwise in order.
        host([&] { return Form{Section{Toggle("fine", bind(model.contrast)), c.row(model)}}; });
        const auto result = passesAccessibilityAudit(_host.get(), inspect(), c.forced);
        EXPECT_FALSE(result);
        // Failing is not enough: the message has to name this very rule, or a page refused for
        // some other reason would count as a success.
        EXPECT_NE(std::string(result.message()).find(c.fault), std::string::npos) << result.message();
    }
    // A locked forced row (refusing changes, a Tab stop, saying why, also on
    // screen) and everything else named and reachable.
    host([&] {
        // The slider hides its value label but still has words for its value, made by valueText: a
        // level of 0.5 becomes 50%. The header holds two texts, so a heading with instructions
        // under its title must pass as well.
        return Form{Section{VStack{Toggle("invert", bind(model.invert))
                                       .navigationKey("FORCED")
                                       .locked()
                                       .help(verbatim("Set by your administrator")),
                                   Text(verbatim("Set by your administrator"))},
                            Slider("level", bind(model.level),
                                   {.valueText = [](double v) { return QString::number(qRound(v * 100)) + u'%'; },
                                    .showsValueText = false})
                                .navigationKey("LEVEL"),
                            Button("global.button.ok", [] {})}
                        .header(VStack{Text(verbatim("Title")), Text(verbatim("Instructions"))})};
    });
    EXPECT_TRUE(passesAccessibilityAudit(_host.get(), inspect(), {"FORCED"}));
}

// Covers both forms of header, a view made of title and instructions and a bare title. In each the
// heading has to come before its own rows and after the rows of the section above.
TEST_F(VistraTest, HeadingsAreReadBeforeTheirRowsAndCarryTheirTitle) {
    host([&] {
        return Form{Section{Toggle(verbatim("First row"), bind(model.invert))}.header(
                        VStack{Text(verbatim("Keyboard Shortcuts")), Text(verbatim("Choose a shortcut"))}),
                    Section{Toggle(verbatim("Second row"), bind(model.contrast))}.header(verbatim("Appearance"))};
    });
    const QStringList names = readerOrderUnder(_host.get());
    // indexOf() gives -1 for a name that is missing, and -1 is less than any position, so the next
    // check would pass without a heading. Appearance needs no such guard: were it missing, the
    // last comparison, which wants it after First row, would fail.
    ASSERT_TRUE(names.contains("Keyboard Shortcuts")) << names.join(" | ").toStdString();
    EXPECT_LT(names.indexOf("Keyboard Shortcuts"), names.indexOf("First row"));
    EXPECT_LT(names.indexOf("Appearance"), names.indexOf("Second row"));
    EXPECT_LT(names.indexOf("First row"), names.indexOf("Appearance"));
    EXPECT_TRUE(passesAccessibilityAudit(_host.get(), inspect()));
}

TEST_F(VistraTest, TabFollowsTheOrderOnScreenAsRowsComeAndGo) {
    host([&] {
        // The two buttons have different navigation keys and take turns in the same place, in the
        // middle of the page, so the one that appears later must be fitted in between controls
        // that already exist.
        View swapping = model.showRow.get() ? View(Button(verbatim("Choose Display…"), [] {}).navigationKey("CHOOSE"))
                                            : View(Button(verbatim("Size and Location…"), [] {}).navigationKey("SIZE"));
        return Form{Section{HStack{Toggle(verbatim("Style"), bind(model.invert)).navigationKey("STYLE"), swapping},
                            Button(verbatim("Advanced…"), [] {}).navigationKey("ADVANCED")}}
            .footer(Button::help("global.button.help", [] {}).navigationKey("HELP"));
    });
    model.showRow = false;   // the second button is made after "Advanced…"
    settle();
    const auto order = tabFocusChain(_host.get());
    // Qt's own chain follows the order of creation, which would put SIZE after ADVANCED. The
    // expected list follows the layout instead: along the first line, down to the next row, then
    // to the footer. Comparing whole lists also rules out extra stops.
    const QList<QWidget*> expected{inspect().row("STYLE").control(), inspect().row("SIZE").control(),
                                   inspect().row("ADVANCED").control(), inspect().row("HELP").control()};
    EXPECT_EQ(order, expected);
    // The scroll area holding the form is no stop of its own.
    for (QWidget* w : order) EXPECT_EQ(qobject_cast<QScrollArea*>(w), nullptr);
}

// Checks that a table counts as one stop for Tab in both directions, while the arrow keys keep
// their use inside it. A QTableWidget left to its defaults takes Tab to go from cell to cell,
// which would hold a keyboard user inside.
TEST_F(VistraTest, TabAndShiftTabLeaveATableWhileTheArrowsMoveWithinIt) {
    host([&] {
        std::vector<TableRow> rows;
        for (const QString id : {"1", "2"})
            rows.push_back(TableRow{id, {Text(verbatim("Phrase " + id)), Text(verbatim("Spoken " + id))}});
        return VStack{Table({{verbatim("Pronunciations")}, {verbatim("Substitution")}}, rows)
                          .selection(bind(model.name))
                          .accessoryBar({Button(verbatim("Add"), [] {}).navigationKey("ADD"),
                                         Button(verbatim("Remove"), [] {}).navigationKey("REMOVE")})
                          .navigationKey("TABLE"),
                      Button(verbatim("Done"), [] {}).navigationKey("DONE")};
    });
    auto* table = qobject_cast<QTableWidget*>(inspect().row("TABLE").control());
    // The row also has an accessory bar, so this makes sure control() gives the table itself and
    // not a container around both. Everything below sends its keys to this pointer.
    ASSERT_NE(table, nullptr);
    // The walk starts on the table, so reaching ADD, REMOVE and DONE shows that Tab gets out of
    // it, past both buttons of the bar and on to the rest of the page.
    const auto stops = focusStopsOfTabWalk(_host.get(), table);
    for (const char* key : {"ADD", "REMOVE", "DONE"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(tabStopsOn(stops, inspect().row(key).control()));
    }
    // Shift+Tab from the control after the table lands on it, and again leaves it.
    QWidget* add = inspect().row("ADD").control();
    add->setFocus(Qt::TabFocusReason);
    sendKeyPressTo(add, Qt::Key_Backtab, Qt::ShiftModifier);
    // Has to hold before going on, since the next key is sent to the table directly and would
    // prove nothing if the focus were elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), table);
    sendKeyPressTo(table, Qt::Key_Backtab, Qt::ShiftModifier);
    // The table is the first control on the page, so nothing above it can take the focus. The test
    // asks only that the focus has left, not where it went.
    EXPECT_NE(QApplication::focusWidget(), table);
    // The arrows still move between the rows.
    table->setFocus(Qt::TabFocusReason);
    // Starts from a known cell, whatever the selection binding chose before. Down then has exactly
    // one row to move to, from 0 to 1.
    table->setCurrentCell(0, 0);
    sendKeyPressTo(table, Qt::Key_Down);
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), table);
}

// Opens the same sheet with and without a title of its own, and checks its role, its name, where
// its focus starts and that it passes the audit as a page in its own right.
TEST_F(VistraTest, ASheetIsADialogNamedByItsTitleWithTheFocusOnItsFirstControl) {
    struct TitleCase {
        const char* expected;
        SheetOptions options;
    };
    // Without a title the name comes from the button that opened the sheet, less its ellipsis:
    // "Advanced…" gives Advanced. In the second case the title given in the options wins over the
    // button.
    const TitleCase cases[] = {{"Advanced", {}}, {"Zoom Options", {.allowsQuit = false, .title = verbatim("Zoom Options")}}};
    // The sheet sits on the section, opened by a button in it: named by that button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The pass before left the sheet open in the model. Unless this is cleared before hosting,
        // the new page would start with its sheet showing and not through the press of the button,
        // from which the name is taken.
        model.showSheet = false;
        host([&] {
            // The section holds a second button, Other…, so the sheet cannot be named after
            // whichever button happens to be there: it has to be the one that was pressed.
            return Form{Section{Button(verbatim("Advanced…"), [&] { model.showSheet = true; }).navigationKey("OPEN"),
                                Button(verbatim("Other…"), [] {})}
                            .sheet(bind(model.showSheet),
                                           [&] {
                                               return Form{Section{Toggle(verbatim("Inner"), bind(model.contrast))
                                                                       .navigationKey("INNER")}
                                                               .header(verbatim("Appearance"))};
                                           },
                                           c.options)};
        });
        ASSERT_TRUE(inspect().row("OPEN").press());
        settle();
        QWidget* sheet = inspect().sheet().window();
        ASSERT_NE(sheet, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(sheet);
        EXPECT_EQ(iface->role(), QAccessible::Dialog);
        EXPECT_EQ(iface->text(QAccessible::Name), c.expected);
        // Asks the sheet for its own focus widget, which Qt remembers for each window even while
        // another one is active, so the check does not depend on the sheet being activated.
        EXPECT_EQ(sheet->focusWidget(), inspect().sheet().row("INNER").control());
        EXPECT_TRUE(passesAccessibilityAudit(sheet, inspect().sheet()));
    }
}

// A page that opens takes the focus on its first control, or, with none,
// on itself: never left on nothing.
TEST_F(VistraTest, OpeningAPageFocusesItsFirstControlAndTheHostedPageKeepsItsName) {
    for (const bool withControl : {true, false}) {
        SCOPED_TRACE(withControl ? "a page with a control" : "a page of text alone");
        QVariantList path;
        // The binding reads and writes a local list, so the test can see each navigation in path
        // and can also change path behind the binding's back.
        Binding<QVariantList> binding(&model, [&] { return path; }, [&](const QVariantList& p) { path = p; });
        // The page is a host of its own, made before the stack shows it and owned by this pointer.
        // The stack only gets the raw pointer through Hosted().
        auto page = std::make_unique<HostingWidget>([&] {
            std::vector<View> rows{Text(verbatim("Intro"))};
            if (withControl) rows.push_back(Toggle(verbatim("Use zoom"), bind(model.invert)).navigationKey("FIRST"));
            return View(Form{Section(std::move(rows))});
        });
        page->setAccessibleName(QStringLiteral("Zoom"));
        host([&] {
            return NavigationStack(binding, Form{Section{NavigationLink(verbatim("Zoom"), QStringLiteral("zoom")).navigationKey("LINK")}},
                                   [&](const QVariant&) { return Hosted(page.get()); });
        });
        // Puts the focus on the link first, so that it sits on a control of the page being left
        // when the new page opens.
        inspect().row("LINK").control()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(inspect().row("LINK").press());
        settle();
        EXPECT_EQ(page->accessibleName(), "Zoom");   // not wiped by the view that hosts it
        // The page has its own rows, so FIRST is looked up through an Inspector on the page and
        // not on the outer host. With text alone there is no such row, and the page itself must
        // hold the focus.
        EXPECT_EQ(_host->window()->focusWidget(), withControl ? Inspector(*page).row("FIRST").control() : page.get());
        path.clear();
        // path was cleared directly and not through the binding, so the stack is made to read it
        // again and go back to its root.
        _host->rebuildNow();
        // Takes the page away from any Qt parent, which would otherwise delete it as its child as
        // well as the unique_ptr.
        page->setParent(nullptr);
    }
}

// A render that takes away the control that has the focus (its row gives
// way to others as the page's state changes) leaves the focus in the page,
// on its first control, or on the page itself when it has none: never on
// nothing, where Tab finds no way back.
TEST_F(VistraTest, ARenderThatTakesTheFocusedControlAwayKeepsTheFocusInThePage) {
    for (const bool controlLeft : {true, false}) {
        SCOPED_TRACE(controlLeft ? "a control left" : "no control left");
        // The pass before left this false, and GOES exists only while it is true. It has to be set
        // before hosting, as the focus is put on that row next.
        model.showRow = true;
        host([&] {
            std::vector<View> rows;
            // The row that goes is replaced by a text under no key, so the control that had the
            // focus has no counterpart in the next render for the focus to pass to.
            if (model.showRow) rows.push_back(Toggle(verbatim("Bluetooth"), bind(model.invert)).navigationKey("GOES"));
            else rows.push_back(Text(verbatim("Searching…")));
            if (controlLeft) rows.push_back(Button(verbatim("Learn"), [] {}).navigationKey("STAYS"));
            return View(Form{Section(std::move(rows))});
        });
        inspect().row("GOES").control()->setFocus(Qt::TabFocusReason);
        model.showRow = false;
        settle();
        QWidget* focus = _host->window()->focusWidget();
        ASSERT_NE(focus, nullptr);
        // Either the page or something inside it will do here. Only when STAYS is left is the
        // exact widget known, and it is checked below.
        EXPECT_TRUE(focus == _host.get() || _host->isAncestorOf(focus));
        if (controlLeft) {
            EXPECT_EQ(focus, inspect().row("STAYS").control());
        }
    }
}

TEST_F(VistraTest, WhileASheetIsOpenTheWindowStaysAndAPageThatGoesClosesItsSheets) {
    // The path starts with one entry, so the stack shows the page at once and no link has to be
    // pressed.
    QVariantList path{QStringLiteral("zoom")};
    Binding<QVariantList> binding(&model, [&] { return path; }, [&](const QVariantList& p) { path = p; });
    int cancelled = 0;
    // The page renders on its own, apart from the host around it, so the model is handed to it to
    // observe: its sheet opens and closes with model.showSheet.
    auto page = std::make_unique<HostingWidget>(
        [&] {
            return Form{Section{Button(verbatim("Advanced…"), [&] { model.showSheet = true; }).navigationKey("OPEN"),
                                Button(verbatim("Other…"), [] {})}
                            .sheet(bind(model.showSheet), [&] {
                                        return View(Form{Section{Toggle(verbatim("Inner"), bind(model.contrast))}})
                                            .toolbarItem(ToolbarPlacement::Cancellation, [&] {
                                                return Button("global.button.cancel", [&] {
                                                           // Counts runs of the Cancel button's own action.
                                                           // That is how the test can tell a sheet closed by
                                                           // cancelling from one that was merely taken down.
                                                           ++cancelled;
                                                           model.showSheet = false;
                                                       })
                                                    .cancelAction();
                                            });
                                    })};
        },
        std::vector<Platform::ObservableObject*>{&model});
    int sheetChanges = 0;
    // SheetActivity is shared and not part of this test, so the page is given as the context
    // object: Qt drops the connection when the page is destroyed, and the lambda's references to
    // local variables are not used later.
    QObject::connect(&SheetActivity::shared(), &SheetActivity::sheetsChanged, page.get(), [&] { ++sheetChanges; });
    host([&] {
        return NavigationStack(binding, Form{Section{NavigationLink(verbatim("Zoom"), QStringLiteral("zoom")).navigationKey("LINK")}},
                               [&](const QVariant&) { return Hosted(page.get()); })
            .navigationKey("STACK");
    });
    ASSERT_TRUE(Inspector(*page).row("OPEN").press());
    settle();
    ASSERT_TRUE(HostingWidget::isSheetOpenOver(_host.get()));
    EXPECT_EQ(sheetChanges, 1);
    // Navigation refuses every way in: the stack's own input, and a link.
    EXPECT_FALSE(inspect().row("STACK").set(QVariantList()));
    // An empty list would have meant going back to the root. The one entry is still there, so the
    // refusal came before anything was written through the binding.
    EXPECT_EQ(path, QVariantList({QStringLiteral("zoom")}));

    // The path changes anyway (another window's request): the sheet closes as Escape closes it.
    path.clear();
    // Clearing the variable neither asks the stack nor tells it anything, so this rebuild is what
    // makes it see the new path and drop the page with the open sheet.
    _host->rebuildNow();
    settle();
    EXPECT_FALSE(HostingWidget::isSheetOpenOver(_host.get()));
    // Once, not twice: the closing sheet ran its cancel action, and neither the page's going nor
    // the later render ran it again.
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(model.showSheet.get());
    // One change for the opening and one for the closing.
    EXPECT_EQ(sheetChanges, 2);
    page->setParent(nullptr);
}

TEST_F(VistraTest, SlidersAndSteppersReadAndStepInTheUnitsTheRowShows) {
    // The value lives in a local variable behind a binding, so the checks below see exactly what
    // the control wrote, in the row's own units and not in the steps of some inner scale.
    double factor = 10;
    Binding<double> zoom(&model, [&] { return factor; }, [&](const double& v) { factor = v; });
    double size = 12;
    Binding<double> font(&model, [&] { return size; }, [&](const double& v) { size = v; });
    host([&] {
        return Form{Section{Slider(verbatim("Maximum zoom"), zoom,
                                   {.minimum = 1,
                                    .maximum = 40,
                                    .valueText = [](double v) { return QString::number(v) + u'×'; },
                                    .showsValueText = false})
                                .navigationKey("ZOOM"),
                            Stepper(verbatim("Font size"), font, {.minimum = 4, .maximum = 72, .step = 1, .digits = 0, .unit = verbatim("pt")})
                                .navigationKey("SIZE")}};
    });
    QWidget* slider = inspect().row("ZOOM").control();
    // This interface is kept and read again after later renders. The test thus relies on a render
    // updating the slider in place, since a replaced widget would leave the pointer dangling.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(slider);
    ASSERT_NE(iface->valueInterface(), nullptr);
    EXPECT_EQ(iface->text(QAccessible::Value), "10×");   // in its unit, though the row shows none
    EXPECT_TRUE(shownValueText(slider).isEmpty());
    EXPECT_DOUBLE_EQ(iface->valueInterface()->currentValue().toDouble(), 10);
    EXPECT_DOUBLE_EQ(iface->valueInterface()->minimumValue().toDouble(), 1);
    EXPECT_DOUBLE_EQ(iface->valueInterface()->maximumValue().toDouble(), 40);

    sendKeyPressTo(slider, Qt::Key_Right);   // one step: a whole number, as shown
    // 10 goes to 11 in one step. The binding is written while the key is handled, so no settle()
    // is needed to see the number, only to see the spoken text that a render brings up to date.
    EXPECT_EQ(factor, 11);
    sendKeyPressTo(slider, Qt::Key_PageDown);
    // PageDown goes from 11 to 1, the minimum, and End then goes to 40, the maximum, so both ends
    // of the range are reached exactly.
    EXPECT_EQ(factor, 1);
    sendKeyPressTo(slider, Qt::Key_End);
    EXPECT_EQ(factor, 40);
    settle();
    EXPECT_EQ(iface->text(QAccessible::Value), "40×");

    iface->valueInterface()->setCurrentValue(25);   // an assistive action goes through the binding
    EXPECT_EQ(factor, 25);

    QAccessibleInterface* stepper = QAccessible::queryAccessibleInterface(inspect().row("SIZE").control());
    EXPECT_EQ(stepper->role(), QAccessible::SpinBox);
    // With no digits after the point and the unit pt, 12 reads as "12 pt". The unit belongs to the
    // value and not to the name, which stays the bare title.
    EXPECT_EQ(stepper->text(QAccessible::Value), "12 pt");
    EXPECT_EQ(stepper->text(QAccessible::Name), "Font size");
    stepper->valueInterface()->setCurrentValue(14);
    EXPECT_EQ(size, 14);
    settle();
    EXPECT_EQ(stepper->text(QAccessible::Value), "14 pt");
    EXPECT_TRUE(passesAccessibilityAudit(_host.get(), inspect()));
}

TEST_F(VistraTest, ReturnPressesTheFocusedButtonOrLinkAsSpaceDoes) {
    // The button and the help button share one counter, so the total of 2 below means that each of
    // them was pressed once by its key.
    int pressed = 0;
    QVariantList path;
    Binding<QVariantList> binding(&model, [&] { return path; }, [&](const QVariantList& p) { path = p; });
    host([&] {
        return NavigationStack(binding,
                               Form{Section{NavigationLink(verbatim("Zoom"), QStringLiteral("zoom")).navigationKey("LINK"),
                                            Button(verbatim("Advanced…"), [&] { ++pressed; }).navigationKey("BUTTON"),
                                            Button::help(verbatim("Help"), [&] { ++pressed; }).navigationKey("HELP")}},
                               [](const QVariant&) { return Text(verbatim("page")); });
    });
    sendKeyPressTo(inspect().row("BUTTON").control(), Qt::Key_Return);
    // Qt has separate codes for Return and for Enter on the keypad, and marks the latter with
    // KeypadModifier, so both are tried.
    sendKeyPressTo(inspect().row("HELP").control(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, 2);
    sendKeyPressTo(inspect().row("LINK").control(), Qt::Key_Return);
    // Return on a link navigates just as a press does: the link's own value ends up as the single
    // entry of the path.
    EXPECT_EQ(path, QVariantList({QStringLiteral("zoom")}));
}

// Follows a link inside a text first as an assistive tool would, by its action, and then from the
// keyboard. Both ways must end in the same handler, which followed counts.
TEST_F(VistraTest, TextWithALinkReadsAsPlainTextAndIsOneTabStop) {
    int followed = 0;
    host([&] {
        return Form{Section{Toggle(verbatim("Before"), bind(model.contrast)).navigationKey("BEFORE"),
                            Text::markdown(verbatim("Make the screen easier to see. [Learn more…](help:anchor=zoom)"))
                                .onOpenLink([&](const QString&) { return ++followed, true; })
                                .navigationKey("INTRO"),
                            Toggle(verbatim("After"), bind(model.invert)).navigationKey("AFTER")}};
    });
    QWidget* label = inspect().row("INTRO").control();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    // The name keeps the link's words and loses the markup around them: the brackets and the
    // target in parentheses are not read out.
    EXPECT_EQ(iface->text(QAccessible::Name), "Make the screen easier to see. Learn more…");
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    // The link, once, as a link.
    QList<QAccessibleInterface*> links;
    for (int i = 0; i < iface->childCount(); ++i)
        if (iface->child(i)->role() == QAccessible::Link) links << iface->child(i);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0]->text(QAccessible::Name), "Learn more…");
    EXPECT_EQ(links[0]->parent(), iface);
    // The link comes after any other children the label has. Asking for its index must agree with
    // the list it was found in, as readers move about using both.
    EXPECT_EQ(iface->indexOfChild(links[0]), iface->childCount() - 1);
    // Works without focus or pointer, so the count goes to 1 here and Return further down makes it
    // 2.
    links[0]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(followed, 1);
    EXPECT_TRUE(passesAccessibilityAudit(_host.get(), inspect()));

    // Tab into the text lands on its link, Return follows it; the next Tab leaves it.
    _host->activateWindow();
    // QApplication::focusWidget() answers only for the active window. Without this the checks
    // below would get null, however right the order of focus is.
    QApplication::setActiveWindow(_host.get());
    inspect().row("BEFORE").control()->setFocus(Qt::OtherFocusReason);
    sendKeyPressTo(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), label);
    sendKeyPressTo(label, Qt::Key_Return);
    EXPECT_EQ(followed, 2);
    sendKeyPressTo(label, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), inspect().row("AFTER").control());
    sendKeyPressTo(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);   // and back: one stop again
    ASSERT_EQ(QApplication::focusWidget(), label);
    sendKeyPressTo(label, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), inspect().row("BEFORE").control());
}

TEST_F(VistraTest, DescriptionsAndUnitsAreReadableAgainstTheirBackground) {
    host([&] {
        return Form{Section{Toggle(verbatim("Hover Text"), bind(model.invert), {Text(verbatim("Shows text under the pointer"))
                                                                                   .foregroundStyle(Foreground::Secondary)
                                                                                   .navigationKey("DESCRIPTION")}),
                            Stepper(verbatim("Size"), bind(model.level), {.unit = verbatim("pt")}).navigationKey("SIZE")}
                        .footer(Text(verbatim("Footer note")).navigationKey("FOOTER"))};
    });
    // Measures what the widget really carries, its own palette after rendering, rather than the
    // style that was asked for.
    auto readable = [](QWidget* w) {
        return contrastRatio(w->palette().color(QPalette::WindowText), w->palette().color(QPalette::Window));
    };
    EXPECT_GE(readable(inspect().row("DESCRIPTION").widget()), 4.5);
    EXPECT_GE(readable(inspect().row("FOOTER").widget()), 4.5);
    // The unit is a label inside the stepper with no navigation key of its own, so it is picked
    // out by its text.
    for (QLabel* label : inspect().row("SIZE").widget()->findChildren<QLabel*>())
        if (label->text() == "pt") {
            EXPECT_GE(readable(label), 4.5);
        }
    // Whatever the palette's placeholder colour, even a faint one.
    QPalette faint;
    faint.setColor(QPalette::Window, QColor(250, 250, 250));
    faint.setColor(QPalette::WindowText, Qt::black);
    // A grey of 220 on a background of 250 hardly shows, so a secondary colour taken straight from
    // the placeholder would stay far below 4.5. The black window text leaves enough room for a
    // readable one.
    faint.setColor(QPalette::PlaceholderText, QColor(220, 220, 220));
    EXPECT_GE(contrastRatio(secondaryTextColor(faint), faint.color(QPalette::Window)), 4.5);
}

// Critical text is red and pink text pink, each readable on light and dark
// palettes, following a switch of palette, and more so with increased contrast.
TEST_F(VistraTest, CriticalAndPinkTextsKeepTheirHueAndAreReadableOnLightAndDarkPalettes) {
    // Window and Base are both set because the colour is checked against each of them: the same
    // text must be readable on the page and on a field's background.
    QPalette light;
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    // Accepts hues from 300 to 340 with clear saturation. Pure magenta, at 300, passes, while pure
    // red, at 0, does not. A grey has no hue and Qt gives -1 for it, so it fails as well.
    const auto looksPink = [](const QColor& colour) {
        const int hue = colour.hslHue();
        return hue >= 300 && hue <= 340 && colour.hslSaturationF() > 0.4f;
    };
    const struct {
        Foreground style;
        const char* name;
        std::function<bool(const QColor&)> looks;
    } cases[] = {{Foreground::Critical, "critical", looksRed}, {Foreground::Pink, "pink", looksPink}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Foreground style = c.style;
        host([style] {
            return VStack{Text(verbatim("Over the limit")).foregroundStyle(style).navigationKey("LIMIT"),
                          Text::markdown(verbatim("Over the limit. [Learn more](help:anchor=limit)"))
                              .foregroundStyle(style)
                              .navigationKey("LINKED")};
        });
        QWidget* label = inspect().row("LIMIT").widget();
        QWidget* linked = inspect().row("LINKED").widget();   // a label with links has a child of Qt's own
        auto shown = [&] { return label->palette().color(QPalette::WindowText); };
        // Light comes round a second time, so a text that took the dark palette's colour and kept
        // it would be caught. The colour is read right after setPalette(), without waiting for a
        // render.
        for (const QPalette& palette : {light, dark, light}) {
            _host->setPalette(palette);   // the text follows a switch of palette without a rebuild
            const QColor colour = shown();
            EXPECT_TRUE(c.looks(colour)) << colour.name().toStdString();
            EXPECT_GE(contrastRatio(colour, palette.color(QPalette::Window)), 4.5);
            EXPECT_GE(contrastRatio(colour, palette.color(QPalette::Base)), 4.5);
            EXPECT_EQ(linked->palette().color(QPalette::WindowText), colour);
        }
        _host->setPalette(dark);
        const QColor onDark = shown();
        _host->setPalette(light);
        EXPECT_GT(onDark.lightnessF(), shown().lightnessF());   // a light colour on dark, a deep one on light

        _host->setIncreasedContrast(true);
        settle();
        EXPECT_TRUE(c.looks(shown())) << shown().name().toStdString();
        // The host still has the light palette from above, so the bar rises from 4.5 to 7 on the
        // same background, and the hue has to hold at the stronger contrast too.
        EXPECT_GE(contrastRatio(shown(), light.color(QPalette::Window)), 7.0);
        // Puts the contrast back before the next style is hosted, as its first checks are meant
        // for the ordinary setting.
        _host->setIncreasedContrast(false);
        settle();
    }
}

// A radio group is one Tab stop, on its choice (on its first button while
// nothing stored is among its options), and the arrow keys choose as they
// move, wrapping round; a segmented control does the same.
TEST_F(VistraTest, ARadioGroupIsOneTabStopOnItsChoiceAndTheArrowsChoose) {
    // Both pickers are bound to this one value, so a choice made in either shows in both. Option
    // values equal their positions, so 1 is the middle button of each.
    model.mode = 1;
    host([this] {
        return View(VStack{Button(verbatim("Before"), [] {}).navigationKey("BEFORE"),
                           View(Picker(verbatim("Mode"), bind(model.mode),
                                       {Option(verbatim("One"), 0), Option(verbatim("Two"), 1), Option(verbatim("Three"), 2)}))
                               .pickerStyle(PickerStyle::RadioGroup)
                               .navigationKey("MODE"),
                           View(Picker(verbatim("Side"), bind(model.mode),
                                       {Option(verbatim("Left"), 0), Option(verbatim("Both"), 1), Option(verbatim("Right"), 2)}))
                               .pickerStyle(PickerStyle::Segmented)
                               .navigationKey("SIDE"),
                           Button(verbatim("After"), [] {}).navigationKey("AFTER")});
    });
    // Looks the buttons up anew on each call, because the number of entries changes with the
    // stored value and a button kept from before a render may be gone.
    const auto buttonsOf = [this](const char* key) {
        return inspect().row(QString::fromLatin1(key)).control()->findChildren<QAbstractButton*>();
    };
    const auto stops = [this] { return tabFocusChain(_host.get()); };
    // Each group has three buttons, yet the whole page has four stops: the two plain buttons and,
    // for each group, the button at index 1.
    EXPECT_EQ(stops(), (QList<QWidget*>{inspect().row("BEFORE").control(), buttonsOf("MODE").at(1),
                                        buttonsOf("SIDE").at(1), inspect().row("AFTER").control()}));

    // Stored, but no option's: it shows as an entry of its own, first,
    // which holds the Tab stop; the arrows go on from it to the options.
    model.mode = 7;
    settle();
    EXPECT_EQ(buttonsOf("MODE").at(0)->text(), "7");
    EXPECT_TRUE(buttonsOf("MODE").at(0)->isChecked());
    EXPECT_EQ(stops().at(1), buttonsOf("MODE").at(0));
    _host->activateWindow();
    QApplication::setActiveWindow(_host.get());
    for (const char* key : {"MODE", "SIDE"}) {
        SCOPED_TRACE(key);
        // Both passes start from the stored value without an option, since the first leaves 1
        // behind. While it is 7 there are four buttons: the entry for 7 at index 0 and the options
        // after it.
        model.mode = 7;
        settle();
        buttonsOf(key).at(0)->setFocus(Qt::TabFocusReason);
        sendKeyPressTo(QApplication::focusWidget(), Qt::Key_Down);
        settle();
        // Down goes from the entry at index 0 to the option One, whose value is 0. Once that is
        // stored, One itself moves up to index 0.
        EXPECT_EQ(model.mode.get(), 0);
        // The entry of 7 is gone; the focus stays on the choice.
        ASSERT_EQ(buttonsOf(key).size(), 3);
        EXPECT_EQ(QApplication::focusWidget(), buttonsOf(key).at(0));
        sendKeyPressTo(QApplication::focusWidget(), Qt::Key_Left);
        settle();
        EXPECT_EQ(model.mode.get(), 2);   // round from the first to the last
        // Left and Up both step back: Left took the choice from 0 round to 2, and Up takes it from
        // 2 to 1. Either axis therefore works in both styles of picker.
        sendKeyPressTo(QApplication::focusWidget(), Qt::Key_Up);
        settle();
        EXPECT_EQ(model.mode.get(), 1);
        EXPECT_EQ(QApplication::focusWidget(), buttonsOf(key).at(1));
    }
    // Focus that left comes back to the choice.
    inspect().row("AFTER").control()->setFocus(Qt::TabFocusReason);
    // The focus is on AFTER, yet the group's stop is still its chosen button, so Tab or Shift+Tab
    // back into the group lands there and not on the nearest button.
    EXPECT_EQ(stops().at(1), buttonsOf("MODE").at(1));
}

// Focus that comes to a row out of sight (Tab coming round from a sheet's
// buttons, Backtab from below) scrolls the form to it; a click does not move
// the form.
TEST_F(VistraTest, FocusComingToARowOutOfSightScrollsItIntoView) {
    host([this] {
        std::vector<View> rows;
        for (int i = 0; i < 40; ++i)
            rows.push_back(View(Toggle(verbatim(QStringLiteral("Row %1").arg(i)), bind(model.invert)))
                               .navigationKey(QStringLiteral("ROW%1").arg(i)));
        return View(Form{Section(std::move(rows))});
    });
    // Makes the window far too low for forty rows, so the last row starts out of sight, which is
    // asserted before the focus is moved to it.
    _host->resize(400, 200);
    _host->activateWindow();
    QApplication::setActiveWindow(_host.get());
    settle();
    auto* area = _host->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    // Compares both rectangles in global coordinates, as the row lies on the scrolled content and
    // not directly in the viewport. The whole control has to fit: one cut off at the edge counts
    // as out of sight.
    const auto inSight = [area](QWidget* w) {
        const QRect shown(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
        return shown.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    };
    QWidget* last = inspect().row("ROW39").control();
    ASSERT_FALSE(inSight(last));
    last->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(inSight(last));
    QWidget* first = inspect().row("ROW0").control();
    // The form now stands at its lower end, so going back to the first row checks scrolling
    // upwards after scrolling downwards.
    first->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(inSight(first));
}

// The wheel changes a slider, a pop-up or a stepper only while it has the
// keyboard focus; otherwise it leaves the turn to the page around it.
TEST_F(VistraTest, TheWheelChangesAControlOnlyWhileItHasFocus) {
    host([this] {
        return View(Form{Section{
            View(Slider(verbatim("Level"), bind(model.level), {.minimum = 0, .maximum = 1})).navigationKey("LEVEL"),
            View(Picker(verbatim("Mode"), bind(model.mode), {Option(verbatim("One"), 0), Option(verbatim("Two"), 1)}))
                .navigationKey("MODE"),
            View(Stepper(verbatim("Count"), Binding<double>(&model, [this] { return double(model.mode.get()); },
                                                            [this](const double& v) { model.mode = int(v); }),
                         {.minimum = 0, .maximum = 1}))
                .navigationKey("COUNT")}});
    });
    _host->activateWindow();
    QApplication::setActiveWindow(_host.get());
    // Sends one turn over the middle of the control. Qt counts wheel angles in eighths of a
    // degree, and 120 is one notch of an ordinary mouse. The result tells whether the turn was
    // taken or left to others.
    const auto turn = [](QWidget* w, int delta) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        return wheel.isAccepted();
    };
    // The direction is chosen so that each control has room to move. The pop-up on its first
    // option can only go down the list, the stepper at its minimum of 0 can only go up, and the
    // slider at 0.5 could go either way.
    const std::pair<const char*, int> turns[] = {{"LEVEL", -120}, {"MODE", -120}, {"COUNT", 120}};
    for (const auto& [key, delta] : turns) {
        SCOPED_TRACE(key);
        model.level = 0.5;
        model.mode = 0;
        settle();
        QWidget* control = inspect().row(QString::fromLatin1(key)).control();
        // Takes the focus off the control whatever a render or the pass before did with it, by way
        // of the window first and directly if that was not enough.
        inspect().row("LEVEL").widget()->window()->setFocus();
        if (control->hasFocus()) control->clearFocus();
        EXPECT_FALSE(turn(control, delta));
        settle();
        EXPECT_EQ(model.level.get(), 0.5);
        EXPECT_EQ(model.mode.get(), 0);
        // With Qt::WheelFocus the turn itself would give the control the focus, and the rule of
        // changing only while focused would then protect nothing.
        EXPECT_NE(control->focusPolicy(), Qt::WheelFocus);

        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        turn(control, delta);
        settle();
        // The slider writes level, while the pop-up and the stepper both write mode, so one check
        // of the two values serves all three.
        EXPECT_TRUE(model.level.get() != 0.5 || model.mode.get() != 0);
    }
}

// Focus the pane placed (a page opening on its first control, a reveal) is
// not the user's choice: the wheel over that control scrolls the page and
// changes nothing, until the user clicks the control or moves the focus to
// it with Tab.
TEST_F(VistraTest, TheWheelLeavesAControlThePaneFocusedUntilTheUserChoosesIt) {
    host([this] {
        return View(Form{Section{
            View(Slider(verbatim("Level"), bind(model.level), {.minimum = 0, .maximum = 1})).navigationKey("LEVEL"),
            View(Picker(verbatim("Mode"), bind(model.mode), {Option(verbatim("One"), 0), Option(verbatim("Two"), 1)}))
                .navigationKey("MODE")}});
    });
    _host->activateWindow();
    QApplication::setActiveWindow(_host.get());
    // Settles after the turn, so a change that arrives late would still show up in the checks that
    // expect none.
    const auto turn = [](QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        settle();
    };
    QWidget* slider = inspect().row("LEVEL").control();
    QWidget* picker = inspect().row("MODE").control();
    // The two ways in which code, and not the user, gives the slider the focus. Both must leave it
    // deaf to the wheel though hasFocus() is true, so focus alone cannot be what decides.
    const std::pair<const char*, std::function<void()>> placings[] = {
        {"the page's first control", [this] { focusFirstControl(_host.get()); }},
        {"a reveal", [slider] { placeFocus(slider); }}};
    for (const auto& [how, place] : placings) {
        SCOPED_TRACE(how);
        model.level = 0.5;
        // Moves the focus away first, so that in both passes the placing really has to bring it to
        // the slider.
        picker->setFocus(Qt::TabFocusReason);
        place();
        ASSERT_TRUE(slider->hasFocus());
        turn(slider);
        EXPECT_EQ(model.level.get(), 0.5);
    }
    // A click on the control the pane focused chooses it.
    sendLeftMouse(slider, QEvent::MouseButtonPress, QPoint(2, slider->height() / 2));
    sendLeftMouse(slider, QEvent::MouseButtonRelease, QPoint(2, slider->height() / 2));
    // The click may move the slider by itself, as it lands near its left end. Setting the level
    // again makes sure that the change seen below comes from the wheel.
    model.level = 0.5;
    settle();
    turn(slider);
    EXPECT_NE(model.level.get(), 0.5);
    // Tab onto it chooses it; the focus placed on it again does not.
    placeFocus(picker);
    // The picker comes after the slider, so Shift+Tab from it lands on the slider, this time by
    // the user's own key.
    tapKey(picker, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(slider->hasFocus());
    model.level = 0.5;
    settle();
    turn(slider);
    EXPECT_NE(model.level.get(), 0.5);
    // The slider already has the focus and was chosen with Tab, so nothing moves here. Still, the
    // placing takes that choice back, and the next turn must change nothing.
    placeFocus(slider);
    model.level = 0.5;
    settle();
    turn(slider);
    EXPECT_EQ(model.level.get(), 0.5);
}

// A slider whose page shows its value in a label of its own beside it must
// read that text; one that shows its value through its own value text does.
TEST_F(VistraTest, SliderValueTextAuditComparesTheValueShownBesideIt) {
    // The slider has no words for its value, while the label beside it says 20 seconds. A reader
    // would hear something other than what the row shows.
    host([&] {
        return Form{Section{HStack{Slider("delay", bind(model.level), {.minimum = 0, .maximum = 1}).navigationKey("DELAY"),
                                   Text(verbatim("20 seconds"))}}};
    });
    const auto faulty = passesSliderValueTextAudit(_host.get());
    EXPECT_FALSE(faulty);
    // The message has to quote the text found beside the slider, which also shows that the audit
    // stumbled over this label and not over something else.
    EXPECT_NE(std::string(faulty.message()).find("20 seconds"), std::string::npos) << faulty.message();
    host([&] {
        // Now the words come from the slider's own valueText, the same for any level, so what is
        // shown and what is read have a single source and cannot differ.
        return Form{Section{Slider("delay", bind(model.level),
                                   {.minimum = 0, .maximum = 1, .valueText = [](double) { return QStringLiteral("20 seconds"); }})
                                .navigationKey("DELAY")}};
    });
    EXPECT_TRUE(passesSliderValueTextAudit(_host.get()));
}
