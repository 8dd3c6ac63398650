#include "Support/PreferenceFileBytes.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

// brivel-settings run as its own process, as scripts/run starts it.
namespace {

struct ProcessRun {
    int exitCode = -1;
    bool finished = false;
    QString errors;
};

class HostProcessTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    ProcessRun run(const QStringList& arguments) {
        QProcess process;
        start(process, arguments);
        ProcessRun result;
        // Bounded: a loaded machine starts the window slowly, a hung one fails here.
        result.finished = process.waitForStarted(30000) && process.waitForFinished(90000);
        return finish(process, result);
    }
    void start(QProcess& process, const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("BRIVEL_HOME", dir.path() + "/home");
        env.insert("BRIVEL_MANAGED", dir.path() + "/managed");
        env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
        env.insert("QT_LOGGING_RULES", "com.orvelle.brivel*.info=true");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(BRIVEL_SETTINGS_EXE), arguments);
    }
    ProcessRun finish(QProcess& process, ProcessRun& result) {
        if (!result.finished) {
            process.kill();
            process.waitForFinished(5000);
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.errors = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    QString write(const QString& name, const QByteArray& content) {
        QFile file(dir.path() + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
};

} // namespace

TEST_F(HostProcessTest, ScreenshotWritesAPngAfterLoadingTheScenarioAndTheDeepLink) {
    const QString scenario = write("scenario.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>FeatureFlags</key><dict><key>Accessibility</key><dict><key>LiveSpeech</key><true/></dict></dict>
  <key>DeviceCapabilities</key><dict><key>VoiceBankingSpeech</key><true/></dict>
</dict></plist>
)");
    const QString png = dir.path() + "/window.png";
    const ProcessRun r = run({"--simulate", scenario, "--reveal", "personalVoice", "--screenshot", png});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 300);
    EXPECT_GE(image.height(), 200);

    // The scenario's capability keeps the page from being rerouted, and the
    // user's files never see the scenario.
    EXPECT_TRUE(r.errors.contains("BrivelPrefs: set panelNavigationPath to [personalVoice]")) << r.errors;
    EXPECT_FALSE(QFile::exists(dir.path() + "/home/Preferences/FeatureFlags.plist"));
}

TEST_F(HostProcessTest, TheDeepLinkOpensThePageOfItsKey) {
    struct Case {
        QStringList arguments;
        const char* page;
    } cases[] = {
        {{"--reveal", "AX_REDUCE_TRANSPARENCY"}, "display"},
        {{"--reveal", "Seeing_Zoom"}, "zoom"},  // a legacy anchor
        // A row of a page, and a row of a sheet the page opens for it.
        {{"--reveal", "AX_STICKY_KEYS"}, "keyboard"},
        {{"--reveal", "AX_SLOW_KEYS_DELAY"}, "keyboard"},
        {{"--reveal", "AX_FKA_HIGH_CONTRAST_CHECKBOX"}, "keyboard"},
        {{"--reveal", "AX_MOUSE_KEYS"}, "pointerControl"},
        {{"--reveal", "AX_MOUSE_SCROLL_SPEED"}, "pointerControl"},
        {{"--reveal", "AX_HOVER_TEXT_ENABLE"}, "hoverText"},
        {{"--reveal", "AX_HOVER_TEXT_FONT_SIZE"}, "hoverText"},
        // Hidden without its capability: live speech stands in.
        {{"--reveal", "personalVoice"}, "liveSpeech"},
        // A page the main page does not list here opens all the same.
        {{"--reveal", "AX_ADAPTIVE_VOICE_SHORTCUTS"}, "avs"},
    };
    for (const auto& c : cases) {
        const ProcessRun r = run(c.arguments + QStringList{"--screenshot", dir.path() + "/window.png"});
        const std::string what = c.arguments.join(u' ').toStdString();
        ASSERT_TRUE(r.finished) << what;
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_TRUE(r.errors.contains(QStringLiteral("BrivelPrefs: set panelNavigationPath to [%1]").arg(c.page)))
            << what << "\n" << r.errors;
        EXPECT_TRUE(r.errors.contains(QStringLiteral("BrivelPrefs: getView for: %1").arg(c.page))) << what;
    }
}

// The screenshot of a sheet's key shows the sheet over its page; a key no
// page knows opens the root page; every log line names its category.
TEST_F(HostProcessTest, ScreenshotShowsTheRevealedSheetAndLogLinesCarryTheirCategory) {
    struct Shot {
        const char* key;
        QImage image;
        QString errors;
    } shots[] = {{"zoom", {}, {}}, {"Seeing_Zoom_Options", {}, {}}, {"AX_NO_SUCH_SETTING", {}, {}}};
    for (auto& shot : shots) {
        const QString png = dir.path() + "/" + shot.key + ".png";
        const ProcessRun r = run({"--reveal", shot.key, "--screenshot", png});
        ASSERT_TRUE(r.finished) << shot.key;
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        shot.image = QImage(png);
        shot.errors = r.errors;
        ASSERT_FALSE(shot.image.isNull()) << shot.key;
    }
    EXPECT_TRUE(shots[0].image != shots[1].image);   // the advanced sheet is in the picture
    EXPECT_TRUE(shots[2].errors.contains("brivel-settings: no page knows the --reveal key AX_NO_SUCH_SETTING"))
        << shots[2].errors;
    EXPECT_FALSE(shots[2].errors.contains("set panelNavigationPath to")) << shots[2].errors;

    const QRegularExpression prefix(QStringLiteral("^(debug|info|warning|critical|fatal) [A-Za-z0-9_.-]+: "));
    for (const auto& shot : shots) {
        for (const QString& line : shot.errors.split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(prefix.match(line).hasMatch()) << shot.key << ": " << line.toStdString();
    }
}

TEST_F(HostProcessTest, BadScenarioOrUsageEndsWithCodeTwoAndAReason) {
    const QString bad = write("bad.plist", "not a property list");
    struct Case {
        QStringList arguments;
        QString reason;
    } cases[] = {
        {{"--simulate", bad, "--screenshot", dir.path() + "/never.png"}, "cannot load scenario " + bad},
        {{"--simulate", dir.path() + "/missing.plist"}, "cannot load scenario " + dir.path() + "/missing.plist"},
        {{"--no-such-option"}, "no-such-option"},
    };
    for (const auto& c : cases) {
        const ProcessRun r = run(c.arguments);
        ASSERT_TRUE(r.finished) << c.arguments.join(' ');
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(' ') << r.errors;
        EXPECT_TRUE(r.errors.contains(c.reason)) << r.errors;
    }
    EXPECT_FALSE(QFile::exists(dir.path() + "/never.png"));
}

TEST_F(HostProcessTest, UnwritableScreenshotFailsWithCodeOne) {
    const ProcessRun r = run({"--screenshot", dir.path() + "/no/such/folder/window.png"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains("could not write the screenshot")) << r.errors;
}

// The pane loads the PDF module only to draw a document: the root page,
// drawn whole, leaves it unloaded (the loader logs each module it loads or
// cannot load, with its file name).
TEST_F(HostProcessTest, TheRootPageLeavesThePdfModuleUnloaded) {
    const ProcessRun r = run({"--screenshot", dir.path() + "/window.png"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_FALSE(r.errors.contains("brivel-pdf.so")) << r.errors;
}

// A signal to stop (a logout's SIGTERM, Ctrl+C, the terminal closing) quits
// the pane as the user does: the motion-cue preview, which turns cues on
// while its sheet shows, puts the stored mode back before the process ends.
TEST_F(HostProcessTest, ASignalToStopQuitsCleanlyPuttingBackWhatASheetHolds) {
    const QString preferences = dir.path() + "/home/Preferences";
    ASSERT_TRUE(QDir().mkpath(preferences));
    const QString file = preferences + "/com.orvelle.brivel.plist";
    const auto storedMode = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? preferenceFileKeys(f.readAll()).value("motionCuesMode") : QVariant();
    };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QFile seed(file);
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        seed.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>ShowAllPrefPaneUIForDebugging</key><true/>
  <key>motionCuesMode</key><integer>2</integer>
</dict></plist>
)");
        seed.close();
        QProcess process;
        start(process, {"--reveal", "AX_MOTION_CUES_PATTERN"});
        ASSERT_TRUE(process.waitForStarted(30000));
        // The sheet shows: the cues are on while it does.
        for (int waited = 0; waited < 600 && storedMode() != QVariant(1); ++waited) process.waitForFinished(100);
        ASSERT_EQ(storedMode(), QVariant(1)) << QString::fromUtf8(process.readAllStandardError());
        ASSERT_EQ(::kill(pid_t(process.processId()), signal), 0);
        ProcessRun result;
        result.finished = process.waitForFinished(30000);
        const ProcessRun r = finish(process, result);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_EQ(storedMode(), QVariant(2)) << r.errors;
    }
}

// A sheet with Cancel open does not keep the pane from ending: the signal's
// quit cancels it and the process ends.
TEST_F(HostProcessTest, ASignalToStopEndsThePaneWithASheetWithCancelOpen) {
    QProcess process;
    start(process, {"--reveal", "stickyKeysOptions"});
    ASSERT_TRUE(process.waitForStarted(30000));
    QString errors;
    for (int waited = 0; waited < 600 && !errors.contains("Sheet onAppear scrollTo stickykeysoptions"); ++waited) {
        process.waitForReadyRead(100);
        errors += QString::fromUtf8(process.readAllStandardError());
    }
    ASSERT_TRUE(errors.contains("Sheet onAppear scrollTo stickykeysoptions")) << errors;
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
    ProcessRun result;
    result.finished = process.waitForFinished(30000);
    const ProcessRun r = finish(process, result);
    ASSERT_TRUE(r.finished) << errors + r.errors;
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(r.errors.contains("quitting on signal 15")) << r.errors;
}
