#include "AdvancedSheetRowsFixture.h"

#include "Pages/Zoom/AdvancedControlsSection.h"

#include <QLabel>

using namespace Vistra;

namespace {

class AdvancedControlsSectionTest : public AdvancedSheetRowsTest {
protected:
    void show() {
        host([this] { return View(AdvancedControlsSection{settings(), {1.0, 40.0}}); });
    }
    // The factor shown under a slider's title.
    QString shownFactor(const char* titleKey) {
        Row label = inspect().rowWithText(text(titleKey));
        if (label.typeName() != "LabeledContent" || label.children().size() != 2) return QStringLiteral("<none>");
        return label.children()[1].text();
    }
    // The texts of the marks under a slider.
    QStringList markTexts(const char* navKey) {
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
    settle();
    EXPECT_EQ(shownFactor("zoom.rangeRapid.max"), "20.3");
}

TEST_F(AdvancedControlsSectionTest, TheSlidersAreIndependentAndNotUndoSteps) {
    settings().smallerBookmarkedZoomScale = 2.5;
    settings().largerBookmarkedZoomScale = 12.0;
    show();
    ASSERT_TRUE(inspect().row("AX_ZOOM_MAX_FACTOR").set(1.5));
    EXPECT_DOUBLE_EQ(settings().largerBookmarkedZoomScale.get(), 1.5);
    EXPECT_DOUBLE_EQ(settings().smallerBookmarkedZoomScale.get(), 2.5);
    settle();
    EXPECT_EQ(shownFactor("zoom.rangeRapid.max"), "1.5");

    ASSERT_TRUE(inspect().row("AX_ZOOM_MIN_FACTOR").set(60.0));  // beyond the range: the upper end
    EXPECT_DOUBLE_EQ(settings().smallerBookmarkedZoomScale.get(), 40.0);
    EXPECT_DOUBLE_EQ(settings().largerBookmarkedZoomScale.get(), 1.5);
    EXPECT_EQ(undo.count(), 0);
}

TEST_F(AdvancedControlsSectionTest, GuardsGreyOnlyTheirOwnControl) {
    force({{"zoomSmallerBookmarkedZoomScale", 3.0}, {"zoomResizeHotKeysEnabled", true}});
    show();
    EXPECT_TRUE(inspect().row("AX_ZOOM_MIN_FACTOR").isDisabled());
    EXPECT_FALSE(inspect().row("AX_ZOOM_MIN_FACTOR").set(5.0));
    EXPECT_FALSE(inspect().row("AX_ZOOM_MAX_FACTOR").isDisabled());
    EXPECT_TRUE(inspect().row("AX_ZOOM_MAX_FACTOR").set(5.0));

    Row keyboard = inspect().row("AX_ZOOM_RESIZE_SHORTCUTS");
    EXPECT_TRUE(keyboard.isDisabled());
    EXPECT_TRUE(keyboard.isOn());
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
