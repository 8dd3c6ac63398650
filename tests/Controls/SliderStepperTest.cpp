/*
 * Pins down the sliders and the unit stepper: the ranges, steps and marks the wrappers fix, undo,
 * layout direction, the end labels, and the texts shown and read aloud. The controls bind to the
 * one level in the model, mostly under the same key, so a test usually hosts one at a time and
 * finds its row by that key. The first test reads the slider structs without hosting them; the
 * others host a form and look at it through the inspector. Hosting again replaces the form, so
 * rows are looked up anew after it.
 */
#include "ControlsFixture.h"

#include "Controls/BVPSlider.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Framework/BVPSymbolIcons.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ScopedLocale.h"
#include "Vistra/Vistra.h"

#include <QAccessible>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLayout>

using namespace Vistra;

namespace {
class LevelModel : public Platform::ObservableObject {
public:
    Platform::Published<double> level{this, 0.5};
};

std::vector<double> valuesOf(const std::vector<SliderMark>& marks) {
    std::vector<double> out;
    for (const auto& mark : marks) out.push_back(mark.value);
    return out;
}

class SliderStepperTest : public ControlsTest {
protected:
    Binding<double> level() { return bind(model.level); }
    LevelModel model;
};

// The key most rows here share; its text() is the identifier they are looked up by, which is why a
// form holds one such row at a time.
const AnyNavKey kKey = AdvancedNavKeys::AX_ZOOM_MAX_FACTOR;
} // namespace

TEST_F(SliderStepperTest, WrappersFixRangeStepAndMarks) {
    struct Case {
        const char* name;
        // The slider inside the wrapper, read without hosting it; the tone and the left-and-right
        // wrappers hold it one level deeper, in bvpVolumeSliderBase.
        BVPSlider slider;
        double lower, upper;
        std::optional<double> step;
        std::vector<double> marks;
    };
    // For speed, volume, balance and transparency, a range without a step or given marks is cut
    // into six equal parts, so seven marks: 0 to 1 gives sixths, 1 to 4 gives (4 - 1) / 6 = 0.5
    // and -1 to 1 gives thirds. Tone and left-and-right mark only the ends and the middle, and the
    // stepped speed has no marks.
    const std::vector<double> unitMarks{0, 1.0 / 6, 1.0 / 3, 0.5, 2.0 / 3, 5.0 / 6, 1};
    const std::vector<Case> cases{
        {"continuous speed", BVPSpeedSlider("t", kKey, level(), {1, 4}).bvpSlider, 1, 4, std::nullopt, {1, 1.5, 2, 2.5, 3, 3.5, 4}},
        {"stepped speed", BVPSpeedSlider("t", kKey, level(), {0, 10}, 1).bvpSlider, 0, 10, 1, {}},
        {"volume", BVPVolumeSlider("t", kKey, level()).bvpSlider, 0, 1, std::nullopt, unitMarks},
        {"balance, no marks", BVPBalanceSlider("t", kKey, level()).bvpSlider, -1, 1, std::nullopt,
         {-1, -2.0 / 3, -1.0 / 3, 0, 1.0 / 3, 2.0 / 3, 1}},
        {"balance, given marks", BVPBalanceSlider("t", kKey, level(), {{-1, {}}, {0, {}}, {1, {}}}).bvpSlider, -1, 1,
         std::nullopt, {-1, 0, 1}},
        {"tone", BVPToneSlider("t", kKey, level()).bvpVolumeSliderBase.bvpSlider, 0, 1, std::nullopt, {0, 0.5, 1}},
        {"left and right", BVPLeftAndRightbalanceSlider("t", kKey, level()).bvpVolumeSliderBase.bvpSlider, 0, 1,
         std::nullopt, {0, 0.5, 1}},
        {"transparency, no marks",
         BVPVolumeSliderForTransparencyMode("t", kKey, level(), {}, {"speaker.fill", "a"}, {"speaker.wave.3.fill", "b"}).bvpSlider,
         0, 1, std::nullopt, unitMarks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.slider.bounds.lowerBound, c.lower);
        EXPECT_EQ(c.slider.bounds.upperBound, c.upper);
        EXPECT_EQ(c.slider.step, c.step);
        const auto marks = valuesOf(c.slider.sliderMarks);
        ASSERT_EQ(marks.size(), c.marks.size());
        // Thirds and sixths are not exact in binary, so the comparison allows for rounding in the
        // last places.
        for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_DOUBLE_EQ(marks[i], c.marks[i]);
    }
    const BVPVolumeSliderForTransparencyMode given("t", kKey, level(), {{0.25, {}}}, {"speaker.fill", "a"},
                                                   {"speaker.wave.3.fill", "b"});
    // Marks that are given replace the default ones, and the wrapper and the slider inside it must
    // hold the same positions.
    EXPECT_EQ(valuesOf(given.sliderMarks), std::vector<double>{0.25});
    EXPECT_EQ(valuesOf(given.bvpSlider.sliderMarks), std::vector<double>{0.25});
}

TEST_F(SliderStepperTest, EverySliderIsOneUndoStepNamedByItsTitle) {
    const std::vector<std::function<View()>> sliders{
        [&] { return View(BVPSlider{"zoom.maxFactor", kKey, level(), {0, 1}, 0.25, {}, {}, {}}); },
        [&] { return View(BVPSpeedSlider("zoom.maxFactor", kKey, level(), {0, 1})); },
        [&] { return View(BVPVolumeSlider("zoom.maxFactor", kKey, level())); },
        [&] { return View(BVPBalanceSlider("zoom.maxFactor", kKey, level())); },
        [&] { return View(BVPToneSlider("zoom.maxFactor", kKey, level())); },
        [&] { return View(BVPLeftAndRightbalanceSlider("zoom.maxFactor", kKey, level())); },
        [&] {
            return View(BVPVolumeSliderThatAlignsWithTransparencyMode{BVPVolumeSliderForTransparencyMode(
                "zoom.maxFactor", kKey, level(), {}, {"speaker.fill", "a"}, {"speaker.wave.3.fill", "b"})});
        },
    };
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        SCOPED_TRACE(i);
        // The level is put back before the stack is cleared, so a round starts from an empty stack
        // and the one step counted below is its own.
        model.level = 0.5;
        undo.clear();
        host([&] { return Form{Section{sliders[i]()}}; }, {&model});
        auto row = inspect().row(kKey.text());
        ASSERT_TRUE(row.exists());
        // 0.75 fits them all: it lies in 0 to 1 as well as -1 to 1, and on the first slider's
        // step, 3 × 0.25.
        ASSERT_TRUE(row.set(0.75));
        EXPECT_DOUBLE_EQ(model.level.get(), 0.75);
        ASSERT_EQ(undo.count(), 1);
        EXPECT_EQ(undo.text(0), "zoom.maxFactor");
        undo.undo();
        EXPECT_DOUBLE_EQ(model.level.get(), 0.5);
    }
}

TEST_F(SliderStepperTest, BalanceSlidersKeepLeftOnTheLeftUnderARightToLeftInterface) {
    // Hosts the slider in a right-to-left form and returns the x of its low and its high end in
    // the host's coordinates, whichever is further left.
    auto endsOf = [&](const View& slider) {
        host([slider] { return Form{Section{slider}}.layoutDirection(Qt::RightToLeft); }, {&model});
        // Positions come from the layout, which could otherwise be left for a later event; without
        // this the x values could be from before it.
        _host->layout()->activate();
        auto ends = inspect().row(kKey.text()).children();
        // EXPECT and not ASSERT, as ASSERT returns without a value and this lambda returns one.
        EXPECT_EQ(ends.size(), 2u);
        const int low = ends[0].widget()->mapTo(_host.get(), QPoint()).x();
        const int high = ends[1].widget()->mapTo(_host.get(), QPoint()).x();
        return std::pair{low, high};
    };
    auto [volumeLow, volumeHigh] = endsOf(BVPVolumeSlider("t", kKey, level()));
    EXPECT_GT(volumeLow, volumeHigh);   // an ordinary slider mirrors

    auto [left, right] = endsOf(BVPBalanceSlider("t", kKey, level()));
    EXPECT_LT(left, right);
    // endsOf replaced the form, so the row is looked up again. The ends show a letter, but the
    // name read aloud is the whole word.
    auto ends = inspect().row(kKey.text()).children();
    EXPECT_EQ(ends[0].text(), "L");
    EXPECT_EQ(ends[0].accessibleName(), "Left");
    EXPECT_EQ(ends[1].text(), "R");

    auto [l, r] = endsOf(BVPLeftAndRightbalanceSlider("t", kKey, level()));
    EXPECT_LT(l, r);
}

TEST_F(SliderStepperTest, TransparencyModeEndLabelsAreEquallyWide) {
    host([&] {
        return Form{Section{
            BVPVolumeSliderForTransparencyMode("a", AdvancedNavKeys::AX_ZOOM_MAX_FACTOR, level(), {},
                                               {"speaker.fill", "global.volume.decrease"},
                                               {"speaker.wave.3.fill", "global.volume.increase"}),
            BVPToneSlider("b", AdvancedNavKeys::AX_ZOOM_MIN_FACTOR, level())}};
    }, {&model});
    _host->layout()->activate();
    auto volume = inspect().row("AX_ZOOM_MAX_FACTOR").children();
    auto tone = inspect().row("AX_ZOOM_MIN_FACTOR").children();
    ASSERT_EQ(volume.size(), 2u);
    ASSERT_EQ(tone.size(), 2u);
    // Low ends are compared with low ends and high with high, since only the same side of the two
    // rows has to agree.
    EXPECT_EQ(volume[0].widget()->width(), tone[0].widget()->width());
    EXPECT_EQ(volume[1].widget()->width(), tone[1].widget()->width());
    EXPECT_EQ(volume[0].accessibleName(), "Decrease volume");
    EXPECT_EQ(tone[1].accessibleName(), "Brighter");
}

TEST_F(SliderStepperTest, StepperShowsItsDigitsInTheUserLocaleAndIsSpokenWithItsUnit) {
    // A default-constructed QLocale is a copy of the default then in force; it is put back before
    // the spokenDescription checks, which expect a dot in 0.00.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    model.level = 1.5;
    int digits = 2;
    host([&] {
        return Form{Section{BVPStepperWithUnit("zoom.maxFactor", kKey, level(), {0, 60}, 0.25, "global.unit.seconds", digits)}};
    }, {&model});
    auto row = inspect().row(kKey.text());
    auto* spin = qobject_cast<QDoubleSpinBox*>(row.control());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->text(), "1,50");
    EXPECT_EQ(spin->accessibleDescription(), "zoom.maxFactor (1,50 seconds)");

    // digits is a local nobody observes, so level changes after it to bring the rebuild, in which
    // 2.25 becomes "2". The spin box found before is still read: the rebuild has to update it and
    // not replace it.
    digits = 0;
    model.level = 2.25;
    settle();
    EXPECT_EQ(spin->text(), "2");
    EXPECT_EQ(spin->accessibleDescription(), "zoom.maxFactor (2 seconds)");
    QLocale::setDefault(saved);

    ASSERT_TRUE(row.set(7));
    EXPECT_DOUBLE_EQ(model.level.get(), 7);
    EXPECT_EQ(undo.count(), 0);   // steppers are not undoable
    // The unit has a label of its own in the row; the spin box text above is the bare number.
    bool unitShown = false;
    for (auto* label : row.widget()->findChildren<QLabel*>()) unitShown = unitShown || label->text() == "seconds";
    EXPECT_TRUE(unitShown);

    // Title, " (", the value, its unit, ")": a unit that is a word stands a
    // space apart, a sign right after the number; thousands carry no
    // separator, as in the field; a value that rounds to zero has no sign.
    EXPECT_EQ(BVPStepperWithUnit::spokenDescription(verbatim("Speed"), 100, 0, verbatim("%")), "Speed (100%)");
    EXPECT_EQ(BVPStepperWithUnit::spokenDescription(verbatim("Size"), 12, 0, "global.unit.fontSize.point"),
              "Size (12 pt)");
    EXPECT_EQ(BVPStepperWithUnit::spokenDescription(verbatim("Delay"), 1250, 0, verbatim("milliseconds")),
              "Delay (1250 milliseconds)");
    // -0.3 without decimals would round to -0, and -0.001 with two to -0.00; the sign is dropped
    // in both.
    EXPECT_EQ(BVPStepperWithUnit::spokenDescription(verbatim("Stop after"), -0.3, 0, verbatim("minutes")),
              "Stop after (0 minutes)");
    EXPECT_EQ(BVPStepperWithUnit::spokenDescription(verbatim("Wait"), -0.001, 2, verbatim("seconds")),
              "Wait (0.00 seconds)");
    EXPECT_EQ(BVPStepperWithUnit::spokenDescription(verbatim("Turn"), 90, 0, verbatim("°")), "Turn (90°)");
}

TEST_F(SliderStepperTest, SpeedAndVolumeEndsShowTheirSymbolsAndSayWhatTheyMean) {
    const struct {
        const char* name;
        std::function<View()> slider;
        const char* low;
        const char* high;
    } cases[] = {
        {"speed", [&] { return View(BVPSpeedSlider("t", kKey, level(), {0, 1})); }, "Slower", "Faster"},
        {"volume", [&] { return View(BVPVolumeSlider("t", kKey, level())); }, "Decrease volume",
         "Increase volume"},
    };
    const QImage placeholder = BVPSymbolIcons::placeholder().pixmap(16, 16).toImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host([&] { return Form{Section{c.slider()}}; }, {&model});
        const auto ends = inspect().row(kKey.text()).children();
        ASSERT_EQ(ends.size(), 2u);
        QImage drawn[2];
        for (int i = 0; i < 2; ++i) {
            auto* label = qobject_cast<QLabel*>(ends[std::size_t(i)].widget());
            ASSERT_TRUE(label);
            drawn[i] = label->pixmap().toImage();
            ASSERT_FALSE(drawn[i].isNull());
            EXPECT_NE(drawn[i], placeholder);
            // A pixmap can exist and still be fully transparent, so one pixel with some alpha is
            // looked for; both loops stop at the first.
            bool inked = false;
            for (int y = 0; y < drawn[i].height() && !inked; ++y)
                for (int x = 0; x < drawn[i].width() && !inked; ++x) inked = qAlpha(drawn[i].pixel(x, y)) > 0;
            EXPECT_TRUE(inked) << "blank end " << i;
        }
        EXPECT_NE(drawn[0], drawn[1]);
        EXPECT_EQ(ends[0].accessibleName(), c.low);
        EXPECT_EQ(ends[1].accessibleName(), c.high);
    }
}

// Where a slider's row shows no value, it is read in its unit: the wrappers
// for volumes and balances read theirs, any slider may be given one, and
// none of them shows a value the row does not.
TEST_F(SliderStepperTest, SlidersShowingNoValueReadItInItsUnit) {
    const ScopedDefaultLocale english(QLocale(QStringLiteral("en_US")));
    const struct {
        const char* name;
        std::function<View()> slider;
        double value;
        // The row's accessible value. A volume is read as a percentage, 0.5 as 50%; for a balance
        // the sign picks the side and the size the percentage, so -0.25 is "Left 25%", and 0 has a
        // word of its own. double(0.3f) is about 0.30000001 and must still read 0.3, and exactly 1
        // takes the singular "second".
        const char* read;
    } cases[] = {
        {"volume", [&] { return View(BVPVolumeSlider("t", kKey, level())); }, 0.5, "50%"},
        {"balance, left", [&] { return View(BVPBalanceSlider("t", kKey, level())); }, -0.25, "Left 25%"},
        {"balance, centred", [&] { return View(BVPBalanceSlider("t", kKey, level())); }, 0, "Centred"},
        {"balance, right", [&] { return View(BVPBalanceSlider("t", kKey, level())); }, 1, "Right 100%"},
        {"transparency", [&] {
             return View(BVPVolumeSliderForTransparencyMode("t", kKey, level(), {}, {"speaker.fill", "a"},
                                                            {"speaker.wave.3.fill", "b"}));
         }, 0.3, "30%"},
        {"seconds", [&] { return View(BVPSpeedSlider("t", kKey, level(), {0, 2}).readAs(BVPSecondsValueText)); }, 0.75,
         "0.75 seconds"},
        {"one second", [&] { return View(BVPSpeedSlider("t", kKey, level(), {0, 2}).readAs(BVPSecondsValueText)); }, 1,
         "1 second"},
        {"a single-precision delay", [&] { return View(BVPSpeedSlider("t", kKey, level(), {0, 2}).readAs(BVPSecondsValueText)); },
         double(0.3f), "0.3 seconds"},
        {"a scale", [&] { return View(BVPSpeedSlider("t", kKey, level(), {1, 4}).readAs(BVPTimesValueText)); }, 1.5,
         "1.5×"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.level = c.value;
        host([&] { return Form{Section{c.slider()}}; }, {&model});
        const Row row = inspect().row(kKey.text());
        EXPECT_EQ(row.accessibleValue(), c.read);
        // The other half of the rule: the value is read in its unit because the row shows none.
        EXPECT_TRUE(shownValueText(row.control()).isEmpty());
        EXPECT_TRUE(passesSliderValueTextAudit(_host.get()));
    }
}
