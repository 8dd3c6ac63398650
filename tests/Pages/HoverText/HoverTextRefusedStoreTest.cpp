#include "HoverPageFixture.h"

#include "Platform/Support/BVHoverText.h"
#include "Vistra/Inspector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

// The hover switches are written back as the page reads them. With the
// settings file something that cannot be written (a named pipe where the file
// should be), the first refused write-back ends the attempt: the page reads
// again, shows what it read (the defaults) and does not write again, so
// opening the pages and changing a switch tries a few writes, never an
// endless round of write, refusal and read.
TEST_F(HoverPageTest, WithTheSettingsFileUnwritableThePagesShowTheDefaultsAndTryOnlyAFewWrites) {
    const QString file = services().preferences().filePath(QString::fromLatin1(BVPreferencesDomain));
    ASSERT_TRUE(QFile::remove(file) || !QFile::exists(file));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    services().preferences().synchronize();
    const quint64 before = services().preferences().refusedWriteCount();

    showPage();
    settle();
    EXPECT_FALSE(page().row(QStringLiteral("AX_HOVER_TEXT_ENABLE")).isOn());
    EXPECT_LE(services().preferences().refusedWriteCount() - before, 3u);

    // The user's change is tried once and refused; the switch shows what is stored.
    const quint64 beforeChange = services().preferences().refusedWriteCount();
    page().row(QStringLiteral("AX_HOVER_COLOR_ENABLE")).set(true);
    settle();
    EXPECT_FALSE(page().row(QStringLiteral("AX_HOVER_COLOR_ENABLE")).isOn());
    const quint64 tried = services().preferences().refusedWriteCount() - beforeChange;
    EXPECT_GE(tried, 1u);
    EXPECT_LE(tried, 3u);

    // Reading again (as the zoom page does when it opens) tries nothing more.
    const quint64 beforeRead = services().preferences().refusedWriteCount();
    model().readPreferences();
    registeredOwner<BVPZoomViewController>().readPreferences(nullptr);
    settle();
    EXPECT_EQ(services().preferences().refusedWriteCount(), beforeRead);
    ::unlink(QFile::encodeName(file).constData());
}
