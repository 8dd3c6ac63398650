/*
 * Builds the sheet's view tree and acts on its three choices. The privacy button looks up a text
 * key for the feature's identifier and shows an informational alert when there is one. The two
 * toolbar buttons write the sharing switch, true or false, when pressed. No choice is kept in the
 * view itself.
 */
#include "Pages/VoiceControl/BVPVoiceControlAudioDonationView.h"

#include "Controls/BVPSheetToolbar.h"
#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Platform/Support/BVVoiceControlSettings.h"
#include "Vistra/Button.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Text.h"

#include <QApplication>
#include <QWidget>

using namespace Vistra;

QString BVPVoiceControlAudioDonationView::privacyNoticeKey(const QString& identifier) {
    // The match is exact, case included. Another identifier, an empty one too, yields an empty
    // string, which presentPrivacyNotice takes as nothing to show.
    if (identifier == QStringLiteral("com.orvelle.onboarding.improveastvoice"))
        return QStringLiteral("voiceControl.audioDonation.privacy.notice");
    return {};
}

void BVPVoiceControlAudioDonationView::presentPrivacyNotice(const QString& identifier, QWidget* window) {
    const QString key = privacyNoticeKey(identifier);
    if (key.isEmpty()) return;
    BVPClassicAlert notice;
    notice.alertStyle = BVPAlertStyle::informational;
    notice.messageText = BVPLOCSTR("voiceControl.audioDonation.privacy.title");
    notice.informativeText = BVPLOCSTR(std::optional<QString>(key)).value();
    notice.beginSheetModalForWindow(window, [](int) {});
}

View BVPVoiceControlAudioDonationView::body() const {
    // Copied to a local so that the button's handler owns its string and does not reach back into
    // this view, which may be gone by the time of the click.
    const QString identifier = improveAssistiveVoiceFeatureIdentifier;
    const View content =
        VStack{Image(QStringLiteral("chart.bar.xaxis"), 48).accessibilityLabel(verbatim(QString())),
               Text("voiceControl.audioDonation.sheet.title").font(Font::Title),
               Text("voiceControl.audioDonation.sheet.desc"),
               Button(LocalizedString("voiceControl.audioDonation.privacy.button"),
                      [identifier] { presentPrivacyNotice(identifier, QApplication::activeWindow()); })
                   .buttonStyle(ButtonStyle::Link)}
            .alignment(Alignment::Center)
            .spacing(12)
            .padding(20);
    // The buttons nest: the content goes into the Share button's view, and that view goes into the
    // Don't Share button's below, so the last view returned carries both.
    const View withShare = BVPSheetToolbarButton{ToolbarPlacement::Confirmation,
                                                 [] { BVVoiceControlAudioDonationSetEnabled(true); },
                                                 LocalizedString("voiceControl.audioDonation.sheet.share"),
                                                 QStringLiteral("AX_OK"), BVPKeyboardShortcut::defaultAction, true}
                               .placedIn(content);
    return BVPSheetToolbarButton{ToolbarPlacement::Cancellation,
                                 [] { BVVoiceControlAudioDonationSetEnabled(false); },
                                 LocalizedString("voiceControl.audioDonation.sheet.dont.share"),
                                 QStringLiteral("AX_CANCEL"), BVPKeyboardShortcut::cancelAction, true}
        .placedIn(withShare)
        .presentationAllowsQuit();
}
