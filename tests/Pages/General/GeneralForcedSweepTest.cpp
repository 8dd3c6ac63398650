#include "Framework/BVPPageEntry.h"
#include "Framework/PageGates.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsViewModel.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsVistra.h"
#include "Pages/General/BVPDescriptionsViewController.h"
#include "Pages/General/BVPDescriptionsViewVistra.h"
#include "Pages/General/BVPNarraLineViewController.h"
#include "Pages/General/BVPNarraLineViewVistra.h"
#include "Pages/General/BVPOvikViewController.h"
#include "Pages/General/BVPOvikViewVistra.h"
#include "Pages/General/BVPShortcutViewController.h"
#include "Pages/General/BVPShortcutViewVistra.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/MediaAccessibility.h"
#include "Platform/Support/BVAdaptiveVoiceShortcuts.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/VocalShortcuts.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageFixture.h"
#include "Vistra/Accessibility.h"

#include <gtest/gtest.h>

// Every page of the family under the forced sweep: each key a page reads is
// forced in turn, and no control that is not locked may write a forced key
// or silently not take a change.

namespace {

using GeneralForcedSweepTest = PageTest<>;

// A page as the registry makes it, around the owner it keeps under the
// sweep's services; every row shows (the atypical-speech switch, and a
// vocal shortcut, with which its switch shows).
AuditSubjectMaker generalSweptPage(BVPPanel panel) {
    return sweptRegisteredPage(panel, {.prepare = [] {
                                   Platform::Services& services = Platform::Services::current();
                                   services.featureFlags().setSystemFeatureEnabled("Accessibility", "OvikAtypicalSpeech",
                                                                                   true);
                                   services.featureFlags().setCapability(DeviceCapability::VocalShortcuts, true);
                                   EXPECT_TRUE(services.preferences().setValue(
                                       Platform::VocalShortcutStore::domain, Platform::VocalShortcutStore::key,
                                       QVariantList{QVariantMap{
                                           {"Identifier", "A"}, {"Name", "Lights"}, {"AssociatedShortcutName", "Dim"}}}));
                               }});
}

} // namespace

TEST_F(GeneralForcedSweepTest, EveryPageLocksWhatManagementForces) {
    struct Subject {
        const char* page;
        AuditSubjectMaker make;
    };
    const Subject subjects[] = {
        {"descriptions", generalSweptPage(BVPPanel::descriptions)},
        {"screen reader", generalSweptPage(BVPPanel::narraLine)},
        {"voice assistant", generalSweptPage(BVPPanel::ovik)},
        {"accessibility shortcut", generalSweptPage(BVPPanel::shortcut)},
        {"vocal shortcuts", generalSweptPage(BVPPanel::avs)},
    };
    for (const Subject& s : subjects) {
        SCOPED_TRACE(s.page);
        EXPECT_TRUE(auditForcedSweep(s.make));
    }
}

// The keys management was seen to force without locking their rows.
TEST_F(GeneralForcedSweepTest, ForcedDescriptionsAndVocalShortcutSwitchesAreLocked) {
    services().featureFlags().setCapability(DeviceCapability::VocalShortcuts, true);
    ASSERT_TRUE(services().preferences().setValue(
        Platform::VocalShortcutStore::domain, Platform::VocalShortcutStore::key,
        QVariantList{QVariantMap{{"Identifier", "A"}, {"Name", "Lights"}, {"AssociatedShortcutName", "Dim"}}}));
    forceValues(services(), {{QString::fromLatin1(Platform::MediaAccessibility::domain),
                        {{QString::fromLatin1(Platform::MediaAccessibility::preferDescriptiveVideoKey), true}}},
                       {QString::fromLatin1(BVPreferencesDomain), {{"adaptiveVoiceShortcutsEnabled", false}}}});

    Vistra::Inspector page = openRegisteredPage(BVPPanel::descriptions);
    EXPECT_TRUE(page.row("AX_VIDEO_DESCRIPTION").isOn());
    EXPECT_TRUE(Vistra::isLockedControl(page.row("AX_VIDEO_DESCRIPTION").control()));
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    page = openRegisteredPage(BVPPanel::avs);
    EXPECT_TRUE(Vistra::isLockedControl(page.row("AX_ADAPTIVE_VOICE_SHORTCUTS").control()));
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    clearForcedValues(services());
}
