/*
 * Exercises the input controls by hosting them in a form bound to one observable model, then
 * reading the built widgets back by navigation key. Data runs both ways: a value assigned to the
 * model reaches the widgets once the host has settled, and a value set through a row lands in the
 * model, where the picker's choice also becomes an undo step. A test that changes the model
 * therefore settles before it checks the result. Checks of position activate the host's layout
 * first, since geometry is read straight from the widgets.
 */
#include "ControlsFixture.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPColorLabel.h"
#include "Controls/BVPFontFamilyPicker.h"
#include "Controls/BVPNumberInputs.h"
#include "Controls/BVPTextField.h"
#include "Pages/HoverText/HoverTextNavKeys.h"
#include "Platform/Localization.h"
#include "Vistra/Vistra.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>

using namespace Vistra;

namespace {
// The fixture holds one of these and the host observes it, so a change to any of its values can
// refresh the rows, even a value that no row displays.
class InputModel : public Platform::ObservableObject {
public:
    Platform::Published<QString> family{this};
    Platform::Published<QString> text{this};
    // The font size test relies on this starting value being below its range of 12 to 400.
    Platform::Published<double> number{this, 10};
};

class InputsTest : public ControlsTest {
protected:
    // The row function is kept and called again at each rebuild, so locals it captures by
    // reference may be changed between rebuilds, and must be alive whenever one happens.
    void show(std::function<View()> row) {
        host([row] { return Form{Section{row()}}; }, {&model});
    }
    // Null when the row's control is not a double spin box.
    QDoubleSpinBox* spinOf(const QString& key) { return qobject_cast<QDoubleSpinBox*>(inspect().row(key).control()); }
    InputModel model;
};

const QString kFamilyKey = QStringLiteral("AX_HOVER_TEXT_FONT_FAMILY");
const QString kSizeKey = QStringLiteral("AX_HOVER_TEXT_FONT_SIZE");

// At most three families, fewer or none where the machine has fewer, so callers check for an empty
// list before using the first.
QStringList someFamilies() { return testFontFamilies().mid(0, 3); }
} // namespace

TEST_F(InputsTest, FontFamilyPickerListsDefaultThenFamiliesAndEachChoiceIsOneUndoStep) {
    const QStringList families = someFamilies();
    ASSERT_FALSE(families.isEmpty()) << "this machine has no fonts";
    model.family = families.first();
    show([&] {
        return BVPFontFamilyPicker{families, bind(model.family), HoverTextNavKeys::AX_HOVER_TEXT_FONT_FAMILY,
                                   "test.fontFamily", QStringLiteral("default-font")};
    });
    auto row = inspect().row(kFamilyKey);
    EXPECT_EQ(row.options(), QStringList{"Default"} + families);
    // A choice is set by its tag, not its title: the list shows "Default" while the model receives
    // "default-font".
    ASSERT_TRUE(row.set(QStringLiteral("default-font")));
    EXPECT_EQ(model.family.get(), "default-font");
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), "test.fontFamily");
    undo.undo();
    EXPECT_EQ(model.family.get(), families.first());
}

TEST_F(InputsTest, FontFamilyPickerWithoutDefaultStartsWithTheFirstFamily) {
    const QStringList families = someFamilies();
    ASSERT_FALSE(families.isEmpty());
    // Captured by reference below, as is the tag, so that emptying the list or giving a tag takes
    // effect at the next rebuild.
    QStringList given = families;
    std::optional<QString> tag;
    show([&] {
        return BVPFontFamilyPicker{given, bind(model.family), HoverTextNavKeys::AX_HOVER_TEXT_FONT_FAMILY,
                                   "test.fontFamily", tag};
    });
    auto row = inspect().row(kFamilyKey);
    EXPECT_EQ(row.options(), families);
    given.clear();   // no families: nothing, or only the default
    // The picker does not use this text; changing it only makes the host build the row again with
    // the emptied list.
    model.text = "rebuild";
    settle();
    EXPECT_TRUE(row.options().isEmpty());
    tag = QStringLiteral("default-font");
    model.text = "again";
    settle();
    EXPECT_EQ(row.options(), QStringList{"Default"});
}

TEST_F(InputsTest, MinutesInputWritesBackValuesOutsideItsBoundsClamped) {
    model.number = 30;
    show([&] {
        return BVPMinutesInput{"audio.timer", HoverTextNavKeys::AX_HOVER_TEXT_FONT_SIZE, {1, 60}, 1, bind(model.number)};
    });
    struct Case {
        double given, kept;
    };
    // One value above the range, one below and one inside. The order matters: the last leaves 45
    // in the model, which the checks after the loop read.
    for (const Case c : {Case{90, 60}, Case{0, 1}, Case{45, 45}}) {
        model.number = c.given;
        settle();
        EXPECT_EQ(model.number.get(), c.kept) << c.given;
    }
    auto* spin = spinOf(kSizeKey);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->text(), "45");
    EXPECT_EQ(spin->width(), 65);
    // Described as every stepper row: the unit text right after the number;
    // its value is read with a space between them.
    EXPECT_EQ(spin->accessibleDescription(), "audio.timer (45 minutes)");
    EXPECT_EQ(inspect().row(kSizeKey).accessibleValue(), "45 minutes");
    // The lower bound itself, so it is kept as given, and it takes the singular unit.
    model.number = 1;
    settle();
    EXPECT_EQ(spin->accessibleDescription(), "audio.timer (1 minute)");
    EXPECT_EQ(inspect().row(kSizeKey).accessibleValue(), "1 minute");
}

TEST_F(InputsTest, SecondsInputsHaveA65PointFieldAndFontSizeInputsThePlatformWidth) {
    // Both inputs share the model's number, 10, which lies inside the first range and outside the
    // second.
    show([&] {
        return VStack{
            BVPSecondsInput{BVPStepperWithUnit("delay", HoverTextNavKeys::AX_HOVER_TEXT_MODIFIER, bind(model.number),
                                               {0, 60}, 0.25, "global.unit.seconds", 2)},
            BVPFontSizeInput{BVPStepperWithUnit("size", HoverTextNavKeys::AX_HOVER_TEXT_FONT_SIZE, bind(model.number),
                                                {12, 400}, 1, "global.unit.fontSize.point", 0)}};
    });
    // Equal minimum and maximum widths make the field fixed at 65; the font size field keeps Qt's
    // default maximum, meaning no limit was set.
    EXPECT_EQ(spinOf("AX_HOVER_TEXT_MODIFIER")->minimumWidth(), 65);
    EXPECT_EQ(spinOf("AX_HOVER_TEXT_MODIFIER")->maximumWidth(), 65);
    EXPECT_EQ(spinOf(kSizeKey)->maximumWidth(), QWIDGETSIZE_MAX);
    // 10 lies below the range: the value in force, shown and said as it is.
    EXPECT_EQ(spinOf(kSizeKey)->text(), "10");
    EXPECT_EQ(spinOf(kSizeKey)->accessibleDescription(), "size (10 pt)");
}

TEST_F(InputsTest, ColorLabelIsAPickerEntryWithASwatchAndItsIdentifier) {
    show([&] {
        return Picker("colour", bind(model.text),
                      {BVPColorLabel("global.custom", QColor(200, 40, 40), "AX_CUSTOM_COLOR").option(QStringLiteral("c"))})
            .navigationKey("PICKER");
    });
    auto* combo = qobject_cast<QComboBox*>(inspect().row("PICKER").control());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemText(0), "Custom");
    EXPECT_EQ(combo->itemData(0, kPickerItemIdentifierRole).toString(), "AX_CUSTOM_COLOR");

    // The swatch is drawn when shown, in the appearance of that moment.
    const QPalette saved = QGuiApplication::palette();
    // The same icon is rendered under two palettes that differ only in placeholder text colour.
    QImage light, dark;
    for (QImage* image : {&light, &dark}) {
        QPalette palette = saved;
        palette.setColor(QPalette::PlaceholderText, image == &light ? QColor(40, 40, 40) : QColor(220, 220, 220));
        QGuiApplication::setPalette(palette);
        *image = combo->itemIcon(0).pixmap(QSize(24, 12)).toImage();
    }
    // The palette belongs to the whole application, so it is put back before anything is checked.
    QGuiApplication::setPalette(saved);
    // The centre of the 24 by 12 image has the swatch's own colour in both appearances, while the
    // corner pixel must differ, which shows that the second image was not reused from the first.
    EXPECT_EQ(light.pixelColor(12, 6), QColor(200, 40, 40));
    EXPECT_EQ(dark.pixelColor(12, 6), QColor(200, 40, 40));
    EXPECT_NE(light.pixelColor(0, 0), dark.pixelColor(0, 0));
}

TEST_F(InputsTest, TextFieldShowsItsViewsUnderTheTitleAndWritesEachEdit) {
    show([&] {
        return BVPTextField{{Text("rtt.relayNumber.desc").navigationKey("DESC")},
                            bind(model.text),
                            HoverTextNavKeys::AX_HOVER_TEXT_MODIFIER,
                            "rtt.relayNumber",
                            "rtt.relayNumber.placeholder"};
    });
    auto row = inspect().row("AX_HOVER_TEXT_MODIFIER");
    auto* edit = qobject_cast<QLineEdit*>(row.control());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->placeholderText(), Platform::localized("rtt.relayNumber.placeholder"));
    EXPECT_EQ(row.text(), Platform::localized("rtt.relayNumber"));
    ASSERT_TRUE(row.set(QStringLiteral("555")));
    EXPECT_EQ(model.text.get(), "555");

    // Brings the geometry up to date before positions are read.
    _host->layout()->activate();
    QLabel* title = nullptr;
    for (auto* label : row.widget()->findChildren<QLabel*>())
        if (label->text() == Platform::localized("rtt.relayNumber")) title = label;
    ASSERT_NE(title, nullptr);
    QWidget* desc = inspect().row("DESC").widget();
    // Positions are relative to each widget's parent, so these comparisons hold only while the
    // title and the description share one.
    EXPECT_EQ(desc->x(), title->x());
    // QRect's bottom is the last row inside the rectangle, hence the extra 1: a title at 0 with
    // height 16 has bottom 15, and a description at 26 gives 26 - 15 - 1 = 10.
    EXPECT_EQ(desc->y() - title->geometry().bottom() - 1, 10);
}

TEST_F(InputsTest, ClassicControlIsHostedAsItIs) {
    // Lives on the stack, so the host must let go of it without deleting it, and before this test
    // returns.
    QComboBox classic;
    classic.addItems({"one", "two"});
    show([&] {
        return VerticalStackLabeledContentStyle(
            LabeledContent("sample.fieldLabel",
                           View(BVPClassicViewRepresentable{&classic}).navigationKey("CLASSIC")));
    });
    auto row = inspect().row("CLASSIC");
    EXPECT_EQ(row.control(), &classic);
    EXPECT_EQ(classic.count(), 2);
    _host->layout()->activate();
    QLabel* label = nullptr;
    for (auto* l : _host->findChildren<QLabel*>())
        if (l->text() == "sample.fieldLabel") label = l;
    ASSERT_NE(label, nullptr);
    // Both points are mapped to the host because the label and the control may have different
    // parents.
    EXPECT_LT(label->mapTo(_host.get(), QPoint()).y(), classic.mapTo(_host.get(), QPoint()).y());
    EXPECT_EQ(label->mapTo(_host.get(), QPoint()).x(), classic.mapTo(_host.get(), QPoint()).x());
    _host.reset();   // handed back, not deleted
    EXPECT_EQ(classic.count(), 2);
}
