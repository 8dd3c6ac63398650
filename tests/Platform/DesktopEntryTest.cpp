/*
 * Tests how desktop entries are parsed, found and read. The parsing tests hand bytes, names and
 * locales straight to DesktopEntry, while the lookup tests write real files below the fixture's
 * root and search the user's folder before the system ones. One rule runs through them: input that
 * does not qualify counts as absent. A bad value leaves its field at the default, a bad localised
 * name gives way to the next candidate, and a bad file gives way to the next folder.
 */
#include "Platform/DesktopEntry.h"

#include "Platform/Log.h"
#include "Platform/Services.h"
#include "Support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Platform;

namespace {

// A comparable and printable copy of the fields under test. The default values let an expected
// entry be written as {} when nothing should have been read. A new field also has to be added to
// PrintTo and fieldsOf, or it is compared without being filled in or shown.
struct ParsedFields {
    QString type, name, icon, exec;
    bool noDisplay = false, hidden = false, dynamicType = false, containerized = false, opens = false;
    bool operator==(const ParsedFields&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as ParsedFields. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const ParsedFields& f, std::ostream* os) {
    *os << "{type=" << f.type.toStdString() << " name=" << f.name.toStdString() << " icon=" << f.icon.toStdString()
        << " exec=" << f.exec.toStdString() << " noDisplay=" << f.noDisplay << " hidden=" << f.hidden
        << " dynamicType=" << f.dynamicType << " containerized=" << f.containerized << " opens=" << f.opens << "}";
}

// Fills the struct by position, so the order must follow its members; two flags swapped here would
// still compile.
ParsedFields fieldsOf(const DesktopEntry& e) {
    return {e.type, e.name, e.icon, e.exec, e.noDisplay, e.hidden, e.dynamicType, e.containerized, e.opens()};
}

// The name is what tells the lookup tests which of several copies of an entry was found.
QByteArray entryNamed(const char* name) { return QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\n"; }

} // namespace

TEST(DesktopEntryTest, ParsesTheEntryGroupsKeys) {
    // Expected values follow the member order of ParsedFields, ending with opens(). In these cases
    // it is true exactly where Type reads as Application, even with Hidden set or without an Exec
    // line.
    struct Case {
        const char* what;
        QByteArray bytes;
        ParsedFields expected;
    };
    // Some results are easy to misread. \q is no known escape, so the backslash and the letter
    // both stay, as does a lone backslash at the end of a value. A flag is set by the exact word
    // true, so yes, 1 and True leave it off. A second [Desktop Entry] group is ignored as well, so
    // Icon=again gives no icon.
    const Case cases[] = {
        {"every key",
         "[Desktop Entry]\nType=Application\nName=Notes\nIcon=notes\nExec=notes %U\nNoDisplay=true\nHidden=true\n"
         "X-Brivel-DynamicType=true\nX-Brivel-Containerized=true\n",
         {"Application", "Notes", "notes", "notes %U", true, true, true, true, true}},
        {"commas stay in the value",
         "[Desktop Entry]\nType=Application\nName=Mail, Calendar\nExec=tool --list=a,b\n",
         {"Application", "Mail, Calendar", "", "tool --list=a,b", false, false, false, false, true}},
        {"escapes decoded, others kept",
         "[Desktop Entry]\nName=\\sa\\nb\\tc\\rd\\\\e\\qf\\\n",
         {"", " a\nb\tc\rd\\e\\qf\\", "", "", false, false, false, false, false}},
        {"spaces around '=', CRLF and blank lines",
         "\r\n[Desktop Entry]\r\n  Type = Application \r\n\r\nName\t=\tTool\r\n",
         {"Application", "Tool", "", "", false, false, false, false, true}},
        {"comments, keys outside the group and other groups ignored",
         "# Name=Comment\nName=Before\n[Desktop Action New]\nName=Action\n[Desktop Entry]\n#Icon=no\nName=Real\n"
         "Type=Application\n[Desktop Action Open]\nIcon=action\nX-Brivel-DynamicType=true\n[Desktop Entry]\nIcon=again\n",
         {"Application", "Real", "", "", false, false, false, false, true}},
        {"the first of a repeated key wins",
         "[Desktop Entry]\nName=First\nName=Second\n",
         {"", "First", "", "", false, false, false, false, false}},
        {"wrong-typed keys read as absent",
         "[Desktop Entry]\nType=Application\nName=\xff\xfe\nNoDisplay=yes\nHidden=1\nX-Brivel-DynamicType=True\n"
         "X-Brivel-Containerized= \n",
         {"Application", "", "", "", false, false, false, false, true}},
        {"not an application",
         "[Desktop Entry]\nType=Link\nName=Site\n",
         {"Link", "Site", "", "", false, false, false, false, false}},
        {"no type", "[Desktop Entry]\nName=Bare\n", {"", "Bare", "", "", false, false, false, false, false}},
        {"no entry group", "[Other]\nType=Application\nName=X\n", {}},
        {"not a key line", "[Desktop Entry]\nName\n=Value\nNa me=x\nType=Application\n",
         {"Application", "", "", "", false, false, false, false, true}},
    };
    // The locale is fixed so that the outcome does not depend on the machine; none of these
    // entries has a localised name.
    for (const Case& c : cases)
        EXPECT_EQ(fieldsOf(DesktopEntry::parse(c.bytes, QStringLiteral("en_US"))), c.expected) << c.what;
}

TEST(DesktopEntryTest, LocalisedNameFallsBackFromTheFullLocaleToThePlainName) {
    // The byte 0xff is not valid UTF-8, which makes the de_DE name unusable while its key still
    // matches the locale.
    const QByteArray every = "[Desktop Entry]\nName=plain\nName[sr]=sr\nName[sr@latin]=sr@latin\n"
                             "Name[sr_RS]=sr_RS\nName[sr_RS@latin]=sr_RS@latin\nName[de_DE]=\xff\n";
    const QByteArray noFull = "[Desktop Entry]\nName=plain\nName[sr]=sr\nName[sr@latin]=sr@latin\nName[sr_RS]=sr_RS\n";
    // srx begins with sr but names another language, so a match by prefix would pick the wrong
    // text.
    const QByteArray onlyPlain = "[Desktop Entry]\nName=plain\nName[srx]=wrong\n";
    struct Case {
        const QByteArray* bytes;
        const char* locale;
        const char* expected;
    };
    // The encoding part, such as .UTF-8, is dropped first. For sr_RS@latin the candidates are then
    // sr_RS@latin, sr_RS, sr@latin, sr and the plain name, in that order. With sr_ME@latin no
    // entry has that country, so the two country forms find nothing and the answer is sr@latin.
    const Case cases[] = {
        {&every, "sr_RS.UTF-8@latin", "sr_RS@latin"},
        {&every, "sr_RS@latin", "sr_RS@latin"},
        {&noFull, "sr_RS@latin", "sr_RS"},  // country before modifier
        {&every, "sr_ME@latin", "sr@latin"},
        {&every, "sr_RS.UTF-8", "sr_RS"},
        {&every, "sr_ME", "sr"},
        {&every, "sr@ijekavian", "sr"},
        {&every, "de_DE", "plain"},  // a wrong-typed localised name falls back
        {&every, "C", "plain"},
        {&every, "", "plain"},
        {&onlyPlain, "sr", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopEntry::parse(*c.bytes, QString::fromUtf8(c.locale)).name, QString::fromUtf8(c.expected))
            << c.locale;
}

// Entries without an image of their own share one: the style's file image,
// drawn as the style draws it.
TEST(DesktopEntryTest, EntriesWithoutAnImageShareTheStylesFileImage) {
    const QIcon none = DesktopEntry::iconImage(QString());
    const QIcon missing = DesktopEntry::iconImage(QStringLiteral("/no/such/image.png"));
    EXPECT_FALSE(none.isNull());
    // Copies of one QIcon have the same cache key, so this shows that both calls gave the shared
    // icon and not two that merely look alike.
    EXPECT_EQ(none.cacheKey(), missing.cacheKey());
    const QImage drawn = none.pixmap(16, 16).toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn, QFileIconProvider().icon(QAbstractFileIconProvider::File).pixmap(16, 16).toImage());
}

TEST(DesktopEntryTest, FileNamesAndIds) {
    EXPECT_EQ(DesktopEntry::fileName("com.example.App"), "com.example.App.desktop");
    // An id becomes a file name inside a folder, so a slash, which could lead elsewhere, is
    // refused, and so is a NUL, which would cut the name short in system calls.
    for (const QString& refused : {QString(), QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("/abs"),
                                   QStringLiteral("a") + QChar(0) + QStringLiteral("b")})
        EXPECT_TRUE(DesktopEntry::fileName(refused).isEmpty()) << refused.toStdString();
    EXPECT_EQ(DesktopEntry::idOf("com.example.App.desktop"), "com.example.App");
    // The suffix has to match exactly, case included, at the very end of the name, and something
    // has to stand before it.
    for (const char* notEntry : {"App.Desktop", "App.DESKTOP", ".desktop", "App.desktop~", "App.app"})
        EXPECT_TRUE(DesktopEntry::idOf(notEntry).isEmpty()) << notEntry;
}

class DesktopEntryLookupTest : public ServicesTest {
protected:
    QString userFolder() { return services().paths().dataHome + "/applications"; }
    // The index must be within dataDirs; the tests use 0 and 1, so the fixture has to provide at
    // least two system data folders, the lower index ranking first.
    QString systemFolder(int i) { return services().paths().dataDirs.at(i) + "/applications"; }
};

TEST_F(DesktopEntryLookupTest, FoldersAreTheUsersThenEachSystemDataFolder) {
    EXPECT_EQ(DesktopEntry::applicationFolders(services().paths()),
              (QStringList{userFolder(), systemFolder(0), systemFolder(1)}));
    // Both checks make sure the files written below land under the test's own root and not in real
    // application folders.
    EXPECT_TRUE(userFolder().startsWith(root()));
    EXPECT_TRUE(systemFolder(1).startsWith(root()));

    const QString id = QStringLiteral("com.example.Tool");
    EXPECT_FALSE(DesktopEntry::find(id, services().paths()));
    // Copies are added from the lowest-ranking folder upwards, so each new file has to take over
    // from the one before: last, then system, then user.
    writeFile(systemFolder(1) + "/com.example.Tool.desktop", entryNamed("last"));
    EXPECT_EQ(DesktopEntry::find(id, services().paths())->name, "last");
    writeFile(systemFolder(0) + "/com.example.Tool.desktop", entryNamed("system"));
    EXPECT_EQ(DesktopEntry::find(id, services().paths())->name, "system");
    writeFile(userFolder() + "/com.example.Tool.desktop", entryNamed("user"));
    const auto found = DesktopEntry::find(id, services().paths());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "user");
    EXPECT_EQ(found->path, userFolder() + "/com.example.Tool.desktop");

    // Exact case, and an id never reaches outside the folders.
    EXPECT_FALSE(DesktopEntry::find("com.example.tool", services().paths()));
    // This file really exists one level above the applications folder, so joining the id to the
    // folder unchecked would find it.
    writeFile(services().paths().dataHome + "/escaped.desktop", entryNamed("outside"));
    EXPECT_FALSE(DesktopEntry::find("../escaped", services().paths()));
}

TEST_F(DesktopEntryLookupTest, EntriesThatDoNotReadAreSkippedAndLogged) {
    const QString ok = root() + "/ok.desktop";
    const QString atCap = root() + "/cap.desktop";
    const QString oversized = root() + "/big.desktop";
    const QString loop = root() + "/loop.desktop";
    const QString dangling = root() + "/dangling.desktop";
    const QString folder = root() + "/folder.desktop";
    const QString pipe = root() + "/pipe.desktop";
    writeFile(ok, entryNamed("ok"));
    // The # starts a comment line that pads the file without changing its fields. The entry with
    // its # takes 43 bytes, so 65493 more bring it to the limit of 65536, which is still accepted.
    // One further byte makes the oversized case.
    QByteArray full = entryNamed("cap") + "#";
    full += QByteArray(DesktopEntry::maxFileSize - full.size(), 'x');
    writeFile(atCap, full);
    writeFile(oversized, full + "x");
    // The two links point at each other, so following either one does not arrive at a file.
    ASSERT_TRUE(QFile::link(root() + "/loop2.desktop", loop));
    ASSERT_TRUE(QFile::link(loop, root() + "/loop2.desktop"));
    ASSERT_TRUE(QFile::link(root() + "/nowhere", dangling));
    QDir().mkpath(folder);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);  // opening it would block

    EXPECT_EQ(DesktopEntry::read(ok)->name, "ok");
    EXPECT_EQ(DesktopEntry::read(atCap)->name, "cap");
    // Started after the good reads and kept for the whole loop. Each bad file is looked up in the
    // log by its own path, so messages about earlier ones do not satisfy the check.
    LogCapture log;
    for (const QString& bad : {oversized, loop, dangling, folder, pipe}) {
        EXPECT_FALSE(DesktopEntry::read(bad)) << bad.toStdString();
        EXPECT_TRUE(log.texts().join('\n').contains(bad)) << bad.toStdString();
    }

    // A skipped entry leaves the lookup to the next folder.
    log.clear();
    writeFile(userFolder() + "/com.example.Big.desktop", full + "x");
    writeFile(systemFolder(0) + "/com.example.Big.desktop", entryNamed("fallback"));
    EXPECT_EQ(DesktopEntry::find("com.example.Big", services().paths())->name, "fallback");
    // The log was cleared after the loop, so this message comes from find passing over the user's
    // file and not from the earlier oversized one.
    EXPECT_TRUE(log.containsPrefix("Desktop entry skipped (larger than 65536 bytes): "));
}
