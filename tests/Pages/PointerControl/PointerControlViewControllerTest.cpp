/*
 * Drives a pointer settings page controller and checks both directions of its work: stored
 * preferences and HID values become positions in the model, and assignments to the model become
 * writes. A typical test picks a device profile, stores values, builds the controller, assigns to
 * the model and reads the stores back. That order matters, because construction already reads the
 * settings and opening an options sheet fixes what its Cancel restores. Later outside changes
 * reach the model through readPreferences or a posted notification. Several sliders hold step
 * numbers rather than the stored quantity, so many expectations rest on a nearest-step lookup.
 */
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Platform/PointerDevices.h"
#include "Platform/PropertyList.h"
#include "Platform/Support/BVIOHIDUtilities.h"
#include "Platform/Support/BVMouseSettings.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVTrackpadGestures.h"
#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

#include <QFile>
#include <cmath>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Controller = BVPPointerControlViewController;

// The HID property holds a fixed-point number with 16 fraction bits, so the factor is multiplied
// by 65536 and the cast drops the rest: 0.31 gives 20316.16 and stores 20316. A read can therefore
// come back slightly below the factor, which the step lookup has to tolerate. A failed assertion
// ends this helper only; the calling test runs on.
void setHidAcceleration(const char* property, double factor) {
    ASSERT_TRUE(BVIOHIDUtilities::setNumberValueForProperty(qint32(factor * 65536.0), QString::fromLatin1(property),
                                                            nullptr));
}

// Gives the raw fixed-point number, not the factor. A property without a value comes back as -1,
// which can't equal the positive numbers the tests expect, so a missing write shows up as a failed
// comparison.
qint32 hidValue(const char* property) {
    return BVIOHIDUtilities::getNumberValueForProperty(QString::fromLatin1(property), nullptr).value_or(-1);
}

// Holds at most one controller at a time between statements. It starts empty so that a test can
// prepare profile and preferences before anything reads them.
class PointerControllerTest : public ServicesTest {
protected:
    // Changes the shared current device set, so it also takes effect under a controller that
    // already exists, at its next read. The lookup result is dereferenced at once, so the name has
    // to be one the profile lookup knows.
    void useProfile(const char* name) {
        Platform::PointerDevices::current().setProfile(*Platform::PointerDeviceProfile::named(QString::fromLatin1(name)));
    }
    // On a repeated call the new controller is built before the assignment destroys the old one,
    // so both exist for a moment. A test that needs the old one gone first has to reset the
    // pointer itself.
    Controller& make() {
        controller = std::make_unique<Controller>();
        return *controller;
    }
    // Dereferences the controller, so make() has to come first. The reference belongs to the
    // current controller and must not be kept across another make().
    BVPPointerControlViewModel& model() { return controller->model(); }
    std::unique_ptr<Controller> controller;
};

TEST(PointerControllerRules, MatchingRulesOfTheTables) {
    // The two scroll lookups differ on purpose in these expectations. The mouse one accepts only a
    // close match, so 0.31 finds step 4 while 0.25 yields no step; the trackpad one takes the
    // nearest step, so 0.25 also gives 4. Not-a-number ends at 7, the slider's maximum.
    EXPECT_EQ(Controller::mouseScrollStepForAcceleration(0.31), 4);
    EXPECT_FALSE(Controller::mouseScrollStepForAcceleration(0.25));
    EXPECT_EQ(Controller::trackpadScrollStepForAcceleration(0.31), 4);
    EXPECT_EQ(Controller::trackpadScrollStepForAcceleration(0.25), 4);
    EXPECT_EQ(Controller::trackpadScrollStepForAcceleration(std::nan("")), 7);
    EXPECT_EQ(Controller::doubleClickStepForThreshold(1.7), 4);
    EXPECT_EQ(Controller::doubleClickStepForThreshold(1.705), 4);

    // Both tables ascend, and the slider position is the index into them: a speed of 29 sits at
    // position 9 and 400 at position 15.
    const float delays[] = {1.0f / 3.0f, 0.5f, 0.75f, 1.125f, 1.6875f};
    const float speeds[] = {1, 2, 3, 4, 6, 8, 11, 19, 24, 29, 32, 50, 100, 150, 225, 400};
    struct Case {
        const float* table;
        int count;
        float value;
        int index;
    };
    // A tie goes to the lower index: 0.625 is 0.125 away from both 0.5 and 0.75 and gives 1, and 5
    // lies midway between 4 and 6 and gives 3. For 27 the distances are 3 to 24 and 2 to 29, hence
    // 9. An empty table gives 0, and so does infinity, whose distance to each entry is equally
    // infinite.
    for (const Case& c : {Case{delays, 5, 0.6f, 1}, Case{delays, 5, 0.625f, 1}, Case{speeds, 16, 27, 9},
                          Case{speeds, 16, 5, 3}, Case{speeds, 16, 1000, 15}, Case{speeds, 0, 5, 0},
                          Case{speeds, 16, INFINITY, 0}})
        EXPECT_EQ(Controller::_mouseKeysClosestValueFromArray(c.table, c.count, c.value), c.index) << c.value;
}

TEST_F(PointerControllerTest, ReadsScrollSpeedsFromTheHIDSystem) {
    useProfile("builtIn");
    // Both values have to be stored before make(), because the first expectations look at what
    // construction alone has read.
    setHidAcceleration(BVHIDMouseScrollAccelerationProperty, 0.31);
    setHidAcceleration(BVHIDTrackpadScrollAccelerationProperty, 0.25);
    make();
    EXPECT_EQ(model().mouseScrollSpeed.get(), 4.0f);
    EXPECT_EQ(model().trackpadScrollSpeed.get(), 4.0f);

    setHidAcceleration(BVHIDMouseScrollAccelerationProperty, 0.25);  // no mouse step within 0.01: kept
    controller->readPreferences(nullptr);
    EXPECT_EQ(model().mouseScrollSpeed.get(), 4.0f);

    // A failed read is not treated like an unmatched value: instead of keeping the previous 4,
    // both sliders fall back to 3.
    Platform::PointerDevices::current().setHidReadsFail(true);
    controller->readPreferences(nullptr);
    EXPECT_EQ(model().mouseScrollSpeed.get(), 3.0f);
    EXPECT_EQ(model().trackpadScrollSpeed.get(), 3.0f);
}

TEST_F(PointerControllerTest, DoubleClickAndScrollWrites) {
    BVMachineSettingsSetDoubleClickThreshold(1.75);
    make();
    EXPECT_EQ(model().doubleClickSpeed.get(), 3.0f);  // between the steps: the nearer one

    // The slider value is rounded to a whole step before the lookup. 10.6 becomes 11, past the
    // last step, so neither the live threshold nor the preference is touched; 10.4 becomes 10 and
    // stores 0.15. The model then shows the rounded 10, not the assigned 10.4.
    model().doubleClickSpeed = 10.6f;
    EXPECT_DOUBLE_EQ(BVMachineSettingsDoubleClickThreshold(), 1.75);
    EXPECT_FALSE(BVMachinePreferencesDouble(BVMachineSettingsDoubleClickTimeKey));
    model().doubleClickSpeed = 10.4f;
    EXPECT_DOUBLE_EQ(BVMachineSettingsDoubleClickThreshold(), 0.15);
    EXPECT_EQ(BVMachinePreferencesDouble(BVMachineSettingsDoubleClickTimeKey), 0.15);
    EXPECT_EQ(model().doubleClickSpeed.get(), 10.0f);

    // One scroll assignment writes to two places in two forms: step 7 is the factor 1.0, stored as
    // 65536 in the HID system and as a plain 1.0 in the preferences. For trackpad step 1 the HID
    // side is truncated, 4816.896 to 4816, while the preference keeps 0.0735.
    model().mouseScrollSpeed = 7.0f;
    EXPECT_EQ(hidValue(BVHIDMouseScrollAccelerationProperty), 65536);
    EXPECT_EQ(BVMachinePreferencesDouble(BVMachineSettingsScrollWheelScalingKey), 1.0);
    model().trackpadScrollSpeed = 1.0f;
    EXPECT_EQ(hidValue(BVHIDTrackpadScrollAccelerationProperty), qint32(0.0735 * 65536.0));
    EXPECT_EQ(BVMachinePreferencesDouble(BVMachineSettingsTrackpadScrollingKey), 0.0735);

    Platform::PointerDevices::current().setHidWritesFail(true);  // reported nowhere; the next read shows the HID value
    model().mouseScrollSpeed = 2.0f;
    controller->readPreferences(nullptr);
    EXPECT_EQ(model().mouseScrollSpeed.get(), 7.0f);
}

// Stored numbers the page turns into slider and stepper positions: the
// double-click slider shows the nearest step; the spring-loading
// position and the inactive regions reach the model as stored (their
// controls show a value past their range at the nearer end); nothing is
// written back.
TEST_F(PointerControllerTest, StoredNumbersOutOfRangeReachTheModelAndStayAsStored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString machine = QString::fromLatin1(BVMachineSettingsDomain);
    const QString pointer = QString::fromLatin1(kAccessibilityTestDomain);
    // The accessor is a plain function pointer, so the lambdas below may not capture anything. The
    // region accessor converts its percentage to float to fit the same signature.
    struct Case {
        QString domain;
        const char* key;
        QVariant stored;
        float (*shown)(BVPPointerControlViewModel&);
        double expected;
    };
    const auto doubleClick = [](BVPPointerControlViewModel& m) { return m.doubleClickSpeed.get(); };
    const auto springDelay = [](BVPPointerControlViewModel& m) { return m.springLoadingDelay.get(); };
    const auto leftRegion = [](BVPPointerControlViewModel& m) { return float(m.trackpadInactiveRegionLeftPercent.get()); };
    // Spring loading is shown as 1 minus the stored delay, so 5.0 gives -4 and -2.0 gives 3. A
    // region is shown as the stored fraction times 100, so 1.5 gives 150. With 1e308 that product
    // overflows to infinity, and the model shows 100 instead.
    const Case cases[] = {
        {machine, "doubleClickThreshold", 1.5, doubleClick, 5},  // between 1.7 and 1.4
        {machine, "doubleClickThreshold", 1e300, doubleClick, 0},
        {machine, "doubleClickThreshold", -3.0, doubleClick, 10},
        {machine, "doubleClickThreshold", inf, doubleClick, 0},
        {machine, "doubleClickThreshold", nan, doubleClick, 8},  // the default 0.5
        {machine, "doubleClickThreshold", QStringLiteral("fast"), doubleClick, 8},
        {pointer, "springingDelay", 5.0, springDelay, -4},
        {pointer, "springingDelay", -2.0, springDelay, 3},
        {pointer, "springingDelay", 1e300, springDelay, 0},  // an infinite delay as a float
        {pointer, "springingDelay", nan, springDelay, 0.5},
        {pointer, "trackpadInactiveRegionLeft", 1.5, leftRegion, 150},
        {pointer, "trackpadInactiveRegionLeft", 1e308, leftRegion, 100},
        {pointer, "trackpadInactiveRegionLeft", -0.5, leftRegion, -50},
        {pointer, "trackpadInactiveRegionLeft", nan, leftRegion, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(QString::fromLatin1(c.key), c.stored.toString()).toStdString());
        // The value is written before the controller is built, so the expectation covers the first
        // read.
        writeValuesAsAnotherProcess(services(), c.domain, {{QString::fromLatin1(c.key), c.stored}});
        make();
        const float shown = c.shown(model());
        EXPECT_FLOAT_EQ(shown, float(c.expected));
        const QVariant after = services().preferences().storedValue(c.domain, QString::fromLatin1(c.key));
        // Not-a-number never equals itself, so an unchanged one would fail a plain comparison. The
        // second half accepts the case where both sides are not-a-number.
        EXPECT_TRUE(after == c.stored || (std::isnan(after.toDouble()) && std::isnan(c.stored.toDouble())));
        // Without this the old controller would still be alive while the next case writes its
        // value, since make() replaces it only after building the new one.
        controller.reset();
    }

    // Moving another edge leaves an edge stored out of range as it is.
    writeValuesAsAnotherProcess(services(), pointer, {{QStringLiteral("trackpadInactiveRegionLeft"), 5.0}});
    make();
    // The left edge's 5.0 has to survive although a region value above 1.0 is cut to 1.0 when the
    // page sets it. Writing back all four edges on each change would turn it into 1.0.
    model().trackpadInactiveRegionTopPercent = 20.0;
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeTop), 0.2);
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeLeft), 5.0);
}

// Walks dragging through its styles: 0 is tap drag, 1 tap drag with lock, 2 three-finger drag. The
// first two live in the tap behaviour that tap to click also uses, so switching dragging off has
// to know which tap behaviour to return to, and that is what opening the sheet records.
TEST_F(PointerControllerTest, DraggingFollowsTheGestureBackEnd) {
    useProfile("builtIn");
    BVTrackpadGestures::setTapBehavior(BVTrackpadGestures::tapToClick);
    make();
    EXPECT_FALSE(model().trackpadDraggingEnabled.get());
    EXPECT_TRUE(controller->shownTapToClick());

    controller->openTrackpadOptions(nullptr);  // caches the per-host tap behaviour 1
    // The style is chosen while dragging is still off, so it takes effect in the back end with the
    // next assignment, which turns dragging on.
    model().trackpadDraggingStyle = 1;
    model().trackpadDraggingEnabled = true;
    EXPECT_EQ(BVTrackpadGestures::tapBehavior(), BVTrackpadGestures::tapDragWithLock);
    EXPECT_TRUE(model().trackpadDraggingStyleAllowed.get());
    // While dragging occupies the tap behaviour, tap to click is implied by it and may not be
    // changed on its own.
    EXPECT_FALSE(controller->tapToClickMayChange());
    model().trackpadDraggingEnabled = false;
    EXPECT_EQ(BVTrackpadGestures::tapBehavior(), BVTrackpadGestures::tapToClick);

    BVTrackpadGestures::setTapBehavior(BVTrackpadGestures::tapOff);
    controller->openTrackpadOptions(nullptr);  // now caches 0
    model().trackpadDraggingEnabled = true;
    model().trackpadDraggingEnabled = false;
    // The same off switch now leads to a different result than above: the recorded behaviour is
    // tapOff, so tap to click must not appear as a side effect of having dragged.
    EXPECT_EQ(BVTrackpadGestures::tapBehavior(), BVTrackpadGestures::tapOff);

    model().trackpadDraggingStyle = 2;
    model().trackpadDraggingEnabled = true;
    EXPECT_TRUE(BVTrackpadGestures::threeFingerDragEnabled());
    EXPECT_EQ(model().trackpadDraggingStyle.get(), 2);

    useProfile("touchMouse");  // three-finger drag on, but no trackpad capable of it, tap off
    controller->readPreferences(nullptr);
    EXPECT_FALSE(model().trackpadDraggingEnabled.get());
}

TEST_F(PointerControllerTest, IgnoringTheTrackpadForMouseKeysLocksTheShortcutOn) {
    useProfile("builtIn");
    make();
    EXPECT_TRUE(model().mouseKeysEnableKeyboardShortcutAllowed.get());
    model().mouseKeysIgnoreTrackpad = true;  // stores the shortcut on with it
    EXPECT_TRUE(model().mouseKeysEnableKeyboardShortcut.get());
    EXPECT_FALSE(model().mouseKeysEnableKeyboardShortcutAllowed.get());
    EXPECT_TRUE(BVMouseKeysEnableWithOptionKeyIsEnabled());

    // The notification makes the controller read its settings again. The read must neither clear
    // the shortcut nor unlock its row while the trackpad is still ignored.
    services().distributedCenter().post(QString::fromLatin1(BVDomainMouseSettingsDidChangeNotification));
    EXPECT_TRUE(BVMouseKeysEnableWithOptionKeyIsEnabled());
    EXPECT_FALSE(model().mouseKeysEnableKeyboardShortcutAllowed.get());
}

TEST_F(PointerControllerTest, DeviceProfilesDecideWhichRowsShow) {
    struct Case {
        const char* profile;
        bool trackpadOptionsHidden, ignoreHidden, mouseScrollHidden;
    };
    // The rows depend on different abilities. A Bluetooth-only trackpad gets the options button
    // but not the row for ignoring the trackpad, the built-in one gets both, and the scroll rows
    // of the mouse appear only for the touch mouse.
    for (const Case& c : {Case{"noTrackpad", true, true, true}, Case{"bluetoothOnly", false, true, true},
                          Case{"builtIn", false, false, true}, Case{"touchMouse", true, true, false}}) {
        useProfile(c.profile);
        make();
        EXPECT_EQ(model().trackpadOptionsButtonHidden.get(), c.trackpadOptionsHidden) << c.profile;
        EXPECT_EQ(model().ignoreTrackpadWhenExternalMouseHidden.get(), c.ignoreHidden) << c.profile;
        EXPECT_EQ(model().mouseScrollEnabledHidden.get(), c.mouseScrollHidden) << c.profile;
        EXPECT_EQ(model().mouseScrollUseInertiaHidden.get(), c.mouseScrollHidden) << c.profile;
    }
}

TEST_F(PointerControllerTest, MouseScrollRowsShowStoredValuesOnceATouchMouseIsAttached) {
    make();
    // Storing the opposite of what the model shows makes a refresh visible, whatever the default
    // is. If the rows were read without a touch mouse, the first comparison below would fail.
    const bool shown = model().mouseScrollEnabled.get();
    BVMouseScrollSetEnabled(!shown);
    BVMouseScrollUsingInertiaSetEnabled(false);
    controller->readPreferences(nullptr);
    EXPECT_EQ(model().mouseScrollEnabled.get(), shown);  // not refreshed without a touch mouse
    EXPECT_TRUE(model().mouseScrollEnabledHidden.get());
    useProfile("touchMouse");
    controller->readPreferences(nullptr);
    EXPECT_FALSE(model().mouseScrollEnabledHidden.get());
    EXPECT_EQ(model().mouseScrollEnabled.get(), !shown);
    EXPECT_FALSE(model().mouseScrollUseInertia.get());
}

// Cancel restores speed, scrolling and inertia; the inactive region's
// changes are not Cancel's and stay.
TEST_F(PointerControllerTest, CancellingTheTrackpadSheetRestoresWhatItChanged) {
    useProfile("builtIn");
    // 0.3125 is exactly 20480 in fixed point, so the restored HID value can be compared without
    // any rounding loss.
    setHidAcceleration(BVHIDTrackpadScrollAccelerationProperty, 0.3125);
    BVTrackpadInactiveRegionSetValue(BVTrackpadEdgeLeft, 0.1);
    make();
    controller->openTrackpadOptions(nullptr);
    model().trackpadScrollSpeed = 6.0f;
    model().trackpadScrollUseInertia = false;
    model().trackpadInactiveRegionEnabled = true;
    model().trackpadInactiveRegionLeftPercent = 40.0;
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeLeft), 0.4);

    controller->dismissTrackpadOptionsSheetDiscardingChanges();
    EXPECT_EQ(hidValue(BVHIDTrackpadScrollAccelerationProperty), qint32(0.3125 * 65536.0));
    EXPECT_TRUE(BVTrackpadScrollUsingInertiaEnabled());
    EXPECT_TRUE(BVTrackpadInactiveRegionEnabled());
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeLeft), 0.4);
    EXPECT_EQ(model().trackpadScrollSpeed.get(), 4.0f);
    EXPECT_DOUBLE_EQ(model().trackpadInactiveRegionLeftPercent.get(), 40.0);
}

TEST_F(PointerControllerTest, CancellingTheTrackpadSheetPutsDraggingBackAsItWas) {
    useProfile("builtIn");  // a trackpad that drags with three fingers
    // The tap behaviour and the three-finger flag together describe the starting state; the change
    // is what the user does in the open sheet.
    struct Case {
        const char* name;
        int tap;
        bool threeFinger;
        std::function<void(BVPPointerControlViewModel&)> change;
    };
    // The cases cover turning dragging on from both tap settings, turning it off, and moving
    // between a tap style and three fingers in each direction. The lock case needs two assignments
    // because the style alone changes nothing while dragging is off.
    const Case cases[] = {
        {"tap to click off, dragging on", BVTrackpadGestures::tapOff, false,
         [](BVPPointerControlViewModel& m) { m.trackpadDraggingEnabled = true; }},
        {"tap to click off, dragging with lock", BVTrackpadGestures::tapOff, false,
         [](BVPPointerControlViewModel& m) {
             m.trackpadDraggingStyle = 1;
             m.trackpadDraggingEnabled = true;
         }},
        {"tap to click on, dragging on", BVTrackpadGestures::tapToClick, false,
         [](BVPPointerControlViewModel& m) { m.trackpadDraggingEnabled = true; }},
        {"dragging off", BVTrackpadGestures::tapDragWithLock, false,
         [](BVPPointerControlViewModel& m) { m.trackpadDraggingEnabled = false; }},
        {"three fingers to drag lock", BVTrackpadGestures::tapOff, true,
         [](BVPPointerControlViewModel& m) { m.trackpadDraggingStyle = 1; }},
        {"drag lock to three fingers", BVTrackpadGestures::tapDragWithLock, false,
         [](BVPPointerControlViewModel& m) { m.trackpadDraggingStyle = 2; }},
    };
    make();
    for (const Case& c : cases) {
        BVTrackpadGestures::setTapBehavior(c.tap);
        BVTrackpadGestures::setThreeFingerDragEnabled(c.threeFinger);
        // The sheet has to open after both settings are in place, because the state it finds here
        // is the one Cancel puts back. The model's values are taken after opening for the same
        // reason.
        controller->openTrackpadOptions(nullptr);
        const bool dragging = model().trackpadDraggingEnabled;
        const std::int64_t style = model().trackpadDraggingStyle;
        c.change(model());
        // Guards the case itself: if the change had altered nothing in the back end, the checks
        // after Cancel would pass without proving anything.
        EXPECT_TRUE(BVTrackpadGestures::tapBehavior() != c.tap ||
                    BVTrackpadGestures::threeFingerDragEnabled() != c.threeFinger)
            << c.name;
        controller->dismissTrackpadOptionsSheetDiscardingChanges();
        EXPECT_EQ(BVTrackpadGestures::tapBehavior(), c.tap) << c.name;
        EXPECT_EQ(BVTrackpadGestures::threeFingerDragEnabled(), c.threeFinger) << c.name;
        EXPECT_EQ(model().trackpadDraggingEnabled.get(), dragging) << c.name;
        if (dragging) {  // the style is kept as it was while dragging is off
            EXPECT_EQ(model().trackpadDraggingStyle.get(), style) << c.name;
        }
    }
}

TEST_F(PointerControllerTest, ChoosingATapDragStyleEndsThreeFingerDrag) {
    useProfile("builtIn");
    BVTrackpadGestures::setThreeFingerDragEnabled(true);
    make();
    // The rest of the test means something only if three-finger drag is the starting style, so a
    // different start stops it here.
    ASSERT_EQ(model().trackpadDraggingStyle.get(), 2);
    model().trackpadDraggingStyle = 0;
    EXPECT_FALSE(BVTrackpadGestures::threeFingerDragEnabled());
    EXPECT_EQ(BVTrackpadGestures::tapBehavior(), BVTrackpadGestures::tapDrag);
    EXPECT_EQ(model().trackpadDraggingStyle.get(), 0);
}

TEST_F(PointerControllerTest, CancellingTheTrackpadSheetLeavesWhatItDidNotChangeAlone) {
    useProfile("builtIn");
    BVTrackpadInactiveRegionSetValue(BVTrackpadEdgeTop, 0.2);
    make();
    controller->openTrackpadOptions(nullptr);
    // Another process changes settings while the sheet is open; the sheet
    // itself changes only the bottom region, which Cancel leaves as changed.
    writeAsAnotherProcess(services(),
                          {{"trackpadInactiveRegionLeft", 0.3},
                           {"trackpadInactiveRegionEnabled", true},
                           {"trackpadScrollEnabled", false}},
                          BVDomainMouseSettingsDidChangeNotification);
    // Shows that the page re-read the settings while the sheet was open. Only then does the test
    // cover the risky situation, where Cancel holds older values than the ones now stored.
    ASSERT_DOUBLE_EQ(model().trackpadInactiveRegionLeftPercent.get(), 30.0);
    model().trackpadInactiveRegionBottomPercent = 50.0;
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeBottom), 0.5);

    controller->dismissTrackpadOptionsSheetDiscardingChanges();
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeBottom), 0.5);
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeLeft), 0.3);
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeTop), 0.2);
    EXPECT_TRUE(BVTrackpadInactiveRegionEnabled());
    // Scrolling is something Cancel can restore, but the sheet didn't change it here, so the other
    // process's value wins over the one found when the sheet opened.
    EXPECT_FALSE(BVTrackpadScrollEnabled());

    // Opened and cancelled without a change: nothing is written back.
    controller->openTrackpadOptions(nullptr);
    writeAsAnotherProcess(services(), {{"trackpadInactiveRegionDisableVisuals", true}},
                          BVDomainMouseSettingsDidChangeNotification);
    controller->dismissTrackpadOptionsSheetDiscardingChanges();
    EXPECT_TRUE(BVTrackpadInactiveRegionDisableVisuals());
}

// Cancel puts back what the files held: a setting nothing was stored for is
// absent again, not its default, and a value out of range is kept as it was.
TEST_F(PointerControllerTest, CancelPutsBackWhatWasStoredAbsenceIncluded) {
    useProfile("touchMouse");
    // A speed of 27 lies between the table entries 24 and 29. Restoring through the slider
    // position would store 29, so the number has to come back from the stored value itself.
    writeValuesAsAnotherProcess(services(), QString::fromLatin1(kAccessibilityTestDomain),
                                {{"mouseDriverInitialDelay", 0.6}, {"mouseDriverMaxSpeed", 27}});
    const QString accessibility = QString::fromLatin1(kAccessibilityTestDomain);
    const QString machine = QString::fromLatin1(BVMachineSettingsDomain);
    const auto host = Platform::PreferenceScope::Host;
    const auto user = Platform::PreferenceScope::User;
    const auto storedNow = [&](const QString& domain, const char* key, Platform::PreferenceScope scope) {
        return services().preferences().storedValue(domain, QString::fromLatin1(key), scope);
    };
    // A scroll speed appears twice, once in the per-host HID domain and once in the user's machine
    // preferences, because one assignment writes both. Restoring just one of them would leave a
    // trace of the cancelled change.
    const struct {
        QString domain;
        const char* key;
        Platform::PreferenceScope scope;
        QVariant before;  // invalid: absent
    } keys[] = {
        {"com.orvelle.hidSystem", BVHIDTrackpadScrollAccelerationProperty, host, {}},
        {machine, BVMachineSettingsTrackpadScrollingKey, user, {}},
        {accessibility, "trackpadScrollEnabled", user, {}},
        {machine, BVMachineSettingsTrackpadTapBehaviorKey, host, {}},
        {machine, BVMachineSettingsThreeFingerDragKey, host, {}},
        {"com.orvelle.hidSystem", BVHIDMouseScrollAccelerationProperty, host, {}},
        {machine, BVMachineSettingsScrollWheelScalingKey, user, {}},
        {accessibility, "mouseScrollEnabled", user, {}},
        {accessibility, BVMouseKeysEnableWithOptionKeyKey, user, {}},
        {accessibility, BVMouseKeysInitialDelayKey, user, 0.6},
        {accessibility, BVMouseKeysMaximumSpeedKey, user, 27},
    };
    make();

    // Each sheet is opened, changed and cancelled before the next one opens, and the stores are
    // compared once at the end. A Cancel that disturbed another sheet's settings would therefore
    // show up too.
    controller->openTrackpadOptions(nullptr);
    model().trackpadScrollSpeed = 6.0f;
    model().trackpadScrollEnabled = false;
    model().trackpadDraggingStyle = 1;
    model().trackpadDraggingEnabled = true;
    controller->dismissTrackpadOptionsSheetDiscardingChanges();

    controller->openMouseOptions(nullptr);
    model().mouseScrollSpeed = 6.0f;
    model().mouseScrollEnabled = false;
    controller->dismissMouseOptionsSheetDiscardingChanges();

    controller->openMouseKeysOptions(nullptr);
    model().mouseKeysEnableKeyboardShortcut = true;
    model().mouseKeysInitialDelay = 4.0f;
    model().mouseKeysMaxSpeed = 15.0f;
    // Position 15 is the last entry of the speed table, 400, so the change did reach the store and
    // Cancel has something to undo.
    ASSERT_EQ(BVMouseKeysMaximumSpeed(), 400);
    controller->dismissMouseKeysOptionsSheetDiscardingChanges();

    for (const auto& k : keys)
        EXPECT_EQ(storedNow(k.domain, k.key, k.scope), k.before) << k.key;
    // With the HID value absent again there is nothing to match, so the slider shows its fallback
    // position 3.
    EXPECT_EQ(model().trackpadScrollSpeed.get(), 3.0f);
    EXPECT_FALSE(model().trackpadDraggingEnabled.get());
    EXPECT_EQ(model().mouseKeysMaxSpeed.get(), 9.0f);  // 27 shows at 29
}

TEST_F(PointerControllerTest, CancellingTheMouseAndMouseKeysSheetsRestoresTheirSettings) {
    useProfile("touchMouse");
    // The starting values are table entries, 0.75 at position 2 and 29 at position 9, so unlike
    // the out-of-range case they survive the way through the sliders exactly.
    BVMouseKeysSetInitialDelay(0.75);
    BVMouseKeysSetMaximumSpeed(29);
    make();
    controller->openMouseKeysOptions(nullptr);
    model().mouseKeysInitialDelay = 4.0f;
    model().mouseKeysMaxSpeed = 15.0f;
    model().mouseKeysEnableKeyboardShortcut = true;
    EXPECT_EQ(BVMouseKeysMaximumSpeed(), 400);
    controller->dismissMouseKeysOptionsSheetDiscardingChanges();
    EXPECT_FLOAT_EQ(float(BVMouseKeysInitialDelay()), 0.75f);
    EXPECT_EQ(BVMouseKeysMaximumSpeed(), 29);
    EXPECT_FALSE(BVMouseKeysEnableWithOptionKeyIsEnabled());
    EXPECT_EQ(model().mouseKeysMaxSpeed.get(), 9.0f);

    controller->openMouseOptions(nullptr);
    model().mouseScrollEnabled = false;
    model().mouseScrollSpeed = 0.0f;
    controller->dismissMouseOptionsSheetDiscardingChanges();
    EXPECT_TRUE(BVMouseScrollEnabled());
    EXPECT_EQ(model().mouseScrollSpeed.get(), 3.0f);
}

TEST_F(PointerControllerTest, InactiveRegionsShowWhatTheSupportLibraryStored) {
    make();
    // The library cuts 1.2 to 1.0, and the model is refreshed from the stored value after the
    // write, so it shows 100 rather than the 120 just assigned.
    model().trackpadInactiveRegionTopPercent = 120.0;
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeTop), 1.0);
    EXPECT_DOUBLE_EQ(model().trackpadInactiveRegionTopPercent.get(), 100.0);
    // Two settings are stored the other way round from how they are shown: showing visuals is
    // stored as disabling them, and a slider value of 0.25 is stored as a delay of 0.75.
    model().trackpadInactiveRegionShowVisuals = false;
    EXPECT_TRUE(BVTrackpadInactiveRegionDisableVisuals());
    model().springLoadingDelay = 0.25f;
    EXPECT_FLOAT_EQ(BVSystemGetSpringingDelay(), 0.75f);
}

TEST_F(PointerControllerTest, ForcedSettingsLockTheirRowsAndRefuseWrites) {
    // The forced values are in place before construction. The speed 50 is entry 11 of the table,
    // so a forced value passes through the same position lookup as an ordinary one.
    forceAccessibilityValues(services(), {{BVMouseKeysEnabledKey, false}, {BVMouseKeysMaximumSpeedKey, 50}});
    forceValues(services(), BVTouchMouseDriverDomain, {{"MouseHorizontalScroll", true}});
    make();
    EXPECT_EQ(model().mouseKeysMaxSpeed.get(), 11.0f);

    model().mouseKeysToggle = true;  // refused: the read that follows shows the forced value
    EXPECT_FALSE(BVMouseKeysIsEnabled());
    EXPECT_FALSE(model().mouseKeysToggle.get());
}

TEST_F(PointerControllerTest, ChangesOfAnotherProcessAreReadAgain) {
    make();
    // No readPreferences call follows, so the notification alone has to bring the new values in:
    // 27 is shown at position 9, and a delay of 0.2 as 0.8.
    writeAsAnotherProcess(services(), {{BVMouseKeysMaximumSpeedKey, 27}, {"springingDelay", 0.2}},
                          BVDomainMouseSettingsDidChangeNotification);
    EXPECT_EQ(model().mouseKeysMaxSpeed.get(), 9.0f);
    EXPECT_FLOAT_EQ(model().springLoadingDelay.get(), 0.8f);
}

TEST_F(PointerControllerTest, AlternateActionSoundsAndVisualsAreReadWithThePointerSettings) {
    make();
    EXPECT_TRUE(model().altPointerActionsEnableSoundsToggle.get());  // both default on
    EXPECT_TRUE(model().altPointerActionsEnableVisualsToggle.get());
    // These two settings arrive with a different notification than the mouse settings, so the
    // controller has to listen to both. Since they start out true, storing false proves that a
    // read took place.
    writeAsAnotherProcess(services(),
                          {{"alternateMouseButtonsPlaySound", false}, {"alternateMouseButtonsShowVisualFeedback", false}},
                          BVDomainPointerControlSettingsDidChangeNotification);
    EXPECT_FALSE(model().altPointerActionsEnableSoundsToggle.get());
    EXPECT_FALSE(model().altPointerActionsEnableVisualsToggle.get());
}

} // namespace
