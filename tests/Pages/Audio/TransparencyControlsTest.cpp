/*
 * Drives the transparency tuning rows of the audio page and checks them against what the simulated
 * personal audio settings hold for one device. The fixture sets a feature flag and the device
 * address before a page is built, and transparencyPage() switches the model's capabilities on and
 * shows the page. Values travel both ways: a row that is set must reach the store, and a value put
 * in the model or straight in the store must come back as a handle position and a spoken text.
 * After a change to the model of an open page, settle() must run before the rows are looked up
 * again.
 */
#include "AudioFixture.h"

#include "Framework/BVPSymbolIcons.h"
#include "Pages/Audio/BVPTransparencyControls.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/Form.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Section.h"

#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>

using namespace Platform;
using Vistra::Inspector;

namespace {

// The six controls in a form of their own, as the enrolment's transparency
// step shows them (without slider titles).
struct OnboardingTransparencyControlsHost {
    // The content closure holds the model by reference, so the model must outlive the widget
    // returned here.
    static Vistra::HostingWidget* make(BVPAudioViewModel& m) {
        return new Vistra::HostingWidget(
            [&m] {
                return Vistra::Form{Vistra::Section{
                    TransparencyAmplificationSliderView{m, true}, balanceAccessibilityTexts(m, true),
                    toneAccessibilityTexts(m, true), TransparencyNoiseSupressorSliderView{m, true},
                    TransparencyOwnVoiceAmplificationSliderView{m, true}, TransparencyConversationBoostView{m, true}}};
            },
            {&m});
    }
};

class TransparencyControlsTest : public AudioTest {
protected:
    // The base set-up comes first because services() and model() are used right after it. The
    // address must be the one stored() asks for, since values are kept per device.
    void SetUp() override {
        AudioTest::SetUp();
        services().featureFlags().simulateEnabled("Accessibility", "QTAEverywhere", true);
        model().address = QStringLiteral("AA:BB");
    }
    // Reads the settings directly and not through a row, so a test sees what was stored even where
    // the page shows something else.
    double stored(const char* name) { return personalAudio().transparencyValue(name, QStringLiteral("AA:BB")); }
    // The audio page as the host shows it, its headphone accommodations with
    // the tuning of headphones in transparency.
    Inspector transparencyPage() {
        model().updateProgrammatically([this] {
            model().currentDeviceSupportsTransparencyMode = true;
            model().supportsQTAonBuds = true;
        });
        // Comes after the capability flags and before showPage(), so the page is built from a
        // model that already has the mode on.
        model().setTransparencyEnabled(true);
        return showPage();
    }
};

} // namespace

TEST_F(TransparencyControlsTest, SlidersWriteTheDevicesValuesAndVersionsDecideWhatShows) {
    const Inspector p = transparencyPage();
    EXPECT_TRUE(p.row("AX_QTA_AMPLIFICATION").isShown());
    EXPECT_TRUE(p.row("AX_QTA_BALANCE").isShown());
    EXPECT_TRUE(p.row("AX_QTA_TONE").isShown());
    // These rows must be absent altogether, which is stricter than not being shown.
    EXPECT_FALSE(p.row("AX_QTA_NOISE_SUPPRESSOR").exists());
    EXPECT_FALSE(p.row("AX_QTA_BEAM_FORMING").exists());
    EXPECT_FALSE(p.row("AX_QTA_OWN_VOICE_AMPLIFICATION").exists());

    // Two different values are used so that a row writing under the other's key would fail the
    // checks below.
    ASSERT_TRUE(p.row("AX_QTA_AMPLIFICATION").set(0.75));
    ASSERT_TRUE(p.row("AX_QTA_TONE").set(0.25));
    EXPECT_DOUBLE_EQ(stored(SimulatedPersonalAudioSettings::kTransparencyAmplification), 0.75);
    EXPECT_DOUBLE_EQ(stored(SimulatedPersonalAudioSettings::kTransparencyTone), 0.25);

    // Version two adds noise suppression and beam forming to the open page, but not the row for
    // one's own voice.
    model().currentDeviceSupportsVersionTwo = true;
    settle();
    EXPECT_TRUE(p.row("AX_QTA_NOISE_SUPPRESSOR").isShown());
    EXPECT_TRUE(p.row("AX_QTA_BEAM_FORMING").isShown());
    EXPECT_FALSE(p.row("AX_QTA_OWN_VOICE_AMPLIFICATION").exists());
    ASSERT_TRUE(p.row("AX_QTA_BEAM_FORMING").set(true));
    EXPECT_TRUE(personalAudio().transparencyBeamforming(QStringLiteral("AA:BB")));
    EXPECT_EQ(p.row("AX_QTA_BEAM_FORMING").text(), "Conversation Boost");

    // Version two is turned off again so that the last row can only come from the debugging
    // preference. That preference is set outside the model, so the model has to announce a change
    // for the open page to take notice.
    model().currentDeviceSupportsVersionTwo = false;
    BVSetShowAllPrefPaneUIForDebugging(true);
    model().announceChange();
    settle();
    EXPECT_TRUE(p.row("AX_QTA_OWN_VOICE_AMPLIFICATION").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(p.root().widget(), p));
    // The sliders' ends are drawn (left and right, darker and brighter, the
    // speakers), none the placeholder.
    int ends = 0;
    // Visibility is asked relative to the page's root, so it does not depend on the window itself
    // being on screen. Comparing only the alpha channel, at equal size, compares the shapes of the
    // icons and ignores their tint.
    for (QLabel* label : p.root().widget()->findChildren<QLabel*>()) {
        const QPixmap shown = label->pixmap();
        if (!label->isVisibleTo(p.root().widget()) || shown.isNull()) continue;
        ++ends;
        EXPECT_NE(shown.toImage().convertToFormat(QImage::Format_Alpha8),
                  BVPSymbolIcons::placeholder().pixmap(shown.size()).toImage().convertToFormat(QImage::Format_Alpha8));
    }
    // Five sliders are shown by now, each with two ends, which gives 10; other labels with a
    // pixmap may add to the count.
    EXPECT_GE(ends, 10);
}

TEST_F(TransparencyControlsTest, BalanceAndToneSpeakTheirSideWithTheCentreReadingLeftOrDark) {
    struct Case {
        float value;
        const char* balance;
        const char* tone;
    };
    // The spoken number is the distance from the centre 0.5 in percent: 0.75 gives 25 on the right
    // or brighter side, 0.2 gives 30 on the other. The centre itself has no side of its own and is
    // spoken as left or darker with 0.
    const Case cases[] = {
        {0.5f, "Left 0%", "Darker 0%"},
        {0.75f, "Right 25%", "Brighter 25%"},
        {0.2f, "Left 30%", "Darker 30%"},
    };
    for (const Case& c : cases) {
        model().setBalance(c.value);
        model().setTone(c.value);
        EXPECT_EQ(balanceAccessibilityTexts(model(), false).leftAXValue.isEmpty(), false);
        const Inspector p = transparencyPage();
        EXPECT_EQ(p.row("AX_QTA_BALANCE").accessibleValue(), c.balance) << c.value;
        EXPECT_EQ(p.row("AX_QTA_TONE").accessibleValue(), c.tone) << c.value;
    }

    // Stored past the sliders' ends: the handle at the nearer end, the side
    // spoken with the distance stored; one too far off to write plainly is
    // spoken with 0, one that is not a number as the low end. All are left
    // stored as they are.
    const struct {
        double stored;
        double shown;
        const char* balance;
    } stored[] = {{1.5, 1, "Right 100%"},  {-0.25, 0, "Left 75%"},    {1e300, 1, "Right 0"},
                  {3e38, 1, "Right 0"},    {-1e300, 0, "Left 0"},     {std::nan(""), 0, "Left 50%"}};
    // By the same reckoning 1.5 lies 1.0 past the centre and is spoken as 100%, and -0.25 lies
    // 0.75 before it, so 75%.
    for (const auto& c : stored) {
        // Written straight to the settings, past the model's setters. Balance shows how the value
        // is spoken, amplification where the handle stands.
        for (const char* name : {SimulatedPersonalAudioSettings::kTransparencyBalance,
                                 SimulatedPersonalAudioSettings::kTransparencyAmplification})
            personalAudio().setTransparencyValue(name, c.stored, QStringLiteral("AA:BB"));
        const Inspector p = transparencyPage();
        EXPECT_EQ(p.row("AX_QTA_BALANCE").accessibleValue(), c.balance) << c.stored;
        EXPECT_EQ(p.row("AX_QTA_AMPLIFICATION").value().toDouble(), c.shown) << c.stored;
        // The local array hides the fixture's method of the same name, hence this->. NaN is
        // unequal even to itself, so it needs a test of its own.
        EXPECT_TRUE(std::isnan(c.stored) ? std::isnan(this->stored(SimulatedPersonalAudioSettings::kTransparencyBalance))
                                         : this->stored(SimulatedPersonalAudioSettings::kTransparencyBalance) == c.stored);
    }
}

TEST_F(TransparencyControlsTest, TheOnboardingFormHasNoSliderTitles) {
    // Set before the page is opened, so the first build already includes the rows that depend on
    // the headphones' version.
    BVSetShowAllPrefPaneUIForDebugging(true);
    const Inspector p = openPage<OnboardingTransparencyControlsHost>(model());
    for (const char* key : {"AX_QTA_AMPLIFICATION", "AX_QTA_BALANCE", "AX_QTA_TONE", "AX_QTA_NOISE_SUPPRESSOR",
                            "AX_QTA_OWN_VOICE_AMPLIFICATION"})
        EXPECT_EQ(p.row(key).text(), "") << key;
    // The switch keeps its text in this form; only the sliders lose theirs.
    EXPECT_EQ(p.row("AX_QTA_BEAM_FORMING").text(), "Conversation Boost");
}
