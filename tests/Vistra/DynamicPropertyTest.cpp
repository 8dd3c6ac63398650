#include "Vistra/DynamicProperty.h"

#include <QLabel>
#include <gtest/gtest.h>

using Vistra::dynamicProperty;

// Our properties read as set, unset ones (never set, or cleared) as invalid,
// whatever the widget declares.
TEST(DynamicPropertyTest, ReadsWhatWasSetAndNothingElse) {
    QLabel label;
    EXPECT_FALSE(dynamicProperty(&label, "vistraAccessible").isValid());
    label.setProperty("vistraAccessible", true);
    label.setProperty("vistraAccessibleValue", 3);
    EXPECT_EQ(dynamicProperty(&label, "vistraAccessible"), QVariant(true));
    EXPECT_EQ(dynamicProperty(&label, "vistraAccessibleValue"), QVariant(3));
    EXPECT_FALSE(dynamicProperty(&label, "vistraAccessibleTraits").isValid());
    label.setProperty("vistraAccessible", QVariant());
    EXPECT_FALSE(dynamicProperty(&label, "vistraAccessible").isValid());
    EXPECT_EQ(dynamicProperty(&label, "vistraAccessibleValue"), QVariant(3));
}
