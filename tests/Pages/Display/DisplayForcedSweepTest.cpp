#include "DisplayFixture.h"

#include "Framework/BVPPageEntry.h"

#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Vistra/Inspector.h"

#include <functional>
#include <gtest/gtest.h>

// The forced sweep over the display page and the sheets it opens: each
// subject is the registry's page, made afresh (controller, model and page)
// under the forced values.

namespace {

// Every row the page can show: the text-size row and its sheets, the menu
// row, photosensitivity and the internal section; more sets up the rest.
SweptSetup displaySweepSetup(std::function<void()> more) {
    return {.prepare =
                [more] {
                    Platform::FeatureFlagService& flags = Platform::Services::current().featureFlags();
                    for (const auto flag :
                         {AccessibilityRuntimeFeatureFlag::CustomFonts, AccessibilityRuntimeFeatureFlag::LargeMenus,
                          AccessibilityRuntimeFeatureFlag::LargeTextCorbix,
                          AccessibilityRuntimeFeatureFlag::PhotosensitiveMitigation})
                        flags.simulateEnabled(flagDomain(flag), featureName(flag), true);
                    flags.simulateCapability(QStringLiteral("InternalInstall"), true);
                    BVSetIncludeMenus(true);
                    if (more) more();
                },
            .size = {700, 2400}};
}

// Opens the sheet to audit on a made page.
using DisplaySweepOpen = std::function<void(BVPDisplayViewModel&)>;

AuditSubjectMaker displaySweepSubject(DisplaySweepOpen open, std::function<void()> more = {}) {
    if (!open) return sweptRegisteredPage(BVPPanel::display, displaySweepSetup(more));
    return sweptRegisteredSheet(
        BVPPanel::display,
        [open](const Vistra::Inspector&) { open(perServicesOwned<BVPDisplayViewController>().model()); },
        displaySweepSetup(more));
}

void displaySweepTextSizeSheet(BVPDisplayViewModel& model) { model.fontsViewModel->showTextSizeSheet = true; }

void displaySweepMenuOptionsSheet(BVPDisplayViewModel& model) {
    model.fontsViewModel->showTextSizeSheet = true;
    settle();
    model.fontsViewModel->showMenuOptionsSheet = true;
}

using DisplayForcedSweepTest = DisplayTest;

} // namespace

TEST_F(DisplayForcedSweepTest, EveryPageAndSheetLocksWhatIsForced) {
    // Without the text-size row the page shows the legacy menu-bar size; the
    // tint shows its hue.
    const auto legacyMenuBarAndTint = [] {
        const auto customFonts = AccessibilityRuntimeFeatureFlag::CustomFonts;
        Platform::Services::current().featureFlags().simulateEnabled(flagDomain(customFonts), featureName(customFonts),
                                                                     false);
        EXPECT_TRUE(Platform::Services::current().preferences().setValue(QString::fromLatin1(BVColorFiltersDomain),
                                                                         "type-1", kBVColorFilterSingleColor));
    };
    const struct {
        const char* what;
        DisplaySweepOpen open;
        std::function<void()> prepare;
    } subjects[] = {
        {"display page", {}, {}},
        {"text-size sheet", displaySweepTextSizeSheet, {}},
        {"menu options sheet", displaySweepMenuOptionsSheet, {}},
        {"display page with the legacy menu-bar size and the tint", {}, legacyMenuBarAndTint},
    };
    for (const auto& s : subjects) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(auditForcedSweep(displaySweepSubject(s.open, s.prepare)));
    }
}
