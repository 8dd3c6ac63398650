/*
 * Checks how pointer control settings pass through the preference store: the two switch lists, the
 * action codes and mode, the head pointer's distances, and its two configurations. Good values go
 * in through the library's setters and must read back equal. Malformed ones are put straight into
 * the store, and the getters must then fall back to a default or leave out the bad entry. Where a
 * log is captured, the fallback must also leave a message.
 */
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVSwitchControl.h"

#include <cmath>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using namespace Platform;

namespace {

constexpr char kPointerSwitchesDomain[] = "com.orvelle.brivel";

// Builds an expression switch when an expression is given, otherwise a hardware one. The hardware
// value is derived from the action, so action 1 gets value 3 and action 0 gets value 2, and
// switches with different actions also differ in their description.
BVUserSwitch pointerSwitch(const QString& uuid, unsigned actionType, unsigned action, std::optional<unsigned> expression = {}) {
    BVUserSwitch s;
    s.uuid = uuid;
    s.actionType = actionType;
    s.action = action;
    if (expression) {
        s.kind = BVUserSwitch::Kind::expression;
        s.expression = expression;
    } else {
        s.kind = BVUserSwitch::Kind::hid;
        s.hidDictionary = BVSwitchDescription{{BVSwitchTriggerTypeKey, 3}, {BVSwitchValueKey, int(action) + 2}};
    }
    return s;
}

class PointerControlSwitchesTest : public ServicesTest {
protected:
    // Writes past the library's setters, the way to plant values that those setters are not meant
    // to produce.
    void storeRaw(const char* key, const QVariant& value) {
        ASSERT_TRUE(services().preferences().setValue(kPointerSwitchesDomain, key, value));
    }
    QVariant raw(const char* key) { return services().preferences().value(kPointerSwitchesDomain, key); }
};

} // namespace

TEST_F(PointerControlSwitchesTest, EachFeatureListIsWrittenWholeAndKeepsWhatDoesNotDecode) {
    QStringList posts;
    Subscription watch = services().distributedCenter().observe(
        BVDomainPointerControlSettingsDidChangeNotification, [&](const Notification& n) { posts << n.name; });

    const QList<BVUserSwitch> alternate{pointerSwitch("a", 0, 1), pointerSwitch("b", 0, 0, 2)};
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches(alternate));
    EXPECT_EQ(BVAlternateMouseButtonsSwitches(), alternate);
    // Two switches were stored but one notification came, because the list is written in one go.
    EXPECT_EQ(posts.size(), 1);
    EXPECT_TRUE(BVHeadMouseSwitches().isEmpty());  // lists are kept apart

    // A broken entry is left out of reads, logged, and survives a write-back.
    LogCapture log;
    storeRaw(BVHeadMouseSwitchesKey, QVariantList{"junk", pointerSwitch("h", 1, 0).toVariant(), QVariantMap{{"Kind", "hid"}}});
    // Of the three entries only "h" decodes: "junk" is no dictionary, and the last has a kind but
    // nothing else.
    ASSERT_EQ(BVHeadMouseSwitches().size(), 1);
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: a stored user switch of headMouseSwitches does not decode"));
    ASSERT_TRUE(BVHeadMouseSetSwitches({pointerSwitch("r", 1, 1)}));
    const QVariantList written = raw(BVHeadMouseSwitchesKey).toList();
    // Setting the list replaces the entries that decode and keeps the others: "h" goes, "r" comes
    // in, and the two broken ones stay, which makes three.
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written[0], QVariant("junk"));
    EXPECT_EQ(BVHeadMouseSwitches(), QList<BVUserSwitch>{pointerSwitch("r", 1, 1)});

    // A list that is no list reads as empty.
    storeRaw(BVAlternateMouseButtonsSwitchesKey, "nonsense");
    EXPECT_TRUE(BVAlternateMouseButtonsSwitches().isEmpty());
}

TEST_F(PointerControlSwitchesTest, StoredCodesOutsideTheLibrarysReadAsTheDefault) {
    EXPECT_EQ(BVAlternateMouseButtonsDefaultActions(), (QList<unsigned>{0, 1, 2}));
    EXPECT_EQ(BVAlternateMouseButtonsOrderedActions(), (QList<unsigned>{0, 1, 2, 3, 4}));
    EXPECT_EQ(BVHeadMouseGetMode(), 1u);

    // A shorter list is accepted as stored, as long as its codes are known. Its length of two also
    // tells it apart from the default of three in the loop below.
    storeRaw(BVAlternateMouseButtonsDefaultActionsKey, QVariantList{4, 1});
    EXPECT_EQ(BVAlternateMouseButtonsDefaultActions(), (QList<unsigned>{4, 1}));

    struct Case {
        const char* key;
        QVariant stored;
    };
    // One bad code spoils its whole list: 1 is valid in the first case, but 5 is past the highest
    // action, 4, so the default is read. The others are a negative code, a string in a list, a
    // number where a list belongs, a mode out of range, and a mode stored as a string.
    const Case cases[] = {
        {BVAlternateMouseButtonsDefaultActionsKey, QVariantList{1, 5}},
        {BVAlternateMouseButtonsDefaultActionsKey, QVariantList{-1}},
        {BVAlternateMouseButtonsOrderedActionsKey, QVariantList{"left"}},
        {BVAlternateMouseButtonsOrderedActionsKey, 3},
        {BVHeadMouseModeKey, 7},
        {BVHeadMouseModeKey, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
        LogCapture log;
        storeRaw(c.key, c.stored);
        // Three entries mean the default was read; two mean the sound list {4, 1} was left alone
        // while another key was broken.
        EXPECT_EQ(BVAlternateMouseButtonsDefaultActions().size(), c.key == BVAlternateMouseButtonsDefaultActionsKey ? 3 : 2);
        EXPECT_EQ(BVAlternateMouseButtonsOrderedActions().size(), 5);
        EXPECT_EQ(BVHeadMouseGetMode(), 1u);
        EXPECT_FALSE(log.entries().empty());
        // Puts a sound value back under the key just broken, so the next case logs and falls back
        // for its own fault only.
        if (c.key == BVAlternateMouseButtonsDefaultActionsKey) storeRaw(c.key, QVariantList{4, 1});
        else if (c.key == BVAlternateMouseButtonsOrderedActionsKey) storeRaw(c.key, QVariantList{0, 1, 2, 3, 4});
        else storeRaw(c.key, 1);
    }

    BVHeadMouseSetMode(2);
    EXPECT_EQ(BVHeadMouseGetMode(), 2u);
}

// What is stored reads as it is, past its range too (the controls limit
// what they show); what is no number reads as the default.
TEST_F(PointerControlSwitchesTest, HeadPointerDistancesReadAsStoredAndNoNumberAsTheDefault) {
    BVHeadMouseSetSensitivity(4.5);
    BVHeadMouseSetTolerance(0.4);
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 4.5);
    EXPECT_EQ(BVHeadMouseGetTolerance(), 0.4);
    BVHeadMouseSetSensitivity(12);
    BVHeadMouseSetTolerance(-1);
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 12.0);
    EXPECT_EQ(BVHeadMouseGetTolerance(), -1.0);
    // Captured before the setter runs, so a message counts whether writing or reading produced it.
    LogCapture log;
    BVHeadMouseSetSensitivity(std::nan(""));
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 1.0);
    EXPECT_FALSE(log.entries().empty());
}

// A head pointer switch counts only if the feature switch for its action is on as well: pause and
// resume for action 0, recalibrate for action 1. Alternate button switches depend here on their
// own enabled flag alone.
TEST_F(PointerControlSwitchesTest, EnabledSwitchesFollowTheHeadPointersActionSwitches) {
    BVUserSwitch off = pointerSwitch("off", 0, 3);
    off.enabled = false;
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({pointerSwitch("a", 0, 1), off}));
    const BVUserSwitch pause = pointerSwitch("p", 1, 0, 2);
    const BVUserSwitch recalibrate = pointerSwitch("c", 1, 1);
    ASSERT_TRUE(BVHeadMouseSetSwitches({pause, recalibrate}));

    // Both switches are stored, yet neither is returned while the feature switches are off.
    EXPECT_TRUE(BVEnabledHeadMouseSwitches().isEmpty());
    BVHeadMouseRecalibrateSwitchSetEnabled(true);
    EXPECT_EQ(BVEnabledHeadMouseSwitches(), QList<BVUserSwitch>{recalibrate});
    BVHeadMousePauseResumeSwitchSetEnabled(true);
    // Alternate buttons come first, then the head pointer's switches in stored order; "off" is
    // missing because it is disabled itself.
    EXPECT_EQ(BVEnabledUserSwitches(), (QList<BVUserSwitch>{pointerSwitch("a", 0, 1), pause, recalibrate}));

    // The switch checks of the assignment sheets see both lists.
    EXPECT_EQ(BVEnabledUserSwitchesForActionType(0), QList<BVUserSwitch>{pointerSwitch("a", 0, 1)});
    EXPECT_EQ(BVEnabledUserSwitchesForActionType(1), (QList<BVUserSwitch>{pause, recalibrate}));
    EXPECT_EQ(BVUserSwitchActionTypes(), (QList<unsigned>{0, 1}));
}

// An empty optional means nothing was stored, which callers can tell from a stored configuration.
// The default input configuration is a separate call.
TEST_F(PointerControlSwitchesTest, ConfigurationsReadNoneUntilStored) {
    EXPECT_FALSE(BVHeadMouseExpressionConfiguration());
    EXPECT_FALSE(BVHeadMouseInputConfiguration());
    EXPECT_TRUE(BVHeadMouseDefaultInputConfiguration().orderedInputPreference.isEmpty());

    BVExpressionConfiguration expressions = BVMotionTracker::defaultExpressionConfiguration();
    expressions.setSensitivity(3, 1);
    BVHeadMouseSetExpressionConfiguration(expressions);
    EXPECT_EQ(BVHeadMouseExpressionConfiguration(), expressions);

    BVMotionTrackingInputConfiguration inputs;
    inputs.orderedInputPreference = {"cam-2", "cam-1"};
    BVHeadMouseSetInputConfiguration(inputs);
    EXPECT_EQ(BVHeadMouseInputConfiguration(), inputs);

    LogCapture log;
    storeRaw("headMouseExpressionConfiguration", QVariantMap{{"2", 1}, {"42", 3}});
    ASSERT_TRUE(BVHeadMouseExpressionConfiguration());
    // Code 42 names no expression, so it is dropped and logged while "2" is kept; one bad entry
    // does not void the configuration.
    EXPECT_EQ(BVHeadMouseExpressionConfiguration()->sensitivities.size(), 1);
    EXPECT_FALSE(log.entries().empty());
}
