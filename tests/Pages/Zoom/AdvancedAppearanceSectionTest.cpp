/*
 * Hosts the advanced appearance section on its own and checks which rows it shows, which are
 * greyed, and how they write to the settings. Row visibility is compared as lists of numbers taken
 * from a fixed table of keys, so one expected list covers both the rows present and those absent.
 * Tests set up the zoom style, forced values, capability or debug switch and then call show,
 * except where a change to an already hosted section is the point. Values are written through the
 * settings object, or through the preferences as another process would.
 */
#include "AdvancedSheetRowsFixture.h"

#include "Pages/Zoom/ZoomNavKeys.h"
#include "Pages/Zoom/AdvancedAppearanceSection.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Support/BVPreferences.h"

using namespace Vistra;

namespace {

// A row's number is its place here plus one, and the expected lists below depend on it:
// AX_ZOOM_INVERT is 3 and AX_ZOOM_DISABLE_SPAN_DESK is 6. Inserting or moving a key changes the
// meaning of those lists.
const std::vector<AdvancedNavKeys> kRows{
    AdvancedNavKeys::AX_ZOOM_MOVE,           AdvancedNavKeys::AX_ZOOM_RESTORE,
    AdvancedNavKeys::AX_ZOOM_INVERT,         AdvancedNavKeys::AX_ZOOM_SMOOTH,
    AdvancedNavKeys::AX_ZOOM_FLASH,          AdvancedNavKeys::AX_ZOOM_DISABLE_SPAN_DESK,
    AdvancedNavKeys::AX_ZOOM_KEEP_STATIONARY, AdvancedNavKeys::AX_ZOOM_INDIVIDUAL_DISPLAYS,
    AdvancedNavKeys::AX_ZOOM_SCREEN_SHARE,
};

class AdvancedAppearanceSectionTest : public AdvancedSheetRowsTest {
protected:
    void show() {
        // The section is built inside a function rather than passed ready-made, so it reads the
        // settings at the time it is built.
        host([this] { return View(AdvancedAppearanceSection{settings()}); });
    }
    // The row numbers (1 to 9) shown, in order on screen.
    std::vector<int> shownRows() {
        std::vector<int> shown;
        // The numbers come out in table order because the loop walks the table. In full screen the
        // keys at indexes 2, 5 and 6 are not shown, which gives 1, 2, 4, 5, 8, 9.
        for (std::size_t i = 0; i < kRows.size(); ++i)
            if (inspect().row(rawValue(kRows[i])).isShown()) shown.push_back(int(i) + 1);
        return shown;
    }
};

} // namespace

TEST_F(AdvancedAppearanceSectionTest, RowsFollowTheZoomStyleTheSpanDeskGuardAndTheDebugSwitch) {
    struct Case {
        const char* name;
        BVZoomMode mode;
        bool spanDeskLeftToUser;  // the settings cannot set it: its row shows
        bool spanDeskForced;
        bool debug;
        std::vector<int> rows;
    };
    // The span-desk row (6) follows its own guard, not the lock management
    // puts on its key.
    const std::vector<Case> cases{
        {"full screen", BVZoomModeFullScreen, false, false, false, {1, 2, 4, 5, 8, 9}},
        {"full screen, span desk forced", BVZoomModeFullScreen, false, true, false, {1, 2, 4, 5, 8, 9}},
        {"full screen, span desk left to the user", BVZoomModeFullScreen, true, false, false, {1, 2, 4, 5, 6, 8, 9}},
        {"in a window", BVZoomModePictureInPicture, false, false, false, {1, 2, 3, 4, 5, 7}},
        {"split screen, span desk left to the user", BVZoomModeSplitScreen, true, false, false, {1, 2, 3, 4, 5, 6}},
        {"full screen, debug", BVZoomModeFullScreen, false, false, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"split screen, debug", BVZoomModeSplitScreen, false, false, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // The cases share one fixture, so each sets all four inputs, including the false ones, before
    // it shows the section. Otherwise a capability or debug switch turned on by one case would
    // carry over into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services().featureFlags().setCapability(QString::fromLatin1(kBVZoomDisableSpanDeskByUserCapability),
                                                c.spanDeskLeftToUser);
        force(c.spanDeskForced ? QVariantMap{{"zoomDisableSpanDesk", true}} : QVariantMap{});
        BVSetShowAllPrefPaneUIForDebugging(c.debug);
        settings().zoomMode = c.mode;
        show();
        EXPECT_EQ(shownRows(), c.rows);
    }
}

TEST_F(AdvancedAppearanceSectionTest, AZoomStyleChangedElsewhereChangesTheRowsAtTheNextRebuild) {
    show();
    // The section starts without the invert row, so finding row 3 later proves that the change
    // from outside was picked up.
    ASSERT_FALSE(inspect().row("AX_ZOOM_INVERT").exists());
    // Mode 1 is picture in picture. show() is not called again, so the section already hosted has
    // to react to the notification by itself.
    writeAsAnotherProcess(services(), {{"zoomMode", 1}}, BVDomainNearLookSettingsDidChangeNotification);
    settle();
    EXPECT_EQ(shownRows(), (std::vector<int>{1, 2, 3, 4, 5, 7}));
}

TEST_F(AdvancedAppearanceSectionTest, ARowIsGreyedNotHiddenWhileItsGuardSaysNo) {
    // The invert row is not shown in full screen, so the style has to change first for there to be
    // a greyed row to look at.
    settings().zoomMode = BVZoomModePictureInPicture;
    force({{"zoomInvertColors", true}, {"zoomPanningMode", 2}});
    show();
    Row invert = inspect().row("AX_ZOOM_INVERT");
    ASSERT_TRUE(invert.isShown());
    EXPECT_TRUE(invert.isDisabled());
    EXPECT_TRUE(invert.isOn());
    // The forced value is true, so an attempt to turn the row off must be refused. The smooth row,
    // which is not forced, stays enabled, showing that the lock works row by row.
    EXPECT_FALSE(invert.set(false));
    EXPECT_TRUE(inspect().row("AX_ZOOM_MOVE").isDisabled());
    EXPECT_EQ(inspect().row("AX_ZOOM_MOVE").value(), QVariant(2));
    EXPECT_FALSE(inspect().row("AX_ZOOM_SMOOTH").isDisabled());
}

TEST_F(AdvancedAppearanceSectionTest, RowsWriteTheSettingsAtOnceAndTogglesAreUndoSteps) {
    show();
    Row moves = inspect().row("AX_ZOOM_MOVE");
    EXPECT_EQ(moves.options(), (QStringList{text("zoom.imageMoves.continuously"), text("zoom.imageMoves.edge"),
                                            text("zoom.imageMoves.centered")}));
    ASSERT_TRUE(moves.set(1));
    EXPECT_EQ(settings().zoomPanningMode.get(), BVPanModeEdge);
    // Reading the preferences directly, with no save step in between, shows that the choice was
    // stored at once: option 1 is the edge mode and is kept as the integer 1.
    EXPECT_EQ(services().preferences().value(BVPreferencesDomain, "zoomPanningMode").toInt(), 1);
    EXPECT_EQ(undo.count(), 0);  // pickers are not undo steps

    Row individual = inspect().row("AX_ZOOM_INDIVIDUAL_DISPLAYS");
    EXPECT_EQ(individual.text(), text("zoom.individualDisplays"));
    ASSERT_TRUE(individual.set(true));
    EXPECT_TRUE(settings().zoomIndividualDisplays.get());
    // The picker left the stack empty, so this single step comes from the toggle. The assertion
    // also guards the read of step 0 below.
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), text("zoom.individualDisplays"));
    undo.undo();
    settle();
    EXPECT_FALSE(settings().zoomIndividualDisplays.get());
    // The row is looked up again after the undo, so both the setting and what is on screen are
    // checked to have gone back.
    EXPECT_FALSE(inspect().row("AX_ZOOM_INDIVIDUAL_DISPLAYS").isOn());
}

TEST_F(AdvancedAppearanceSectionTest, AStyleOrPanningNoneOfTheOptionsShowsAsTheDefault) {
    // 99 matches no zoom style and no panning option. It is written before show(), so the section
    // meets the unknown values when it is first built.
    writeAsAnotherProcess(services(), {{"zoomMode", 99}, {"zoomPanningMode", 99}},
                          BVDomainNearLookSettingsDidChangeNotification);
    show();
    // Full screen's rows, and the first way the image moves checked.
    EXPECT_EQ(shownRows(), (std::vector<int>{1, 2, 4, 5, 8, 9}));
    EXPECT_EQ(inspect().row("AX_ZOOM_MOVE").value(), QVariant(0));
}
