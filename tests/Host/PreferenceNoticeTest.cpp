#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Host/Lib/NoticeBar.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Support/PageTestSupport.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A preference file the store had to set aside is told to the user once, in
// the window's notice, naming the setting group and where the original is.
namespace {

using SetAside = Platform::PreferenceStore::SetAsideFile;

class PreferenceNoticeTest : public ServicesTest {
protected:
    NavigationModel navigation;
    BrivelPrefSettings settings{navigation};

    Platform::PreferenceStore& store() { return services().preferences(); }
    std::unique_ptr<Host::HostApplication> makeNoticeHost() {
        return std::make_unique<Host::HostApplication>(settings, navigation,
                                                       [] { return Vistra::Text(Vistra::verbatim(QStringLiteral("Root"))); });
    }
    // A notice host shown, its first turns run.
    std::unique_ptr<Host::HostApplication> shownNoticeHost() {
        auto host = makeNoticeHost();
        host->show();
        scheduler().runUntilIdle();
        return host;
    }
    // The store's writes fail with writeError from now on (0: they are saved).
    int writeError = 0;
    void failWritesWith(int error) {
        writeError = error;
        store().setWriteErrorForTesting([this](const QString&) { return writeError; });
    }
    void TearDown() override {
        store().setWriteErrorForTesting({});
        store().setRenameErrorForTesting({});
        ServicesTest::TearDown();
    }
    // A change of one setting, what it tells delivered: whether it was saved.
    bool changeIncludeMenus(bool value = true) {
        const bool saved = store().setValue("com.orvelle.brivel", "IncludeMenus", value);
        scheduler().runUntilIdle();
        return saved;
    }
    static void putBytes(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray bytesAt(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The group in words; its raw name only in the log (and in the path of the copy).
    static QString expectedLine(const QString& group, const SetAside& file) {
        return QStringLiteral("Settings of %1 could not be read and are back to their defaults. Your original "
                              "file was kept at %2.")
            .arg(group, file.keptAt);
    }
};

} // namespace

TEST_F(PreferenceNoticeTest, AFileSetAsideBeforeTheWindowOpensIsShownOnce) {
    const QByteArray garbage = "<plist><dict><key>IncludeMenus</key><true/>";  // cut off
    const QString file = store().filePath("com.orvelle.brivel");
    putBytes(file, garbage);
    EXPECT_FALSE(store().hasValue("com.orvelle.brivel", "IncludeMenus"));  // read at start, before any window
    // Set aside once it has stayed so for the quiet time, on the one clock,
    // as the pane does: another program may still have been writing it.
    EXPECT_TRUE(store().setAsideFiles().empty());
    scheduler().advance(Platform::PreferenceStore::settleQuietMs - 1);
    EXPECT_TRUE(store().setAsideFiles().empty());
    scheduler().advance(1);
    ASSERT_EQ(store().setAsideFiles().size(), 1u);
    const SetAside setAside = store().setAsideFiles().front();

    auto host = shownNoticeHost();
    EXPECT_EQ(host->window().notice()->text(), expectedLine("Accessibility", setAside));
    EXPECT_EQ(bytesAt(setAside.keptAt), garbage);

    // Reading on tells nothing more.
    store().value("com.orvelle.brivel", "IncludeMenus");
    scheduler().runUntilIdle();
    EXPECT_EQ(host->window().notice()->text(), expectedLine("Accessibility", setAside));
}

TEST_F(PreferenceNoticeTest, FilesSetAsideWhileTheWindowIsOpenJoinTheNoticeOrStartANewOne) {
    auto host = shownNoticeHost();
    Host::NoticeBar& notice = *host->window().notice();
    EXPECT_TRUE(notice.text().isEmpty());

    // A file over the size limit: kept aside unread, with the same notice.
    const QString global = Platform::PreferenceStore::globalDomain;
    QByteArray big = *Platform::PropertyList::write(QVariantMap{{"OrvelleMenuFontSize", 13}});
    big.insert(big.indexOf("<plist"), QByteArray(Platform::PreferenceStore::maxFileSize, '\n'));
    putBytes(store().filePath(global), big);
    EXPECT_FALSE(store().hasValue(global, "OrvelleMenuFontSize"));
    // A corrupt one, set aside once it has been quiet for a while.
    putBytes(store().filePath("com.orvelle.brivel"), "garbage");
    EXPECT_FALSE(store().hasValue("com.orvelle.brivel", "IncludeMenus"));
    EXPECT_TRUE(notice.text().isEmpty());  // shown on the main queue

    scheduler().advance(Platform::PreferenceStore::settleQuietMs);
    const auto files = store().setAsideFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].domain, global);
    EXPECT_EQ(files[0].reason, SetAside::Reason::TooLarge);
    EXPECT_TRUE(bytesAt(files[0].keptAt) == big);
    EXPECT_EQ(notice.text(), expectedLine("Settings shared by all applications", files[0]) + "\n" +
                                 expectedLine("Accessibility", files[1]));

    // Once dismissed, a later file shows alone.
    notice.dismissButton()->click();
    putBytes(store().filePath("com.orvelle.brivel"), "garbage again");
    store().synchronize();
    store().value("com.orvelle.brivel", "IncludeMenus");
    scheduler().advance(Platform::PreferenceStore::settleQuietMs);
    ASSERT_EQ(store().setAsideFiles().size(), 3u);
    EXPECT_EQ(notice.text(), expectedLine("Accessibility", store().setAsideFiles()[2]));
}

// One value no reader here can hold costs only its key: the notice says how
// many settings went back to their defaults, in which group, and where the
// copy of the original is; a group the table does not know is an application's.
TEST_F(PreferenceNoticeTest, AFileWithValuesThatCannotBeReadIsToldByItsGroupsName) {
    auto host = shownNoticeHost();
    Host::NoticeBar& notice = *host->window().notice();

    const QString dictation = QStringLiteral("com.orvelle.dictation");
    putBytes(store().filePath(dictation),
             "<plist version=\"1.0\"><dict><key>Huge</key><integer>99999999999999999999</integer>"
             "<key>Kept</key><string>yes</string></dict></plist>");
    EXPECT_EQ(store().value(dictation, "Kept"), QVariant("yes"));
    putBytes(store().filePath("org.example.Boxed"), "garbage");
    EXPECT_FALSE(store().hasValue("org.example.Boxed", "k"));
    scheduler().advance(Platform::PreferenceStore::settleQuietMs);

    const auto files = store().setAsideFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(notice.text(), QStringLiteral("1 setting of Dictation and voice commands could not be read and is back to "
                                            "its default; the others are kept. A copy of your original file was kept "
                                            "at %1.")
                                     .arg(files[0].keptAt) +
                                 "\n" + expectedLine("another application", files[1]));
    QString words = notice.text();
    for (const auto& file : files) words.remove(file.keptAt);
    EXPECT_FALSE(words.contains("com.orvelle")) << words;
    EXPECT_FALSE(words.contains("org.example")) << words;
    EXPECT_FALSE(words.contains("Huge")) << words;
}

TEST_F(PreferenceNoticeTest, TheStoreStopsTellingAHostThatIsGone) {
    makeNoticeHost().reset();
    putBytes(store().filePath("com.orvelle.brivel"), "garbage");
    EXPECT_FALSE(store().hasValue("com.orvelle.brivel", "k"));
    scheduler().advance(Platform::PreferenceStore::settleQuietMs);  // nothing left to tell, nothing crashes
    EXPECT_EQ(store().setAsideFiles().size(), 1u);
}

// A write the store could not make is told in the notice: which setting and
// why in plain words, once per cause.
TEST_F(PreferenceNoticeTest, AFailedWriteIsToldOncePerCauseNamingTheSettingAndWhy) {
    auto host = shownNoticeHost();
    Host::NoticeBar& notice = *host->window().notice();
    failWritesWith(ENOSPC);
    EXPECT_FALSE(changeIncludeMenus());
    EXPECT_EQ(notice.text(), "Your change to a setting of Accessibility was not saved because the disk is full. It "
                             "shows the saved value again.");

    notice.dismissButton()->click();
    EXPECT_FALSE(changeIncludeMenus());  // the same again
    EXPECT_TRUE(notice.text().isEmpty());

    failWritesWith(EROFS);
    EXPECT_FALSE(changeIncludeMenus());
    EXPECT_EQ(notice.text(), "Your change to a setting of Accessibility was not saved because the settings folder "
                             "can’t be written. It shows the saved value again.");
}

// A file that refuses to be replaced in a folder that takes files (an
// immutable one) is named as the file, not the folder; a second setting
// refused for the same cause joins the line of the first, named as its
// control names it; one no control named is counted, never shown by its key.
TEST_F(PreferenceNoticeTest, AProtectedFileIsNamedAsTheFileAndEverySettingNotSavedIsListed) {
    auto host = shownNoticeHost();
    Host::NoticeBar& notice = *host->window().notice();
    store().setRenameErrorForTesting([](const QString&) { return EPERM; });
    EXPECT_FALSE(changeIncludeMenus());
    EXPECT_EQ(notice.text(), "Your change to a setting of Accessibility was not saved because its settings file is "
                             "protected against changes. It shows the saved value again.");
    {
        const Platform::PreferenceStore::UserChange change("Reduce transparency");
        EXPECT_FALSE(store().setValue("com.orvelle.brivel", "reduceTransparency", true));
    }
    scheduler().runUntilIdle();
    EXPECT_EQ(notice.text(), "Your changes to 2 settings of Accessibility (“Reduce transparency” and 1 more) were not "
                             "saved because its settings file is protected against changes. They show the saved "
                             "values again.");
}

// A domain file that cannot be read where it lies (a pipe, a folder) is told
// when the window opens, not only once a change is refused: which settings,
// what is in the file's place, and where.
TEST_F(PreferenceNoticeTest, AFileThatIsNotAFileIsToldAtStartNamingItAndWhatIsThere) {
    const QString file = store().filePath("com.orvelle.brivel");
    QDir().mkpath(QFileInfo(file).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_FALSE(store().hasValue("com.orvelle.brivel", "IncludeMenus"));  // read at start, before any window

    auto host = shownNoticeHost();
    EXPECT_EQ(host->window().notice()->text(),
              QStringLiteral("Settings of Accessibility can’t be read and show their defaults: a named pipe is where "
                             "their file should be (%1). Changes to them can’t be saved until it is moved away.")
                  .arg(file));
}

// What was said of a write that failed is taken back once a later write of
// that file succeeds: the notice keeps its other lines, or goes.
TEST_F(PreferenceNoticeTest, ALaterSaveTakesBackWhatWasSaidOfItsFailedWrite) {
    auto host = shownNoticeHost();
    Host::NoticeBar& notice = *host->window().notice();
    failWritesWith(ENOSPC);
    EXPECT_FALSE(changeIncludeMenus());
    ASSERT_FALSE(notice.text().isEmpty());
    failWritesWith(0);
    EXPECT_TRUE(changeIncludeMenus());
    EXPECT_TRUE(notice.text().isEmpty());

    // Beside a line that still holds.
    putBytes(store().filePath("org.example.Boxed"), "garbage");
    EXPECT_FALSE(store().hasValue("org.example.Boxed", "k"));
    failWritesWith(ENOSPC);
    EXPECT_FALSE(store().setValue("com.orvelle.brivel", "IncludeMenus", false));
    scheduler().advance(Platform::PreferenceStore::settleQuietMs);
    const QString setAside = expectedLine("another application", store().setAsideFiles().back());
    EXPECT_EQ(notice.text().split('\n').size(), 2);
    failWritesWith(0);
    EXPECT_TRUE(changeIncludeMenus(false));
    EXPECT_EQ(notice.text(), setAside);
}

// A folder where a file's lock file should be: the notice names the lock file.
TEST_F(PreferenceNoticeTest, AFolderInTheLockFilesPlaceIsNamedInTheNotice) {
    auto host = shownNoticeHost();
    const QString lockFile = store().filePath("com.orvelle.brivel") + ".lock";
    ASSERT_TRUE(QDir().mkpath(lockFile));
    EXPECT_FALSE(changeIncludeMenus());
    EXPECT_EQ(host->window().notice()->text(),
              QStringLiteral("Your change to a setting of Accessibility was not saved because something other than a "
                             "file (a folder, for example) is where its lock file %1 should be. It shows the saved "
                             "value again.")
                  .arg(lockFile));
}

// A change the user makes on a page and the store refuses is told in the
// user's words: each setting as its control names it, the page the change
// was made on, and the cause as it is: another program only holding the
// file's lock has changed nothing.
TEST_F(PreferenceNoticeTest, ARefusedChangeNamesTheControlsThePageAndTheCauseAsItIs) {
    Host::HostApplication host(BrivelPrefSettings::shared(), NavigationModel::shared());
    host.show();
    NavigationModel::shared().setPanelNavigationPath({BVPPanel::motion});
    scheduler().runUntilIdle();
    auto* page = static_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(BVPPanel::motion));
    ASSERT_TRUE(page);
    Vistra::Inspector motion(*page);

    const QString lockFile = store().filePath("com.orvelle.brivel") + ".lock";
    QDir().mkpath(QFileInfo(lockFile).absolutePath());
    const int held = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    store().setLockWaitForTesting(0);
    const auto refusedChange = [&](const char* row) {
        const bool was = motion.row(row).isOn();
        ASSERT_TRUE(motion.row(row).set(!was));
        scheduler().runUntilIdle();
        EXPECT_EQ(motion.row(row).isOn(), was);
    };
    refusedChange("AX_REDUCE_MOTION");
    EXPECT_EQ(host.window().notice()->text(),
              "Your change to “Reduce motion” on the Motion page was not saved because another program holds its "
              "settings file locked. It shows the saved value again.");
    refusedChange("AX_ANIMATED_IMAGES");
    EXPECT_EQ(host.window().notice()->text(),
              "Your changes to 2 settings on the Motion page (“Reduce motion”, “Play animated images”) were not saved "
              "because another program holds its settings file locked. They show the saved values again.");

    ::close(held);
    store().setLockWaitForTesting(Platform::PreferenceStore::lockWaitMs);
    resetNavigation();
}
