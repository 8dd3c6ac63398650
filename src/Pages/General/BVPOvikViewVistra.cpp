/*
 * Builds the voice-assistant page: up to two switches, each present only while its visibility
 * field is true, followed by a button to the assistant's settings. The page also follows the
 * shared navigation model, and when a search asks for the typing switch while it is hidden, sends
 * the user to another pane. make wraps content, whose closure runs body on a copy of the page over
 * the same model.
 */
#include "Pages/General/BVPOvikViewVistra.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/BVPPaneSwitcher.h"
#include "Framework/BVPPanel.h"
#include "Pages/General/OvikNavKeys.h"
#include "Framework/NavigationModel.h"
#include "Platform/AssistantServices.h"
#include "Platform/SettingsGroupNames.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QPointer>

using namespace Vistra;

namespace {

View ovikToggle(const char* title, BVField<bool>& field, OvikNavKeys key, bool forced) {
    // The detail text's key is derived from the title: ovik.typeToOvik gives ovik.typeToOvik.desc,
    // so a new switch needs both strings.
    const View details = Text(LocalizedString(QString::fromLatin1(title) + QStringLiteral(".desc")))
                             .foregroundStyle(Foreground::Secondary)
                             .font(Font::Subheadline);
    // Keyed, as the switches come and go with what the system offers.
    return BVPSettingToggle(title, bind(field), BVPForcedBy(forced), key, {details}).id(rawValue(key));
}
} // namespace

View BVPOvikViewVistra::body() const {
    BVPOvikViewModel& m = model;
    std::vector<View> rows;
    if (m.typeToOvikVisible)
        rows.push_back(ovikToggle("ovik.typeToOvik", m.typeToOvikEnabled, OvikNavKeys::AX_TYPE_TO_OVIK_ENABLED,
                                  Platform::OvikPreferences::typeToOvikForced()));
    if (m.atypicalSpeechVisible)
        rows.push_back(ovikToggle("ovik.atypicalSpeech", m.atypicalSpeech, OvikNavKeys::AX_OVIK_ATYPICAL_SPEECH,
                                  Platform::OvikPreferences::atypicalSpeechForced()));
    // A press may come after the model is gone, so the closure holds it weakly, and then checks
    // the delegate, which may be missing too.
    QPointer<BVPOvikViewModel> guard(&m);
    rows.push_back(BVPButton(OvikNavKeys::AX_OVIK_PREFS, "ovik.prefs",
                             [guard] {
                                 if (!guard) return;
                                 if (auto* delegate = guard->delegate()) delegate->pressOpenOvikPreferences(nullptr);
                             },
                             QStringLiteral("ovik.prefs.desc")));
    const BVPOvikViewVistra self = *this;
    NavigationModel& navigation = NavigationModel::shared();
    // Both handlers are needed: onAppear catches a key set before the page was shown, onChange one
    // that arrives while it is up.
    return Section(std::move(rows))
        .onAppear([self, &navigation] { self.searchRedirect(navigation.elementKeyToReveal); })
        .onChange<QString>(navigation.elementKeyToReveal, [self](const QString& key) { self.searchRedirect(key); });
}

void BVPOvikViewVistra::searchRedirect(const QString& key) const {
    // While the switch is visible it can be revealed on this page, so the key is left in place.
    if (model.typeToOvikVisible) return;
    // Case is ignored, so ax_type_to_ovik_enabled matches too. Other keys are left set.
    if (key.toLower() != QStringLiteral("AX_TYPE_TO_OVIK_ENABLED").toLower()) return;
    // Cleared before the switch of pane, so the request is no longer pending when the other pane
    // opens. If this change calls back in here, the empty key fails the comparison above and
    // nothing repeats.
    NavigationModel::shared().elementKeyToReveal = QString();
    if (BVPPaneSwitcher* switcher = BVPPaneSwitcher::installed()) switcher->switchTo(QString::fromLatin1(Platform::SettingsPanes::ovik), QVariant());
}

BVPPageContent BVPOvikViewVistra::content() const {
    const BVPOvikViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPOvikViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    return content;
}

Vistra::HostingWidget* BVPOvikViewVistra::make(BVPOvikViewModel& model) {
    return BVPPanelView::make(BVPPanel::ovik, BVPOvikViewVistra{model}.content());
}
