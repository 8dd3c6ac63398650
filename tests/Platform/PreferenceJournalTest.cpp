#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceJournal.h"
#include "Platform/PreferenceStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using namespace Platform;

namespace {

class PreferenceJournalTest : public ServicesTest {
protected:
    PreferenceStore& store() { return services().preferences(); }
    QByteArray bytesOf(const QString& domain) {
        QFile file(store().filePath(domain));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists(const QString& domain) { return QFile::exists(store().filePath(domain)); }
};

} // namespace

// What a journal saw written goes back byte for byte: a file written in
// another program's form comes back in it, a file that was not there goes,
// a key that was absent is absent again; a write group's writes count too.
TEST_F(PreferenceJournalTest, RestorePutsEveryFileWrittenBackByteForByte) {
    const QByteArray foreign =
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>Kept</key><integer>1</integer>"
        "<key>Changed</key><string>old</string></dict></plist>\n";
    {
        QFile file(store().filePath("com.example.foreign"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(foreign);
    }
    store().setValue("com.example.kept", "Untouched", 3);
    const QByteArray kept = bytesOf("com.example.kept");

    PreferenceJournal journal(store());
    store().setValue("com.example.foreign", "Changed", "new");
    store().setValue("com.example.foreign", "Added", true);
    store().remove("com.example.foreign", "Kept");
    store().setValue("com.example.fresh", "Made", 1.5);
    {
        PreferenceStore::WriteGroup group(store());
        store().setValue("com.example.kept", "Grouped", "x");
    }
    ASSERT_NE(bytesOf("com.example.foreign"), foreign);
    ASSERT_TRUE(exists("com.example.fresh"));

    const QStringList domains = journal.restore();
    EXPECT_EQ(bytesOf("com.example.foreign"), foreign);
    EXPECT_FALSE(exists("com.example.fresh"));
    EXPECT_EQ(bytesOf("com.example.kept"), kept);
    EXPECT_FALSE(store().value("com.example.foreign", "Added").isValid());
    EXPECT_EQ(store().value("com.example.foreign", "Changed"), QVariant("old"));
    EXPECT_EQ(domains.size(), 3);

    // Closed: later writes stay, and a second restore does nothing.
    store().setValue("com.example.fresh", "Made", 2.5);
    EXPECT_TRUE(journal.restore().isEmpty());
    EXPECT_EQ(store().value("com.example.fresh", "Made"), QVariant(2.5));
}

// Another writer's change of a key the journal did not write survives the
// restore; the keys it did write go back, and the restore is announced
// with them, under the domain's notice and the one they were written with.
TEST_F(PreferenceJournalTest, RestoreKeepsOtherWritersKeysAndAnnouncesTheKeysPutBack) {
    store().setValue("com.example.shared", "Mine", 1);
    PreferenceJournal journal(store());
    store().setValue("com.example.shared", "Mine", 2, PreferenceScope::User, "com.example.mineChanged");
    store().setValue("com.example.shared", "New", 5);
    // Another writer, meanwhile.
    PreferenceStore elsewhere({services().paths().preferenceHome, services().paths().managedRoot,
                               services().paths().containerHome, PreferenceStore::thisHostId()});
    elsewhere.setValue("com.example.shared", "Theirs", "t");

    QStringList heard;
    QVariantMap info;
    const Subscription domainNotice = services().distributedCenter().observe(
        PreferenceStore::defaultNotificationName("com.example.shared"), [&](const Notification& n) {
            heard << n.name;
            info = n.userInfo;
        });
    const Subscription keyNotice = services().distributedCenter().observe(
        "com.example.mineChanged", [&](const Notification& n) { heard << n.name; });
    journal.restore();
    EXPECT_EQ(store().value("com.example.shared", "Mine"), QVariant(1));
    EXPECT_FALSE(store().value("com.example.shared", "New").isValid());
    EXPECT_EQ(store().value("com.example.shared", "Theirs"), QVariant("t"));
    EXPECT_EQ(heard, (QStringList{PreferenceStore::defaultNotificationName("com.example.shared"), "com.example.mineChanged"}));
    QStringList keys = info.value(PreferenceStore::changedKeysInfoKey).toStringList();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Mine", "New"}));
}

// Journals nest: the inner one's restore takes back its own writes only,
// and the outer one's takes back everything since it opened.
TEST_F(PreferenceJournalTest, AnInnerJournalRestoresItsOwnWritesAndTheOuterOneAll) {
    PreferenceJournal outer(store());
    store().setValue("com.example.nested", "Outer", 1);
    const QByteArray afterOuter = bytesOf("com.example.nested");
    {
        PreferenceJournal inner(store());
        store().setValue("com.example.nested", "Inner", 2);
        inner.restore();
        EXPECT_EQ(bytesOf("com.example.nested"), afterOuter);
    }
    {
        PreferenceJournal kept(store());
        store().setValue("com.example.nested", "Kept", 3);
    }  // closed without restore: kept
    EXPECT_EQ(store().value("com.example.nested", "Kept"), QVariant(3));
    outer.restore();
    EXPECT_FALSE(exists("com.example.nested"));
}

// A key another writer changed while the journal was open keeps their value:
// changed after the store's last write of it, or between two of its writes
// (the later one built on theirs, as a dictionary's merge is). A key only
// this store wrote goes back.
TEST_F(PreferenceJournalTest, RestoreLeavesAKeyAnotherWriterChangedWhileItWasOpen) {
    store().setValue("com.example.shared", "After", 1);
    store().setValue("com.example.shared", "Between", QVariantMap{{"Mine", 1}, {"Theirs", 1}});
    store().setValue("com.example.shared", "Ours", 1);
    PreferenceStore elsewhere({services().paths().preferenceHome, services().paths().managedRoot,
                               services().paths().containerHome, PreferenceStore::thisHostId()});
    PreferenceJournal journal(store());
    store().setValue("com.example.shared", "After", 2);
    store().setValue("com.example.shared", "Ours", 2);
    store().setValue("com.example.shared", "Between", QVariantMap{{"Mine", 2}, {"Theirs", 1}});
    elsewhere.setValue("com.example.shared", "Between", QVariantMap{{"Mine", 2}, {"Theirs", 3}});
    store().update("com.example.shared", "Between", [](const QVariant& now) {
        QVariantMap merged = now.toMap();
        merged.insert("Mine", 4);
        return QVariant(merged);
    });
    elsewhere.setValue("com.example.shared", "After", 5);

    journal.restore();
    EXPECT_EQ(store().value("com.example.shared", "After"), QVariant(5));
    EXPECT_EQ(store().value("com.example.shared", "Between"), QVariant(QVariantMap{{"Mine", 4}, {"Theirs", 3}}));
    EXPECT_EQ(store().value("com.example.shared", "Ours"), QVariant(1));
}
