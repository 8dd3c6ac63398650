/*
 * Tests that the platform services load their plug-in modules only when first used, and that they
 * still answer when a module cannot be loaded. The first test starts a child process for each use,
 * and the peer mode registered here runs in that child and reports its mapped libraries on
 * standard output before and after the use. The second test stays in this process and points the
 * module folder at temporary folders, so it must set the folder before it uses a service and reset
 * it at the end. The last test needs no module, since it passes the sound output a factory that
 * makes a recording one.
 */
#include "Platform/AudioOutputDevices.h"
#include "Platform/CameraCapture.h"
#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/LazyNetworkMonitorService.h"
#include "Platform/LazySoundOutput.h"
#include "Platform/LazySpeechService.h"
#include "Platform/Log.h"
#include "Platform/PdfRenderer.h"
#include "Platform/PlatformModules.h"
#include "Platform/Simulated/RecordingSoundOutput.h"
#include "Support/PeerProcess.h"
#include "Support/TestServices.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Platform;

namespace {

// The module files and the libraries behind them that this process has mapped.
QStringList modulesTestLoadedLibraries() {
    // Matches are reported in this order, not in the order of loading, so callers that compare
    // lists have to sort them.
    static const QStringList watched{PlatformModules::multimediaFile,       PlatformModules::speechFile,
                                     PlatformModules::networkFile,          PlatformModules::pdfFile,
                                     QStringLiteral("libQt6Multimedia.so"), QStringLiteral("libQt6Network.so"),
                                     QStringLiteral("libespeak-ng.so"),     QStringLiteral("libQt6Pdf.so")};
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The marker is not an empty list, so a failed read cannot pass for a process that has loaded
    // nothing.
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no maps)")};
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    QStringList loaded;
    // The slash ties the match to the start of a file name, while the end stays open, so a mapped
    // "/libQt6Pdf.so.6" counts as "libQt6Pdf.so".
    for (const QString& name : watched)
        if (mapped.contains(u'/' + name)) loaded << name;
    return loaded;
}

// A fresh process makes the real services, prints what is loaded, uses the
// one BRIVEL_TEST_MODULE_USE names and prints what is loaded then.
const bool modulesTestFirstUsePeer = registerPeerMode(QStringLiteral("modulesFirstUse"), [] {
    // This comes before any service is made, so that the first use already looks in the test's
    // module folder.
    PlatformModules::setFolderForTesting(QStringLiteral(BRIVEL_TEST_MODULE_DIR));
    ScopedTestServices env;
    LazySoundOutput sound(env.scheduler());
    LazySpeechService speech(env.scheduler(), sound);
    LazyNetworkMonitorService network;
    LazyPdfRenderer pdf;
    QtCameraList cameras;
    QTextStream out(stdout);
    out << "made: " << modulesTestLoadedLibraries().join(u',') << '\n';

    const QString use = qEnvironmentVariable("BRIVEL_TEST_MODULE_USE");
    if (use == QLatin1String("sound")) {
        sound.setMuted(true);
        sound.play(SoundBuffer{});  // no frames: nothing is heard
    } else if (use == QLatin1String("speech")) {
        // The synthesizer is dropped at once; making it is the use that has to load the speech
        // module.
        speech.makeSynthesizer();
    } else if (use == QLatin1String("network")) {
        network.makeMonitor(QStringLiteral("modules.test"));
    } else if (use == QLatin1String("cameras")) {
        (void)cameras.inputs();
    } else if (use == QLatin1String("pdf")) {
        QBuffer document;
        document.open(QIODevice::WriteOnly);
        {
            // The inner block ends the writer before the buffer is read, because the PDF is
            // complete only once the writer is destroyed. The temporary painter ends even earlier,
            // with its own statement.
            QPdfWriter writer(&document);
            QPainter(&writer).fillRect(0, 0, 10, 10, Qt::black);
        }
        // Leaving here gives exit code 1 and prints no "used: " line, so a page that fails to
        // render shows up in the parent test.
        if (pdf.firstPage(document.data(), QSize(32, 32)).image.isNull()) return 1;
    }
    // The services are still alive here, so the list is taken before their destructors run.
    out << "used: " << modulesTestLoadedLibraries().join(u',') << '\n';
    return 0;
});

} // namespace

// Each row gets its own process because a library mapped for one use could remain mapped and
// appear in the next row's list.
TEST(PlatformModulesTest, EachServiceLoadsItsModuleAndLibrariesOnFirstUseOnly) {
    const struct {
        const char* use;
        QStringList loaded;
    } cases[] = {
        // Qt Multimedia brings Qt Network with it.
        {"sound", {PlatformModules::multimediaFile, "libQt6Multimedia.so", "libQt6Network.so"}},
        {"cameras", {PlatformModules::multimediaFile, "libQt6Multimedia.so", "libQt6Network.so"}},
        {"speech", {PlatformModules::speechFile, "libespeak-ng.so"}},
        {"network", {PlatformModules::networkFile, "libQt6Network.so"}},
        // Qt PDF brings Qt Network with it.
        {"pdf", {PlatformModules::pdfFile, "libQt6Pdf.so", "libQt6Network.so"}},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("BRIVEL_TEST_MODULE_USE"), QString::fromLatin1(c.use));
        auto peer = startPeer(QStringLiteral("modulesFirstUse"), env);
        ASSERT_TRUE(peer->waitForFinished(60000)) << c.use;
        EXPECT_EQ(peer->exitCode(), 0) << c.use;
        // Both lists are sorted before comparing. For "pdf" the peer names libQt6Network.so before
        // libQt6Pdf.so, while the row has them the other way round.
        QStringList expected = c.loaded;
        expected.sort();
        QStringList used;
        // If the peer prints no "made: " line, this text stays and the comparison with an empty
        // string fails.
        QString made = QStringLiteral("(missing)");
        for (const QString& line : QString::fromLocal8Bit(peer->readAllStandardOutput()).split(u'\n')) {
            if (line.startsWith(QLatin1String("made: "))) made = line.mid(6);
            // Both prefixes are six characters long. Skipping empty parts turns a bare "used: "
            // into an empty list instead of a list holding one empty string.
            if (line.startsWith(QLatin1String("used: "))) used = line.mid(6).split(u',', Qt::SkipEmptyParts);
        }
        used.sort();
        EXPECT_EQ(made, QString()) << c.use << ": services made and never used load nothing";
        EXPECT_EQ(used, expected) << c.use;
    }
}

// A folder without a usable module: each service answers as unavailable, and
// each module is logged once however often it is asked for.
TEST(PlatformModulesTest, AModuleThatCannotLoadIsLoggedOnceAndItsServicesAnswerUnavailable) {
    const struct {
        const char* name;
        QByteArray contents;  // empty: no file
    } cases[] = {{"missing", {}}, {"not a library", "not a shared object"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices env;
        QTemporaryDir folder;
        if (!c.contents.isEmpty()) {
            for (const QString& file : {PlatformModules::multimediaFile, PlatformModules::speechFile,
                                        PlatformModules::networkFile, PlatformModules::pdfFile}) {
                // The file object closes at the end of each pass, which puts the contents on disk
                // before any service tries to load them.
                QFile module(folder.filePath(file));
                ASSERT_TRUE(module.open(QIODevice::WriteOnly));
                module.write(c.contents);
            }
        }
        PlatformModules::setFolderForTesting(folder.path());
        // Capturing starts before the first service is used, since the single message for each
        // module may come at that moment.
        LogCapture log;

        // The second round makes new service objects, so the count of one message below also shows
        // that the limit is not kept per object.
        for (int round = 0; round < 2; ++round) {
            LazySoundOutput sound(env.scheduler());
            std::optional<SoundResult> played;
            // 800 frames at 8000 a second last 100 ms: after 99 the callback must not have come,
            // and one more must bring it.
            sound.play(SoundBuffer{8000, 1, std::vector<float>(800, 0.0f)},
                       [&](const SoundResult& result) { played = result; });
            env.scheduler().advance(99);
            EXPECT_FALSE(played) << "keeps time like a silent output";
            env.scheduler().advance(1);
            ASSERT_TRUE(played);
            EXPECT_EQ(played->outcome, SoundResult::Finished);

            LazySpeechService speech(env.scheduler(), sound);
            EXPECT_TRUE(speech.voices().empty());
            auto synthesizer = speech.makeSynthesizer();
            std::optional<bool> finished;
            synthesizer->setDidFinish([&](const SpeechUtterance&, bool done) { finished = done; });
            synthesizer->speak({QStringLiteral("hello"), {}, {}});
            env.scheduler().runUntilIdle();
            // An empty optional does not equal false, so this needs the callback to have run and
            // to have said that the speech was not completed.
            EXPECT_EQ(finished, false);

            LazyNetworkMonitorService network;
            auto monitor = network.makeMonitor(QStringLiteral("modules.test"));
            bool reported = false;
            monitor->start([&](NetworkPathStatus) { reported = true; });
            monitor->cancel();
            EXPECT_FALSE(reported);

            QtCameraList cameras;
            EXPECT_TRUE(cameras.inputs().isEmpty());
            EXPECT_FALSE(QtCameraList::machineHasCameras());

            auto outputs = makeSystemAudioOutputDevices(env.services());
            // The starting 99 must be overwritten: the query succeeds even without a module and
            // gives the unknown object as the default device.
            std::uint32_t device = 99;
            EXPECT_EQ(outputs->getProperty(kAudioSystemObject, {kAudioSelectorDefaultOutputDevice}, 0, device),
                      kAudioNoError);
            EXPECT_EQ(device, kAudioUnknownObject);
            EXPECT_TRUE(makeSystemAudioInputDevices(env.services())->inputSources().empty());

            LazyPdfRenderer pdf;
            const PdfPageImage page = pdf.firstPage("%PDF-1.4\n", QSize(32, 32));
            EXPECT_TRUE(page.image.isNull());
            EXPECT_FALSE(page.failure.isEmpty());
        }

        for (const QString& file : {PlatformModules::multimediaFile, PlatformModules::speechFile,
                                    PlatformModules::networkFile, PlatformModules::pdfFile}) {
            const QString prefix = QStringLiteral("Platform modules: cannot load ") + folder.filePath(file);
            int logged = 0;
            // The prefix holds this case's own folder path, so messages about another folder are
            // not counted. Sound and cameras share the multimedia module, so it is asked for
            // several times in each round and must still be logged once.
            for (const QString& text : log.texts()) logged += text.startsWith(prefix) ? 1 : 0;
            EXPECT_EQ(logged, 1) << file.toStdString() << "\n" << log.texts().join(u'\n').toStdString();
        }
    }
    // The folder setting outlives this test, while the temporary folders are already deleted.
    PlatformModules::setFolderForTesting({});
}

// The playing output is made at the first sound and follows this output's
// volume and mute; stopping tells the caller once.
TEST(PlatformModulesTest, TheSoundOutputForwardsToTheOutputMadeAtTheFirstSound) {
    ScopedTestServices env;
    // The factory gives the output away and keeps only this borrowed pointer, which must not be
    // used after the lazy output is reset.
    RecordingSoundOutput* made = nullptr;
    int makes = 0;
    auto lazy = std::make_unique<LazySoundOutput>(env.scheduler(), [&](Scheduler& scheduler) {
        ++makes;
        auto output = std::make_unique<RecordingSoundOutput>(scheduler);
        made = output.get();
        return output;
    });
    // The volume is set while there is no output yet, so it has to be remembered and applied when
    // the first sound makes one.
    lazy->setVolume(0.25);
    EXPECT_EQ(makes, 0);

    const SoundBuffer tenMs{1000, 1, std::vector<float>(10, 0.0f)};
    std::vector<SoundResult::Outcome> results;
    auto record = [&](const SoundResult& r) { results.push_back(r.outcome); };
    lazy->play(tenMs, record);
    ASSERT_EQ(makes, 1);
    ASSERT_EQ(made->played().size(), 1u);
    EXPECT_EQ(made->played()[0].volume, 0.25);

    lazy->setMuted(true);
    const auto stopped = lazy->play(tenMs, record);
    EXPECT_TRUE(made->played()[1].muted);
    lazy->stop(stopped);
    // The first sound has 10 frames at 1000 a second and so ends after 10 ms. The second was
    // stopped before the clock moved, so its result comes first although it started later.
    env.scheduler().advance(10);
    env.scheduler().runUntilIdle();
    EXPECT_EQ(makes, 1);
    EXPECT_EQ(results, (std::vector{SoundResult::Stopped, SoundResult::Finished}));

    // The made output tells an end on a later turn, when this output is gone.
    lazy->play(tenMs, record);
    // The end of the third sound is still waiting when the lazy output goes away. Running the
    // scheduler afterwards must not call the recorder, so the count stays at two.
    made->stopAll();
    lazy.reset();
    env.scheduler().runUntilIdle();
    EXPECT_EQ(results.size(), 2u);
}
