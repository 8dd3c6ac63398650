/*
 * Runs the privileged writer as a separate process and checks what it leaves on disk: flag files
 * it creates and removes, a preferences file whose sound keys it sets, and requests it turns down.
 * Each request goes through runWriter(), which yields the exit code, and flagPath() tells a test
 * where to look for the result under the test system root. The codes checked are 0 for done, 1 for
 * a request that failed and 2 for refused arguments. The tests share that root on disk, so those
 * that need a known starting file delete or write it first.
 */
#include "Platform/PrivilegedFiles.h"
#include "Platform/PrivilegedWriter.h"
#include "Platform/PropertyList.h"

#include "Support/QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Gives -1 when the writer does not finish within ten seconds or never starts, since
// waitForFinished() is false in both cases. That value matches none of the codes the tests expect,
// so a hang cannot pass for a refusal.
int runWriter(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(BRIVEL_TEST_WRITER), args);
    if (!p.waitForFinished(10000)) return -1;
    return p.exitCode();
}

QString flagPath(Platform::PrivilegedFile file) {
    return Platform::privilegedFilePath(QStringLiteral(BRIVEL_TEST_SYSTEM_ROOT), file);
}
} // namespace

TEST(PrivilegedWriter, CreatesReadOnlyFlagFileAndRemovesIt) {
    for (auto file : {Platform::PrivilegedFile::SecureTap, Platform::PrivilegedFile::PlatformSwitching}) {
        const QString path = flagPath(file);
        // No length is passed, so fromLatin1() reads up to a terminating zero, which the entry's
        // name must therefore have.
        const auto name = QString::fromLatin1(Platform::privilegedFileEntry(file).name.data());
        ASSERT_EQ(runWriter({"create", name}), 0) << name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path;
        EXPECT_EQ(f.readAll(), QByteArray("a"));
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask drops the file type but keeps setuid, setgid and sticky, so 0444 also demands
        // that no special bit is set.
        EXPECT_EQ(st.st_mode & 07777, 0444u);
        // The first file is still there with mode 0444, so the writer must cope with a target that
        // has no write permission.
        ASSERT_EQ(runWriter({"create", name}), 0) << "creating again replaces the file";
        EXPECT_EQ(runWriter({"remove", name}), 0);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(runWriter({"remove", name}), 0) << "removing a missing file is done";
    }
}

TEST(PrivilegedWriter, RefusesAnythingButItsFixedNames) {
    // Words are matched exactly: another case, a path around the name, a missing or an extra
    // argument each make the request a refused one, as do "ON" and "1" in place of "on".
    const QStringList refused[] = {
        {},
        {"create"},
        {"create", "/etc/passwd"},
        {"create", "../secure-tap"},
        {"create", "secure-tap/.."},
        {"create", "SECURE-TAP"},
        {"write", "secure-tap"},
        {"create", "secure-tap", "extra"},
        {"create", "system-sounds"},
        {"remove", "system-sounds"},
        {"system-sounds"},
        {"system-sounds", "ON"},
        {"system-sounds", "1"},
        {"system-sounds", "on", "/tmp/elsewhere"},
    };
    for (const auto& args : refused) EXPECT_EQ(runWriter(args), 2) << args.join(' ').toStdString();
}

TEST(PrivilegedWriter, SetsTheSystemSoundKeysKeepingEveryOtherKey) {
    const QString path = flagPath(Platform::PrivilegedFile::SystemSoundPreferences);
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    {
        // The inner scope closes the file, and so flushes it, before the writer process opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*Platform::PropertyList::write(QVariantMap{{"AdministratorChoice", "kept"},
                                                           {"SystemSoundEnabledGlobal", false}}));
    }
    // The file starts with one sound key false, so "on" has a value to change; "off" then works on
    // the file the writer itself produced.
    for (const bool on : {true, false}) {
        ASSERT_EQ(runWriter({"system-sounds", on ? "on" : "off"}), 0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path;
        const Platform::PlistResult values = Platform::PropertyList::read(f.readAll());
        ASSERT_TRUE(values.ok());
        const QVariantMap map = values.value.toMap();
        EXPECT_EQ(map.value("AdministratorChoice"), QVariant("kept"));
        // The one extra key is AdministratorChoice. SystemSoundEnabledGlobal from the starting
        // file adds nothing to the count because it has to be one of kSystemSoundKeys.
        EXPECT_EQ(map.size(), qsizetype(Platform::kSystemSoundKeys.size()) + 1);
        for (std::string_view key : Platform::kSystemSoundKeys)
            EXPECT_EQ(map.value(QString::fromLatin1(key.data(), qsizetype(key.size()))), QVariant(on));
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
    }
    // Hidden is included so that a temporary file whose name begins with a dot is found too.
    const QStringList leftovers = QFileInfo(path).dir().entryList({"*.tmp-*"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(' ').toStdString();
}

// A machine-wide file the writer cannot read as preferences is an
// administrator's to mend: the request fails and the file stays as it was.
TEST(PrivilegedWriter, LeavesAPreferencesFileItCannotReadAsItIs) {
    const QString path = flagPath(Platform::PrivilegedFile::SystemSoundPreferences);
    QDir().mkpath(QFileInfo(path).path());
    const QString target = QFileInfo(path).dir().filePath("elsewhere.plist");
    const QByteArray elsewhere = *Platform::PropertyList::write(QVariantMap{{"Other", 1}});
    const struct {
        const char* what;
        QByteArray content;  // empty: a link to another file
    } cases[] = {
        {"not a property list", "<plist version=\"1.0\"><dict><key>A</key>"},
        {"an array at the root", *Platform::PropertyList::write(QVariantList{1, 2})},
        {"a link", {}},
    };
    for (const auto& c : cases) {
        // QFile::link() fails when the path exists, so what an earlier round left behind has to go
        // first.
        QFile::remove(path);
        QFile::remove(target);
        if (c.content.isEmpty()) {
            QFile t(target);
            ASSERT_TRUE(t.open(QIODevice::WriteOnly));
            t.write(elsewhere);
            t.close();
            ASSERT_TRUE(QFile::link(target, path));
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        EXPECT_EQ(runWriter({"system-sounds", "on"}), 1) << c.what;
        QFile f(c.content.isEmpty() ? target : path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(f.readAll(), c.content.isEmpty() ? elsewhere : c.content) << c.what;
        // For the link case the content check shows that nothing was written through the link, and
        // this one that the link was not replaced by a regular file.
        EXPECT_EQ(QFileInfo(path).isSymLink(), c.content.isEmpty()) << c.what;
    }
    QFile::remove(path);
    QFile::remove(target);
}
