#include "Platform/ApplicationLauncher.h"

#include <QFile>
#include <QTemporaryDir>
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
