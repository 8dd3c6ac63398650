#include "VistraFixture.h"
#include "Vistra/Accessibility.h"
#include "Vistra/ShownName.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

// A name too long for a row or an alert shows cut in the middle; what shows
// it (a classic button's title, a label, an alert's sentence) is read with
// that name whole, even where another name cuts alike, and nothing else
// that happens to show the same cut text is read otherwise.
TEST_F(VistraTest, ANameShownCutIsReadWholeByWhatShowsIt) {
    Vistra::answerAccessibility();
    const QString start = QStringLiteral("Very long name ").repeated(10);
    const QString end = QStringLiteral(" and its end").repeated(5);
    const QString first = start + QStringLiteral("first") + end;
    const QString second = start + QStringLiteral("second") + end;
    const Vistra::ShownText firstShown = Vistra::shownName(first);
    const Vistra::ShownText secondShown = Vistra::shownName(second);
    ASSERT_TRUE(firstShown.isCut());
    ASSERT_EQ(firstShown.shown, secondShown.shown);   // cut alike

    QWidget window;
    auto* button = new QPushButton(&window);
    Vistra::showName(button, firstShown);
    auto* label = new QLabel(&window);
    Vistra::showName(label, secondShown);
    auto* plain = new QLabel(firstShown.shown, &window);   // the cut text, no name of its own
    const Vistra::ShownText sentence =
        secondShown.in([](const QString& name) { return QStringLiteral("Delete “%1”?").arg(name); });
    QMessageBox alert(&window);
    Vistra::showInAlert(alert, sentence, QStringLiteral("This cannot be undone."));
    window.show();
    const auto read = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(button->text(), firstShown.shown);   // still shown cut
    EXPECT_EQ(read(button), first);
    EXPECT_EQ(button->toolTip(), first);
    EXPECT_EQ(read(label), second);
    EXPECT_EQ(read(plain), firstShown.shown);
    EXPECT_EQ(alert.text(), sentence.shown);
    EXPECT_EQ(read(alert.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))), QStringLiteral("Delete “%1”?").arg(second));

    // A name short enough shows as it is, with no tooltip or name of its own.
    Vistra::showName(button, Vistra::shownName(QStringLiteral("Left button")));
    EXPECT_EQ(button->text(), QStringLiteral("Left button"));
    EXPECT_TRUE(button->toolTip().isEmpty());
    EXPECT_EQ(read(button), QStringLiteral("Left button"));
}
