/*
 * Checks that the shared speech settings object agrees with the other ways to the same stored
 * values: the BV accessors, writes by another process, and forced values. Outside writes are
 * followed by the speech notification before the properties are read again.
 */
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSpeech.h"
#include "Platform/Support/BVSpeechSettings.h"

#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

namespace {
class SpeechSettingsTest : public ServicesTest {
protected:
    BVSpeechSettings& settings() { return BVSpeechSettings::shared(); }
};
} // namespace

TEST_F(SpeechSettingsTest, PropertiesShareTheirKeysWithTheAccessorsAndWriteAtOnce) {
    BVSpeechSettings& s = settings();
    EXPECT_FALSE(s.speakSelectionEnabled.get());
    s.speakSelectionEnabled = true;
    s.typingEchoEnabled = true;
    s.speakSelectionSentenceStyle = BVSpeakSelectionSentenceStyleBackgroundColor;
    EXPECT_TRUE(BVSpeakSelectionIsEnabled());
    EXPECT_TRUE(BVTypingEchoIsEnabled());
    // The style is stored as a plain whole number, not as text.
    EXPECT_EQ(stored(BVPreferencesDomain, "speakSelectionSentenceStyle"), QVariant(qlonglong(1)));

    BVTypingEchoSetEnabled(false);  // another page's write, announced on the speech notification
    EXPECT_FALSE(s.typingEchoEnabled.get());
}

TEST_F(SpeechSettingsTest, OtherWritersShowAndForcedKeysLockTheirGuards) {
    BVSpeechSettings& s = settings();
    writeAsAnotherProcess(services(), {{"speakItemUnderMouseMode", 2}, {"speakSelectionHighlightOptions", 7}},
                          BVDomainSpeechSettingsDidChangeNotification);
    EXPECT_EQ(s.speakItemUnderMouseMode.get(), BVSpeakItemUnderMouseModeAlways);
    EXPECT_EQ(qlonglong(s.speakSelectionHighlightOptions.get()), 7);  // outside the options: kept as stored
    EXPECT_TRUE(s.canSetSpeakItemUnderMouseVerbosity.get());

    // The order matters: the value is forced, the store synchronizes, and only then does the
    // notification have the settings look again.
    forceAccessibilityValues(services(), {{"speakItemUnderMouseVerbosity", 0}});
    services().preferences().synchronize();
    services().distributedCenter().post(BVDomainSpeechSettingsDidChangeNotification);
    EXPECT_FALSE(s.canSetSpeakItemUnderMouseVerbosity.get());
    // The lock is per key: forcing the verbosity leaves the mode free.
    EXPECT_TRUE(s.canSetSpeakItemUnderMouseMode.get());
    s.speakItemUnderMouseVerbosity = BVSpeakItemUnderMouseVerbosityLow;  // refused: the forced value stays
    // The forced 0 reads as High, so the Low assigned above would show if it had got through.
    EXPECT_EQ(s.speakItemUnderMouseVerbosity.get(), BVSpeakItemUnderMouseVerbosityHigh);
}

TEST_F(SpeechSettingsTest, BadStoredValuesReadAsDefaultsAndTypingEchoKeepsForeignBits) {
    Platform::LogCapture log;
    writeAsAnotherProcess(services(), {{"speakItemUnderMouseDelayTime", "soon"}, {"typingEchoOptions", 2 | 32 | 1}},
                          BVDomainSpeechSettingsDidChangeNotification);
    EXPECT_DOUBLE_EQ(settings().speakItemUnderMouseDelayTime.get(), 1.0);
    EXPECT_FALSE(log.entries().empty());
    // 2 | 32 | 1 is 35, returned whole. The text "soon" is no number, so the delay above falls
    // back to 1.0 and is logged.
    EXPECT_EQ(BVTypingEchoGetOptions(), 35);

    // With no value of its own the hot key follows the speak selection setting. Once false is
    // stored for it, turning the setting on no longer changes it.
    EXPECT_EQ(BVSpeakSelectionHotKeyIsActive(), BVSpeakSelectionIsEnabled());
    BVSpeakSelectionSyncEnabledPref(false);
    settings().speakSelectionEnabled = true;
    EXPECT_FALSE(BVSpeakSelectionHotKeyIsActive());
    EXPECT_EQ(stored(BVSpeechSynthesisDomain, BVSpeakSelectionHotKeyActiveKey), QVariant(false));
}
