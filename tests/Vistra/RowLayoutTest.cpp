#include "VistraFixture.h"

#include "Support/AccessibilityAudit.h"
#include "Vistra/PendingLayout.h"
#include "Vistra/WidgetSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

using namespace Vistra;

namespace {

View toggleRows(const QStringList& keys) {
    std::vector<View> rows;
    for (const QString& key : keys)
        rows.push_back(Toggle(LocalizedString::verbatim(QStringLiteral("Row ") + key), Binding<bool>::constant(false))
                           .navigationKey(key));
    return VStack{Text(LocalizedString::verbatim(QStringLiteral("Rows"))), Section(std::move(rows))};
}

// Every layout below top answers again (none is left waiting).
bool everyLayoutEnabled(QWidget* top) {
    for (QWidget* w : top->findChildren<QWidget*>())
        if (w->layout() && !w->layout()->isEnabled()) return false;
    return true;
}

} // namespace

// Rows made while their section is on screen are laid out, in order, when
// the pass ends (before the event loop runs), around the rows kept, which
// keep their widgets and focus.
TEST_F(VistraTest, RowsMadeInAShownSectionAreLaidOutInOrderWhenThePassEnds) {
    QStringList keys{"B"};
    host([&] { return toggleRows(keys); });
    QApplication::setActiveWindow(_host.get());
    QWidget* kept = _host->findChild<QWidget*>("B");
    ASSERT_NE(kept, nullptr);
    kept->setFocus(Qt::OtherFocusReason);

    const QList<QStringList> passes{{"A1", "A2", "B", "C1", "C2", "C3"},
                                    {"A1", "X", "A2", "B", "C1", "Y", "C2", "C3", "D"},
                                    {"B", "D"}};
    for (const QStringList& next : passes) {
        keys = next;
        _host->rebuildNow();
        settle();
        SCOPED_TRACE(keys.join(' ').toStdString());
        int bottom = -1;
        for (const QString& key : keys) {
            QWidget* row = _host->findChild<QWidget*>(key);
            ASSERT_NE(row, nullptr) << key.toStdString();
            EXPECT_TRUE(row->isVisible()) << key.toStdString();
            EXPECT_GT(row->height(), 0) << key.toStdString();
            const int top = row->mapTo(_host.get(), QPoint()).y();
            EXPECT_GE(top, bottom) << key.toStdString();
            bottom = top + row->height();
        }
        EXPECT_LE(bottom, _host->height());
        EXPECT_EQ(_host->findChild<QWidget*>("B"), kept);
        EXPECT_EQ(QApplication::focusWidget(), kept);
        EXPECT_TRUE(everyLayoutEnabled(_host.get()));
    }
}

// A page built before it is shown lays each widget out at the place its
// container gives it: wrapped text is as tall as its width needs.
TEST_F(VistraTest, APageBuiltHiddenShowsEveryRowAtItsPlace) {
    const QString longText = QStringLiteral("A line long enough to wrap in a narrow page, ").repeated(4);
    host([&] { return VStack{Text(LocalizedString::verbatim(longText)), toggleRows({"R1", "R2"})}; }, false);
    _host->resize(240, 600);
    _host->show();
    settle();
    auto* label = _host->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_LE(label->width(), 240);
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    for (const char* key : {"R1", "R2"}) {
        QWidget* row = _host->findChild<QWidget*>(key);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->isVisible());
        EXPECT_GE(row->mapTo(_host.get(), QPoint()).y(), label->mapTo(_host.get(), QPoint(0, label->height())).y());
    }
    EXPECT_TRUE(everyLayoutEnabled(_host.get()));
}

// Options that change while a radio group shows (explanations that come
// later) show at once, each radio as wide as it asks, with the explanation
// under it: the group keeps its width in its row.
TEST_F(VistraTest, RadioOptionsThatChangeWhileShownShowAtOnceWithTheirWidth) {
    const auto options = [this] {
        std::vector<PickerItem> items{Option(verbatim("Toward the edge you face"), 0),
                                      Option(verbatim("With your head movement"), 1)};
        if (model.invert.get())
            for (PickerItem& item : items) item = item.withExplanation(verbatim("How the pointer follows your head."));
        return items;
    };
    host([&] {
        return View(Form{Section{View(Picker(verbatim("Tracking mode"), bind(model.mode), options()))
                                     .pickerStyle(PickerStyle::RadioGroup)
                                     .navigationKey("MODE")}});
    });
    _host->resize(318, 400);
    model.invert = true;
    settle();
    Vistra::layOutPending();
    const QList<QRadioButton*> radios = inspect().row("MODE").widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    for (QRadioButton* radio : radios) {
        EXPECT_TRUE(radio->isVisible()) << radio->text().toStdString();
        EXPECT_GE(radio->width(), radio->sizeHint().width()) << radio->text().toStdString();
    }
    int explanations = 0;
    for (QLabel* label : inspect().row("MODE").widget()->findChildren<QLabel*>())
        if (label->text() == QLatin1String("How the pointer follows your head.") && label->isVisible()) ++explanations;
    EXPECT_EQ(explanations, 2);
}

// A long title beside its control in a narrow row wraps onto the lines it
// needs, each as wide as its longest word: the whole text shows, nothing
// is drawn elided.
TEST_F(VistraTest, ALongTitleInANarrowRowShowsWholeOnTheLinesItNeeds) {
    const QString title = QStringLiteral("When zoomed in, the screen image moves continuously with the pointer");
    host([&] {
        return View(Form{Section{
            View(Picker(verbatim(title), bind(model.mode), {Option(verbatim("Only when the pointer reaches an edge"), 0)}))
                .navigationKey("POPUP"),
            View(Picker(verbatim(title), bind(model.mode),
                        {Option(verbatim("Only when the pointer reaches an edge"), 0), Option(verbatim("Centred"), 1)}))
                .pickerStyle(PickerStyle::RadioGroup)
                .navigationKey("RADIOS"),
            View(Stepper(verbatim(title), bind(model.level))).navigationKey("STEPPER"),
            View(Slider(verbatim(title), bind(model.level))).navigationKey("SLIDER"),
            View(TextField(verbatim(title), bind(model.name))).navigationKey("FIELD")}});
    });
    _host->resize(_host->fontMetrics().averageCharWidth() * 60, 600);
    settle();
    Vistra::layOutPending();
    for (const char* key : {"POPUP", "RADIOS", "STEPPER", "SLIDER", "FIELD"}) {
        QLabel* shown = nullptr;
        for (QLabel* label : inspect().row(QString::fromLatin1(key)).widget()->findChildren<QLabel*>())
            if (label->text() == title) shown = label;
        ASSERT_NE(shown, nullptr) << key;
        EXPECT_TRUE(shown->isVisible()) << key;
        EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(QStringLiteral("continuously"))) << key;
        EXPECT_GE(shown->height(), shown->heightForWidth(shown->width())) << key;
        if (shown->width() < shown->fontMetrics().horizontalAdvance(title)) {
            EXPECT_GT(shown->height(), shown->fontMetrics().height() * 3 / 2) << key << ": not wrapped";
        }
    }
}

// A check box, switch or button whose one-line text is longer than the
// usual text width shows it whole where its row has room for it.
TEST_F(VistraTest, AOneLineTextLongerThanTheUsualWidthShowsWholeWhereTheRowHasRoom) {
    const QString text = QStringLiteral("Ignore built-in trackpad when mouse or wireless trackpad is present, ever");
    host([&] {
        return View(Form{Section{
            View(Toggle(verbatim(text), bind(model.invert))).toggleStyle(ToggleStyle::Checkbox).navigationKey("CHECK"),
            View(Toggle(verbatim(text), bind(model.contrast))).toggleStyle(ToggleStyle::Switch).navigationKey("SWITCH"),
            View(Button(verbatim(text), [] {})).navigationKey("BUTTON")}});
    });
    const int whole = _host->fontMetrics().horizontalAdvance(text);
    ASSERT_GT(whole, Vistra::maximumTextWidth(_host.get()));
    _host->resize(whole + 200, 400);
    settle();
    Vistra::layOutPending();
    for (const char* key : {"CHECK", "SWITCH", "BUTTON"}) {
        QWidget* control = inspect().row(QString::fromLatin1(key)).control();
        EXPECT_GT(control->width(), whole) << key;
        EXPECT_GE(control->width(), control->sizeHint().width()) << key;
    }
}

// The audit flags a control or title narrower than it needs to be read:
// squeezed below its minimum, or drawn elided while its row has room.
TEST_F(VistraTest, TheAuditFlagsControlsAndTitlesCutNarrowerThanTheyNeed) {
    const QString longText = QStringLiteral("Ignore built-in trackpad when mouse or wireless trackpad is present, ever");
    struct Case {
        const char* what;
        QString text;
        int maximumWidth;   // of the check box; 0: none
        const char* fault;  // in the audit's message; nullptr: passes
    };
    QWidget probe;
    const int room = probe.fontMetrics().averageCharWidth() * 140;
    const int heldBelowItsText = Vistra::maximumTextWidth(&probe) + 60;
    for (const Case& c : {Case{"whole", QStringLiteral("Short text"), 0, nullptr},
                          Case{"below its minimum", QStringLiteral("Short text that needs room"), 40, "narrower than"},
                          Case{"elided beside room", longText, heldBelowItsText, "drawn elided"}}) {
        SCOPED_TRACE(c.what);
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* box = new Vistra::FittedTextButton<QCheckBox>(c.text);
        if (c.maximumWidth > 0) box->setMaximumWidth(c.maximumWidth);
        layout->addWidget(box);
        layout->addStretch(1);
        row.resize(room, 40);
        row.show();
        Vistra::layOutPending();
        const auto audit = passesClassicAccessibilityAudit(&row);
        if (!c.fault) {
            EXPECT_TRUE(audit);
        } else {
            EXPECT_FALSE(audit);
            EXPECT_NE(std::string(audit.message()).find(c.fault), std::string::npos) << audit.message();
        }
    }

    // A title squeezed below its longest word.
    host([&] {
        return View(HStack{View(Picker(verbatim("Continuously"), bind(model.mode), {Option(verbatim("One"), 0)}))
                               .navigationKey("POPUP")
                               .frame({.width = 60})});
    });
    const auto audit = passesAccessibilityAudit(_host.get(), inspect());
    EXPECT_FALSE(audit);
    EXPECT_NE(std::string(audit.message()).find("\"Continuously\""), std::string::npos) << audit.message();
}
