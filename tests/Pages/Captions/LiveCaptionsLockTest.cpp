/*
 * Opens the live captions page through the registry while management forces some of its settings.
 * Values are forced first, then the page is opened, then rows, model and log are examined. Locking
 * goes by single setting: a forced one disables its row and refuses writes, and the others stay
 * editable and are still written back on opening.
 */
#include "Framework/BVPPanel.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Platform/Log.h"
#include "Platform/Support/BVSystemTranscription.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"

#include <gtest/gtest.h>

using Vistra::Inspector;

namespace {
class LiveCaptionsLockTest : public PageTest<> {
protected:
    // Looks up the controller registered for the page, so that a test changes the same model whose
    // rows it inspects.
    BVPSystemTranscriptionViewController& controller() { return registeredOwner<BVPSystemTranscriptionViewController>(); }
};
} // namespace

TEST_F(LiveCaptionsLockTest, ForcedSettingsLockTheirRowsAndARefusedWriteShowsWhatIsStored) {
    // Forced before the page opens, so the rows are built against locked values. The three keys
    // match the three row names listed below.
    forceAccessibilityValues(services(), {{"systemTranscriptionEnabled", true},
                                          {"systemTranscriptionTranscriptionViewFontSize", 40.0},
                                          {"callCaptionsEnabled", false}});
    const Inspector page = openRegisteredPage(BVPPanel::systemTranscription);
    const QStringList forced{"AX_SYSTEM_TRANSCRIPTION_ENABLED", "AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_SIZE_MAIN",
                             "AX_CHATLENS_TRANSCRIPTIONS"};
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page, forced));
    for (const QString& key : forced) EXPECT_TRUE(page.row(key).isDisabled()) << key.toStdString();
    // The text colour is not forced, which shows that the lock belongs to single rows and not to
    // the page.
    EXPECT_FALSE(page.row("AX_SYSTEM_TRANSCRIPTION_TEXT_COLOR_MAIN").isDisabled());
    EXPECT_TRUE(page.row("AX_SYSTEM_TRANSCRIPTION_ENABLED").isOn());

    controller().model()->systemTranscriptionToggle = false;  // refused
    // The refused value is put back by the time pending work is done, so both model and row are
    // checked after this.
    settle();
    EXPECT_TRUE(controller().model()->systemTranscriptionToggle.get());
    EXPECT_TRUE(page.row("AX_SYSTEM_TRANSCRIPTION_ENABLED").isOn());
}

// Opening the page writes the font and colours back, but not one management forces.
TEST_F(LiveCaptionsLockTest, OpeningThePageWritesBackNoForcedFontOrColour) {
    // The forced font has a name but no size, so it is not in the form the page writes and would
    // be due for a write-back if nothing forced it.
    forceAccessibilityValues(services(), {{"systemTranscriptionTranscriptionViewFont", QVariantMap{{"fontName", "Mono"}}},
                                          {"systemTranscriptionTranscriptionViewCustomFontColor", QVariantMap()}});
    // Must exist before the page opens, as the write-backs happen during opening.
    Platform::LogCapture log;
    openRegisteredPage(BVPPanel::systemTranscription);
    // Trying to write a forced value would leave this message in the log, so its absence shows
    // that the page did not even try.
    for (const QString& text : log.texts()) EXPECT_FALSE(text.contains("forced by management")) << text.toStdString();
    // The colour nothing forces is written in its form.
    EXPECT_EQ(stored(QStringLiteral("com.orvelle.brivel"), "systemTranscriptionTranscriptionViewCustomBackgroundColor"),
              QVariant(QVariantMap()));
}
