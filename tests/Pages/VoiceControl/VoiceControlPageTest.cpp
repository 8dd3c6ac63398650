/*
 * Tests the voice-control page from both ends: through the controller's view model, and through
 * the rows of the page as the registry builds it. A change to the model is written to the
 * preferences, and a change to the preferences comes back through a re-read, so many tests check
 * both directions. Re-reads mostly arrive on a later turn of the main queue, which is why settle()
 * stands between a change and its check. The overlay choice and the tutorial launch also wait on
 * timers, and there the virtual scheduler is advanced by exact amounts. Later tests cover the
 * dialogs, the options menu, keyboard focus and the wording.
 */
#include "Framework/BVPSymbolIcons.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Framework/NavigationModel.h"
#include "Platform/ApplicationLauncher.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Localization.h"
#include "Platform/StringsIndex.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVVoiceControlSettings.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PreferenceWriters.h"
#include "VoiceControlPageFixture.h"

#include <QAccessible>
#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QToolButton>

namespace Dictation = Platform::Dictation;
using Dictation::DictationPreferences;

namespace {
// Reads the stored value itself, past the model, after synchronizing so that pending writes count.
// It gives an empty string when nothing has been stored.
QString storedOverlay() {
    Platform::Services::current().preferences().synchronize();
    return Platform::Services::current()
        .preferences()
        .value(DictationPreferences::domain, QStringLiteral("AlwaysShowOverlayType"))
        .toString();
}
} // namespace

TEST_F(VoiceControlPageTest, ShowsItsInitialValuesUntilTheFirstReadAMainQueueTurnLater) {
    prefs().setUseOnlyOfflineDictation(true);
    prefs().setOverlayFadeDelay(5.0);
    settle();
    // Fetched directly, because the fixture's controller() settles and would hide the state before
    // the first read.
    auto& c = registeredOwner<BVPVoiceControlCommandPreferencesViewController>();
    BVPVoiceControlViewModel& m = *c.model();
    // These are the model's own starting values, not the stored ones: the delay is 2.0 here
    // although 5.0 is already stored. The pop-up buttons do not exist yet, so a view must cope
    // with null ones.
    EXPECT_FALSE(m.voiceControlToggle.get());
    EXPECT_DOUBLE_EQ(m.overlayFadeDelay.get(), 2.0);
    EXPECT_DOUBLE_EQ(m.overlayFadeAmount.get(), 0.7);
    EXPECT_TRUE(m.vocabularyButtonAllowed.get());
    EXPECT_FALSE(m.languagePopupButton.get());
    settle();
    EXPECT_TRUE(m.voiceControlToggle.get());
    EXPECT_DOUBLE_EQ(m.overlayFadeDelay.get(), 5.0);
    EXPECT_EQ(m.languagePopupButton.get()->objectName(), "Language Popup");
    EXPECT_EQ(m.microphonePopupButton.get()->objectName(), "Mic Popup");
    EXPECT_TRUE(m.microphonePopupButton.get()->isEnabled());
    // A second lookup gives the same controller, which is what lets the page and the tests share
    // one model.
    EXPECT_EQ(&registeredOwner<BVPVoiceControlCommandPreferencesViewController>(), &c);
}

TEST_F(VoiceControlPageTest, ReadsAndWritesHintsSoundAndFading) {
    struct Case {
        int storedHints;
        bool shown;
    };
    // The stored hints are a number while the switch is only on or off. Here 0 reads as off and
    // both 3 and 5 read as on, so a value other than the one the page writes still counts as on.
    for (const Case& c : {Case{0, false}, Case{3, true}, Case{5, true}}) {
        prefs().setUserHintsFeatures(c.storedHints);
        settle();
        EXPECT_EQ(model().showHints.get(), c.shown) << c.storedHints;
    }
    model().showHints = false;
    EXPECT_EQ(prefs().userHintsFeatures(), 0);
    // Turning the switch on writes 3, whatever number was stored before it was turned off; the
    // earlier 5 does not come back.
    model().showHints = true;
    EXPECT_EQ(prefs().userHintsFeatures(), 3);

    model().playSoundOnRecognitionToggle = true;
    EXPECT_TRUE(prefs().playSoundUponRecognition());
    model().overlayFadingEnabled = true;
    EXPECT_TRUE(prefs().overlayFadingEnabled());
    model().overlayFadeDelay = 4.5;
    EXPECT_DOUBLE_EQ(prefs().overlayFadeDelay(), 4.5);

    // The amount is one minus the single-precision opacity, both ways.
    prefs().setOverlayFadeOpacity(0.25f);
    settle();
    // An opacity of 0.25 gives an amount of 1 - 0.25 = 0.75.
    EXPECT_NEAR(model().overlayFadeAmount.get(), 0.75, 1e-6);
    // The opacity 0.6 has no exact single-precision form, so computing the amount back from it
    // gives about 0.39999998. The re-read must recognise its own value and keep 0.4, or the slider
    // would shift slightly after each change.
    model().overlayFadeAmount = 0.4;
    EXPECT_FLOAT_EQ(prefs().overlayFadeOpacity(), 0.6f);
    settle();
    EXPECT_DOUBLE_EQ(model().overlayFadeAmount.get(), 0.4);  // a re-read leaves it as the user set it
}

TEST_F(VoiceControlPageTest, WritesTheChosenOverlayAFractionOfASecondLater) {
    auto* scheduler = services().virtualScheduler();
    BVPVoiceControlViewModel& m = model();
    // Asserted, because the lines below index into the list.
    ASSERT_EQ(m.overlayOptions.get().size(), 4u);
    EXPECT_EQ(m.overlayOptions.get()[2].storageValue, "NamedElements");
    EXPECT_EQ(m.overlayOptions.get()[2].localizedName, Platform::localized("voiceControl.overlay.NamedElements"));
    // With nothing stored the model shows "None" while the store stays empty: showing a default
    // does not write it.
    EXPECT_EQ(m.selectedOverlay.get(), "None");

    m.selectedOverlay = QStringLiteral("NumberedGrid");
    // The write is due at 300 ms, so one millisecond before that the store must still be empty.
    scheduler->advance(299);
    EXPECT_EQ(storedOverlay(), "");
    // A re-read in between does not change what is written.
    controller()._updateSettings(nullptr);
    // The re-read above saw the old stored value. The pending choice must outlast it and still be
    // written at its own time.
    scheduler->advance(1);
    EXPECT_EQ(storedOverlay(), "NumberedGrid");
    settle();
    EXPECT_EQ(m.selectedOverlay.get(), "NumberedGrid");

    // The stored one again: nothing is written.
    int posts = 0;
    auto counting = services().distributedCenter().observe(DictationPreferences::overlayChangedNotification,
                                                          [&](const auto&) { ++posts; });
    // Choosing what is already stored must stay silent, since a notification would make other
    // processes re-read for nothing.
    m.selectedOverlay = QStringLiteral("NumberedGrid");
    settle();
    EXPECT_EQ(posts, 0);

    // A stored value outside the four selects nothing and writes nothing.
    services().preferences().setValue(DictationPreferences::domain, "AlwaysShowOverlayType", "Sparkles");
    controller()._updateSettings(nullptr);
    settle();
    // The unknown value is kept in the model as it is, not replaced by "None". Replacing it would
    // count as a choice by the user and overwrite the stored value.
    EXPECT_EQ(m.selectedOverlay.get(), "Sparkles");
    EXPECT_EQ(storedOverlay(), "Sparkles");
}

TEST_F(VoiceControlPageTest, TurningVoiceControlOffCancelsInstallationsAndSleep) {
    // A sleep state other than 0 is stored first, so that its return to 0 at the end can only come
    // from switching off.
    dictation().voiceControlSettings().setPersistentSleepState(2);
    model().voiceControlToggle = true;
    EXPECT_TRUE(prefs().useOnlyOfflineDictation());
    model().voiceControlToggle = false;
    EXPECT_FALSE(prefs().useOnlyOfflineDictation());
    // One cancellation after a full round of on and off shows that switching on does not cancel
    // anything.
    EXPECT_EQ(dictation().installationCancelCount(), 1);
    EXPECT_EQ(dictation().voiceControlSettings().persistentSleepState(), 0);
}

TEST_F(VoiceControlPageTest, TheLanguagePopUpWritesOnlyAnotherLanguage) {
    auto& c = controller();
    auto* popUp = c.languagePopUp();
    ASSERT_EQ(popUp->count(), 2);  // the installed, served languages
    EXPECT_EQ(popUp->currentData().toString(), "en_US");
    int posts = 0;
    auto counting = services().distributedCenter().observe(DictationPreferences::languageChangedNotification,
                                                          [&](const auto&) { ++posts; });
    // The action reads the pop-up's current item and not its sender, so null will do. The current
    // language is still selected, so nothing may be written or posted.
    c.languageSelected(nullptr);
    settle();
    EXPECT_EQ(posts, 0);
    popUp->setCurrentIndex(popUp->findData("fr_FR"));
    c.languageSelected(nullptr);
    settle();
    EXPECT_EQ(prefs().bestLocaleIdentifier(), "fr_FR");
    // The count covers both calls, so the single post belongs to the change to French.
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(model().tutorialLanguageMatches.get());  // the user's language is English
}

TEST_F(VoiceControlPageTest, TheTutorialRowFollowsTheLanguageAndItsData) {
    auto inspect = openVoiceControlPage();
    // Computed afresh from the model at each call, so the same lambda serves each state below.
    const auto subtitle = [&] { return BVPVoiceControlViewVistra::tutorialSubtitleKey(model()); };
    EXPECT_EQ(subtitle(), "voiceControl.tutorial.subtitle");
    EXPECT_FALSE(inspect.row("AX_VOICE_CONTROL_OPEN_TRAINING").isDisabled());

    // Setting the status alone is followed by an explicit re-read here, whereas
    // finishInstallation() further down needs only a settle for the page to notice.
    dictation().setInstalledLanguageStatus("en_US", "Downloading");
    controller()._updateSettings(nullptr);
    settle();
    EXPECT_EQ(subtitle(), "voiceControl.language.tutorial.noAsssetsWarning");
    EXPECT_TRUE(inspect.row("AX_VOICE_CONTROL_OPEN_TRAINING").isDisabled());
    dictation().finishInstallation("en_US");
    settle();
    EXPECT_EQ(subtitle(), "voiceControl.tutorial.subtitle");

    // No language served: the not-available warning, the buttons disabled.
    QString error;
    // The catalogue's one language is installed but not served, so this case differs from a
    // download in progress: there is nothing to wait for, and the warning has to be another one.
    auto catalogue = Dictation::DictationCommandCatalogue::fromPropertyList(
        QVariantMap{{"Languages", QVariantMap{{"es_ES", QVariantMap{{"EngineType", 0}, {"Installed", true}}}}},
                    {"Groups", QVariantList()}},
        &error);
    ASSERT_TRUE(catalogue) << error.toStdString();
    dictation().setCatalogue(*catalogue);
    controller()._updateSettings(nullptr);
    settle();
    EXPECT_EQ(subtitle(), "voiceControl.language.tutorial.notAvailableWarning");
    EXPECT_TRUE(inspect.row("AX_VOICE_CONTROL_OPEN_TRAINING").isDisabled());
    EXPECT_TRUE(inspect.row("AX_VOICE_CONTROL_VOCABULARY").isDisabled());
}

// The tutorial waits for the host window (checked every 100 ms), then
// launches on a later turn.
TEST_F(VoiceControlPageTest, TheTutorialButtonWaitsForTheHostWindowThenLaunchesTheTraining) {
    auto inspect = openVoiceControlPage();
    auto& launcher = dynamic_cast<Platform::SimulatedApplicationLauncher&>(services().applicationLauncher());
    // The launcher resolves the identifier to this path, so the path recorded after the press
    // shows that the right application was asked for.
    launcher.registerApplication("com.orvelle.VoiceControlTraining", "/Applications/VoiceControlTraining");
    ASSERT_TRUE(inspect.row("AX_VOICE_CONTROL_OPEN_TRAINING").press());
    // Nothing is launched within the press itself, even though the host window is already there.
    EXPECT_TRUE(launcher.opened.empty());
    settle();
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened.front().path, "/Applications/VoiceControlTraining");

    // Without a host window the press only starts the wait. The checks at 100 and 200 ms find
    // none, and the window is back at 250 ms.
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    ASSERT_TRUE(inspect.row("AX_VOICE_CONTROL_OPEN_TRAINING").press());
    scheduler().advance(250);
    EXPECT_EQ(launcher.opened.size(), 1u);
    BrivelPrefClassExtend::shared().setInternalWindow(&pageWidget());
    // This reaches 300 ms, the next check, which finds the window. The launch itself follows on a
    // later turn, so the queue must be run until idle.
    scheduler().advance(50);
    scheduler().runUntilIdle();
    EXPECT_EQ(launcher.opened.size(), 2u);
}

TEST_F(VoiceControlPageTest, VocabularyReloadsWaitWhileTheAddSheetHoldsThemBack) {
    auto& store = dictation().voiceControlSettings();
    BVPVoiceControlViewModel& m = model();
    store.addEntry("item 10", {}, "en_US");
    store.addEntry("Item 9", {}, "en_US");
    store.addEntry("acorn", {}, "en_US");
    store.addEntry("pomme", {}, "fr_FR");
    settle();
    QStringList texts;
    for (const auto& entry : m.vocabularyEntries.get()) texts << entry.text;
    // The order ignores case and compares numbers by value. By plain character codes "Item 9"
    // would come before "acorn". The French entry is left out because the list follows the
    // recognition language.
    EXPECT_EQ(texts, (QStringList{"acorn", "Item 9", "item 10"}));

    // While the flag is off a change in the store is not taken up, so the list under an open add
    // sheet does not move. The count stays at 3 although 4 entries are stored.
    m.shouldRespondToUpdateVocabularyEntriesNotification = false;
    store.addEntry("banana", {}, "en_US");
    settle();
    EXPECT_EQ(m.vocabularyEntries.get().size(), 3u);
    m.shouldRespondToUpdateVocabularyEntriesNotification = true;
    // The change announced in the meantime was passed over, so whoever lifts the hold must also
    // ask for the reload.
    m.updateVocabularyEntries();
    settle();
    EXPECT_EQ(m.vocabularyEntries.get().size(), 4u);
}

TEST_F(VoiceControlPageTest, ReReadsWhenAnotherProcessChangesTheSettings) {
    // The model is fetched before the change, so its first read is over and the new value can only
    // arrive through the notification.
    BVPVoiceControlViewModel& m = model();
    // Another writer: the file changes and the input method posts.
    services().preferences().setValue(DictationPreferences::domain, "PlaySoundUponRecognition", true);
    services().distributedCenter().post(DictationPreferences::playSoundChangedNotification);
    // Checked without a settle: the re-read happens while the notification is being posted.
    EXPECT_TRUE(m.playSoundOnRecognitionToggle.get());
}

TEST_F(VoiceControlPageTest, FadingRowsShowOnlyWhileTheOverlayFades) {
    auto inspect = openVoiceControlPage();
    EXPECT_TRUE(inspect.row("AX_VOICE_CONTROL_OVERLAY").isShown());
    EXPECT_FALSE(inspect.row("AX_VOICE_CONTROL_OVERLAY_FADE_DELAY").isShown());
    EXPECT_FALSE(inspect.row("AX_VOICE_CONTROL_OVERLAY_FADE_OPACITY").isShown());
    // Set through the row rather than the model, so the check covers the way from the control to
    // the preference and back to the visible rows.
    ASSERT_TRUE(inspect.row("AX_VOICE_CONTROL_OVERLAY_FADING_ENABLED").set(true));
    settle();
    EXPECT_TRUE(prefs().overlayFadingEnabled());
    EXPECT_TRUE(inspect.row("AX_VOICE_CONTROL_OVERLAY_FADE_DELAY").isShown());
    EXPECT_TRUE(inspect.row("AX_VOICE_CONTROL_OVERLAY_FADE_OPACITY").isShown());
    // The label carries the value with two decimals and its unit, so a screen reader user hears
    // the delay along with the row's name.
    EXPECT_EQ(BVPVoiceControlViewVistra::fadeDelayAccessibilityLabel(2.0),
              Platform::localized("voiceControl.overlay.fadeAfter") + " (2.00 " +
                  Platform::localized("global.unit.seconds") + ")");

    ASSERT_TRUE(inspect.row("AX_VOICE_CONTROL_OVERLAY").set(QStringLiteral("NamedElements")));
    // The row goes through the same delayed write as the model, so the store is read only after
    // 300 ms.
    services().virtualScheduler()->advance(300);
    EXPECT_EQ(storedOverlay(), "NamedElements");
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), inspect));
}

// A stored delay past the stepper's range is the one in force: it is shown
// and named as stored (one too large to show plainly at the nearer end);
// nothing is written back.
TEST_F(VoiceControlPageTest, AStoredFadeDelayOutOfRangeIsShownAndNamedAsStored) {
    prefs().setOverlayFadingEnabled(true);
    auto inspect = openVoiceControlPage();
    const auto named = [](double seconds) { return BVPVoiceControlViewVistra::fadeDelayAccessibilityLabel(seconds); };
    // The stored 1e300 is shown as 20, while -5 and 45 are shown unchanged although they too lie
    // outside the range. Only a value that cannot be shown plainly is replaced.
    for (const auto& [storedDelay, shown] : {std::pair{1e300, 20.0}, std::pair{-5.0, -5.0}, std::pair{45.0, 45.0}}) {
        // Written past this process's own preference calls, so the notification has to be posted
        // by hand for the model to take it up.
        writeValuesAsAnotherProcess(services(), DictationPreferences::domain, {{"OverlayFadeDelay", storedDelay}});
        services().distributedCenter().post(DictationPreferences::overlayChangedNotification);
        settle();
        QStringList tips;
        QWidget* row = inspect.row("AX_VOICE_CONTROL_OVERLAY_FADE_DELAY").widget();
        ASSERT_TRUE(row);
        QList<QWidget*> widgets = row->findChildren<QWidget*>();
        // findChildren() leaves out the widget it is called on, so the row is added to catch a
        // tool tip set on the row itself.
        widgets << row;
        for (QWidget* w : widgets)
            if (!w->toolTip().isEmpty()) tips << w->toolTip();
        EXPECT_TRUE(tips.contains(named(shown))) << tips.join(" | ").toStdString();
        EXPECT_EQ(inspect.row("AX_VOICE_CONTROL_OVERLAY_FADE_DELAY").value().toDouble(), shown);
        // Formatted with the default locale, which the fixture sets to English, so 45 is expected
        // to begin with "45.00".
        EXPECT_TRUE(inspect.row("AX_VOICE_CONTROL_OVERLAY_FADE_DELAY")
                        .accessibleValue()
                        .startsWith(QLocale().toString(shown, 'f', 2)));
        // Showing another value must not change the stored one: even where 20 is shown, the
        // preference is still 1e300.
        EXPECT_EQ(prefs().overlayFadeDelay(), storedDelay);
    }
}

TEST_F(VoiceControlPageTest, ForcedSettingsLockTheirRowsAndARefusedWriteReReads) {
    microphones().setSources({microphone("usb", "USB Microphone"), microphone("desk", "Desk Microphone")});
    // Stored but not forced. The delay row must be visible to prove that it stays usable next to
    // its locked neighbour.
    prefs().setOverlayFadingEnabled(true);  // the fade rows show
    forceDictationValues({{"UseOnlyOfflineDictation", true},
                          {"LocaleIdentifier", "en_US"},
                          {"PreferredMicrophoneIdentifier", "usb"},
                          {"UserHintsFeatures", 3},
                          {"AlwaysShowOverlayType", "NumberedGrid"},
                          {"OverlayFadeOpacity", 0.5}});
    // The donation setting belongs to the accessibility values and not to the dictation domain, so
    // it is forced through its own helper.
    forceAccessibilityValues(services(), {{"voiceControlAudioDonationEnabled", false}});
    auto inspect = openVoiceControlPage();
    settle();
    const QStringList forced{"AX_VOICE_CONTROL_ENABLED",         "AX_VOICE_CONTROL_LANGUAGE",
                             "AX_VOICE_CONTROL_MIC",             "AX_VOICE_CONTROL_SHOW_HINTS_ENABLED",
                             "AX_VOICE_CONTROL_OVERLAY",         "AX_VOICE_CONTROL_OVERLAY_FADE_OPACITY",
                             "AX_VOICE_CONTROL_AUDIO_DONATION_ENABLED"};
    // The audit is told which rows are forced, because a locked row has to meet other expectations
    // than one that can be changed.
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), inspect, forced));
    for (const QString& key : forced) EXPECT_TRUE(inspect.row(key).isDisabled()) << key.toStdString();
    for (const char* key : {"AX_VOICE_CONTROL_PLAY_SOUND_ENABLED", "AX_VOICE_CONTROL_OVERLAY_FADING_ENABLED",
                            "AX_VOICE_CONTROL_OVERLAY_FADE_DELAY"})
        EXPECT_FALSE(inspect.row(key).isDisabled()) << key;

    // Each refused write reads the stored value back; nothing else happens.
    BVPVoiceControlViewModel& m = model();
    // Switching off normally cancels installations. The count is taken first to show that a
    // refused switch has no such side effect.
    const int cancels = dictation().installationCancelCount();
    m.voiceControlToggle = false;
    // The old value is back as soon as the assignment returns, without a settle, so the switch
    // does not rest on a state that was never stored.
    EXPECT_TRUE(m.voiceControlToggle.get());
    EXPECT_EQ(dictation().installationCancelCount(), cancels);
    m.showHints = false;
    EXPECT_TRUE(m.showHints.get());
    m.overlayFadeAmount = 0.9;
    // The forced opacity of 0.5 gives an amount of 1 - 0.5 = 0.5, in place of the refused 0.9.
    EXPECT_NEAR(m.overlayFadeAmount.get(), 0.5, 1e-6);
    m.selectedOverlay = QStringLiteral("None");
    // The overlay is written with a delay, so its refusal and the re-read that follows cannot show
    // before 300 ms have passed.
    services().virtualScheduler()->advance(300);
    EXPECT_EQ(m.selectedOverlay.get(), "NumberedGrid");
    EXPECT_TRUE(inspect.row("AX_VOICE_CONTROL_ENABLED").isOn());

    // The microphone pair is refused whole: neither half is written.
    controller().microphonePopUp()->chooseItem(3);
    settle();
    EXPECT_EQ(prefs().preferredMicrophoneIdentifier(), "usb");
    // Only the identifier is forced, so the name could have been written on its own. Its staying
    // empty shows that the pair was not split, which would have put the name of one microphone on
    // the identifier of another.
    EXPECT_EQ(prefs().preferredMicrophoneName(), "");
    EXPECT_EQ(controller().microphonePopUp()->selectedMicrophoneIdentifier(), std::optional<QString>("usb"));

    // An unforced row still writes.
    m.playSoundOnRecognitionToggle = true;
    EXPECT_TRUE(prefs().playSoundUponRecognition());
}

TEST_F(VoiceControlPageTest, TheMicrophoneRowReadsItsCautionWithIt) {
    microphones().setSources({microphone("usb", "USB Microphone")});
    // The preferred microphone is not among the connected sources, which is the case that brings
    // up the caution.
    prefs().setPreferredMicrophone("gone", "Gone");
    auto inspect = openVoiceControlPage();
    settle();
    auto row = inspect.row("AX_VOICE_CONTROL_MIC");
    ASSERT_TRUE(row.isShown());
    EXPECT_TRUE(inspect.rowWithText(Platform::localized("voiceControl.microphone.caution.unavailable")).isShown());
    // Labelled by its row's label, as a screen reader finds it; the caution is its description.
    auto* popUp = controller().microphonePopUp();
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(popUp);
    ASSERT_TRUE(control);
    QStringList labels;
    // The pop-up must have exactly this one label. A second one, such as the caution taken as a
    // label, would make the name that is read out ambiguous.
    for (const auto& [label, relation] : control->relations(QAccessible::Label)) labels << label->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{Platform::localized("voiceControl.microphone")});
    EXPECT_EQ(control->text(QAccessible::Description), Platform::localized("voiceControl.microphone.caution.unavailable"));

    // Choosing the source stores it; the caution goes.
    popUp->chooseItem(2);
    settle();
    EXPECT_EQ(prefs().preferredMicrophoneIdentifier(), "usb");
    EXPECT_EQ(prefs().preferredMicrophoneName(), "USB Microphone");
    // The caution row is removed and not just hidden, so the check is for existence.
    EXPECT_FALSE(inspect.rowWithText(Platform::localized("voiceControl.microphone.caution.unavailable")).exists());
    // The same accessible object is asked again, so the description must be cleared on the living
    // control and not only on a rebuilt one.
    EXPECT_TRUE(control->text(QAccessible::Description).isEmpty());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), inspect));
}

TEST_F(VoiceControlPageTest, TheAudioDonationSwitchAsksBeforeSharing) {
    auto inspect = openVoiceControlPage();
    auto toggle = inspect.row("AX_VOICE_CONTROL_AUDIO_DONATION_ENABLED");
    ASSERT_TRUE(toggle.set(true));
    settle();
    // The switch already looks on while the question is open, but the stored value is still off.
    // Only the answer in the sheet settles it.
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FALSE(BVVoiceControlAudioDonationIsEnabled());
    auto sheet = inspect.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    // The privacy button opens our notice and leaves the sheet open.
    ASSERT_TRUE(sheet.rowWithText(Platform::localized("voiceControl.audioDonation.privacy.button")).press());
    settle();
    QMessageBox* notice = visibleClassicAlert();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->informativeText(), Platform::localized("voiceControl.audioDonation.privacy.notice"));
    notice->close();
    // Closing the notice must not count as an answer to the sheet beneath it.
    EXPECT_TRUE(sheet.isOpen());
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(sheet.isOpen());
    EXPECT_TRUE(BVVoiceControlAudioDonationIsEnabled());

    // Off writes at once, without a sheet; Don't Share writes false too.
    ASSERT_TRUE(toggle.set(false));
    settle();
    EXPECT_FALSE(BVVoiceControlAudioDonationIsEnabled());
    EXPECT_FALSE(inspect.sheet().isOpen());
    ASSERT_TRUE(toggle.set(true));
    settle();
    ASSERT_TRUE(inspect.sheet().row("AX_CANCEL").press());
    settle();
    EXPECT_FALSE(BVVoiceControlAudioDonationIsEnabled());
    // After a cancel the switch has to be set back, as it was turned on before the question was
    // asked.
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(VoiceControlPageTest, RevealsOpenTheirSheetOrScrollToTheOptionsMenu) {
    auto inspect = openVoiceControlPage();
    // The export command is an item inside the menu and has no row of its own, so its key leads to
    // the row that holds the menu. The key is given in lower case while the row's name is in upper
    // case.
    EXPECT_EQ(BVPVoiceControlViewVistra::deepLinkTarget("ax_voice_option_commands_export")->text(),
              "AX_VOICE_CONTROL_OPTIONS");
    EXPECT_FALSE(BVPVoiceControlViewVistra::deepLinkTarget("AX_VOICE_CONTROL_MIC"));
    reveal("ax_voice_option_commands_export");
    // Revealing a menu item only scrolls to the menu; it opens no sheet.
    EXPECT_FALSE(inspect.sheet().isOpen());
    EXPECT_FALSE(model().showingVocabSheet.get());
    reveal("ax_voice_control_vocabulary");
    EXPECT_TRUE(model().showingVocabSheet.get());
    // Closed by its flag before the next reveal, so the sheet found afterwards is the one for
    // commands.
    model().showingVocabSheet = false;
    reveal("ax_voice_control_commands");
    EXPECT_TRUE(inspect.sheet().isOpen());
    EXPECT_TRUE(model().showingCommandsSheet.get());
    inspect.sheet().row("AX_OK").press();
    settle();
    // Closing the sheet from its own button must clear the flag too. If it stayed set, setting it
    // again would be no change and the sheet could not be reopened.
    EXPECT_FALSE(model().showingCommandsSheet.get());
}

// The options menu is a menu for the keyboard and assistive technology as
// for the mouse; Return on a delete-all confirmation never deletes.
TEST_F(VoiceControlPageTest, TheOptionsMenuDeletesAllCustomCommandsAfterConfirming) {
    auto inspect = openVoiceControlPage();
    auto menu = inspect.row("AX_VOICE_CONTROL_OPTIONS");
    ASSERT_TRUE(menu.exists());
    // The button shows no text, so its accessible name is what tells a screen reader user what it
    // is.
    EXPECT_EQ(menu.accessibleName(), Platform::localized("global.button.options"));
    // Shown as the ellipsis symbol alone.
    auto* shown = qobject_cast<QToolButton*>(menu.control());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Equal cache keys mean the very same icon, which is a stricter test than one of a similar
    // look.
    EXPECT_EQ(shown->icon().cacheKey(), BVPSymbolIcons::icon(QStringLiteral("ellipsis")).cacheKey());
    EXPECT_EQ(menu.options(), (QStringList{Platform::localized("voiceControl.importVocabulary"),
                                           Platform::localized("voiceControl.exportVocabulary"),
                                           Platform::localized("voiceControl.deleteAllVocabulary"),
                                           Platform::localized("voiceControl.importCommands"),
                                           Platform::localized("voiceControl.exportCommands"),
                                           Platform::localized("voiceControl.deleteAllCommands")}));
    // Its accessibility action opens it, as Space does from the keyboard.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(menu.control());
    ASSERT_TRUE(button && button->actionInterface());
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    // The action returns with the menu open instead of blocking until it closes, so the test can
    // look for it on the next line.
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(open);
    open->close();
    settle();
    tapKey(menu.control(), Qt::Key_Space);
    open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(open);
    // Opened from the keyboard, the menu must have its first item active, so that Return and the
    // arrow keys work at once.
    ASSERT_TRUE(open->activeAction());
    EXPECT_EQ(open->activeAction()->objectName(), "AX_VOICE_OPTION_VOCAB_IMPORT");
    open->close();
    settle();

    prefs().updateCommandTable([](QVariantMap table) {
        // The smallest entry that counts as a custom command: an identifier with the custom flag
        // set. Without one, an empty table at the end would prove nothing.
        table.insert("custom-1", QVariantMap{{QString::fromLatin1(Dictation::kCommandIsCustomKey), true}});
        return table;
    });
    ASSERT_TRUE(menu.chooseMenuItem("AX_VOICE_OPTION_COMMANDS_DELETE_ALL"));
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    tapKey(alert, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(visibleClassicAlert());
    // Escape and the Cancel button are tried separately, and after each the stored command must
    // still be there.
    EXPECT_EQ(storedCommands().size(), 1);
    ASSERT_TRUE(menu.chooseMenuItem("AX_VOICE_OPTION_COMMANDS_DELETE_ALL"));
    alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    clickAlertButton(alert, Platform::localized("CommandImportExport.cancelButtonTitle"));
    settle();
    EXPECT_EQ(storedCommands().size(), 1);
    // A classic alert: Return answers its first button, Delete.
    ASSERT_TRUE(menu.chooseMenuItem(Platform::localized("voiceControl.deleteAllCommands")));
    alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    tapKey(alert, Qt::Key_Return);
    settle();
    EXPECT_TRUE(storedCommands().isEmpty());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), inspect));
}

TEST_F(VoiceControlPageTest, DeletingAllVocabularyNamesTheLanguageOnlyWhenOthersHaveSome) {
    auto& store = dictation().voiceControlSettings();
    store.addEntry("acorn", {}, "en_US");
    auto& c = controller();
    // Only English has entries at this point, so the plain question is enough and no language is
    // named.
    c.deleteAllVocabularyForCurrentLocale(nullptr);
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("VocabularyImportExport.deleteAllConfirmationAlertTitle"));
    tapKey(alert, Qt::Key_Escape);  // Escape cancels
    settle();
    EXPECT_FALSE(visibleClassicAlert());
    EXPECT_EQ(store.visibleEntries("en_US").size(), 1u);

    // With French entries present the user could think those would go as well, so from here on the
    // question names the language concerned.
    store.addEntry("pomme", {}, "fr_FR");
    c.deleteAllVocabularyForCurrentLocale(nullptr);
    alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("VocabularyImportExport.deleteAllConfirmationAlertTitle.withLocale")
                                 .arg("English (United States)"));
    clickAlertButton(alert, Platform::localized("VocabularyImportExport.deleteButtonTitle"));
    settle();
    EXPECT_TRUE(store.visibleEntries("en_US").empty());
    // The deletion keeps to the language in the question, so the French entry survives.
    EXPECT_EQ(store.visibleEntries("fr_FR").size(), 1u);
}

TEST_F(VoiceControlPageTest, TheSwitchShowsThePagesIconInItsLargeSize) {
    auto inspect = openVoiceControlPage();
    // Searches the tree of rows depth first and returns the first icon it meets. The lambda is
    // held in a std::function because it calls itself through its own name, which auto would not
    // allow here.
    std::function<QWidget*(const Vistra::Row&)> icon = [&](const Vistra::Row& row) -> QWidget* {
        if (row.typeName() == "SettingsIcon") return row.widget();
        for (const Vistra::Row& child : row.children())
            if (QWidget* found = icon(child)) return found;
        return nullptr;
    };
    QWidget* shown = icon(inspect.root());
    ASSERT_TRUE(shown);
    // The expected size comes from the host framework and is not written out here, so a changed
    // icon size does not break the test.
    const int large = SettingsHostFramework::iconSize(SettingsIconStyle::formLarge);
    EXPECT_EQ(shown->size(), QSize(large, large));
}

// The pane spells as it does everywhere else; the texts of the voice-control
// and captions tables are checked for the other spellings of its words.
TEST_F(VoiceControlPageTest, TextsUseThePanesSpelling) {
    // Mostly word stems, so that one entry covers several forms: "recognis" finds "recognise" as
    // well as "recognised". Case is ignored in the comparison.
    const QStringList others{"recognis", "colour", "behaviour", "authoris", "organis", "customis",
                             "favourite", "centre", "licence", "grey"};
    const Platform::StringsIndex& index = Platform::bundledStringsIndex();
    int checked = 0;
    for (std::size_t t = 0; t < index.tableCount; ++t) {
        const QString table = QString::fromLatin1(index.tables[t]);
        if (table != "voicecontrol" && table != "captions") continue;
        for (std::size_t e = 0; e < index.entryCount; ++e) {
            const Platform::StringsIndexEntry& entry = index.entries[e];
            // Each entry marks the tables it belongs to in a bit mask, one bit to a table, so
            // table 3 is the mask 8. The 1 is widened to 64 bits first, because shifting a plain
            // int that far would overflow for higher tables.
            if (!(entry.tables & (std::uint64_t(1) << t))) continue;
            const QString text = Platform::localized(QString::fromUtf8(entry.key), QString::fromUtf8(entry.context));
            // Counts texts per table, so an entry found in both tables is checked and counted
            // twice.
            ++checked;
            for (const QString& other : others)
                EXPECT_FALSE(text.contains(other, Qt::CaseInsensitive)) << entry.key << ": " << text.toStdString();
        }
    }
    // Guards against a test that passes because it looked at nothing, for example after a table
    // has been renamed.
    EXPECT_GT(checked, 100);
}

// After a delete-all confirmation, answered or not, the focus is back on
// the options menu it was asked from, not on the page's first control.
TEST_F(VoiceControlPageTest, TheFocusReturnsToTheOptionsMenuAfterADeleteAllConfirmation) {
    // Both a command and a vocabulary entry are stored, so either delete-all item has something to
    // ask about.
    prefs().updateCommandTable([](QVariantMap table) {
        table.insert("custom-1", QVariantMap{{QString::fromLatin1(Dictation::kCommandIsCustomKey), true}});
        return table;
    });
    dictation().voiceControlSettings().addEntry("acorn", {}, "en_US");
    auto inspect = openVoiceControlPage();
    auto menu = inspect.row("AX_VOICE_CONTROL_OPTIONS");
    ASSERT_TRUE(menu.exists());
    // Qt reports a focus widget only for the active window, so the page's window must be active
    // before focus can be checked.
    pageWidget().window()->activateWindow();
    QApplication::setActiveWindow(pageWidget().window());
    // Four rounds in all. For each item Escape comes before Return, so the cancelled round still
    // has its data and the answered one is the one that deletes it.
    for (const char* item : {"AX_VOICE_OPTION_COMMANDS_DELETE_ALL", "AX_VOICE_OPTION_VOCAB_DELETE_ALL"})
        for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(item) + (key == Qt::Key_Return ? " answered" : " cancelled"));
            // Each round starts with the focus on the menu button, so a round that loses it cannot
            // spoil the next.
            menu.control()->setFocus(Qt::TabFocusReason);
            // Opened from the keyboard, the item chosen with Return.
            tapKey(menu.control(), Qt::Key_Space);
            QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(open);
            QAction* chosen = nullptr;
            // The item is found by its object name, which unlike its text does not depend on the
            // language.
            for (QAction* action : open->actions())
                if (action->objectName() == QLatin1String(item)) chosen = action;
            ASSERT_TRUE(chosen);
            open->setActiveAction(chosen);
            tapKey(open, Qt::Key_Return);
            settle();
            QMessageBox* alert = visibleClassicAlert();
            ASSERT_TRUE(alert);
            tapKey(alert, key);
            settle();
            EXPECT_FALSE(visibleClassicAlert());
            // Read only after settling, since closing the alert and giving the focus back may take
            // further turns of the queue.
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, menu.control()) << (focus ? focus->metaObject()->className() : "nothing");
        }
    // Confirms that Return really answered the question: if the alerts had merely been closed, the
    // focus checks would pass and the command would still be stored.
    EXPECT_TRUE(storedCommands().isEmpty());
}
