#include "ControlsFixture.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Pages/Display/DisplayNavKeys.h"
#include "Platform/Support/BVField.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweep.h"
#include "Vistra/Hosted.h"
#include "Vistra/Menu.h"
#include "Vistra/Section.h"

#include <QMenu>
#include <QToolButton>
#include <memory>

// The audits that operate controls, on small pages: the forced sweep finds
// every key the page reads by itself and fails on a row left operable while
// its key is forced; the controls audit fails on a menu out of reach.

namespace {
const BVSettingsDomain kSweepDomain{"com.orvelle.brivel.sweepTestSettingsDidChange"};

class SweepModel : public BVFieldOwner {
public:
    BVField<bool> locked{this, "sweepTestLocked", kSweepDomain, false};
    BVField<int> choice{this, "sweepTestChoice", kSweepDomain, 0};
    BVField<bool> loose{this, "sweepTestLoose", kSweepDomain, false};
    SweepModel() { loadStoredFields(); }
};

// A page of rows over the model, made afresh (model and all) for each call.
AuditSubjectMaker sweepPage(bool withLooseRow) {
    return [withLooseRow](const ForcedValues&) {
        struct Page {
            SweepModel model;
            std::unique_ptr<Vistra::HostingWidget> host;
            ~Page() { host.reset(); }
        };
        auto page = std::make_shared<Page>();
        SweepModel& m = page->model;
        page->host = std::make_unique<Vistra::HostingWidget>(
            [&m, withLooseRow] {
                std::vector<Vistra::View> rows{
                    BVPSettingToggle("Locked", m.locked, DisplayNavKeys::AX_INVERT_COLOR),
                    BVPSettingPicker("Choice", m.choice, {Vistra::Option("One", 0), Vistra::Option("Two", 1)},
                                     DisplayNavKeys::AX_REDUCE_TRANSPARENCY, Vistra::PickerStyle::RadioGroup)};
                // A switch wrapped by hand, without its lock.
                if (withLooseRow)
                    rows.push_back(BVPToggle("Loose", Vistra::bind(m.loose), DisplayNavKeys::AX_INCREASE_CONTRAST));
                return Vistra::View(Vistra::Section(std::move(rows)));
            },
            std::vector<Platform::ObservableObject*>{&m});
        page->host->resize(400, 300);
        page->host->show();
        settle();
        return AuditSubject{page, page->host.get()};
    };
}
} // namespace

TEST_F(ControlsTest, TheForcedSweepFindsTheRowLeftOperableWhileItsKeyIsForced) {
    const auto failing = auditForcedSweep(sweepPage(true));
    ASSERT_FALSE(failing);
    const std::string report = failing.message();
    EXPECT_NE(report.find("sweepTestLoose forced: operable, and its change is refused"), std::string::npos) << report;
    EXPECT_EQ(report.find("sweepTestLocked forced"), std::string::npos) << report;
    EXPECT_EQ(report.find("sweepTestChoice forced"), std::string::npos) << report;
    // The managed folder is left as it was found.
    EXPECT_FALSE(services().preferences().isForced(QString::fromLatin1(BVPreferencesDomain), "sweepTestLoose"));

    EXPECT_TRUE(auditForcedSweep(sweepPage(false)));
    EXPECT_TRUE(auditForcedSweep(sweepPage(false), {.mode = ForcedSweepOptions::Mode::AllAtOnce}));
}

// Each control's change is put back before the next, so the sweep leaves the
// user's values as it found them.
TEST_F(ControlsTest, TheForcedSweepPutsBackWhatItChanged) {
    {
        SweepModel m;
        m.locked.set(true);
        m.choice.set(1);
    }
    EXPECT_TRUE(auditForcedSweep(sweepPage(false)));
    const SweepModel after;
    EXPECT_TRUE(after.locked.get());
    EXPECT_EQ(after.choice.get(), 1);
    EXPECT_FALSE(after.loose.get());
}

// A menu a classic button shows in a nested event loop is out of reach of
// the show-menu action; the Menu view's menu is read with its items.
TEST_F(ControlsTest, TheControlsAuditFailsOnAMenuOutOfReachAndPassesTheMenuView) {
    bool chosen = false;
    host([&chosen] {
        return Vistra::View(Vistra::Section{
            Vistra::View(Vistra::Menu("Options", {Vistra::MenuItem{"Import", [&chosen] { chosen = true; }}}))
                .navigationKey("MENU_VIEW")});
    });
    EXPECT_TRUE(passesControlsAudit(_host.get()));
    EXPECT_FALSE(chosen);

    host([] {
        return Vistra::View(Vistra::Hosted([] {
                                auto* button = new QToolButton;
                                button->setAccessibleName(QStringLiteral("Options"));
                                button->setPopupMode(QToolButton::InstantPopup);
                                auto* menu = new QMenu(button);
                                menu->addAction(QStringLiteral("Import"));
                                button->setMenu(menu);
                                return button;
                            }))
            .navigationKey("CLASSIC_MENU");
    });
    const auto classic = passesControlsAudit(_host.get());
    EXPECT_FALSE(classic);
    EXPECT_NE(std::string(classic.message()).find("nested event loop"), std::string::npos) << classic.message();
}
