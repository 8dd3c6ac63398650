#include "HoverPageFixture.h"

#include "Platform/PropertyList.h"
#include "Platform/Support/BVHoverText.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Inspector.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <utility>

// The Preferences folder replaced under the open page (renamed away, made
// anew, the file written there by temporary file and rename), and no watcher
// to see it: the page's own next write reads the new file, and the switches
// show what it holds, as the file does.
TEST_F(HoverPageTest, AfterThePreferencesFolderIsReplacedThePagesNextWriteShowsTheNewFile) {
    BVHoverTextSetEnabled(true);
    showPage();
    ASSERT_TRUE(page().row(QStringLiteral("AX_HOVER_TEXT_ENABLE")).isOn());

    const QString prefs = services().paths().preferenceHome + QStringLiteral("/Preferences");
    ASSERT_TRUE(QDir().rename(prefs, prefs + QStringLiteral(".old")));
    ASSERT_TRUE(QDir().mkpath(prefs));
    writeValuesAsAnotherProcess(services(), QString::fromLatin1(BVPreferencesDomain), {{BVHoverTextEnabledKey, false}});
    ASSERT_TRUE(page().row(QStringLiteral("AX_HOVER_COLOR_ENABLE")).set(true));
    settle();

    EXPECT_FALSE(page().row(QStringLiteral("AX_HOVER_TEXT_ENABLE")).isOn());
    EXPECT_EQ(stored().value(BVHoverTextEnabledKey), QVariant(false));
    EXPECT_EQ(stored().value(QStringLiteral("hoverColorEnabled")), QVariant(true));
}

// The folder emptied under the open page (renamed away, made anew), and
// another program putting its file there by rename while the page writes its
// switches back into the empty folder: the page's write does not replace
// that file but keeps its keys, and the page shows what it holds.
TEST_F(HoverPageTest, AFilePutInTheEmptiedFolderWhileThePageWritesBackKeepsItsKeys) {
    showPage();
    Platform::PreferenceStore& store = services().preferences();
    const QString file = store.filePath(QString::fromLatin1(BVPreferencesDomain));
    const QString prefs = services().paths().preferenceHome + QStringLiteral("/Preferences");
    ASSERT_TRUE(QDir().rename(prefs, prefs + QStringLiteral(".old")));
    ASSERT_TRUE(QDir().mkpath(prefs));
    bool put = false;
    store.setWriteErrorForTesting([&](const QString& path) {
        if (path == file && !std::exchange(put, true)) {  // as the other program: its own file, renamed over the name
            const QString temporary = prefs + QStringLiteral("/restore.tmp");
            writeFile(temporary, *Platform::PropertyList::write(QVariantMap{
                                     {BVHoverTextEnabledKey, false}, {"keepMe", "restored"}, {"other", 1}}));
            EXPECT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(file).constData()), 0);
        }
        return 0;
    });
    store.checkForOutsideChanges();  // what the folder watcher runs: the folder is empty
    settle();
    ASSERT_TRUE(put) << "the page writes its switches back into the empty folder";
    store.checkForOutsideChanges();  // the file put there
    settle();
    store.setWriteErrorForTesting({});

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QVariantMap onDisk = Platform::PropertyList::read(written.readAll()).value.toMap();
    EXPECT_EQ(onDisk.value("keepMe"), QVariant("restored"));
    EXPECT_EQ(onDisk.value("other"), QVariant(qlonglong(1)));
    EXPECT_EQ(onDisk.value(BVHoverTextEnabledKey), QVariant(false));
    EXPECT_FALSE(page().row(QStringLiteral("AX_HOVER_TEXT_ENABLE")).isOn());
}
