#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceFolderWatcher.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Scheduler.h"
#include "Platform/Support/BVPreferences.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "Support/PeerProcess.h"
#include "Support/PreferenceWriters.h"
#include "Support/QtPrinters.h"
#include "Support/SpecialFiles.h"
#include "Support/TestServices.h"

using namespace Platform;

namespace {

constexpr const char* kDomain = "com.orvelle.test";
// Writers that take turns as fast as they can on a loaded machine may hold
// the lock (through their syncs) longer than a write normally waits.
constexpr int kPatientLockWaitMs = 30000;
const QString kSecondDomain = QStringLiteral("com.orvelle.second");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writePlist(const QString& path, const QVariantMap& values) { writeFile(path, *PropertyList::write(values)); }

QStringList filesBelow(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    out.sort();
    return out;
}

struct Counter {
    explicit Counter(NotificationCenter& center) : _center(center) {
        center.addObserver(this, QString(), [this](const Notification& n) { names << n.name; });
    }
    ~Counter() { _center.removeObserver(this); }
    QStringList names;

private:
    NotificationCenter& _center;
};

class PreferenceStoreTest : public ServicesTest {
protected:
    PreferenceStore& store() { return services().preferences(); }
    PreferenceStore::Locations locations() const {
        auto& paths = const_cast<PreferenceStoreTest*>(this)->services().paths();
        return {paths.preferenceHome, paths.managedRoot, paths.home, QStringLiteral("testhost")};
    }
    QString userFile(const QString& domain = kDomain) {
        return services().paths().preferenceHome + "/Preferences/" + domain + ".plist";
    }
    QString managedFile(const QString& domain = kDomain) { return services().paths().managedRoot + "/" + domain + ".plist"; }
    // A file that does not parse goes once it has been seen unchanged for the
    // quiet time: the store looks again by itself on its clock.
    void letTheQuietTimePass() { scheduler().advance(PreferenceStore::settleQuietMs); }
    int writeWhileAPeerWrites(int peerCount, bool grouped, const std::function<bool(int)>& write);
};

} // namespace

TEST_F(PreferenceStoreTest, StoresReadsAndRemovesValuesInTheDomainFile) {
    EXPECT_FALSE(store().hasValue(kDomain, "missing"));
    EXPECT_FALSE(store().value(kDomain, "missing").isValid());

    EXPECT_TRUE(store().setValue(kDomain, "flag", true));
    EXPECT_TRUE(store().setValue(kDomain, "count", 3));
    EXPECT_TRUE(store().setValue(kDomain, "table", QVariantMap{{"version", "3.0"}}));
    EXPECT_EQ(store().value(kDomain, "flag"), QVariant(true));
    EXPECT_EQ(store().value(kDomain, "count").typeId(), QMetaType::LongLong);  // as the file gives it back
    EXPECT_TRUE(store().hasValue(kDomain, "table"));

    // The file is a property list another store (or process) reads the same.
    PreferenceStore other(locations());
    EXPECT_EQ(PropertyList::read(readAll(userFile())).value.toMap().value("count"), QVariant(qlonglong(3)));
    EXPECT_EQ(other.values(kDomain).keys(), (QStringList{"count", "flag", "table"}));

    EXPECT_TRUE(store().remove(kDomain, "flag"));
    EXPECT_FALSE(store().hasValue(kDomain, "flag"));
    EXPECT_TRUE(store().setValue(kDomain, "count", QVariant()));  // an invalid value removes too
    EXPECT_EQ(other.values(kDomain).keys(), QStringList{"table"});
    EXPECT_EQ(QFileInfo(userFile()).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
}

TEST_F(PreferenceStoreTest, HostAndContainerScopesUseTheirOwnFiles) {
    EXPECT_TRUE(store().setValue(kDomain, "k", "host", PreferenceScope::Host));
    EXPECT_TRUE(store().setValue("com.example.notes", "k", "container", PreferenceScope::Container));
    EXPECT_TRUE(store().setValue(kDomain, "k", "user"));

    EXPECT_EQ(store().value(kDomain, "k", PreferenceScope::Host), QVariant("host"));
    EXPECT_EQ(store().value(kDomain, "k"), QVariant("user"));
    EXPECT_EQ(store().value("com.example.notes", "k", PreferenceScope::Container), QVariant("container"));
    const QString prefs = services().paths().preferenceHome + "/Preferences";
    const QString hostFile = prefs + "/ByHost/com.orvelle.test.testhost.plist";
    const QString containerFile = services().paths().home +
                                  "/Library/Containers/com.example.notes/Data/Library/Preferences/com.example.notes.plist";
    EXPECT_EQ(store().filePath(kDomain, PreferenceScope::Host), hostFile);
    EXPECT_EQ(store().filePath("com.example.notes", PreferenceScope::Container), containerFile);
    EXPECT_EQ(PropertyList::read(readAll(hostFile)).value, QVariant(QVariantMap{{"k", "host"}}));
    EXPECT_EQ(PropertyList::read(readAll(containerFile)).value, QVariant(QVariantMap{{"k", "container"}}));
    EXPECT_EQ(PropertyList::read(readAll(userFile())).value, QVariant(QVariantMap{{"k", "user"}}));
}

TEST_F(PreferenceStoreTest, ForcedValuesWinAndCannotBeWritten) {
    EXPECT_TRUE(store().setValue(kDomain, "locked", false));
    writePlist(managedFile(), {{"locked", true}});
    Counter posts(services().distributedCenter());
    LogCapture log;

    EXPECT_TRUE(store().isForced(kDomain, "locked"));
    EXPECT_FALSE(store().isForced(kDomain, "free"));
    EXPECT_EQ(store().value(kDomain, "locked"), QVariant(true));
    EXPECT_EQ(store().value(kDomain, "locked", PreferenceScope::Host), QVariant(true));
    EXPECT_EQ(store().values(kDomain).value("locked"), QVariant(true));

    EXPECT_FALSE(store().setValue(kDomain, "locked", false));
    EXPECT_FALSE(store().remove(kDomain, "locked"));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: locked of com.orvelle.test is forced"));
    EXPECT_EQ(PropertyList::read(readAll(userFile())).value.toMap().value("locked"), QVariant(false));  // untouched
    EXPECT_TRUE(store().setValue(kDomain, "free", 1));
    EXPECT_EQ(posts.names, QStringList{"com.orvelle.test.changed"});

    // Management lifting the lock shows at once.
    QFile::remove(managedFile());
    EXPECT_FALSE(store().isForced(kDomain, "locked"));
    EXPECT_EQ(store().value(kDomain, "locked"), QVariant(false));
}

TEST_F(PreferenceStoreTest, PostsOnlyWhenAValueChangesAndDoesNotRewriteOtherwise) {
    Counter posts(services().distributedCenter());
    EXPECT_TRUE(store().setValue(kDomain, "a", 1, PreferenceScope::User, "com.orvelle.test.aDidChange"));
    EXPECT_TRUE(store().setValue(kDomain, "b", QVariantList{1, "x"}));
    EXPECT_EQ(posts.names, (QStringList{"com.orvelle.test.aDidChange", "com.orvelle.test.changed"}));

    struct stat before, after;
    ASSERT_EQ(::stat(QFile::encodeName(userFile()).constData(), &before), 0);
    posts.names.clear();
    EXPECT_TRUE(store().setValue(kDomain, "a", qlonglong(1)));                     // same integer, other C++ type
    EXPECT_TRUE(store().setValue(kDomain, "b", QVariantList{qlonglong(1), "x"}));  // same list
    EXPECT_TRUE(store().remove(kDomain, "never"));
    EXPECT_TRUE(posts.names.isEmpty());
    ASSERT_EQ(::stat(QFile::encodeName(userFile()).constData(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);  // the file was not replaced
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);

    EXPECT_TRUE(store().setValue(kDomain, "a", 1.0));  // a real is another value than the integer
    EXPECT_TRUE(store().remove(kDomain, "b"));
    EXPECT_EQ(posts.names, (QStringList{"com.orvelle.test.changed", "com.orvelle.test.changed"}));
}

TEST_F(PreferenceStoreTest, AnObserverMayReadTheNewValueDuringThePost) {
    QVariant seen;
    services().distributedCenter().addObserver(this, "com.orvelle.test.changed",
                                                [&](const Notification&) { seen = store().value(kDomain, "k"); });
    store().setValue(kDomain, "k", "v");
    services().distributedCenter().removeObserver(this);
    EXPECT_EQ(seen, QVariant("v"));
}

TEST_F(PreferenceStoreTest, ReadsSeeWhatAnotherWriterStored) {
    PreferenceStore other(locations(), &services().distributedCenter());
    EXPECT_TRUE(store().setValue(kDomain, "k", "first"));
    EXPECT_EQ(other.value(kDomain, "k"), QVariant("first"));  // cached in other from here on
    EXPECT_TRUE(store().setValue(kDomain, "k", "second"));
    EXPECT_EQ(other.value(kDomain, "k"), QVariant("second"));

    // An edit that keeps the size and the time of day still shows.
    writePlist(userFile(), {{"k", "third!"}});
    EXPECT_EQ(other.value(kDomain, "k"), QVariant("third!"));
    QFile::remove(userFile());
    EXPECT_FALSE(other.hasValue(kDomain, "k"));
    other.synchronize();
    EXPECT_FALSE(other.hasValue(kDomain, "k"));
}

TEST_F(PreferenceStoreTest, CorruptFileIsKeptAsideAndReadAsEmpty) {
    const QByteArray garbage = "<?xml version=\"1.0\"?>\n<plist><dict><key>k</key><string>cut off";
    writeFile(userFile(), garbage);
    LogCapture log;

    EXPECT_FALSE(store().hasValue(kDomain, "k"));
    letTheQuietTimePass();
    const QStringList aside = QDir(QFileInfo(userFile()).absolutePath()).entryList({"com.orvelle.test.plist.corrupt-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readAll(QFileInfo(userFile()).absolutePath() + "/" + aside.first()), garbage);
    EXPECT_FALSE(QFileInfo::exists(userFile()));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: " + userFile() + " does not parse (line "));

    // A second corrupt file in the same second gets a name of its own. Found
    // on the write path this time: refused while another program may still
    // be writing it, set aside once quiet.
    writeFile(userFile(), "<plist><dict><key>k</key></dict></plist>");
    EXPECT_FALSE(store().setValue(kDomain, "k", "fresh"));
    letTheQuietTimePass();
    EXPECT_TRUE(store().setValue(kDomain, "k", "fresh"));
    EXPECT_EQ(QDir(QFileInfo(userFile()).absolutePath()).entryList({"com.orvelle.test.plist.corrupt-*"}).size(), 2);
    EXPECT_EQ(PreferenceStore(locations()).value(kDomain, "k"), QVariant("fresh"));
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsNeitherMovedNorWrittenOver) {
    QDir().mkpath(userFile());  // a folder where the file should be: open succeeds, reading fails
    writeFile(userFile() + "/inside", "kept");
    LogCapture log;
    EXPECT_FALSE(store().hasValue(kDomain, "k"));
    EXPECT_FALSE(store().setValue(kDomain, "k", 1));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: cannot read " + userFile()));
    EXPECT_EQ(readAll(userFile() + "/inside"), "kept");
    EXPECT_TRUE(QDir(QFileInfo(userFile()).absolutePath()).entryList({"*.corrupt-*"}).isEmpty());
}

TEST_F(PreferenceStoreTest, ARootThatIsNotADictionaryCountsAsCorrupt) {
    writeFile(userFile(), *PropertyList::write(QVariantList{1, 2}));
    EXPECT_FALSE(store().hasValue(kDomain, "k"));
    letTheQuietTimePass();
    EXPECT_TRUE(store().setValue(kDomain, "k", 1));
    EXPECT_EQ(QDir(QFileInfo(userFile()).absolutePath()).entryList({"*.corrupt-*"}).size(), 1);
}

TEST_F(PreferenceStoreTest, UnwritableValuesAreRefusedAndTheFileKept) {
    EXPECT_TRUE(store().setValue(kDomain, "k", "kept"));
    LogCapture log;
    EXPECT_FALSE(store().setValue(kDomain, "point", QVariant::fromValue(QPoint(1, 2))));
    EXPECT_FALSE(store().setValue(kDomain, "text", QStringLiteral("nul \x01")));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: cannot"));
    EXPECT_EQ(PreferenceStore(locations()).values(kDomain), (QVariantMap{{"k", "kept"}}));
}

TEST_F(PreferenceStoreTest, NamesThatAreNotPlainIdentifiersAreRefused) {
    const QString names[] = {"", "a/b", "..", "../x", "a..b", "com.x/../../etc", ".", ".hidden", "trailing.",
                             "with space", "back\\slash", "ünicode", "new\nline", "tab\t", QString(201, 'a')};
    const QStringList before = filesBelow(root());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        LogCapture log;
        for (auto scope : {PreferenceScope::User, PreferenceScope::Host, PreferenceScope::Container}) {
            EXPECT_FALSE(store().setValue(name, "k", 1, scope));
            EXPECT_FALSE(store().value(name, "k", scope).isValid());
            EXPECT_TRUE(store().filePath(name, scope).isEmpty());
        }
        EXPECT_FALSE(store().isForced(name, "k"));
        EXPECT_TRUE(log.containsPrefix("BrivelPrefs: refused preference domain name"));
    }
    EXPECT_EQ(filesBelow(root()), before);  // nothing was created anywhere

    for (const char* good : {"com.orvelle.brivel", "FeatureFlags", "com.example.my-app_2"})
        EXPECT_TRUE(PreferenceStore::isValidDomainName(good)) << good;
}

TEST_F(PreferenceStoreTest, UpdateChangesOneKeyFromItsStoredValue) {
    Counter posts(services().distributedCenter());
    auto addOne = [](const QVariant& current) { return QVariant(current.toLongLong() + 1); };
    EXPECT_TRUE(store().update(kDomain, "n", addOne));
    EXPECT_TRUE(store().update(kDomain, "n", addOne));
    EXPECT_EQ(store().value(kDomain, "n"), QVariant(qlonglong(2)));
    EXPECT_TRUE(store().update(kDomain, "n", [](const QVariant& v) { return v; }));
    EXPECT_EQ(posts.names.size(), 2);
}

TEST_F(PreferenceStoreTest, AGroupedUpdateWritesItsKeysInOneReplaceAndOnePost) {
    ASSERT_TRUE(store().setValue(kDomain, "a", 1));
    ASSERT_TRUE(store().setValue(kDomain, "b", 2));
    ASSERT_TRUE(store().setValue(kDomain, "c", 3));
    QList<Notification> posts;
    services().distributedCenter().addObserver(this, QString(), [&](const Notification& n) { posts << n; });

    EXPECT_TRUE(store().update(kDomain, [](QVariantMap& values) {
        values["a"] = values.value("a").toInt() + 10;
        values.remove("b");
        values["c"] = 3;  // as stored: not a change
        values["d"] = "new";
    }));
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.front().name, "com.orvelle.test.changed");
    QStringList changed = posts.front().userInfo.value(PreferenceStore::changedKeysInfoKey).toStringList();
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"a", "b", "d"}));
    EXPECT_EQ(PreferenceStore(locations()).values(kDomain),
              (QVariantMap{{"a", qlonglong(11)}, {"c", qlonglong(3)}, {"d", "new"}}));

    // Nothing changed: no replace, no post.
    struct stat before, after;
    ASSERT_EQ(::stat(QFile::encodeName(userFile()).constData(), &before), 0);
    posts.clear();
    EXPECT_TRUE(store().update(kDomain, [](QVariantMap& values) { values["d"] = "new"; }));
    ASSERT_EQ(::stat(QFile::encodeName(userFile()).constData(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_TRUE(posts.isEmpty());
    services().distributedCenter().removeObserver(this);
}

TEST_F(PreferenceStoreTest, AGroupedUpdateKeepsForcedKeysAndRefusesValuesTheFormatCannotHold) {
    ASSERT_TRUE(store().setValue(kDomain, "locked", false));
    writePlist(managedFile(), {{"locked", true}});
    LogCapture log;

    // The forced key is refused, the others are written, and the answer says not all was kept.
    EXPECT_FALSE(store().update(kDomain, [](QVariantMap& values) {
        values["locked"] = true;
        values["free"] = 1;
    }));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: locked of com.orvelle.test is forced"));
    EXPECT_EQ(PreferenceStore(locations()).values(kDomain).value("free"), QVariant(qlonglong(1)));
    EXPECT_EQ(PropertyList::read(readAll(userFile())).value.toMap().value("locked"), QVariant(false));

    // One value the format cannot hold: nothing of the group is written.
    EXPECT_FALSE(store().update(kDomain, [](QVariantMap& values) {
        values["free"] = 2;
        values["point"] = QVariant::fromValue(QPoint(1, 2));
    }));
    EXPECT_EQ(PreferenceStore(locations()).value(kDomain, "free"), QVariant(qlonglong(1)));
    EXPECT_FALSE(PreferenceStore(locations()).hasValue(kDomain, "point"));
}

TEST_F(PreferenceStoreTest, AForcedValueWinsOverAStoredOneWhichWinsOverARegisteredDefault) {
    // What a setting reads, with each layer present or not; the built-in
    // default answers when none is.
    const BVSetting<qlonglong> setting{"level", BVPrefPaneSettingsDomain, 1};
    const QString domain = QString::fromLatin1(BVPreferencesDomain);
    const QString stored = store().filePath(domain), forced = managedFile(domain);
    struct Case {
        const char* name;
        QVariant forced, stored, registered;
        qlonglong read;
    };
    const Case cases[] = {
        {"none: the built-in default", {}, {}, {}, 1},
        {"registered", {}, {}, 3, 3},
        {"stored over registered", {}, 2, 3, 2},
        {"forced over both", 4, 2, 3, 4},
        {"forced over registered", 4, {}, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(stored);
        QFile::remove(forced);
        store().registerDefaults(domain, {{"level", c.registered}});
        if (c.stored.isValid()) writePlist(stored, {{"level", c.stored}});
        if (c.forced.isValid()) writePlist(forced, {{"level", c.forced}});
        store().synchronize();
        EXPECT_EQ(setting.get(), c.read);
    }
}

TEST_F(PreferenceStoreTest, RegisteredDefaultsAreNeverWrittenNorAnnounced) {
    Counter posts(services().distributedCenter());
    store().registerDefaults(kDomain, {{"speed", 5}, {"mode", "fast"}});
    EXPECT_TRUE(posts.names.isEmpty());
    EXPECT_FALSE(QFile::exists(userFile()));
    EXPECT_EQ(store().value(kDomain, "speed"), QVariant(qlonglong(5)));  // in the form a file gives it back
    EXPECT_FALSE(store().storedValue(kDomain, "speed").isValid());
    EXPECT_FALSE(PreferenceStore(locations()).hasValue(kDomain, "speed"));  // this store's own
    EXPECT_EQ(store().values(kDomain), (QVariantMap{{"speed", qlonglong(5)}, {"mode", "fast"}}));

    // A write of what reads answer already keeps the file without it; a
    // change starts from it; a removed stored value shows it again.
    EXPECT_TRUE(store().setValue(kDomain, "mode", "fast"));
    EXPECT_TRUE(store().update(kDomain, "speed", [](const QVariant& v) { return QVariant(v.toLongLong() + 1); }));
    EXPECT_EQ(PropertyList::read(readAll(userFile())).value, QVariant(QVariantMap{{"speed", qlonglong(6)}}));
    EXPECT_EQ(posts.names, QStringList{"com.orvelle.test.changed"});
    EXPECT_TRUE(store().remove(kDomain, "speed"));
    EXPECT_EQ(store().value(kDomain, "speed"), QVariant(qlonglong(5)));

    // Registering again replaces a key's default; an invalid value takes it out.
    store().registerDefaults(kDomain, {{"speed", 7}, {"mode", QVariant()}});
    EXPECT_EQ(store().registeredDefaults(kDomain), (QVariantMap{{"speed", qlonglong(7)}}));
    EXPECT_FALSE(QFile::exists(userFile()) && PropertyList::read(readAll(userFile())).value.toMap().contains("mode"));
}

TEST_F(PreferenceStoreTest, AWriteGroupWritesEachFileOnceAfterItsSingleWrites) {
    const QString other = QStringLiteral("com.orvelle.other");
    ASSERT_TRUE(store().setValue(kDomain, "a", 1));
    ASSERT_TRUE(store().setValue(kDomain, "gone", true));
    writePlist(managedFile(), {{"locked", 1}});
    QList<Notification> posts;
    services().distributedCenter().addObserver(this, QString(), [&](const Notification& n) { posts << n; });
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(userFile()).constData(), &before), 0);

    {
        PreferenceStore::WriteGroup group(store());
        EXPECT_TRUE(store().setValue(kDomain, "a", 2));
        EXPECT_TRUE(store().update(kDomain, "a", [](const QVariant& v) { return QVariant(v.toLongLong() + 1); }));
        EXPECT_TRUE(store().remove(kDomain, "gone"));
        EXPECT_TRUE(store().setValue(other, "b", "x"));
        EXPECT_FALSE(store().setValue(kDomain, "locked", 2));  // refused at once, as ever
        EXPECT_FALSE(store().setValue(kDomain, "point", QVariant::fromValue(QPoint(1, 2))));
        store().postAfterWrites(services().distributedCenter(), "after");
        // This thread reads what it holds; the files and other stores do not have it yet.
        EXPECT_EQ(store().value(kDomain, "a"), QVariant(qlonglong(3)));
        EXPECT_FALSE(store().hasValue(kDomain, "gone"));
        EXPECT_EQ(PreferenceStore(locations()).value(kDomain, "a"), QVariant(qlonglong(1)));
        EXPECT_TRUE(posts.isEmpty());
        EXPECT_TRUE(group.commit().isEmpty());
    }

    QStringList names;
    for (const Notification& n : posts) names << n.name;
    EXPECT_EQ(names, (QStringList{"com.orvelle.test.changed", "com.orvelle.other.changed", "after"}));
    QStringList changed = posts.front().userInfo.value(PreferenceStore::changedKeysInfoKey).toStringList();
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"a", "gone"}));
    EXPECT_EQ(PreferenceStore(locations()).values(kDomain), (QVariantMap{{"a", qlonglong(3)}, {"locked", qlonglong(1)}}));
    EXPECT_EQ(PreferenceStore(locations()).value(other, "b"), QVariant("x"));
    services().distributedCenter().removeObserver(this);
}

TEST_F(PreferenceStoreTest, AWriteGroupReportsAFileItCouldNotWrite) {
    LogCapture log;
    PreferenceStore::WriteGroup group(store());
    EXPECT_TRUE(store().setValue(kDomain, "a", 1));
    QDir().mkpath(userFile());  // a folder where the file should be: it cannot be read, so is not written over
    EXPECT_EQ(group.commit(), QStringList{kDomain});
    EXPECT_FALSE(store().hasValue(kDomain, "a"));  // not held any more: reads show what is stored
}

// The files of a group are written side by side: each answers for itself,
// and everything is told on the committing thread in the order first
// written, once every file is done.
TEST_F(PreferenceStoreTest, AWriteGroupAnswersForEachFileAndTellsOnTheCommittingThread) {
    const QString broken = QStringLiteral("com.orvelle.broken"), forced = QStringLiteral("com.orvelle.forced"),
                  corrupt = QStringLiteral("com.orvelle.corrupt"), plain = QStringLiteral("com.orvelle.plain");
    ASSERT_TRUE(store().setValue(plain, "before", 1));
    const std::thread::id committing = std::this_thread::get_id();
    bool toldElsewhere = false;
    QList<Notification> posts;
    services().distributedCenter().addObserver(this, QString(), [&](const Notification& n) {
        posts << n;
        toldElsewhere = toldElsewhere || std::this_thread::get_id() != committing;
    });
    std::vector<PreferenceStore::SetAsideFile> setAside;
    store().setSetAsideObserver([&](const PreferenceStore::SetAsideFile& f) {
        setAside.push_back(f);
        toldElsewhere = toldElsewhere || std::this_thread::get_id() != committing;
    });
    LogCapture log;

    QStringList failed;
    {
        PreferenceStore::WriteGroup group(store());
        for (const QString& domain : {broken, forced, corrupt, plain}) EXPECT_TRUE(store().setValue(domain, "k", 1));
        EXPECT_TRUE(store().setValue(forced, "locked", 1));
        // What happens to the files between the writes and the commit.
        writeFile(userFile(corrupt), "<plist><dict><key>");
        EXPECT_FALSE(store().hasValue(corrupt, "other"));
        letTheQuietTimePass();  // set aside, told on this thread
        QDir().mkpath(userFile(broken));  // cannot be read, so is not written over
        writePlist(managedFile(forced), {{"locked", 0}});
        store().postAfterWrites(services().distributedCenter(), "after");
        failed = group.commit();
    }

    EXPECT_EQ(failed, (QStringList{broken, forced}));
    EXPECT_FALSE(toldElsewhere);
    QStringList names;
    for (const Notification& n : posts) names << n.name;
    EXPECT_EQ(names, (QStringList{forced + ".changed", corrupt + ".changed", plain + ".changed", "after"}));
    EXPECT_EQ(posts.front().userInfo.value(PreferenceStore::changedKeysInfoKey).toStringList(), QStringList{"k"});
    ASSERT_EQ(setAside.size(), 2u);
    EXPECT_EQ(setAside[0].domain, corrupt);
    EXPECT_EQ(setAside[1].domain, broken);  // left where it is, unread
    EXPECT_EQ(setAside[1].reason, PreferenceStore::SetAsideFile::Reason::Unreadable);
    EXPECT_TRUE(log.contains("BrivelPrefs: locked of com.orvelle.forced is forced by management and cannot be written"));
    PreferenceStore fresh(locations());
    EXPECT_EQ(fresh.values(plain), (QVariantMap{{"before", qlonglong(1)}, {"k", qlonglong(1)}}));
    EXPECT_EQ(fresh.values(corrupt), (QVariantMap{{"k", qlonglong(1)}}));
    EXPECT_EQ(fresh.values(forced), (QVariantMap{{"k", qlonglong(1)}, {"locked", qlonglong(0)}}));
    EXPECT_FALSE(fresh.hasValue(broken, "k"));
    EXPECT_TRUE(QFileInfo(userFile(broken)).isDir());
    store().setSetAsideObserver({});
    services().distributedCenter().removeObserver(this);
}

TEST_F(PreferenceStoreTest, ConcurrentStoresWritingDifferentKeysLoseNothing) {
    constexpr int perWriter = 40;
    auto writer = [this](const QString& prefix) {
        NotificationCenter center;  // centres are not shared across threads
        PreferenceStore own(locations(), &center);
        own.setLockWaitForTesting(kPatientLockWaitMs);
        for (int i = 0; i < perWriter; ++i) own.setValue(kDomain, prefix + QString::number(i), i);
    };
    std::thread a(writer, QStringLiteral("a"));
    std::thread b(writer, QStringLiteral("b"));
    a.join();
    b.join();
    EXPECT_EQ(PreferenceStore(locations()).values(kDomain).size(), 2 * perWriter);
}

TEST_F(PreferenceStoreTest, WriteGroupsOnSeveralThreadsLoseNothing) {
    constexpr int perWriter = 20;
    const QStringList domains{kDomain, kSecondDomain, "com.orvelle.third"};
    // Each thread's store writes every key into the three domains, in groups or one by one.
    auto writer = [&](const QString& prefix, bool grouped) {
        NotificationCenter center;
        PreferenceStore own(locations(), &center);
        own.setLockWaitForTesting(kPatientLockWaitMs);
        int notices = 0;
        center.addObserver(&notices, QString(), [&](const Notification&) { ++notices; });
        for (int i = 0; i < perWriter; ++i) {
            std::optional<PreferenceStore::WriteGroup> group;
            if (grouped) group.emplace(own);
            for (const QString& domain : domains) EXPECT_TRUE(own.setValue(domain, prefix + QString::number(i), i));
            if (group) {
                EXPECT_TRUE(group->commit().isEmpty());
            }
        }
        EXPECT_EQ(notices, perWriter * domains.size());
        center.removeObserver(&notices);
    };
    std::thread a(writer, QStringLiteral("a"), true);
    std::thread b(writer, QStringLiteral("b"), true);
    std::thread c(writer, QStringLiteral("c"), false);
    a.join();
    b.join();
    c.join();
    for (const QString& domain : domains) EXPECT_EQ(PreferenceStore(locations()).values(domain).size(), 3 * perWriter) << domain;
}

namespace {
// The other process of the tests below: writes keys p0... into the domain of
// the locations it is given or, with PEER_GROUPED, each key into that domain
// and the second one in one write group.
const bool peerRegistered = registerPeerMode("preference-writer", [] {
    NotificationCenter center;
    PreferenceStore store({qEnvironmentVariable("PEER_PREFERENCE_HOME"), qEnvironmentVariable("PEER_MANAGED"),
                           qEnvironmentVariable("PEER_HOME"), QStringLiteral("testhost")},
                          &center);
    store.setLockWaitForTesting(kPatientLockWaitMs);
    const int count = qEnvironmentVariable("PEER_COUNT").toInt();
    const bool grouped = qEnvironmentVariableIsSet("PEER_GROUPED");
    for (int i = 0; i < count; ++i) {
        if (!grouped) {
            if (!store.setValue(kDomain, "p" + QString::number(i), i)) return 1;
            continue;
        }
        PreferenceStore::WriteGroup group(store);
        for (const QString& domain : {QString::fromLatin1(kDomain), kSecondDomain})
            if (!store.setValue(domain, "p" + QString::number(i), i)) return 1;
        if (!group.commit().isEmpty()) return 1;
    }
    return 0;
});
} // namespace

// Starts the writer process and calls write(0), write(1), ... while it runs
// (at least 30 times, so the writes interleave); answers how many calls were made.
int PreferenceStoreTest::writeWhileAPeerWrites(int peerCount, bool grouped, const std::function<bool(int)>& write) {
    QProcessEnvironment env;
    env.insert("PEER_PREFERENCE_HOME", locations().preferenceHome);
    env.insert("PEER_MANAGED", locations().managedRoot);
    env.insert("PEER_HOME", locations().containerHome);
    env.insert("PEER_COUNT", QString::number(peerCount));
    if (grouped) env.insert("PEER_GROUPED", "1");
    store().setLockWaitForTesting(kPatientLockWaitMs);
    auto peer = startPeer("preference-writer", env);
    EXPECT_TRUE(peer->waitForStarted(5000));
    int ours = 0;
    while (ours < 30 || (peer->state() != QProcess::NotRunning && ours < 1000)) {
        EXPECT_TRUE(write(ours)) << ours;
        ++ours;
        peer->waitForFinished(0);
    }
    if (peer->state() != QProcess::NotRunning) {
        EXPECT_TRUE(peer->waitForFinished(10000));
    }
    EXPECT_EQ(peer->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer->exitCode(), 0);
    return ours;
}

TEST_F(PreferenceStoreTest, AnotherProcessWritingOtherKeysLosesNothing) {
    constexpr int peerCount = 60;
    const int ours = writeWhileAPeerWrites(peerCount, false, [this](int n) {
        return store().setValue(kDomain, "q" + QString::number(n), n);
    });
    const QVariantMap all = PreferenceStore(locations()).values(kDomain);
    EXPECT_EQ(all.size(), peerCount + ours);
    EXPECT_EQ(store().value(kDomain, "p" + QString::number(peerCount - 1)), QVariant(qlonglong(peerCount - 1)));
}

TEST_F(PreferenceStoreTest, AnotherProcessCommittingWriteGroupsLosesNothing) {
    constexpr int peerCount = 40;
    const int ours = writeWhileAPeerWrites(peerCount, true, [this](int n) {
        PreferenceStore::WriteGroup group(store());
        bool kept = true;
        for (const QString& domain : {QString::fromLatin1(kDomain), kSecondDomain})
            kept = store().setValue(domain, "q" + QString::number(n), n) && kept;
        return group.commit().isEmpty() && kept;
    });
    for (const QString& domain : {QString::fromLatin1(kDomain), kSecondDomain})
        EXPECT_EQ(PreferenceStore(locations()).values(domain).size(), peerCount + ours) << domain;
}

// ---- the system-wide centre

TEST_F(PreferenceStoreTest, AWriteMayPostOnTheSystemWideCentreInstead) {
    Counter distributed(services().distributedCenter());
    Counter system(services().systemCenter());
    EXPECT_TRUE(store().setValue(kDomain, "k", 1, PreferenceScope::User, "com.orvelle.test.sys",
                                 PreferenceCenter::SystemWide));
    EXPECT_TRUE(store().setValue(kDomain, "k", 1, PreferenceScope::User, "com.orvelle.test.sys",
                                 PreferenceCenter::SystemWide));  // the stored value: nothing
    EXPECT_TRUE(store().remove(kDomain, "k", PreferenceScope::User, {}, PreferenceCenter::SystemWide));
    EXPECT_EQ(system.names, (QStringList{"com.orvelle.test.sys", "com.orvelle.test.changed"}));
    EXPECT_TRUE(distributed.names.isEmpty());
}

// ---- the global domain

TEST_F(PreferenceStoreTest, TheGlobalDomainHasOneReservedFile) {
    const QString global = PreferenceStore::globalDomain;
    EXPECT_EQ(global, "Orvelle Global Domain");
    EXPECT_FALSE(PreferenceStore::isValidDomainName(global));  // still no plain file name
    const QString prefs = services().paths().preferenceHome + "/Preferences";
    EXPECT_EQ(store().filePath(global), prefs + "/.GlobalPreferences.plist");
    EXPECT_EQ(store().filePath(global, PreferenceScope::Host), prefs + "/ByHost/.GlobalPreferences.testhost.plist");

    Counter posts(services().distributedCenter());
    EXPECT_TRUE(store().setValue(global, "OrvelleMenuBarFontSize", "large"));
    EXPECT_EQ(store().value(global, "OrvelleMenuBarFontSize"), QVariant("large"));
    EXPECT_EQ(PropertyList::read(readAll(prefs + "/.GlobalPreferences.plist")).value,
              QVariant(QVariantMap{{"OrvelleMenuBarFontSize", "large"}}));
    EXPECT_EQ(posts.names, QStringList{"Orvelle Global Domain.changed"});
    EXPECT_EQ(PreferenceStore(locations()).value(global, "OrvelleMenuBarFontSize"), QVariant("large"));

    // Management forces it through the same reserved name.
    writePlist(services().paths().managedRoot + "/.GlobalPreferences.plist", {{"UseGlobal", true}});
    EXPECT_TRUE(store().isForced(global, "UseGlobal"));
    EXPECT_FALSE(store().setValue(global, "UseGlobal", false));

    // The global domain has no container of its own.
    LogCapture log;
    EXPECT_TRUE(store().filePath(global, PreferenceScope::Container).isEmpty());
    EXPECT_FALSE(store().setValue(global, "k", 1, PreferenceScope::Container));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: refused the container scope of \"Orvelle Global Domain\""));
}

TEST_F(PreferenceStoreTest, NamesThatLookLikeTheGlobalDomainAreRefused) {
    const QString lookAlikes[] = {"Orvelle Global Domain ",  " Orvelle Global Domain", "orvelle global domain",
                                  "Orvelle  Global Domain",  "Orvelle Global Domain/x", "../Orvelle Global Domain",
                                  "Orvelle Global Domain\n", "Orvelle\u00A0Global Domain", ".GlobalPreferences",
                                  "Orvelle Global"};
    const QStringList before = filesBelow(root());
    for (const QString& name : lookAlikes) {
        SCOPED_TRACE(name.toStdString());
        LogCapture log;
        EXPECT_FALSE(PreferenceStore::isGlobalDomain(name));
        for (auto scope : {PreferenceScope::User, PreferenceScope::Host, PreferenceScope::Container}) {
            EXPECT_TRUE(store().filePath(name, scope).isEmpty());
            EXPECT_FALSE(store().setValue(name, "k", 1, scope));
        }
        EXPECT_TRUE(log.containsPrefix("BrivelPrefs: refused preference domain name"));
    }
    EXPECT_EQ(filesBelow(root()), before);
}

// ---- files set aside are reported

TEST_F(PreferenceStoreTest, ACorruptFileIsReportedOnceWithItsDomainAndWhereItWasKept) {
    const QByteArray garbage = "<plist><dict><key>k</key><string>cut off";
    writeFile(userFile(), garbage);
    std::vector<PreferenceStore::SetAsideFile> told;
    store().setSetAsideObserver([&](const PreferenceStore::SetAsideFile& f) { told.push_back(f); });

    EXPECT_FALSE(store().hasValue(kDomain, "k"));
    letTheQuietTimePass();
    EXPECT_FALSE(store().hasValue(kDomain, "k"));  // read again: nothing more to report
    EXPECT_TRUE(store().setValue(kDomain, "k", 1));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].domain, kDomain);
    EXPECT_EQ(told[0].scope, PreferenceScope::User);
    EXPECT_EQ(told[0].file, userFile());
    EXPECT_EQ(told[0].reason, PreferenceStore::SetAsideFile::Reason::Corrupt);
    EXPECT_TRUE(told[0].keptAt.startsWith(userFile() + ".corrupt-")) << told[0].keptAt;
    EXPECT_EQ(readAll(told[0].keptAt), garbage);  // the user's bytes, intact

    // Found on the write path, in the host scope: reported the same way.
    const QString hostFile = store().filePath(kDomain, PreferenceScope::Host);
    writeFile(hostFile, "not a plist");
    EXPECT_FALSE(store().setValue(kDomain, "k", 2, PreferenceScope::Host));
    letTheQuietTimePass();
    EXPECT_TRUE(store().setValue(kDomain, "k", 2, PreferenceScope::Host));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].scope, PreferenceScope::Host);
    EXPECT_EQ(told[1].file, hostFile);
    EXPECT_EQ(readAll(told[1].keptAt), "not a plist");
    EXPECT_EQ(store().setAsideFiles().size(), 2u);

    // An observer set later hears of the earlier files at once.
    std::vector<QString> late;
    store().setSetAsideObserver([&](const PreferenceStore::SetAsideFile& f) { late.push_back(f.keptAt); });
    EXPECT_EQ(late, (std::vector<QString>{told[0].keptAt, told[1].keptAt}));
    store().setSetAsideObserver({});
}

TEST_F(PreferenceStoreTest, AFileOverTheSizeLimitIsKeptAsideUnreadAndReported) {
    // A valid property list, padded past the limit: not even parsed.
    QByteArray big = *PropertyList::write(QVariantMap{{"k", "v"}});
    big.insert(big.indexOf("<plist"), QByteArray(PreferenceStore::maxFileSize, ' '));
    writeFile(userFile(), big);
    std::vector<PreferenceStore::SetAsideFile> told;
    store().setSetAsideObserver([&](const PreferenceStore::SetAsideFile& f) { told.push_back(f); });
    LogCapture log;

    EXPECT_FALSE(store().hasValue(kDomain, "k"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].domain, kDomain);
    EXPECT_EQ(told[0].reason, PreferenceStore::SetAsideFile::Reason::TooLarge);
    EXPECT_TRUE(told[0].keptAt.startsWith(userFile() + ".too-large-")) << told[0].keptAt;
    EXPECT_TRUE(readAll(told[0].keptAt) == big);
    EXPECT_FALSE(QFileInfo::exists(userFile()));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: " + userFile() + " is too large to read ("));
    EXPECT_TRUE(store().setValue(kDomain, "k", "fresh"));
    EXPECT_EQ(told.size(), 1u);

    // At the limit it is still read.
    QByteArray atLimit = *PropertyList::write(QVariantMap{{"k", "v"}});
    atLimit.insert(atLimit.indexOf("<plist"), QByteArray(PreferenceStore::maxFileSize - atLimit.size(), ' '));
    ASSERT_EQ(atLimit.size(), PreferenceStore::maxFileSize);
    writeFile(userFile(), atLimit);
    EXPECT_EQ(store().value(kDomain, "k"), QVariant("v"));
    EXPECT_EQ(told.size(), 1u);
    store().setSetAsideObserver({});
}

TEST_F(PreferenceStoreTest, BadManagedFilesAreLoggedButNeverMovedNorReported) {
    writeFile(managedFile(), "garbage");
    LogCapture log;
    EXPECT_FALSE(store().isForced(kDomain, "k"));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: cannot read managed preferences " + managedFile()));
    EXPECT_EQ(readAll(managedFile()), "garbage");
    EXPECT_TRUE(store().setAsideFiles().empty());
}

namespace {

// A domain file as another program wrote it: one integer beyond 64 bits, one
// bad date deep in a nested dictionary, everything else readable.
const QByteArray kFileWithUnreadableValues =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict>\n"
    "  <key>Commands</key><dict><key>Open</key><dict>\n"
    "    <key>Enabled</key><true/><key>Modified</key><date>2024-02-30T00:00:00Z</date>\n"
    "  </dict></dict>\n"
    "  <key>Count</key><integer>99999999999999999999</integer>\n"
    "  <key>Name</key><string>kept</string>\n"
    "</dict></plist>\n";

QStringList copiesBeside(const QString& file) {
    return QDir(QFileInfo(file).path()).entryList({QFileInfo(file).fileName() + ".unreadable-values-*"}, QDir::Files);
}

} // namespace

TEST_F(PreferenceStoreTest, AValueThatCannotBeReadCostsOnlyItsKeyAndTheOriginalIsCopiedAsideOnce) {
    writeFile(userFile(), kFileWithUnreadableValues);
    std::vector<PreferenceStore::SetAsideFile> told;
    store().setSetAsideObserver([&](const PreferenceStore::SetAsideFile& f) { told.push_back(f); });
    LogCapture log;

    const QVariantMap expected{{"Commands", QVariantMap{{"Open", QVariantMap{{"Enabled", true}}}}}, {"Name", "kept"}};
    EXPECT_TRUE(PropertyList::equal(store().values(kDomain), expected));
    EXPECT_FALSE(store().hasValue(kDomain, "Count"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].reason, PreferenceStore::SetAsideFile::Reason::UnreadableValues);
    EXPECT_EQ(told[0].domain, kDomain);
    EXPECT_EQ(told[0].file, userFile());
    EXPECT_EQ(told[0].keys, (QStringList{"Commands/Open/Modified", "Count"}));
    EXPECT_TRUE(told[0].keptAt.startsWith(userFile() + ".unreadable-values-")) << told[0].keptAt;
    EXPECT_EQ(readAll(told[0].keptAt), kFileWithUnreadableValues);
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: " + userFile() + ": cannot read the value of Count (line 6"));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: " + userFile() + ": cannot read the value of Commands/Open/Modified"));

    // The file now holds what every reader sees: a strict reader takes it,
    // and neither this store, another one (another process) nor a write
    // copies or reports it again.
    const PlistResult onDisk = PropertyList::read(readAll(userFile()));
    ASSERT_TRUE(onDisk.ok()) << onDisk.error->message;
    EXPECT_TRUE(PropertyList::equal(onDisk.value, expected));
    PreferenceStore other(locations());
    EXPECT_EQ(other.value(kDomain, "Name"), QVariant("kept"));
    EXPECT_TRUE(store().setValue(kDomain, "Other", 1));
    EXPECT_TRUE(other.setValue(kDomain, "Count", 5));  // the key is the user's again
    EXPECT_EQ(store().value(kDomain, "Count"), QVariant(qlonglong(5)));
    EXPECT_EQ(store().value(kDomain, "Name"), QVariant("kept"));
    EXPECT_EQ(told.size(), 1u);
    EXPECT_TRUE(other.setAsideFiles().empty());
    EXPECT_EQ(copiesBeside(userFile()).size(), 1u);
    EXPECT_EQ(readAll(told[0].keptAt), kFileWithUnreadableValues);

    // Found first by a write, in the host scope: copied and told before the
    // write goes through, the write's key and the other keys kept.
    const QString hostFile = store().filePath(kDomain, PreferenceScope::Host);
    writeFile(hostFile, kFileWithUnreadableValues);
    EXPECT_TRUE(store().setValue(kDomain, "New", true, PreferenceScope::Host));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].scope, PreferenceScope::Host);
    EXPECT_EQ(readAll(told[1].keptAt), kFileWithUnreadableValues);
    EXPECT_EQ(store().value(kDomain, "Name", PreferenceScope::Host), QVariant("kept"));
    EXPECT_EQ(store().value(kDomain, "New", PreferenceScope::Host), QVariant(true));
    EXPECT_FALSE(store().hasValue(kDomain, "Count", PreferenceScope::Host));
    store().setSetAsideObserver({});
}

// The managed folder is not ours: a bad value there is logged and costs only
// that forced key, the file is never copied, rewritten nor reported.
TEST_F(PreferenceStoreTest, AnUnreadableManagedValueCostsOnlyThatForcedKey) {
    writeFile(managedFile(), kFileWithUnreadableValues);
    LogCapture log;
    EXPECT_TRUE(store().isForced(kDomain, "Name"));
    EXPECT_FALSE(store().isForced(kDomain, "Count"));
    EXPECT_TRUE(store().setValue(kDomain, "Count", 3));
    EXPECT_FALSE(store().setValue(kDomain, "Name", "mine"));
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: cannot read Count of managed preferences " + managedFile()));
    EXPECT_EQ(readAll(managedFile()), kFileWithUnreadableValues);
    EXPECT_TRUE(copiesBeside(managedFile()).isEmpty());
    EXPECT_TRUE(store().setAsideFiles().empty());
}

// ---- the edges: size, files changing under the store, odd files, failed writes

namespace {

struct FailureLog {
    explicit FailureLog(PreferenceStore& store) : _store(store) {
        store.setWriteFailureObserver([this](const PreferenceStore::WriteFailure& f) { told.push_back(f); });
    }
    ~FailureLog() { _store.setWriteFailureObserver({}); }
    std::vector<PreferenceStore::WriteFailure> told;

private:
    PreferenceStore& _store;
};

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST_F(PreferenceStoreTest, AWriteThatWouldPassTheSizeLimitIsRefusedToldAndTheOldFileKept) {
    ASSERT_TRUE(store().setValue(kDomain, "kept", "yes"));
    const QByteArray before = readAll(userFile());
    FailureLog failures(store());
    LogCapture log;
    const QString tooMuch(PreferenceStore::maxFileSize, u'a');  // with the markup around it, past the limit

    EXPECT_FALSE(store().wouldFit(kDomain, {{"vocabulary", tooMuch}}));
    EXPECT_TRUE(store().wouldFit(kDomain, {{"vocabulary", tooMuch.left(1000)}, {"kept", QVariant()}}));
    EXPECT_FALSE(store().setValue(kDomain, "vocabulary", tooMuch));
    EXPECT_EQ(readAll(userFile()), before);
    EXPECT_FALSE(store().hasValue(kDomain, "vocabulary"));
    ASSERT_EQ(failures.told.size(), 1u);
    EXPECT_EQ(failures.told[0].cause, PreferenceStore::WriteFailure::Cause::TooLarge);
    EXPECT_EQ(failures.told[0].keys, QStringList{"vocabulary"});
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: not writing " + userFile()));

    // The next start still reads every key.
    EXPECT_EQ(PreferenceStore(locations()).values(kDomain), (QVariantMap{{"kept", "yes"}}));
    EXPECT_TRUE(PreferenceStore(locations()).setAsideFiles().empty());
}

// Another program rewriting a domain file in place (truncate, then write in
// parts) without the lock, pausing mid-file for longer than any short settle
// wait: the half-written file is never set aside nor written over; the
// domain reads as last read until the file is whole, then reads whole.
TEST_F(PreferenceStoreTest, AFileStillBeingWrittenIsNeverSetAsideAndIsReadWholeOnceDone) {
    ASSERT_TRUE(store().setValue(kDomain, "theirs", 0));
    Counter changes(services().distributedCenter());
    FailureLog failures(store());
    const QByteArray whole = *PropertyList::write(QVariantMap{{"theirs", 1}, {"words", QString(5000, u'w')}});
    const auto stillWriting = [&](qsizetype bytes) {
        writeFile(userFile(), whole.left(bytes));
        EXPECT_EQ(store().value(kDomain, "theirs"), QVariant(qlonglong(0))) << bytes;  // as last read
        EXPECT_TRUE(store().setAsideFiles().empty()) << bytes;
        EXPECT_EQ(readAll(userFile()), whole.left(bytes));
    };

    stillWriting(0);  // just truncated
    // The user's change meanwhile would replace the other program's file
    // with the pane's one key: refused and told, the file left to its writer.
    EXPECT_FALSE(store().setValue(kDomain, "mine", 2));
    EXPECT_EQ(readAll(userFile()), QByteArray());
    ASSERT_EQ(failures.told.size(), 1u);
    EXPECT_EQ(failures.told[0].cause, PreferenceStore::WriteFailure::Cause::Changing);
    EXPECT_EQ(failures.told[0].keys, QStringList{"mine"});

    scheduler().advance(PreferenceStore::settleQuietMs - 500);
    stillWriting(whole.size() / 3);
    scheduler().advance(PreferenceStore::settleQuietMs - 500);  // long since the first sight, not since the last change
    stillWriting(2 * whole.size() / 3);
    scheduler().advance(PreferenceStore::settleQuietMs - 500);
    EXPECT_TRUE(store().setAsideFiles().empty());

    writeFile(userFile(), whole);  // done; the store looks again on its own
    scheduler().advance(PreferenceStore::settleQuietMs);
    EXPECT_TRUE(changes.names.contains(PreferenceStore::defaultNotificationName(kDomain)));
    EXPECT_EQ(store().value(kDomain, "theirs"), QVariant(qlonglong(1)));
    EXPECT_TRUE(store().setValue(kDomain, "mine", 2));
    EXPECT_EQ(PreferenceStore(locations()).values(kDomain),
              (QVariantMap{{"theirs", qlonglong(1)}, {"words", QString(5000, u'w')}, {"mine", qlonglong(2)}}));
    EXPECT_TRUE(store().setAsideFiles().empty());
    EXPECT_EQ(filesIn(QFileInfo(userFile()).absolutePath()).filter(".corrupt-"), QStringList());
}

// Reading afresh (synchronize(), as a page does after its change was
// refused) while another program rewrites a file in place answers what was
// last read, never the defaults; the file whole again with its old bytes is
// no change. A file gone since the cache was dropped reads as gone.
TEST_F(PreferenceStoreTest, ReadingAfreshWhileAFileIsRewrittenInPlaceAnswersWhatWasLastRead) {
    ASSERT_TRUE(store().setValue(kDomain, "flag", true));
    const QByteArray bytes = readAll(userFile());
    Counter changes(services().distributedCenter());

    writeFile(userFile(), QByteArray());  // truncated, about to be written again
    EXPECT_FALSE(store().setValue(kDomain, "flag", false));
    store().synchronize(kDomain);
    EXPECT_EQ(store().value(kDomain, "flag"), QVariant(true));
    store().synchronize();
    EXPECT_EQ(store().value(kDomain, "flag"), QVariant(true));
    EXPECT_EQ(store().checkForOutsideChanges(), QStringList());

    writeFile(userFile(), bytes);
    EXPECT_EQ(store().checkForOutsideChanges(), QStringList());
    EXPECT_EQ(store().value(kDomain, "flag"), QVariant(true));
    EXPECT_TRUE(changes.names.isEmpty());

    store().synchronize(kDomain);
    ASSERT_TRUE(QFile::remove(userFile()));
    EXPECT_FALSE(store().value(kDomain, "flag").isValid());
    EXPECT_EQ(store().checkForOutsideChanges(), QStringList{kDomain});
}

// A file that stays broken is set aside once it has been unchanged for the
// quiet time on the store's one clock (the test's virtual time, as the pane's
// scheduler in use), whatever its own modification time says: a file broken
// long before the pane started waits the quiet time too.
TEST_F(PreferenceStoreTest, AFileThatStaysBrokenIsSetAsideOnceQuietLongEnough) {
    std::vector<PreferenceStore::SetAsideFile> told;
    store().setSetAsideObserver([&](const PreferenceStore::SetAsideFile& file) { told.push_back(file); });
    store().registerDefaults(kDomain, {{"k", "default"}});

    writeFile(userFile(), "<plist><dict><key>k</key>");
    EXPECT_EQ(store().value(kDomain, "k"), QVariant("default"));
    scheduler().advance(PreferenceStore::settleQuietMs - 1);
    EXPECT_TRUE(told.empty());
    scheduler().advance(1);  // looked at again by itself, unchanged: set aside and told
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].reason, PreferenceStore::SetAsideFile::Reason::Corrupt);
    EXPECT_EQ(readAll(told[0].keptAt), QByteArray("<plist><dict><key>k</key>"));
    EXPECT_FALSE(QFileInfo::exists(userFile()));
    EXPECT_TRUE(store().setValue(kDomain, "k", "mine"));

    // Broken and untouched for an hour by the wall clock: still the quiet
    // time on the store's clock before it goes.
    const QString old = userFile(kSecondDomain);
    writeFile(old, "garbage");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(store().hasValue(kSecondDomain, "k"));
    EXPECT_EQ(told.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(old));
    scheduler().advance(PreferenceStore::settleQuietMs);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].domain, kSecondDomain);
    store().setSetAsideObserver({});
}

// A writer that holds the domain's lock (a stuck program) holds the pane up
// only briefly: the write is refused, the old file kept, and told.
TEST_F(PreferenceStoreTest, AWriteWaitsOnlyBrieflyForALockAnotherWriterHolds) {
    ASSERT_TRUE(store().setValue(kDomain, "k", 1));
    const QByteArray before = readAll(userFile());
    // Another open file description of the lock file: excluded as another process is.
    const int held = ::open(QFile::encodeName(userFile() + ".lock").constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // The write runs on a thread of its own (with its own store and centre),
    // so a write that waits without end fails the test instead of hanging it.
    std::promise<bool> result;
    std::vector<PreferenceStore::WriteFailure> told;
    std::thread writer([&] {
        NotificationCenter center;
        PreferenceStore writing(locations(), &center, &center);
        FailureLog failures(writing);
        const bool written = writing.setValue(kDomain, "k", 2);
        told = failures.told;
        result.set_value(written);
    });
    std::future<bool> answer = result.get_future();
    const bool answered = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    ::close(held);  // lets a write that waits without end go on, so the thread ends either way
    writer.join();
    ASSERT_TRUE(answered) << "the write waited for the lock for more than 5 s";

    EXPECT_FALSE(answer.get());
    EXPECT_EQ(readAll(userFile()), before);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].cause, PreferenceStore::WriteFailure::Cause::Locked);
    EXPECT_EQ(told[0].problem, "another program holds the file's lock");
    EXPECT_EQ(told[0].keys, QStringList{"k"});

    FailureLog failures(store());
    EXPECT_TRUE(store().setValue(kDomain, "k", 2));  // once it lets go
    EXPECT_TRUE(failures.told.empty());
}

namespace {

// How many descriptors of this process have path open.
int descriptorsOpenOn(const QString& path) {
    int count = 0;
    const QByteArray target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char link[4096];
        const ssize_t n = ::readlink(("/proc/self/fd/" + fd.toLatin1()).constData(), link, sizeof link);
        if (n > 0 && QByteArray(link, n) == target) ++count;
    }
    return count;
}

} // namespace

// A burst of writes (a slider's steps) while another program holds the lock
// waits for it once, not once a step, and leaves nothing behind waiting for
// it; after a quiet spell a write waits again, and once the lock is free the
// write goes through.
TEST_F(PreferenceStoreTest, ABurstOfWritesWaitsForAHeldLockOnceAndLeavesNothingWaiting) {
    ASSERT_TRUE(store().setValue(kDomain, "k", 0));
    const QString lockFile = userFile() + ".lock";
    const int held = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    store().setLockWaitForTesting(50);  // how long is not what is tested: how often
    LogCapture log;
    const auto waits = [&] { return log.texts().filter("is locked by another program for more than").size(); };

    for (int step = 1; step <= 10; ++step) EXPECT_FALSE(store().setValue(kDomain, "k", step));
    EXPECT_EQ(waits(), 1);
    EXPECT_EQ(descriptorsOpenOn(lockFile), 1);  // the holder's alone
    scheduler().advance(PreferenceStore::lockBurstQuietMs - 1);
    EXPECT_FALSE(store().setValue(kDomain, "k", 11));  // still the burst
    EXPECT_EQ(waits(), 1);
    scheduler().advance(PreferenceStore::lockBurstQuietMs);
    EXPECT_FALSE(store().setValue(kDomain, "k", 12));
    EXPECT_EQ(waits(), 2);

    ::close(held);
    EXPECT_TRUE(store().setValue(kDomain, "k", 13));  // free at once: taken, the burst over
    EXPECT_EQ(PreferenceStore(locations()).value(kDomain, "k"), QVariant(qlonglong(13)));
    EXPECT_EQ(descriptorsOpenOn(lockFile), 0);
    store().setLockWaitForTesting(PreferenceStore::lockWaitMs);
}

// Not followed, not blocked on, never opened: a FIFO, a folder, a socket or a
// device where the file should be. The first read says so (which file, what
// is there), once; writes are refused as not a regular file and the thing is
// left as it is. Once a plain file is back, it reads.
TEST_F(PreferenceStoreTest, AFileThatIsNotARegularFileIsToldAtOnceNeverReadNorWrittenOver) {
    using Kind = PreferenceFileKind;
    QDir().mkpath(QFileInfo(userFile()).absolutePath());
    const struct {
        const char* domain;
        Kind kind;
        std::function<bool(const QString&)> make;
    } cases[] = {
        {"com.orvelle.fifo", Kind::Pipe, [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"com.orvelle.folder", Kind::Folder, [](const QString& p) { return QDir().mkpath(p); }},
        {"com.orvelle.socket", Kind::Socket, [](const QString& p) { return bindUnixSocket(p); }},
        {"com.orvelle.device", Kind::Device, [](const QString& p) { return QFile::link("/dev/null", p); }},
    };
    std::vector<PreferenceStore::SetAsideFile> told;
    store().setSetAsideObserver([&](const PreferenceStore::SetAsideFile& f) { told.push_back(f); });
    FailureLog failures(store());
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.domain);
        const QString file = userFile(c.domain);
        ASSERT_TRUE(c.make(file));
        told.clear();
        failures.told.clear();

        EXPECT_FALSE(store().hasValue(c.domain, "k"));  // answers at once
        EXPECT_FALSE(store().hasValue(c.domain, "k"));
        ASSERT_EQ(told.size(), 1u);  // once
        EXPECT_EQ(told[0].reason, PreferenceStore::SetAsideFile::Reason::Unreadable);
        EXPECT_EQ(told[0].domain, c.domain);
        EXPECT_EQ(told[0].file, file);
        EXPECT_EQ(told[0].keptAt, file);
        EXPECT_EQ(told[0].found, c.kind);
        EXPECT_TRUE(log.containsPrefix("BrivelPrefs: cannot read " + file + ": "));

        EXPECT_FALSE(store().setValue(c.domain, "k", 1));
        ASSERT_EQ(failures.told.size(), 1u);
        EXPECT_EQ(failures.told[0].cause, PreferenceStore::WriteFailure::Cause::NotARegularFile);
        EXPECT_EQ(failures.told[0].keys, QStringList{"k"});
        EXPECT_EQ(told.size(), 1u);
        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode));
    }
    // An observer set later hears of those still so.
    std::vector<QString> late;
    store().setSetAsideObserver([&](const PreferenceStore::SetAsideFile& f) { late.push_back(f.file); });
    EXPECT_EQ(late.size(), std::size(cases));
    // A plain file back in its place reads, and is no longer among them.
    QDir(userFile("com.orvelle.folder")).removeRecursively();
    writePlist(userFile("com.orvelle.folder"), {{"k", 5}});
    EXPECT_EQ(store().value("com.orvelle.folder", "k"), QVariant(qlonglong(5)));
    for (const auto& f : store().setAsideFiles()) EXPECT_NE(f.file, userFile("com.orvelle.folder"));
    store().setSetAsideObserver({});
}

// A folder where the lock file should be fails every write of its domain
// file, told with the lock file named; the folder is left alone.
TEST_F(PreferenceStoreTest, ALockFileThatIsNotAFileFailsWritesNamingIt) {
    ASSERT_TRUE(store().setValue(kDomain, "k", 1));
    const QString lockFile = userFile() + ".lock";
    ASSERT_TRUE(QFile::remove(lockFile));
    ASSERT_TRUE(QDir().mkpath(lockFile));
    FailureLog failures(store());
    EXPECT_FALSE(store().setValue(kDomain, "k", 2));
    ASSERT_EQ(failures.told.size(), 1u);
    EXPECT_EQ(failures.told[0].cause, PreferenceStore::WriteFailure::Cause::LockFileNotAFile);
    EXPECT_TRUE(failures.told[0].problem.contains(lockFile)) << failures.told[0].problem;
    EXPECT_TRUE(QFileInfo(lockFile).isDir());
    EXPECT_EQ(PreferenceStore(locations()).value(kDomain, "k"), QVariant(qlonglong(1)));
}

TEST_F(PreferenceStoreTest, ALockFileThatIsASymbolicLinkIsReplacedNeverFollowed) {
    const QString outside = root() + "/outside/made-by-the-pane";
    QDir().mkpath(root() + "/outside");
    QDir().mkpath(QFileInfo(userFile()).absolutePath());
    ASSERT_TRUE(QFile::link(outside, userFile() + ".lock"));

    EXPECT_TRUE(store().setValue(kDomain, "k", 1));
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo(userFile() + ".lock").isSymLink());
    EXPECT_EQ(PreferenceStore(locations()).value(kDomain, "k"), QVariant(qlonglong(1)));
}

// What a killed writer leaves (".<file>.XXXXXX") goes with the next write of
// that file; nothing else in the folder is touched.
TEST_F(PreferenceStoreTest, TemporaryFilesLeftByAWriterThatDiedAreRemovedOnTheNextWrite) {
    const QString folder = QFileInfo(userFile()).absolutePath();
    writeFile(folder + "/.com.orvelle.test.plist.Ab3xYz", "<plist><dict><key>half");
    writeFile(folder + "/.com.orvelle.test.plist.q1W2e3", "");
    writeFile(folder + "/.com.orvelle.second.plist.Ab3xYz", "another file's: its own write removes it");
    writeFile(folder + "/.com.orvelle.test.plist.notmine", "not a temporary name");
    writeFile(folder + "/com.orvelle.test.plist.corrupt-20240101T000000Z", "kept aside");

    EXPECT_TRUE(store().setValue(kDomain, "k", 1));
    EXPECT_EQ(filesIn(folder), (QStringList{".com.orvelle.second.plist.Ab3xYz", ".com.orvelle.test.plist.notmine",
                                            "com.orvelle.test.plist", "com.orvelle.test.plist.corrupt-20240101T000000Z",
                                            "com.orvelle.test.plist.lock"}));
}

TEST_F(PreferenceStoreTest, ABinaryPropertyListIsReadAndWrittenBackAsXml) {
    // {"speed": 0.5, "name": "é", "on": true, "count": 3}, as standard tools write it.
    const QByteArray binary = QByteArray::fromHex(
        "62706c6973743030d4010203040506070855636f756e74546e616d65526f6e55737065656410036100e909233fe000000000"
        "00000811171c1f25272a2b0000000000000101000000000000000900000000000000000000000000000034");
    ASSERT_TRUE(PropertyList::isBinary(binary));
    writeFile(userFile(), binary);

    EXPECT_EQ(store().values(kDomain),
              (QVariantMap{{"name", QStringLiteral("é")}, {"count", qlonglong(3)}, {"on", true}, {"speed", 0.5}}));
    EXPECT_TRUE(store().setValue(kDomain, "added", 1));
    EXPECT_TRUE(store().setAsideFiles().empty());
    EXPECT_TRUE(readAll(userFile()).startsWith("<?xml"));
    EXPECT_EQ(PreferenceStore(locations()).values(kDomain).keys(), (QStringList{"added", "count", "name", "on", "speed"}));

    // One the reader refuses is set aside as any corrupt file.
    writeFile(userFile(), binary.left(binary.size() - 40));
    EXPECT_TRUE(store().hasValue(kDomain, "on"));  // as last read while it may still be being written
    letTheQuietTimePass();
    EXPECT_FALSE(store().hasValue(kDomain, "on"));
    ASSERT_EQ(store().setAsideFiles().size(), 1u);
    EXPECT_EQ(readAll(store().setAsideFiles()[0].keptAt), binary.left(binary.size() - 40));
}

// A failed write keeps the old file and is told with its cause, once: the
// same failure on the next writes says nothing new, another cause is told
// again, and so is the same one after a write that succeeded.
TEST_F(PreferenceStoreTest, AFailedWriteIsToldOncePerCauseWithTheKeysNotSaved) {
    using Cause = PreferenceStore::WriteFailure::Cause;
    ASSERT_TRUE(store().setValue(kDomain, "speed", 1));
    const QByteArray before = readAll(userFile());
    FailureLog failures(store());
    int error = 0;
    store().setWriteErrorForTesting([&](const QString&) { return error; });
    LogCapture log;

    const struct {
        int error;
        Cause cause;
        std::size_t toldAfter;
    } steps[] = {
        {ENOSPC, Cause::DiskFull, 1},  {ENOSPC, Cause::DiskFull, 1},    // told once
        {EDQUOT, Cause::DiskFull, 1},  {EROFS, Cause::NotWritable, 2},  // a new cause
        {EACCES, Cause::NotWritable, 2}, {EIO, Cause::Other, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::strerror(step.error));
        error = step.error;
        EXPECT_FALSE(store().setValue(kDomain, "speed", 2));
        EXPECT_EQ(readAll(userFile()), before);
        EXPECT_EQ(store().value(kDomain, "speed"), QVariant(qlonglong(1)));
        ASSERT_EQ(failures.told.size(), step.toldAfter);
        EXPECT_EQ(failures.told.back().domain, kDomain);
        EXPECT_EQ(failures.told.back().file, userFile());
        EXPECT_EQ(failures.told.back().keys, QStringList{"speed"});
    }
    EXPECT_EQ(failures.told[0].cause, Cause::DiskFull);
    EXPECT_EQ(failures.told[1].cause, Cause::NotWritable);
    EXPECT_EQ(failures.told[2].cause, Cause::Other);
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: cannot write " + userFile()));
    EXPECT_TRUE(filesIn(QFileInfo(userFile()).absolutePath()).filter(".com.orvelle.test.plist.").isEmpty());

    // The next write that succeeds ends what was told, once.
    std::vector<PreferenceStore::WriteFailure> over;
    store().setWriteRecoveryObserver([&](const PreferenceStore::WriteFailure& f) { over.push_back(f); });
    error = 0;
    EXPECT_TRUE(store().setValue(kDomain, "speed", 2));
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].file, userFile());
    EXPECT_EQ(over[0].cause, Cause::Other);
    EXPECT_TRUE(store().setValue(kDomain, "speed", 4));
    EXPECT_EQ(over.size(), 1u);
    store().setWriteRecoveryObserver({});
    error = ENOSPC;
    EXPECT_FALSE(store().setValue(kDomain, "speed", 3));
    ASSERT_EQ(failures.told.size(), 4u);
    EXPECT_EQ(failures.told[3].cause, Cause::DiskFull);

    // A write group tells its failed file on the committing thread, with its keys.
    error = ENOSPC;
    failures.told.clear();
    {
        PreferenceStore::WriteGroup group(store());
        EXPECT_TRUE(store().setValue(kSecondDomain, "a", 1));
        EXPECT_TRUE(store().setValue(kSecondDomain, "b", 1));
        EXPECT_EQ(group.commit(), QStringList{kSecondDomain});
    }
    ASSERT_EQ(failures.told.size(), 1u);
    EXPECT_EQ(failures.told[0].keys, (QStringList{"a", "b"}));
    store().setWriteErrorForTesting({});
}

// A write-back (a page storing what it has just read) that is refused ends
// the attempt: logged and counted, never told as the user's change, and not
// tried again, so a page that reads again after a refusal cannot loop, until
// the user writes to the file or another writer changes it.
TEST_F(PreferenceStoreTest, ARefusedWriteBackIsNotTriedAgainUntilTheUserWritesOrTheFileChanges) {
    ASSERT_TRUE(store().setValue(kDomain, "speed", 1));
    FailureLog failures(store());
    int attempts = 0;
    int error = ENOSPC;
    store().setWriteErrorForTesting([&](const QString&) {
        ++attempts;
        return error;
    });
    const auto writeBack = [&](const QString& key, int value) {
        const PreferenceStore::WriteBack writingBack;
        return store().setValue(kDomain, key, value);
    };
    const quint64 refused = store().refusedWriteCount();
    EXPECT_FALSE(writeBack("speed", 2));
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(store().refusedWriteCount(), refused + 1);
    EXPECT_TRUE(failures.told.empty());
    // Not tried again: nothing written, nothing refused, the caller shows what it read.
    EXPECT_TRUE(writeBack("speed", 2));
    EXPECT_TRUE(writeBack("other", 3));
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(store().refusedWriteCount(), refused + 1);
    EXPECT_EQ(store().value(kDomain, "speed"), QVariant(qlonglong(1)));

    // The user's change is tried, and told when refused; write-backs are tried again after it.
    EXPECT_FALSE(store().setValue(kDomain, "speed", 4));
    EXPECT_EQ(attempts, 2);
    ASSERT_EQ(failures.told.size(), 1u);
    EXPECT_EQ(failures.told[0].keys, QStringList{"speed"});
    EXPECT_FALSE(writeBack("speed", 2));
    EXPECT_EQ(attempts, 3);
    EXPECT_TRUE(writeBack("speed", 2));
    EXPECT_EQ(attempts, 3);

    // Another writer's change lets them be tried again too.
    NotificationCenter elsewhere;
    PreferenceStore other(locations(), &elsewhere, &elsewhere);
    ASSERT_TRUE(other.setValue(kDomain, "theirs", "new"));
    EXPECT_EQ(store().checkForOutsideChanges(), QStringList{kDomain});
    error = 0;
    EXPECT_TRUE(writeBack("speed", 2));
    EXPECT_EQ(attempts, 4);
    EXPECT_EQ(store().value(kDomain, "speed"), QVariant(qlonglong(2)));
    EXPECT_EQ(failures.told.size(), 1u);
    store().setWriteErrorForTesting({});
}

// Another program that does not take the lock may put its own file in place
// (a new file renamed over the name, a folder of settings put back) while a
// write is under way, after the write read the file: the write replaces the
// file only while it still is the file it read, else reads it again, keeps
// what it holds and writes its own keys into it. A file changed again by
// then is left as the other program made it, and the write refused and told.
TEST_F(PreferenceStoreTest, AWriteReplacesOnlyTheFileItReadAndKeepsWhatAnotherProgramPutThere) {
    const QString folder = QFileInfo(userFile()).absolutePath();
    ASSERT_TRUE(store().setValue(kDomain, "mine", 1));
    // The folder moved away and made again, empty.
    ASSERT_TRUE(QDir().rename(folder, folder + ".old"));
    ASSERT_TRUE(QDir().mkpath(folder));
    int puts = 0, putsWanted = 0;
    store().setWriteErrorForTesting([&](const QString& path) {
        if (puts < putsWanted) {  // as another program writes: its own file, renamed over the name
            ++puts;
            writePlist(folder + "/theirs.tmp", {{"keepMe", "restored"}, {"other", puts}});
            EXPECT_EQ(::rename(QFile::encodeName(folder + "/theirs.tmp").constData(), QFile::encodeName(path).constData()), 0);
        }
        return 0;
    });
    const auto onDisk = [&] { return PreferenceStore(locations()).values(kDomain); };
    const struct {
        const char* name;
        std::function<bool()> write;
    } writes[] = {
        {"one key", [&] { return store().setValue(kDomain, "mine", 2); }},
        {"a grouped update", [&] { return store().update(kDomain, [](QVariantMap& values) { values.insert("mine", 2); }); }},
        {"a write-back", [&] {
             const PreferenceStore::WriteBack writingBack;
             return store().setValue(kDomain, "mine", 2);
         }},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        ASSERT_TRUE(QFile::remove(userFile()) || !QFileInfo::exists(userFile()));
        store().checkForOutsideChanges();
        puts = 0;
        putsWanted = 1;
        EXPECT_TRUE(write.write());
        EXPECT_EQ(puts, 1);
        EXPECT_EQ(onDisk(), (QVariantMap{{"keepMe", "restored"}, {"other", qlonglong(1)}, {"mine", qlonglong(2)}}));
        EXPECT_EQ(store().value(kDomain, "keepMe"), QVariant("restored"));
    }

    // Changed again while written once more: refused, told, their file kept.
    FailureLog failures(store());
    puts = 0;
    putsWanted = 2;
    EXPECT_FALSE(store().setValue(kDomain, "mine", 3));
    EXPECT_EQ(puts, 2);
    EXPECT_EQ(onDisk(), (QVariantMap{{"keepMe", "restored"}, {"other", qlonglong(2)}}));
    ASSERT_EQ(failures.told.size(), 1u);
    EXPECT_EQ(failures.told[0].cause, PreferenceStore::WriteFailure::Cause::Changing);
    EXPECT_EQ(failures.told[0].keys, QStringList{"mine"});
    store().setWriteErrorForTesting({});
    EXPECT_TRUE(store().setValue(kDomain, "mine", 3));
    EXPECT_EQ(onDisk(), (QVariantMap{{"keepMe", "restored"}, {"other", qlonglong(2)}, {"mine", qlonglong(3)}}));
}

// What a write leaves in the cache is the file it read or made, never
// whatever lies under the name by the time it is done: a folder of settings
// put back in place of the whole folder just then (its file renamed in)
// is read as it is, and the next write merges into it, keeping its keys.
TEST_F(PreferenceStoreTest, AWriteMergesIntoTheFileAsItIsNowAfterTheFolderIsReplaced) {
    const QString folder = QFileInfo(userFile()).absolutePath();
    const QVariantMap theirs{{"hoverTextEnabled", false}, {"keepMe", "restored"}, {"other", 1}};
    const auto replaceFolder = [&] {
        ASSERT_TRUE(QDir().rename(folder, folder + ".old"));
        ASSERT_TRUE(QDir().mkpath(folder));
        writePlist(folder + "/theirs.tmp", theirs);
        ASSERT_EQ(::rename(QFile::encodeName(folder + "/theirs.tmp").constData(), QFile::encodeName(userFile()).constData()), 0);
    };
    int replacesWanted = 0;
    store().setRenamedForTesting([&](const QString&) {
        if (std::exchange(replacesWanted, 0) > 0) replaceFolder();
    });
    const auto onDisk = [&] { return PreferenceStore(locations()).values(kDomain); };
    const struct {
        const char* name;
        std::function<bool()> write;
    } writes[] = {
        {"just after a write lands", [&] {
             replacesWanted = 1;
             return store().setValue(kDomain, "hoverTypingEnabled", false);
         }},
        {"under the lock of a write that changes nothing", [&] {
             return store().update(kDomain, "hoverTextEnabled", [&](const QVariant& stored) {
                 replaceFolder();
                 return stored;
             });
         }},
        {"under the lock of a grouped update that changes nothing",
         [&] { return store().update(kDomain, [&](QVariantMap&) { replaceFolder(); }); }},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        QDir(folder + ".old").removeRecursively();
        writePlist(userFile(), {{"hoverTextEnabled", true}, {"keepMe", "kept"}});
        ASSERT_EQ(store().value(kDomain, "keepMe"), QVariant("kept"));

        EXPECT_TRUE(write.write());
        EXPECT_EQ(store().value(kDomain, "keepMe"), QVariant("restored"));
        EXPECT_EQ(store().value(kDomain, "hoverTextEnabled"), QVariant(false));
        EXPECT_TRUE(store().setValue(kDomain, "hoverColorEnabled", true));
        EXPECT_EQ(onDisk(), (QVariantMap{{"hoverTextEnabled", false}, {"keepMe", "restored"}, {"other", qlonglong(1)},
                                         {"hoverColorEnabled", true}}));
    }
    store().setRenamedForTesting({});
}

// A key the user changed through a control is told with the name the
// control shows, however it was written (one key, a grouped update, a write
// group committed after the control's change), and keeps it as more keys
// join the failure; a key written otherwise has none.
TEST_F(PreferenceStoreTest, AFailedWriteNamesEachKeyAsTheControlTheUserChangedShowsIt) {
    FailureLog failures(store());
    store().setWriteErrorForTesting([](const QString&) { return ENOSPC; });
    const auto asUser = [](const QString& name, const std::function<void()>& write) {
        const PreferenceStore::UserChange change(name);
        write();
    };
    asUser("Reduce motion", [&] { EXPECT_FALSE(store().setValue(kDomain, "reduceMotion", true)); });
    asUser("Cursor", [&] {
        EXPECT_FALSE(store().update(kDomain, [](QVariantMap& values) {
            values.insert("cursorSize", 2);
            values.insert("cursorShake", false);
        }));
    });
    EXPECT_FALSE(store().setValue(kDomain, "written", 1));
    {
        PreferenceStore::WriteGroup group(store());
        asUser("Captions", [&] { EXPECT_TRUE(store().setValue(kSecondDomain, "style", "large")); });
        EXPECT_EQ(group.commit(), QStringList{kSecondDomain});
    }
    ASSERT_EQ(failures.told.size(), 4u);
    const QMap<QString, QString> named{
        {"reduceMotion", "Reduce motion"}, {"cursorSize", "Cursor"}, {"cursorShake", "Cursor"}};
    EXPECT_EQ(failures.told[0].shownNames, (QMap<QString, QString>{{"reduceMotion", "Reduce motion"}}));
    EXPECT_EQ(failures.told[2].keys, (QStringList{"reduceMotion", "cursorShake", "cursorSize", "written"}));
    EXPECT_EQ(failures.told[2].shownNames, named);
    EXPECT_EQ(failures.told[3].shownNames, (QMap<QString, QString>{{"style", "Captions"}}));
    store().setWriteErrorForTesting({});
}

// A file that cannot be replaced in a folder that took the temporary file
// (immutable: EPERM) is told as the file, not the folder. The same cause for
// another key is told again, with the keys told before (none of them saved).
TEST_F(PreferenceStoreTest, AFailedWriteNamesWhatRefusedItAndEachKeyNotSaved) {
    using Cause = PreferenceStore::WriteFailure::Cause;
    ASSERT_TRUE(store().setValue(kDomain, "speed", 1));
    const QByteArray before = readAll(userFile());
    FailureLog failures(store());
    store().setRenameErrorForTesting([](const QString&) { return EPERM; });
    EXPECT_FALSE(store().setValue(kDomain, "speed", 2));
    EXPECT_FALSE(store().setValue(kDomain, "speed", 3));
    EXPECT_FALSE(store().setValue(kDomain, "pitch", 3));
    EXPECT_FALSE(store().setValue(kDomain, "speed", 4));
    EXPECT_EQ(readAll(userFile()), before);
    EXPECT_TRUE(filesIn(QFileInfo(userFile()).absolutePath()).filter(".com.orvelle.test.plist.").isEmpty());
    ASSERT_EQ(failures.told.size(), 2u);
    EXPECT_EQ(failures.told[0].cause, Cause::FileProtected);
    EXPECT_EQ(failures.told[0].keys, QStringList{"speed"});
    EXPECT_EQ(failures.told[1].cause, Cause::FileProtected);
    EXPECT_EQ(failures.told[1].keys, (QStringList{"speed", "pitch"}));
    store().setRenameErrorForTesting({});
    EXPECT_TRUE(store().setValue(kDomain, "speed", 5));
}

// Changes another writer makes are announced by the check a folder watcher
// runs: the domain's notice and the one its settings listen for, each once,
// with the keys that changed. What this store wrote itself is no news.
TEST_F(PreferenceStoreTest, ChangesMadeByAnotherWriterAreAnnouncedByTheCheck) {
    ASSERT_TRUE(store().setValue(kDomain, "mine", 1, PreferenceScope::User, "com.orvelle.test.mineChanged"));
    store().announceChangesWith(kDomain, "theirs", "com.orvelle.test.theirsChanged", PreferenceCenter::SystemWide);
    EXPECT_FALSE(store().hasValue(kDomain, "theirs"));
    QList<Notification> distributed, systemWide;
    services().distributedCenter().addObserver(this, {}, [&](const Notification& n) { distributed << n; });
    services().systemCenter().addObserver(this, {}, [&](const Notification& n) { systemWide << n; });

    EXPECT_TRUE(store().checkForOutsideChanges().isEmpty());
    EXPECT_TRUE(store().setValue(kDomain, "mine", 2, PreferenceScope::User, "com.orvelle.test.mineChanged"));
    distributed.clear();
    EXPECT_TRUE(store().checkForOutsideChanges().isEmpty());  // its own write
    EXPECT_TRUE(distributed.isEmpty());

    // Replaced by another program: a temporary file and a rename.
    NotificationCenter elsewhere;
    PreferenceStore other(locations(), &elsewhere, &elsewhere);
    ASSERT_TRUE(other.setValue(kDomain, "theirs", "new"));
    ASSERT_TRUE(other.setValue(kDomain, "mine", 5));
    EXPECT_EQ(store().checkForOutsideChanges(), QStringList{kDomain});
    ASSERT_EQ(distributed.size(), 2);
    EXPECT_EQ(distributed[0].name, "com.orvelle.test.changed");
    EXPECT_EQ(distributed[0].userInfo.value(PreferenceStore::changedKeysInfoKey).toStringList(),
              (QStringList{"mine", "theirs"}));
    EXPECT_TRUE(distributed[0].fromOtherProcess);
    EXPECT_EQ(distributed[1].name, "com.orvelle.test.mineChanged");
    ASSERT_EQ(systemWide.size(), 1);
    EXPECT_EQ(systemWide[0].name, "com.orvelle.test.theirsChanged");
    EXPECT_EQ(store().value(kDomain, "theirs"), QVariant("new"));
    EXPECT_TRUE(store().checkForOutsideChanges().isEmpty());  // told once

    // Read (or even written over) before the check comes: still announced.
    ASSERT_TRUE(other.setValue(kDomain, "theirs", "newer"));
    EXPECT_EQ(store().value(kDomain, "theirs"), QVariant("newer"));
    EXPECT_TRUE(store().setValue(kDomain, "mine", 6));
    distributed.clear();
    EXPECT_EQ(store().checkForOutsideChanges(), QStringList{kDomain});
    ASSERT_FALSE(distributed.isEmpty());
    EXPECT_EQ(distributed[0].userInfo.value(PreferenceStore::changedKeysInfoKey).toStringList(), QStringList{"theirs"});

    // A forced value an administrator changes is news too.
    forceValues(services(), kDomain, {{"mine", 9}});
    EXPECT_EQ(store().value(kDomain, "mine"), QVariant(qlonglong(9)));
    distributed.clear();
    EXPECT_EQ(store().checkForOutsideChanges(), QStringList{kDomain});
    services().distributedCenter().removeObserver(this);
    services().systemCenter().removeObserver(this);
}

TEST_F(PreferenceStoreTest, TheFolderWatcherWatchesEveryPreferenceFolderAndChecksOnTheMainQueue) {
    QDir().mkpath(services().paths().preferenceHome + "/Preferences/ByHost");
    QDir().mkpath(services().paths().systemRoot + "/etc/brivel/Preferences");
    ASSERT_TRUE(store().setValue("com.example.notes", "k", 1, PreferenceScope::Container));
    PreferenceFolderWatcher watcher(store(), scheduler());
    const QString prefs = services().paths().preferenceHome + "/Preferences";
    const QString container = QFileInfo(store().filePath("com.example.notes", PreferenceScope::Container)).absolutePath();
    for (const QString& path : {prefs, prefs + "/ByHost", services().paths().managedRoot,
                                services().paths().systemRoot + "/etc/brivel/Preferences", container,
                                store().filePath("com.example.notes", PreferenceScope::Container)})
        EXPECT_TRUE(watcher.watchedPaths().contains(path)) << path.toStdString();

    int posts = 0;
    services().distributedCenter().addObserver(this, "com.example.notes.changed", [&](const Notification&) { ++posts; });
    NotificationCenter elsewhere;
    PreferenceStore(locations(), &elsewhere, &elsewhere).setValue("com.example.notes", "k", 2, PreferenceScope::Container);
    watcher.changed();
    watcher.changed();  // one check for a burst
    EXPECT_EQ(posts, 0);
    scheduler().runUntilIdle();
    EXPECT_EQ(posts, 1);
    services().distributedCenter().removeObserver(this);
}

// This store's own write of another key, which reads the file anew, has
// another writer's change it finds announced on the next main-queue turn,
// with no watcher to see it.
TEST_F(PreferenceStoreTest, AWriteThatFindsAnotherWritersChangeHasItAnnounced) {
    ASSERT_TRUE(store().setValue(kDomain, "theirs", true));
    ASSERT_TRUE(store().setValue(kDomain, "mine", 1));
    QList<QStringList> announced;
    services().distributedCenter().addObserver(this, PreferenceStore::defaultNotificationName(kDomain),
                                               [&](const Notification& n) {
                                                   if (n.fromOtherProcess)
                                                       announced << n.userInfo.value(PreferenceStore::changedKeysInfoKey).toStringList();
                                               });
    NotificationCenter elsewhere;
    PreferenceStore other(locations(), &elsewhere, &elsewhere);

    ASSERT_TRUE(other.setValue(kDomain, "theirs", false));
    ASSERT_TRUE(store().setValue(kDomain, "mine", 2));  // finds the file changed
    EXPECT_TRUE(announced.isEmpty());                  // not during the write
    scheduler().runUntilIdle();
    EXPECT_EQ(announced, QList<QStringList>{QStringList{"theirs"}});
    ASSERT_TRUE(store().setValue(kDomain, "mine", 3));
    scheduler().runUntilIdle();
    EXPECT_EQ(announced.size(), 1);  // told once
    services().distributedCenter().removeObserver(this);
}

// A watcher destroyed while its check and its new watch wait on the main
// queue: neither runs, and a file read later is no concern of it.
TEST_F(PreferenceStoreTest, AWatcherGoneBeforeItsQueuedWorkRunsDoesNothing) {
    ASSERT_TRUE(store().setValue(kDomain, "k", 1));
    auto watcher = std::make_unique<PreferenceFolderWatcher>(store(), scheduler());
    scheduler().runUntilIdle();
    int posts = 0;
    services().distributedCenter().addObserver(this, PreferenceStore::defaultNotificationName(kDomain),
                                               [&](const Notification&) { ++posts; });
    NotificationCenter elsewhere;
    ASSERT_TRUE(PreferenceStore(locations(), &elsewhere, &elsewhere).setValue(kDomain, "k", 2));
    watcher->changed();
    EXPECT_EQ(store().value("com.orvelle.other", "k"), QVariant());  // a file known anew: its watch is queued
    watcher.reset();
    scheduler().runUntilIdle();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(store().value("com.orvelle.third", "k"), QVariant());
    scheduler().runUntilIdle();
    EXPECT_EQ(store().checkForOutsideChanges(), QStringList{kDomain});
    EXPECT_EQ(posts, 1);
    services().distributedCenter().removeObserver(this);
}

// The Preferences folder renamed away and made anew, a file written there by
// temporary file and rename: the watcher sees it through the folder above,
// and from then on watches the new folder, not the old one under its old name.
TEST_F(PreferenceStoreTest, TheFolderWatcherFollowsAFolderReplacedUnderItsName) {
    ASSERT_TRUE(store().setValue(kDomain, "on", true));
    PreferenceFolderWatcher watcher(store(), scheduler());
    scheduler().runUntilIdle();
    QVariant seen;
    services().distributedCenter().addObserver(this, PreferenceStore::defaultNotificationName(kDomain),
                                               [&](const Notification&) { seen = store().value(kDomain, "on"); });
    NotificationCenter elsewhere;
    PreferenceStore other(locations(), &elsewhere, &elsewhere);

    const QString prefs = QFileInfo(userFile()).absolutePath();
    ASSERT_TRUE(QDir().rename(prefs, prefs + ".old"));
    ASSERT_TRUE(QDir().mkpath(prefs));
    ASSERT_TRUE(other.setValue(kDomain, "on", false));
    EXPECT_TRUE(waitOnEventLoop([&] { return seen == QVariant(false); }, 5000, &scheduler()));

    ASSERT_TRUE(other.setValue(kDomain, "on", true));  // in the new folder
    EXPECT_TRUE(waitOnEventLoop([&] { return seen == QVariant(true); }, 5000, &scheduler()));
    services().distributedCenter().removeObserver(this);
}

// ---- read passes

// A pass (one render of a page) reads one state of each file: another
// writer's change, stored or forced, shows from the first read after it,
// while this store's own writes show at once. Writes never rely on what the
// pass read: one made in the pass keeps what the other writer stored.
TEST_F(PreferenceStoreTest, AReadPassLooksAtEachFileOnceAndWritesInItLoseNothing) {
    ASSERT_TRUE(store().setValue(kDomain, "theirs", 1));
    NotificationCenter elsewhere;
    PreferenceStore other(locations(), &elsewhere, &elsewhere);
    {
        const PreferenceStore::ReadPass pass;
        EXPECT_EQ(store().value(kDomain, "theirs"), QVariant(qlonglong(1)));
        EXPECT_FALSE(store().isForced(kDomain, "theirs"));
        ASSERT_TRUE(other.setValue(kDomain, "theirs", 2));
        writePlist(managedFile(), {{"theirs", 9}});
        {
            const PreferenceStore::ReadPass inner;   // joins the open pass
        }
        EXPECT_EQ(store().value(kDomain, "theirs"), QVariant(qlonglong(1)));
        EXPECT_FALSE(store().isForced(kDomain, "theirs"));
        EXPECT_EQ(store().values(kDomain), (QVariantMap{{"theirs", qlonglong(1)}}));

        // Its own write, based on the file as it is, keeps the other writer's value.
        EXPECT_TRUE(store().setValue(kDomain, "mine", 3));
        EXPECT_EQ(store().value(kDomain, "mine"), QVariant(qlonglong(3)));
    }
    EXPECT_EQ(store().isForced(kDomain, "theirs"), true);
    EXPECT_EQ(store().value(kDomain, "theirs"), QVariant(qlonglong(9)));
    EXPECT_EQ(store().storedValue(kDomain, "theirs"), QVariant(qlonglong(9)));
    QFile::remove(managedFile());
    EXPECT_EQ(store().value(kDomain, "theirs"), QVariant(qlonglong(2)));
    EXPECT_EQ(PreferenceStore(locations()).values(kDomain),
              (QVariantMap{{"theirs", qlonglong(2)}, {"mine", qlonglong(3)}}));
}
