/*
 * Drives the spoken content page's controller and its model against a test preference store and
 * the shared speech settings. Tests seed stored values, build the page, then change rows through
 * the model or open a sheet and press its OK or Cancel handler. Results are read back from the
 * store, the settings object or the hot key state, so what is checked is the write itself and not
 * just what the page shows. A sheet has to be shown before it is confirmed or cancelled, because
 * showing it sets up the values that Cancel goes back to.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/SpokenContent/BVPSpeakSelectionHotKeyCaptureField.h"
#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVSpeech.h"
#include "Platform/Support/BVSpeechSettings.h"
#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Support/RefusingStore.h"
#include "Support/TestServices.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {
// Matches on the exact visible text, so callers pass the same localized string the alert uses.
// Returning right after the click keeps the loop from touching the box once its answer has been
// handled. A missing title records a failure but does not stop the test, which then runs on with
// the alert unanswered.
void clickAlertButton(QMessageBox* box, const QString& title) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == title) return button->click();
    ADD_FAILURE() << "no button " << title.toStdString();
}

class SpokenContentViewControllerTest : public ServicesTest {
protected:
    // The fixture owns the page. A second call would destroy the previous controller, leaving
    // earlier references to it or its model dangling. Tests that need particular stored values at
    // construction write them before calling this.
    BVPSpokenContentViewController& make() {
        _controller = std::make_unique<BVPSpokenContentViewController>();
        return *_controller;
    }
    // Gives an invalid QVariant while no combination has been saved, which differs from the
    // default that the key field displays.
    QVariant storedCombo() { return stored(BVSpeechSynthesisDomain, BVSpeakSelectionHotKeyComboKey); }

private:
    std::unique_ptr<BVPSpokenContentViewController> _controller;
};
} // namespace

TEST_F(SpokenContentViewControllerTest, SwitchesAreReadWrittenAndFollowOtherWriters) {
    BVSpokenAlertsSetEnabled(true);
    auto& controller = make();
    auto& model = controller.model();
    EXPECT_TRUE(model.speakAnnouncements.get());
    EXPECT_FALSE(model.speakSelection.get());

    model.speakSelection = true;
    model.speakTypingFeedback = true;
    EXPECT_TRUE(BVSpeakSelectionIsEnabled());
    EXPECT_TRUE(BVTypingEchoIsEnabled());

    // The write comes from outside the page and carries the speech settings notification, so the
    // row must follow without the controller being rebuilt.
    writeAsAnotherProcess(services(), {{"spokenAlertsEnabled", false}}, BVDomainSpeechSettingsDidChangeNotification);
    EXPECT_FALSE(model.speakAnnouncements.get());
    BVSpeechSettings::shared().typingEchoEnabled = false;  // the page's typing row binds the settings object
    EXPECT_FALSE(model.speakTypingFeedback.get());
}

TEST_F(SpokenContentViewControllerTest, TypingOptionsWriteTheirBitsAndCancelRestoresThemKeepingOthers) {
    // The sum is 67. The bits 2 and 64 belong to neither switch touched below, so they show
    // whether writes preserve the rest of the mask.
    BVTypingEchoSetOptions(2 | 64 | 1);
    auto& controller = make();
    auto& model = controller.model();
    controller._typingEchoSheetShow(nullptr);
    EXPECT_TRUE(model.typingEchoChars.get());
    EXPECT_FALSE(model.typingEchoWords.get());
    model.typingEchoWords = true;
    model.typingEchoChars = false;
    // Words adds 4 and characters removes 1, so 67 becomes 70, with 2 and 64 still set.
    EXPECT_EQ(BVTypingEchoGetOptions(), 2 | 64 | 4);

    // Cancelling takes two steps: the switches go back to the values held since the sheet was
    // shown, then those are sent to the store, giving 67 again.
    controller._setTypingEchoControlsToCachedValues();
    model.sendTypingEchoOptions();
    EXPECT_EQ(BVTypingEchoGetOptions(), 2 | 64 | 1);
}

TEST_F(SpokenContentViewControllerTest, TypingOptionsFollowAnotherWindowAndASwitchWritesOnlyItsBit) {
    const QString domain = QString::fromLatin1(BVPreferencesDomain);
    BVTypingEchoSetOptions(BVTypingEchoCharacters | BVTypingEchoWords);
    auto& controller = make();
    auto& model = controller.model();
    controller._typingEchoSheetShow(nullptr);
    ASSERT_TRUE(model.typingEchoWords.get());
    // Another window unticks Words and confirms: announced, the sheet shows it.
    writeValuesAsAnotherProcess(services(), domain, {{"typingEchoOptions", qlonglong(BVTypingEchoCharacters)}});
    services().preferences().checkForOutsideChanges();
    EXPECT_FALSE(model.typingEchoWords.get());
    // Not announced yet: ticking Modifier keys here writes that bit alone.
    writeValuesAsAnotherProcess(services(), domain,
                                {{"typingEchoOptions", qlonglong(BVTypingEchoCharacters | BVTypingEchoSelectionChanges)}});
    // The page still shows the older mask here. Writing that whole mask back would drop the
    // selection changes bit, so the new bit has to be merged into what is stored now.
    model.typingEchoModifierKeys = true;
    EXPECT_EQ(stored(domain, "typingEchoOptions").toLongLong(),
              BVTypingEchoCharacters | BVTypingEchoSelectionChanges | BVTypingEchoModifierKeys);
}

TEST_F(SpokenContentViewControllerTest, TheKeySheetShowsTheStoredCombinationAndSavesOnOk) {
    auto& controller = make();
    controller._speakSelectionSheetShow(nullptr);
    EXPECT_EQ(controller.model().speakingKeyComboField.get().data(), &controller.speakingKeyComboField());
    EXPECT_EQ(controller.speakingKeyComboField().pressedKeyCombo(), 2101);  // nothing stored
    // Showing the sheet leaves the hot key inactive while a new combination can be entered.
    EXPECT_FALSE(BVSpeakSelectionHotKeyIsActive());

    // This is 4097, a key together with 0x1000, so OK returns true at once and no confirmation is
    // needed.
    controller.speakingKeyComboField().setPressedKeyCombo(0x1000 | 1);
    EXPECT_TRUE(controller._speakSelectionSheetOK(nullptr));
    EXPECT_EQ(storedCombo().toInt(), 0x1000 | 1);

    // A string, a number beyond 16 bits and a fraction are all rejected. Since 4097 was saved just
    // before, getting 2101 shows that the fallback is the default and not the last good value.
    for (const QVariant& bad : {QVariant("key"), QVariant(70000), QVariant(1.5)}) {
        services().preferences().setValue(BVSpeechSynthesisDomain, BVSpeakSelectionHotKeyComboKey, bad);
        EXPECT_EQ(BVPSpokenContentViewController::_currentSpeakSelectionComboKey(), 2101);
    }
}

TEST_F(SpokenContentViewControllerTest, APlainKeyAsksFirstAndIsStoredOnlyWhenConfirmed) {
    auto& controller = make();
    controller._speakSelectionSheetShow(nullptr);
    controller.model().speakSelectionSheetVisible = true;
    controller.speakingKeyComboField().setPressedKeyCombo(36);  // Return alone
    // False means the sheet isn't finished: the outcome now depends on the pending alert.
    EXPECT_FALSE(controller._speakSelectionSheetOK(nullptr));
    ASSERT_NE(controller.pendingAlert(), nullptr);
    clickAlertButton(controller.pendingAlert(), BVPLOCSTR("global.button.cancel"));
    settle();
    EXPECT_FALSE(storedCombo().isValid());
    EXPECT_TRUE(controller.model().speakSelectionSheetVisible.get());

    // Cancelling the alert left 36 in the field, so pressing OK again asks again. This time the
    // alert's button does the saving and closes the sheet, although OK itself returned false.
    EXPECT_FALSE(controller._speakSelectionSheetOK(nullptr));
    ASSERT_NE(controller.pendingAlert(), nullptr);
    clickAlertButton(controller.pendingAlert(), BVPLOCSTR("spokenContent.selection.noModifierAlert.okButton"));
    settle();
    EXPECT_EQ(storedCombo().toInt(), 36);
    EXPECT_FALSE(controller.model().speakSelectionSheetVisible.get());
}

TEST_F(SpokenContentViewControllerTest, CancelRestoresHighlightingAndTheKeyFollowsTheStoredSwitch) {
    auto& controller = make();
    auto& settings = BVSpeechSettings::shared();
    settings.speakSelectionWordHighlightColor = BVSpeakSelectionHighlightColorGreen;
    controller.model().speakSelection = false;
    controller._speakSelectionSheetShow(nullptr);
    // Changes made inside noting are the ones Cancel takes back. The switch turned on below is
    // outside it and so survives the cancel.
    controller.model().sheetTakeBack.noting([&settings] {  // the sheet's controls
        settings.speakSelectionWordHighlightColor = BVSpeakSelectionHighlightColorPink;
        settings.speakSelectionSentenceStyle = BVSpeakSelectionSentenceStyleBackgroundColor;
    });
    settings.speakSelectionEnabled = true;  // turned on elsewhere while the sheet shows
    controller._speakSelectionSheetCancel(nullptr);
    EXPECT_EQ(settings.speakSelectionWordHighlightColor.get(), BVSpeakSelectionHighlightColorGreen);
    // The test never sets underline itself; it is the style that was in force before the sheet
    // changed it.
    EXPECT_EQ(settings.speakSelectionSentenceStyle.get(), BVSpeakSelectionSentenceStyleUnderline);
    EXPECT_TRUE(BVSpeakSelectionHotKeyIsActive());  // not the value read when the page was built

    // The opposite case: with the switch off, closing the sheet must not activate the key.
    controller.model().speakSelection = false;
    controller._speakSelectionSheetShow(nullptr);
    controller._speakSelectionSheetCancel(nullptr);
    EXPECT_FALSE(BVSpeakSelectionHotKeyIsActive());
}

TEST_F(SpokenContentViewControllerTest, WhereEveryWriteFailsTheKeySheetsShowingAndClosingTellNothing) {
    auto& controller = make();
    // Put in place after the page is built, so only showing and cancelling the sheet run against
    // failing writes.
    RefusingStore refusing(services().preferences());
    controller._speakSelectionSheetShow(nullptr);
    controller._speakSelectionSheetCancel(nullptr);
    EXPECT_EQ(refusing.told, QStringList{});
}

TEST_F(SpokenContentViewControllerTest, ThePointerSheetsCacheIsWrittenBackOnCancel) {
    auto& controller = make();
    auto& settings = BVSpeechSettings::shared();
    // Set before the sheet is shown, so 2.5 is the delay that gets cached and must replace the 4.0
    // chosen in the sheet.
    settings.speakItemUnderMouseDelayTime = 2.5;
    controller._speakPointerSheetShow(nullptr);
    controller.model().sheetTakeBack.noting([&settings] {  // the sheet's controls
        settings.speakItemUnderMouseMode = BVSpeakItemUnderMouseModeAlways;
        settings.speakItemUnderMouseDelayTime = 4.0;
    });
    controller._restoreSpeakPointerSettingFromCache();
    EXPECT_EQ(settings.speakItemUnderMouseMode.get(), BVSpeakItemUnderMouseModeWhenZoomed);
    EXPECT_DOUBLE_EQ(settings.speakItemUnderMouseDelayTime.get(), 2.5);
}
