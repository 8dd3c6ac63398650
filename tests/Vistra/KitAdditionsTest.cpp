/*
 * Builds small view trees on the fixture's host and checks what the resulting widgets report:
 * state objects, picker swatches, sheets that let the application quit, and text held to a line
 * count. The hosted closures read the fixture's model, so a test that changes a field calls
 * settle() before it looks again, because the rebuild does not happen in the assignment. The
 * swatch test needs no host and works on the application palette alone. Rows are found through
 * inspect() by their navigation key, so each key used there must match one set in the tree.
 */
#include "VistraFixture.h"

#include "Vistra/StateObject.h"
#include "Vistra/WidgetSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QGuiApplication>
#include <QRadioButton>

using namespace Vistra;

namespace {
// Counts its own constructions and destructions in statics, so a test can tell a kept object from
// a replaced one even after the object is gone.
class Counter : public Platform::ObservableObject {
public:
    Counter() { ++made; }
    ~Counter() override { ++gone; }
    Platform::Published<int> count{this, 0};
    static inline int made = 0;
    static inline int gone = 0;
};

View counterRow() {
    // The first closure makes the object and the second builds content from it. The stepper works
    // in doubles while count is an int, so the binding converts both ways: 3.0 is stored as 3 and
    // read back as 3.0, and a fraction would be cut, 2.7 becoming 2.
    return StateObject<Counter>([] { return std::make_unique<Counter>(); },
                                [](Counter& c) {
                                    return Stepper("count", bind(c.count).map<double>([](const int& v) { return double(v); },
                                                                                       [](const double& d) { return int(d); }));
                                });
}
} // namespace

TEST_F(VistraTest, StateObjectIsMadeOnceKeptAcrossRebuildsAndGoesWithItsView) {
    // The statics outlive a single test, so they are zeroed before the host makes its first
    // Counter.
    Counter::made = Counter::gone = 0;
    host([&] { return Form{Section{counterRow().navigationKey("COUNT").absent(!model.showRow)}}; });
    auto row = inspect().row("COUNT");
    EXPECT_EQ(Counter::made, 1);
    ASSERT_TRUE(row.set(3));   // a key on the state view reaches its content
    settle();
    EXPECT_EQ(row.value(), QVariant(3.0));
    model.invert = true;       // a rebuild of the page keeps the object and its value
    settle();
    EXPECT_EQ(Counter::made, 1);
    EXPECT_EQ(row.value(), QVariant(3.0));

    model.showRow = false;
    settle();
    EXPECT_EQ(Counter::gone, 1);
    model.showRow = true;      // back: a new identity, a new object
    settle();
    EXPECT_EQ(Counter::made, 2);
    // Zero rather than 3 shows that nothing of the old object's count was carried over.
    EXPECT_EQ(inspect().row("COUNT").value(), QVariant(0.0));
}

TEST_F(VistraTest, StateObjectChangesRebuildTheTree) {
    Counter* counter = nullptr;
    host([&] {
        return StateObject<Counter>([] { return std::make_unique<Counter>(); },
                                    [&](Counter& c) {
                                        // Borrowed from the state view, which owns the object. The
                                        // pointer is good only while that view stays in the tree.
                                        counter = &c;
                                        return Text(verbatim(QString::number(c.count.get()))).navigationKey("SHOWN");
                                    });
    });
    ASSERT_NE(counter, nullptr);
    // This writes to the Counter and not to the fixture's model, so the text can reach "7" only if
    // the host also listens to the state object.
    counter->count = 7;
    settle();
    EXPECT_EQ(inspect().row("SHOWN").text(), "7");
}

TEST_F(VistraTest, PickerEntriesCarrySwatchesAndIdentifiers) {
    host([&] {
        return Form{Section{Picker("colour", bind(model.mode),
                                   {Option(verbatim("Plain"), 0),
                                    Option(verbatim("Red"), 1).withSwatch(Qt::red).withIdentifier("AX_RED")})
                                .navigationKey("P")
                                .pickerStyle(model.invert ? PickerStyle::RadioGroup : PickerStyle::Menu)}};
    });
    auto* combo = qobject_cast<QComboBox*>(inspect().row("P").control());
    ASSERT_NE(combo, nullptr);
    // An entry without a swatch has a null icon, not a blank one.
    EXPECT_TRUE(combo->itemIcon(0).isNull());
    EXPECT_FALSE(combo->itemIcon(1).isNull());
    EXPECT_EQ(combo->itemData(1, kPickerItemIdentifierRole).toString(), "AX_RED");

    model.invert = true;
    settle();
    // The new style uses another kind of control, so the row is looked up again and combo is not
    // touched after this point.
    auto radios = inspect().row("P").control()->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[1]->objectName(), "AX_RED");
    EXPECT_FALSE(radios[1]->icon().isNull());
}

TEST_F(VistraTest, SwatchIsDrawnInThePaletteOfTheMoment) {
    const QPalette saved = QGuiApplication::palette();
    const QColor fill(30, 120, 200);
    // Made once, before either palette is set. An icon painted at creation would give the same
    // frame twice and fail the last check.
    const QIcon icon = swatchIcon(fill);
    QImage drawn[2];
    for (int dark = 0; dark < 2; ++dark) {
        QPalette palette = saved;
        palette.setColor(QPalette::PlaceholderText, dark ? QColor(230, 230, 230) : QColor(20, 20, 20));
        QGuiApplication::setPalette(palette);
        drawn[dark] = icon.pixmap(QSize(24, 12)).toImage();
    }
    // Put back before the checks, since a failing ASSERT_EQ leaves the test at once and later
    // tests would inherit the changed palette.
    QGuiApplication::setPalette(saved);
    for (const QImage& image : drawn) {
        ASSERT_EQ(image.size(), QSize(24, 12));
        EXPECT_EQ(image.pixelColor(12, 6), fill);      // the colour itself, in either appearance
        // In a 24 by 12 image, (12, 6) is the middle and (0, 6) lies on the left edge, halfway
        // down.
        EXPECT_NE(image.pixelColor(0, 6), fill);       // a thin frame
    }
    EXPECT_NE(drawn[0].pixelColor(0, 6), drawn[1].pixelColor(0, 6));
}

TEST_F(VistraTest, ContentMayLetTheApplicationQuitWhileItsSheetIsOpen) {
    host([&] {
        return Form{Section{Text("x").sheet(bind(model.showSheet), [&] {
            return VStack{Text("inside"), Text("deep").presentationAllowsQuit().absent(model.locked)};
        })}};
    });
    model.showSheet = true;
    settle();
    EXPECT_TRUE(HostingWidget::openSheetsAllowQuit());
    // showSheet stays true, so the answer changes because of the content and not because the sheet
    // closed.
    model.locked = true;   // the view asking for it is gone
    settle();
    EXPECT_FALSE(HostingWidget::openSheetsAllowQuit());
}

// A text held to some lines is as tall as it needs up to those lines,
// however narrow, draws what is past them cut, and is read whole.
TEST_F(VistraTest, ATextHeldToTwoLinesIsAtMostTwoLinesHighAndReadWhole) {
    // 27 characters repeated 12 times, less the trailing space, make 323, far more than two lines
    // can hold at a width of 80.
    const QString text = QString(QStringLiteral("the phrase is here already ")).repeated(12).trimmed();
    host([text] {
        return VStack{Text(verbatim(text)).lineLimit(2).navigationKey("HELD"),
                      Text(verbatim(QStringLiteral("Short"))).lineLimit(2).navigationKey("SHORT")};
    });
    auto* held = qobject_cast<QLabel*>(inspect().row("HELD").widget());
    auto* shortOne = qobject_cast<QLabel*>(inspect().row("SHORT").widget());
    ASSERT_NE(held, nullptr);
    ASSERT_NE(shortOne, nullptr);
    const int line = held->fontMetrics().lineSpacing();
    const QMargins m = held->contentsMargins();
    // With a line spacing of 16 and no margins, the height must be above 16 and at most 32: the
    // text does wrap, but stops at its second line.
    EXPECT_LE(held->heightForWidth(80), 2 * line + m.top() + m.bottom());
    EXPECT_GT(held->heightForWidth(80), line + m.top() + m.bottom());
    EXPECT_LE(held->sizeHint().height(), 2 * line + m.top() + m.bottom());
    EXPECT_LE(shortOne->heightForWidth(400), line + m.top() + m.bottom());
    // The accessible name must be the whole string, even though the drawn text is cut.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(held)->text(QAccessible::Name), text);
    held->resize(80, held->heightForWidth(80));
    EXPECT_FALSE(held->grab().isNull());   // draws without a fault at a width that cuts it
}
