/*
 * Checks how caption profiles are kept in the preferences: one dictionary under a single key, from
 * profile id to a dictionary of that profile's values, with the built-in styles listed although
 * they are not in it. Tests write either through the Caption functions or past them with raw
 * values, as a foreign or damaged store might hold, and then read back both ways. Reading must
 * cope with bad values without changing them, and a write that changes something must post once on
 * each notification centre. Tests that need an editable profile get it from userProfile(), which
 * resets the store first.
 */
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"

#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Caption = BVCaptionAppearance;

namespace {

class CaptionAppearanceStoreTest : public ServicesTest {
protected:
    QString domain() const { return QString::fromLatin1(Caption::domain); }
    // A user profile made from the default one.
    QString userProfile() {
        Caption::resetToDefaults();
        return Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID)).value();
    }
    // Stores value under key of the profile, as another writer might.
    void storeRaw(const QString& id, const QString& key, const QVariant& value) {
        // Both maps are copies, so the changed profile has to be put back in the table and the
        // table back in the store. An id not yet in the table gets a new entry holding just this
        // key. None of the checks made by the Caption setters apply here.
        QVariantMap all = stored(domain(), Caption::profilesKey).toMap();
        QVariantMap p = all.value(id).toMap();
        p.insert(key, value);
        all.insert(id, p);
        services().preferences().setValue(domain(), Caption::profilesKey, all);
    }
    int posts(Platform::NotificationCenter& center, const char* name, const std::function<void()>& action) {
        int count = 0;
        auto sub = center.observe(QString::fromLatin1(name), [&](const Platform::Notification&) { ++count; });
        action();
        return count;
    }
};

} // namespace

TEST_F(CaptionAppearanceStoreTest, TheBuiltInStylesAlwaysListAndAreNeverWritten) {
    const QStringList builtIns{"Default", "com.orvelle.captions.classic", "com.orvelle.captions.largeText",
                               "com.orvelle.captions.outlineText"};
    // The lists are compared in order, so the sequence of the built-in styles is checked too, here
    // before anything has been reset or stored.
    EXPECT_EQ(Caption::profileIDs(), builtIns);
    Caption::resetToDefaults();
    EXPECT_TRUE(services().preferences().values(domain()).isEmpty());  // nothing stored for them
    EXPECT_FALSE(Caption::isProfileEditable(QStringLiteral("Default")));
    EXPECT_EQ(Caption::profileName(QStringLiteral("com.orvelle.captions.largeText")), QStringLiteral("Large Text"));

    // A built-in profile is not changed, nor read from what is stored under its name.
    Caption::setProfileName(QStringLiteral("Default"), QStringLiteral("Mine"));
    // The raw write plants a name that setProfileName() would not store, which proves that the
    // name of a built-in style does not come from the table.
    storeRaw(QStringLiteral("Default"), QStringLiteral("Name"), QStringLiteral("Stored"));
    EXPECT_EQ(Caption::profileName(QStringLiteral("Default")), QStringLiteral("Default"));

    // A table of the user's profiles alone still lists the built-in ones.
    const QString mine = Caption::createProfile(QStringLiteral("Default")).value();
    EXPECT_TRUE(Caption::isProfileEditable(mine));
    Caption::setProfileName(mine, QStringLiteral("Mine"));
    // Replaces the whole table with the user's profile alone, which also drops the entry planted
    // for Default above. The built-in styles listed next therefore cannot come from the store.
    services().preferences().setValue(domain(), Caption::profilesKey,
                                      QVariantMap{{mine, stored(domain(), Caption::profilesKey).toMap().value(mine)}});
    EXPECT_EQ(Caption::profileIDs(), QStringList(builtIns) << mine);

    // Deleting the last of them leaves nothing stored.
    Caption::deleteProfile(mine);
    // An invalid value means the key itself is gone, not that an empty table stays behind.
    EXPECT_FALSE(stored(domain(), Caption::profilesKey).isValid());
    EXPECT_EQ(Caption::profileIDs(), builtIns);
}

TEST_F(CaptionAppearanceStoreTest, AnUnreadableStoredProfileIsSkippedAndLoggedOnce) {
    // Two ways to be unreadable, a dictionary whose name is a number and an entry that is no
    // dictionary, next to one good profile that must survive them.
    services().preferences().setValue(domain(), Caption::profilesKey,
                                      QVariantMap{{"Mine", QVariantMap{{"Name", 12}}},
                                                  {"Odd", QStringLiteral("not a profile")},
                                                  {"Good", QVariantMap{{"Name", QStringLiteral("Good")}}}});
    // Capturing starts before the first read, because it is reading the list that logs the skipped
    // profiles.
    Platform::LogCapture log;
    const QStringList ids = Caption::profileIDs().value();
    EXPECT_TRUE(ids.contains(QStringLiteral("Good")));
    EXPECT_TRUE(ids.contains(QStringLiteral("Default")));
    EXPECT_FALSE(ids.contains(QStringLiteral("Mine")));
    EXPECT_FALSE(ids.contains(QStringLiteral("Odd")));
    EXPECT_TRUE(log.contains(QStringLiteral("Caption profiles: the stored profile Mine is skipped: its name is not text")));
    EXPECT_TRUE(log.contains(QStringLiteral("Caption profiles: the stored profile Odd is skipped: it is not a dictionary")));
    // A second read meets the same two bad profiles and must stay silent, so the log still holds
    // one line for each.
    Caption::profileIDs();
    EXPECT_EQ(log.entries().size(), 2u);
    EXPECT_FALSE(Caption::isProfileEditable(QStringLiteral("Odd")));
}

TEST_F(CaptionAppearanceStoreTest, AProfileListOfTheWrongTypeIsSetAsideNotDeleted) {
    services().preferences().setValue(domain(), Caption::profilesKey, QStringLiteral("not a list"));
    // A table of the wrong type gives no list at all, not even the built-in styles, unlike a table
    // with a few bad entries.
    EXPECT_FALSE(Caption::profileIDs().has_value());
    Platform::LogCapture log;
    // The reset makes the list readable again: the bad value moves to another key and the original
    // key is cleared.
    Caption::resetToDefaults();
    EXPECT_TRUE(Caption::profileIDs().value().contains(QStringLiteral("Default")));
    EXPECT_FALSE(stored(domain(), Caption::profilesKey).isValid());
    // The value is searched for by the start of its key, as the test does not fix the rest of the
    // name.
    bool kept = false;
    const QVariantMap all = services().preferences().values(domain());
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (it.key().startsWith(QStringLiteral("Profiles.setAside-"))) kept = it.value() == QStringLiteral("not a list");
    EXPECT_TRUE(kept);
    EXPECT_TRUE(log.containsPrefix(QStringLiteral("Caption profiles: the stored profile list is not a dictionary")));
}

TEST_F(CaptionAppearanceStoreTest, AChangingWritePostsOnBothCentresAndTheStoredValueNothing) {
    const QString id = userProfile();
    // Made active before the observers below are registered, so that this change is not counted.
    Caption::setActiveProfileID(id);
    auto local = Caption::observeChanges([] {});
    const auto write = [&] { Caption::setEdgeStyle(id, 3); };
    int system = 0, inProcess = 0;
    auto s1 = services().systemCenter().observe(Caption::changedNotification, [&](auto&) { ++system; });
    auto s2 = services().localCenter().observe(Caption::localChangedNotification, [&](auto&) { ++inProcess; });
    write();
    EXPECT_EQ(system, 1);
    EXPECT_EQ(inProcess, 1);
    // Neither writing edge style 3 again nor choosing the profile that is already active changes
    // anything, so both counts stay at 1.
    write();  // the stored value
    Caption::setActiveProfileID(Caption::activeProfileID().value());
    EXPECT_EQ(system, 1);
    EXPECT_EQ(inProcess, 1);

    // A batch of writes is one write.
    {
        // Posting waits until the batch goes out of scope. The count is still 1 after three writes
        // inside the block and becomes 2 at its closing brace.
        const Caption::WriteBatch batch;
        Caption::setEdgeStyle(id, 4);
        Caption::setOpacity(id, Caption::Layer::text, 0.5);
        Caption::setOverridden(id, Caption::Attribute::edgeStyle, true);
        EXPECT_EQ(system, 1);
    }
    EXPECT_EQ(system, 2);
    EXPECT_EQ(Caption::edgeStyle(id), 4);
    EXPECT_DOUBLE_EQ(Caption::opacity(id, Caption::Layer::text).value(), 0.5);
}

TEST_F(CaptionAppearanceStoreTest, UnusableNumbersReadAsAbsentOrClampedAndAreNotWrittenBack) {
    const QString id = userProfile();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* key;
        QVariant stored;
        std::optional<double> read;
    };
    // Numbers out of range are brought to the nearer limit: opacity 1.7 reads as 1 and -3 as 0,
    // edge style 99 as 5, size -40 as 1. NaN, infinity and text read as absent, even text that
    // spells a valid number such as 0.5.
    const Case cases[] = {
        {"TextOpacity", nan, std::nullopt},
        {"TextOpacity", 1.7, 1.0},
        {"TextOpacity", -3, 0.0},
        {"TextOpacity", QStringLiteral("0.5"), std::nullopt},
        {"EdgeStyle", 99, 5},
        {"EdgeStyle", std::numeric_limits<double>::infinity(), std::nullopt},
        {"RelativeCharacterSize", -40, 1},
        {"RelativeCharacterSize", QStringLiteral("big"), std::nullopt},
    };
    for (const Case& c : cases) {
        storeRaw(id, QString::fromLatin1(c.key), c.stored);
        // Taken after the raw write and before the read, so any difference found later was made by
        // the getter.
        const QVariant before = stored(domain(), Caption::profilesKey);
        std::optional<double> read;
        // The getters' results all end up as an optional double, so one table of cases can serve
        // three keys.
        if (QLatin1String(c.key) == QLatin1String("TextOpacity")) read = Caption::opacity(id, Caption::Layer::text);
        else if (QLatin1String(c.key) == QLatin1String("EdgeStyle")) read = Caption::edgeStyle(id);
        else read = Caption::relativeCharacterSize(id);
        // An empty optional differs from one holding 0, so a value read as absent cannot pass for
        // one clamped to 0.
        EXPECT_EQ(read, c.read) << c.key << " " << c.stored.toString().toStdString();
        EXPECT_EQ(stored(domain(), Caption::profilesKey), before) << c.key;
    }
}

TEST_F(CaptionAppearanceStoreTest, OverrideFlagsAreTrueOnlyForAStoredBooleanTrue) {
    const QString id = userProfile();
    // The number 1 and the text "true" would both become true through QVariant::toBool(), so these
    // cases hold only if the stored type is checked as well.
    const std::pair<QVariant, bool> cases[] = {
        {true, true}, {false, false}, {1, false}, {QStringLiteral("true"), false}};
    for (const auto& [value, expected] : cases) {
        storeRaw(id, QStringLiteral("TextColorOverride"), value);
        EXPECT_EQ(Caption::isOverridden(id, Caption::Attribute::textColor), expected) << value.toString().toStdString();
    }
}
