#include "Framework/PageGates.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/FontFaces.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>

// Every page and sheet of the captions family under the forced sweep: each
// key the page reads is forced in turn, and no row bound to it may stay
// operable; the controls audit runs on the page as first built. Each subject
// is the registry's page made under services of its own, so what an earlier
// round operated (a style added or removed) is gone.

namespace {

// The user's own style, kept under one identifier in every subject's
// services, so a forced active style names the style the page shows.
constexpr char kCaptionsSweptStyle[] = "SWEPT-STYLE";

// A fixed font set, a style of the user's own (the active one), and every
// capability the family's pages ask for.
const SweptSetup kCaptionsSweepSetup{
    .prepare =
        [] {
            Platform::Services& services = Platform::Services::current();
            Platform::fontFaces().script(QList<Platform::FontFaces::Face>{
                {QStringLiteral("Helvetica"), {QStringLiteral("Regular"), QStringLiteral("Bold")}}});
            BVCaptionAppearance::resetToDefaults();
            const QString made =
                BVCaptionAppearance::createProfile(QString::fromLatin1(BVCaptionAppearance::defaultProfileID))
                    .value_or(QString());
            const QString domain = QString::fromLatin1(BVCaptionAppearance::domain);
            const QString profilesKey = QString::fromLatin1(BVCaptionAppearance::profilesKey);
            const QString mine = QString::fromLatin1(kCaptionsSweptStyle);
            QVariantMap profiles = services.preferences().value(domain, profilesKey).toMap();
            profiles.insert(mine, profiles.take(made));
            EXPECT_TRUE(services.preferences().setValue(domain, profilesKey, profiles));
            BVCaptionAppearance::setProfileName(mine, QStringLiteral("Mine"));
            BVCaptionAppearance::setActiveProfileID(mine);
            services.featureFlags().setCapability(QStringLiteral("SoftwareRTT"), true);
            services.featureFlags().setCapability(DeviceCapability::NameRecognition, true);
            services.featureFlags().setCapability(QStringLiteral("LiveCaptionsLanguageExpansion"), true);
        },
    .size = {640, 800}};

using CaptionsForcedSweepTest = ServicesTest;

} // namespace

TEST_F(CaptionsForcedSweepTest, EveryPageAndSheetLocksEachForcedRow) {
    const struct {
        const char* name;
        AuditSubjectMaker make;
        ForcedSweepOptions options{};
    } subjects[] = {
        {"captions", sweptRegisteredPage(BVPPanel::captions, kCaptionsSweepSetup)},
        // The style editor, over the user's own style; it opens also while
        // the active style is forced.
        {"caption style editor",
         sweptRegisteredSheet(
             BVPPanel::captions, [](const Vistra::Inspector& page) { ASSERT_TRUE(page.row("AX_EDIT").press()); },
             kCaptionsSweepSetup)},
        {"live captions", sweptRegisteredPage(BVPPanel::systemTranscription, kCaptionsSweepSetup)},
        {"real-time text", sweptRegisteredPage(BVPPanel::rtt, kCaptionsSweepSetup)},
        {"name recognition", sweptRegisteredPage(BVPPanel::nameRecognition, kCaptionsSweepSetup)},
    };
    for (const auto& subject : subjects) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(subject.make, subject.options)) << subject.name;
    }
}
