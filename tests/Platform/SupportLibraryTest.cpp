/*
 * Runs the preference accessors made by BV_SETTING, and the hotkey, dictionary and debugging calls
 * beside them, against the fixture's services. A setter writes the store, and a real change is
 * posted on the centre its domain names; Posts records those names so that a test can count them.
 * Forced values come from a property list in the managed folder, and refusals and undecodable
 * values are checked through the captured log. The last test needs no services: it checks which
 * numbers a type accepts.
 */
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Support/BVSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using namespace Platform;

namespace {

// The numbers matter, since they are what the store holds: fullScreen is written as 2.
enum class SampleMode { off = 0, window = 1, fullScreen = 2 };

// Accessors the way a page's support header declares them: one line each.
BV_SETTING(bool, BVSampleSmoothImages, BVSampleSetSmoothImages, "sampleSmoothImages", BVNearLookSettingsDomain, true)
BV_SETTING(SampleMode, BVSampleMode, BVSampleSetMode, "sampleMode", BVNearLookSettingsDomain, SampleMode::window)
BV_SETTING(double, BVSampleScale, BVSampleSetScale, "sampleScale", BVHoverTextSettingsDomain, 1.5)
BV_SETTING(QString, BVSampleFont, BVSampleSetFont, "sampleFont", BVHoverTextSettingsDomain, QStringLiteral("Sans"))

// A settings domain whose library posts system-wide (as display, motion and captions do).
inline constexpr char BVDomainSampleSystemDidChangeNotification[] = "com.orvelle.brivel.sampleSystemDidChange";
// The second member picks the centre the notification goes to; a domain that leaves it out posts
// on the distributed one.
inline constexpr BVSettingsDomain BVSampleSystemSettingsDomain{BVDomainSampleSystemDidChangeNotification,
                                                               BVSettingsCenter::systemWide};
BV_SETTING(double, BVSampleContrast, BVSampleSetContrast, "sampleContrast", BVSampleSystemSettingsDomain, 0.0)
BV_SETTING(bool, BVSampleReduceMotion, BVSampleSetReduceMotion, "sampleReduceMotion", BVSampleSystemSettingsDomain, false)

struct Posts {
    // The object itself is the observer's key. No single name is asked for, so one recorder can
    // hear several domains, as the first test needs.
    explicit Posts(NotificationCenter& center) : _center(center) {
        center.addObserver(this, QString(), [this](const Notification& n) { names << n.name; });
    }
    // The callback writes into this object, so it has to be taken off the centre before the list
    // of names is destroyed.
    ~Posts() { _center.removeObserver(this); }
    // Names in the order they arrived, repeats included, so both order and count can be compared.
    QStringList names;

private:
    // Held by reference and used in the destructor: the centre must outlive the recorder.
    NotificationCenter& _center;
};

class SupportLibraryTest : public ServicesTest {
protected:
    PreferenceStore& store() { return services().preferences(); }
    // Replaces the whole set of forced values, since the file is truncated on opening. A failed
    // ASSERT leaves this function but not the test that called it.
    void force(const QVariantMap& values) {
        // The file is closed when this local goes out of scope, so the data is written out before
        // the test reads a setting.
        QFile f(services().paths().managedRoot + "/com.orvelle.brivel.plist");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(*PropertyList::write(values));
    }
};

} // namespace

TEST_F(SupportLibraryTest, OneLineAccessorsReadDefaultsAndWriteTheAccessibilityDomain) {
    EXPECT_TRUE(BVSampleSmoothImages());
    EXPECT_EQ(BVSampleMode(), SampleMode::window);
    EXPECT_EQ(BVSampleScale(), 1.5);
    EXPECT_EQ(BVSampleFont(), "Sans");

    // Created after the reads above, so the list starts with the first write.
    Posts posts(services().distributedCenter());
    BVSampleSetSmoothImages(false);
    BVSampleSetMode(SampleMode::fullScreen);
    BVSampleSetScale(2.25);
    BVSampleSetFont("Serif");
    EXPECT_FALSE(BVSampleSmoothImages());
    EXPECT_EQ(BVSampleMode(), SampleMode::fullScreen);
    EXPECT_EQ(BVSampleScale(), 2.25);
    EXPECT_EQ(BVSampleFont(), "Serif");
    // The enumeration goes into the store as a plain 64-bit number, not as a type of its own.
    EXPECT_EQ(store().value(BVPreferencesDomain, "sampleMode"), QVariant(qlonglong(2)));
    // Four writes give four posts in the order of writing: two settings of the first domain, then
    // two of the second. Writes are not gathered into one post.
    EXPECT_EQ(posts.names, (QStringList{BVDomainNearLookSettingsDidChangeNotification, BVDomainNearLookSettingsDidChangeNotification,
                                        BVDomainHoverTextSettingsDidChangeNotification, BVDomainHoverTextSettingsDidChangeNotification}));

    // Writing back what was read posts nothing: no echo loops.
    posts.names.clear();
    BVSampleSetSmoothImages(BVSampleSmoothImages());
    BVSampleSetScale(BVSampleScale());
    EXPECT_TRUE(posts.names.isEmpty());

    // A stored value of another type reads as the default.
    store().setValue(BVPreferencesDomain, "sampleFont", 12);
    // Neither the "Serif" written before nor the text "12" comes back: a number is not converted
    // for a text setting.
    EXPECT_EQ(BVSampleFont(), "Sans");
}

TEST_F(SupportLibraryTest, ForcedSettingsReadTheForcedValueAndRefuseWrites) {
    force({{"sampleSmoothImages", false}});
    EXPECT_TRUE(BVPreferenceIsForced("sampleSmoothImages"));
    EXPECT_TRUE(BVSampleSmoothImagesSetting().isForced());
    // Forcing goes by key: another setting of the same domain stays free.
    EXPECT_FALSE(BVSampleModeSetting().isForced());
    // The default is true and nothing was stored, so false can come from the forced file alone.
    EXPECT_FALSE(BVSampleSmoothImages());

    LogCapture log;
    // The setting object is used here because its set() tells whether the write was taken.
    EXPECT_FALSE(BVSampleSmoothImagesSetting().set(true));
    EXPECT_FALSE(BVSampleSmoothImages());
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: sampleSmoothImages of com.orvelle.brivel is forced"));
}

TEST_F(SupportLibraryTest, SharedOperations) {
    // force() names its file after this domain, so the text here and the file name there have to
    // agree.
    EXPECT_STREQ(BVPreferencesDomain, "com.orvelle.brivel");
    EXPECT_FALSE(BVShowAllPrefPaneUIForDebugging());
    EXPECT_TRUE(BVPrefPaneHighlightSearchResult());
    BVSetShowAllPrefPaneUIForDebugging(true);
    EXPECT_TRUE(BVShowAllPrefPaneUIForDebugging());

    // Another writer's value shows after a synchronise at the latest.
    PreferenceStore other({services().paths().preferenceHome, services().paths().managedRoot, services().paths().home, "testhost"});
    // A second store over the same folders plays the other program. The setting was read as true
    // above, so a value remembered from that read would fail the check below.
    other.setValue(BVPreferencesDomain, "PrefPaneHighlightSearchResult", false);
    BVPreferencesSynchronize();
    EXPECT_FALSE(BVPrefPaneHighlightSearchResult());

    for (const char* name : {BVDomainHotkeyConfigBeginNotification, BVDomainHotkeyConfigEndedNotification,
                             BVDomainNearLookSettingsDidChangeNotification, BVDomainHoverTextSettingsDidChangeNotification})
        EXPECT_TRUE(QString(name).startsWith("com.orvelle.brivel.")) << name;

    // Cleared before and after, so that neither earlier calls nor these two get into another
    // count.
    BrivelDStartClearCalls();
    LogCapture log;
    BrivelDStart(8);
    BrivelDStart(128);
    EXPECT_EQ(BrivelDStartCalls(), (std::vector<int>{8, 128}));
    EXPECT_TRUE(log.contains("BrivelPrefs: BrivelDStart 8"));
    BrivelDStartClearCalls();
}

TEST_F(SupportLibraryTest, HotkeysRoundTripAndTheGetterAnswersFalseWhenStored) {
    // The start values are marks: if the getter leaves the results alone, they are still there
    // afterwards.
    std::uint16_t charCode = 1, keyCode = 2;
    std::uint32_t modifiers = 3;
    // The answer is the reverse of what one might expect: true means nothing was stored, false
    // means the results were filled in.
    EXPECT_TRUE(BVZoomGetHotkey("zoomToggle", &charCode, &keyCode, &modifiers));  // nothing stored
    EXPECT_EQ(charCode, 1);  // results untouched
    EXPECT_EQ(modifiers, 3u);

    Posts posts(services().distributedCenter());
    // 0xFFFF here and 0xFFFFFFFF below are the largest values their types hold, so a store that
    // narrowed them or changed their sign would give them back altered.
    BVZoomSetHotkey("zoomToggle", 0xFFFF, 28, 0x180000);
    BVZoomSetHotkey("zoomIn", '=', 24, 0xFFFFFFFF);
    BVAccessibilityReaderSetHotkey("openReader", 'r', 15, 0x100000);
    EXPECT_FALSE(BVZoomGetHotkey("zoomToggle", &charCode, &keyCode, &modifiers));
    EXPECT_EQ(charCode, 0xFFFF);
    EXPECT_EQ(keyCode, 28);
    EXPECT_EQ(modifiers, 0x180000u);
    EXPECT_FALSE(BVZoomGetHotkey("zoomIn", &charCode, &keyCode, &modifiers));
    EXPECT_EQ(charCode, '=');
    EXPECT_EQ(modifiers, 0xFFFFFFFFu);
    EXPECT_FALSE(BVAccessibilityReaderGetHotkey("openReader", &charCode, &keyCode, &modifiers));
    EXPECT_EQ(keyCode, 15);
    // The name was stored for zoom, but the reader's getter looks in its own list and finds
    // nothing.
    EXPECT_TRUE(BVAccessibilityReaderGetHotkey("zoomToggle", &charCode, &keyCode, &modifiers));  // lists are apart
    // The two zoom writes post this name; the reader's write posts another, which makes three in
    // all.
    EXPECT_EQ(posts.names.count(BVDomainNearLookSettingsDidChangeNotification), 2);
    EXPECT_EQ(posts.names.size(), 3);

    posts.names.clear();
    BVZoomSetHotkey("zoomToggle", 0xFFFF, 28, 0x180000);  // the same again
    EXPECT_TRUE(posts.names.isEmpty());

    // A damaged entry reads as none stored.
    store().setValue(BVPreferencesDomain, "ZoomHotkeys", QVariantMap{{"zoomOut", QVariantMap{{"charCode", 70000}}}});
    // 70000 is above 65535 and would wrap to 4464 in 16 bits; the entry has no key code or
    // modifiers either. The getter answers true, as for a hotkey never stored.
    EXPECT_TRUE(BVZoomGetHotkey("zoomOut", &charCode, &keyCode, &modifiers));
}

TEST_F(SupportLibraryTest, ASystemWideDomainPostsOncePerRealChangeOnTheSystemWideCentre) {
    static_assert(BVNearLookSettingsDomain.center == BVSettingsCenter::distributed);  // the default
    Posts system(services().systemCenter());
    Posts distributed(services().distributedCenter());

    BVSampleSetContrast(0.5);
    BVSampleSetContrast(0.5);            // unchanged: nothing
    BVSampleSetReduceMotion(false);      // the default, but not stored yet: a change
    BVSampleSetReduceMotion(false);      // unchanged: nothing
    // update() hands the current value to the function and writes back what it returns. It
    // succeeds even when the value stays the same.
    EXPECT_TRUE(BVSampleContrastSetting().update([](double v) { return v; }));  // unchanged: nothing
    BVSampleSetContrast(0.75);
    EXPECT_EQ(BVSampleContrast(), 0.75);
    // The three posts are 0.5, the first stored false and 0.75. A change is judged against what is
    // stored, not against the default.
    EXPECT_EQ(system.names, (QStringList{BVDomainSampleSystemDidChangeNotification, BVDomainSampleSystemDidChangeNotification,
                                         BVDomainSampleSystemDidChangeNotification}));
    EXPECT_TRUE(distributed.names.isEmpty());

    // Distributed domains stay where they were.
    BVSampleSetSmoothImages(false);
    EXPECT_EQ(distributed.names, QStringList{BVDomainNearLookSettingsDidChangeNotification});
    EXPECT_EQ(system.names.size(), 3);
}

TEST_F(SupportLibraryTest, GenericDictionaryCallsCheckTheStoredType) {
    const QString key = QStringLiteral("BVAXShortcutExposedFeatures");
    const QString changed = QStringLiteral("com.orvelle.brivel.exposedFeaturesDidChange");
    EXPECT_FALSE(BVPreferencesHasValue(key));
    EXPECT_EQ(BVPreferencesCopyDictionary(key), std::nullopt);

    Posts posts(services().distributedCenter());
    const QVariantMap features{{"zoom", true}, {"hoverText", false}};
    // The caller passes the name to post, because a plain key belongs to no settings domain that
    // could supply one.
    EXPECT_TRUE(BVPreferencesSetDictionary(key, features, changed));
    EXPECT_TRUE(BVPreferencesHasValue(key));
    EXPECT_EQ(BVPreferencesCopyDictionary(key), features);
    EXPECT_EQ(store().value(BVPreferencesDomain, key), QVariant(features));
    // The same dictionary again is stored but posts nothing, so a page that
    // writes back what it reads on each notification does not wake itself.
    EXPECT_TRUE(BVPreferencesSetDictionary(key, features, changed));
    EXPECT_EQ(posts.names, QStringList{changed});

    // A stored value of another type reads as none and is logged once.
    store().setValue(BVPreferencesDomain, key, QVariantList{1, 2});
    LogCapture log;
    // Asking whether a value exists ignores its type, so this is true while the dictionary call
    // finds none.
    EXPECT_TRUE(BVPreferencesHasValue(key));
    EXPECT_EQ(BVPreferencesCopyDictionary(key), std::nullopt);
    // Read twice on purpose: the second read must not add another line to the log.
    EXPECT_EQ(BVPreferencesCopyDictionary(key), std::nullopt);
    const QString line = "BrivelPrefs: " + key + " of com.orvelle.brivel holds a value of type QVariantList, not a dictionary; read as none";
    EXPECT_EQ(log.count(line), 1);

    // A forced key is read but never written, and nothing is posted.
    force({{key, QVariantMap{{"zoom", false}}}});
    posts.names.clear();
    // The forced dictionary hides the list stored a moment ago, so the read succeeds again.
    EXPECT_EQ(BVPreferencesCopyDictionary(key), (QVariantMap{{"zoom", false}}));
    EXPECT_FALSE(BVPreferencesSetDictionary(key, features, changed));
    EXPECT_TRUE(posts.names.isEmpty());
}

TEST_F(SupportLibraryTest, UndecodableValuesAreReportedOncePerInstalledServices) {
    store().setValue(BVPreferencesDomain, "sampleFont", 12);
    // The value was written as an int, yet the message names qlonglong: the store holds whole
    // numbers in that type.
    const QString line = "BrivelPrefs: sampleFont of com.orvelle.brivel holds a value of type qlonglong that does not decode; using the default";
    {
        // This capture ends with the block, so the count at the end covers the second services'
        // report alone.
        LogCapture log;
        BVSampleFont();
        BVSampleFont();
        EXPECT_EQ(log.count(line), 1);
    }
    ScopedTestServices other;  // another test's services: its own first report
    Platform::Services::current().preferences().setValue(BVPreferencesDomain, "sampleFont", 12);
    LogCapture log;
    BVSampleFont();
    EXPECT_EQ(log.count(line), 1);
}

// The range is checked before a number is narrowed. Without that, several of these values would
// wrap to something that looks valid.
TEST(SettingCodec, NumbersATypeCannotHoldDoNotDecode) {
    enum class Small : std::int8_t { one = 1 };
    // Cut to 32 bits this would be 1, a believable wrong answer.
    const qlonglong beyond32 = (qlonglong(1) << 32) + 1;
    EXPECT_EQ(BVSettingCodec<int>::decode(beyond32), std::nullopt);
    EXPECT_EQ(BVSettingCodec<int>::decode(QVariant(1e300)), std::nullopt);
    EXPECT_EQ(BVSettingCodec<int>::decode(QVariant(-1e300)), std::nullopt);
    EXPECT_EQ(BVSettingCodec<int>::decode(QVariant(qQNaN())), std::nullopt);
    // The largest unsigned 64-bit number; as a signed one it would read as -1.
    EXPECT_EQ(BVSettingCodec<qlonglong>::decode(QVariant(qulonglong(-1))), std::nullopt);
    // Just above the largest signed 64-bit number, which is about 9.22e18.
    EXPECT_EQ(BVSettingCodec<qlonglong>::decode(QVariant(9.3e18)), std::nullopt);
    // 257 cut to eight bits is 1, which would pass for Small::one.
    EXPECT_EQ(BVSettingCodec<Small>::decode(qlonglong(257)), std::nullopt);
    // What fits still reads.
    EXPECT_EQ(BVSettingCodec<int>::decode(qlonglong(-7)), -7);
    // A fraction is rounded to the nearest whole number, not cut off: 2.6 gives 3 and not 2.
    EXPECT_EQ(BVSettingCodec<int>::decode(QVariant(2.6)), 3);
    EXPECT_EQ(BVSettingCodec<qlonglong>::decode(beyond32), beyond32);
    EXPECT_EQ(BVSettingCodec<Small>::decode(qlonglong(1)), Small::one);
}
