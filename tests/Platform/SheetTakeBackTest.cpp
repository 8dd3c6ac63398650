#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVSheetTakeBack.h"

#include <gtest/gtest.h>

#include "Support/PreferenceWriters.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

// A sheet's take-back: what a sheet's Cancel puts back is its own writes,
// each only while the key still holds what the sheet stored.

namespace {

constexpr char kTakeBackDomain[] = "com.orvelle.takeback.test";

class SheetTakeBackTest : public ServicesTest {
protected:
    Platform::PreferenceStore& store() { return services().preferences(); }
    QVariant stored(const char* key) { return store().storedValue(kTakeBackDomain, QString::fromLatin1(key)); }
    void set(const char* key, const QVariant& value) { store().setValue(kTakeBackDomain, QString::fromLatin1(key), value); }
    void elsewhere(const char* key, const QVariant& value) {
        writeValuesAsAnotherProcess(services(), kTakeBackDomain, {{QString::fromLatin1(key), value}});
    }
    static BVSheetTakeBack::Key key(const char* name) { return {kTakeBackDomain, QString::fromLatin1(name)}; }
};

} // namespace

// What Cancel leaves in a key the sheet wrote 2 in, by what happened around it.
TEST_F(SheetTakeBackTest, CancelPutsBackOnlyTheSheetsOwnValue) {
    struct Case {
        const char* name;
        QVariant opened;        // what the key held as the sheet opened
        QVariant beforeWrite;   // another writer's, before the sheet's write; none: left alone
        QVariant afterWrite;    // another writer's, after it; none: left alone
        QVariant afterCancel;
    };
    const Case cases[] = {
        {"held a value", 1, {}, {}, 1},
        {"held nothing", {}, {}, {}, {}},
        {"another writer before the sheet", 1, 5, {}, 5},
        {"a third value after the sheet", 1, {}, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("value", c.opened);
        BVSheetTakeBack takeBack;
        takeBack.open({key("value"), key("untouched")});
        if (c.beforeWrite.isValid()) elsewhere("value", c.beforeWrite);
        takeBack.noting([this] { set("value", 2); });
        EXPECT_TRUE(takeBack.changed(key("value")));
        EXPECT_FALSE(takeBack.changed(key("untouched")));
        if (c.afterWrite.isValid()) elsewhere("value", c.afterWrite);
        EXPECT_TRUE(takeBack.putBack());
        EXPECT_EQ(stored("value"), c.afterCancel);
    }
}

// A write outside noting is not the sheet's, an untouched sheet's Cancel
// writes nothing, and before a sheet opens noting only writes.
TEST_F(SheetTakeBackTest, OnlyNotedWritesOfAnOpenSheetGoBack) {
    BVSheetTakeBack takeBack;
    takeBack.noting([this] { set("value", 3); });
    EXPECT_FALSE(takeBack.isOpen());
    EXPECT_EQ(stored("value"), QVariant(3));

    takeBack.open({key("value")});
    set("value", 4);  // the page, not the sheet
    quint64 posts = 0;
    const auto counting = services().distributedCenter().observe(
        Platform::PreferenceStore::defaultNotificationName(kTakeBackDomain), [&posts](const Platform::Notification&) { ++posts; });
    EXPECT_TRUE(takeBack.putBack());
    EXPECT_EQ(stored("value"), QVariant(4));
    EXPECT_EQ(posts, 0u);
}

// A key inside a stored dictionary goes back alone: the rest of the
// dictionary, another writer's, stays.
TEST_F(SheetTakeBackTest, AnEntryGoesBackAloneInItsDictionary) {
    set("styles", QVariantMap{{"mine", QVariantMap{{"Size", 1}}}});
    BVSheetTakeBack takeBack;
    const BVSheetTakeBack::Key styles = key("styles");
    takeBack.open({BVSheetTakeBack::within(styles, {"mine", "Size"}), BVSheetTakeBack::within(styles, {"mine", "Color"})});
    takeBack.noting([this] { set("styles", QVariantMap{{"mine", QVariantMap{{"Size", 2}, {"Color", 5}}}}); });
    elsewhere("styles", QVariantMap{{"mine", QVariantMap{{"Size", 2}, {"Color", 5}}}, {"theirs", QVariantMap{{"Size", 9}}}});
    EXPECT_TRUE(takeBack.putBack());
    EXPECT_EQ(stored("styles"),
              QVariant(QVariantMap{{"mine", QVariantMap{{"Size", 1}}}, {"theirs", QVariantMap{{"Size", 9}}}}));
}
