/*
 * Tests the audio page as a user meets it: which rows appear, what their switches store and when
 * they lock, and where deep links lead. Tests set the offered features first, then show the page
 * and act through its rows or through reveal(). After a preference changes outside the page, the
 * tests call readPreferences() and settle() before looking at the rows again.
 */
#include "AudioFixture.h"

#include "Pages/Audio/AudioNavKeys.h"
#include "Platform/Support/BVAudio.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"

#include <gtest/gtest.h>

using namespace Platform;
using Vistra::Inspector;

namespace {
class AudioPageTest : public AudioTest {};
// The switch rows that the debug switch must bring out together; only the first is shown without
// it in the default set-up.
const char* const kAudioToggleRows[] = {"AX_FLASH_SCREEN", "AX_MONO_AUDIO", "AX_PLAY_SYSTEM_SOUNDS",
                                        "AX_SPATIAL_AUDIO_FOLLOWS_HEAD"};
} // namespace

TEST_F(AudioPageTest, RowsShowWhereOfferedAndAllOfThemUnderTheDebugSwitch) {
    const Inspector p = showPage();
    EXPECT_TRUE(p.row("AX_FLASH_SCREEN").isShown());
    EXPECT_EQ(p.row("AX_FLASH_SCREEN").text(), "Flash the screen when an alert sound occurs");
    EXPECT_FALSE(p.row("AX_MONO_AUDIO").exists());
    EXPECT_FALSE(p.row("AX_PLAY_SYSTEM_SOUNDS").exists());
    EXPECT_FALSE(p.row("AX_SPATIAL_AUDIO_FOLLOWS_HEAD").exists());
    EXPECT_TRUE(p.row("AX_SOUND_PREFS").isShown());

    BVSetShowAllPrefPaneUIForDebugging(true);
    controller().readPreferences(nullptr);
    settle();
    for (const char* key : kAudioToggleRows) EXPECT_TRUE(page().row(key).isShown()) << key;
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page()));
}

TEST_F(AudioPageTest, SwitchesWriteLockWhenForcedAndSystemSoundsWaitForTheirChange) {
    // Both features are offered before the page is shown, as neither row exists by default.
    offerSystemSounds();
    services().featureFlags().simulateCapability("PlayStereoAsMono", true);
    showPage();
    ASSERT_TRUE(page().row("AX_MONO_AUDIO").set(true));
    settle();
    EXPECT_TRUE(BVPlayStereoAsMonoIsEnabled());

    // The slowed write keeps the system sounds row disabled after settle(). It is released only
    // once the scheduler has been moved on by the controller's wait, and then shows the new value.
    writer().delayMs = 300;
    ASSERT_TRUE(page().row("AX_PLAY_SYSTEM_SOUNDS").set(true));
    settle();
    EXPECT_TRUE(page().row("AX_PLAY_SYSTEM_SOUNDS").isDisabled());
    scheduler().advance(BVPAudioViewController::kSystemSoundsSettleWaitMs);
    settle();
    EXPECT_FALSE(page().row("AX_PLAY_SYSTEM_SOUNDS").isDisabled());
    EXPECT_TRUE(page().row("AX_PLAY_SYSTEM_SOUNDS").isOn());

    // Mono was stored as on above, so its row going off shows that a forced value wins over the
    // stored one. The flash row is forced on and refuses to be set.
    forceAccessibilityValues(services(), {{BVFlashScreenEnabledKey, true}, {BVPlayStereoAsMonoKey, false}});
    controller().readPreferences(nullptr);
    settle();
    EXPECT_TRUE(page().row("AX_FLASH_SCREEN").isOn());
    EXPECT_FALSE(page().row("AX_FLASH_SCREEN").set(false));
    EXPECT_FALSE(page().row("AX_MONO_AUDIO").isOn());
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page(), {"AX_FLASH_SCREEN", "AX_MONO_AUDIO"}));
}

// sheetKey() tells which element a link key opens, or nothing if it opens none; reveal() follows
// the link. Both accept lower-case keys.
TEST_F(AudioPageTest, DeepLinksOpenTheBackgroundSoundSheetOrOneHeadphonesSettings) {
    showPage();
    const BVPAudioViewVistra view{model()};
    EXPECT_FALSE(view.sheetKey("AX_HEADPHONE_PRESS_SPEED").has_value());  // fewer than two headphones
    EXPECT_EQ(view.sheetKey("ax_sound")->text(), "AX_BACKGROUND_SOUND_CHOOSE");
    EXPECT_FALSE(view.sheetKey("AX_BG_SOUND_TIMER_HEADER").has_value());
    EXPECT_FALSE(view.sheetKey("AX_BG_SOUND_FILTER_HEADER").has_value());

    // Selected beforehand so that the saved copy shows the link went through the normal opener,
    // which remembers the selection for the sheet.
    model().backgroundSoundsTableSelectedSoundID = QString("rain");
    reveal("ax_bg_sound_select_header");
    EXPECT_TRUE(model().backgroundSoundsSheetVisible);
    EXPECT_EQ(model().previouslySelectedBackgroundSoundID.get(), QString("rain"));

    // The debug switch supplies sample headphones, enough for the headphones key to lead
    // somewhere.
    BVSetShowAllPrefPaneUIForDebugging(true);
    EXPECT_EQ(view.sheetKey("AX_HEADPHONES")->text(), "headphones");
    // The part after the dot is a device address. An unknown one opens no sheet, while "_zorbel_"
    // finds "_ZORBEL_" despite the different case.
    reveal("ax_headphones.nowhere");
    EXPECT_EQ(model().headphoneSheetHeadphones.get(), nullptr);
    reveal("ax_headphones._zorbel_");
    ASSERT_TRUE(model().headphoneSheetHeadphones.get());
    EXPECT_EQ(model().headphoneSheetHeadphones.get()->deviceAddress.get(), "_ZORBEL_");
}
