/*
 * Drives the live captions controller and its model with no page around them. The usual path is to
 * put values in the preference store, construct a controller, and compare the model's properties
 * with what is stored afterwards; assigning a property runs the other way, from model to store.
 * Seeding has to come before construction, because construction reads the store and may write
 * values back. Changes also travel as notifications, so tests that count posts subscribe first and
 * call settle() before looking at a count that may still grow.
 */
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVSystemTranscription.h"
#include "Support/PageTestSupport.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Controller = BVPSystemTranscriptionViewController;

// Binds the page's own preference domain, so a test names just the key. The two switches live in
// another domain, which the switch test reaches through kAccessibilityTestDomain.
class LiveCaptionsControllerTest : public ServicesTest {
protected:
    // Gives an invalid QVariant when the key is not stored. The tests rely on this to tell
    // "nothing stored" from "an empty dictionary stored", which is a valid QVariant.
    QVariant storedValue(const char* key) { return stored(QStringLiteral("com.orvelle.brivel"), key); }
    void store(const char* key, const QVariant& value) {
        services().preferences().setValue(QStringLiteral("com.orvelle.brivel"), key, value);
    }
};

} // namespace

// Whatever is stored, the size shown is a whole number of points, at least
// 14 and with no upper limit; what is no number at all, or none a field can
// write plainly, shows the default.
TEST_F(LiveCaptionsControllerTest, TheShownSizeIsWholeAndAtLeastTheSmallestAndNoNumberShowsTheDefault) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Fractions are dropped and not rounded: 31.9 shows 31 and 123456789.5 shows 123456789. The
    // lower bound takes in minus infinity, which shows 14, while plus infinity shows 32. Too large
    // to write plainly are 1e300 and the integer 2^62, about 4.6e18, so both show 32 as well. A
    // list holding 40.0 is not itself a number and is not unpacked.
    const std::pair<QVariant, double> cases[] = {{0.0, 14},
                                                 {-5.0, 14},
                                                 {-infinity, 14},
                                                 {14.6, 14},
                                                 {200.0, 200},
                                                 {31.9, 31},
                                                 {5000.0, 5000},
                                                 {123456789.5, 123456789},
                                                 {1e300, 32},
                                                 {infinity, 32},
                                                 {qlonglong(1) << 62, 32},
                                                 {std::numeric_limits<double>::quiet_NaN(), 32},
                                                 {QStringLiteral("large"), 32},
                                                 {QVariantList{40.0}, 32}};
    // Each pass overwrites the same key, so the cases need no clean-up between them.
    // shownFontSize() is static and reflects the newly stored value each time, with no controller
    // alive.
    for (const auto& [value, shown] : cases) {
        store("systemTranscriptionTranscriptionViewFontSize", value);
        EXPECT_EQ(Controller::shownFontSize(), shown) << value.toString().toStdString();
    }
    // A missing value is a case of its own, apart from the unreadable ones above, and has the same
    // result.
    services().preferences().remove(QStringLiteral("com.orvelle.brivel"),
                                    QStringLiteral("systemTranscriptionTranscriptionViewFontSize"));
    EXPECT_EQ(Controller::shownFontSize(), 32);

    // Showing 200 writes nothing back.
    store("systemTranscriptionTranscriptionViewFontSize", 200.0);
    // The cases above used the static function alone. Constructing a controller is what could
    // write to the store, so the check that 200 stays as stored needs a real one.
    Controller controller;
    EXPECT_EQ(controller.model()->systemTranscriptionTranscriptionViewFontSize.get(), 200);
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewFontSize"), 200.0);
}

TEST_F(LiveCaptionsControllerTest, FontFamilyAndSizeAreStoredInTheirForms) {
    // Stored before the controller exists, so that the font dictionary written below takes 40 as
    // its size and not the default of 32.
    store("systemTranscriptionTranscriptionViewFontSize", 40.0);
    Controller controller;
    auto* m = controller.model();
    EXPECT_EQ(m->systemTranscriptionTranscriptionViewFontFamily.get(), QStringLiteral("global.default"));
    // The default family is stored as no font at all, not as a dictionary naming "global.default".
    EXPECT_FALSE(storedValue("systemTranscriptionTranscriptionViewFont").isValid());

    // Assigning the property writes to the store at once, which is why the next line can read it
    // back without settle().
    m->systemTranscriptionTranscriptionViewFontFamily = QStringLiteral("DejaVu Serif");
    const QVariantMap font = storedValue("systemTranscriptionTranscriptionViewFont").toMap();
    EXPECT_EQ(font.value("fontName"), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font.value("fontSize").toDouble(), 40.0);

    // The size alone afterwards; the font keeps its size.
    m->systemTranscriptionTranscriptionViewFontSize = 60;
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewFontSize"), 60.0);
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewFont").toMap().value("fontSize").toDouble(), 40.0);

    // Going back to the default family removes the whole dictionary, and the font size of 40 kept
    // inside it goes too.
    m->systemTranscriptionTranscriptionViewFontFamily = QStringLiteral("global.default");
    EXPECT_FALSE(storedValue("systemTranscriptionTranscriptionViewFont").isValid());
}

TEST_F(LiveCaptionsControllerTest, ColoursAreStoredAsComponentsAndIncompleteOnesReadAsTheDefault) {
    // Stored before construction. All four components are needed for a colour, so red without
    // alpha counts as incomplete and is not taken as opaque red.
    store("systemTranscriptionTranscriptionViewCustomFontColor",
          QVariantMap{{"red", 1.0}, {"green", 0.0}, {"blue", 0.0}});  // no alpha
    Controller controller;
    auto* m = controller.model();
    // The property is an optional colour, and an empty optional means the default.
    EXPECT_FALSE(m->systemTranscriptionTranscriptionViewFontColor.get().has_value());
    // Shown as the default, and kept as stored until a colour is picked.
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewCustomFontColor"),
              QVariant(QVariantMap{{"red", 1.0}, {"green", 0.0}, {"blue", 0.0}}));

    // QColor keeps its components as 16-bit integers. 1.0 survives that exactly, but 0.5 has no
    // exact counterpart, so alpha is compared with a tolerance.
    m->systemTranscriptionTranscriptionViewBackgroundColor = QColor::fromRgbF(0, 0, 1, 0.5);
    const QVariantMap bg = storedValue("systemTranscriptionTranscriptionViewCustomBackgroundColor").toMap();
    EXPECT_DOUBLE_EQ(bg.value("blue").toDouble(), 1.0);
    EXPECT_NEAR(bg.value("alpha").toDouble(), 0.5, 0.01);
    // The lookup by element identifier reads the colour just stored; a component of 1.0 comes back
    // as 255 on QColor's integer scale.
    EXPECT_EQ(Controller::colorPrefForElement(kSystemTranscriptionBackgroundColorAxId_transcriptionView)->blue(), 255);
    // Choosing the default stores a dictionary without components. toMap() gives an empty map for
    // a missing value too; where that difference matters, the test of opening the page compares
    // the QVariants themselves.
    m->systemTranscriptionTranscriptionViewBackgroundColor = std::nullopt;
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewCustomBackgroundColor").toMap(), QVariantMap());
}

// Opening the page writes the font and the two colours back in the forms
// it stores; the size is only read.
TEST_F(LiveCaptionsControllerTest, OpeningThePageWritesTheFontAndColoursBackInTheirForms) {
    // Reads the store anew on every call, so the same lambda serves before and after a controller
    // has written.
    const auto colors = [this] {
        return std::pair{storedValue("systemTranscriptionTranscriptionViewCustomFontColor"),
                         storedValue("systemTranscriptionTranscriptionViewCustomBackgroundColor")};
    };
    {
        // Nothing stored: both colours become the default's empty dictionary; no font, no size.
        Controller controller;
        // A QVariant holding an empty map is valid, so these comparisons also prove that both keys
        // now exist. The controller goes out of scope with this block, before the values below are
        // stored and posts are counted.
        EXPECT_EQ(colors(), std::pair(QVariant(QVariantMap()), QVariant(QVariantMap())));
        EXPECT_FALSE(storedValue("systemTranscriptionTranscriptionViewFont").isValid());
        EXPECT_FALSE(storedValue("systemTranscriptionTranscriptionViewFontSize").isValid());
    }
    store("systemTranscriptionTranscriptionViewFontSize", 40.0);
    // The size inside the font differs from the size stored on its own, 20 against 40, so that the
    // write-back is visible: the dictionary must end up with 40.
    store("systemTranscriptionTranscriptionViewFont", QVariantMap{{"fontName", "DejaVu Serif"}, {"fontSize", 20.0}});
    // All four components are present, so this is already the form the page writes and opening
    // must leave it unchanged.
    const QVariantMap blue{{"red", 0.0}, {"green", 0.0}, {"blue", 1.0}, {"alpha", 1.0}};
    store("systemTranscriptionTranscriptionViewCustomFontColor", blue);
    store("systemTranscriptionTranscriptionViewCustomBackgroundColor", blue);
    int posts = 0;
    // Subscribed before the controller is built, because construction itself may post.
    auto counting = services().distributedCenter().observe(BVDomainSystemTranscriptionSettingsDidChangeNotification,
                                                           [&](const Platform::Notification&) { ++posts; });
    Controller controller;
    // A further read on top of the one at construction. By then the font is in its form, so both
    // together must come to a single post.
    controller.readPreferences(nullptr);
    settle();
    EXPECT_EQ(controller.model()->systemTranscriptionTranscriptionViewFontFamily.get(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(controller.model()->systemTranscriptionTranscriptionViewFontSize.get(), 40.0);
    // The font again with the size stored now; whole colours stay as they were.
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewFont").toMap(),
              (QVariantMap{{"fontName", "DejaVu Serif"}, {"fontSize", 40.0}}));
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewFontSize"), 40.0);
    EXPECT_EQ(colors(), std::pair(QVariant(blue), QVariant(blue)));
    EXPECT_EQ(posts, 1);

    // A second opening finds everything in its form and posts nothing.
    Controller again;
    // Lets queued notifications arrive first; without it a late post would escape the count.
    settle();
    EXPECT_EQ(posts, 1);
}

// What the page cannot read (a font stored as a plain name, a colour of
// another type) shows the default and stays as stored when the page opens.
TEST_F(LiveCaptionsControllerTest, OpeningThePageKeepsAFontOrColourItCannotRead) {
    // Values of the wrong type are treated unlike incomplete ones or missing ones: they are not
    // replaced by the page's own form when it opens, so what another program stored is not lost.
    store("systemTranscriptionTranscriptionViewFont", QStringLiteral("DejaVu Serif"));
    store("systemTranscriptionTranscriptionViewCustomFontColor", QStringLiteral("blue"));
    store("systemTranscriptionTranscriptionViewCustomBackgroundColor", 7);
    Controller controller;
    settle();
    EXPECT_EQ(controller.model()->systemTranscriptionTranscriptionViewFontFamily.get(),
              QString::fromLatin1(kSystemTranscriptionDefaultKey));
    EXPECT_FALSE(controller.model()->systemTranscriptionTranscriptionViewFontColor.get().has_value());
    // Checked after settle(), so a write-back put off to a later turn would show here as well.
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewFont"), QVariant(QStringLiteral("DejaVu Serif")));
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewCustomFontColor"), QVariant(QStringLiteral("blue")));
    EXPECT_EQ(storedValue("systemTranscriptionTranscriptionViewCustomBackgroundColor"), QVariant(7));
}

TEST_F(LiveCaptionsControllerTest, TheFontListLeavesOutExactlyTheExcludedFamilies) {
    // Exclusion compares names with their case: "Noto Color Emoji" goes while "noto color emoji"
    // stays. The families that remain keep the order in which they were given.
    const QStringList installed{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Color Emoji"),
                                QStringLiteral("noto color emoji"), QStringLiteral("Lohit Gujarati"),
                                QStringLiteral("Cantarell")};
    EXPECT_EQ(BVPSystemTranscriptionViewModel::offeredFontFamilies(installed),
              (QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("noto color emoji"), QStringLiteral("Cantarell")}));
}

TEST_F(LiveCaptionsControllerTest, SwitchesWriteAroundRefreshesAndFollowOtherWriters) {
    Controller controller;
    auto* m = controller.model();
    // The count is taken as a starting point after construction, since it need not be zero by
    // then; only the difference matters below.
    const int before = BVSystemTranscriptionRefreshCount();
    int callPosts = 0;
    auto sub = services().systemCenter().observe(BVSettingsCallCaptionsDidChangeNotification,
                                                 [&](const Platform::Notification&) { ++callPosts; });
    m->systemTranscriptionToggle = true;
    EXPECT_TRUE(BVSystemTranscriptionEnabled());
    EXPECT_EQ(BVSystemTranscriptionRefreshCount(), before + 3);  // around the write, and after the re-read
    // The subscription sees the notice the model's own write sends, and it must be exactly one for
    // one change.
    m->chatLensTranscriptionToggle = true;
    EXPECT_TRUE(BVSettingsCallCaptionsEnabled());
    EXPECT_EQ(callPosts, 1);

    // Another writer: both notifications bring a re-read.
    writeValuesAsAnotherProcess(services(), kAccessibilityTestDomain, {{"systemTranscriptionEnabled", false}});
    // The helper that writes as another process is given no notification name, so the test posts
    // the notice itself. This switch is expected to follow without settle(), whereas the call
    // captions one below is checked after it.
    services().distributedCenter().post(BVDomainSystemTranscriptionSettingsDidChangeNotification);
    EXPECT_FALSE(m->systemTranscriptionToggle.get());
    writeValuesAsAnotherProcess(services(), kAccessibilityTestDomain, {{"callCaptionsEnabled", false}});
    services().systemCenter().post(BVSettingsCallCaptionsDidChangeNotification);
    settle();
    EXPECT_FALSE(m->chatLensTranscriptionToggle.get());
}

TEST_F(LiveCaptionsControllerTest, ThePageShowsWhereLiveCaptionsRunOrForDebugging) {
    EXPECT_FALSE(Controller::shouldShowUI());
    // The answer must change within the same test, so shouldShowUI() may not hold on to its first
    // result.
    services().featureFlags().simulateCapability(QStringLiteral("SystemTranscription"), true);
    EXPECT_TRUE(Controller::shouldShowUI());
}
