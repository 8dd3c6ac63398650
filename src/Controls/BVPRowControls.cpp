#include "Controls/BVPRowControls.h"

#include "Controls/BVPID.h"
#include "Vistra/Button.h"
#include "Vistra/Environment.h"
#include "Vistra/Layout.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/NavigationStack.h"
#include "Vistra/Text.h"
#include "Vistra/Toggle.h"

using namespace Vistra;

View BVPToggle(const LocalizedString& titleText, const Binding<bool>& isOn, const AnyNavKey& navKey,
               const QString& undoActionTitle, std::vector<View> views, const std::optional<QString>& iconName,
               bool setLargeControlSize) {
    Toggle toggle(titleText, isOn.undoable(undoActionTitle), std::move(views));
    if (iconName) toggle = toggle.icon(*iconName);
    View tagged = BVPID(toggle, navKey);
    return setLargeControlSize ? tagged.controlSize(ControlSize::Small) : tagged;
}

View BVPButton(const AnyNavKey& navKey, const LocalizedString& label, std::function<void()> action,
               const std::optional<QString>& descriptionText) {
    View button = BVPID(Button(label, std::move(action)), navKey);
    if (!descriptionText) return button;
    return LabeledContent(Text(*descriptionText).foregroundStyle(Foreground::Secondary).font(Font::Subheadline),
                          button);
}

View BVPButtonHeader(const LocalizedString& titleText, const LocalizedString& buttonTitle,
                     std::function<void()> buttonAction, const AnyNavKey& navKey, std::vector<View> views,
                     const std::optional<QString>& iconName) {
    std::vector<View> title{Text(titleText)};
    title.insert(title.end(), views.begin(), views.end());
    View label = HStack(std::move(title));
    (void)iconName;  // header icons come with the host's icon view
    return HStack{label, Spacer(), BVPButton(navKey, buttonTitle, std::move(buttonAction))}.alignment(
        Alignment::Center);
}

View BVPAccessoryBarButton(const LocalizedString& label, std::function<void()> action, const QString& axID) {
    return Button(label, std::move(action)).navigationKey(axID);
}

View BVPNavigationLink(BVPPanel panel) {
    NavigationLink link(verbatim(panel.localizedTitle()), panel.rawValue());
    if (const auto icon = panel.iconName()) link = link.icon(*icon);
    return link.navigationKey(QStringLiteral("AX_FEATURE_") + panel.rawValue().toUpper());
}
