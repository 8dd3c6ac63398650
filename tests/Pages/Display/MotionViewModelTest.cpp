/*
 * Checks the motion view model without a page: assigning a field has to reach the store, and a
 * write by another process has to come back into the field. One table of switches serves both the
 * defaults and the round trip. Further tests cover the conditions that stop this flow: forced
 * keys, a programmatic update, an open sheet, and cues or customisation not being allowed. The
 * field assertions follow the writes directly, with no settle() between, so the model has to react
 * within the call.
 */
#include "MotionFixture.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVMotionSettings.h"
#include "Platform/Support/BVPreferences.h"

#include <functional>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"

using namespace Platform;

namespace {

// One Boolean row of the page or the sheet: its field, its key and domain,
// and how the support library reads it.
struct MotionSwitchCase {
    const char* what;
    // A pointer to member, so one table row can be applied to a model with model().*c.field and
    // can also be compared to pick a row out.
    BVField<bool> BVPMotionViewModel::*field;
    const char* key;
    BVSettingsDomain domain;
    // Reads through the support library, a second path beside the raw preference value, so a wrong
    // key on one side shows up.
    std::function<bool()> stored;
};

const MotionSwitchCase kMotionSwitches[] = {
    {"reduce motion", &BVPMotionViewModel::reduceMotion, "reduceMotion", BVReduceMotionSettingsDomain,
     BVReduceMotionEnabled},
    {"non-blinking cursor", &BVPMotionViewModel::preferNonBlinkingCursor, "prefersNonBlinkingCursorIndicator",
     BVNonBlinkingCursorSettingsDomain, BVSettingsPrefersNonBlinkingCursorIndicator},
    {"animated images", &BVPMotionViewModel::animatedImages, "animatedImagesAutoplay", BVAnimatedImagesSettingsDomain,
     BVSettingsAnimatedImagesEnabled},
    {"motion cues", &BVPMotionViewModel::motionCuesEnabled, "motionCuesMode", BVMotionCuesSettingsDomain,
     BVSettingsMotionCuesEnabled},
    {"larger cues", &BVPMotionViewModel::motionCuesIncreasedSizeEnabled, "motionCuesIncreasedSize",
     BVMotionCuesSettingsDomain, BVSettingsMotionCuesIncreasedSizeEnabled},
    {"denser cues", &BVPMotionViewModel::motionCuesIncreasedDensityEnabled, "motionCuesIncreasedDensity",
     BVMotionCuesSettingsDomain, BVSettingsMotionCuesIncreasedDensityEnabled},
};

// The cues switch is stored as a mode and the others as a Boolean. Off is therefore a mode of its
// own for cues, not false.
QVariant storedForm(const MotionSwitchCase& c, bool on) {
    // QByteArray compares the text; comparing the two char pointers would compare addresses.
    if (QByteArray(c.key) == "motionCuesMode") return on ? kBVMotionCuesModeOn : kBVMotionCuesModeOff;
    return on;
}

// A domain announces its changes on one of two centres. A test that listened on the other would
// count no posts.
NotificationCenter& centreOf(Services& services, const BVSettingsDomain& domain) {
    return domain.center == BVSettingsCenter::systemWide ? services.systemCenter() : services.distributedCenter();
}

} // namespace

// Nothing is stored or supported here. Animated images are left out of the loop because they start
// on.
TEST_F(MotionTest, StartsWithTheDefaultsOfAnEmptyStore) {
    EXPECT_TRUE(model().animatedImages);
    for (const MotionSwitchCase& c : kMotionSwitches)
        if (c.field != &BVPMotionViewModel::animatedImages) {
            EXPECT_FALSE(model().*c.field) << c.what;
        }
    EXPECT_FALSE(model().motionCuesAllowed);
    EXPECT_FALSE(model().motionCuesCustomizationAllowed);
    EXPECT_EQ(model().motionCuesStyle.get(), 0);
    EXPECT_EQ(model().motionCuesTintColor.get(), 0);
    // No hover is an empty optional and not 0, because 0 is a real tint.
    EXPECT_FALSE(model().motionCuesHoveredTintColor->has_value());
}

TEST_F(MotionTest, EachSwitchWritesPostsOnItsCentreAndRereadsAnotherProcessWrite) {
    supportMotionCues();
    allowCustomization();
    for (const MotionSwitchCase& c : kMotionSwitches) {
        SCOPED_TRACE(c.what);
        BVField<bool>& field = model().*c.field;
        // Declared before the subscription, whose lambda refers to it, so the counter outlives the
        // subscription at the end of each pass.
        int posts = 0;
        const Subscription counting = centreOf(services(), c.domain)
                                          .observe(QString::fromLatin1(c.domain.changedNotification),
                                                   [&](const Notification&) { ++posts; });
        // Working from the present value makes each assignment a real change. Animated images go
        // from true to false and are then written true from elsewhere; the other switches go the
        // opposite way.
        const bool flipped = !field.get();
        field = flipped;
        EXPECT_EQ(c.stored(), flipped);
        EXPECT_EQ(services().preferences().value("com.orvelle.brivel", c.key), storedForm(c, flipped));
        // Exactly one: a second post would mean that the re-read had written the value back.
        EXPECT_EQ(posts, 1);
        EXPECT_EQ(field.get(), flipped);  // the re-read our own post causes keeps it

        writeElsewhere({{c.key, storedForm(c, !flipped)}}, c.domain);
        EXPECT_EQ(field.get(), !flipped);
    }
}

TEST_F(MotionTest, MotionCuesWriteModeOneForOnAndTwoForOffAndNothingWhileUpdatingProgrammatically) {
    supportMotionCues();
    model().motionCuesEnabled = true;
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOn);
    model().motionCuesEnabled = false;
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOff);

    // Inside the update the fields change but nothing is stored: the mode stays Off from the line
    // above, the tint 0 and reduce motion off. This is how a read can fill the fields without
    // writing them out again.
    model().updateProgrammatically([&] {
        model().motionCuesEnabled = true;
        model().motionCuesTintColor = 5;
        model().reduceMotion = true;
    });
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOff);
    EXPECT_EQ(BVSettingsMotionCuesTintColor(), 0);
    EXPECT_FALSE(BVReduceMotionEnabled());
    // An unknown stored mode reads as off.
    writeElsewhere({{"motionCuesMode", 7}}, BVMotionCuesSettingsDomain);
    EXPECT_FALSE(model().motionCuesEnabled);
}

TEST_F(MotionTest, PatternAndTintWriteAndRereadAnotherProcessWrite) {
    supportMotionCues();
    allowCustomization();
    model().motionCuesStyle = 1;
    model().motionCuesTintColor = 2;
    EXPECT_EQ(BVSettingsMotionCuesStyle(), 1);
    EXPECT_EQ(BVSettingsMotionCuesTintColor(), 2);
    // Both numbers differ from the ones just assigned, 1 to 0 and 2 to 6, so neither check can
    // pass on an old value.
    writeElsewhere({{"motionCuesStyle", 0}, {"motionCuesTintColor", 6}}, BVMotionCuesSettingsDomain);
    EXPECT_EQ(model().motionCuesStyle.get(), 0);
    EXPECT_EQ(model().motionCuesTintColor.get(), 6);
}

TEST_F(MotionTest, ForcedKeysLockTheirFieldsAndRefusedChangesSpringBack) {
    supportMotionCues();
    allowCustomization();
    // Reduce motion, cues and animated images are forced to the opposite of their defaults and the
    // tint to 3, so the values can only have come from the forced set.
    forceAccessibilityValues(services(), {{"reduceMotion", true},
                                          {"motionCuesMode", kBVMotionCuesModeOn},
                                          {"motionCuesTintColor", 3},
                                          {"animatedImagesAutoplay", false}});
    EXPECT_TRUE(model().reduceMotion);
    EXPECT_TRUE(model().motionCuesEnabled);
    EXPECT_EQ(model().motionCuesTintColor.get(), 3);
    EXPECT_FALSE(model().animatedImages);
    for (bool canSet : {model().reduceMotion.canSet.get(), model().motionCuesEnabled.canSet.get(),
                        model().motionCuesTintColor.canSet.get(), model().animatedImages.canSet.get()})
        EXPECT_FALSE(canSet);
    // The lock is per key: this switch is not forced and stays settable.
    EXPECT_TRUE(model().preferNonBlinkingCursor.canSet);

    // The assignment is accepted by the compiler and undone by the field, which reads true again
    // at once. The stored mode is checked too, as a refused change must not get that far.
    model().reduceMotion = false;
    model().motionCuesEnabled = false;
    EXPECT_TRUE(model().reduceMotion);
    EXPECT_TRUE(model().motionCuesEnabled);
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOn);
}

TEST_F(MotionTest, AppearanceIsReadOnlyWhereMotionCuesAndCustomizationAreAllowed) {
    struct Case {
        const char* what;
        bool supported, flag, debug;
        bool allowed, customization;
    };
    // Support allows cues and the flag adds customisation, but the flag without support gives
    // neither. The debug switch alone gives both.
    const Case cases[] = {
        {"unsupported", false, true, false, false, false},
        {"supported, no customisation", true, false, false, true, false},
        {"supported and customisable", true, true, false, true, true},
        {"debug switch alone", false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        supportMotionCues(c.supported);
        allowCustomization(c.flag);
        BVSetShowAllPrefPaneUIForDebugging(c.debug);
        BVSettingsSetMotionCuesModeSetting(kBVMotionCuesModeOn);
        BVSettingsSetMotionCuesTintColor(4);
        BVSettingsSetMotionCuesStyle(1);
        BVSettingsSetMotionCuesIncreasedDensityEnabled(true);
        // A new model, made after the values are stored, so what it holds comes from its first
        // read. In the second case tint 4 is stored but the field stays 0, because the appearance
        // is not read.
        BVPMotionViewModel fresh;
        EXPECT_EQ(fresh.motionCuesAllowed.get(), c.allowed);
        EXPECT_TRUE(fresh.motionCuesEnabled);  // read whether or not allowed
        EXPECT_EQ(fresh.motionCuesCustomizationAllowed.get(), c.customization);
        EXPECT_EQ(fresh.motionCuesTintColor.get(), c.customization ? 4 : 0);
        EXPECT_EQ(fresh.motionCuesStyle.get(), c.customization ? 1 : 0);
        EXPECT_EQ(fresh.motionCuesIncreasedDensityEnabled.get(), c.customization);
    }
}

// Two permissions with different lifetimes: support is judged again on each read, while
// customisation, once granted, stays.
TEST_F(MotionTest, CustomizationStaysAllowedOnceAllowedAndAllowedFollowsEachRead) {
    supportMotionCues();
    allowCustomization();
    ASSERT_TRUE(model().motionCuesCustomizationAllowed);
    supportMotionCues(false);
    BVSettingsSetMotionCuesTintColor(6);
    model().readPreferences();
    EXPECT_FALSE(model().motionCuesAllowed);
    EXPECT_TRUE(model().motionCuesCustomizationAllowed);
    // Customisation is still allowed, so it is the lost support alone that keeps the stored 6 out.
    EXPECT_EQ(model().motionCuesTintColor.get(), 0);  // not read while not allowed
}

TEST_F(MotionTest, WhileTheSheetShowsACueChangeRefreshesTheAppearanceButNotOnOrOff) {
    supportMotionCues();
    allowCustomization();
    model().showMotionCuesSheet = true;
    // The mode arrives with the appearance in one write. The sheet's own preview also stores On,
    // so following the mode now would turn on the page's switch without the user having chosen it.
    writeElsewhere({{"motionCuesMode", kBVMotionCuesModeOn}, {"motionCuesTintColor", 5}, {"motionCuesIncreasedSize", true}},
                   BVMotionCuesSettingsDomain);
    EXPECT_FALSE(model().motionCuesEnabled);
    EXPECT_EQ(model().motionCuesTintColor.get(), 5);
    EXPECT_TRUE(model().motionCuesIncreasedSizeEnabled);

    model().showMotionCuesSheet = false;
    // Once the sheet is closed, a read takes the mode that was passed over.
    model().readPreferences();
    EXPECT_TRUE(model().motionCuesEnabled);
}

TEST_F(MotionTest, AReadDuringAnUpdateLeavesTheCallersFlagSet) {
    model().updateProgrammatically([&] {
        // A read has to leave the flag as it found it. If it cleared the flag at its end, the next
        // assignment would be taken for the user's and stored.
        model().readPreferences();
        EXPECT_TRUE(model().updatingProgrammatically());
        model().reduceMotion = true;
    });
    EXPECT_FALSE(BVReduceMotionEnabled());
}

// Each call replaces the flag along with the mode: true with On, then false with Off.
TEST_F(MotionTest, TheModeSetterRecordsItsBannerFlag) {
    BVSettingsSetMotionCuesMode(kBVMotionCuesModeOn, true);
    EXPECT_TRUE(BVSettingsMotionCuesLastBannerFlag());
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOn);
    BVSettingsSetMotionCuesMode(kBVMotionCuesModeOff, false);
    EXPECT_FALSE(BVSettingsMotionCuesLastBannerFlag());
}
