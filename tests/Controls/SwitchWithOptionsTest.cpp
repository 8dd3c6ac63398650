/*
 * Hosts one switch row with an options button in a section and checks both controls, first with
 * the switch free and then with it locked. The hosted view binds to a model owned by the fixture,
 * so a press on either control shows up in the model, and the test reads the result there and
 * through the inspector.
 */
#include "ControlsFixture.h"

#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSwitchWithOptions.h"
#include "Pages/Display/DisplayNavKeys.h"
#include "Platform/Observable.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {
class OptionsRowModel : public Platform::ObservableObject {
public:
    Platform::Published<bool> isOn{this, false};
    Platform::Published<bool> sheetShown{this, false};
    // Not published, so assigning it announces no change; the test sets it before showRow(), whose
    // view builder reads it.
    bool forced = false;
    int opened = 0;
};

class SwitchWithOptionsTest : public ControlsTest {
protected:
    void showRow() {
        host([this] {
            return Vistra::View(
                Vistra::Section{BVPSwitchWithOptions({.title = "Feature",
                                                      .details = {"What the feature does"},
                                                      .isOn = Vistra::bind(m.isOn),
                                                      .navKey = DisplayNavKeys::AX_INVERT_COLOR,
                                                      .optionsLabel = "Options for Feature",
                                                      .openOptions = [this] { ++m.opened; m.sheetShown = true; },
                                                      .forced = m.forced,
                                                      .sheetShown = &m.sheetShown,
                                                      .sheet = [] { return Vistra::View(Vistra::Text("Sheet")); }})}
                    .header(BVPSectionHeader("Section", DisplayNavKeys::text, BVPSectionHeaderStyle::headline)));
        },
             {&m});
    }
    OptionsRowModel m;
};
} // namespace

TEST_F(SwitchWithOptionsTest, SwitchAndInfoButtonWorkAndTheButtonStaysUsableWhileTheSwitchIsLocked) {
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        m.forced = forced;
        // The model outlives each pass: the unlocked one leaves isOn true and opened at 1, which
        // would fail the locked pass's checks.
        m.isOn = false;
        m.opened = 0;
        showRow();
        Vistra::Row row = inspect().row("AX_INVERT_COLOR");
        ASSERT_TRUE(row.isShown());
        EXPECT_EQ(row.accessibleName(), "Feature");
        EXPECT_EQ(row.isDisabled(), forced);
        // Unlocked, set(true) reports true and isOn becomes true; locked, it reports false and
        // isOn stays false.
        EXPECT_EQ(row.set(true), !forced);
        EXPECT_EQ(m.isOn.get(), !forced);
        EXPECT_EQ(inspect().row("text").text(), "Section");

        ASSERT_TRUE(inspect().rowWithText("Options for Feature").press());
        settle();
        EXPECT_EQ(m.opened, 1);
        EXPECT_TRUE(inspect().sheet().isOpen());
        EXPECT_TRUE(passesAccessibilityAudit(_host.get(), inspect(), forced ? QStringList{"AX_INVERT_COLOR"} : QStringList{}));
        inspect().sheet().cancel();
        settle();
        // Clears the flag the button's action set, so the next pass starts with no sheet
        // requested.
        m.sheetShown = false;
        settle();
    }
}
