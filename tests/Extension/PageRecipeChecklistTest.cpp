#include "Extension/BrivelPrefClass.h"
#include "Extension/Legacy/BVPLegacyControllerTable.h"
#include "Framework/BVPPageEntry.h"
#include "Framework/BVPPanel.h"
#include "Framework/BVPSymbolIcons.h"
#include "Platform/Localization.h"
#include "Support/TestServices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

// Every page carries the whole recipe of a page family: its line in the page
// manifest (Framework/BVPPages.def: help anchor, icon, navigation keys,
// family, strings, tests, the legacy pane's row of a page with a legacy
// controller), its build in its own family folder's builds file (every entry
// there made the one way), a title, an icon drawing,
// search keys with a title for each, a strings file, a family folder and the
// test executable the build makes from the family's test folder. The
// navigation keys and the drawing live in the family folder, like the rest.

namespace {
using PageRecipeChecklistTest = ServicesTest;

// The family test executables the build made, by family folder.
QHash<QString, QString> familyTestExecutables() {
    QHash<QString, QString> out;
    for (const QString& pair : QStringLiteral(BRIVEL_FAMILY_TESTS).split(u',', Qt::SkipEmptyParts))
        out.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return out;
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList sortedMinus(QSet<QString> a, const QSet<QString>& b) {
    QStringList out = a.subtract(b).values();
    out.sort();
    return out;
}

QDir resourcesDir() {
    QDir dir(QStringLiteral(BRIVEL_TRANSLATIONS_DIR));
    dir.cdUp();
    return dir;
}

// The page's drawing as its family folder keeps it.
QString familyDrawing(const QString& family, BVPPanel panel) {
    return QDir(QStringLiteral(BRIVEL_SOURCE_DIR))
        .filePath(QStringLiteral("Pages/%1/page.%2.svg").arg(family, panel.rawValue().toLower()));
}

// The page's navigation-key header and source in its family folder, relative
// to src/.
QStringList navKeysPair(const char* family, const char* header) {
    const QString path = QStringLiteral("Pages/%1/%2").arg(QString::fromLatin1(family ? family : ""),
                                                           QString::fromLatin1(header ? header : ""));
    return {path, path.chopped(1) + QStringLiteral("cpp")};
}

// The includes of a page's navigation-key file from Pages/, Controls/,
// Extension/ or Host/, but for its own header (ownHeader,
// "Pages/Zoom/ZoomNavKeys.h"): the framework layer compiles the pair, which
// leans only on that layer and those below.
QStringList upwardIncludes(const QString& text, const QString& ownHeader) {
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*["<]([^">]+)[">])"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression upward(QStringLiteral("^(Pages|Controls|Extension|Host)/"));
    QStringList out;
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const QString header = it.next().captured(1);
        if (header != ownHeader && upward.match(header).hasMatch()) out << header;
    }
    return out;
}

// Whether a family's builds file (its text) makes every entry the one way:
// BVPOwnedPageEntry, or BVPPlainPageEntry for a page without model. An entry
// written field by field, or a page maker of its own, strays.
bool buildsEveryEntryOneWay(const QString& text) {
    static const QRegularExpression made(QStringLiteral(R"(\bBVP(Owned|Plain)PageEntry\s*<)"));
    static const QRegularExpression byHand(
        QStringLiteral(R"(\bBVPPageEntry\s*[{(]|\.(make|makeLegacy|makeAround|legacyClass|legacyRowShown)\s*=)"));
    return made.match(text).hasMatch() && !byHand.match(text).hasMatch();
}

QString buildsFile(const QString& family) {
    return QDir(QStringLiteral(BRIVEL_SOURCE_DIR)).filePath(QStringLiteral("Pages/%1/BVP%1PageBuilds.cpp").arg(family));
}

// The pieces of the recipe the entry lacks, by name; none when complete.
QStringList missingPieces(const BVPPageEntry& entry) {
    // A case past the table's rows has no facts to check.
    if (size_t(entry.panel) >= BVPPanel::allCases().size()) return {QStringLiteral("panel row")};
    QStringList missing;
    const BVPPanel panel = entry.panel;
    const QDir src(QStringLiteral(BRIVEL_SOURCE_DIR));
    const QDir tests(QStringLiteral(BRIVEL_TESTS_DIR));
    const QDir translations(QStringLiteral(BRIVEL_TRANSLATIONS_DIR));
    const QString family = QString::fromLatin1(entry.family ? entry.family : "");

    if (!entry.make) missing << QStringLiteral("page factory");
    if (family.isEmpty() || !QFileInfo(src.filePath(QStringLiteral("Pages/") + family)).isDir())
        missing << QStringLiteral("family folder");
    // The page is built in its own family folder's builds file, the one way.
    if (family.isEmpty() || QString::fromLatin1(entry.builtIn ? entry.builtIn : "") != family ||
        !buildsEveryEntryOneWay(readText(buildsFile(family))))
        missing << QStringLiteral("page build");
    if (panel.helpAnchor().isEmpty()) missing << QStringLiteral("help anchor");
    if (!Platform::hasLocalization(QStringLiteral("feature.%1.title").arg(panel.rawValue()),
                                   QString::fromLatin1(Platform::kDefaultStringsTable)))
        missing << QStringLiteral("page title");
    // The icon type the row shows, and the page's drawing behind it: kept in
    // the family folder, bundled as it is there.
    const QByteArray bundled =
        readBytes(QStringLiteral(":/Icons/page.%1.svg").arg(panel.rawValue().toLower()));
    if (!BVPSymbolIcons::isKnown(panel.iconName() ? *panel.iconName() : panel.appIcon().value_or(QString())) ||
        bundled.isEmpty() || bundled != readBytes(familyDrawing(family, panel)))
        missing << QStringLiteral("icon");

    // The keys' pair in the family folder (AllNavKeys.h includes the header
    // the manifest names, so search sees every key enumeration), the page
    // offers keys to search and titles each.
    const QStringList keys = navKeysPair(entry.family, entry.navKeys);
    if (!QFileInfo(src.filePath(keys[0])).isFile() || !QFileInfo(src.filePath(keys[1])).isFile())
        missing << QStringLiteral("nav keys");
    else if (BVPPanel::searchKeys(panel).empty())
        missing << QStringLiteral("search keys");
    else {
        QSet<QString> titled;
        for (const SearchTitleLine& line : BVPPanel::searchTitles(panel)) titled.insert(line.key.text());
        for (const AnyNavKey& key : BVPPanel::searchKeys(panel))
            if (!titled.contains(key.text())) {
                missing << QStringLiteral("search title of ") + key.text();
                break;
            }
    }

    const QString strings = QString::fromLatin1(entry.strings ? entry.strings : "");
    if (strings.isEmpty() ||
        !readText(translations.filePath(strings + QStringLiteral("_en.ts"))).contains(QStringLiteral("<message")))
        missing << QStringLiteral("strings file");

    // The family's test folder, made into the named executable by the build.
    const QString executable = QString::fromLatin1(entry.tests ? entry.tests : "");
    if (executable.isEmpty() || !QFileInfo(tests.filePath(QStringLiteral("Pages/") + family)).isDir() ||
        familyTestExecutables().value(family) != executable)
        missing << QStringLiteral("test executable");

    if (bool(entry.legacyClass) != bool(entry.makeLegacy) || bool(entry.legacyClass) != bool(entry.makeAround) ||
        (entry.legacyClass && !BVPLegacyControllerTable::standard().knows(QString::fromLatin1(entry.legacyClass))))
        missing << QStringLiteral("legacy controller");
    // A page with a legacy class has its row in the legacy pane, and only
    // such a page: a feature ID, an identifier and a sidebar image the
    // icons know.
    const BVPLegacyRow* row = entry.legacyRow;
    if (bool(entry.legacyClass) != bool(row) ||
        (row && (row->featureID <= 0 || !QString::fromLatin1(row->identifier).startsWith(u"AX_FEATURE_") ||
                 !BVPSymbolIcons::isKnown(QStringLiteral("image_asset:") + QString::fromLatin1(row->image)))))
        missing << QStringLiteral("legacy row");
    return missing;
}

} // namespace

TEST_F(PageRecipeChecklistTest, EveryPageHasOneEntryInPanelOrderWithEveryPieceOfTheRecipe) {
    const auto entries = BrivelPrefClass::pageEntries();
    EXPECT_EQ(entries.size(), BVPPanel::allCases().size());
    QHash<QString, QString> anchors;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(int(entries[i].panel), int(i));
        EXPECT_EQ(missingPieces(entries[i]), QStringList());
        if (size_t(entries[i].panel) >= BVPPanel::allCases().size()) continue;
        const BVPPanel panel = entries[i].panel;
        SCOPED_TRACE(panel.rawValue().toStdString());
        EXPECT_EQ(BrivelPrefClass::pageEntry(panel), &entries[i]);
        // Each page opens its own place in the help book.
        EXPECT_FALSE(anchors.contains(panel.helpAnchor())) << anchors.value(panel.helpAnchor()).toStdString();
        anchors.insert(panel.helpAnchor(), panel.rawValue());
    }
    for (BVPPanel panel : BVPPanel::allCases())
        EXPECT_NE(BrivelPrefClass::pageEntry(panel), nullptr) << panel.rawValue().toStdString() << " lacks its entry line";
}

// The legacy rows' feature IDs select one row each: no two rows share an ID
// or an alternate, and no identifier is given twice.
TEST_F(PageRecipeChecklistTest, LegacyRowsAreToldApart) {
    QHash<std::int64_t, QString> ids;
    QSet<QString> identifiers;
    for (const BVPPageEntry& entry : BrivelPrefClass::pageEntries()) {
        if (!entry.legacyRow) continue;
        const QString page = BVPPanel(entry.panel).rawValue();
        SCOPED_TRACE(page.toStdString());
        for (std::int64_t id : QList<std::int64_t>{entry.legacyRow->featureID} + entry.legacyRow->alternateFeatureIDs) {
            EXPECT_FALSE(ids.contains(id)) << id << " also selects " << ids.value(id).toStdString();
            ids.insert(id, page);
        }
        const QString identifier = QString::fromLatin1(entry.legacyRow->identifier);
        EXPECT_FALSE(identifiers.contains(identifier)) << identifier.toStdString();
        identifiers.insert(identifier);
    }
}

TEST_F(PageRecipeChecklistTest, AnEntryLackingAPieceIsNamed) {
    const BVPPageEntry complete = *BrivelPrefClass::pageEntry(BVPPanel::zoom);
    ASSERT_EQ(missingPieces(complete), QStringList());
    struct Case {
        QStringList missing;
        void (*breakIt)(BVPPageEntry&);
    };
    const std::vector<Case> cases = {
        {{"page factory"}, [](BVPPageEntry& e) { e.make = nullptr; }},
        // A case added after the last row of BVPPanel's table.
        {{"panel row"}, [](BVPPageEntry& e) { e.panel = BVPPanel::Value(BVPPanel::allCases().size()); }},
        // Its drawing, navigation keys and tests folder go with it.
        {{"family folder", "page build", "icon", "nav keys", "test executable"},
         [](BVPPageEntry& e) { e.family = "NoSuchFamily"; }},
        // Another family's folder holds neither the page's build, nor its
        // drawing, nor its keys, and its tests run in another executable.
        {{"page build", "icon", "nav keys", "test executable"}, [](BVPPageEntry& e) { e.family = "Display"; }},
        // Built in another family's builds file, or in none.
        {{"page build"}, [](BVPPageEntry& e) { e.builtIn = "HoverText"; }},
        {{"page build"}, [](BVPPageEntry& e) { e.builtIn = nullptr; }},
        {{"nav keys"}, [](BVPPageEntry& e) { e.navKeys = "NoSuchNavKeys.h"; }},
        {{"nav keys"}, [](BVPPageEntry& e) { e.navKeys = nullptr; }},
        {{"nav keys"}, [](BVPPageEntry& e) { e.navKeys = ""; }},
        {{"strings file"}, [](BVPPageEntry& e) { e.strings = "no_such_strings"; }},
        // The executable exists, but runs another family's folder.
        {{"test executable"}, [](BVPPageEntry& e) { e.tests = "display_tests"; }},
        {{"test executable"}, [](BVPPageEntry& e) { e.tests = nullptr; }},
        {{"legacy controller"}, [](BVPPageEntry& e) { e.legacyClass = "BVPNoSuchViewController"; }},
        {{"legacy controller"}, [](BVPPageEntry& e) { e.makeLegacy = nullptr; }},
        {{"legacy controller"}, [](BVPPageEntry& e) { e.makeAround = nullptr; }},
        {{"legacy row"}, [](BVPPageEntry& e) { e.legacyRow = nullptr; }},
        // A legacy row for a page the legacy pane has no controller for.
        {{"legacy row"},
         [](BVPPageEntry& e) {
             e.legacyClass = nullptr;
             e.makeLegacy = nullptr;
             e.makeAround = nullptr;
         }},
        {{"legacy row"},
         [](BVPPageEntry& e) {
             static const BVPLegacyRow unknownImage{26, "AX_FEATURE_ZOOM", "NoSuchImage", "seeing", {}};
             e.legacyRow = &unknownImage;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing.join(u',').toStdString());
        BVPPageEntry broken = complete;
        c.breakIt(broken);
        EXPECT_EQ(missingPieces(broken), c.missing);
    }
}

// Each family builds its entries one way; one written by hand strays.
TEST_F(PageRecipeChecklistTest, AFamilyBuildsItsEntriesOneWay) {
    struct Case {
        const char* text;
        bool oneWay;
    };
    const std::vector<Case> cases = {
        {"BVPOwnedPageEntry<BVPPanel::zoom, BVPZoomViewVistra, BVPZoomViewController>(\"BVPZoomViewController\"),", true},
        {"BVPPlainPageEntry<BVPPanel::guestPass, BVPGuestPassVistra>(),", true},
        {"{.panel = BVPPanel::keyboard, .make = &keyboardPage},", false},
        {"BVPOwnedPageEntry<BVPPanel::zoom, V, O>(nullptr),\n"
         "{.panel = BVPPanel::keyboard,\n .make = &page,\n .makeAround = &pageAround},",
         false},
        {"BVPPageEntry{BVPPanel::keyboard, nullptr, &keyboardPage},", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(buildsEveryEntryOneWay(QString::fromUtf8(c.text)), c.oneWay);
    }
    // The builds files that are there, whether or not a manifest line names
    // their family yet.
    QDirIterator files(QDir(QStringLiteral(BRIVEL_SOURCE_DIR)).filePath(QStringLiteral("Pages")),
                       {QStringLiteral("BVP*PageBuilds.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (files.hasNext()) {
        const QString file = files.next();
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(file, buildsFile(QFileInfo(file).dir().dirName()));
        EXPECT_TRUE(buildsEveryEntryOneWay(readText(file)));
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

// Search and the panel read the navigation keys in the framework layer, which
// the build compiles them into and which links nothing above it.
TEST_F(PageRecipeChecklistTest, NavigationKeysIncludeNothingAboveTheFramework) {
    const QDir src(QStringLiteral(BRIVEL_SOURCE_DIR));
    for (const BVPPageEntry& entry : BrivelPrefClass::pageEntries()) {
        const QStringList pair = navKeysPair(entry.family, entry.navKeys);
        for (const QString& file : pair) {
            SCOPED_TRACE(file.toStdString());
            const QString text = readText(src.filePath(file));
            ASSERT_FALSE(text.isEmpty());
            EXPECT_EQ(upwardIncludes(text, pair[0]), QStringList());
        }
    }

    const QString own = QStringLiteral("Pages/Zoom/ZoomNavKeys.h");
    struct Case {
        const char* text;
        QStringList upward;
    };
    const std::vector<Case> cases = {
        {"#include \"Pages/Zoom/ZoomNavKeys.h\"\n#include \"Framework/NavKeys/NavKey.h\"\n"
         "#include \"Platform/HearingLocalization.h\"\n#include <vector>\n",
         {}},
        {"#include \"Pages/Zoom/BVPZoomViewModel.h\"\n", {"Pages/Zoom/BVPZoomViewModel.h"}},
        {"#include \"Pages/Display/DisplayNavKeys.h\"\n", {"Pages/Display/DisplayNavKeys.h"}},
        {"  #  include <Controls/BVPSettingRows.h>\n#include \"Extension/BrivelPrefSettings.h\"\n"
         "#include \"Host/Lib/HostWindow.h\"\n",
         {"Controls/BVPSettingRows.h", "Extension/BrivelPrefSettings.h", "Host/Lib/HostWindow.h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(upwardIncludes(QString::fromUtf8(c.text), own), c.upward);
    }
}

// Of a family's pieces only its manifest line, strings and tests lie outside
// its folder: every navigation-key pair and page drawing is the one a
// manifest line names in its family folder. The shared navigation-key pieces
// stay in Framework/NavKeys, the main page's drawing in resources/Icons.
TEST_F(PageRecipeChecklistTest, NothingOfAFamilyLivesOutsideItsFolder) {
    const QDir src(QStringLiteral(BRIVEL_SOURCE_DIR));
    const QDir resources = resourcesDir();
    QSet<QString> expected{src.filePath(QStringLiteral("Framework/NavKeys/AllNavKeys.h")),
                           resources.filePath(QStringLiteral("Icons/page.overview.svg"))};
    for (const BVPPageEntry& entry : BrivelPrefClass::pageEntries()) {
        for (const QString& file : navKeysPair(entry.family, entry.navKeys)) expected << src.filePath(file);
        expected << familyDrawing(QString::fromLatin1(entry.family), entry.panel);
    }
    QSet<QString> found;
    for (const QDir& root : {src, resources}) {
        QDirIterator files(root.path(), {QStringLiteral("*NavKeys.*"), QStringLiteral("page.*.svg")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) found << files.next();
    }
    EXPECT_EQ(sortedMinus(found, expected), QStringList()) << "outside their family folder";
    EXPECT_EQ(sortedMinus(expected, found), QStringList()) << "missing";
}
