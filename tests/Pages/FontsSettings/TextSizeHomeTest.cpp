#include "Pages/FontsSettings/BVPMailFontHandler.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include "Support/PeerProcess.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

// The text-size sheet writes a sandboxed application's preferences into its
// container. With the real services of a run on a folder of its own
// (BRIVEL_HOME), that container lies below the folder, and the user's home
// is left as it was; without BRIVEL_HOME containers stay in the home.

namespace {

const QString kTextSizeMailSuite = QStringLiteral("com.orvelle.mail");
const QString kTextSizeContainerFolder =
    QStringLiteral("/Library/Containers/com.orvelle.mail/Data/Library/Preferences");

// In a process of its own, on the real services of its environment: what a
// change of Mail's text size in the sheet does. Prints the container file.
const bool textSizeRealServicesPeer = registerPeerMode(QStringLiteral("textSizeRealServices"), [] {
    auto services = Platform::Services::makeReal();
    Platform::Services::install(services);
    const QString file = services->preferences().filePath(kTextSizeMailSuite, Platform::PreferenceScope::Container);
    std::fputs(qPrintable(file + u'\n'), stdout);
    std::fflush(stdout);
    auto handler = BVPMailFontHandler::make();
    if (!handler) return 2;
    handler->fontSizeCategory = FontSizeCategory::XL;
    handler->writeFontSizeCategory();
    return 0;
});

// Every file and folder below root, relative to it.
QStringList textSizeEntriesBelow(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next().mid(root.size());
    out.sort();
    return out;
}

struct TextSizeRun {
    QString containerFile;
    int exitCode = -1;
};

TextSizeRun runTextSizePeer(const QTemporaryDir& dir, const QString& brivelHome) {
    const QString home = dir.path() + "/home";
    QProcessEnvironment env;
    env.insert("HOME", home);
    env.insert("BRIVEL_HOME", brivelHome);  // empty: not set
    env.insert("BRIVEL_MANAGED", dir.path() + "/managed");
    // What the pane derives from the home when these are not set.
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    // Caches of the libraries below the pane (fonts) are not the pane's files.
    env.insert("XDG_CACHE_HOME", dir.path() + "/cache");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    auto peer = startPeer(QStringLiteral("textSizeRealServices"), env);
    TextSizeRun run;
    if (!peer->waitForFinished(60000)) {
        peer->kill();
        peer->waitForFinished(5000);
        return run;
    }
    run.exitCode = peer->exitStatus() == QProcess::NormalExit ? peer->exitCode() : -1;
    run.containerFile = QString::fromUtf8(peer->readAllStandardOutput()).trimmed();
    return run;
}

QVariant textSizeStoredSize(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const Platform::PlistResult read = Platform::PropertyList::read(f.readAll());
    return read.ok() ? read.value.toMap().value(QString::fromLatin1(BVPMailFontHandler::proportionalSizeKey)) : QVariant();
}

} // namespace

TEST(TextSizeHomeTest, ARunWithItsOwnBrivelHomeWritesNothingElseInTheHome) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.path() + "/home";
    const QString brivelHome = dir.path() + "/brivel";
    // Mail is installed for this user: its container is in the home. The
    // run's own folder has one too.
    ASSERT_TRUE(QDir().mkpath(home + kTextSizeContainerFolder));
    ASSERT_TRUE(QDir().mkpath(brivelHome + kTextSizeContainerFolder));
    const QStringList before = textSizeEntriesBelow(home);

    const TextSizeRun run = runTextSizePeer(dir, brivelHome);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.containerFile, brivelHome + kTextSizeContainerFolder + "/com.orvelle.mail.plist");
    EXPECT_EQ(textSizeStoredSize(run.containerFile), QVariant(qlonglong(FontSizeCategory::XL.pointSizeForBody())));
    EXPECT_EQ(textSizeEntriesBelow(home), before);
}

TEST(TextSizeHomeTest, WithoutBrivelHomeContainersStayInTheHome) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.path() + "/home";
    ASSERT_TRUE(QDir().mkpath(home + kTextSizeContainerFolder));

    const TextSizeRun run = runTextSizePeer(dir, QString());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.containerFile, home + kTextSizeContainerFolder + "/com.orvelle.mail.plist");
    EXPECT_EQ(textSizeStoredSize(run.containerFile), QVariant(qlonglong(FontSizeCategory::XL.pointSizeForBody())));
    EXPECT_TRUE(QFile::exists(home + "/.config/brivel/Preferences"));
}
