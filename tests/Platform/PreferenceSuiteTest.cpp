/*
 * Runs PreferenceSuite against preference files on disk and checks lookup, typed reads, file
 * placement and change observation. Suites and the fixture's store work on the same preferences,
 * so a write through one can be read or observed through the other. Outside writers are either a
 * second store with its own notification center or a real child process. Their changes reach
 * observers only once the fixture's store checks the files, called directly or driven by the
 * folder watcher.
 */
#include "Platform/PreferenceSuite.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceFolderWatcher.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <limits>

#include "Support/PeerProcess.h"
#include "Support/TestServices.h"

using namespace Platform;

namespace {

const QString suiteTestGlobal = QString::fromLatin1(PreferenceStore::globalDomain);

// A store of another process over the same files: its posts never reach this process.
struct OtherSuiteWriter {
    // Takes the same path roots as the fixture's store but passes its own center for both center
    // arguments, so only the files connect the two.
    explicit OtherSuiteWriter(Services& services)
        : store({services.paths().preferenceHome, services.paths().managedRoot, services.paths().home, "testhost"},
                &center, &center) {}
    // Must stay declared before the store, which receives its address on construction and is
    // destroyed first.
    NotificationCenter center;
    PreferenceStore store;
};

} // namespace

class PreferenceSuiteTest : public ServicesTest {
protected:
    PreferenceStore& store() { return services().preferences(); }
    // Gives null when the name is refused for the scope.
    std::unique_ptr<PreferenceSuite> open(const QString& name, PreferenceScope scope = PreferenceScope::User) {
        return PreferenceSuite::open(name, scope);
    }
};

TEST_F(PreferenceSuiteTest, ReadsFallBackToTheGlobalDomainAndWritesStayInTheSuitesOwn) {
    auto suite = open("com.orvelle.Dovra");
    ASSERT_TRUE(suite);
    ASSERT_TRUE(store().setValue(suiteTestGlobal, "shared", "global"));
    ASSERT_TRUE(store().setValue(suiteTestGlobal, "both", "global"));
    ASSERT_TRUE(suite->setValue("both", "own"));

    EXPECT_EQ(suite->value("shared"), QVariant("global"));
    EXPECT_FALSE(suite->ownValue("shared").isValid());
    EXPECT_EQ(suite->value("both"), QVariant("own"));
    EXPECT_EQ(store().value(suiteTestGlobal, "both"), QVariant("global"));
    const QVariantMap all = suite->dictionaryRepresentation();
    EXPECT_EQ(all.value("shared"), QVariant("global"));
    EXPECT_EQ(all.value("both"), QVariant("own"));

    // Removing the suite's own entry uncovers the global value rather than leaving the key absent.
    ASSERT_TRUE(suite->remove("both"));
    EXPECT_EQ(suite->value("both"), QVariant("global"));
}

TEST_F(PreferenceSuiteTest, TypedReadsTakeAValueOfAnotherTypeAsAbsent) {
    auto suite = open("com.orvelle.Dovra");
    // A double counts as an integer only if it is whole and fits qint64: 14.0 reads as 14, while
    // 14.5 is not rounded and 1e300 is out of range. Booleans and integers don't convert into each
    // other, so true is not 1.
    const struct {
        QVariant stored;
        std::optional<qint64> integer;
        std::optional<bool> boolean;
    } cases[] = {
        {qlonglong(14), 14, std::nullopt},
        {14.0, 14, std::nullopt},
        {14.5, std::nullopt, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt},
        {1e300, std::nullopt, std::nullopt},
        {QString("large"), std::nullopt, std::nullopt},
        {true, std::nullopt, true},
        {QVariant(), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // Every case overwrites the same key. The invalid QVariant follows true, so a leftover
        // value would show up in the boolean read.
        ASSERT_TRUE(suite->setValue("k", c.stored));
        EXPECT_EQ(suite->integer("k"), c.integer);
        EXPECT_EQ(suite->boolean("k"), c.boolean);
    }
}

TEST_F(PreferenceSuiteTest, AContainerSuiteUsesTheApplicationsOwnFileAndTheGlobalDomainHasNone) {
    auto suite = open("com.orvelle.mail", PreferenceScope::Container);
    ASSERT_TRUE(suite);
    ASSERT_TRUE(suite->setValue("k", 1));
    EXPECT_TRUE(QFile::exists(services().paths().home +
                              "/Library/Containers/com.orvelle.mail/Data/Library/Preferences/com.orvelle.mail.plist"));
    // The same name in user scope resolves elsewhere, so the container's value must not appear
    // there.
    EXPECT_FALSE(store().value("com.orvelle.mail", "k").isValid());

    // Capturing starts after the successful open, so the count covers just the three refusals
    // below. The last of them uses the default user scope.
    LogCapture log;
    EXPECT_FALSE(open(suiteTestGlobal, PreferenceScope::Container));
    EXPECT_FALSE(open("../escape", PreferenceScope::Container));
    EXPECT_FALSE(open("Orvelle Global Domainx"));
    EXPECT_EQ(log.texts().size(), 3);
}

TEST_F(PreferenceSuiteTest, ObservationCallsBackOncePerObservedKeyThatChanged) {
    auto suite = open("com.orvelle.TalvoChat");
    // Stored before observing begins, so it is not reported, yet the later remove has a value to
    // take away.
    ASSERT_TRUE(suite->setValue("TextSize", 3));
    QStringList seen;
    suite->observe({"TextFontSize", "TextSize"}, [&](const QString& key) { seen << key; });

    // This process's writes are seen during the write.
    ASSERT_TRUE(suite->setValue("TextFontSize", 14));
    EXPECT_EQ(seen, QStringList{"TextFontSize"});
    ASSERT_TRUE(suite->setValue("TextFontSize", 14));  // unchanged
    ASSERT_TRUE(suite->setValue("Other", 1));          // not observed
    ASSERT_TRUE(suite->remove("TextSize"));
    EXPECT_EQ(seen, (QStringList{"TextFontSize", "TextSize"}));

    // A change in the global domain changes what the suite resolves.
    seen.clear();
    // The suite's own TextSize was removed above, so the global 5 is now what it resolves; an own
    // value would hide it.
    ASSERT_TRUE(store().setValue(suiteTestGlobal, "TextSize", 5));
    EXPECT_EQ(seen, QStringList{"TextSize"});

    // Another process's write shows when the store's check announces it.
    seen.clear();
    OtherSuiteWriter other(services());
    ASSERT_TRUE(other.store.setValue("com.orvelle.TalvoChat", "TextFontSize", 20));
    EXPECT_TRUE(seen.isEmpty());
    store().checkForOutsideChanges();
    EXPECT_EQ(seen, QStringList{"TextFontSize"});
    // The first check already took in the 20, so a second one finds no difference and the list
    // does not grow.
    store().checkForOutsideChanges();
    EXPECT_EQ(seen, QStringList{"TextFontSize"});

    suite->stopObserving();
    // 9 differs from the stored 20, so this is a real change that would be reported if observation
    // were still on.
    ASSERT_TRUE(suite->setValue("TextFontSize", 9));
    EXPECT_EQ(seen, QStringList{"TextFontSize"});
}

TEST_F(PreferenceSuiteTest, ACallbackThatWritesIsNotToldOfItsOwnWriteAgain) {
    auto suite = open("com.orvelle.trovel");
    int calls = 0;
    suite->observe({"FontSizeCategory"}, [&](const QString&) {
        ++calls;
        // Writes the very key being observed. This settles only because storing an equal value
        // triggers no further call.
        suite->setValue("FontSizeCategory", "Custom");
    });
    ASSERT_TRUE(suite->setValue("FontSizeCategory", "DEFAULT"));
    EXPECT_EQ(calls, 2);  // DEFAULT, then its own Custom; Custom again is no change
    EXPECT_EQ(suite->value("FontSizeCategory"), QVariant("Custom"));
}

TEST_F(PreferenceSuiteTest, ASuiteGoneBeforeTheWatchersCheckIsNotCalled) {
    int calls = 0;
    {
        auto suite = open("com.orvelle.Dovra");
        // The suite is destroyed at the end of this block without stopObserving, so its
        // destruction alone has to end the observation. The counter lives outside the block to be
        // readable afterwards.
        suite->observe({"k"}, [&](const QString&) { ++calls; });
    }
    OtherSuiteWriter other(services());
    ASSERT_TRUE(other.store.setValue("com.orvelle.Dovra", "k", 1));
    store().checkForOutsideChanges();
    EXPECT_EQ(calls, 0);
}

namespace {
// The variable exists so that its initializer registers the mode during static initialization,
// before a peer is started by that name.
const bool suitePeerRegistered = registerPeerMode("suite-writer", [] {
    NotificationCenter center;
    // The peer has no fixture, so its paths come from environment variables whose names must match
    // those the test below inserts.
    PreferenceStore store({qEnvironmentVariable("PEER_PREFERENCE_HOME"), qEnvironmentVariable("PEER_MANAGED"),
                           qEnvironmentVariable("PEER_HOME"), QStringLiteral("testhost")},
                          &center, &center);
    return store.setValue("com.orvelle.Dovra", "CalUICanvasOccurrenceFontSize", 15) ? 0 : 1;
});
} // namespace

TEST_F(PreferenceSuiteTest, AnotherProcessesWriteArrivesThroughTheFolderWatcher) {
    // Created before the peer starts, so the write happens while the folder is being watched. This
    // test never calls checkForOutsideChanges itself.
    PreferenceFolderWatcher watcher(store(), scheduler());
    auto suite = open("com.orvelle.Dovra");
    QStringList seen;
    suite->observe({"CalUICanvasOccurrenceFontSize"}, [&](const QString& key) { seen << key; });

    QProcessEnvironment env;
    env.insert("PEER_PREFERENCE_HOME", services().paths().preferenceHome);
    env.insert("PEER_MANAGED", services().paths().managedRoot);
    env.insert("PEER_HOME", services().paths().home);
    auto peer = startPeer("suite-writer", env);
    ASSERT_TRUE(peer->waitForFinished(10000));
    // Separates a failed write in the peer from a change that was written but not noticed.
    ASSERT_EQ(peer->exitCode(), 0);

    // The change arrives asynchronously, so the event loop has to run, here for up to five
    // seconds, until the callback fills the list.
    EXPECT_TRUE(waitOnEventLoop([&] { return !seen.isEmpty(); }, 5000, &scheduler()));
    EXPECT_EQ(seen, QStringList{"CalUICanvasOccurrenceFontSize"});
    EXPECT_EQ(suite->integer("CalUICanvasOccurrenceFontSize"), 15);
}
