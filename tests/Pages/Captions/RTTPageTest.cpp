/*
 * Checks the real-time text settings: two number formatters on plain strings, then the page's
 * switches and relay field through an inspector. The page tests go both ways round: a row is
 * changed, the page settles and the BVRTT getters and posts are read, or a value is stored and
 * posted from outside and the row must follow. What the page is opened under (capability, debug
 * switch, forced values) is set before it is made, since showPage drops the earlier page and opens
 * a fresh one.
 */
#include "Framework/BVPPanel.h"
#include "Pages/Captions/BVPRTTViewController.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVRealTimeText.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using Vistra::Inspector;

namespace {

class RTTPageTest : public PageTest<> {
protected:
    // The capability is set before the page is dropped and made again, so the new controller
    // starts under the chosen support. Without the drop, a test that opens the page in a loop
    // could be handed the page of the preceding case.
    Inspector showPage(bool supported = true) {
        services().featureFlags().setCapability(QStringLiteral("SoftwareRTT"), supported);
        dropRegisteredPage();   // each opening as a new process makes it
        return openRegisteredPage(BVPPanel::rtt);
    }
    BVPRTTViewController& controller() { return registeredOwner<BVPRTTViewController>(); }
};

// Sends one key press per character with key code 0, so the event's text is what the line edit
// inserts. Settling after each press lets the page store and rewrite the field before the next
// character arrives.
void typeIntoRelayField(QLineEdit* field, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        settle();
    }
}

constexpr char kEnable[] = "AX_RTT_ENABLE";
constexpr char kImmediately[] = "AX_RTT_SEND_IMMEDIATELY";
constexpr char kRelay[] = "AX_RTT_RELAY_NUMBER";

} // namespace

TEST(RTTPhoneFormatterTest, KeepsAPlusAndTheDigitsInGroupsAndIsIdempotent) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Seven digits split 3 and 4, ten split 3, 3 and 4, and the twelve after the plus run in
    // threes. A plus counts at the front alone, so 12+34 loses it.
    for (const Case& c : {Case{"", ""}, Case{"5", "5"}, Case{"5550100", "555 0100"},
                          Case{"(555) 010-0199", "555 010 0199"}, Case{"+442079460958", "+442 079 460 958"},
                          Case{"12+34", "1234"}, Case{"+", "+"}, Case{"abc", ""}}) {
        SCOPED_TRACE(c.in);
        const QString formatted = BVRTTFormattedPhoneNumber(QString::fromUtf8(c.in));
        EXPECT_EQ(formatted, QString::fromUtf8(c.out));
        EXPECT_EQ(BVRTTFormattedPhoneNumber(formatted), formatted);
    }
}

TEST_F(RTTPageTest, TheSwitchesWriteAndPostSystemWideAndAnotherWriterShows) {
    const Inspector page = showPage();
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    int softwarePosts = 0, realtimePosts = 0;
    const auto software = services().systemCenter().observe(
        QString::fromLatin1(BVDomainRTTSoftwareEnabledDidChangeNotification),
        [&](const Platform::Notification&) { ++softwarePosts; });
    const auto realtime = services().systemCenter().observe(
        QString::fromLatin1(BVDomainRTTShouldBeRealtimeDidChangeNotification),
        [&](const Platform::Notification&) { ++realtimePosts; });
    ASSERT_TRUE(page.row(kEnable).set(true));
    ASSERT_TRUE(page.row(kImmediately).set(true));
    settle();
    EXPECT_TRUE(BVRTTSoftwareEnabled());
    EXPECT_TRUE(BVRTTShouldBeRealtime());
    // Exactly one post per switch: a second would mean the page answered its own change with
    // another write.
    EXPECT_EQ(softwarePosts, 1);
    EXPECT_EQ(realtimePosts, 1);

    // Another process turns software RTT off and posts.
    writeValuesAsAnotherProcess(services(), kAccessibilityTestDomain, {{"TTYSoftwareEnabled", false}});
    services().systemCenter().post(QString::fromLatin1(BVDomainRTTSoftwareEnabledDidChangeNotification));
    settle();
    EXPECT_FALSE(page.row(kEnable).isOn());
}

// The relay number keeps the grouping the user typed: its breaks become one
// space each, the digits are never regrouped.
TEST(RTTRelayNumberTest, KeepsTheUsersGroupingAndIsIdempotent) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // A trailing break is kept ("+44 "), or the space would vanish before the next digit could be
    // typed. A break at the start or right after the plus is dropped, and letters go without
    // leaving a break: 1-800-FLOWERS gives "1 800 ".
    for (const Case& c : {Case{"", ""}, Case{"+44 18001 0207", "+44 18001 0207"}, Case{"5550100", "5550100"},
                          Case{"(020) 7946-0958", "020 7946 0958"}, Case{"555  0100", "555 0100"},
                          Case{"+44 ", "+44 "}, Case{"+ 44", "+44"}, Case{" 12+34", "1234"}, Case{"+", "+"},
                          Case{"1-800-FLOWERS", "1 800 "}, Case{"abc", ""}}) {
        SCOPED_TRACE(c.typed);
        const QString stored = BVPRTTViewController::relayNumberToStore(QString::fromUtf8(c.typed));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        EXPECT_EQ(BVPRTTViewController::relayNumberToStore(stored), stored);
    }
}

TEST_F(RTTPageTest, TheRelayNumberIsStoredAsTypedWithTheCaretAfterTheTypedDigit) {
    const Inspector page = showPage();
    auto* field = qobject_cast<QLineEdit*>(page.row(kRelay).control());
    ASSERT_NE(field, nullptr);
    QApplication::setActiveWindow(field->window());
    field->setFocus();
    typeIntoRelayField(field, "+44 18001 0207");
    EXPECT_EQ(field->text(), "+44 18001 0207");
    EXPECT_EQ(BVRTTPreferredRelayNumber(), "+44 18001 0207");
    // 14 is the length of the whole text: the caret stands at its end.
    EXPECT_EQ(field->cursorPosition(), 14);
    // A digit typed in the middle keeps the caret after it; a second space is one break.
    field->setCursorPosition(3);  // "+44| 18001 0207"
    typeIntoRelayField(field, "9");
    EXPECT_EQ(field->text(), "+449 18001 0207");
    EXPECT_EQ(field->cursorPosition(), 4);
    // The caret is at 4, just before the existing space, so the two spaces collapse into one and
    // the text stays the same.
    typeIntoRelayField(field, " ");
    EXPECT_EQ(field->text(), "+449 18001 0207");

    ASSERT_TRUE(page.row(kRelay).set(QString()));
    settle();
    EXPECT_EQ(BVRTTPreferredRelayNumber(), QString());
    EXPECT_EQ(page.row(kRelay).value().toString(), QString());
}

TEST_F(RTTPageTest, RowsAreDisabledWithoutSupportAndTheDebugSwitchOffersThem) {
    struct Case {
        const char* name;
        bool supported, debug, enabled;
    };
    for (const Case& c : {Case{"unsupported", false, false, false}, Case{"supported", true, false, true},
                          Case{"debug switch", false, true, true}}) {
        SCOPED_TRACE(c.name);
        BVSetShowAllPrefPaneUIForDebugging(c.debug);
        const Inspector page = showPage(c.supported);
        EXPECT_EQ(BVPRTTViewController::shouldShowUI(), c.enabled);
        for (const char* key : {kEnable, kImmediately, kRelay}) EXPECT_EQ(page.row(key).isDisabled(), !c.enabled) << key;
    }
}

TEST_F(RTTPageTest, ForcedSettingsAreLockedAndKeepTheirValue) {
    forceAccessibilityValues(services(), {{"TTYSoftwareEnabled", true}, {"TTYPreferredRelayNumber", "555 0100"}});
    const Inspector page = showPage();
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page, {kEnable, kRelay}));
    EXPECT_TRUE(page.row(kEnable).isOn());
    EXPECT_TRUE(page.row(kEnable).isDisabled());
    EXPECT_EQ(page.row(kRelay).value().toString(), "555 0100");
    // Writes to the model directly, past the disabled row, so the refusal has to come from below
    // the user interface.
    controller().model()->relayNumber = QStringLiteral("123");  // refused: the stored number shows
    settle();
    EXPECT_EQ(controller().model()->relayNumber.get(), "555 0100");
    // This key is not forced, so its row stays usable: locking goes by setting, not by page.
    EXPECT_FALSE(page.row(kImmediately).isDisabled());
}
