/*
 * Opens the page for described video through the registry and checks its switch against the stored
 * media-accessibility preference, in both directions. A test changes either the store or the row,
 * lets pending work run with settle(), then compares the row, the stored value and the number of
 * sound notifications posted. The fixture's open() first discards the registered page, so no test
 * starts on state kept by an earlier controller. The undo count serves as the sign that merely
 * reading a value did not write it back.
 */
#include "Pages/General/DescriptionsNavKeys.h"
#include "Pages/General/BVPDescriptionsViewController.h"
#include "Pages/General/BVPDescriptionsViewVistra.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/MediaAccessibility.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>
#include <memory>

using Vistra::Inspector;
namespace MA = Platform::MediaAccessibility;

namespace {

constexpr char kDescriptionsRow[] = "AX_VIDEO_DESCRIPTION";

class DescriptionsPageTest : public PageTest<> {
protected:
    Inspector open() {
        dropRegisteredPage();   // each opening as a new process makes it
        return openRegisteredPage(BVPPanel::descriptions);
    }
    BVPDescriptionsViewController& controller() { return registeredOwner<BVPDescriptionsViewController>(); }
    // Writes straight to the store, past the page, so the switch does not show the value until the
    // controller reads again. The ASSERT ends only this helper when the write fails; the calling
    // test carries on.
    void storeMediaValue(const QVariant& value) {
        ASSERT_TRUE(services().preferences().setValue(MA::domain, MA::preferDescriptiveVideoKey, value));
    }
};

} // namespace

// Only a stored boolean true may turn the row on. The "on" case is repeated before the text so
// that each wrong-typed value has to turn a lit switch off; after an "off" case, a read that
// ignored the value would pass unnoticed. QVariant(1) would convert to true, yet the row must be
// off.
TEST_F(DescriptionsPageTest, TheSwitchShowsTheStoredPreferenceAndAnythingElseAsOff) {
    struct Case {
        const char* name;
        QVariant stored;  // invalid: nothing stored
        bool on;
    } cases[] = {
        {"nothing stored", QVariant(), false},
        {"stored on", QVariant(true), true},
        {"a number", QVariant(1), false},
        {"stored on again", QVariant(true), true},
        {"a text", QVariant(QStringLiteral("yes")), false},
    };
    const Inspector page = open();
    // Starts before the loop so that it is in place when the two wrong-typed values are read. The
    // check below needs just one message with that prefix.
    Platform::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeMediaValue(c.stored);
        // Called directly because the helper above posts no notification that would make the
        // controller read.
        controller().readPreferences(nullptr);
        settle();
        EXPECT_EQ(page.row(kDescriptionsRow).isOn(), c.on);
    }
    EXPECT_TRUE(log.containsPrefix(QStringLiteral("BrivelPrefs: preferDescriptiveVideo of com.orvelle.mediaaccessibility")));
    EXPECT_EQ(undo.count(), 0);  // nothing read was written back
}

TEST_F(DescriptionsPageTest, TurningTheSwitchWritesThePreferenceAndPostsTheSoundNotificationOnce) {
    const Inspector page = open();
    int posts = 0;
    // Starts as a valid text, so the later check that it is invalid holds only if the observer ran
    // and the notification carried no user info.
    QVariant object = QStringLiteral("unset");
    const Platform::Subscription counting = services().distributedCenter().observe(
        BVDomainSoundSettingsDidChangeNotification, [&](const Platform::Notification& n) {
            ++posts;
            object = n.userInfo.isEmpty() ? QVariant() : QVariant(n.userInfo);
        });
    Vistra::Row toggle = page.row(kDescriptionsRow);
    ASSERT_TRUE(toggle.set(true));
    settle();
    EXPECT_EQ(MA::copyPrefersDescriptiveVideo(), std::optional<bool>(true));
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(object.isValid());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(controller().isListeningForChanges());

    ASSERT_TRUE(toggle.set(false));
    settle();
    // Comparing with a filled optional tells a stored false from nothing stored: turning the
    // switch off must write false, not remove the value.
    EXPECT_EQ(MA::copyPrefersDescriptiveVideo(), std::optional<bool>(false));
    // The count runs on from the first turn: one post for on, one for off.
    EXPECT_EQ(posts, 2);
}

TEST_F(DescriptionsPageTest, ReadingNeverWritesBackAndFollowsTheSoundNotification) {
    const Inspector page = open();
    int posts = 0;
    // Observes only after the page is open, so nothing posted while it opens can enter the count.
    const Platform::Subscription counting = services().distributedCenter().observe(
        BVDomainSoundSettingsDidChangeNotification, [&](const Platform::Notification&) { ++posts; });
    storeMediaValue(true);
    // Stands in for another process that changed the value; the page has to read the store again
    // on its own, without a call to readPreferences.
    services().distributedCenter().post(BVDomainSoundSettingsDidChangeNotification);
    settle();
    EXPECT_TRUE(page.row(kDescriptionsRow).isOn());
    EXPECT_EQ(posts, 1);  // only the post above: the read wrote and posted nothing
    EXPECT_EQ(undo.count(), 0);
}

TEST_F(DescriptionsPageTest, OnlyTheExactRawValueGivesTheKey) {
    EXPECT_EQ(navKeyFromRawValue<DescriptionsNavKeys>(kDescriptionsRow), DescriptionsNavKeys::AX_VIDEO_DESCRIPTION);
    // Wrong case, one letter too many, and empty: a lookup that ignored case or matched by prefix
    // would accept one of these.
    for (const char* other : {"ax_video_description", "AX_VIDEO_DESCRIPTIONS", ""})
        EXPECT_EQ(navKeyFromRawValue<DescriptionsNavKeys>(other), std::nullopt) << other;
}

TEST_F(DescriptionsPageTest, ThePagePassesTheAccessibilityAudit) {
    const Inspector page = open();
    EXPECT_TRUE(page.rowWithText(Platform::localized("audioDescriptions.subtitle")).isShown());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    EXPECT_EQ(pageWidget().accessibleName(), BVPPanel(BVPPanel::descriptions).localizedTitle());
}
