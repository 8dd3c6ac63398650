#include "VistraFixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

using namespace Vistra;

namespace {

// The names of the objects iface has the relation with.
QStringList relatedNames(QAccessibleInterface* iface, QAccessible::Relation relation) {
    QStringList names;
    if (!iface) return names;
    for (const auto& [other, kind] : iface->relations(relation))
        if (other && (kind & relation)) names << other->text(QAccessible::Name);
    return names;
}

} // namespace

// A label beside hosted classic content labels the widget the content takes
// the focus with, so a screen reader reads the label with the control.
TEST_F(VistraTest, LabeledContentLabelsTheFocusWidgetOfItsContent) {
    auto ownedCombo = std::make_unique<QComboBox>();
    QComboBox* combo = ownedCombo.get();
    combo->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    auto ownedBox = std::make_unique<QWidget>();   // a plain container: its button takes the focus
    QWidget* box = ownedBox.get();
    box->setFocusPolicy(Qt::NoFocus);
    auto* inner = new QPushButton(QStringLiteral("Gamma"), box);
    (new QVBoxLayout(box))->addWidget(inner);
    host([&] {
        return Form{Section{LabeledContent(verbatim("Modifier keys"), Hosted(combo)).navigationKey("POPUP_ROW"),
                            LabeledContent(verbatim("Inner button"), Hosted(box))}};
    });
    const struct {
        const char* label;
        QWidget* focusWidget;
    } cases[] = {{"Modifier keys", combo}, {"Inner button", inner}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QLabel* label = nullptr;
        for (QLabel* l : _host->findChildren<QLabel*>())
            if (l->text() == QLatin1String(c.label) && l->isVisible()) label = l;
        ASSERT_TRUE(label);
        EXPECT_EQ(label->buddy(), c.focusWidget);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(c.focusWidget);
        EXPECT_TRUE(relatedNames(control, QAccessible::Label).contains(QLatin1String(c.label)))
            << relatedNames(control, QAccessible::Label).join(u',').toStdString();
        const QStringList labelled = relatedNames(QAccessible::queryAccessibleInterface(label), QAccessible::Labelled);
        EXPECT_TRUE(labelled.contains(control->text(QAccessible::Name))) << labelled.join(u',').toStdString();
    }
    // The pop-up still reads its choice as its value.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Value), "Alpha");
}
