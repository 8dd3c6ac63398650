#include "VistraFixture.h"
#include "Vistra/Accessibility.h"
#include "Vistra/ShownName.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>

// A name too long for a row or an alert shows cut in the middle; whatever
// shows it (a classic button's title, an alert's sentence), it is read whole.
TEST_F(VistraTest, ANameShownCutIsReadWholeByTheLabelOrButtonShowingIt) {
    Vistra::answerAccessibility();
    const QString whole = QStringLiteral("Very long name ").repeated(20) + QStringLiteral("end");
    const QString cut = Vistra::shownName(whole);
    ASSERT_NE(cut, whole);
    QWidget window;
    auto* button = new QPushButton(cut, &window);
    auto* sentence = new QLabel(QStringLiteral("Delete “%1”?").arg(cut), &window);
    auto* plain = new QLabel(QStringLiteral("Short … text"), &window);
    window.show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), whole);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(sentence)->text(QAccessible::Name),
              QStringLiteral("Delete “%1”?").arg(whole));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(plain)->text(QAccessible::Name), QStringLiteral("Short … text"));
    EXPECT_EQ(button->text(), cut);   // still shown cut
}
