/*
 * Checks the hover text and hover typing settings, free functions that keep their values in the
 * preference store and post a notification when one is set. Values go in through the setters and
 * come back through the getters, or are put into the store directly to see what the getters make
 * of a wrong type. A number then falls back to its default, while a dictionary reads as absent.
 */
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVHoverText.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVUtilities.h"

#include <gtest/gtest.h>

#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using namespace Platform;

namespace {

class HoverTextSupportTest : public ServicesTest {
protected:
    PreferenceStore& store() { return services().preferences(); }
};

} // namespace

TEST_F(HoverTextSupportTest, ExportedConstants) {
    // Compares the characters; a plain equality check on two C strings would compare their
    // addresses.
    EXPECT_STREQ(kHoverTextDefaultKey, "global.default");
    const std::pair<const char*, const char*> slots[] = {
        {kHoverTextForegroundColorAxId, "AX_HOVER_TEXT_FG_COLOR"},
        {kHoverTextBackgroundColorAxId, "AX_HOVER_TEXT_BG_COLOR"},
        {kHoverTextBorderColorAxId, "AX_HOVER_TEXT_BORDER_COLOR"},
        {kHoverTextElementHighlightColorAxId, "AX_HOVER_TEXT_ELEMENT_COLOR"},
        {kHoverTypingForegroundColorAxId, "AX_HOVER_TYPING_FG_COLOR"},
        {kHoverTextInsertionPointColorAxId, "AX_HOVER_TEXT_INSERTION_COLOR"},
        {kHoverTypingBackgroundColorAxId, "AX_HOVER_TYPING_BG_COLOR"},
        {kHoverTypingBorderColorAxId, "AX_HOVER_TYPING_BORDER_COLOR"},
        {kHoverTypingElementHighlightColorAxId, "AX_HOVER_TYPING_ELEMENT_COLOR"},
    };
    for (const auto& [constant, value] : slots) EXPECT_STREQ(constant, value);
    EXPECT_EQ(BVUtilities::localizedStringForKey("MODIFIER_OPTION"), "Alt");
}

TEST_F(HoverTextSupportTest, SettingsRoundTripAndAnnounceTheHoverTextDomain) {
    QStringList posts;
    // Registered without a name, so a post under any other name would also land in the list and
    // break the comparison below.
    services().distributedCenter().addObserver(this, {}, [&](const Notification& n) { posts << n.name; });
    EXPECT_FALSE(BVHoverTextIsEnabled());
    EXPECT_EQ(BVHoverColorCurrentModifier(), kBVHoverTextModifierOption);
    EXPECT_EQ(BVHoverTextCurrentFontStyle(), kBVHoverTextFontStyleDefault);

    BVHoverTextSetEnabled(true);
    BVHoverTypingSetFontSize(72.5);
    BVHoverTextSetTypingWindowPosition(3);
    EXPECT_TRUE(BVHoverTextIsEnabled());
    EXPECT_FALSE(BVPreferenceIsForced(BVHoverTextEnabledKey));
    // 72.5 is exact in binary, so plain equality works after the round trip.
    EXPECT_EQ(BVHoverTypingFontSize(), 72.5);
    EXPECT_EQ(BVHoverTextCurrentTypingWindowPosition(), 3);
    // Three setter calls give three posts of one name: the typing settings announce themselves
    // under the hover text domain too.
    EXPECT_EQ(posts, QStringList(3, BVDomainHoverTextSettingsDidChangeNotification));
    // The callback refers to a local list, so it has to go before the list does.
    services().distributedCenter().removeObserver(this);
}

TEST_F(HoverTextSupportTest, FontsAndColoursAreDictionariesThatMayBeAbsent) {
    EXPECT_FALSE(BVHoverTypingCopyFont().has_value());
    const QVariantMap font{{"fontName", "Serif"}, {"fontSize", 13.0}};
    BVHoverTypingSetFont(font);
    EXPECT_EQ(BVHoverTypingCopyFont(), font);
    EXPECT_FALSE(BVHoverTextCopyFont().has_value());  // each feature keeps its own
    // Setting no value removes the stored font, and the getter reports it as absent again.
    BVHoverTypingSetFont(std::nullopt);
    EXPECT_FALSE(BVHoverTypingCopyFont().has_value());

    BVHoverTextSetBorderColor({});
    EXPECT_EQ(BVHoverTextCopyBorderColor(), QVariantMap());  // stored, and empty
    EXPECT_FALSE(BVHoverTypingCopyBorderColor().has_value());
}

TEST_F(HoverTextSupportTest, StoredValuesThatDoNotDecodeReadAsDefaultsAndAreLogged) {
    LogCapture log;
    // Written past the typed setters, which would not accept a text as a size.
    store().setValue(BVPreferencesDomain, "hoverTextFontSize", "large");
    store().setValue(BVPreferencesDomain, "hoverTextFont", QVariantList{1, 2});
    store().setValue(BVPreferencesDomain, "hoverTypingFontColor", "red");
    // The stored text is no number, so the getter gives the default of 28.
    EXPECT_EQ(BVHoverTextFontSize(), 28.0);
    EXPECT_FALSE(BVHoverTextCopyFont().has_value());
    EXPECT_FALSE(BVHoverTypingCopyCustomFontColor().has_value());
    for (const char* key : {"hoverTextFontSize", "hoverTextFont", "hoverTypingFontColor"})
        EXPECT_TRUE(log.containsPrefix(QStringLiteral("BrivelPrefs: %1 of com.orvelle.brivel holds a value of type")
                                           .arg(key)))
            << key;
}
