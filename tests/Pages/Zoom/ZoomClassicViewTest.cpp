/*
 * Works the classic zoom view through button clicks and direct handler calls, then compares the
 * widgets with the settings and the hover-text model behind them. The fixture shows a host window
 * and registers it before a test opens a sheet, because an open sheet must have that window as its
 * parent. A sheet test opens the sheet, changes settings while it is up, closes it, and looks at
 * which changes survived. Where a change may arrive later, settle() runs before the checks.
 */
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Zoom/BVPZoomClassicView.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Support/BVHoverText.h"
#include "Platform/Support/BVModifiersController.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVUtilities.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ClassicAlerts.h"
#include "Support/PreferenceWriters.h"
#include "ZoomPageFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

// The zoom controller's classic interface, offscreen: its two sheets open
// over the host window inside an undo scope that OK keeps and Cancel takes
// back, the display sheet only where there is a display to choose, and the
// hover-text switch follows, writes and locks as the page's does.

namespace {

class ZoomClassicViewTest : public ZoomPageTest {
protected:
    // The base fixture goes first and the window is registered last, once it is sized and shown,
    // so that a sheet opened by a test finds a visible host.
    void SetUp() override {
        ZoomPageTest::SetUp();
        window.resize(600, 500);
        window.show();
        BrivelPrefClassExtend::shared().setInternalWindow(&window);
    }
    void TearDown() override {
        // A failed ASSERT leaves a test early and can leave its alert on screen. It is closed here
        // before the base fixture is taken down.
        if (QMessageBox* alert = visibleClassicAlert()) alert->close();
        ZoomPageTest::TearDown();
    }
    BVPZoomClassicView& classic() { return *controller().classicZoomView(); }
    // As a member the window outlives TearDown, so whatever the base fixture takes down there
    // still finds it alive.
    QWidget window;
};

} // namespace

TEST_F(ZoomClassicViewTest, EachSheetKeepsItsChangesOnOkAndTakesThemBackOnCancel) {
    useTwoDisplays();
    // Pointers to members let both sheets run through the same steps; each is looked up on the
    // current view when it is used.
    const struct {
        const char* what;
        QPushButton* BVPZoomClassicView::*open;
        QDialog* BVPZoomClassicView::*sheet;
        QPushButton* BVPZoomClassicView::*ok;
        QPushButton* BVPZoomClassicView::*cancel;
    } sheets[] = {
        {"advanced", &BVPZoomClassicView::advancedZoomOptionsButton, &BVPZoomClassicView::advancedZoomOptionsWindow,
         &BVPZoomClassicView::advancedZoomOptionsOKButton, &BVPZoomClassicView::advancedZoomOptionsCancelButton},
        {"display", &BVPZoomClassicView::zoomDisplayOptionsButton, &BVPZoomClassicView::zoomDisplayOptionsWindow,
         &BVPZoomClassicView::zoomDisplayOptionsOKButton, &BVPZoomClassicView::zoomDisplayOptionsCancelButton},
    };
    for (const auto& s : sheets) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(s.what) + (ok ? " OK" : " Cancel"));
            // Starting from false makes the final check simple: the sheet's write sets true, OK
            // keeps it and Cancel restores false, so the value must equal ok.
            settings().smoothImages = false;
            (classic().*s.open)->click();
            settle();
            QDialog* sheet = classic().*s.sheet;
            ASSERT_TRUE(sheet->isVisible());
            EXPECT_EQ(sheet->parentWidget(), &window);
            EXPECT_TRUE(sheet->isModal());
            EXPECT_TRUE(settings().hasOpenUndoScope());
            EXPECT_TRUE(passesClassicAccessibilityAudit(sheet));
            // A write of the sheet's own, and one the process makes meanwhile.
            settings().recordingUndoable([this] { settings().smoothImages = true; });
            // Flipped instead of set to a fixed value, so each pass makes a real change. It is
            // written outside recordingUndoable, so even Cancel has to leave it alone.
            settings().invertColors = !settings().invertColors.get();
            const bool invertedMeanwhile = settings().invertColors.get();
            (classic().*(ok ? s.ok : s.cancel))->click();
            settle();
            EXPECT_FALSE(sheet->isVisible());
            // While open the sheet is a child of the host window; closing must hand it back to the
            // classic view.
            EXPECT_EQ(sheet->parentWidget(), &classic());
            EXPECT_FALSE(settings().hasOpenUndoScope());
            EXPECT_EQ(settings().smoothImages.get(), ok);
            EXPECT_EQ(settings().invertColors.get(), invertedMeanwhile);
        }
    }
    // Closing through dismissSheet is a cancel.
    settings().smoothImages = false;
    controller().handleAdvancedZoomOptionsButtonPressed(nullptr);
    settings().recordingUndoable([this] { settings().smoothImages = true; });
    // The call is given the tab view, not the dialog, and still has to close the sheet and undo
    // its change.
    controller().dismissSheet(classic().advancedOptionsTabView);
    EXPECT_FALSE(classic().advancedZoomOptionsWindow->isVisible());
    EXPECT_FALSE(settings().smoothImages.get());
}

TEST_F(ZoomClassicViewTest, TheAdvancedTabsAreAsTallAsTheTallestAndOpenOnTheFirst) {
    QTabWidget* tabs = classic().advancedOptionsTabView;
    // Without a second tab, widget(1) below would be null and the test would crash instead of
    // failing.
    ASSERT_GE(tabs->count(), 2);
    auto* tall = new QLabel(QStringLiteral("tall"));
    tall->setMinimumHeight(400);
    // The tall label goes on the second tab while the sheet opens on the first, so the 400 can
    // only be met if tabs out of view are measured too. The layout gives the label a parent, which
    // deletes it.
    tabs->widget(1)->layout()->addWidget(tall);
    controller().handleAdvancedZoomOptionsButtonPressed(nullptr);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_GE(tabs->minimumHeight(), 400);
    // Closes the sheet again, so the test does not end with it open.
    controller().handleAdvancedZoomOptionsSheetCancelButtonPressed(nullptr);
}

TEST_F(ZoomClassicViewTest, TheDisplaySheetNeedsADisplayToChooseAndSaysSoOtherwise) {
    useOneDisplay();
    controller().handleZoomDisplayOptionsButtonPressed(nullptr);
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("zoom.display.alert.noExternal.title"));
    EXPECT_EQ(alert->informativeText(), Platform::localized("zoom.display.alert.noExternal.info"));
    EXPECT_FALSE(classic().zoomDisplayOptionsWindow->isVisible());
    // The refusal must not leave an undo scope behind, as there is no sheet whose OK or Cancel
    // would close it.
    EXPECT_FALSE(settings().hasOpenUndoScope());
    // Closed before the second attempt; otherwise the check that no alert is visible would find
    // this one.
    alert->close();

    useTwoDisplays();
    controller().handleZoomDisplayOptionsButtonPressed(nullptr);
    EXPECT_FALSE(visibleClassicAlert());
    ASSERT_TRUE(classic().zoomDisplayOptionsWindow->isVisible());
    EXPECT_EQ(classic().zoomDisplayPopUpButton->count(), 3);   // all displays, then each
    controller().handleZoomDisplayOptionsSheetCancelButtonPressed(nullptr);
}

TEST_F(ZoomClassicViewTest, TheHoverTextSwitchShowsWritesAndLocksWhileForced) {
    // The modifier is set before the test first asks for the view, and the description label has
    // to name it.
    BVHoverTextSetModifier(kBVHoverTextModifierOption);
    QCheckBox* box = classic().hoverTextCheckbox;
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(classic().hoverTextDesc->text(), BVUtilities::localizedStringForKey("HoverText.description.option"));

    // One click has to reach the stored setting and the model, and the controller must still be
    // listening for changes from elsewhere afterwards.
    box->click();
    EXPECT_TRUE(BVHoverTextIsEnabled());
    EXPECT_TRUE(controller().hoverTextModel()->enableHoverText.get());
    EXPECT_TRUE(controller().isListeningForChanges());

    controller().validateControls();
    EXPECT_TRUE(box->isEnabled());
    // The same validateControls call is made before and after the value is forced: the box is
    // enabled the first time and locked the second, so the forced value is what makes the
    // difference.
    forceAccessibilityValues(services(), {{BVHoverTextEnabledKey, false}});
    services().preferences().synchronize();
    controller().validateControls();
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(ZoomClassicViewTest, TheScrollGestureFieldsShareTheModifierEditor) {
    BVPZoomViewController& ctl = controller();
    QObject* editor = ctl.scrollWheelModifierController()->modifiersFieldEditor();
    EXPECT_EQ(ctl.windowWillReturnFieldEditor(&window, classic().scrollWheelModifierCombo), editor);
    EXPECT_EQ(ctl.windowWillReturnFieldEditor(&window, ctl.scrollWheelModifierComboVistra()), editor);
    // Widgets other than the scroll gesture fields get null, meaning that the controller offers no
    // editor of its own for them.
    EXPECT_EQ(ctl.windowWillReturnFieldEditor(&window, classic().zoomDisplayPopUpButton), nullptr);
}

// A touch strip appearing while the pane runs offers its zoom row at once.
TEST_F(ZoomClassicViewTest, TheTouchStripRowFollowsTheDevicesCapability) {
    BVPZoomViewController& ctl = controller();
    // The row has to be hidden at the start, or seeing it later would prove nothing about the
    // capability change.
    ASSERT_FALSE(ctl.showGlowRailZoomOptions());
    services().featureFlags().setCapability(QStringLiteral("DynamicFunctionRow"), true);
    settle();
    EXPECT_TRUE(ctl.showGlowRailZoomOptions());
    EXPECT_TRUE(model().showGlowRailZoomOptions.get());
    // Losing the capability has to hide the row again, with the same controller still running.
    services().featureFlags().setCapability(QStringLiteral("DynamicFunctionRow"), false);
    settle();
    EXPECT_FALSE(ctl.showGlowRailZoomOptions());
}

TEST_F(ZoomClassicViewTest, TheClassicPagePassesTheAudit) {
    // The view gets a size and is shown before the audit. The sheets are audited separately, while
    // they are open, in the first test.
    classic().resize(500, 400);
    classic().show();
    settle();
    EXPECT_TRUE(passesClassicAccessibilityAudit(&classic()));
}
