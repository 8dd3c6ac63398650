/*
 * Exercises the headphone accommodations section of the audio page, its set-up sheet and the views
 * of the enrollment, through a simulated device and simulated settings. Most checks follow one
 * path: a test changes the model or the stored settings, calls settle() so that the change reaches
 * the page, then looks rows up again by identifier or text. User actions go the other way, from a
 * row's press() or set() through the view model into personalAudio(), where the result is read
 * back. The enrollment views share the view model's enrollmentNode, a linked history whose newest
 * step is the one shown. Animation runs on a virtual scheduler, so time passes there only when a
 * test advances it.
 */
#include "AudioFixture.h"

#include "Framework/BVPSymbolIcons.h"
#include "Pages/Audio/BVPEnrollmentAudioNodeView.h"
#include "Pages/Audio/BVPHeadphoneAccomodationsViewVistra.h"
#include "Pages/Audio/HeadphoneAccomodationAudioOptionsView.h"
#include "Pages/Audio/QTAEnrollmentSheet.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/PersonalAudioLocalization.h"
#include "Platform/Simulated/RecordingSoundOutput.h"
#include "Platform/PersonalAudioEnrollment.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceFileBytes.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/HostingWidget.h"

#include <QAccessible>
#include <QLabel>
#include <gtest/gtest.h>
#include <limits>

using namespace Platform;
using Vistra::Inspector;

namespace {

// Works on the view model that the page itself uses, so a change made through qta() and a press on
// a row meet in the same state.
class AccommodationsPageTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The section is hidden without this flag, so it is on before a test body runs. The first
        // test turns it off again to see the section go.
        services().featureFlags().simulateEnabled("Accessibility", "QTAEverywhere", true);
    }
    BVPHeadphoneAccommodationsViewModel& qta() { return *model().headphoneAccomodationsViewModel; }
    // Sets both support properties together and settles, so callers can check the page straight
    // after the call.
    void supportAccommodations(bool on = true) {
        model().currentDeviceSupportsHeadphoneAccommodations = on;
        model().supportsQTAonBuds = on;
        settle();
    }
    // The enrolment shows node.
    void showNode(const std::shared_ptr<BVPEnrollmentNode>& node) {
        // The former head of the history becomes the new step's previous one, so repeated calls
        // lengthen the chain rather than replace it.
        qta().enrollmentNode = std::make_shared<BVPEnrollmentHistory>(node, qta().enrollmentNode.get());
    }
    // The capsule button inside the row found by its text.
    static Vistra::Row capsule(Vistra::Row row) {
        // Text lookup may land on a row that wraps the button, so this goes down through first
        // children until the type matches. Without a match it returns the last row reached.
        while (row.exists() && row.typeName() != "CapsuleButton") {
            const auto inner = row.children();
            if (inner.empty()) break;
            row = inner.front();
        }
        return row;
    }
    // Builds a new view at each call, so it describes the node that is current at that moment; a
    // view kept from before showNode() is not needed.
    BVPEnrollmentAudioNodeView nodeView() {
        return BVPEnrollmentAudioNodeView{model(), qta(), Vistra::Binding<bool>::constant(false)};
    }
};

} // namespace

TEST_F(AccommodationsPageTest, TheSectionShowsUnderItsFlagAndItsSwitchesWriteTheSettings) {
    services().featureFlags().simulateEnabled("Accessibility", "QTAEverywhere", false);
    showPage();
    EXPECT_FALSE(page().row("AX_QTA_TOGGLE").exists());

    services().featureFlags().simulateEnabled("Accessibility", "QTAEverywhere", true);
    // Changing the flag alone does not redraw a page that is already shown. The announcement makes
    // it evaluate its rows again.
    model().announceChange();
    settle();
    EXPECT_TRUE(page().row("AX_QTA_TOGGLE").isShown());
    EXPECT_TRUE(page().row("AX_QTA_SETUP").isShown());
    EXPECT_TRUE(page().row("AX_QTA_SHAPE").isShown());
    EXPECT_FALSE(page().row("AX_QTA_TRANSPARENCY").exists());  // the device has no transparency mode
    ASSERT_TRUE(page().row("AX_QTA_TOGGLE").set(true));
    ASSERT_TRUE(page().row("AX_QTA_PHONE").set(true));
    EXPECT_TRUE(personalAudio().personalMediaEnabled());
    // Equality rather than a bit test: switching phone calls on must not bring the media bit with
    // it.
    EXPECT_EQ(personalAudio().accommodationTypes(), kPersonalAudioAccommodationPhoneCalls);

    // A change made by another process reaches the page.
    personalAudio().setAccommodationTypes(kPersonalAudioAccommodationMedia);
    personalAudio().setPersonalMediaEnabled(false);
    qta().announceChange();
    settle();
    EXPECT_TRUE(page().row("AX_QTA_MEDIA").isOn());
    EXPECT_FALSE(page().row("AX_QTA_PHONE").isOn());
    EXPECT_FALSE(page().row("AX_QTA_TOGGLE").isOn());
}

TEST_F(AccommodationsPageTest, TheFooterFollowsWhereTheTuningCameFrom) {
    // The steps build on each other: nothing from the user yet, then a user configuration, then
    // that same configuration with the health flag on. The last case therefore shows that the flag
    // changes the wording even though the tuning still came from the user.
    EXPECT_EQ(setupFooterText(), personalAudioLocalizedString("PersonalAudioFirstSetupFooter"));
    personalAudio().setConfigurationFromUser(true);
    EXPECT_EQ(setupFooterText(), personalAudioLocalizedString("PersonalAudioSetupFooter"));
    services().featureFlags().simulateEnabled("Health", "quorl", true);
    EXPECT_EQ(setupFooterText(), hearingSupportLocalizedString("PersonalAudioSetupFooter", "PersonalAudioSetupFooter",
                                                               "HearingProtection-Quorl"));
}

TEST_F(AccommodationsPageTest, SetUpShowsTheRightAlertOrTheSheet) {
    showPage();
    // The device does not support accommodations yet, so the press ends in the headset alert. Each
    // alert has to be dismissed before the set-up row is pressed again.
    ASSERT_TRUE(page().row("AX_QTA_SETUP").press());
    settle();
    EXPECT_EQ(page().alert().title(), personalAudioLocalizedString("PersonalAudioHeadsetAlertPrompt"));
    ASSERT_TRUE(page().alert().press(personalAudioLocalizedString("PersonalAudioHeadsetAlertOk")));
    settle();

    supportAccommodations();
    // Support is now present, which leaves the hearing assist state as the one reason for
    // refusing. The different title proves which of the two checks stopped the set-up.
    model().isHearingAssistEnabled = true;
    settle();
    ASSERT_TRUE(page().row("AX_QTA_SETUP").press());
    settle();
    EXPECT_EQ(page().alert().title(), hearingSupportLocalizedString("PersonalAudioHearingAssistAlertPrompt",
                                                                    "PersonalAudioHearingAssistAlertPrompt",
                                                                    "HearingProtection-Quorl"));
    EXPECT_FALSE(qta().qtaEnrollmentSheetVisible);
    ASSERT_TRUE(page().alert().press(personalAudioLocalizedString("PersonalAudioHeadsetAlertOk")));
    settle();

    model().isHearingAssistEnabled = false;
    settle();
    // These copies are taken before the press because the sheet caches the settings as it appears.
    // Taken later, they could already contain something that opening the sheet wrote.
    const PreferenceFileBytes before = preferenceFileBytes();
    const bool enabledBefore = personalAudio().personalMediaEnabled();
    const auto typesBefore = personalAudio().accommodationTypes();
    const auto configurationBefore = personalAudio().personalMediaConfiguration();
    ASSERT_TRUE(page().row("AX_QTA_SETUP").press());
    settle();
    const Inspector sheet = page().sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.rowWithText(personalAudioLocalizedString("PersonalAudioTitle")).isShown());
    // Welcome is the first item of the path, so there is nothing to go back to.
    EXPECT_TRUE(sheet.rowWithText("Back").isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    // Continue, then Cancel and its confirmation, from the toolbar.
    ASSERT_TRUE(sheet.rowWithText(personalAudioLocalizedString("PersonalAudioButtonContinue")).press());
    settle();
    EXPECT_TRUE(page().sheet().rowWithText(personalAudioLocalizedString("PersonalAudioSpeechIntroTitle")).isShown());
    ASSERT_TRUE(page().sheet().rowWithText(personalAudioLocalizedString("PersonalAudioButtonContinue")).press());
    settle();
    // The second Continue leaves the introduction and arrives at the enrollment's first node,
    // which is section 0.
    EXPECT_EQ(BVPEnrollmentCurrentNode(qta())->section, 0);
    EXPECT_TRUE(passesAccessibilityAudit(page().sheet().window(), page().sheet()));
    ASSERT_TRUE(page().sheet().rowWithText("Cancel").press());
    settle();
    ASSERT_TRUE(page().alert().isOpen());
    ASSERT_TRUE(page().alert().press(personalAudioLocalizedString("PersonalAudioCancelCancelOption")));
    settle();
    EXPECT_FALSE(page().sheet().isOpen());
    // Cancelling also rewinds the navigation path to its single starting item, so a later set-up
    // begins at the welcome page.
    EXPECT_EQ(qta().itemPath.get(), QList<EnrollmentNavigationItem>{EnrollmentNavigationItem::welcome});
    // Stop Setup writes back what the sheet cached as it appeared: the
    // media switch and the types as they were (now stored), the tuning.
    EXPECT_EQ(personalAudio().personalMediaEnabled(), enabledBefore);
    EXPECT_EQ(personalAudio().accommodationTypes(), typesBefore);
    EXPECT_EQ(personalAudio().personalMediaConfiguration(), configurationBefore);
    EXPECT_EQ(personalAudio().enrollmentProgress(), 0);
    // Equal getters do not show whether a key was added, because a default and a stored value can
    // read the same. The files are compared as well, and only the two keys that are written back
    // may differ.
    for (const QString& change : preferenceFileChanges(before, preferenceFileBytes()))
        EXPECT_TRUE(change == "com.orvelle.personalaudio.plist/AccommodationTypes" ||
                    change == "com.orvelle.personalaudio.plist/PersonalMediaEnabled")
            << change.toStdString();
}

TEST_F(AccommodationsPageTest, TheTransparencyPartTakesItsFormFromTheMediaTuning) {
    BVSetShowAllPrefPaneUIForDebugging(true);  // transparency can be tuned
    model().regionSupportedForHearingAssist = true;
    // The third value says whether the audiogram is valid for transparency. It is false here,
    // which later makes the separate transparency form appear.
    personalAudio().setAudiogramConfiguration(PersonalAudioConfiguration{12, 12, false});
    settle();
    showPage();
    EXPECT_TRUE(page().row("AX_QTA_TRANSPARENCY").isShown());
    EXPECT_TRUE(page().row("AX_QTA_AMPLIFICATION").isShown());
    // Controls of the media form and of the transparency form carry the same identifier. Counting
    // the widgets by object name tells how many forms are present, which a single row lookup
    // cannot do.
    EXPECT_EQ(page().root().widget()->findChildren<QWidget*>(QStringLiteral("AX_QTA_SHAPE")).size(), 1);

    // The media tuning on the audiogram, not valid for transparency: the
    // transparency form shows, without the audiogram and with its level.
    ASSERT_TRUE(page().row("AX_QTA_SHAPE").set(12));
    settle();
    EXPECT_EQ(page().root().widget()->findChildren<QWidget*>(QStringLiteral("AX_QTA_SHAPE")).size(), 2);
    EXPECT_EQ(page().root().widget()->findChildren<QWidget*>(QStringLiteral("AX_QTA_LEVEL")).size(), 1);
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page()));
    // It writes the transparency tuning, and its slider speaks its own level
    // (the media level is the audiogram's, which has no name).
    qta().setWXJShape(2);
    ASSERT_TRUE(page().row("AX_QTA_LEVEL").set(2.0));
    settle();
    EXPECT_EQ(personalAudio().transparencyCustomConfiguration(), (PersonalAudioConfiguration{2, 2}));
    EXPECT_EQ(page().row("AX_QTA_LEVEL").accessibleValue(), personalAudioLocalizedString("PersonalAudioLevelModerate"));

    // Same audiogram, now valid for transparency. The second form is no longer needed and the
    // count of shape controls drops from 2 to 1.
    personalAudio().setAudiogramConfiguration(PersonalAudioConfiguration{12, 12, true});
    settle();
    EXPECT_EQ(page().root().widget()->findChildren<QWidget*>(QStringLiteral("AX_QTA_SHAPE")).size(), 1);

    // Without the debug switch, transparency off: the switch without the controls.
    BVSetShowAllPrefPaneUIForDebugging(false);
    model().currentDeviceSupportsTransparencyMode = true;
    settle();
    EXPECT_TRUE(page().row("AX_QTA_TRANSPARENCY").isShown());
    EXPECT_FALSE(page().row("AX_QTA_AMPLIFICATION").exists());
}

TEST_F(AccommodationsPageTest, TheTuningOptionsWriteTheMediaTuningAndTheSampleFollowsSupport) {
    // The cast gives access to the record of played sounds, which the general sound output type is
    // not used for here.
    auto& output = static_cast<RecordingSoundOutput&>(services().soundOutput());
    personalAudio().setAudiogramConfiguration(PersonalAudioConfiguration{12, 12, false});
    supportAccommodations();
    settle();
    showPage();
    // Shape 12, the audiogram stored above, is one of the four; it is picked further down.
    EXPECT_EQ(page().row("AX_QTA_SHAPE").options().size(), 4);
    ASSERT_TRUE(page().row("AX_QTA_SHAPE").set(2));
    ASSERT_TRUE(page().row("AX_QTA_LEVEL").set(3.0));
    settle();
    // A configuration takes the level first and the shape second, so strength 3 with shape 2 is
    // {3, 2}. Swapping the two would still compile.
    EXPECT_EQ(personalAudio().personalMediaConfiguration(), (PersonalAudioConfiguration{3, 2}));
    EXPECT_EQ(page().row("AX_QTA_LEVEL").accessibleValue(), personalAudioLocalizedString("PersonalAudioLevelStrong"));
    ASSERT_TRUE(page().row("AX_QTA_SHAPE").set(12));
    settle();
    EXPECT_FALSE(page().row("AX_QTA_LEVEL").exists());  // an audiogram has no strength

    ASSERT_TRUE(page().row("AX_QTA_SAMPLE").press());
    settle();
    EXPECT_TRUE(qta().isSamplePlaying);
    EXPECT_TRUE(PersonalAudioStimulus::sharedMusic().isPlaying());
    EXPECT_EQ(page().row("AX_QTA_SAMPLE").text(), personalAudioLocalizedString("PersonalAudioStopSample"));
    // Losing support has to stop a running sample without a press. The helper settles by itself,
    // so the model, the player and the row can be checked at once.
    supportAccommodations(false);
    EXPECT_FALSE(qta().isSamplePlaying);
    EXPECT_FALSE(PersonalAudioStimulus::sharedMusic().isPlaying());
    EXPECT_EQ(page().row("AX_QTA_SAMPLE").text(), personalAudioLocalizedString("PersonalAudioPlaySample"));
    EXPECT_TRUE(page().row("AX_QTA_SAMPLE").isDisabled());
    // The record outlasts the stop, and it shows that sound really reached the output rather than
    // only the playing state having changed.
    EXPECT_FALSE(output.played().empty());
}

// Their labels show two lines; assistive technology reads the first as the
// name and the second as the description, also when the row is locked.
TEST_F(AccommodationsPageTest, TheShapeAndStrengthRowsAreNamedByTheirTitleAndDescribedByTheirSecondLine) {
    const struct {
        const char* row;
        QString title, description;
    } rows[] = {
        {"AX_QTA_SHAPE", Platform::localized("audio.headphone.accomodation.tuneAudioFor"),
         personalAudioLocalizedString("PersonalAudioShapeFooterBalanced")},
        {"AX_QTA_LEVEL", Platform::localized("audio.headphone.accomodation.optimization"),
         personalAudioLocalizedString("PersonalAudioStrengthFooter")},
    };
    // Asks the accessibility interface of the row's control, as a screen reader would. Without an
    // interface the result is empty, which cannot match because the loop first requires a
    // description that is not empty.
    const auto described = [this](const char* row) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page().row(row).control());
        return iface ? iface->text(QAccessible::Description) : QString();
    };
    // The expected second line of the shape row is the one for shape 1. Another starting shape
    // would make the comparison fail for an unrelated reason, so the test stops here.
    ASSERT_EQ(qta().QTAShape(), 1);
    showPage();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        ASSERT_FALSE(r.description.isEmpty());
        ASSERT_TRUE(page().row(r.row).isShown());
        EXPECT_EQ(page().row(r.row).accessibleName(), r.title);
        EXPECT_EQ(described(r.row), r.description);
    }

    using PersonalAudio = SimulatedPersonalAudioSettings;
    // Forcing this single key is enough to lock both rows, as an administrator's setting would.
    forceValues(services(), {{PersonalAudio::kDomain, {{PersonalAudio::kConfigurationFromUser, true}}}});
    qta().announceChange();
    settle();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_TRUE(page().row(r.row).isDisabled());
        EXPECT_EQ(page().row(r.row).accessibleName(), r.title);
        // The locked row keeps its usual second line in front and adds the administrator notice,
        // so the description is checked by its start and by what it contains, not for equality.
        EXPECT_TRUE(described(r.row).startsWith(r.description)) << described(r.row).toStdString();
        EXPECT_TRUE(described(r.row).contains(Platform::localized("global.setByAdministrator")))
            << described(r.row).toStdString();
    }
    // The loop above uses EXPECT and not ASSERT, so a failing row still lets this line remove the
    // forced value.
    clearForcedValues(services());
}

TEST_F(AccommodationsPageTest, TheResultTextNamesKnownTuningsOnly) {
    struct Case {
        int shape, level;
        const char* key;
    };
    // In the known cases the number in the key is (shape - 1) * 3 + level: shape 2 at level 3
    // gives 6, shape 1 at level 1 gives 1, shape 3 at level 2 gives 8. Shape 4 and level 0 lie
    // outside the known tunings and give no text.
    const Case cases[] = {{2, 3, "PersonalAudioResult6"}, {1, 1, "PersonalAudioResult1"}, {3, 2, "PersonalAudioResult8"},
                          {4, 1, ""},                     {2, 0, ""}};
    for (const Case& c : cases) {
        auto node = std::make_shared<BVPEnrollmentNode>();
        node->section = 6;
        node->configuration = PersonalAudioConfiguration{c.level, c.shape};
        showNode(node);
        EXPECT_EQ(nodeView().resultText(), *c.key ? personalAudioLocalizedString(c.key) : QString())
            << c.shape << c.level;
    }
    // A node left at its defaults, without a section or tuning set by the test, gives no text
    // either.
    showNode(std::make_shared<BVPEnrollmentNode>());
    EXPECT_EQ(nodeView().resultText(), QString());
}

TEST_F(AccommodationsPageTest, LevelBarsAreQuietFullOrInBetween) {
    // A level is multiplied by the full height and kept between 3 and that height. With 50, 0.05
    // would be 2.5 and is raised to 3, 0.2 gives 10, 1.5 is cut to 50 and 0.5 gives 25. A level
    // that is not a number counts as quiet and also gives 3.
    const std::vector<double> heights = BVPWaveformBars::barHeights(
        {0.05f, 0.2f, 1.5f, std::numeric_limits<float>::quiet_NaN(), 0.5f}, 50);
    const std::vector<double> expected{3, 10, 50, 3, 25};
    ASSERT_EQ(heights.size(), expected.size());
    // The levels are floats, and 0.2 has no exact float value, so the product is only close to 10.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-4) << i;
}

// The first row of root (depth first) drawn by an element of the type.
static Vistra::Row enrollmentRowOfType(const Vistra::Row& root, const QString& type) {
    if (root.typeName() == type) return root;
    for (const Vistra::Row& child : root.children())
        if (Vistra::Row found = enrollmentRowOfType(child, type); found.exists()) return found;
    // A row around a null pointer stands for "not found". Its exists() is false, which lets the
    // loop one level up go on with the next child.
    return Vistra::Row(nullptr);
}

// Instructions read centred line by line, a result from the leading edge,
// both in the callout font.
TEST_F(AccommodationsPageTest, TheNodeTextIsInTheCalloutFontAndInstructionsAreCentredLineByLine) {
    supportAccommodations();
    // The lambda builds the node view afresh whenever one of the two listed objects changes. That
    // is how showNode() in the loop below reaches a host created before it.
    Vistra::HostingWidget host([this] { return nodeView().body(); },
                               std::vector<Platform::ObservableObject*>{&model(), &qta()});
    host.resize(500, 600);
    host.show();
    auto instructed = std::make_shared<BVPEnrollmentNode>();
    instructed->section = 1;
    instructed->instructions = QStringLiteral("Listen to both samples.\nChoose the one you hear more clearly.");
    auto result = std::make_shared<BVPEnrollmentNode>();
    result->section = 6;
    result->configuration = PersonalAudioConfiguration{3, 2};
    const struct {
        std::shared_ptr<BVPEnrollmentNode> node;
        QString text;
        bool centred;
    } cases[] = {{instructed, instructed->instructions, true},
                 {result, personalAudioLocalizedString("PersonalAudioResult6"), false}};
    for (const auto& c : cases) {
        showNode(c.node);
        settle();
        const Vistra::Row row = Inspector(host).rowWithText(c.text);
        ASSERT_TRUE(row.exists()) << c.text.toStdString();
        auto* label = qobject_cast<QLabel*>(row.widget());
        // The row may be drawn by the label itself or by a widget that contains it, so the label
        // is searched for inside when the cast fails.
        if (!label && row.widget()) label = row.widget()->findChild<QLabel*>();
        ASSERT_NE(label, nullptr) << c.text.toStdString();
        EXPECT_EQ(bool(label->alignment() & Qt::AlignHCenter), c.centred) << c.text.toStdString();
        EXPECT_EQ(label->font().pointSizeF(), enrollmentCalloutFont().pointSizeF());
        // Comparing with the callout font alone would also pass if both had the default size; the
        // callout text must be smaller than that.
        EXPECT_LT(label->font().pointSizeF(), QFont().pointSizeF());
    }
}

// A bar whose level changes grows on the ease-out curve (ahead of an even
// pace halfway) and reaches its height after 0.3 s, on the test scheduler.
TEST_F(AccommodationsPageTest, LevelBarsMoveToANewHeightOnTheEaseOutCurve) {
    Vistra::HostingWidget host([this] { return Vistra::View(BVPEnrollmentAudioWaveView{qta(), 50, 5}); },
                               std::vector<Platform::ObservableObject*>{&qta()});
    host.show();
    // With a full height of 50, the levels 0.2 and 0.5 give bars of 10 and 25.
    qta().audioMagnitude = std::vector<float>{0.2f, 0.5f};
    settle();
    QWidget* bars = enrollmentRowOfType(Inspector(host).root(), "Waveform").widget();
    ASSERT_NE(bars, nullptr);
    const auto expectShown = [bars](std::vector<double> expected) {
        const std::vector<double> shown = BVPWaveformBars::shownHeights(bars);
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], expected[i], 1e-3) << i;
    };
    expectShown({10, 25});  // new bars start where they are

    qta().audioMagnitude = std::vector<float>{1.0f, 0.5f};
    settle();
    // settle() delivers the new levels but does not move the virtual time, so the first bar is
    // still at the start of its way from 10 to 50.
    expectShown({10, 25});
    services().virtualScheduler()->advance(BVPWaveformBars::kAnimationMs / 2);
    std::vector<double> halfway = BVPWaveformBars::shownHeights(bars);
    ASSERT_EQ(halfway.size(), 2u);
    // At half the time an even pace would have covered 20 of the 40 units and stand at 30.
    // Ease-out is faster at first, so the bar must be above 30 yet short of 50.
    EXPECT_GT(halfway[0], 30.0);  // past the even pace's 30
    EXPECT_LT(halfway[0], 50.0);
    // The second level did not change, so its bar must not move while its neighbour does.
    EXPECT_NEAR(halfway[1], 25.0, 1e-3);
    services().virtualScheduler()->advance(BVPWaveformBars::kAnimationMs / 2 + 20);  // the frame at or after 0.3 s
    expectShown({50, 25});

    // A change midway starts from where the bar is drawn.
    qta().audioMagnitude = std::vector<float>{0.2f, 0.5f};
    settle();
    services().virtualScheduler()->advance(BVPWaveformBars::kAnimationMs / 3);
    const double falling = BVPWaveformBars::shownHeights(bars)[0];
    EXPECT_GT(falling, 10.0);
    EXPECT_LT(falling, 50.0);
    // A third of the duration has already passed, so a further full duration takes the bar beyond
    // the end, where it must rest at 10.
    services().virtualScheduler()->advance(BVPWaveformBars::kAnimationMs);
    expectShown({10, 25});
}

TEST_F(AccommodationsPageTest, TheOptionCapsulesShowTheChoiceAndNoticesStandInWithoutSupport) {
    // A separate enrollment supplies the nodes here. The node after the first one has two options,
    // which the capsules need.
    const auto enrollment = PersonalAudioEnrollment();
    const auto one = enrollment.nextNode(*enrollment.firstNode(), nullptr);
    showNode(one);
    EXPECT_EQ(capsuleBackgroundColor(qta(), true, false), CapsuleColor::systemGrayHalf);
    // True stands for the first option and false for the last, in this call as in the second
    // argument of the colour functions.
    qta().selectNode(true);
    EXPECT_EQ(capsuleBackgroundColor(qta(), true, false), CapsuleColor::systemBlue);
    EXPECT_EQ(capsuleForegroundColor(qta(), true, false), CapsuleColor::white);
    EXPECT_EQ(capsuleBackgroundColor(qta(), false, false), CapsuleColor::systemGrayHalf);
    EXPECT_EQ(capsuleForegroundColor(qta(), false, false), CapsuleColor::black);
    // With the third argument set, even the chosen option loses its blue and is drawn like one not
    // chosen.
    EXPECT_EQ(capsuleBackgroundColor(qta(), true, true), CapsuleColor::systemGrayHalf);

    // A node without options or stimuli: no meter, no buttons, no help text.
    auto bare = std::make_shared<BVPEnrollmentNode>();
    bare->section = 2;
    showNode(bare);
    EXPECT_FALSE(nodeView().hasStimuli());
    // Without options the capsule is plain gray, not the half gray of an option that has not been
    // chosen.
    EXPECT_EQ(capsuleBackgroundColor(qta(), true, false), CapsuleColor::systemGray);
}

TEST_F(AccommodationsPageTest, TheNodePageOffersTheOptionsAndTheNoticesThroughTheSheet) {
    supportAccommodations();
    showPage();
    qta().qtaEnrollmentSheetVisible = true;
    settle();
    // This root view is never shown. It acts on the same model and view model as the open sheet,
    // so its nextTapped() moves the sheet as well: introduction, section 0, then section 1.
    BVPEnrollmentRootView flow{model(), qta(), Vistra::Binding<bool>::constant(false)};
    flow.nextTapped();
    flow.nextTapped();
    flow.nextTapped();  // section 1: two options with test audio
    settle();
    const Inspector sheet = page().sheet();
    const auto node = BVPEnrollmentCurrentNode(qta());
    Vistra::Row right = capsule(sheet.rowWithText(node->options.back()->name));
    ASSERT_TRUE(right.exists());
    ASSERT_TRUE(right.press());
    settle();
    EXPECT_TRUE(qta().rightNodeSelected);
    // The capsule row reports its background colour as its value, so the choice can be read from
    // what is drawn and not only from the model.
    EXPECT_EQ(right.value().toInt(), int(CapsuleColor::systemBlue));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    // The node stays current while the route loses support. Its options give way to a notice, and
    // they are looked up again because the sheet's content has been rebuilt.
    model().currentDeviceSupportsHeadphoneAccommodations = false;
    settle();
    EXPECT_TRUE(sheet.rowWithText(personalAudioLocalizedString("PersonalAudioSpeechIntoHeadphones")).isShown());
    EXPECT_FALSE(sheet.rowWithText(node->options.back()->name).exists());
    // Support is still off here, and media running elsewhere brings up the notice about pausing
    // it.
    qta().mediaIsRunningSomewhere = true;
    settle();
    EXPECT_TRUE(sheet.rowWithText(localized("audio.headphone.accomodation.pause.media")).isShown());
}

// The set-up's pages show every text whole and apart from the others: a
// page taller than the sheet scrolls rather than squeezing its lines together.
TEST_F(AccommodationsPageTest, TheSetUpPagesShowEachTextWholeAndApart) {
    supportAccommodations();
    showPage();
    ASSERT_TRUE(page().row("AX_QTA_SETUP").press());
    settle();
    // The order of the titles is the order of the pages: Continue at the end of a pass opens the
    // page that the next pass expects. The sheet is fetched anew each time for the same reason.
    for (const QString& title : {personalAudioLocalizedString("PersonalAudioTitle"),
                                 personalAudioLocalizedString("PersonalAudioSpeechIntroTitle")}) {
        SCOPED_TRACE(title.toStdString());
        const Inspector sheet = page().sheet();
        ASSERT_TRUE(sheet.rowWithText(title).isShown());
        QWidget* window = sheet.window();
        std::vector<std::pair<QLabel*, QRect>> texts;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
            if (label->wordWrap()) {
                // A wrapping label needs a height that depends on its width. Anything lower would
                // cut off or squeeze its lines.
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            }
            // The labels have different parents, so their own positions cannot be compared.
            // Mapping them to the window puts the rectangles into one coordinate system.
            texts.emplace_back(label, QRect(label->mapTo(window, QPoint(0, 0)), label->size()));
        }
        // Guards the overlap check below, which would pass without comparing anything if no labels
        // had been found.
        ASSERT_GE(texts.size(), 5u);
        // Every bullet has a drawing of its own, none the placeholder.
        int icons = 0;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const QPixmap shown = label->pixmap();
            if (!label->isVisibleTo(window) || shown.isNull()) continue;
            ++icons;
            // Reducing both images to their alpha channel leaves just the drawn form, so a
            // placeholder in another colour is still recognised. It is rendered at the same size
            // because images of different sizes are never equal.
            EXPECT_NE(shown.toImage().convertToFormat(QImage::Format_Alpha8),
                  BVPSymbolIcons::placeholder().pixmap(shown.size()).toImage().convertToFormat(QImage::Format_Alpha8));
        }
        EXPECT_GE(icons, 3);
        // Starting j after i compares each pair once and never a label with itself.
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].second.intersects(texts[j].second))
                    << texts[i].first->text().toStdString() << " / " << texts[j].first->text().toStdString();
        ASSERT_TRUE(sheet.rowWithText(personalAudioLocalizedString("PersonalAudioButtonContinue")).press());
        settle();
    }
}

// Showing the section sets the set-up progress back to 0, whatever is
// stored (also what reads as no step), and where none was stored.
TEST_F(AccommodationsPageTest, ShowingTheSectionStoresProgressZeroWhateverWasStored) {
    PreferenceStore& store = services().preferences();
    const QString domain = QString::fromLatin1(PersonalAudioSettings::kDomain);
    const QString key = QStringLiteral("EnrollmentProgress");
    const struct {
        const char* name;
        QVariant stored, after;
    } cases[] = {
        {"a step", 3, 0},
        {"nothing stored", QVariant(), 0},
        {"0", 0, 0},
        {"negative", -5, 0},
        {"past the integers", std::numeric_limits<qlonglong>::max(), 0},
        {"past 32 bits", (qlonglong(1) << 32) + 3, 0},
        {"huge", 1e300, 0},
        {"text", QString("half"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset happens as the section is shown. The old page goes first so that the value is
        // stored with no page present and showPage() then meets it.
        dropRegisteredPage();
        store.setValue(domain, key, c.stored);
        showPage();
        ASSERT_TRUE(page().row("AX_QTA_SETUP").isShown());
        EXPECT_EQ(store.storedValue(domain, key), c.after);
    }
}

// A stored tuning the options do not offer shows within them, and stays
// stored as it is until the user picks one.
TEST_F(AccommodationsPageTest, AStoredShapeNoOptionHoldsShowsAsItselfAndAStrengthPastTheSliderAtItsEnd) {
    personalAudio().setPersonalMediaConfiguration(PersonalAudioConfiguration{7, 99});
    supportAccommodations();
    // The view model existed before the tuning was stored, so it is told to read the settings
    // again.
    qta().readConfigurations();
    showPage();
    settle();
    EXPECT_EQ(qta().QTAShape(), 99);
    EXPECT_EQ(page().row("AX_QTA_SHAPE").value().toInt(), 99);
    EXPECT_EQ(page().row("AX_QTA_SHAPE").accessibleValue(), "99");
    // The stored level is 7, but the slider ends at 3. It rests at its end and speaks the name of
    // level 3.
    EXPECT_EQ(page().row("AX_QTA_LEVEL").value().toDouble(), 3.0);
    EXPECT_EQ(page().row("AX_QTA_LEVEL").accessibleValue(), personalAudioLocalizedString("PersonalAudioLevelStrong"));
    // Showing the nearest possible value must not write it back: level 7 and shape 99 remain
    // stored.
    EXPECT_EQ(personalAudio().personalMediaConfiguration(), (PersonalAudioConfiguration{7, 99}));
}
