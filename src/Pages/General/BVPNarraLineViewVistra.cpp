/*
 * Builds the screen-reader page from its model: a section with the switch and its details, and a
 * footer with two action buttons, a help button and an alert. make hands the panel view a content
 * object whose closures call body and footer on a copy of the page, so each build reads the
 * model's current values. Button presses go through the model to its controller, and a notice set
 * on the model comes back as the alert.
 */
#include "Pages/General/BVPNarraLineViewVistra.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/BVPPanel.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Pages/General/NarraLineNavKeys.h"
#include "Platform/Support/BVNarraLine.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QPointer>

using namespace Vistra;

namespace {
constexpr int kNarraLineDetailSpacing = 5;
} // namespace

View BVPNarraLineViewVistra::body() const {
    BVPNarraLineViewModel& m = model;
    std::vector<View> details{Text(LocalizedString("narraLine.desc"))};
    // The hint is optional: with none set, the details hold the description alone and no empty
    // line takes up spacing.
    if (const std::optional<QString> hint = m.narraLineToggleText.get()) details.push_back(Text(verbatim(*hint)));
    const View detailStack = VStack(std::move(details)).alignment(Alignment::Leading).spacing(kNarraLineDetailSpacing);
    // Forced when management forces the stored setting.
    return Section{BVPSettingToggle(
        LocalizedString("narraLine.toggle"), bind(m.narraLineToggle), BVNarraLineIsEnabledSetting(),
        NarraLineNavKeys::AX_NARRALINE_ENABLED, {detailStack},
        {.icon = SettingsHostFramework::iconView(*BVPPanel(BVPPanel::narraLine).iconName(), SettingsIconStyle::formLarge),
         .largeControlSize = true})};
}

View BVPNarraLineViewVistra::footer() const {
    // The buttons reach the controller only while the model is there.
    QPointer<BVPNarraLineViewModel> m(&model);
    return HStack{BVPButton(NarraLineNavKeys::AX_NL_OPEN_TRAINING, LocalizedString("narraLine.openTutorial"),
                            [m] {
                                if (m) m->openTraining();
                            }),
                  BVPButton(NarraLineNavKeys::AX_NL_OPEN_UTILITY, LocalizedString("narraLine.openUtility"),
                            [m] {
                                if (m) m->openUtility();
                            }),
                  Spacer(), BVPPanelHelpButton(BVPPanel(BVPPanel::narraLine).helpAnchor())}
        .alignment(Alignment::Center)
        .alert(Binding<bool>(m, [m] { return m && !m->unavailableNotice->isEmpty(); },
                             [m](const bool& shown) {
                                 // Dismissal arrives here as false. Emptying the notice turns the
                                 // getter above false as well; otherwise the alert would still
                                 // count as shown.
                                 if (m && !shown) m->unavailableNotice = QString();
                             }),
               Alert{"narraLine.application.unavailable.title",
                     verbatim(model.unavailableNotice.get()),
                     {AlertButton{"global.button.ok", ButtonRole::Cancel, {}}}});
}

BVPPageContent BVPNarraLineViewVistra::content() const {
    // The closures outlive this call, so they capture a copy of the page. The copy refers to the
    // same model, which must live as long as they can run.
    const BVPNarraLineViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPNarraLineViewVistra");
    content.body = [page] { return page.body(); };
    content.footer = [page] { return std::optional<View>(page.footer()); };
    content.observed = {&model};
    return content;
}

Vistra::HostingWidget* BVPNarraLineViewVistra::make(BVPNarraLineViewModel& model) {
    return BVPPanelView::make(BVPPanel::narraLine, BVPNarraLineViewVistra{model}.content());
}
