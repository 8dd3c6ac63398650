/*
 * Checks the section with the two rapid zoom factor sliders and the keyboard adjustment switch,
 * hosted on its own with a range of 1 to 40. The tests seed the settings, or write or force stored
 * values, show the section, then drive its rows by key and compare three things: the setting, the
 * text under the slider's title and the slider's handle. Setting a row reaches the setting at
 * once, but labels are read after a settle, which lets the section rebuild. Text and handle are
 * compared separately because they differ for factors stored outside the range.
 */
#include "AdvancedSheetRowsFixture.h"

#include "Pages/Zoom/AdvancedControlsSection.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"

#include <QLabel>
#include <cmath>

using namespace Vistra;

namespace {

class AdvancedControlsSectionTest : public AdvancedSheetRowsTest {
protected:
    // The builder asks for the settings each time it runs, so a rebuild reads their current
    // values. The range of 1 to 40 is what the mark texts, the clamping and the logged messages
    // below depend on.
    void show() {
        host([this] { return View(AdvancedControlsSection{settings(), {1.0, 40.0}}); });
    }
    // The factor shown under a slider's title (the text after the title in its column).
    QString shownFactor(const char* titleKey) {
        // Only the title of the maximum leads to the maximum's row; another key falls through to
        // the minimum's.
        const Row slider = inspect().row(titleKey == QStringLiteral("zoom.rangeRapid.max") ? "AX_ZOOM_MAX_FACTOR"
                                                                                           : "AX_ZOOM_MIN_FACTOR");
        const QString value = slider.accessibleValue();
        const Row label = inspect().rowWithText(value);
        return label.exists() && label.accessibleName() == value ? value : QStringLiteral("<none>");
    }
    // The texts of the marks under a slider.
    QStringList markTexts(const char* navKey) {
        // The search goes down through the row's descendants. Hidden labels and both slider titles
        // are skipped, which leaves the marks in child order, lower end first.
        QStringList out;
        for (QLabel* label : inspect().row(navKey).widget()->findChildren<QLabel*>())
            if (label->isVisibleTo(label->window()) && label->text() != text("zoom.rangeRapid.max") &&
                label->text() != text("zoom.rangeRapid.min"))
                out << label->text();
        return out;
    }
};

} // namespace

TEST_F(AdvancedControlsSectionTest, RapidZoomSlidersShowTheirFactorsAndTheEndsOfTheRange) {
    settings().smallerBookmarkedZoomScale = 2.5;
    settings().largerBookmarkedZoomScale = 12.0;
    show();
    EXPECT_EQ(shownFactor("zoom.rangeRapid.max"), "12.0");
    EXPECT_EQ(shownFactor("zoom.rangeRapid.min"), "2.5");
    EXPECT_EQ(markTexts("AX_ZOOM_MAX_FACTOR"), (QStringList{"1", "40"}));
    EXPECT_EQ(markTexts("AX_ZOOM_MIN_FACTOR"), (QStringList{"1", "40"}));
    EXPECT_EQ(inspect().row("AX_ZOOM_MAX_FACTOR").accessibleName(), text("zoom.rangeRapid.max"));
    EXPECT_EQ(inspect().row("AX_ZOOM_MAX_FACTOR").accessibleValue(), "12.0");
    EXPECT_TRUE(inspect().row("AX_ZOOM_RAPID").isShown());

    // A change made elsewhere shows at once.
    settings().largerBookmarkedZoomScale = 20.25;
    // 20.25 is exact in binary, so expecting 20.3 fixes that a half rounds up to the one decimal
    // shown; rounding half to even would give 20.2.
    settle();
    EXPECT_EQ(shownFactor("zoom.rangeRapid.max"), "20.3");
}

TEST_F(AdvancedControlsSectionTest, TheFactorsAreIndependentAndMovingOneIsNoUndoStep) {
    settings().smallerBookmarkedZoomScale = 2.5;
    settings().largerBookmarkedZoomScale = 12.0;
    show();
    // The maximum dragged below the minimum writes that value; the minimum stays.
    ASSERT_TRUE(inspect().row("AX_ZOOM_MAX_FACTOR").set(1.5));
    EXPECT_DOUBLE_EQ(settings().largerBookmarkedZoomScale.get(), 1.5);
    EXPECT_DOUBLE_EQ(settings().smallerBookmarkedZoomScale.get(), 2.5);
    // The minimum moved above the maximum: the maximum stays.
    ASSERT_TRUE(inspect().row("AX_ZOOM_MIN_FACTOR").set(30.0));
    EXPECT_DOUBLE_EQ(settings().smallerBookmarkedZoomScale.get(), 30.0);
    EXPECT_DOUBLE_EQ(settings().largerBookmarkedZoomScale.get(), 1.5);
    // The settings above could be read straight after each set, but the texts follow only once the
    // section has rebuilt.
    settle();
    EXPECT_EQ(shownFactor("zoom.rangeRapid.max"), "1.5");
    EXPECT_EQ(shownFactor("zoom.rangeRapid.min"), "30.0");

    ASSERT_TRUE(inspect().row("AX_ZOOM_MAX_FACTOR").set(60.0));  // beyond the range: the upper end
    EXPECT_DOUBLE_EQ(settings().largerBookmarkedZoomScale.get(), 40.0);
    EXPECT_DOUBLE_EQ(settings().smallerBookmarkedZoomScale.get(), 30.0);
    // Three moves have been made by now and none was recorded, unlike the keyboard switch in the
    // last test, which adds a step.
    EXPECT_EQ(undo.count(), 0);
}

// A factor stored outside the range is the one in force: its text says it
// (and so does the slider's value) while the handle sits at the nearer end.
// One that is not a number, or too large to write plainly, shows as the
// handle does. Nothing is written back.
TEST_F(AdvancedControlsSectionTest, StoredFactorsOutsideTheRangeShowAsTheyAreWithTheHandleAtTheNearerEnd) {
    struct Case {
        double larger, smaller;
        const char *shownLarger, *shownSmaller;
        double handleLarger, handleSmaller;
    };
    // In the third case 1e308 is too long to write out, so the text falls back to the handle's
    // 40.0, while -5.0 is short and shown as stored with its handle at 1. NaN has no nearer end,
    // so both text and handle show 10.
    const Case cases[] = {{50.0, 0.5, "50.0", "0.5", 40.0, 1.0},
                          {41.0, 40.5, "41.0", "40.5", 40.0, 40.0},
                          {1e308, -5.0, "40.0", "-5.0", 40.0, 1.0},
                          {std::nan(""), 0.5, "10.0", "0.5", 10.0, 1.0}};
    // Capturing starts before the section is built, so that messages from its first build count as
    // well.
    Platform::LogCapture log;
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownLarger);
        // The section stays up through the loop. Each case reaches it as a change in the store
        // plus its notification, not through the settings object.
        writeAsAnotherProcess(services(), {{"zoomLargerBookmarkedZoomScale", c.larger},
                                           {"zoomSmallerBookmarkedZoomScale", c.smaller}},
                              BVDomainNearLookSettingsDidChangeNotification);
        settle();
        EXPECT_EQ(shownFactor("zoom.rangeRapid.max"), c.shownLarger);
        EXPECT_EQ(shownFactor("zoom.rangeRapid.min"), c.shownSmaller);
        EXPECT_DOUBLE_EQ(inspect().row("AX_ZOOM_MAX_FACTOR").value().toDouble(), c.handleLarger);
        EXPECT_DOUBLE_EQ(inspect().row("AX_ZOOM_MIN_FACTOR").value().toDouble(), c.handleSmaller);
        // Reads the raw store: -5.0, for instance, must still be there although the handle stands
        // at 1.0.
        EXPECT_EQ(services().preferences().value(BVPreferencesDomain, "zoomSmallerBookmarkedZoomScale"),
                  QVariant(c.smaller));
    }
    // The handle's place is logged once per key.
    EXPECT_EQ(log.count("BrivelPrefs: zoomLargerBookmarkedZoomScale holds 50, outside 1 to 40; showing 40"), 1);
    // 41 is outside the range too, but the first case has already used up this key's message with
    // 50.
    EXPECT_FALSE(log.containsPrefix("BrivelPrefs: zoomLargerBookmarkedZoomScale holds 41"));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: zoomSmallerBookmarkedZoomScale holds 0.5"));
}

TEST_F(AdvancedControlsSectionTest, GuardsGreyOnlyTheirOwnControl) {
    // One of the two factors is forced and the other left free, so a guard that covered both
    // sliders would show up below.
    force({{"zoomSmallerBookmarkedZoomScale", 3.0}, {"zoomResizeHotKeysEnabled", true}});
    show();
    EXPECT_TRUE(inspect().row("AX_ZOOM_MIN_FACTOR").isDisabled());
    // A disabled row refuses the value and reports false.
    EXPECT_FALSE(inspect().row("AX_ZOOM_MIN_FACTOR").set(5.0));
    EXPECT_FALSE(inspect().row("AX_ZOOM_MAX_FACTOR").isDisabled());
    EXPECT_TRUE(inspect().row("AX_ZOOM_MAX_FACTOR").set(5.0));

    Row keyboard = inspect().row("AX_ZOOM_RESIZE_SHORTCUTS");
    EXPECT_TRUE(keyboard.isDisabled());
    EXPECT_TRUE(keyboard.isOn());
    // The lines explaining the shortcuts must stay visible while their switch is greyed.
    for (const char* key : {"zoom.adjustWindowWithKeyboard.forZoomStyleSplitAndInWindow",
                            "zoom.adjustWindowWithKeyboard.resizeWindow", "zoom.adjustWindowWithKeyboard.shiftWindow",
                            "zoom.adjustWindowWithKeyboard.forZoomStyleFullScreen",
                            "zoom.adjustWindowWithKeyboard.shiftRegion"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(inspect().rowWithText(text(key)).isShown());
    }
}

TEST_F(AdvancedControlsSectionTest, KeyboardAdjustmentIsAnUndoableSwitch) {
    show();
    ASSERT_TRUE(inspect().row("AX_ZOOM_RESIZE_SHORTCUTS").set(true));
    EXPECT_TRUE(settings().resizeHotKeysEnabled.get());
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), text("zoom.adjustWindowWithKeyboard"));
}
