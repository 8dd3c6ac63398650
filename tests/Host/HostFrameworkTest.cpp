/*
 * Checks what the host supplies to the settings pane: icons, the placard at the top, and the
 * handling of help links. Window tests build a HostApplication, show it and let the scheduler go
 * idle before an Inspector looks up rows by their keys and presses them. The other tests call the
 * framework directly and need no window. A help link ends at the handler set on BVPHelp when a
 * test installs one, and in the host window's notice when the host application is running.
 */
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPHelp.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Host/Lib/HostFramework.h"
#include "Host/Lib/NoticeBar.h"
#include "Platform/ApplicationLauncher.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QFile>
#include <QImage>
#include <QLabel>

using namespace Vistra;

namespace {

// Serves both as the identifier given to the icon lookup and as the value by which an icon row is
// recognised.
const QString kPaneIcon = QStringLiteral("com.orvelle.graphic-icon.accessibility");

class HostFrameworkTest : public ServicesTest {
protected:
    // Must stay above the settings, which are constructed from it.
    NavigationModel navigation;
    BrivelPrefSettings settings{navigation};
};

} // namespace

TEST_F(HostFrameworkTest, PlacardShowsThePaneIconAndItsHelpLinkOpensAHelpNotice) {
    // The subtitle uses Markdown link syntax, with a target built by BVPHelp so that pressing it
    // is recognised as a help link.
    const QString subtitle =
        "Settings for seeing, hearing and moving. [Learn more](" + BVPHelp::linkTarget("brivel-accessibility") + ")";
    // The third argument replaces the pane's own page with just a placard; tests that leave it out
    // get the root page. The builder captures the subtitle by reference, so the string must
    // outlive the host.
    Host::HostApplication host(settings, navigation, [&] {
        return SettingsHostFramework::placard(kPaneIcon, verbatim(subtitle)).navigationKey("AX_PLACARD");
    });
    host.show();
    scheduler().runUntilIdle();

    Inspector inspector(host.window().hostingWidget());
    auto parts = inspector.row("AX_PLACARD").children();
    ASSERT_EQ(parts.size(), 2u);
    auto iconRow = parts[0].children();  // the icon, centred between spacers
    ASSERT_EQ(iconRow.size(), 3u);
    EXPECT_EQ(iconRow[1].value().toString(), kPaneIcon);
    // The cast gives null for any other kind of widget, hence the assertion before the pixmap is
    // read.
    auto* icon = qobject_cast<QLabel*>(iconRow[1].widget());
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());  // the bundled icon when the theme has none
    EXPECT_EQ(parts[1].typeName(), "Text");

    ASSERT_TRUE(parts[1].press());
    // The press has gone from the link through the help code to the window's notice, which
    // explains why no help opens.
    EXPECT_EQ(host.window().notice()->text(), "Help cannot be shown: no help book is installed on this computer.");
}

TEST_F(HostFrameworkTest, HelpLinksOpenTheirAnchorOtherLinksAreLeftAlone) {
    QStringList opened;
    BVPHelp::setHandler([&](const QString& anchor) { opened << anchor; });
    // The scheme matches in either case, and a book ID after the anchor is left out of it.
    // "help:anchor=" further along a web address does not count: it has to come first.
    struct Case {
        QString url;
        bool handled;
        QString anchor;
    } cases[] = {
        {BVPHelp::linkTarget("brivel-zoom"), true, "brivel-zoom"},
        {"help:anchor=brivel-zoom bookID=book", true, "brivel-zoom"},
        {"HELP:anchor=brivel-display", true, "brivel-display"},
        {"https://example.org/help:anchor=x", false, ""},
        {"_", false, ""},
    };
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(SettingsHostFramework::openLink(c.url), c.handled) << c.url;
        // A link that is not handled must also leave the handler uncalled, so the list stays
        // empty.
        EXPECT_EQ(opened, c.handled ? QStringList{c.anchor} : QStringList{}) << c.url;
    }
    // The handler refers to a local list, so it is removed before that list goes out of scope. The
    // loop uses EXPECT and not ASSERT, so a failed case still reaches this line.
    BVPHelp::setHandler({});
}

TEST_F(HostFrameworkTest, TheRootPagesHelpButtonShowsAHelpNotice) {
    Host::HostApplication host(BrivelPrefSettings::shared(), NavigationModel::shared());
    host.show();
    scheduler().runUntilIdle();
    Inspector inspector(host.window().hostingWidget());
    ASSERT_TRUE(inspector.row("AX_HELP_BUTTON").press());
    EXPECT_FALSE(host.window().notice()->text().isEmpty());
}

TEST_F(HostFrameworkTest, IconsComeFromTheThemeOrTheBundleAndApplicationsFromTheirDesktopEntry) {
    Host::HostFramework framework;
    using Kind = SettingsHostFramework::IconKind;
    for (BVPPanel panel : BVPPanel::allCases()) {
        if (!panel.iconName()) continue;
        EXPECT_FALSE(framework.icon(*panel.iconName(), Kind::typeIdentifier).isNull()) << *panel.iconName();
    }
    EXPECT_FALSE(framework.icon(kPaneIcon, Kind::typeIdentifier).isNull());
    // An unknown type gives a null icon, not a placeholder, so the caller can tell that nothing
    // was found.
    EXPECT_TRUE(framework.icon("org.example.no-such-type-anywhere", Kind::typeIdentifier).isNull());
    EXPECT_TRUE(framework.icon("", Kind::typeIdentifier).isNull());

    // An application's icon is the one its desktop entry names.
    const QString image = root() + "/tool.png";
    QImage pixels(16, 16, QImage::Format_ARGB32);
    // One solid colour lets a single pixel near the middle, (8, 8), identify the picture.
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(image));
    const QString entry = root() + "/org.example.Tool.desktop";
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Tool\nIcon=" + image.toUtf8() + "\n");
    // Closing writes out the buffered text before the framework reads the entry.
    file.close();
    auto& launcher = static_cast<Platform::SimulatedApplicationLauncher&>(services().applicationLauncher());
    // Links the identifier to the entry's path. "org.example.Unknown" has no such link and so
    // yields no icon.
    launcher.registerApplication("org.example.Tool", entry);
    const QIcon tool = framework.icon("org.example.Tool", Kind::application);
    ASSERT_FALSE(tool.isNull());
    EXPECT_EQ(tool.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_TRUE(framework.icon("org.example.Unknown", Kind::application).isNull());

    // Loading reads the entry in the background and answers on the main
    // queue; the second load answers from what the first found.
    QList<QIcon> loaded;
    framework.loadIcon("org.example.Tool", Kind::application, [&](const QIcon& icon) { loaded << icon; });
    // The callback has not run inside the call, even though icon() found the same application
    // above.
    EXPECT_TRUE(loaded.isEmpty());
    scheduler().runUntilIdle();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // With the entry gone, the second load can succeed only from what the first one kept.
    QFile::remove(entry);
    framework.loadIcon("org.example.Tool", Kind::application, [&](const QIcon& icon) { loaded << icon; });
    // The scheduler has not run since the second call, so a remembered icon is delivered before
    // loadIcon returns.
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[1].cacheKey(), loaded[0].cacheKey());
}

TEST_F(HostFrameworkTest, TheRootPageShowsThePaneIconOnItsPlacardAndAnIconOnEveryRow) {
    Host::HostApplication host(BrivelPrefSettings::shared(), NavigationModel::shared());
    host.show();
    scheduler().runUntilIdle();
    Inspector inspector(host.window().hostingWidget());

    // Collects the icons below a row, keyed by name, by calling itself on each child; it is a
    // std::function because a plain lambda cannot name itself. When a name occurs twice, the label
    // found later replaces the earlier one, and a widget that is not a label is stored as null.
    std::function<QHash<QString, QLabel*>(const Row&)> icons = [&](const Row& row) {
        QHash<QString, QLabel*> found;
        if (row.typeName() == "SettingsIcon") found.insert(row.value().toString(), qobject_cast<QLabel*>(row.widget()));
        for (const Row& child : row.children()) found.insert(icons(child));
        return found;
    };
    const auto placard = icons(inspector.row("AX_PLACARD"));
    ASSERT_TRUE(placard.contains(kPaneIcon));
    EXPECT_FALSE(placard[kPaneIcon]->pixmap().isNull());
    // The subtitle wraps to show all of itself, its link included.
    auto* subtitle = qobject_cast<QLabel*>(inspector.row("AX_PLACARD").children()[0].children()[1].widget());
    ASSERT_NE(subtitle, nullptr);
    EXPECT_TRUE(subtitle->text().contains("Learn more"));
    // heightForWidth is the height the wrapped text needs at the label's present width; a lower
    // label would cut off the last lines.
    EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width()));

    const auto all = icons(inspector.root());
    for (BVPPanel panel : {BVPPanel::zoom, BVPPanel::audio, BVPPanel::keyboard, BVPPanel::shortcut}) {
        // Asserted first because looking up a missing name in the constant hash gives a null
        // label, which the next line would dereference.
        ASSERT_TRUE(all.contains(*panel.iconName())) << *panel.iconName();
        EXPECT_FALSE(all[*panel.iconName()]->pixmap().isNull()) << *panel.iconName();
    }
    // Only the row's presence is checked, not its picture, which depends on the application having
    // an icon.
    EXPECT_TRUE(all.contains("com.orvelle.ovik"));  // the assistant's application icon, when it has one
}
