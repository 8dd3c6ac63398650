/*
 * Hosts pickers, sliders, steppers, a text field, a markdown text and a button in real Qt widgets,
 * and checks that what they show agrees with the values they are bound to. Apart from the one on
 * standardMarks, the tests give host() a closure that builds the view, find a row by its
 * navigation key, then drive it through the row (set, press) or through the Qt widget itself.
 * Changes made from the model side are followed by settle() before the widgets are read. Values
 * held in test locals change unnoticed by the model, so those tests also write a model property to
 * bring about a rebuild. The default QLocale is shared by the whole process, so tests that change
 * it put the C locale back.
 */
#include "VistraFixture.h"
#include "Vistra/WidgetSupport.h"

#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

#include <cmath>
#include <limits>

using namespace Vistra;

namespace {
// Serves as a picker tag that is neither a number nor a string, to show that tags need only fit in
// a QVariant.
enum class Style { Full, Split, Window };
} // namespace
// Lets a Style travel inside a QVariant, which is how row.set() and row.value() carry tags. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Style)

TEST_F(VistraTest, PopUpPickerListsOptionsInOrderAndWritesTheChosenTag) {
    // The tags deliberately differ from the positions: Split is second but has tag 2, Window is
    // third but has tag 1. Code that mixed up index and tag would select the wrong entry below.
    host([&] {
        return Form{Section{Picker("sample.pickerTitle", bind(model.mode),
                                   {Option(verbatim("Full"), 0), Option(verbatim("Split"), 2), Option(verbatim("Window"), 1),
                                    PickerSeparator(), Option(verbatim("Off"), 9, /*disabled*/ true)})
                                .navigationKey("STYLE")}};
    });
    auto row = inspect().row("STYLE");
    // The separator is not among the options, while the disabled entry is still listed.
    EXPECT_EQ(row.options(), QStringList({"Full", "Split", "Window", "Off"}));
    EXPECT_EQ(row.value(), QVariant(0));
    auto* combo = qobject_cast<QComboBox*>(row.control());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Full");
    // Named by its title (not by its entry, as Qt's own interface would on
    // this platform), read with its entry as value, and labelled by its title.
    EXPECT_EQ(row.accessibleName(), "sample.pickerTitle");
    EXPECT_EQ(row.accessibleValue(), "Full");
    // Asks which interfaces act as a label for the combo box. Exactly one is expected, so a second
    // label attached to the same control fails the test as well.
    auto relations = QAccessible::queryAccessibleInterface(combo)->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations[0].first->text(QAccessible::Name), "sample.pickerTitle");

    // Tag 2 means Split, at index 1. The model can be read straight after set(), with no settle()
    // between; only changes coming from the model need one.
    EXPECT_TRUE(row.set(2));
    EXPECT_EQ(model.mode.get(), 2);
    EXPECT_FALSE(row.set(9));   // disabled option
    EXPECT_FALSE(row.set(5));   // no such option
    // Neither refused set() may leave a trace: the model still holds the last accepted tag.
    EXPECT_EQ(model.mode.get(), 2);

    model.mode = 1;   // from the model
    settle();
    EXPECT_EQ(combo->currentText(), "Window");
}

// A list that grows while shown (applications as they are read) gains its
// new entries in their places; one that changes otherwise is listed anew.
// Either way each row holds its entry and the pop-up asks for the width
// its entries ask for.
TEST_F(VistraTest, APopUpWhoseEntriesGrowKeepsEachEntryOnItsRow) {
    // A filled pixmap gives a QIcon that is certainly not null, so the isNull() check further down
    // tells an entry that kept its icon from one that lost it.
    QImage drawn(16, 16, QImage::Format_ARGB32);
    drawn.fill(Qt::red);
    const QIcon image(QPixmap::fromImage(drawn));
    std::vector<PickerItem> entries;
    const auto entry = [&](const QString& title, int tag) {
        // The title doubles as identifier, so rows() prints such an entry as "Mail/Mail". Entries
        // made with plain Option have no identifier and print as "All/".
        return Option(verbatim(title), tag).withIdentifier(title).withIcon(image);
    };
    // The closure captures entries by reference, so every rebuild reads the list as it stands at
    // that moment.
    host([&] { return View(Picker(verbatim("Application"), bind(model.mode), entries)).navigationKey("APP"); });
    // Replacing the vector tells nobody. Appending "+" makes the name differ from the last one
    // each time, and that model change is what brings the new list to the screen.
    const auto relist = [&](std::vector<PickerItem> now) {
        entries = std::move(now);
        model.name = model.name.get() + "+";
        settle();
    };
    // Prints each combo row as text/identifier. A separator takes up a row of its own in a
    // QComboBox and comes out as "/", so the indexes used below count it.
    const auto rows = [&](QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i) + "/" + combo->itemData(i, kPickerItemIdentifierRole).toString();
        return out;
    };
    relist({Option(verbatim("All"), 0), PickerSeparator(), entry("Mail", 2), entry("Notes", 4)});
    // This pointer is used through both later relists, so the entries have to change inside the
    // same combo box; a replaced widget would leave it dangling.
    auto* combo = qobject_cast<QComboBox*>(inspect().row("APP").control());
    ASSERT_NE(combo, nullptr);
    // Notes is chosen while it sits at row 3. After the list grows it sits at row 5, and the
    // selection must have followed the entry, not the row number.
    model.mode = 4;
    settle();
    // Adds entries before, between and after the old ones: Atlas ahead of Mail, Maps between Mail
    // and Notes, Zed at the end.
    relist({Option(verbatim("All"), 0), PickerSeparator(), entry("Atlas", 1), entry("Mail", 2),
            Option(verbatim("Maps"), 3, /*disabled*/ true), entry("Notes", 4), entry("Zed", 5)});
    EXPECT_EQ(rows(combo), (QStringList{"All/", "/", "Atlas/Atlas", "Mail/Mail", "Maps/", "Notes/Notes", "Zed/Zed"}));
    EXPECT_EQ(combo->currentText(), "Notes");
    EXPECT_FALSE(combo->itemIcon(2).isNull());
    // Row 4 is Maps, counting All 0, separator 1, Atlas 2, Mail 3. The disabled flag must arrive
    // with an inserted entry, too, and set(3) must then be refused.
    EXPECT_FALSE(qobject_cast<QStandardItemModel*>(combo->model())->item(4)->isEnabled());
    EXPECT_FALSE(inspect().row("APP").set(3));
    ASSERT_TRUE(inspect().row("APP").set(5));
    EXPECT_EQ(model.mode.get(), 5);
    EXPECT_EQ(combo->currentText(), "Zed");
    // The qualified call skips the override in the combo's own class and gives Qt's plain measure.
    // The control's hint must equal that measure after cappedForText, so a width remembered from
    // the shorter list would show up here.
    QSize asked = combo->QComboBox::sizeHint();   // the pop-up's own measure of every entry
    EXPECT_EQ(combo->sizeHint(), cappedForText(asked, combo));

    // Zed now precedes Mail and the separator is gone, so this is not a matter of inserting rows.
    // The model still holds tag 5, which makes Zed current at row 1.
    relist({Option(verbatim("All"), 0), entry("Zed", 5), entry("Mail", 2)});   // reordered: listed anew
    EXPECT_EQ(rows(combo), (QStringList{"All/", "Zed/Zed", "Mail/Mail"}));
    EXPECT_EQ(combo->currentText(), "Zed");
    asked = combo->QComboBox::sizeHint();
    EXPECT_EQ(combo->sizeHint(), cappedForText(asked, combo));
}

TEST_F(VistraTest, PickerTagsMayBeOfAnyTypeAndStylesComeFromTheEnvironment) {
    Style style = Style::Split;
    // Getter and setter work on the local variable, so the test sees at once what the control
    // wrote. The tag type stays Style all the way through.
    Binding<Style> selection(&model, [&] { return style; }, [&](const Style& s) { style = s; });
    host([&] {
        // The style is chosen inside the closure, so flipping model.invert changes it on the next
        // rebuild.
        return Form{Section{Picker("style", selection,
                                   {Option(verbatim("Full"), Style::Full), Option(verbatim("Split"), Style::Split),
                                    Option(verbatim("Window"), Style::Window)})
                                .navigationKey("P")
                                .pickerStyle(model.invert ? PickerStyle::Segmented : PickerStyle::RadioGroup)}};
    });
    auto row = inspect().row("P");
    // The radio buttons are expected in option order, so index 1 is Split and index 2 is Window.
    auto radios = row.control()->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    EXPECT_TRUE(radios[1]->isChecked());
    radios[2]->click();   // the user's path
    EXPECT_EQ(style, Style::Window);
    EXPECT_TRUE(row.set(QVariant::fromValue(Style::Full)));
    EXPECT_EQ(style, Style::Full);

    model.invert = true;   // another style: the control is replaced
    settle();
    // The row handle from before the switch is asked again and must lead to the new control. The
    // old radio buttons, and any pointers to them, are not used past this point.
    EXPECT_TRUE(row.control()->findChildren<QRadioButton*>().isEmpty());
    EXPECT_EQ(row.value().value<Style>(), Style::Full);
    EXPECT_TRUE(row.set(QVariant::fromValue(Style::Split)));
    EXPECT_EQ(style, Style::Split);
}

TEST_F(VistraTest, ContinuousSliderKeepsExactValuesAndSteppedSliderSnaps) {
    double stepped = 3;
    Binding<double> steppedBinding(&model, [&] { return stepped; }, [&](const double& v) { stepped = v; });
    // The two sliders differ in having a step. Contrast has none and must keep 0.37 as given;
    // speed has step 1 and must land on whole numbers. The 0.5 mark of contrast has no label text.
    host([&] {
        return Form{Section{
            Slider("sample.display.contrast", bind(model.level).undoable("sample.display.contrast"),
                   {.minimum = 0, .maximum = 1, .marks = {{0, "sample.display.contrast.normal"}, {0.5, {}}, {1, "sample.display.contrast.maximum"}}})
                .navigationKey("CONTRAST"),
            Slider("speed", steppedBinding, {.minimum = 0, .maximum = 10, .step = 1, .marks = {{4, "speed.default"}}})
                .navigationKey("SPEED"),
        }};
    });
    auto contrast = inspect().row("CONTRAST");
    EXPECT_DOUBLE_EQ(contrast.value().toDouble(), 0.5);
    EXPECT_TRUE(contrast.set(0.37));
    EXPECT_DOUBLE_EQ(model.level.get(), 0.37);
    // One set() through an undoable binding makes one undo entry.
    EXPECT_EQ(undo.count(), 1);
    EXPECT_TRUE(contrast.set(4.0));   // clamped into range
    EXPECT_DOUBLE_EQ(model.level.get(), 1.0);
    auto labels = contrast.widget()->findChildren<QLabel*>();
    QStringList texts;
    for (auto* l : labels) texts << l->text();
    EXPECT_TRUE(texts.contains("sample.display.contrast.normal"));
    EXPECT_TRUE(texts.contains("sample.display.contrast.maximum"));

    auto speed = inspect().row("SPEED");
    // With steps of 1 from 0, the value 6.4 lands on 6.
    EXPECT_TRUE(speed.set(6.4));
    EXPECT_DOUBLE_EQ(stepped, 6.0);
    auto* slider = qobject_cast<QSlider*>(speed.control());
    // A stepped slider's positions count steps: (10 - 0) / 1 gives a maximum of 10. One single
    // step therefore moves the value from 6 to 7.
    EXPECT_EQ(slider->maximum(), 10);
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);   // the keyboard's step
    EXPECT_DOUBLE_EQ(stepped, 7.0);
    // A stepped slider's mark label stands under its step, not at the start.
    QLabel* mark = nullptr;
    for (auto* l : speed.widget()->findChildren<QLabel*>())
        if (l->text() == "speed.default") mark = l;
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->isVisibleTo(speed.widget()));
    // Going through global coordinates compares the label with the slider without relying on one
    // being the parent of the other.
    const int centre = slider->mapFromGlobal(mark->mapToGlobal(mark->rect().center())).x();
    // The mark at 4 on a range of 0 to 10 belongs at about 40% of the width. The bounds of 30% and
    // 50% leave room for the handle and the slider's margins.
    EXPECT_GT(centre, slider->width() * 3 / 10);
    EXPECT_LT(centre, slider->width() * 5 / 10);
}

// Each value a drag writes is its own undo step.
TEST_F(VistraTest, SliderDragIsAnUndoStepPerWrite) {
    host([&] { return Form{Section{Slider("sample.display.contrast", bind(model.level).undoable("sample.display.contrast")).navigationKey("C")}}; });
    auto* slider = qobject_cast<QSlider*>(inspect().row("C").control());
    // Holding the slider down makes the following setValue() calls arrive as a drag. With no range
    // given, positions run in thousandths: 600, 700 and 800 write 0.6, 0.7 and 0.8.
    slider->setSliderDown(true);
    slider->setValue(600);
    slider->setValue(700);
    slider->setValue(800);
    slider->setSliderDown(false);
    EXPECT_DOUBLE_EQ(model.level.get(), 0.8);
    EXPECT_EQ(undo.count(), 3);
    undo.undo();
    EXPECT_DOUBLE_EQ(model.level.get(), 0.7);
    // After one undo the next step to undo is the second write, while text(2) belongs to the
    // third, so this holds only if the writes share one undo text.
    EXPECT_EQ(undo.undoText(), undo.text(2));
}

TEST_F(VistraTest, StandardMarksDivideTheRangeInSix) {
    // Six equal parts need seven marks, both ends included. From -1 to 1 each part is 1/3 wide, so
    // mark 2 is -1 + 2/3 = -1/3, which a double cannot hold exactly; hence the tolerance there.
    auto marks = standardMarks(-1, 1);
    ASSERT_EQ(marks.size(), 7u);
    EXPECT_DOUBLE_EQ(marks[0].value, -1);
    EXPECT_NEAR(marks[2].value, -1.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(marks[3].value, 0);
    EXPECT_DOUBLE_EQ(marks[6].value, 1);
}

TEST_F(VistraTest, StepperShowsLocaleDigitsAndUnit) {
    // German writes the decimal separator as a comma, so 0.5 with two digits must read "0,50".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    host([&] {
        return Form{Section{Stepper("seconds", bind(model.level),
                                    {.minimum = 0, .maximum = 60, .step = 0.25, .digits = 2, .fieldWidth = 65,
                                     .unit = "global.unit.seconds"})
                                .navigationKey("S")}};
    });
    auto row = inspect().row("S");
    auto* spin = qobject_cast<QDoubleSpinBox*>(row.control());
    EXPECT_EQ(spin->text(), "0,50");
    EXPECT_EQ(spin->width(), 65);
    // One step of 0.25 takes the starting 0.5 to 0.75.
    spin->stepUp();
    EXPECT_DOUBLE_EQ(model.level.get(), 0.75);
    EXPECT_TRUE(row.set(90.0));   // clamped
    EXPECT_DOUBLE_EQ(model.level.get(), 60.0);
    // Only direct children of the row's widget count, so a label buried deeper inside the control
    // would not satisfy this check.
    EXPECT_TRUE(row.widget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) != nullptr);
    QLocale::setDefault(QLocale::c());
}

TEST_F(VistraTest, TextFieldShowsPromptAndWritesItsBinding) {
    host([&] { return Form{Section{TextField("name", bind(model.name), verbatim("Type a name")).navigationKey("N")}}; });
    auto row = inspect().row("N");
    auto* edit = qobject_cast<QLineEdit*>(row.control());
    EXPECT_EQ(edit->placeholderText(), "Type a name");
    // Covers both directions: set() writes through to the model, then a model change has to reach
    // the field.
    EXPECT_TRUE(row.set(QStringLiteral("Ada")));
    EXPECT_EQ(model.name.get(), "Ada");
    model.name = QStringLiteral("Grace");
    settle();
    EXPECT_EQ(row.value().toString(), "Grace");
}

TEST_F(VistraTest, MarkdownTextSendsLinksToItsHandler) {
    QString opened;
    host([&] {
        return Form{Section{Text::markdown(verbatim("Read [more](help:anchor=zoom) here"))
                                .onOpenLink([&](const QString& url) { opened = url; return true; })
                                .navigationKey("T")}};
    });
    // Pressing a text row follows its link, and the handler receives the target exactly as written
    // in the markdown.
    EXPECT_TRUE(inspect().row("T").press());
    EXPECT_EQ(opened, "help:anchor=zoom");
    // The row is found by its markdown source, not by the text as rendered.
    EXPECT_TRUE(inspect().rowWithText("Read [more](help:anchor=zoom) here").exists());
}

TEST_F(VistraTest, ButtonPressRunsItsCurrentAction) {
    int pressed = 0;
    // n is captured by value when the closure is built, so each rebuild makes an action with its
    // own n. With mode 0 a press adds 1; with mode 9 it adds 10, giving 11. Had the first closure
    // stayed connected, the total would be 2.
    host([&] { return Form{Section{Button("global.button.ok", [&, n = model.mode.get()] { pressed += n + 1; }).navigationKey("B")}}; });
    auto row = inspect().row("B");
    EXPECT_EQ(row.accessibleName(), "OK");
    EXPECT_EQ(row.accessibleRole(), int(QAccessible::Button));
    EXPECT_TRUE(row.press());
    EXPECT_EQ(pressed, 1);
    model.mode = 9;   // the rebuilt closure is the one that runs
    settle();
    EXPECT_TRUE(row.press());
    EXPECT_EQ(pressed, 11);
}

TEST_F(VistraTest, StepperFollowsALocaleChangeAtOnce) {
    // Puts the C locale back whichever way the test body is left, since the destructor runs at
    // scope exit.
    struct Restore {
        ~Restore() { QLocale::setDefault(QLocale::c()); }
    } restore;
    QLocale::setDefault(QLocale::c());
    host([&] { return Form{Section{Stepper("seconds", bind(model.level), {.maximum = 60, .step = 0.25, .digits = 2}).navigationKey("S")}}; });
    auto* spin = qobject_cast<QDoubleSpinBox*>(inspect().row("S").control());
    EXPECT_EQ(spin->text(), "0.50");
    // QLocale::setDefault() alone notifies no widget. The event sent to the application object is
    // what lets the stepper react without a rebuild.
    auto changeLocale = [](QLocale::Language language, QLocale::Territory territory) {
        QLocale::setDefault(QLocale(language, territory));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);   // what the desktop sends
    };
    // Taken before the change so that the new text can be credited to the event and not to a
    // rebuild.
    const int rebuilds = _host->rebuildCount();
    changeLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(spin->text(), "0,50");
    EXPECT_EQ(_host->rebuildCount(), rebuilds);   // no rebuild needed
    EXPECT_DOUBLE_EQ(model.level.get(), 0.5);     // and nothing written

    // A rebuild under a locale set without telling the widgets shows it too;
    // the next change still arrives at once.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    _host->rebuildNow();
    EXPECT_EQ(spin->text(), "0.50");
    changeLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(spin->text(), "0,50");
    spin->stepUp();
    // The German text and the number stay in step: the field shows "0,75" while the model holds
    // 0.75.
    EXPECT_EQ(spin->text(), "0,75");
    EXPECT_DOUBLE_EQ(model.level.get(), 0.75);
    changeLocale(QLocale::C, QLocale::AnyTerritory);
}

// A stored number outside a slider's range, or not a number at all, shows
// its handle at the nearest end of the range; its value text says the value
// in force where it can be written plainly (25 s: what a forced value is). A
// stepper shows and names such a value as it is. Nothing is written back
// until the user changes the value.
TEST_F(VistraTest, StoredValuesOutOfRangeShowWithinItAndAreLeftAsStored) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One stored value with what each control makes of it. For 25 the slider's handle stands at 10
    // but its text says "25 s", and the stepper shows 25; for 1e308 everything falls back to the
    // maximum, 10.
    struct Case {
        double stored;
        double shown;
        const char* sliderText;
        // Also the value that both controls report to accessibility, not just the stepper's text.
        double stepperShows;
    };
    const Case cases[] = {{1e308, 10, "10 s", 10}, {-1e300, 2, "2 s", 2},  {inf, 10, "10 s", 10},
                          {-inf, 2, "2 s", 2},     {nan, 2, "2 s", 2},     {25, 10, "25 s", 25},
                          {-7, 2, "-7 s", -7},     {1e10, 10, "10 s", 10}};
    double stored = 0;
    int writes = 0;
    // Counting the writes catches a control that stores its corrected value, even if it happened
    // to write the same number back.
    const Binding<double> value(&model, [&stored] { return stored; }, [&stored, &writes](const double& v) {
        stored = v;
        ++writes;
    });
    host([&] {
        return View(VStack{
            View(Slider(verbatim("Level"), value, {.minimum = 2, .maximum = 10, .step = 1,
                                                   .valueText = [](double v) { return QString::number(v) + " s"; }}))
                .navigationKey("SLIDER"),
            View(Stepper(verbatim("Count"), value, {.minimum = 2, .maximum = 10})).navigationKey("STEPPER")});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        stored = c.stored;
        // The stored local is not observed, and model.level is bound to neither control; it is
        // changed only so that both read the binding again.
        model.level = model.level.get() + 1;   // a rebuild
        settle();
        for (const char* key : {"SLIDER", "STEPPER"}) {
            SCOPED_TRACE(key);
            const bool slider = QString::fromLatin1(key) == QLatin1String("SLIDER");
            const double shown = slider ? c.shown : c.stepperShows;
            const Row row = inspect().row(QString::fromLatin1(key));
            EXPECT_DOUBLE_EQ(row.value().toDouble(), shown);
            QAccessibleValueInterface* read = QAccessible::queryAccessibleInterface(row.control())->valueInterface();
            ASSERT_TRUE(read);
            // Read as the value its text says, within a range that reaches it.
            EXPECT_DOUBLE_EQ(read->currentValue().toDouble(), c.stepperShows);
            // The reported range stretches to take in the value: 25 gives 2 to 25, -7 gives -7 to
            // 10, and a value inside leaves it at 2 to 10.
            EXPECT_DOUBLE_EQ(read->minimumValue().toDouble(), std::min(2.0, c.stepperShows));
            EXPECT_DOUBLE_EQ(read->maximumValue().toDouble(), std::max(10.0, c.stepperShows));
            if (slider) {
                EXPECT_EQ(row.accessibleValue(), c.sliderText);
                EXPECT_EQ(shownValueText(row.control()), c.sliderText);
            } else {
                EXPECT_EQ(qobject_cast<QDoubleSpinBox*>(row.control())->text(), QString::number(shown));
                EXPECT_TRUE(row.accessibleValue().startsWith(QString::number(shown))) << row.accessibleValue().toStdString();
            }
        }
        // Slider positions count from the minimum in steps of 1, so a shown 10 is position 8 and a
        // shown 2 is position 0.
        EXPECT_EQ(qobject_cast<QSlider*>(inspect().row("SLIDER").control())->value(), int(c.shown) - 2);
        // The counter is not reset between cases, so a single write in any of them fails this one
        // and those after it.
        EXPECT_EQ(writes, 0);
        // NaN is unequal even to itself, so that case needs isnan() where the others compare
        // directly.
        EXPECT_TRUE(std::isnan(c.stored) ? std::isnan(stored) : stored == c.stored);
    }

    // The user's change is written, within the range.
    stored = 1e308;
    model.level = model.level.get() + 1;
    settle();
    EXPECT_TRUE(inspect().row("SLIDER").set(4));
    EXPECT_EQ(stored, 4);

    // A step or a typed number from a value past the range is written
    // within it, and shown so.
    for (const double past : {25.0, -7.0}) {
        SCOPED_TRACE(past);
        stored = past;
        model.level = model.level.get() + 1;
        settle();
        auto* spin = qobject_cast<QDoubleSpinBox*>(inspect().row("STEPPER").control());
        // Steps towards the range from outside it. One step down from 25 must give the maximum 10,
        // not 24 or so, and one step up from -7 must give the minimum 2.
        spin->stepBy(past > 10 ? -1 : 1);
        EXPECT_EQ(stored, past > 10 ? 10 : 2);
        settle();
        EXPECT_EQ(spin->text(), QString::number(stored));
    }
    stored = 25;
    model.level = model.level.get() + 1;
    settle();
    auto* spin = qobject_cast<QDoubleSpinBox*>(inspect().row("STEPPER").control());
    auto* typed = spin->findChild<QLineEdit*>();
    typed->selectAll();
    // 17 lies between the maximum 10 and the stored 25, so it would slip through if typed numbers
    // were checked against a range stretched to the stored value.
    typed->insert(QStringLiteral("17"));
    // Takes over the typed text at once, as Return or losing the focus otherwise would.
    spin->interpretText();
    EXPECT_EQ(stored, 10);
}

// A stored choice none of a picker's options holds (a font this machine
// lacks, a mode number no version wrote) shows as itself, first, in every
// picker style, and stays as stored; once the user picks an option it is
// gone. A number too long to read shows as "Other"; no choice at all (an
// empty text) shows none.
TEST_F(VistraTest, AChoiceNoOptionHoldsShowsAsItselfAndIsLeftAsStored) {
    QVariant stored = QStringLiteral("zz-QQ");
    int writes = 0;
    const Binding<QVariant> choice(&model, [&stored] { return stored; }, [&stored, &writes](const QVariant& v) {
        stored = v;
        ++writes;
    });
    // Both pickers share these options and one binding, so a choice made in either has to show in
    // the other.
    const std::vector<PickerItem> options{Option(verbatim("English"), QStringLiteral("en-GB")),
                                          Option(verbatim("French"), QStringLiteral("fr-FR"))};
    host([&] {
        return View(VStack{View(Picker(verbatim("Language"), choice, options)).navigationKey("MENU"),
                           View(Picker(verbatim("Language"), choice, options))
                               .pickerStyle(PickerStyle::RadioGroup)
                               .navigationKey("RADIO")});
    });
    // Gives the text only if the first entry is the chosen one, and "entry N" otherwise. A stored
    // choice that is shown but listed in the wrong place therefore fails the comparison.
    const auto shown = [&](const char* key) {
        const Row row = inspect().row(QString::fromLatin1(key));
        if (auto* popUp = qobject_cast<QComboBox*>(row.control()))
            return popUp->currentIndex() == 0 ? popUp->currentText() : QStringLiteral("entry %1").arg(popUp->currentIndex());
        const auto radios = row.control()->findChildren<QRadioButton*>();
        QString checked = QStringLiteral("none");
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked()) checked = i == 0 ? radios[i]->text() : QStringLiteral("entry %1").arg(i);
        return checked;
    };
    struct Case {
        QVariant stored;
        QString shown;
    };
    const Case cases[] = {{QStringLiteral("zz-QQ"), QStringLiteral("zz-QQ")},
                          {QVariant(7301), QStringLiteral("7301")},
                          // Too long to read as it is stored: neither a raw number nor nothing.
                          {QVariant::fromValue(std::numeric_limits<qlonglong>::max()), QStringLiteral("Other")},
                          {QString(), QStringLiteral("none")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        stored = c.stored;
        model.level = model.level.get() + 1;   // a rebuild
        settle();
        for (const char* key : {"MENU", "RADIO"}) {
            SCOPED_TRACE(key);
            if (c.shown == QLatin1String("none")) {
                const Row row = inspect().row(QString::fromLatin1(key));
                auto* popUp = qobject_cast<QComboBox*>(row.control());
                // A combo box with nothing chosen has index -1, for which shown() would say "entry
                // -1"; only the radio branch can answer "none". Hence the separate check.
                if (popUp) EXPECT_EQ(popUp->currentIndex(), -1);
                else EXPECT_EQ(shown(key), c.shown);
                continue;
            }
            EXPECT_EQ(shown(key), c.shown);
        }
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(stored, c.stored);
    }
    stored = QStringLiteral("zz-QQ");
    model.level = model.level.get() + 1;
    settle();
    EXPECT_EQ(inspect().row("MENU").accessibleValue(), "zz-QQ");
    // The choice is made in the radio group, but the checks that follow look at the menu: its
    // extra entry must go too, leaving two rows with French current.
    ASSERT_TRUE(inspect().row("RADIO").set(QStringLiteral("fr-FR")));
    settle();
    EXPECT_EQ(stored, QVariant(QStringLiteral("fr-FR")));
    EXPECT_EQ(inspect().row("MENU").options(), QStringList({"English", "French"}));
    auto* popUp = qobject_cast<QComboBox*>(inspect().row("MENU").control());
    EXPECT_EQ(popUp->count(), 2);
    EXPECT_EQ(popUp->currentText(), "French");
}
