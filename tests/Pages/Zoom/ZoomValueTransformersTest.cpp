/*
 * Checks the value transformers that turn a stored zoom mode or focus-follow mode into a yes or
 * no, and the one that converts the focus-follow delay. The matching transformers run through one
 * table of inputs and expected results and go one way only. The delay transformer is taken forward
 * and then back, so each case tests both directions. In both groups an input that is not a number
 * has to give an invalid QVariant.
 */
#include "Pages/Zoom/BVPZoomFocusFollowDelayValueTransformer.h"
#include "Pages/Zoom/BVPZoomFocusFollowValueTransformer.h"
#include "Pages/Zoom/BVPZoomModeValueTransformer.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One row of the table. The transformer is held by shared pointer because several rows use the
// same instance; the name labels a failure.
struct MatchCase {
    const char* name;
    std::shared_ptr<Platform::ValueTransformer> transformer;
    QVariant input;
    QVariant expected;  // invalid: no value
};

// Fractions are cut towards zero before the comparison: 1.7 counts as 1, 2.9 as 2 and -0.5 as 0,
// whereas -1 stays -1 and matches no mode. Booleans count as numbers, but the string "0" does not.
std::vector<MatchCase> matchCases() {
    const auto fullscreen = std::make_shared<BVPZoomModeIsFullscreenValueTransformer>();
    const auto pip = std::make_shared<BVPZoomModeIsPictureAndPictureValueTransformer>();
    const auto split = std::make_shared<BVPZoomModeIsSplitScreenValueTransformer>();
    const auto never = std::make_shared<BVPZoomFocusFollowModeNeverValueTransformer>();
    const auto always = std::make_shared<BVPZoomFocusFollowModeAlwaysValueTransformer>();
    const auto typing = std::make_shared<BVPZoomFocusFollowModeTypingValueTransformer>();
    return {
        {"full screen matches 0", fullscreen, QVariant(0), QVariant(true)},
        {"full screen rejects 2", fullscreen, QVariant(2), QVariant(false)},
        {"picture in picture matches 1", pip, QVariant(1), QVariant(true)},
        {"picture in picture takes 1.7 as 1", pip, QVariant(1.7), QVariant(true)},
        {"split screen matches 2 as unsigned", split, QVariant(2u), QVariant(true)},
        {"split screen rejects 1", split, QVariant(qlonglong(1)), QVariant(false)},
        {"negative never matches 0", fullscreen, QVariant(-0.5), QVariant(true)},
        {"negative whole number matches nothing", fullscreen, QVariant(-1), QVariant(false)},
        {"a boolean is a number", pip, QVariant(true), QVariant(true)},
        {"a string is no number", fullscreen, QVariant(QStringLiteral("0")), QVariant()},
        {"no value gives no value", pip, QVariant(), QVariant()},
        {"never matches 0", never, QVariant(0), QVariant(true)},
        {"always matches 1", always, QVariant(1), QVariant(true)},
        {"always rejects 2", always, QVariant(2), QVariant(false)},
        {"typing matches 2.9", typing, QVariant(2.9), QVariant(true)},
        {"typing rejects a string", typing, QVariant(QStringLiteral("2")), QVariant()},
    };
}

} // namespace

TEST(ZoomValueTransformers, MatchingTransformersAnswerBooleansForNumbersOnly) {
    for (const MatchCase& c : matchCases()) {
        const QVariant result = c.transformer->transformedValue(c.input);
        EXPECT_EQ(result.isValid(), c.expected.isValid()) << c.name;
        // An invalid QVariant also reads as false through toBool(), so the value is compared only
        // where one is expected.
        if (c.expected.isValid()) {
            // The type is checked on its own because an integer 1 would pass the toBool()
            // comparison as well.
            EXPECT_EQ(result.typeId(), QMetaType::Bool) << c.name;
            EXPECT_EQ(result.toBool(), c.expected.toBool()) << c.name;
        }
        EXPECT_FALSE(c.transformer->allowsReverseTransformation()) << c.name;
        EXPECT_EQ(c.transformer->transformedValueClass(), Platform::ValueTransformer::numberClass()) << c.name;
    }
}

// The result is 0.5 minus the input, so a long delay maps to a low number. Applying it twice
// returns the start: 0.1 gives 0.4, and 0.4 gives 0.1. Nothing is clamped, so 0.7 gives -0.2, and
// the integer 1 is accepted and gives -0.5.
TEST(ZoomValueTransformers, DelayRunsOppositeAndBack) {
    const BVPZoomFocusFollowDelayValueTransformer delay;
    EXPECT_TRUE(delay.allowsReverseTransformation());
    EXPECT_EQ(delay.transformedValueClass(), Platform::ValueTransformer::numberClass());
    const struct {
        QVariant in;
        double out;
    } cases[] = {{0.5, 0.0}, {0.0, 0.5}, {0.1, 0.4}, {0.7, -0.2}, {1, -0.5}};
    for (const auto& c : cases) {
        const QVariant forward = delay.transformedValue(c.in);
        ASSERT_EQ(forward.typeId(), QMetaType::Double);
        EXPECT_DOUBLE_EQ(forward.toDouble(), c.out) << c.in.toDouble();
        EXPECT_DOUBLE_EQ(delay.reverseTransformedValue(forward).toDouble(), c.in.toDouble());
    }
    // Text is refused even when it spells a number, and going back from no value gives no value
    // rather than 0.5.
    EXPECT_FALSE(delay.transformedValue(QStringLiteral("0.1")).isValid());
    EXPECT_FALSE(delay.reverseTransformedValue(QVariant()).isValid());
}
