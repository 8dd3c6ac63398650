/*
 * Checks which desktop entries the provider lists, in what order and under which names, and how a
 * settings row takes its name and size from its handler. The fixture mixes entries that belong in
 * the list with near misses, and one exact expected list covers them all. The naming tests depend
 * on the desktop entries and flags being in place before the row is made. The last test follows a
 * size both ways, from the row to the application's preferences and back.
 */
#include "Pages/FontsSettings/BVPFontsApplicationProvider.h"

#include "FontsFixture.h"
#include "Pages/FontsSettings/BVPBundleWithFontSetting.h"
#include "Pages/FontsSettings/BVPCalendarFontHandler.h"
#include "Pages/FontsSettings/BVPMenuFontHandler.h"
#include "Pages/FontsSettings/BVPUIContentSizeFontHandler.h"

#include <QFile>

// The application list on one small fixture, and the names of the rows.

class FontsApplicationProviderTest : public FontsTest {
protected:
    QString userApps() { return current().paths().dataHome + "/applications"; }
    QString systemApps() { return current().paths().dataDirs.last() + "/applications"; }

    // Of everything written here six rows come out: alpha, Écran, Internal, Mail and the two
    // copies of Zeta. The other entries each miss one condition, such as the folder, the file
    // suffix or the dynamic type key.
    void writeFixture() {
        installApplication("org.example.Zeta", "Zeta");
        installApplication("org.example.Alpha", "alpha");
        installApplication("org.example.Ecran", QString::fromUtf8("\xc3\x89" "cran"));
        installApplication("org.example.Plain", "Plain", false);                     // no dynamic type
        installApplication("org.example.Deep", "Deep", true, false, userApps() + "/sub");  // one level down
        installApplication("org.example.Zeta", "Zeta", true, false, systemApps());  // a second copy
        installApplication("com.orvelle.mail", "Mail", false, false, systemApps());  // a default: no test
        installApplication("com.orvelle.Notes", "Notes", false, false, userApps());  // a copy elsewhere must pass
        installApplication("org.example.Internal", "Internal", true, false,
                           BVPFontsApplicationProvider::internalApplicationsFolder());
        installApplication(".org.example.Hidden", "Hidden");
        // The link leads to an entry that is already listed, and it must not add a second alpha
        // row.
        QFile::link(userApps() + "/org.example.Alpha.desktop", userApps() + "/org.example.AlphaLink.desktop");
        QFile::link(userApps() + "/nowhere.desktop", userApps() + "/org.example.Dangling.desktop");
        // LoopA and LoopB point at each other, so resolving them never reaches a file; the scan
        // has to end and list neither.
        QFile::link(userApps() + "/org.example.LoopB.desktop", userApps() + "/org.example.LoopA.desktop");
        QFile::link(userApps() + "/org.example.LoopA.desktop", userApps() + "/org.example.LoopB.desktop");
        // Alpha must be installed before this line: QFile::copy only returns false for a missing
        // source, and the case would then test nothing.
        QFile::copy(userApps() + "/org.example.Alpha.desktop", userApps() + "/org.example.Upper.DESKTOP");
        // A folder whose name ends like a desktop entry.
        QDir().mkpath(userApps() + "/org.example.Folder.desktop");
        // It carries the dynamic type key, so Type=Link is what sets it apart from the listed
        // entries.
        writeUnderRoot("home/.local/share/applications/org.example.Link.desktop",
                       "[Desktop Entry]\nType=Link\nName=Link\nX-Brivel-DynamicType=true\n");
    }
};

TEST_F(FontsApplicationProviderTest, ListsDynamicTypeEntriesAndTheDefaultsOnceEachSortedByName) {
    writeFixture();
    const QLocale before;
    // The names are sorted by the rules of the default locale, so it is fixed here to give one
    // order on every machine. Plain code point order would put Zeta before alpha and Écran last.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    BVPFontsApplicationProvider provider;
    const auto applications = provider.fetchApplications();
    QLocale::setDefault(before);
    QStringList listed;
    // The section at -2 is the folder holding the file:
    // ".../applications/org.example.Zeta.desktop" gives "applications".
    for (const auto& a : applications) listed << a.name + " " + a.bundleIdentifier + " " + a.path.section('/', -2, -2);
    EXPECT_EQ(listed, (QStringList{"alpha org.example.Alpha applications",
                                   QString::fromUtf8("\xc3\x89") + "cran org.example.Ecran applications",
                                   "Internal org.example.Internal Applications", "Mail com.orvelle.mail applications",
                                   "Zeta org.example.Zeta applications", "Zeta org.example.Zeta applications"}));
    // The two copies of Zeta are at two paths.
    EXPECT_NE(applications[4].path, applications[5].path);
    EXPECT_EQ(applications[0].url, QFileInfo(userApps() + "/org.example.Alpha.desktop").canonicalFilePath());
}

TEST_F(FontsApplicationProviderTest, ANameIsLookedUpOncePerProcess) {
    installApplication("org.example.Zeta", "Zeta");
    BVPFontsApplicationProvider provider;
    ASSERT_EQ(provider.fetchApplications().size(), 1u);
    // This overwrites the same file, so the old name below can come only from the cache.
    installApplication("org.example.Zeta", "Omega");
    EXPECT_EQ(provider.fetchApplications().front().name, "Zeta");

    ScopedTestServices fresh;  // the cache follows newly installed services
    installApplication("org.example.Zeta", "Omega");
    // The provider made before the new services is asked again, so the cached name is not tied to
    // the provider object.
    EXPECT_EQ(provider.fetchApplications().front().name, "Omega");
}

TEST_F(FontsApplicationProviderTest, RowsAreNamedFromTheEntryOrTheModel) {
    setFlag("LargeTextCorbix", true);
    installApplication("org.example.Zeta", "Zeta");
    // Without a name of its own the row asks for the desktop entry of its handler's domain.
    BVPBundleWithFontSetting app(BVPUIContentSizeFontHandler::make("org.example.Zeta"), std::nullopt);
    EXPECT_EQ(app.name(), "Zeta");
    EXPECT_EQ(app.displayName(), "Zeta");

    // Without a desktop entry a system application keeps its own name; any
    // other application is unknown.
    BVPBundleWithFontSetting calendar(BVPCalendarFontHandler::make(), std::nullopt);
    // Here name() is the key of a text and displayName() the text itself, whereas a desktop
    // entry's name serves as both.
    EXPECT_EQ(calendar.name(), "display.textSize.app.calendar");
    EXPECT_EQ(calendar.displayName(), "Calendar");
    // (The menus' handler stands for one: its domain is no application's.)
    setFlag("LargeMenus", true);
    auto menus = BVPMenuFontHandler::make();
    // make() can return null, so this is checked before the handler is moved into the row.
    ASSERT_NE(menus, nullptr);
    BVPBundleWithFontSetting unknown(std::move(menus), std::nullopt);
    EXPECT_EQ(unknown.name(), "display.textSize.unknownApp");
    EXPECT_EQ(unknown.displayName(), "Unknown application");

    // A name given to the row wins over the one its handler would lead to, so the calendar's
    // handler shows as Sidebar.
    BVPBundleWithFontSetting area(BVPCalendarFontHandler::make(), QStringLiteral("display.textSize.sidebar"));
    EXPECT_EQ(area.name(), "display.textSize.sidebar");
    EXPECT_EQ(area.displayName(), "Sidebar");
}

TEST_F(FontsApplicationProviderTest, ARowFollowsItsHandlerAndWritesOnlyWhatDiffers) {
    record("global", FontSizeCategory::DEFAULT);
    BVPBundleWithFontSetting row(BVPCalendarFontHandler::make(), std::nullopt);
    // The log starts after the global size is recorded, so that write is not counted.
    FontsPostLog posts(services().distributedCenter());
    row.fontSizeCategory = FontSizeCategory::XL;
    row.applyFontSizeCategory();
    // The second call finds the handler already at XL and neither writes nor posts, which keeps
    // the count at 1.
    row.applyFontSizeCategory();
    EXPECT_EQ(posts.count("BVPFontSizeCategoryDidChange"), 1);
    EXPECT_EQ(stored("com.orvelle.Dovra", "CalUICanvasOccurrenceFontSize"), QVariant(qlonglong(15)));

    // The application's own change shows in the row and is written nowhere.
    writeAsOtherProcess("com.orvelle.Dovra", "CalUICanvasOccurrenceFontSize", 24);
    // 24 points is the body size of AX2. The row has taken it over, so applying it again finds no
    // difference and the count stays at 1.
    EXPECT_EQ(row.fontSizeCategory.get(), FontSizeCategory::AX2);
    row.applyFontSizeCategory();
    EXPECT_EQ(posts.count("BVPFontSizeCategoryDidChange"), 1);
    EXPECT_EQ(stored("com.orvelle.Dovra", "CalUICanvasOccurrenceFontSize"), QVariant(qlonglong(24)));
}
