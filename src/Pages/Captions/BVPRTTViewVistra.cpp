/*
 * Draws the real-time-text page as one section of three rows bound to the model's fields. Whether
 * a row is locked comes from its stored setting, and whether it is supported from the model's
 * flag, which the controller keeps up to date. An edit goes through the binding into the model,
 * which tells the controller.
 */
#include "Pages/Captions/BVPRTTViewVistra.h"

#include "Controls/BVPDetailText.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/BVPPanel.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Pages/Captions/RttNavKeys.h"
#include "Platform/Support/BVRealTimeText.h"
#include "Vistra/Layout.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"
#include "Vistra/TextField.h"

using namespace Vistra;

namespace {
const QString kRTTIconIdentifier = QStringLiteral("com.orvelle.accessibility-settings.icon.rtt");
} // namespace

View BVPRTTViewVistra::body() const {
    BVPRTTViewModel& m = model;
    const bool unsupported = !m.softwareRTTIsSupported.get();
    // Without support a row is disabled, unless management forces it: then
    // it is locked and says why.
    const auto offUnlessForced = [unsupported](const auto& setting) { return unsupported && !setting.isForced(); };
    // Disabling is applied to the toggle alone, not to the icon beside it.
    const View enable = HStack{
        SettingsHostFramework::iconView(kRTTIconIdentifier, SettingsIconStyle::formLarge),
        BVPSettingToggle("rtt.enableRtt", bind(m.softwareRTTEnabled), BVRTTSoftwareEnabledSetting(),
                         RttNavKeys::AX_RTT_ENABLE)
            .controlSize(ControlSize::Small)
            .disabled(offUnlessForced(BVRTTSoftwareEnabledSetting()))}
                            .alignment(Alignment::Top);
    // Tested against its own setting, so this row can be locked while the one above is merely
    // disabled. It does not depend on the enable switch being on.
    const View sendImmediately =
        BVPSettingToggle("rtt.sendImmediately", bind(m.sendImmediatelyEnabled), BVRTTShouldBeRealtimeSetting(),
                         RttNavKeys::AX_RTT_SEND_IMMEDIATELY, {BVPDetailText("rtt.sendImmediately.desc")})
            .disabled(offUnlessForced(BVRTTShouldBeRealtimeSetting()));
    // The field reformats the number as it is typed, so it is a plain text
    // field under the setting's lock.
    const View relay = BVPLockedWhenForced(
        BVPID(TextField("rtt.relayNumber", bind(m.relayNumber), "rtt.relayNumber.placeholder")
                  .details({BVPDetailText("rtt.relayNumber.desc")})
                  .keepsCaretAcrossReformatting(),
              RttNavKeys::AX_RTT_RELAY_NUMBER),
        BVRTTPreferredRelayNumberSetting(), unsupported);
    return Section{enable, sendImmediately, relay};
}

BVPPageContent BVPRTTViewVistra::content() const {
    // The callback outlives the temporary that make() builds, so it holds a copy. The copy still
    // refers to the caller's model, which must outlive the page.
    const BVPRTTViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPRTTViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    return content;
}

Vistra::HostingWidget* BVPRTTViewVistra::make(BVPRTTViewModel& model) {
    return BVPPanelView::make(BVPPanel::rtt, BVPRTTViewVistra{model}.content());
}

