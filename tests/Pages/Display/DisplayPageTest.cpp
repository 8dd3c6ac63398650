#include "DisplayFixture.h"

#include "Pages/Display/BVPDisplayColorFilterSection.h"
#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Pages/Display/BVPHueSlider.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVCursorRegistry.h"
#include "Platform/Support/BVDisplaySettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVColorCodec.h"
#include "Support/AccessibilityAudit.h"
#include "Support/RowGeometry.h"

#include <QColor>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"

using Vistra::Inspector;

namespace {

class DisplayPageTest : public DisplayTest {
protected:
    Inspector showPage() {
        controller().prepareForPage();
        return openPage<BVPDisplayViewVistra>(model(), QSize(700, 2400));
    }
    BVPHueSlider* hueSlider() { return pageWidget().findChild<BVPHueSlider*>(); }
};

} // namespace

TEST_F(DisplayPageTest, EveryRowShowsAndThePagePassesTheAudit) {
    Inspector page = showPage();
    for (const char* key :
         {"text", "pointer", "colorFilters", "AX_INVERT_COLOR", "AX_INVERT_COLOR_MODE", "AX_INCREASE_CONTRAST",
          "AX_REDUCE_TRANSPARENCY", "AX_DIFFERENTIATE_WITHOUT_COLOR", "AX_SHOW_WINDOW_TITLEBAR_ICONS",
          "AX_SHOW_TOOLBAR_BUTTON_SHAPES", "AX_MENU_FONT_SIZE", "AX_ENHANCE_CONTRAST", "AX_PREFERS_HORIZ_TEXT_LAYOUT",
          "AX_FIND_CURSOR", "AX_CURSOR_SIZE", "AX_POINTER_OUTLINE_COLOR", "AX_POINTER_FILL_COLOR",
          "AX_POINTER_RESET_COLOR", "AX_DISPLAY_FILTER_ENABLED", "AX_DISPLAY_FILTER_TYPE",
          "AX_DISPLAY_FILTER_INTENSITY"})
        EXPECT_TRUE(page.row(key).isShown()) << key;
    EXPECT_FALSE(page.row("AX_DIM_FLASHING").isShown()) << "photosensitivity is not allowed by default";
    EXPECT_FALSE(page.row("AX_DISPLAY_FILTER_TINT_COLOR").isShown());
    EXPECT_TRUE(page.row("AX_INVERT_COLOR_MODE").isDisabled()) << "inversion is off";
    EXPECT_TRUE(passesAccessibilityAudit(page.root().widget(), page));
}

TEST_F(DisplayPageTest, ForcedRowsLockAndTheAuditFindsThemLocked) {
    forceAccessibilityValues(services(), {{BVWhiteOnBlackKey, false},
                                          {BVContrastKey, 0.25},
                                          {BVCursorScaleKey, 2.0},
                                          {BVReduceTransparencyKey, true}});
    forceDomainValues(QString::fromLatin1(BVColorFiltersDomain), {{"singleColorHue", 0.25}, {"type-1", 16}});
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_TINT_COLOR").isShown());
    for (const char* key : {"AX_INVERT_COLOR", "AX_ENHANCE_CONTRAST", "AX_CURSOR_SIZE", "AX_REDUCE_TRANSPARENCY",
                            "AX_DISPLAY_FILTER_TYPE", "AX_DISPLAY_FILTER_TINT_COLOR"})
        EXPECT_TRUE(page.row(key).isDisabled()) << key;
    EXPECT_FALSE(page.row("AX_INVERT_COLOR").set(true));
    ASSERT_NE(hueSlider(), nullptr);
    EXPECT_EQ(hueSlider()->value(), 90);
    EXPECT_TRUE(passesAccessibilityAudit(page.root().widget(), page,
                                         {"AX_INVERT_COLOR", "AX_ENHANCE_CONTRAST", "AX_CURSOR_SIZE",
                                          "AX_REDUCE_TRANSPARENCY", "AX_DISPLAY_FILTER_TINT_COLOR"}));
}

TEST_F(DisplayPageTest, RowsWriteThroughTheControllerAndFollowAnotherProcess) {
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").set(true));
    EXPECT_TRUE(BVAppearanceReduceTransparency());
    ASSERT_TRUE(page.row("AX_INVERT_COLOR").set(true));
    settle();
    EXPECT_TRUE(BVWhiteOnBlackIsEnabled());
    EXPECT_FALSE(page.row("AX_INVERT_COLOR_MODE").isDisabled());

    writeAsAnotherProcess(services(), {{BVIncreaseContrastKey, true}},
                          BVAppearanceIncreaseContrastStatusDidChangeNotification);
    settle();
    EXPECT_TRUE(page.row("AX_INCREASE_CONTRAST").isOn());
    EXPECT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").isOn());
    EXPECT_TRUE(page.row("AX_REDUCE_TRANSPARENCY").isDisabled()) << "increased contrast holds it on";
}

TEST_F(DisplayPageTest, TheTintRowShowsOnlyForTheTintAndItsSliderWritesTheHue) {
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_TYPE").set(kBVColorFilterRed));
    settle();
    EXPECT_FALSE(page.row("AX_DISPLAY_FILTER_TINT_COLOR").isShown());
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_TYPE").set(kBVColorFilterSingleColor));
    settle();
    ASSERT_TRUE(page.row("AX_DISPLAY_FILTER_TINT_COLOR").isShown());
    EXPECT_GT(topOf(page.row("AX_DISPLAY_FILTER_TINT_COLOR")), topOf(page.row("AX_DISPLAY_FILTER_INTENSITY")));
    BVPHueSlider* slider = hueSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 180) << "the stored default hue, half the wheel";
    EXPECT_EQ(slider->accessibleName(), QStringLiteral("Colour"));

    slider->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(slider, &right);
    EXPECT_DOUBLE_EQ(model().displayFilterTintHue.get(), 181.0);
    EXPECT_DOUBLE_EQ(BVColorFilterSingleColorHue(), 181.0 / 360.0);
    slider->setValue(180);
    EXPECT_DOUBLE_EQ(BVColorFilterSingleColorHue(), 0.5);

    // Another process's hue moves the slider.
    services().preferences().setValue(QString::fromLatin1(BVColorFiltersDomain), "singleColorHue", 0.25);
    services().systemCenter().post(QString::fromLatin1(BVColorFilterSettingsDidChangeNotification));
    settle();
    EXPECT_EQ(slider->value(), 90);
}

TEST_F(DisplayPageTest, AnUpsideDownIntensityRangeDisablesTheRowAtItsValue) {
    BVColorFilterSimulateIntensityRange(kBVColorFilterGreen, 0.9, 0.1);
    storeFilters({{"type-1", kBVColorFilterGreen}, {"greenColorCorrectionIntensity", 0.5}});
    Inspector page = showPage();
    EXPECT_TRUE(page.row("AX_DISPLAY_FILTER_INTENSITY").isDisabled());
    EXPECT_DOUBLE_EQ(page.row("AX_DISPLAY_FILTER_INTENSITY").value().toDouble(), 0.5);
}

TEST_F(DisplayPageTest, IntensityMarksDivideTheTypesRangeInSix) {
    const auto marks = BVPDisplayColorFilterSection::intensityMarks(0.2, 0.8);
    ASSERT_EQ(marks.size(), 7u);
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(marks[k].value, 0.2 + k * 0.1, 1e-12) << k;
    EXPECT_EQ(marks.front().label.raw(), QStringLiteral("display.colorFilter.intensity.low"));
    EXPECT_EQ(marks.back().label.raw(), QStringLiteral("display.colorFilter.intensity.high"));
    for (int k = 1; k < 6; ++k) EXPECT_TRUE(marks[k].label.isEmpty()) << k;
}

TEST_F(DisplayPageTest, PointerColoursLoadWhenShownAndSendOnlyTheUsersPick) {
    BVAppearanceSetCursorOutlineColor(QColor(Qt::yellow));
    BVAppearanceSetCursorFillColor(QColor(Qt::darkBlue));
    BVCursorRegistryClearCalls();
    Inspector page = showPage();
    EXPECT_EQ(page.row("AX_POINTER_OUTLINE_COLOR").value().value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(page.row("AX_POINTER_FILL_COLOR").value().value<QColor>(), QColor(Qt::darkBlue));
    EXPECT_TRUE(BVCursorRegistryCalls().isEmpty()) << "loading sends no colour";

    ASSERT_TRUE(page.row("AX_POINTER_FILL_COLOR").set(QColor(Qt::green)));
    EXPECT_EQ(BVAppearanceCopyCursorFillColor(), QColor(Qt::green));
    EXPECT_EQ(BVCursorRegistryCalls(), (QStringList{"unregister", "register"}));

    // Another process's colours show while the section is on screen.
    writeAsAnotherProcess(services(), {{BVCursorOutlineColorKey, BVColorCodec::encode(QColor(Qt::red))}},
                          BVAppearanceCursorStatusDidChangeNotification);
    settle();
    EXPECT_EQ(page.row("AX_POINTER_OUTLINE_COLOR").value().value<QColor>(), QColor(Qt::red));

    ASSERT_TRUE(page.row("AX_POINTER_RESET_COLOR").press());
    settle();
    EXPECT_EQ(page.row("AX_POINTER_FILL_COLOR").value().value<QColor>(), QColor(Qt::black));
    EXPECT_FALSE(BVAppearanceCursorIsOverridden());
}

TEST_F(DisplayPageTest, WithoutAControllerTheResetButtonDoesNothing) {
    BVPDisplayViewModel orphan;
    Inspector page = openPage<BVPDisplayViewVistra>(orphan, QSize(700, 2400));
    ASSERT_TRUE(page.row("AX_POINTER_RESET_COLOR").press());
    settle();
    EXPECT_FALSE(services().preferences().hasValue("com.orvelle.brivel", "cursorIsCustomized"));
    EXPECT_TRUE(BVCursorRegistryCalls().isEmpty());
}

TEST_F(DisplayPageTest, TextSizeAnchorsHaveNoTargetAndTheMenuKeyScrollsToTheLegacyPicker) {
    Inspector page = showPage();
    const BVPDisplayViewVistra view(model());
    for (const char* anchor : {"AX_FONT_SIZE", "ax_font_size", "AX_MENU_FONT_SIZE", "AX_MENU_BAR_FONT_SIZE_MAX"})
        EXPECT_FALSE(view.deepLinkTarget(QString::fromLatin1(anchor)).has_value()) << anchor;
    reveal(QStringLiteral("ax_menu_font_size"));
    EXPECT_TRUE(page.row("AX_MENU_FONT_SIZE").isShown());
    EXPECT_EQ(page.openSheetCount(), 0);
}

TEST_F(DisplayPageTest, PhotosensitivityShowsWithItsFlagUnderItsOwnTitle) {
    enableFlag(AccessibilityRuntimeFeatureFlag::PhotosensitiveMitigation);
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_DIM_FLASHING").isShown());
    EXPECT_EQ(page.row("AX_DIM_FLASHING").text(), QStringLiteral("Dim flashing lights"));
    ASSERT_TRUE(page.row("AX_DIM_FLASHING").set(true));
    EXPECT_TRUE(BVSettingsPhotosensitiveMitigationEnabled());
}

TEST_F(DisplayPageTest, UnderCustomFontsWithMenusCoveredTheLegacyMenuPickerStaysAwayForTheLifeOfThePage) {
    enableFlag(AccessibilityRuntimeFeatureFlag::CustomFonts);
    enableFlag(AccessibilityRuntimeFeatureFlag::LargeMenus);
    Inspector page = showPage();
    EXPECT_FALSE(page.row("AX_MENU_FONT_SIZE").isShown());
    EXPECT_TRUE(page.row("AX_PREFERS_HORIZ_TEXT_LAYOUT").isShown());
    BVSetIncludeMenus(false);
    model().showWindowTitlebarIcons = true;  // a change that rebuilds the page
    settle();
    EXPECT_FALSE(page.row("AX_MENU_FONT_SIZE").isShown());
}

TEST_F(DisplayPageTest, UnderCustomFontsTheTextSizeRowShowsAndItsAnchorsOpenItsSheets) {
    enableFlag(AccessibilityRuntimeFeatureFlag::CustomFonts);
    enableFlag(AccessibilityRuntimeFeatureFlag::LargeMenus);
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_FONT_SIZE").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(page.root().widget(), page));

    const BVPDisplayViewVistra view(model());
    for (const char* anchor : {"AX_FONT_SIZE", "ax_font_size_slider", "AX_MENU_FONT_SIZE"}) {
        const auto target = view.deepLinkTarget(QString::fromLatin1(anchor));
        ASSERT_TRUE(target.has_value()) << anchor;
        EXPECT_EQ(target->text(), QStringLiteral("AX_FONT_SIZE")) << anchor;
    }
    EXPECT_FALSE(view.deepLinkTarget(QStringLiteral("AX_INVERT_COLOR")).has_value());

    reveal(QStringLiteral("ax_font_size_slider"));
    EXPECT_EQ(page.openSheetCount(), 1);
    page.sheet().cancel();
    settle();
    resetNavigation();
    settle();
    reveal(QStringLiteral("ax_menu_font_size"));
    EXPECT_EQ(page.openSheetCount(), 2) << "the menu options over the text-size sheet";
}
