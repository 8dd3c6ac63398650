/*
 * Checks the section that sets how the zoomed image follows the keyboard focus: two pickers, a
 * radio group and a speed slider. The pickers work on option indexes that equal the stored values,
 * while the slider works on a speed that is turned into a delay, so moving it up shortens the
 * delay. Most tests give it a speed binding over the settings; one takes the binding from a real
 * page model in order to destroy that model while the section is up. Slider moves are recorded as
 * undo steps and picker choices are not.
 */
#include "AdvancedSheetRowsFixture.h"

#include "Pages/Zoom/AdvancedFollowFocusSection.h"
#include "Pages/Zoom/BVPZoomViewModel.h"
#include "Platform/Log.h"
#include "Support/PageTestSupport.h"

#include <limits>

using namespace Vistra;

namespace {

class AdvancedFollowFocusSectionTest : public AdvancedSheetRowsTest {
protected:
    // The speed as the page model keeps it: the fastest speed less the delay.
    Binding<float> speed() {
        // The binding holds the settings object rather than a copied delay, so each read is fresh.
        // With a delay of 0.2 the speed reads 0.5 - 0.2 = 0.3, and writing a speed of 0.5 stores a
        // delay of 0.
        BVZoomSettings* s = &settings();
        return Binding<float>(s, [s] { return 0.5f - float(s->zoomFocusMovementDelay.get()); },
                              [s](const float& v) { s->zoomFocusMovementDelay = double(0.5f - v); });
    }
    // The slider's bounds of 0.05 and 0.5 stand for delays of 0.45 and 0 seconds.
    void show() {
        host([this] { return View(AdvancedFollowFocusSection{settings(), speed(), 0.05f, 0.5f}); });
    }
};

} // namespace

TEST_F(AdvancedFollowFocusSectionTest, PickersWriteTheirValues) {
    show();
    EXPECT_EQ(inspect().row("AX_ZOOM_FOLLOW_FOCUS_MODE").options(),
              (QStringList{text("zoom.followKeyboardFocus.never"), text("zoom.followKeyboardFocus.always"),
                           text("zoom.followKeyboardFocus.whenTyping")}));
    // Index 2 is the third option, which must match the stored mode for typing; reordering the
    // options would break this.
    ASSERT_TRUE(inspect().row("AX_ZOOM_FOLLOW_FOCUS_MODE").set(2));
    EXPECT_EQ(settings().zoomFocusFollowMode.get(), BVFocusFollowModeWhenTyping);

    settings().zoomFocusActivationZone = BVFocusActivationZoneNearEdge;
    // The picker shows a value written to the settings only after the section has rebuilt.
    settle();
    EXPECT_EQ(inspect().row("AX_ZOOM_FOLLOW_FOCUS_ACTIVATION").value(), QVariant(2));
    ASSERT_TRUE(inspect().row("AX_ZOOM_FOLLOW_FOCUS_ACTIVATION").set(0));
    EXPECT_EQ(settings().zoomFocusActivationZone.get(), BVFocusActivationZoneOffCenter);

    Row movement = inspect().row("AX_ZOOM_FOCUS_MOVEMENT");
    EXPECT_EQ(movement.options(), (QStringList{text("zoom.moveImage.toCenter"), text("zoom.moveImage.justEnough")}));
    ASSERT_TRUE(movement.set(1));
    EXPECT_EQ(settings().zoomFocusMovement.get(), BVFocusMovementJustEnough);
    EXPECT_EQ(undo.count(), 0);
}

TEST_F(AdvancedFollowFocusSectionTest, SpeedSliderSpansTheModelsBoundsAndWritesTheDelay) {
    show();
    Row slider = inspect().row("AX_ZOOM_FOCUS_MOVEMENT_DELAY");
    EXPECT_EQ(slider.accessibleName(), text("zoom.moveImage.speed"));
    EXPECT_NEAR(slider.value().toDouble(), 0.3, 1e-6);  // the default delay of 0.2 s

    ASSERT_TRUE(slider.set(0.5));
    // 0.5f - 0.5f is exactly zero, so this can be compared strictly; 0.05f has no exact binary
    // form, hence the tolerance for the slowest speed.
    EXPECT_DOUBLE_EQ(settings().zoomFocusMovementDelay.get(), 0.0);
    ASSERT_TRUE(slider.set(0.0));  // below the range: the slowest speed
    EXPECT_NEAR(settings().zoomFocusMovementDelay.get(), 0.45, 1e-6);
    ASSERT_EQ(undo.count(), 2);
    EXPECT_EQ(undo.text(1), text("zoom.moveImage.speed"));
}

// The page model's own speed binding is kept by the undo steps its slider
// made: once the model has gone they write nothing (and reach no freed
// model), though the section is still shown.
TEST_F(AdvancedFollowFocusSectionTest, SpeedStepsDoNothingOnceThePageModelHasGone) {
    // Held by pointer so that the model can be destroyed while the hosted section lives on.
    auto model = std::make_unique<BVPZoomViewModel>();
    const Binding<float> speed = model->zoomMovementSpeedBinding();
    // The bounds are copied out first, so the builder below captures plain numbers and a later
    // rebuild does not touch the model.
    const float minimum = model->zoomMovementSpeedSliderMin.get();
    const float maximum = model->zoomMovementSpeedSliderMax.get();
    host([this, speed, minimum, maximum] { return View(AdvancedFollowFocusSection{settings(), speed, minimum, maximum}); });
    ASSERT_TRUE(inspect().row("AX_ZOOM_FOCUS_MOVEMENT_DELAY").set(double(maximum)));
    const double written = settings().zoomFocusMovementDelay.get();
    ASSERT_EQ(undo.count(), 1);

    // The model has to go before the undo. The step is then still taken off the stack, leaving a
    // count of 0, but the delay keeps the value the slider wrote.
    model.reset();
    undo.undo();
    settle();
    EXPECT_DOUBLE_EQ(settings().zoomFocusMovementDelay.get(), written);
    EXPECT_EQ(undo.count(), 0);
}

TEST_F(AdvancedFollowFocusSectionTest, EachGuardGreysOnlyItsRow) {
    force({{"zoomFocusMovementDelay", 0.1}});
    show();
    EXPECT_TRUE(inspect().row("AX_ZOOM_FOCUS_MOVEMENT_DELAY").isDisabled());
    for (const char* key : {"AX_ZOOM_FOLLOW_FOCUS_MODE", "AX_ZOOM_FOLLOW_FOCUS_ACTIVATION", "AX_ZOOM_FOCUS_MOVEMENT"})
        EXPECT_FALSE(inspect().row(key).isDisabled()) << key;

    // This second call replaces the first set of forced values, so the slider becomes free again
    // while the mode picker is greyed.
    force({{"zoomFocusFollowMode", 0}});
    EXPECT_FALSE(inspect().row("AX_ZOOM_FOCUS_MOVEMENT_DELAY").isDisabled());
    EXPECT_TRUE(inspect().row("AX_ZOOM_FOLLOW_FOCUS_MODE").isDisabled());
    EXPECT_EQ(inspect().row("AX_ZOOM_FOLLOW_FOCUS_MODE").value(), QVariant(0));
}

TEST_F(AdvancedFollowFocusSectionTest, StoredChoicesNoPickerOffersShowTheDefaultAndAreLogged) {
    Platform::LogCapture log;
    // Three kinds of unusable choice: a number too large for an int, a negative one, and one past
    // the last option. They are in the store before the section is first built.
    writeAsAnotherProcess(services(),
                          {{"zoomFocusFollowMode", QVariant::fromValue<qlonglong>(std::numeric_limits<qlonglong>::max())},
                           {"zoomFocusActivationZone", -3},
                           {"zoomFocusMovement", 99}},
                          BVDomainNearLookSettingsDidChangeNotification);
    show();
    EXPECT_EQ(inspect().row("AX_ZOOM_FOLLOW_FOCUS_MODE").accessibleValue(), text("zoom.followKeyboardFocus.always"));
    EXPECT_EQ(inspect().row("AX_ZOOM_FOLLOW_FOCUS_ACTIVATION").accessibleValue(), text("zoom.focusItemPos.offCenter"));
    EXPECT_EQ(inspect().row("AX_ZOOM_FOCUS_MOVEMENT").value(), QVariant(0));  // radios: the first checked
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: zoomFocusMovement holds 99, none of the choices offered"));

    // Choosing the option shown writes it.
    ASSERT_TRUE(inspect().row("AX_ZOOM_FOCUS_MOVEMENT").set(0));
    // The first radio was already shown as checked while the store held 99, so choosing it must
    // write even though the display does not change.
    EXPECT_EQ(stored("com.orvelle.brivel", "zoomFocusMovement"), QVariant(0));
}
