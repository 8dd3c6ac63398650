/*
 * Checks how the microphone pop-up turns the current sources and the stored preference into a
 * menu, when it warns that the preferred microphone is gone, and how a burst of device changes
 * becomes one rebuild. Most steps change the sources or the preference, call buildPopUpButton()
 * and read the menu back as strings. The timed tests move a virtual scheduler by hand, so their
 * delays are exact. The last test follows a plug-in's view into the legacy dictation controller
 * and out again.
 */
#include "Pages/VoiceControl/BVPDictationViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlMicrophonePopUpButton.h"
#include "Platform/Dictation/DictationCommandPreferencesViewController.h"
#include "Platform/Localization.h"
#include "VoiceControlPageFixture.h"

#include <QStandardItemModel>

using Platform::Dictation::AudioInputDevices;

namespace {

class MicrophonePopUpTest : public VoiceControlPageTest {
protected:
    // What the menu reads: titles, "—" for the separator, "*" before the selection.
    static QStringList menu(const BVPVoiceControlMicrophonePopUpButton& popUp) {
        QStringList items;
        for (int i = 0; i < popUp.count(); ++i) {
            // A combo box separator is an ordinary model item that Qt marks with this accessible
            // description, so it counts as an index like the others.
            const bool separator = popUp.itemData(i, Qt::AccessibleDescriptionRole).toString() ==
                                   QStringLiteral("separator");
            QString text = separator ? QStringLiteral("—") : popUp.itemText(i);
            // Marked after the separator's text is replaced, so a wrongly selected separator would
            // show up as "*—".
            if (popUp.indexOfSelectedItem() == i) text.prepend(u'*');
            items << text;
        }
        return items;
    }
    QString automaticTitle(const QString& name) {
        return Platform::localized("AutomaticMicrophoneSelectionFormat").arg(name);
    }
};

} // namespace

TEST_F(MicrophonePopUpTest, ListsTheAutomaticEntryThenTheSourcesAndSelectsWhatIsPreferred) {
    BVPVoiceControlMicrophonePopUpButton popUp;
    // Constructing the button does not fill it; the menu stays empty until the first build.
    EXPECT_FALSE(popUp.isEnabled());
    EXPECT_EQ(popUp.count(), 0);

    // No microphone: only the plain automatic entry.
    popUp.buildPopUpButton();
    EXPECT_EQ(menu(popUp), QStringList{"*" + Platform::localized("AutomaticMicrophoneSelectionTitle")});

    microphones().setSources({microphone("usb", "USB Microphone")});
    popUp.buildPopUpButton();
    EXPECT_EQ(menu(popUp), (QStringList{"*" + automaticTitle("USB Microphone"), "—", "USB Microphone"}));
    // An empty identifier means that the automatic entry is selected. The resolved variant goes
    // one step further and gives the device that entry stands for, here usb.
    EXPECT_FALSE(popUp.selectedMicrophoneIdentifier());
    EXPECT_EQ(popUp.selectedOrResolvedAutomaticMicrophoneIdentifier(), "usb");

    // A source without a name takes its device's, then the literal.
    microphones().setSources({microphone("usb", "USB Microphone"), microphone("desk", "Desk", "Desk input"),
                              microphone("odd", "")});
    prefs().setPreferredMicrophone("desk", "Desk input");
    popUp.buildPopUpButton();
    // The automatic title still names the USB microphone: preferring desk moves the selection, not
    // what the automatic choice resolves to.
    EXPECT_EQ(menu(popUp), (QStringList{automaticTitle("USB Microphone"), "—", "USB Microphone", "*Desk input",
                                        "Unknown Microphone"}));
    EXPECT_EQ(popUp.selectedMicrophoneIdentifier(), "desk");
    EXPECT_EQ(popUp.selectedMicrophoneName(), "Desk input");
    EXPECT_FALSE(popUp.containsCautionaryInfo());

    // Choosing the automatic entry: checked before the action runs.
    std::optional<QString> seenByAction = QStringLiteral("unset");
    // The variable starts with a value, so finding it empty afterwards proves both that the action
    // ran and that the automatic entry was already selected by then.
    popUp.setAction([&] { seenByAction = popUp.selectedMicrophoneIdentifier(); });
    popUp.chooseItem(0);
    EXPECT_FALSE(seenByAction);
}

TEST_F(MicrophonePopUpTest, AnUnpluggedPreferredMicrophoneFallsBackWithACaution) {
    microphones().setSources({microphone("usb", "USB Microphone"), microphone("desk", "Desk")});
    prefs().setPreferredMicrophone("desk", "Desk");
    BVPVoiceControlMicrophonePopUpButton popUp;
    QLabel caution;
    popUp.setCautionaryExplanation(&caution);
    popUp.buildPopUpButton();
    // The preferred microphone is present at this first build, so the label that was just attached
    // stays empty and hidden.
    EXPECT_EQ(caution.text(), QString());
    EXPECT_TRUE(caution.isHidden());

    // The stored preference is left on desk, which is what makes the next build fall back to the
    // automatic entry with a caution.
    microphones().removeDevice("desk");
    popUp.buildPopUpButton();
    EXPECT_EQ(menu(popUp), (QStringList{"*" + automaticTitle("USB Microphone"), "—", "USB Microphone"}));
    EXPECT_TRUE(popUp.containsCautionaryInfo());
    EXPECT_EQ(caution.text(), "voiceControl.microphone.caution.unavailable");

    // Suppressed: the field keeps what it had.
    caution.setText("earlier");
    popUp.setSuppressCautionaryInfo(true);
    popUp.buildPopUpButton();
    EXPECT_EQ(caution.text(), "earlier");
}

TEST_F(MicrophonePopUpTest, ABurstOfDeviceChangesRebuildsOnceAQuarterSecondAfterTheLast) {
    auto* scheduler = services().virtualScheduler();
    BVPVoiceControlMicrophonePopUpButton popUp;
    // The changes come at 0 and 100 ms. At 349 ms nothing is built yet, although a delay counted
    // from the first change would have ended at 250; the rebuild comes at 350.
    microphones().addSource(microphone("usb", "USB Microphone"));
    scheduler->advance(100);
    microphones().setLidClosed(true);
    scheduler->advance(249);
    EXPECT_EQ(popUp.count(), 0);
    // Read just before the last millisecond, so the difference of one belongs to the rebuild
    // alone.
    const int rescans = microphones().rescanCount();
    scheduler->advance(1);
    // The automatic entry, the separator and the USB microphone.
    EXPECT_EQ(popUp.count(), 3);
    EXPECT_EQ(microphones().rescanCount(), rescans + 1);
    scheduler->advance(1000);
    EXPECT_EQ(microphones().rescanCount(), rescans + 1);
}

TEST_F(MicrophonePopUpTest, TheLegacyControllerHostsTheDictationViewOnceItsOwnViewIsEmpty) {
    auto& plugIn = Platform::Dictation::DictationCommandPreferencesViewController::shared();
    // A guarded pointer turns null if its widget is destroyed, so the delete at the end stays
    // harmless in that case.
    QPointer<QWidget> view = new QWidget;
    plugIn.setView(view);
    auto* scheduler = services().virtualScheduler();
    {
        BVPDictationViewController legacy;
        legacy.loadView();
        // One child is enough to make the controller's view count as occupied, which holds back
        // the plug-in's view at the first attempt.
        auto* blocker = new QWidget(legacy.classicView());
        scheduler->advance(100);
        EXPECT_EQ(plugIn.showCount(), 0);  // its view has subviews: tried again later
        delete blocker;
        scheduler->advance(100);
        EXPECT_EQ(view->parentWidget(), legacy.classicView());
        EXPECT_EQ(plugIn.showCount(), 1);
        // A widget deletes its children when it is destroyed, so the view is taken out before the
        // controller goes and is deleted by hand below.
        view->setParent(nullptr);
    }
    // Checked outside the block because the controller is destroyed at its closing brace.
    EXPECT_EQ(plugIn.hideCount(), 1);
    delete view;
}
