/*
 * Tests the conversion between a QColor and the dictionary it is stored as, which holds red,
 * green, blue and alpha as numbers from 0 to 1. After a round trip, the tests separate two ways of
 * ending up without a colour: an empty dictionary stands for no colour and passes silently, while
 * one with unusable contents is also logged.
 */
#include "Platform/Log.h"
#include "Platform/Support/BVColorCodec.h"

#include <gtest/gtest.h>

#include <limits>

#include "Support/QtPrinters.h"

using namespace Platform;

TEST(ColorCodec, RoundTripsComponentsAndTransparency) {
    const QColor colours[] = {QColor::fromRgbF(1, 0.5f, 0, 0.25f), QColor(Qt::black), QColor(Qt::white),
                              QColor::fromHsvF(0.6f, 0.3f, 0.7f)};  // not stored as RGB: converted
    for (const QColor& c : colours) {
        const QVariantMap dict = BVColorCodec::encode(c);
        // QVariantMap keeps its keys sorted, so the expected list is alphabetical, not in
        // component order.
        EXPECT_EQ(dict.keys(), (QStringList{"alpha", "blue", "green", "red"}));
        EXPECT_EQ(dict.value("alpha").typeId(), QMetaType::Double);
        const std::optional<QColor> back = BVColorCodec::decode(dict, "slot");
        ASSERT_TRUE(back.has_value());
        // Compared through rgba(), at eight bits a channel: QColor's own equality also compares
        // the colour model, and the HSV sample comes back as RGB.
        EXPECT_EQ(back->rgba(), c.rgba());
    }
}

TEST(ColorCodec, NoColourIsTheEmptyDictionaryAndIsNotLogged) {
    LogCapture log;
    EXPECT_TRUE(BVColorCodec::encode(std::nullopt).isEmpty());
    EXPECT_TRUE(BVColorCodec::encode(QColor()).isEmpty());
    EXPECT_FALSE(BVColorCodec::decode({}, "slot").has_value());
    EXPECT_TRUE(log.entries().empty());
}

TEST(ColorCodec, UndecodableDictionariesAreNoColourAndLogged) {
    const auto rgba = [](QVariant r, QVariant g, QVariant b, QVariant a) {
        return QVariantMap{{"red", r}, {"green", g}, {"blue", b}, {"alpha", a}};
    };
    struct Case {
        const char* what;
        QVariantMap stored;
    };
    const Case cases[] = {
        {"no alpha", {{"red", 1.0}, {"green", 0.0}, {"blue", 0.0}}},
        {"other keys only", {{"hue", 0.5}}},
        {"text component", rgba("1", 0.0, 0.0, 1.0)},
        {"above one", rgba(2.0, 0.0, 0.0, 1.0)},
        {"below zero", rgba(0.0, -0.1, 0.0, 1.0)},
        {"not finite", rgba(0.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 1.0)},
        {"boolean", rgba(true, 0.0, 0.0, 1.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so a message about an earlier dictionary cannot satisfy
        // this check.
        LogCapture log;
        // The name given here is what identifies the colour in the log message checked next.
        EXPECT_FALSE(BVColorCodec::decode(c.stored, "AX_SAMPLE_COLOR").has_value());
        EXPECT_TRUE(log.containsPrefix("BrivelPrefs: the stored colour AX_SAMPLE_COLOR does not decode"));
    }
}

TEST(ColorCodec, IntegerComponentsDecode) {
    // Components stored as whole numbers are accepted, unlike the boolean and the text refused
    // above.
    EXPECT_EQ(BVColorCodec::decode({{"red", 1}, {"green", 0}, {"blue", 0}, {"alpha", 1}}, "slot"), QColor(Qt::red));
}
