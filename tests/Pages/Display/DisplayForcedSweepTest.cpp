#include "DisplayFixture.h"
#include "SweptPage.h"

#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The forced sweep over the display page and the sheets it opens: each
// subject is made afresh (controller, model and page) under the forced
// values, as the registry makes the page.

namespace {

// Opens the sheet to audit on a made page; answers its window.
using DisplaySweepOpen = std::function<QWidget*(Vistra::Inspector&, BVPDisplayViewModel&)>;

AuditSubjectMaker displaySweepSubject(DisplaySweepOpen open, std::function<void()> prepare = {}) {
    return [open, prepare](const ForcedValues&) {
        if (prepare) prepare();
        auto subject = std::make_shared<SweptPage<BVPDisplayViewController>>();
        subject->owner = std::make_unique<BVPDisplayViewController>();
        subject->owner->prepareForPage();
        subject->show(BVPDisplayViewVistra::make(subject->owner->model()), QSize(700, 2400));
        QWidget* root = subject->page.get();
        if (open) {
            Vistra::Inspector inspector(*subject->page);
            root = open(inspector, subject->owner->model());
            settle();
        }
        return AuditSubject{subject, root};
    };
}

QWidget* displaySweepTextSizeSheet(Vistra::Inspector& page, BVPDisplayViewModel& model) {
    model.fontsViewModel->showTextSizeSheet = true;
    settle();
    return page.sheet().window();
}

QWidget* displaySweepMenuOptionsSheet(Vistra::Inspector& page, BVPDisplayViewModel& model) {
    model.fontsViewModel->showTextSizeSheet = true;
    settle();
    model.fontsViewModel->showMenuOptionsSheet = true;
    settle();
    return page.sheet().window();
}

class DisplayForcedSweepTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // Every row the page can show: the text-size row and its sheets, the
        // menu row, photosensitivity and the internal section.
        enableFlag(AccessibilityRuntimeFeatureFlag::CustomFonts);
        enableFlag(AccessibilityRuntimeFeatureFlag::LargeMenus);
        enableFlag(AccessibilityRuntimeFeatureFlag::LargeTextCorbix);
        enableFlag(AccessibilityRuntimeFeatureFlag::PhotosensitiveMitigation);
        services().featureFlags().simulateCapability(QStringLiteral("InternalInstall"), true);
        BVSetIncludeMenus(true);
    }
    void TearDown() override {
        resetNavigation();
        DisplayTest::TearDown();
    }
};

} // namespace

TEST_F(DisplayForcedSweepTest, EveryPageAndSheetLocksWhatIsForced) {
    // Without the text-size row the page shows the legacy menu-bar size; the
    // tint shows its hue.
    const auto legacyMenuBarAndTint = [this] {
        enableFlag(AccessibilityRuntimeFeatureFlag::CustomFonts, false);
        storeFilters({{"type-1", kBVColorFilterSingleColor}});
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
