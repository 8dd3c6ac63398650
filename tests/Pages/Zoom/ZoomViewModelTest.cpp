#include "Pages/Zoom/BVPZoomViewModel.h"
#include "Platform/Support/BVZoom.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"

#include <gtest/gtest.h>

#include "Support/TestServices.h"

namespace {

// A controller that only counts what the model sends it.
class CountingDelegate : public QObject, public BVPZoomViewModelDelegate {
public:
    int selectionChanges = 0;
    void handleZoomDisplayOptionsSheetZoomDisplayPopUpButtonSelectionChange(QObject*) override { ++selectionChanges; }
    void handleAdjustSizeAndLocationButtonPressed(QObject*) override {}
    void readPreferences(QObject*) override {}
    bool _hasEnoughEligibleDisplaysForZoomDisplay() override { return false; }
    QWidget* window() const override { return nullptr; }
};

class ZoomViewModelTest : public ServicesTest {
protected:
    BVPZoomViewModel model;
    CountingDelegate controller;
    BVZoomSettings& settings = *model.zoomSettings.get();

    void SetUp() override { model.setDelegate(&controller); }
};

} // namespace

TEST_F(ZoomViewModelTest, EveryChoiceOfADisplayOutsideLoadingReachesTheController) {
    // A fresh model lists no display and has chosen none.
    EXPECT_TRUE(model.zoomAvailableDisplays->empty());
    EXPECT_FALSE(model.zoomSelectedDisplay.get());
    EXPECT_EQ(controller.selectionChanges, 0);

    auto display = BVPHardwareDisplay::anyDisplay();
    int announced = 0;
    QObject context;
    QObject::connect(&model, &Platform::ObservableObject::objectWillChange, &context, [&] { ++announced; });

    model.updateProgrammatically([&] { model.zoomSelectedDisplay = display; });
    EXPECT_EQ(controller.selectionChanges, 0);
    EXPECT_EQ(announced, 1);

    // The same display again is announced and sent again; so is a binding's write.
    model.zoomSelectedDisplay = display;
    Vistra::bind(model.zoomSelectedDisplay).set(display);
    EXPECT_EQ(controller.selectionChanges, 2);
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(model.zoomSelectedDisplay.get(), display);

    // Without a controller the choice is kept and goes nowhere.
    model.setDelegate(nullptr);
    model.zoomSelectedDisplay = nullptr;
    EXPECT_FALSE(model.zoomSelectedDisplay.get());
    EXPECT_EQ(controller.selectionChanges, 2);
}

TEST_F(ZoomViewModelTest, MovementSpeedIsTheSliderMaximumLessTheStoredDelay) {
    // The model works on the shared zoom settings, within the slider's bounds.
    ASSERT_EQ(&settings, &BVZoomSettings::shared());
    EXPECT_FLOAT_EQ(model.zoomMovementSpeedSliderMin.get(), float(kZoomMovementSpeedSliderMinimum));
    EXPECT_FLOAT_EQ(model.zoomMovementSpeedSliderMax.get(), float(kZoomMovementSpeedSliderMaximum));
    settings.zoomFocusMovementDelay = 0.2;
    EXPECT_FLOAT_EQ(model.zoomMovementSpeed(), 0.3f);
    // At the slider's top the delay is none.
    model.zoomMovementSpeedBinding().set(model.zoomMovementSpeedSliderMax.get());
    EXPECT_NEAR(settings.zoomFocusMovementDelay.get(), 0.0, 1e-6);

    for (float speed : {0.05f, 0.5f, 0.17f}) {
        model.zoomMovementSpeedBinding().set(speed);
        EXPECT_NEAR(model.zoomMovementSpeed(), speed, 1e-6) << speed;
    }
    model.setZoomMovementSpeed(0.05f);
    EXPECT_NEAR(settings.zoomFocusMovementDelay.get(), 0.45, 1e-6);
    EXPECT_NEAR(services().preferences().value(BVPreferencesDomain, "zoomFocusMovementDelay").toDouble(), 0.45, 1e-6);

    // A delay the slider cannot reach shows at its nearer end, unwritten.
    for (const auto& [delay, shown] : {std::pair{0.48, 0.05f}, std::pair{-1.0, 0.5f}}) {
        settings.zoomFocusMovementDelay = delay;
        EXPECT_FLOAT_EQ(model.zoomMovementSpeed(), shown) << delay;
        EXPECT_DOUBLE_EQ(settings.zoomFocusMovementDelay.get(), delay);
    }
    model.setZoomMovementSpeed(0.05f);

    // Loading never writes the delay.
    model.updateProgrammatically([&] { model.setZoomMovementSpeed(0.5f); });
    EXPECT_NEAR(settings.zoomFocusMovementDelay.get(), 0.45, 1e-6);
}

