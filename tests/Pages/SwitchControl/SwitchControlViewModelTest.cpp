/*
 * Checks the model without a page: its starting values, which stores reach the delegate, and how
 * the selected entry is found. The recorder is the delegate from SetUp on, so a plain store counts
 * as the user's, while one inside updateProgrammatically changes the value and sends nothing.
 */
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"
#include "Pages/SwitchControl/RecordingSwitchController.h"
#include "Support/TestServices.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class SwitchControlViewModelTest : public ServicesTest {
protected:
    void SetUp() override { model.setDelegate(&controller); }
    // Declared before the model, so it is destroyed after it and the model's delegate pointer
    // stays valid for the model's whole life.
    RecordingSwitchController controller;
    BVPSwitchControlViewModel model;
};

} // namespace

TEST_F(SwitchControlViewModelTest, StartsWithTheListedValues) {
    EXPECT_EQ(model.cursorSize.get(), 1);
    EXPECT_EQ(model.pointerMoveStyle.get(), 101);
    EXPECT_EQ(model.autoScanCycleCount.get(), 1);
    for (const double v : {model.holdBeforePerformDuration.get(), model.coalesceInterval.get(), model.holdBeforeRepeatDuration.get(),
                           model.sweepingCursorInterval.get(), model.autoScanPanelInterval.get(),
                           model.autoScanElementInterval.get(), model.firstItemDelay.get()})
        EXPECT_EQ(v, 1.0);
    EXPECT_EQ(model.hideAfterInactivityDuration.get(), 0.0);
    EXPECT_TRUE(model.switchControlToggleAllowed.get() && model.automaticScanningAllowed.get() &&
                model.allowPlatformSwitchingAllowed.get());
    EXPECT_FALSE(model.switchControlToggle.get() || model.automaticScanning.get() || model.switchTimingSheetVisible.get() ||
                 model.navigationTimingSheetVisible.get());
    EXPECT_LE(model.holdBeforeRepeatDurationMin.get(), model.holdBeforeRepeatDurationMax.get());
}

TEST_F(SwitchControlViewModelTest, EveryUserStoreSendsItsActionAndProgrammaticStoresSendNothing) {
    model.holdBeforePerformDuration = 2.5;
    model.cursorSize = 3;
    model.automaticScanning = false;  // the value it holds: still sent
    model.autoScanPanelInterval = 4.0;  // sends nothing
    model.autoScanElementInterval = 4.0;
    // Five stores give three calls: the two scan intervals are silent here, because the navigation
    // timing sheet sends them when their row loses focus or the sheet closes.
    EXPECT_EQ(controller.calls, (QStringList{"setMinimumPressDuration", "selectCursorSize", "toggleEnableAutoScan"}));
    EXPECT_EQ(controller.values, QList<double>{2.5});

    controller.calls.clear();
    model.updateProgrammatically([&] {
        model.switchControlToggle = true;
        model.firstItemDelay = 3.0;
        model.navigationFeedback = 2;
    });
    EXPECT_TRUE(controller.calls.isEmpty());
    EXPECT_EQ(model.firstItemDelay.get(), 3.0);

    model.setDelegate(nullptr);  // the controller gone: stored, nothing sent
    model.coalesceInterval = 7.0;
    EXPECT_EQ(model.coalesceInterval.get(), 7.0);
    EXPECT_TRUE(controller.calls.isEmpty());
}

TEST_F(SwitchControlViewModelTest, TheSelectedEntryIsTheFirstWithTheSelectedNumber) {
    EXPECT_EQ(model.selectedProfileObject(), nullptr);
    auto* first = new BVPSwitchListEntry;
    auto* second = new BVPSwitchListEntry;
    auto* other = new BVPSwitchListEntry;
    first->id = 4;
    second->id = 4;
    other->id = 5;
    // The entry numbered 5 comes first, so taking the front of the list would fail, and of the two
    // numbered 4 the earlier one has to win.
    model.replaceSwitchEntries({other, first, second});
    model.selectedSwitchID = 4;
    EXPECT_EQ(model.selectedProfileObject(), first);
    model.replaceSwitchEntries({new BVPSwitchListEntry});
    EXPECT_EQ(model.selectedProfileObject(), nullptr);
    // With no entry numbered 4 left the lookup gives null, but the selected number is kept and not
    // reset.
    EXPECT_EQ(model.selectedSwitchID.get(), 4);
}
