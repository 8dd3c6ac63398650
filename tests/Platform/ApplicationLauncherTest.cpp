#include "Platform/ApplicationLauncher.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Platform;

// The command a desktop entry runs keeps commas and quoting, and drops its
// field codes; an entry that does not read runs nothing.
TEST(DesktopEntryLauncher, CommandKeepsCommasAndDropsFieldCodes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.desktop"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Tool\n"
               "Exec=/usr/bin/tool --size=12,14 \"two words\" %U\n");
    file.close();

    EXPECT_EQ(DesktopEntryLauncher::commandOf(path),
              (QStringList{"/usr/bin/tool", "--size=12,14", "two words"}));
    EXPECT_TRUE(DesktopEntryLauncher::commandOf(dir.filePath(QStringLiteral("missing.desktop"))).isEmpty());
}

// Nothing at the path opens nothing, and says so: the desktop's opener is
// not asked, since it would start and answer success whatever it finds. A
// file that is there goes to the opener.
TEST(DesktopEntryLauncher, NothingAtThePathOpensNothing) {
    QTemporaryDir dir;
    QTextBrowser opener;  // stands in for the desktop's opener of files
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "setSource");
    EXPECT_FALSE(DesktopEntryLauncher().open(dir.filePath(QStringLiteral("Missing Utility.app"))));
    EXPECT_TRUE(opener.source().isEmpty());

    const QString note = dir.filePath(QStringLiteral("note.txt"));
    QFile file(note);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("note\n");
    file.close();
    EXPECT_TRUE(DesktopEntryLauncher().open(note));
    EXPECT_EQ(opener.source(), QUrl::fromLocalFile(note));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}
