#include "VistraFixture.h"
#include "Support/AccessibilityAudit.h"

#include "Platform/Localization.h"
#include "Vistra/Hosted.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Slider.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolTip>

// What assistive technology does with the shared controls: its actions do
// what a click does, lists and tables read the check boxes of their rows,
// sliders read the value they show, long texts keep the window on screen,
// and sheets revealed without a press are named after their own button.

using namespace Vistra;

namespace {

QAccessibleInterface* accessibleOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

void doAction(QAccessibleInterface* iface, const QString& action) {
    ASSERT_TRUE(iface && iface->actionInterface());
    ASSERT_TRUE(iface->actionInterface()->actionNames().contains(action)) << action.toStdString();
    iface->actionInterface()->doAction(action);
}

QList<QRadioButton*> radiosOf(const Row& row) { return row.widget()->findChildren<QRadioButton*>(); }

} // namespace

// A radio button chosen through its toggle action is chosen as by a click:
// written and kept. Inside a locked group each radio button reads as
// unavailable and says why, as the group does; it offers no action that
// would change it (a screen reader would hear it done), and the focus it
// still takes chooses nothing.
TEST_F(VistraTest, RadioButtonsChosenByAnAccessibilityActionAreWrittenUnlessLocked) {
    host([this] {
        return View(Picker("picker.mode", bind(model.mode),
                           {Option("mode.one", 0), Option("mode.two", 1), Option("mode.three", 2)}))
            .pickerStyle(PickerStyle::RadioGroup)
            .navigationKey("MODE")
            .locked(model.locked.get())
            .help(verbatim(model.locked.get() ? QStringLiteral("Set by your administrator") : QString()));
    });
    for (const int index : {1, 2}) {
        QRadioButton* radio = radiosOf(inspect().row("MODE")).at(index);
        doAction(accessibleOf(radio), QAccessibleActionInterface::toggleAction());
        settle();
        EXPECT_EQ(model.mode.get(), index);
        EXPECT_TRUE(radiosOf(inspect().row("MODE")).at(index)->isChecked());
    }

    model.locked = true;
    settle();
    for (QRadioButton* radio : radiosOf(inspect().row("MODE"))) {
        SCOPED_TRACE(radio->text().toStdString());
        QAccessibleInterface* iface = accessibleOf(radio);
        EXPECT_TRUE(iface->state().disabled);
        EXPECT_TRUE(iface->state().focusable);
        EXPECT_TRUE(iface->text(QAccessible::Description).contains("Set by your administrator"));
        const QStringList actions = iface->actionInterface()->actionNames();
        EXPECT_FALSE(actions.contains(QAccessibleActionInterface::toggleAction()));
        EXPECT_FALSE(actions.contains(QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        settle();
    }
    EXPECT_EQ(model.mode.get(), 2);
    EXPECT_TRUE(radiosOf(inspect().row("MODE")).at(2)->isChecked());
}

// Check boxes in the rows of a list and in the cells of a table: each cell
// reads its check box's state, its toggle action works as a click (and is
// refused while the list is locked), pressing it does what a click on the
// row does, never the toggle, and focus on a row's check box is focus
// on its cell.
TEST_F(VistraTest, CheckBoxesInListsAndTablesReadTheirStateAndToggle) {
    QMap<QString, bool> on{{"a", false}, {"b", true}};
    auto binding = [this, &on](const QString& id) {
        return Binding<bool>(&model, [&on, id] { return on.value(id); }, [&on, id](const bool& v) { on[id] = v; });
    };
    host([&] {
        std::vector<View> rows;
        std::vector<TableRow> lines;
        for (const auto& id : {QStringLiteral("a"), QStringLiteral("b")}) {
            rows.push_back(View(Toggle(verbatim(QStringLiteral("Feature ") + id), binding(id)))
                               .toggleStyle(ToggleStyle::Checkbox)
                               .id(id));
            lines.push_back(TableRow{id, {View(Toggle(verbatim(QStringLiteral("On ") + id), binding(id)))
                                              .toggleStyle(ToggleStyle::Checkbox),
                                          Text(verbatim(QStringLiteral("Name ") + id))}});
        }
        return View(VStack{View(List(std::move(rows))).navigationKey("LIST").locked(model.locked.get()),
                           View(Table({{"table.column.on"}, {"table.column.name"}}, lines)).navigationKey("TABLE")});
    });
    auto* list = qobject_cast<QAbstractItemView*>(inspect().row("LIST").control());
    auto* table = qobject_cast<QAbstractItemView*>(inspect().row("TABLE").control());
    ASSERT_TRUE(list && table);
    const struct {
        QAbstractItemView* view;
        int column;
        QString name;
    } views[] = {{list, 0, "Feature b"}, {table, 0, "On b"}};
    for (const auto& v : views) {
        QAccessibleTableInterface* cells = accessibleOf(v.view)->tableInterface();
        ASSERT_TRUE(cells);
        QAccessibleInterface* cell = cells->cellAt(1, v.column);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(QAccessible::Name), v.name);
        EXPECT_TRUE(cell->state().checkable);
        EXPECT_TRUE(cell->state().checked);
        doAction(cell, QAccessibleActionInterface::toggleAction());
        settle();
        EXPECT_FALSE(on["b"]) << v.name.toStdString();
        EXPECT_FALSE(cells->cellAt(1, v.column)->state().checked);
        doAction(cells->cellAt(1, v.column), QAccessibleActionInterface::toggleAction());
        settle();
        EXPECT_TRUE(on["b"]) << v.name.toStdString();
        // Pressing the row (where it can be pressed: a click chooses it)
        // does what a click on it does; its check box stays as it is.
        if (QAccessibleActionInterface* actions = cells->cellAt(1, v.column)->actionInterface();
            actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
            actions->doAction(QAccessibleActionInterface::pressAction());
        settle();
        EXPECT_TRUE(on["b"]) << v.name.toStdString();
        // The row's check box is read inside its cell.
        QAccessibleInterface* holder = cells->cellAt(1, v.column)->child(0);
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->parent()->text(QAccessible::Name), v.name);
    }

    // Focus on the first row's check box is focus on the list's first cell.
    {
        _host->activateWindow();
        QApplication::setActiveWindow(_host.get());
        table->setFocus(Qt::TabFocusReason);
        QAbstractButton* box = list->indexWidget(list->model()->index(0, 0))->findChild<QAbstractButton*>();
        ASSERT_TRUE(box);
        box->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* first = accessibleOf(list)->tableInterface()->cellAt(0, 0);
        EXPECT_EQ(accessibleOf(list)->focusChild(), first);
        EXPECT_TRUE(first->state().focused);
        EXPECT_FALSE(accessibleOf(list)->tableInterface()->cellAt(1, 0)->state().focused);
    }

    model.locked = true;
    settle();
    QAccessibleInterface* locked = accessibleOf(list)->tableInterface()->cellAt(0, 0);
    EXPECT_TRUE(locked->state().disabled);
    locked->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    settle();
    EXPECT_FALSE(on["a"]);
}

// A slider that shows its value is read with what it shows, unit and all,
// its number in the numbers shown (the seconds, not the position 0 to 250).
TEST_F(VistraTest, ASliderIsReadWithTheValueItShows) {
    hostDelaySlider();
    QWidget* slider = inspect().row("DELAY").control();
    QLabel* shown = nullptr;
    for (QLabel* label : inspect().row("DELAY").widget()->findChildren<QLabel*>())
        if (label->isVisible() && label->text().endsWith(QLatin1String(" s"))) shown = label;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "7 s");
    EXPECT_EQ(accessibleOf(slider)->text(QAccessible::Value), "7 s");
    QAccessibleValueInterface* value = accessibleOf(slider)->valueInterface();
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 7);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 10);
    EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 1);
    value->setCurrentValue(2.0);
    settle();
    EXPECT_DOUBLE_EQ(model.level.get(), 50);
    EXPECT_EQ(shown->text(), "2 s");
    EXPECT_EQ(accessibleOf(slider)->text(QAccessible::Value), "2 s");
    EXPECT_DOUBLE_EQ(accessibleOf(slider)->valueInterface()->currentValue().toDouble(), 2);
}

// Shown or only read, a slider's text decides the number read, in its unit:
// a fraction read as a percentage, a position standing for fewer seconds the
// further it goes, a table's step its entry, a side and a distance from the
// middle signed by its side, words between numbers where they stand among
// them, a value past the range as its text says it. Setting a number moves
// to the value whose text says it.
TEST_F(VistraTest, ASliderIsReadInTheNumberItsTextSays) {
    const auto listed = [](QStringList texts) {
        return [texts](double v) { return texts[std::clamp(qRound(v), 0, int(texts.size()) - 1)]; };
    };
    const auto steps = listed({"5 seconds", "2 seconds", "1 second", "0.5 seconds", "0.15 seconds"});
    const auto sizes = listed({"9 pt", "10 pt", "Default", "13 pt", "14 pt"});
    const auto percent = [](double v) { return QStringLiteral("%1%").arg(qRound(v * 100)); };
    const auto seconds = [](double v) { return QLocale().toString(v, 'f', QLocale::FloatingPointShortest) + " seconds"; };
    const auto delay = [seconds](double v) { return seconds(1 - v); };
    const auto balance = [](double v) {
        const int percent = qRound(std::abs(v) * 100);
        return percent == 0 ? QStringLiteral("Centred") : QStringLiteral("%1 %2%").arg(v < 0 ? "Left" : "Right").arg(percent);
    };
    struct Case {
        const char* what;
        SliderOptions options;
        double stored;
        QString read;
        double number, lowest, highest;
        double set, stores;   // a number set through the value interface, the value it stores
    };
    const std::vector<Case> cases{
        {"a fraction read as a percentage", {.valueText = percent, .showsValueText = false}, 0.5, "50%", 50, 0, 100, 75, 0.75},
        {"a shorter delay further on", {.valueText = delay, .showsValueText = false}, 0.1, "0.9 seconds", 0.9, 0, 1, 0.25, 0.75},
        {"a table's step", {.maximum = 4, .step = 1, .valueText = steps, .showsValueText = false},
         3, "0.5 seconds", 0.5, 0.15, 5, 2, 1},
        {"a side and a distance", {.minimum = -1, .maximum = 1, .valueText = balance, .showsValueText = false},
         -0.5, "Left 50%", -50, -100, 100, 30, 0.3},
        {"the centre in words", {.minimum = -1, .maximum = 1, .valueText = balance, .showsValueText = false},
         0, "Centred", 0, -100, 100, -20, -0.2},
        {"a default between sizes", {.maximum = 4, .step = 1, .valueText = sizes, .showsValueText = false},
         2, "Default", 11.5, 9, 14, 13, 3},
        {"a value past the range, shown", {.valueText = delay}, -99999, seconds(100000), 100000, 0, 100000, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host([&] { return Slider("slider.speed", bind(model.level), c.options).navigationKey("SLIDER"); });
        model.level = c.stored;
        settle();
        QAccessibleInterface* read = accessibleOf(inspect().row("SLIDER").control());
        QAccessibleValueInterface* value = read->valueInterface();
        ASSERT_TRUE(value);
        EXPECT_EQ(read->text(QAccessible::Value), c.read);
        EXPECT_NEAR(value->currentValue().toDouble(), c.number, 1e-9);
        EXPECT_NEAR(value->minimumValue().toDouble(), c.lowest, 1e-9);
        EXPECT_NEAR(value->maximumValue().toDouble(), c.highest, 1e-9);
        EXPECT_TRUE(passesValueRangeAudit(_host.get()));
        value->setCurrentValue(c.set);
        settle();
        EXPECT_NEAR(read->valueInterface()->currentValue().toDouble(), c.set, 1e-9);
        EXPECT_NEAR(model.level.get(), c.stores, 1e-9);
    }
}

// A setting kept in single precision reads as the number it stands for, its
// range too, not as the nearest double of the float.
TEST_F(VistraTest, ASingleFloatSliderReadsTheShortNumbersItStandsFor) {
    host([this] {
        const SliderOptions options{.minimum = double(0.05f), .maximum = 1, .step = double(0.05f)};
        return Slider("slider.speed", bind(model.level), options).navigationKey("SPEED");
    });
    model.level = double(0.3f);
    settle();
    const QAccessibleValueInterface* value = accessibleOf(inspect().row("SPEED").control())->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_EQ(value->currentValue().toDouble(), 0.3);
    EXPECT_EQ(value->minimumValue().toDouble(), 0.05);
    EXPECT_EQ(value->minimumStepSize().toDouble(), 0.05);
}

// Long texts wrap or are drawn elided with the whole text in the tooltip
// and the accessible name: no row makes the window wider than the screen.
TEST_F(VistraTest, LongTextsNeverWidenTheWindowPastTheScreen) {
    const QString word = QString(20000, QLatin1Char('w'));
    const QString sentence = QStringLiteral("Long title ").repeated(60).trimmed();
    host([&] {
        return View(VStack{
            Text(verbatim(word)).navigationKey("WORD"),
            View(Toggle(verbatim(sentence), bind(model.invert))).toggleStyle(ToggleStyle::Checkbox).navigationKey("CHECK"),
            View(Toggle(verbatim(sentence), bind(model.contrast))).toggleStyle(ToggleStyle::Switch).navigationKey("SWITCH"),
            View(Button(verbatim(sentence), [] {})).navigationKey("BUTTON"),
            View(Picker(verbatim(sentence), bind(model.mode), {Option(verbatim(word), 0), Option("mode.two", 1)}))
                .navigationKey("POPUP"),
            View(Picker("picker.mode", bind(model.mode), {Option(verbatim(sentence), 0), Option("mode.two", 1)}))
                .pickerStyle(PickerStyle::RadioGroup)
                .navigationKey("RADIOS"),
        });
    });
    const int screen = QApplication::primaryScreen()->availableGeometry().width();
    EXPECT_LE(_host->sizeHint().width(), screen);
    EXPECT_LE(_host->minimumSizeHint().width(), screen);

    EXPECT_EQ(accessibleOf(inspect().row("WORD").control())->text(QAccessible::Name), word);
    for (const char* key : {"CHECK", "SWITCH", "BUTTON", "POPUP"}) {
        QWidget* control = inspect().row(QString::fromLatin1(key)).control();
        EXPECT_LE(control->sizeHint().width(), screen) << key;
        const QString whole = QString::fromLatin1(key) == QLatin1String("POPUP") ? word : sentence;
        const QString named = QString::fromLatin1(key) == QLatin1String("POPUP")
                                  ? accessibleOf(control)->text(QAccessible::Value)
                                  : accessibleOf(control)->text(QAccessible::Name);
        EXPECT_EQ(named, whole) << key;
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(control, &tip);
        EXPECT_EQ(QToolTip::text(), whole) << key;
        QToolTip::hideText();
    }
    for (QRadioButton* radio : radiosOf(inspect().row("RADIOS")))
        EXPECT_LE(radio->sizeHint().width(), screen);
}

// A pop-up beside its title keeps the width its entries ask for (the title
// gives way and is drawn elided), also when the entries arrive after the
// row was laid out.
TEST_F(VistraTest, APopUpInATitledRowKeepsTheWidthItsEntriesAskFor) {
    std::vector<PickerItem> voices;   // none until the voices are listed
    host([&] {
        return View(VStack{View(Picker(verbatim("Voice used for all spoken content"), bind(model.mode), voices))
                               .navigationKey("VOICE")});
    });
    // Too narrow for the whole title beside the pop-up, wide enough for part of it.
    _host->resize(_host->fontMetrics().averageCharWidth() * 50, 300);
    settle();
    voices = {Option(verbatim("English (United States)"), 0), Option(verbatim("English (Ireland)"), 1)};
    model.name = QStringLiteral("voices listed");
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* popUp = qobject_cast<QComboBox*>(inspect().row("VOICE").control());
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->count(), 2);
    EXPECT_GE(popUp->width(), popUp->sizeHint().width());
    EXPECT_GT(popUp->sizeHint().width(), popUp->fontMetrics().horizontalAdvance("English (United States)"));
    EXPECT_EQ(accessibleOf(popUp)->text(QAccessible::Value), "English (United States)");
}

// A sheet revealed without a press is named after the one button of the
// view that presents it; a sheet a toolbar button of another sheet opens is
// named after that button, not after the sheet below.
TEST_F(VistraTest, SheetsAreNamedAfterTheirOwnButtonWhenRevealedOrOpenedFromASheet) {
    host([this] {
        return View(HStack{Toggle("toggle.invert", bind(model.invert)),
                           Button::info("sheet.options", [this] { model.showSheet = true; })})
            .sheet(bind(model.showSheet), [this] {
                return View(Text("sheet.body"))
                    .toolbarItem(ToolbarPlacement::Automatic,
                                 [this] {
                                     return View(Button("sheet.camera", [this] { model.contrast = true; }))
                                         .navigationKey("CAMERA");
                                 })
                    .sheet(bind(model.contrast), [] { return View(Text("sheet.camera.body")); });
            });
    });
    model.showSheet = true;   // revealed: no button pressed
    settle();
    ASSERT_TRUE(inspect().sheet().isOpen());
    EXPECT_EQ(inspect().sheet().window()->windowTitle(), Platform::localized("sheet.options"));

    ASSERT_TRUE(inspect().sheet().row("CAMERA").press());
    settle();
    ASSERT_EQ(inspect().openSheetCount(), 2);
    EXPECT_EQ(inspect().sheet().window()->windowTitle(), Platform::localized("sheet.camera"));
}

// Pop-up pickers showing the same entry are told apart by their titles:
// each is named by its row's title and read with its entry as its value;
// its show-menu action opens its list, read as its child.
TEST_F(VistraTest, PopUpPickersAreNamedByTheirTitleAndReadTheirEntryAsValue) {
    host([this] {
        return View(VStack{
            View(Picker(verbatim("Text colour"), bind(model.mode), {Option(verbatim("Default"), 0), Option(verbatim("Red"), 1)}))
                .navigationKey("TEXT"),
            View(Picker(verbatim("Border colour"), bind(model.mode), {Option(verbatim("Default"), 0), Option(verbatim("Red"), 1)}))
                .navigationKey("BORDER"),
        });
    });
    for (const auto& [key, title] : {std::pair{"TEXT", "Text colour"}, std::pair{"BORDER", "Border colour"}}) {
        QAccessibleInterface* popUp = accessibleOf(inspect().row(QString::fromLatin1(key)).control());
        EXPECT_EQ(popUp->role(), QAccessible::ComboBox) << key;
        EXPECT_EQ(popUp->text(QAccessible::Name), QString::fromLatin1(title)) << key;
        EXPECT_EQ(popUp->text(QAccessible::Value), "Default") << key;
    }
    QAccessibleInterface* popUp = accessibleOf(inspect().row("TEXT").control());
    doAction(popUp, QAccessibleActionInterface::showMenuAction());
    ASSERT_EQ(popUp->childCount(), 1);
    EXPECT_TRUE(popUp->state().expanded);
    EXPECT_EQ(popUp->child(0)->childCount(), 2);
    static_cast<QComboBox*>(inspect().row("TEXT").control())->hidePopup();
}

// Pop-up buttons made outside Picker (a page's own, in a labelled row or
// beside a label whose buddy they are) are named by that label too, never
// by the entry they show.
TEST_F(VistraTest, PopUpButtonsOutsidePickerAreNamedByTheirLabel) {
    QComboBox* named = nullptr;
    QComboBox* buddied = nullptr;
    QComboBox* labelled = nullptr;
    host([&] {
        const auto combo = [](QComboBox*& out) {
            out = new QComboBox;
            out->addItems({QStringLiteral("Default"), QStringLiteral("Other")});
            return out;
        };
        return View(VStack{
            View(Hosted([&] {
                combo(named)->setAccessibleName(QStringLiteral("Microphone"));
                return named;
            })),
            View(Hosted([&] {
                auto* box = new QWidget;
                auto* layout = new QHBoxLayout(box);
                auto* label = new QLabel(QStringLiteral("&Language:"));
                label->setBuddy(combo(buddied));
                layout->addWidget(label);
                layout->addWidget(buddied);
                return box;
            })),
            View(LabeledContent(verbatim("Programs"), Hosted([&] { return combo(labelled); }))),
        });
    });
    ASSERT_TRUE(named && buddied && labelled);
    for (const auto& [popUp, name] : {std::pair{named, "Microphone"}, std::pair{buddied, "Language:"},
                                      std::pair{labelled, "Programs"}}) {
        QAccessibleInterface* iface = accessibleOf(popUp);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromLatin1(name));
        EXPECT_EQ(iface->text(QAccessible::Value), "Default") << name;
        EXPECT_EQ(iface->role(), QAccessible::ComboBox) << name;
    }
}

// A section title spanning the columns is one named cell: the columns it
// covers leave nothing unnamed on the tree, and every child is found again
// where it is.
TEST_F(VistraTest, TableSectionTitlesAreOneCellWithNothingCoveredLeftOnTheTree) {
    host([] {
        const auto line = [](const QString& id) {
            return TableRow{id, {Text(verbatim(QStringLiteral("Name ") + id)), Text(verbatim(QStringLiteral("Key ") + id))}};
        };
        return View(Table({{"table.column.name"}, {"table.column.key"}},
                          std::vector<TableSection>{{verbatim("Switches"), {line("a")}}, {verbatim("Keys"), {line("b")}}}))
            .navigationKey("TABLE");
    });
    QAccessibleInterface* table = accessibleOf(inspect().row("TABLE").control());
    QStringList names;
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* child = table->child(i);
        ASSERT_TRUE(child) << i;
        EXPECT_EQ(table->indexOfChild(child), i);
        names << child->text(QAccessible::Name);
    }
    EXPECT_EQ(names, QStringList({Platform::localized("table.column.name"), Platform::localized("table.column.key"),
                                  "Switches", "Name a", "Key a", "Keys", "Name b", "Key b"}));
    QAccessibleTableInterface* cells = table->tableInterface();
    EXPECT_EQ(cells->cellAt(2, 1), cells->cellAt(2, 0));
    EXPECT_EQ(cells->cellAt(2, 0)->tableCellInterface()->columnExtent(), 2);
}

// A pop-up reads its choice as its value and its list reads the chosen
// entry as selected from the first frame, before the list was ever shown;
// a section title reads as unavailable and never as a choice; an entry's
// press or toggle action chooses it, as a click does.
TEST_F(VistraTest, APopUpsEntriesSayWhichIsChosenAndTheirActionsChoose) {
    model.mode = 1;
    host([this] {
        return View(Picker(verbatim("Voice"), bind(model.mode),
                           {Option(verbatim("Alex"), 0), Option(verbatim("Fred"), 1), PickerSectionTitle(verbatim("German")),
                            Option(verbatim("Anna"), 2)}))
            .navigationKey("VOICE");
    });
    auto* popUp = qobject_cast<QComboBox*>(inspect().row("VOICE").control());
    ASSERT_TRUE(popUp);
    QAccessibleInterface* iface = accessibleOf(popUp);
    EXPECT_EQ(iface->text(QAccessible::Name), "Voice");
    EXPECT_EQ(iface->text(QAccessible::Value), "Fred");
    ASSERT_EQ(iface->childCount(), 1);
    QAccessibleInterface* list = iface->child(0);
    ASSERT_TRUE(list && list->tableInterface());
    const auto entry = [&](int row) { return list->tableInterface()->cellAt(row, 0); };
    EXPECT_FALSE(entry(0)->state().selected);
    EXPECT_TRUE(entry(1)->state().selected);
    EXPECT_TRUE(entry(2)->state().disabled);
    EXPECT_FALSE(entry(2)->state().selectable);
    EXPECT_TRUE(entry(2)->actionInterface()->actionNames().isEmpty());
    EXPECT_EQ(list->tableInterface()->selectedRows(), QList<int>{1});

    doAction(entry(3), QAccessibleActionInterface::toggleAction());
    settle();
    EXPECT_EQ(model.mode.get(), 2);
    EXPECT_EQ(iface->text(QAccessible::Value), "Anna");
    EXPECT_TRUE(entry(3)->state().selected);
    EXPECT_FALSE(entry(1)->state().selected);
    doAction(entry(0), QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(model.mode.get(), 0);
    EXPECT_FALSE(popUp->view()->isVisible());
}

// A view that only wraps another (a padding, a reader of the environment)
// is no control: the name of the button it holds is read once, on the button.
TEST_F(VistraTest, AWrapperIsNotNamedAfterTheButtonItHolds) {
    host([] {
        return View(VStack{EnvironmentReader([](const Environment&) { return View(Button(verbatim("OK"), [] {})); }),
                           View(Button(verbatim("Cancel"), [] {})).padding(4)});
    });
    QStringList names;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
        if (!i) return;
        if (const QString name = i->text(QAccessible::Name); !name.isEmpty()) names << name;
        for (int c = 0; c < i->childCount(); ++c) walk(i->child(c));
    };
    walk(accessibleOf(_host.get()));
    EXPECT_EQ(names.count("OK"), 1) << names.join(", ").toStdString();
    EXPECT_EQ(names.count("Cancel"), 1) << names.join(", ").toStdString();
}

// A pop-up made by a page of its own (not a picker) reads its choice as
// selected in its list, never shown, the same way; a pop-up inside a locked
// row says why, as the row does.
TEST_F(VistraTest, AClassicPopUpReadsItsChoiceAndALockedOneSaysWhy) {
    host([this] {
        auto* classic = new QComboBox;
        classic->addItems({QStringLiteral("Left"), QStringLiteral("Right")});
        classic->setCurrentIndex(1);
        classic->setAccessibleName(QStringLiteral("Side"));
        return View(VStack{View(Hosted(classic)).navigationKey("CLASSIC"),
                           View(VStack{Picker(verbatim("Mode"), bind(model.mode),
                                              {Option(verbatim("One"), 0), Option(verbatim("Two"), 1)})
                                           .navigationKey("MODE")})
                               .locked()
                               .help(verbatim("Set by your administrator"))});
    });
    auto* classic = _host->findChild<QComboBox*>();
    ASSERT_TRUE(classic);
    QAccessibleInterface* list = accessibleOf(classic)->child(0);
    ASSERT_TRUE(list && list->tableInterface());
    EXPECT_TRUE(list->tableInterface()->cellAt(1, 0)->state().selected);
    EXPECT_FALSE(list->tableInterface()->cellAt(0, 0)->state().selected);

    QAccessibleInterface* locked = accessibleOf(inspect().row("MODE").control());
    EXPECT_TRUE(locked->state().disabled);
    EXPECT_TRUE(locked->text(QAccessible::Description).contains("Set by your administrator"));
}

// An editable pop-up made by a page (keys typed into its field) reads its
// list, and its field is named as the pop-up, not left a nameless text field.
TEST_F(VistraTest, AnEditablePopUpsFieldIsNamedAsThePopUp) {
    host([] {
        auto* box = new QComboBox;
        box->setEditable(true);
        box->addItems({QStringLiteral("Control"), QStringLiteral("Alt")});
        box->setAccessibleName(QStringLiteral("Modifier keys"));
        return View(Hosted(box)).navigationKey("BOX");
    });
    auto* box = _host->findChild<QComboBox*>();
    ASSERT_TRUE(box && box->lineEdit());
    QAccessibleInterface* iface = accessibleOf(box);
    ASSERT_EQ(iface->childCount(), 2);
    ASSERT_TRUE(iface->child(0)->tableInterface());
    EXPECT_TRUE(iface->child(0)->tableInterface()->cellAt(0, 0)->state().selected);
    QAccessibleInterface* field = iface->child(1);
    ASSERT_TRUE(field && field->object() == box->lineEdit());
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), "Modifier keys");
}
