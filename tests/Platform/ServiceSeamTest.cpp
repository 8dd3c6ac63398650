/*
 * Checks that back ends can be swapped behind the service interfaces and that misuse stops the
 * process. Small hand-written back ends are installed over the simulated ones and read back
 * through the interfaces, until a fresh ScopedTestServices brings the simulated ones back. Death
 * tests cover scripting a back end that is not simulated, reaching services when none are
 * installed, and reaching them from background work. The last test scans the source text to keep
 * simulated types out of pages and out of casts elsewhere.
 */
#include "Platform/BluetoothDeviceLookup.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Simulated/SimulatedBluetoothDeviceLookup.h"
#include "Platform/Simulated/SimulatedHIDDeviceManager.h"
#include "Platform/Simulated/SimulatedMotionTracker.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"

#include "Support/TestServices.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Back ends of another kind than the simulated ones.
class ListeningRecognizer final : public VocalShortcutRecognizer {
public:
    bool isAvailable() const override { return true; }
    // Calls back before returning, on the caller's own thread.
    void learn(const QString&, std::function<void(bool)> done) override { done(true); }
};

class SmileOnlyTracker final : public BVMotionTracker {
public:
    QList<unsigned> supportedExpressions() const override { return {unsigned(BVFacialExpression::smile)}; }
};

class OneDeviceLookup final : public BluetoothDeviceLookup {
public:
    std::optional<BluetoothDevice> deviceForAddress(const QString& address) const override {
        // Compares the exact text, so the same address in lower case is not found.
        if (address != QStringLiteral("AA:BB:CC:DD:EE:FF")) return std::nullopt;
        return BluetoothDevice{address, QStringLiteral("Desk keyboard"), {}};
    }
};

// The source tree, from this file's place in tests/Platform/.
QString sourceRoot() { return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../src")); }

// Files under folder (relative to src/) whose text matches pattern.
QStringList filesMatching(const QString& folder, const QRegularExpression& pattern) {
    QStringList found;
    // The canonical path has the "../.." resolved, so the relative paths reported below start
    // directly under src, as in "Platform/Services.h", and can be matched by prefix.
    const QString root = QDir(sourceRoot()).canonicalPath();
    QDirIterator it(QDir(root).filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && pattern.match(QString::fromUtf8(file.readAll())).hasMatch())
            found << QDir(root).relativeFilePath(path);
    }
    // The order is that of the directory walk, which is not sorted. The callers here compare with
    // an empty list, so it does not matter to them.
    return found;
}

} // namespace

TEST(ServiceSeam, AnInstalledBackEndServesUntilOtherServicesAreInstalled) {
    ScopedTestServices first;
    VocalShortcutRecognizer::install(std::make_unique<ListeningRecognizer>());
    BVMotionTracker::install(std::make_unique<SmileOnlyTracker>());
    first.services().setBluetoothDevices(std::make_unique<OneDeviceLookup>());

    EXPECT_TRUE(VocalShortcutRecognizer::current().isAvailable());
    // Fixes the number behind BVFacialExpression::smile as 2.
    EXPECT_EQ(BVMotionTracker::current().supportedExpressions(), QList<unsigned>{2});
    const auto device = first.services().bluetoothDevices().deviceForAddress(QStringLiteral("AA:BB:CC:DD:EE:FF"));
    ASSERT_TRUE(device);
    EXPECT_EQ(device->name, QStringLiteral("Desk keyboard"));

    // Fresh services start again with the simulated back ends.
    ScopedTestServices second;
    // The call to shared() is itself part of the check: with the listening recognizer still
    // installed it would stop the process, as the next test shows.
    EXPECT_FALSE(SimulatedVocalShortcutRecognizer::shared().isAvailable());
    // Nine expressions, against the single one of the tracker installed above, show that the
    // simulated tracker is back.
    EXPECT_EQ(SimulatedMotionTracker::shared().supportedExpressions().size(), 9);
    EXPECT_TRUE(SimulatedHIDDeviceManager::shared().devices().isEmpty());
    EXPECT_TRUE(ScriptedCameraList::shared().inputs().isEmpty());
    EXPECT_FALSE(SimulatedBluetoothDeviceLookup::shared().deviceForAddress(QStringLiteral("AA:BB:CC:DD:EE:FF")));
}

TEST(ServiceSeam, ScriptingABackEndThatIsNotSimulatedStopsTheProcess) {
    // In this style the child process runs the test binary again up to the death statement instead
    // of continuing from a bare fork, which is more dependable when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedTestServices env;
    VocalShortcutRecognizer::install(std::make_unique<ListeningRecognizer>());
    BVMotionTracker::install(std::make_unique<SmileOnlyTracker>());
    env.services().setBluetoothDevices(std::make_unique<OneDeviceLookup>());
    // Each statement runs in a child process, so its end leaves this process and its services
    // intact for the next check. The text is matched against what the child writes to stderr.
    EXPECT_DEATH(SimulatedVocalShortcutRecognizer::shared(), "not simulated");
    EXPECT_DEATH(SimulatedMotionTracker::shared(), "not simulated");
    EXPECT_DEATH(SimulatedBluetoothDeviceLookup::shared(), "not simulated");
}

// The services are installed once at start: reaching them with none
// installed stops the process saying so, never makes some on the way; and
// background work reaching them, rather than being handed what it needs on
// the main thread, stops a debug build.
TEST(ServiceSeam, ReachingServicesWithNoneInstalledOrFromBackgroundWorkStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The null install happens in the child, so this process keeps whatever services it has.
    EXPECT_DEATH(
        {
            Services::install(nullptr);
            Services::current();
        },
        "no services are installed");
#ifdef QT_NO_DEBUG
    // Skipping returns from the test here, after the check for missing services has already run,
    // so a release build still covers that half.
    GTEST_SKIP() << "background work reaching the services is only logged in a release build";
#else
    // Services are installed this time, so the stop expected below comes from the background call
    // and not from their absence.
    ScopedTestServices env;
    EXPECT_DEATH(env.services().scheduler().runInBackground([] { Services::current(); }, [] {}),
                 "background work reached the installed services");
#endif
}

TEST(ServiceSeam, PagesLeaveSimulatedServicesAloneAndNothingCastsToAScriptedOne) {
    // Without this, a source tree that is not where __FILE__ places it would give empty scans, and
    // both checks below would pass having read nothing.
    ASSERT_TRUE(QFileInfo(sourceRoot() + QStringLiteral("/Platform/Services.h")).exists()) << sourceRoot().toStdString();
    EXPECT_EQ(filesMatching(QStringLiteral("Pages"), QRegularExpression(QStringLiteral("#include \"Platform/Simulated/"))),
              QStringList());
    // Scripting code (Platform/Simulated/ and the host's simulation scenario)
    // may check what it scripts; nothing else looks behind an interface.
    QStringList casting = filesMatching(
        QString(), QRegularExpression(QStringLiteral(R"(_cast<\s*(Platform::)?(Scripted|Simulated)\w*\s*[&*]\s*>)")));
    // The pattern catches casts such as dynamic_cast<SimulatedMotionTracker&>, with or without the
    // Platform:: prefix. The dot ending the second prefix limits the exemption to
    // SimulationScenario.h and SimulationScenario.cpp, so a file named SimulationScenarioExtra.cpp
    // would still be reported.
    casting.removeIf([](const QString& path) {
        return path.startsWith(QStringLiteral("Platform/Simulated/")) ||
               path.startsWith(QStringLiteral("Host/Lib/SimulationScenario."));
    });
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // offending paths.
    EXPECT_EQ(casting, QStringList());
}
