#include "Controls/BVPRowControls.h"

#include "Controls/BVPID.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Vistra/Button.h"
#include "Vistra/Environment.h"
#include "Vistra/Layout.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/NavigationStack.h"
#include "Vistra/Text.h"
#include "Vistra/Toggle.h"

using namespace Vistra;

namespace {

// A row's icon: the host's icon view in the form-medium style.
View rowIcon(const QString& identifier,
             SettingsHostFramework::IconKind kind = SettingsHostFramework::IconKind::typeIdentifier) {
    return SettingsHostFramework::iconView(identifier, SettingsIconStyle::formMedium, kind);
}

// The row with its icon in front of it, when it has one.
View withIcon(const View& row, const std::optional<View>& icon, Alignment alignment) {
    if (!icon) return row;
    return HStack{*icon, row, Spacer()}.alignment(alignment);
}

std::optional<View> iconFor(const std::optional<QString>& iconName) {
    if (!iconName) return std::nullopt;
    return rowIcon(*iconName);
}

} // namespace

View BVPToggle(const LocalizedString& titleText, const Binding<bool>& isOn, const AnyNavKey& navKey,
               const QString& undoActionTitle, std::vector<View> views, const std::optional<QString>& iconName,
               bool setLargeControlSize) {
    View tagged = BVPID(Toggle(titleText, isOn.undoable(undoActionTitle), std::move(views)), navKey);
    if (setLargeControlSize) tagged = tagged.controlSize(ControlSize::Small);
    return withIcon(tagged, iconFor(iconName), Alignment::Top);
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
    if (const auto icon = iconFor(iconName)) title.insert(title.begin(), *icon);
    title.insert(title.end(), views.begin(), views.end());
    View label = HStack(std::move(title)).alignment(Alignment::Center);
    return HStack{label, Spacer(), BVPButton(navKey, buttonTitle, std::move(buttonAction))}.alignment(
        Alignment::Center);
}

View BVPAccessoryBarButton(const LocalizedString& label, std::function<void()> action, const QString& axID,
                           const std::optional<QString>& symbol) {
    // The symbol's theme icon, else our drawing of it (kept by the symbol
    // table, so a rebuild gives the same icon). Its identity is axID, so it
    // stays the same button, focus and all, when the bar or rows around it
    // change.
    Button button(label, std::move(action));
    if (symbol) button = button.icon(BVPSymbolIcons::icon(*symbol));
    return View(button).id(axID).navigationKey(axID);
}

View BVPNavigationLink(BVPPanel panel) {
    const View link = NavigationLink(verbatim(panel.localizedTitle()), panel.rawValue())
                          .navigationKey(QStringLiteral("AX_FEATURE_") + panel.rawValue().toUpper());
    std::optional<View> icon = iconFor(panel.iconName());
    if (!icon && panel.appIcon()) icon = rowIcon(*panel.appIcon(), SettingsHostFramework::IconKind::application);
    return withIcon(link, icon, Alignment::Center);
}
