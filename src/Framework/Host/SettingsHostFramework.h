#pragma once

#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <QIcon>
#include <QString>
#include <memory>

// Sizes of the settings icon view.
enum class SettingsIconStyle { formMedium, formLarge };

// What pages use of the settings host beyond SettingsHostProtocol: icons by
// type identifier or application identifier, the placard at the head of the
// root page, help links and the help viewer behind them. The host
// application installs its implementation at start-up; until then a silent
// one answers (no icons; help requests are only logged).
//
//   SettingsHostFramework::current().iconView(panel.iconName().value(), SettingsIconStyle::formMedium)
//   SettingsHostFramework::current().placard(paneIcon, "accessibilityPlacardInfo" + markdown link)
class SettingsHostFramework {
public:
    enum class IconKind { typeIdentifier, application };

    virtual ~SettingsHostFramework() = default;

    static SettingsHostFramework& current();
    // Installs framework as the current one and returns the previous one.
    static std::shared_ptr<SettingsHostFramework> install(std::shared_ptr<SettingsHostFramework> framework);

    // The icon for a type identifier ("com.orvelle.accessibility-settings.icon.zoom")
    // or an application identifier; a null icon when there is none.
    virtual QIcon icon(const QString& identifier, IconKind kind) const = 0;
    // Shows the help book's page for anchor; bookID may be empty.
    virtual void openHelpAnchor(const QString& anchor, const QString& bookID) = 0;

    static int iconSize(SettingsIconStyle style);

    // The views below ask the framework current when they render or are
    // used, so they may be built before the host installs its own.

    // An icon as a view: decoration, no accessible name of its own. Its value
    // for the inspector is the identifier.
    static Vistra::View iconView(const QString& identifier, SettingsIconStyle style,
                                 IconKind kind = IconKind::typeIdentifier);
    // The pane's icon above a subtitle (markdown; its help: links open here).
    static Vistra::View placard(const QString& iconIdentifier, Vistra::LocalizedString subtitleMarkdown);
    // A help button that opens anchor.
    static Vistra::View helpLink(const QString& anchor);

    // The link target of a help link: "help:anchor=<anchor>%20bookID=<book>".
    static QString helpURL(const QString& anchor, const QString& bookID);
    // Opens a help: link through the current framework and answers true;
    // any other link answers false.
    static bool openLink(const QString& url);
};
