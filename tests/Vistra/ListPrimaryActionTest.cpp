#include "VistraFixture.h"

#include "Support/MouseInput.h"

#include <QKeyEvent>
#include <QListWidget>

using namespace Vistra;

TEST_F(VistraTest, ListPrimaryActionRunsOnReturnDoubleClickAndPress) {
    const QStringList items{"a", "b"};
    QString selected;
    std::vector<QStringList> runs;
    bool withAction = true;
    Binding<QString> selection([&] { return selected; }, [&](const QString& s) { selected = s; });
    host([&] {
        List list = List(ForEach(items, [](const QString& s) { return s; },
                                 [](const QString& s) { return Text(verbatim(s)); }))
                        .selection(selection);
        if (withAction) list = list.primaryAction([&](const QStringList& ids) { runs.push_back(ids); });
        return list.navigationKey("LIST");
    });
    auto list = inspect().row("LIST");
    auto* widget = qobject_cast<QListWidget*>(list.control());
    ASSERT_TRUE(widget);

    const auto key = [widget](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(widget, &press);
        return press.isAccepted();
    };
    EXPECT_TRUE(key(Qt::Key_Return));   // kept by the list, none selected
    EXPECT_FALSE(key(Qt::Key_Return, Qt::ControlModifier));
    ASSERT_TRUE(list.set(QStringLiteral("b")));
    settle();
    EXPECT_TRUE(key(Qt::Key_Enter, Qt::KeypadModifier));
    doubleClickAt(widget->viewport(), widget->visualItemRect(widget->item(0)).center());
    EXPECT_TRUE(list.press());
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], QStringList());
    EXPECT_EQ(runs[1], QStringList{"b"});
    EXPECT_EQ(runs[2], QStringList{"a"});  // the double click selected its row first
    EXPECT_EQ(runs[3], QStringList{"a"});

    withAction = false;
    _host->rebuildNow();
    EXPECT_FALSE(list.press());
    key(Qt::Key_Return);
    EXPECT_EQ(runs.size(), 4u);
}
