/*
 * Checks two pages that show a message in place of settings, and the raw values of their
 * navigation keys. Each page is opened through the registry, and its row is then found by the
 * key's raw value and compared with the expected text. The row constants are written out by hand,
 * so a changed raw value shows up as a failure.
 */
#include "Pages/General/GuestPassNavKeys.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/General/PersonalVoiceNavKeys.h"
#include "Framework/PageGates.h"
#include "Pages/General/BVPGuestPassVistra.h"
#include "Pages/General/BVPPersonalVoiceVistra.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>

using Vistra::Inspector;

namespace {

using GeneralPagesTest = PageTest<>;

constexpr char kPersonalVoiceRow[] = "AX_PERSONAL_VOICES";
constexpr char kGuestPassRow[] = "UZ_YPQWS_LXOD";
constexpr char kPersonalVoiceText[] = "This machine cannot create personal voices.";

} // namespace

TEST_F(GeneralPagesTest, GuestPageSaysThereAreNoGuestAccessSettings) {
    const Inspector page = openRegisteredPage(BVPPanel::guestPass);
    EXPECT_TRUE(page.row(kGuestPassRow).isShown());
    EXPECT_EQ(page.row(kGuestPassRow).text(), "This machine offers no guest-access settings.");
    EXPECT_EQ(pageWidget().accessibleName(), BVPPanel(BVPPanel::guestPass).localizedTitle());
}

TEST_F(GeneralPagesTest, OnlyTheExactRawValueGivesEachPagesKey) {
    EXPECT_EQ(rawValue(PersonalVoiceNavKeys::AX_PERSONAL_VOICES), kPersonalVoiceRow);
    EXPECT_EQ(rawValue(GuestPassNavKeys::UZ_YPQWS_LXOD), kGuestPassRow);
    EXPECT_EQ(navKeyFromRawValue<PersonalVoiceNavKeys>(kPersonalVoiceRow), PersonalVoiceNavKeys::AX_PERSONAL_VOICES);
    EXPECT_EQ(navKeyFromRawValue<GuestPassNavKeys>(kGuestPassRow), GuestPassNavKeys::UZ_YPQWS_LXOD);
    // Besides wrong case, a trailing space and an empty text, the list holds the other page's
    // valid key, so a lookup that mixed up the two enums would fail.
    for (const char* other : {"uz_ypqws_lxod", "UZ_YPQWS_LXOD ", "", "AX_PERSONAL_VOICES"})
        EXPECT_EQ(navKeyFromRawValue<GuestPassNavKeys>(other), std::nullopt) << other;
    for (const char* other : {"ax_personal_voices", "AX_PERSONAL_VOICE", "UZ_YPQWS_LXOD"})
        EXPECT_EQ(navKeyFromRawValue<PersonalVoiceNavKeys>(other), std::nullopt) << other;
}

TEST_F(GeneralPagesTest, BothPagesPassTheAccessibilityAudit) {
    // Set before the page is opened, so that it is already in force when the page is built.
    BVSetShowAllPrefPaneUIForDebugging(true);
    const Inspector voice = openRegisteredPage(BVPPanel::personalVoice);
    // An ASSERT, so that the audit does not run over a page without its message.
    ASSERT_EQ(voice.row(kPersonalVoiceRow).text(), kPersonalVoiceText);
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), voice));

    // Opened only after the first audit, since pageWidget() is asked anew for each page.
    const Inspector guest = openRegisteredPage(BVPPanel::guestPass);
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), guest));
}
