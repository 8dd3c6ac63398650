/*
 * Drives the motion page and its sheet through an inspector, as a user would, and compares the
 * rows with the model, the stored preferences and the notifications posted. The usual path is to
 * switch on support for motion cues, and customisation where it matters, show the page, act on a
 * row, call settle() and look again. The recurring subject is the preview: opening the sheet while
 * cues are off writes the mode On, and closing the sheet or leaving its window writes Off again.
 * Outside changes are simulated by writing as another process or by forcing values.
 */
#include "MotionFixture.h"

#include "Pages/Display/BVPMotionCuesColorPicker.h"
#include "Pages/Display/BVPMotionCuesSheet.h"
#include "Pages/Display/BVPMotionViewVistra.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVMotionSettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/RefusingStore.h"
#include "Vistra/Inspector.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QEvent>
#include <limits>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"

using namespace Platform;
using Vistra::Inspector;

namespace {

class MotionPageTest : public MotionTest {
protected:
    Inspector showPage() { return openRegisteredPage(BVPPanel::motion); }
    // page() and sheet() fetch a new inspector on every call, so a test can ask again after a step
    // that opens, closes or redraws something instead of holding on to an earlier answer.
    Inspector page() { return pageInspector(); }
    Inspector sheet() { return page().sheet(); }
    // Mode writes seen on the system-wide centre.
    int modePosts = 0;
    // The lambda writes to this fixture's counter, so tests keep the returned subscription in a
    // local, which goes before the fixture does. Counting starts at the call: a mode set earlier
    // in the test is not included.
    Subscription countModePosts() {
        return services().systemCenter().observe(QString::fromLatin1(BVSettingsMotionCuesDidChangeNotification),
                                                 [this](const Notification&) { ++modePosts; });
    }
};

// The rows that need no support for motion cues. The first test shows them without calling
// supportMotionCues().
const char* const kGeneralRows[] = {"AX_REDUCE_MOTION", "AX_ANIMATED_IMAGES", "AX_REDUCE_CURSOR_MODULATION"};

} // namespace

// No call to supportMotionCues() here, which is what keeps the cue rows from being built at all:
// they do not exist, rather than being hidden.
TEST_F(MotionPageTest, WithoutMotionCuesOnlyTheThreeGeneralSwitchesShowAndSheetLinksGoNowhere) {
    const Inspector p = showPage();
    for (const char* key : kGeneralRows) EXPECT_TRUE(p.row(key).isShown()) << key;
    EXPECT_EQ(p.row("AX_REDUCE_MOTION").text(), "Reduce motion");
    // Animated images are the one general switch that starts on with nothing stored.
    EXPECT_TRUE(p.row("AX_ANIMATED_IMAGES").isOn());
    EXPECT_FALSE(p.row("AX_MOTION_CUES").exists());
    EXPECT_FALSE(p.row("AX_MOTION_CUES_CUSTOMIZE").exists());

    // A view made straight on the model answers the link question by itself; reveal() below then
    // takes the same key, in lower case, through navigation.
    const BVPMotionViewVistra view{model()};
    EXPECT_FALSE(view.deepLinkTarget("AX_MOTION_CUES_COLOR").has_value());
    reveal("ax_motion_cues_color");
    EXPECT_FALSE(sheet().isOpen());
    EXPECT_FALSE(model().showMotionCuesSheet);
}

// For each row: flip it and check the store, then write the old value back as another process and
// check that the row follows. Afterwards the same keys are forced and the rows have to refuse a
// change.
TEST_F(MotionPageTest, EachPageSwitchWritesLocksWhenForcedAndFollowsAnotherProcess) {
    supportMotionCues();
    struct Case {
        const char* row;
        const char* key;
        BVSettingsDomain domain;
        // Stored forms of the two positions. Three rows store a Boolean, but the cues row stores a
        // mode, so the expected values cannot be derived from the switch state alone.
        QVariant on, off;
    };
    const Case cases[] = {
        {"AX_REDUCE_MOTION", "reduceMotion", BVReduceMotionSettingsDomain, true, false},
        {"AX_ANIMATED_IMAGES", "animatedImagesAutoplay", BVAnimatedImagesSettingsDomain, true, false},
        {"AX_REDUCE_CURSOR_MODULATION", "prefersNonBlinkingCursorIndicator", BVNonBlinkingCursorSettingsDomain, true,
         false},
        {"AX_MOTION_CUES", "motionCuesMode", BVMotionCuesSettingsDomain, kBVMotionCuesModeOn, kBVMotionCuesModeOff},
    };
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Starting from the row's present state keeps the steps valid whatever the default is.
        // Reduce motion starts off: set(true) stores true, the other process writes false, the row
        // is off again. Animated images start on and go through the same steps with the values
        // exchanged.
        const bool was = page().row(c.row).isOn();
        ASSERT_TRUE(page().row(c.row).set(!was));
        settle();
        EXPECT_EQ(services().preferences().value("com.orvelle.brivel", c.key), was ? c.off : c.on);
        writeElsewhere({{c.key, was ? c.on : c.off}}, c.domain);
        settle();
        EXPECT_EQ(page().row(c.row).isOn(), was);
    }

    forceAccessibilityValues(services(), {{"reduceMotion", true},
                                          {"animatedImagesAutoplay", false},
                                          {"prefersNonBlinkingCursorIndicator", true},
                                          {"motionCuesMode", kBVMotionCuesModeOn}});
    // The page is already showing with the earlier values, so the model is told to read again
    // before the rows are checked.
    model().readPreferences();
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Taken from the row, so this loop checks that a refused set() leaves the switch where it
        // was. Which value a forced key gives is checked, for three of these four keys, in the
        // view model's tests.
        const bool forced = page().row(c.row).isOn();
        EXPECT_TRUE(page().row(c.row).isDisabled());
        EXPECT_FALSE(page().row(c.row).set(!forced));
        EXPECT_EQ(page().row(c.row).isOn(), forced);
    }
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page(),
                                         {"AX_REDUCE_MOTION", "AX_ANIMATED_IMAGES", "AX_REDUCE_CURSOR_MODULATION",
                                          "AX_MOTION_CUES"}));
}

TEST_F(MotionPageTest, TheAppearanceButtonAndSheetLinksInAnyCaseOpenTheSheet) {
    supportMotionCues();
    allowCustomization();
    // Both modes are needed because the sheet acts differently in each: it previews with cues off
    // and writes no mode with cues on. The button has to open it either way.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "cues on" : "cues off");
        BVSettingsSetMotionCuesModeSetting(on ? kBVMotionCuesModeOn : kBVMotionCuesModeOff);
        model().readPreferences();
        showPage();
        ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").press());
        settle();
        EXPECT_TRUE(sheet().isOpen());
        EXPECT_TRUE(sheet().row("AX_MOTION_CUES_DENSITY").isShown());
        // The default button closes the sheet, and the model's flag has to drop with it; left set,
        // the second pass would start with a sheet the model believes is open.
        ASSERT_TRUE(sheet().pressDefault());
        settle();
        EXPECT_FALSE(sheet().isOpen());
        EXPECT_FALSE(model().showMotionCuesSheet);
    }

    const BVPMotionViewVistra view{model()};
    // The density row lives in the sheet, so the page has nothing of that name to scroll to; the
    // target is the cues row instead. The key matches whatever its case.
    EXPECT_EQ(view.deepLinkTarget("ax_Motion_Cues_DENSITY")->text(), "AX_MOTION_CUES");
    // A row of the page itself is not a sheet link, so the view gives no target for it.
    EXPECT_FALSE(view.deepLinkTarget("AX_REDUCE_MOTION").has_value());
    reveal("ax_motion_cues_density");
    EXPECT_TRUE(sheet().isOpen());
}

// Cues start off. Opening the sheet stores On so the user can see the cues being adjusted, and
// Done stores Off again, while the page's switch stays off throughout.
TEST_F(MotionPageTest, TheSheetPreviewsCuesThatAreOffAndPutsThemBackWhenItCloses) {
    supportMotionCues();
    allowCustomization();
    showPage();
    // Counting begins once the page is up, so what is counted comes from opening and closing the
    // sheet.
    const Subscription counting = countModePosts();
    ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOn);
    // The preview sets the mode with the banner flag false, and putting it back does the same.
    EXPECT_FALSE(BVSettingsMotionCuesLastBannerFlag());
    EXPECT_FALSE(page().row("AX_MOTION_CUES").isOn());  // the user's choice still shows

    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOff);
    EXPECT_FALSE(BVSettingsMotionCuesLastBannerFlag());
    // One post for the preview's On and one for the Off that undoes it. A third would mean that
    // the page's own switch had written too.
    EXPECT_EQ(modePosts, 2);
    EXPECT_FALSE(page().row("AX_MOTION_CUES").isOn());
}

TEST_F(MotionPageTest, WhereEveryWriteFailsTheSheetsPreviewAndItsPuttingBackTellNothing) {
    supportMotionCues();
    allowCustomization();
    showPage();
    // Nothing stored: the preview could not store its mode, so Done has
    // nothing to put back.
    RefusingStore refusing(services().preferences());
    ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_EQ(refusing.told, QStringList{});
    // An invalid value means the key is absent: neither the preview's On nor an Off left a trace.
    EXPECT_FALSE(stored("com.orvelle.brivel", "motionCuesMode").isValid());
}

TEST_F(MotionPageTest, WithCuesOnTheSheetNeverSetsAMode) {
    supportMotionCues();
    allowCustomization();
    BVSettingsSetMotionCuesModeSetting(kBVMotionCuesModeOn);
    showPage();
    // Subscribed after the mode was set above; otherwise that write would be counted and the
    // expected zero would fail.
    const Subscription counting = countModePosts();
    ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").press());
    settle();
    // Closes by cancelling, where the other tests use the default button, and must still write no
    // mode. An Off here would throw away the user's own choice.
    sheet().cancel();
    settle();
    EXPECT_EQ(modePosts, 0);
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOn);
}

TEST_F(MotionPageTest, APageTornDownWithTheSheetOpenStillPutsCuesBackOff) {
    supportMotionCues();
    allowCustomization();
    showPage();
    ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").press());
    settle();
    ASSERT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOn);
    // GoogleTest calls TearDown() again after the body, so the fixture's teardown has to bear
    // running twice, and the mode must still be readable after the first run.
    MotionTest::TearDown();  // the page and its sheet go without disappearing first
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOff);
}

TEST_F(MotionPageTest, TheSheetWritesPatternTintSizeAndDensityAndNamesTheHoveredTint) {
    supportMotionCues();
    allowCustomization();
    // Stored and read before the page is shown, so the picker starts on a tint other than the
    // default 0 and the hover and click steps have a distinct one to return to or leave.
    BVSettingsSetMotionCuesTintColor(5);
    model().readPreferences();
    showPage();
    ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").press());
    settle();
    const Inspector s = sheet();
    QStringList labels;  // the pane's one spelling
    for (const QLabel* label : s.window()->findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains("The color of the dots.")) << labels.join(u'|').toStdString();
    EXPECT_EQ(s.row("AX_MOTION_CUES_PATTERN").options(), (QStringList{"Default", "Dynamic"}));
    // The pattern row takes an index into its options: 1 is "Dynamic", and the same number is what
    // the style setting holds afterwards.
    ASSERT_TRUE(s.row("AX_MOTION_CUES_PATTERN").set(1));
    ASSERT_TRUE(s.row("AX_MOTION_CUES_SIZE").set(true));
    ASSERT_TRUE(s.row("AX_MOTION_CUES_DENSITY").set(true));
    settle();
    EXPECT_EQ(BVSettingsMotionCuesStyle(), 1);
    EXPECT_TRUE(BVSettingsMotionCuesIncreasedSizeEnabled());
    EXPECT_TRUE(BVSettingsMotionCuesIncreasedDensityEnabled());

    auto* picker = s.row("AX_MOTION_CUES_COLOR").widget()->findChild<BVPMotionCuesColorPicker*>();
    ASSERT_NE(picker, nullptr);
    const auto& swatches = picker->swatches();
    // Tints 0 to 6 in order, so an index here is also the tint: entering swatches[2] reports 2 and
    // clicking swatches[6] stores 6.
    ASSERT_EQ(swatches.size(), 7u);
    // Asks the accessibility interface, so the check covers what assistive technology is told and
    // not just how the swatch is painted.
    const auto isSelected = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->state().selected; };
    EXPECT_EQ(swatches[2]->accessibleName(), "Orange");
    EXPECT_EQ(swatches[2]->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(isSelected(swatches[5]));
    EXPECT_FALSE(isSelected(swatches[2]));
    EXPECT_EQ(picker->nameLabel()->text(), "Blue");

    // Hovering is a state of its own. The hovered tint becomes 2 and the label reads "Orange", but
    // the chosen tint stays 5, so passing over a swatch writes nothing.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(swatches[2], &enter);
    settle();
    EXPECT_EQ(model().motionCuesHoveredTintColor.get(), 2);
    EXPECT_EQ(model().motionCuesTintColor.get(), 5);
    EXPECT_EQ(picker->nameLabel()->text(), "Orange");
    const QRect orange = picker->nameLabel()->geometry();
    // One pixel of tolerance covers the rounding of centres to whole pixels.
    EXPECT_NEAR(orange.center().x(), swatches[2]->geometry().center().x(), 1);  // under its swatch
    QEvent leave(QEvent::Leave);
    // Sent to the picker and not to the swatch: once the pointer has left the whole row, the label
    // falls back to the chosen tint.
    QApplication::sendEvent(picker, &leave);
    settle();
    EXPECT_EQ(picker->nameLabel()->text(), "Blue");

    swatches[6]->click();
    settle();
    EXPECT_EQ(BVSettingsMotionCuesTintColor(), 6);
    EXPECT_TRUE(isSelected(swatches[6]));
    EXPECT_FALSE(isSelected(swatches[5]));
    EXPECT_LE(picker->nameLabel()->geometry().right(), picker->width());  // pulled back inside the row

    EXPECT_TRUE(passesAccessibilityAudit(s.window(), s));
}

// Tints run from 0 to 6. The values just outside, 7 and -1, get an empty name key and black, so a
// stored number out of range still gives a defined result.
TEST(MotionCuesTints, NamesAndUnknownValues) {
    EXPECT_EQ(tintColorNameKey(0), "display.motionCues.color.grayscale");
    EXPECT_EQ(tintColorNameKey(6), "display.motionCues.color.purple");
    EXPECT_EQ(tintColorNameKey(7), "");
    EXPECT_EQ(tintColorNameKey(-1), "");
    // Dark grey, so that tint 0, which returns the label colour passed in, cannot be mistaken for
    // the black given to unknown tints.
    const QColor label(Qt::darkGray);
    EXPECT_EQ(tintColor(0, label), label);
    EXPECT_EQ(tintColor(7, label), QColor(Qt::black));
    EXPECT_EQ(tintColor(-1, label), QColor(Qt::black));
}

TEST_F(MotionPageTest, LeavingTheSheetWindowPutsCuesBackAndComingBackPreviewsAgain) {
    supportMotionCues();
    allowCustomization();
    showPage();
    ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").press());
    settle();
    QWidget* window = sheet().window();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOn);

    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent() delivers before it returns, so the mode is checked at once, without settle().
    QApplication::sendEvent(window, &deactivate);
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOff);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOn);
    // The page's own window going inactive is not the sheet's.
    QApplication::sendEvent(&pageWidget(), &deactivate);
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOn);

    // The preview is running again by now, so Done has a mode to put back although leaving the
    // window had already done so once.
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_EQ(BVSettingsMotionCuesMode(), kBVMotionCuesModeOff);
}

TEST_F(MotionPageTest, TheAppearanceShowsWhereverCuesDoAndReadsWhatIsStoredWithoutCustomization) {
    supportMotionCues();
    // Cues on: opening the sheet previews nothing, so no write of its own
    // makes the model read again. Customisation stays off (flag and debug
    // switch): the model does not read the appearance.
    BVSettingsSetMotionCuesModeSetting(kBVMotionCuesModeOn);
    writeAsAnotherProcess(services(), {{"motionCuesStyle", 1}, {"motionCuesTintColor", 5}, {"motionCuesIncreasedSize", true}},
                          "com.orvelle.brivel.test.unobserved");
    showPage();
    EXPECT_FALSE(model().motionCuesCustomizationAllowed);
    EXPECT_EQ(model().motionCuesStyle.get(), 0);
    ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").isShown());
    ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    // The model still holds style 0, yet the sheet shows 1: with customisation off it takes the
    // stored values itself.
    EXPECT_EQ(sheet().row("AX_MOTION_CUES_PATTERN").value(), QVariant(1));
    EXPECT_TRUE(sheet().row("AX_MOTION_CUES_SIZE").isOn());
    EXPECT_EQ(sheet().row("AX_MOTION_CUES_COLOR").widget()->findChild<BVPMotionCuesColorPicker*>()->nameLabel()->text(),
              "Blue");
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    // Showing the stored appearance must not count as permission to customise.
    EXPECT_FALSE(model().motionCuesCustomizationAllowed);

    // The sheet's keys scroll to the cues and open it.
    EXPECT_EQ(BVPMotionViewVistra{model()}.deepLinkTarget("AX_MOTION_CUES_PATTERN")->text(), "AX_MOTION_CUES");
    reveal("ax_motion_cues_density");
    EXPECT_TRUE(sheet().isOpen());
}

// Style and tint treat unknown numbers differently: a style of 99 is shown as 0, while a tint of 7
// selects no swatch and the label's accessible value gives the number.
TEST_F(MotionPageTest, AStoredPatternTheSheetDoesNotOfferShowsTheDefaultAndSuchATintAsItIs) {
    supportMotionCues();
    allowCustomization();
    BVSettingsSetMotionCuesModeSetting(kBVMotionCuesModeOn);
    struct Case {
        QVariant style, tint;
        int shownStyle;
        int shownTint;          // -1: no swatch chosen
        const char* tintName;
        const char* tintValue;  // what the name reads beyond its text
    };
    const Case cases[] = {
        {99, -3, 0, -1, "", "-3"},
        {99, 7, 0, -1, "", "7"},
        // What no tint can hold reads as absent: the default.
        {qlonglong(std::numeric_limits<qint64>::max()), qlonglong(std::numeric_limits<qint64>::max()), 0, 0,
         "Grayscale", ""},
        {1, 5, 1, 5, "Blue", ""},  // offered values show as they are
    };
    // Outside the loop, so the log covers all passes. Two of them store style 99, and one message
    // is expected from both.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tint.toString().toStdString());
        writeAsAnotherProcess(services(), {{"motionCuesStyle", c.style}, {"motionCuesTintColor", c.tint}},
                              "com.orvelle.brivel.test.unobserved");
        // Each pass navigates to the page anew after its values are stored, so the sheet shows
        // this case and not the one before.
        resetNavigation();
        showPage();
        ASSERT_TRUE(page().row("AX_MOTION_CUES_CUSTOMIZE").press());
        settle();
        const Inspector s = sheet();
        ASSERT_TRUE(s.isOpen());
        EXPECT_EQ(s.row("AX_MOTION_CUES_PATTERN").value(), QVariant(c.shownStyle));
        auto* picker = s.row("AX_MOTION_CUES_COLOR").widget()->findChild<BVPMotionCuesColorPicker*>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->nameLabel()->text(), c.tintName);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(picker->nameLabel())->text(QAccessible::Value), c.tintValue);
        // With shownTint at -1 no swatch's tint matches, so the comparison requires every swatch
        // to be unselected.
        for (BVPMotionCuesTintSwatch* swatch : picker->swatches())
            EXPECT_EQ(QAccessible::queryAccessibleInterface(swatch)->state().selected, swatch->tint() == c.shownTint)
                << swatch->tint();
        sheet().cancel();
        settle();
        // Nothing is written back until the user picks.
        const QString domain = QString::fromLatin1(kAccessibilityTestDomain);
        // Compared as 64-bit numbers, so the largest case is held to its full value; a store
        // rewritten with the displayed 0 would fail here.
        EXPECT_EQ(stored(domain, "motionCuesStyle").toLongLong(), c.style.toLongLong());
        EXPECT_EQ(stored(domain, "motionCuesTintColor").toLongLong(), c.tint.toLongLong());
    }
    EXPECT_EQ(log.count("BrivelPrefs: motionCuesStyle holds 99, none of the choices offered; showing 0"), 1)
        << "logged once per key";
}
