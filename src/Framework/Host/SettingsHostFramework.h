#pragma once

#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// Sizes of the settings icon view.
enum class SettingsIconStyle { formMedium, formLarge };

// What pages use of the settings host's look beyond SettingsHostProtocol:
// icons by type identifier or application identifier, and the placard at
// the head of the root page. The host application installs its
// implementation at start-up; until then no icons are found. Help anchors
// go through BVPHelp.
//
//   SettingsHostFramework::iconView(*panel.iconName(), SettingsIconStyle::formMedium)
//   SettingsHostFramework::placard(paneIcon, verbatim(info + " [" + learnMore + "](" + BVPHelp::linkTarget(anchor) + ")"))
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
    // The same icon, handed to done on the main queue once loaded (at once
    // when it is at hand). The icon views load through it, so a slow lookup
    // never holds up a render. By default it answers icon() at once.
    virtual void loadIcon(const QString& identifier, IconKind kind, std::function<void(const QIcon&)> done) const;

    static int iconSize(SettingsIconStyle style);

    // The views ask the framework current when they render, so they may be
    // built before the host installs its own.

    // An icon as a view: decoration, no accessible name of its own. It shows
    // the icon once loadIcon answers. Its value for the inspector is the
    // identifier.
    static Vistra::View iconView(const QString& identifier, SettingsIconStyle style,
                                 IconKind kind = IconKind::typeIdentifier);
    // The pane's icon above a subtitle, markdown whose help: links open
    // their anchor (openLink).
    static Vistra::View placard(const QString& iconIdentifier, Vistra::LocalizedString subtitleMarkdown);

    // A page the navigation stack shows: the title the host's navigation
    // names it by and the icon type of its entry in the navigation history,
    // kept on the page's widget (properties kNavigationTitle and
    // kNavigationHistoryIcon) for the host to read.
    static inline const char kNavigationTitle[] = "navigationTitle";
    static inline const char kNavigationHistoryIcon[] = "navigationHistoryIcon";
    static void setNavigationDestination(QWidget* page, const QString& title, const QString& historyIconName);

    // Opens a link "help:anchor=<anchor>%20bookID=<book>" through BVPHelp and
    // answers true; any other link answers false.
    static bool openLink(const QString& url);
};
