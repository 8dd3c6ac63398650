/*
 * Checks the ordered key lists that the pages hand to search: which enumerations they hold, how
 * many keys, where they start and end, and which enumerations stay out. Small helpers reduce a
 * list of keys to strings, enumeration names or repeat counts, so that whole lists can be compared
 * at once. The display page's list depends on the LargeMenus flag, which the fixture switches
 * through the test services. The expected sizes are sums of the enumerations' case counts, so
 * adding a case means updating them here.
 */
#include "Framework/BVPPanel.h"
#include "Framework/NavKeys/AllNavKeys.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Platform/FeatureFlagService.h"
#include "Support/TestServices.h"

#include <QMap>
#include <gtest/gtest.h>

// GoogleTest finds this through the key's own namespace, so it stays outside the unnamed one. A
// null enumeration prints as a question mark, because streaming a null char pointer is undefined.
static void PrintTo(const AnyNavKey& key, std::ostream* os) {
    *os << (key.enumeration ? key.enumeration : "?") << "::" << key.text().toStdString();
}

namespace {

// Keeps order and repeats, which the checks on positions and on the doubled menu key need.
QStringList texts(const std::vector<AnyNavKey>& keys) {
    QStringList out;
    for (const auto& key : keys) out << key.text();
    return out;
}

// Names each enumeration once, in order of first appearance: the 41 keys of the zoom page become
// three names.
QStringList enumerationsOf(const std::vector<AnyNavKey>& keys) {
    QStringList out;
    for (const auto& key : keys)
        if (const auto name = QLatin1String(key.enumeration); !out.contains(name)) out << name;
    return out;
}

// Lower-cased key texts that occur more than once, with their counts.
QMap<QString, int> repeatedKeys(const std::vector<AnyNavKey>& keys) {
    QMap<QString, int> counts;
    // Lower-cased because anchors match regardless of case, so two keys that differ only in case
    // would be ambiguous. A missing entry starts at 0.
    for (const auto& key : keys) ++counts[key.text().toLower()];
    QMap<QString, int> repeated;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 1) repeated.insert(it.key(), it.value());
    return repeated;
}

class SearchKeysTest : public ServicesTest {
protected:
    // The ASSERT leaves only this helper: if the flag is refused, the failure is recorded but the
    // calling test goes on.
    void setLargeMenus(bool on) {
        ASSERT_TRUE(services().featureFlags().setEnabled(QStringLiteral("Accessibility"), QStringLiteral("LargeMenus"), on));
    }
};

} // namespace

TEST_F(SearchKeysTest, EachPageListsItsEnumerationsInOrder) {
    struct Case {
        BVPPanel panel;
        QStringList enumerations;
        size_t count;
    };
    // Each count is the sum over the listed enumerations, for example 7 + 31 + 3 = 41 for zoom and
    // 23 + 5 = 28 for display. The display row holds with LargeMenus off, as it is here.
    const Case cases[] = {
        {BVPPanel::narraLine, {"NarraLineNavKeys"}, 3},
        {BVPPanel::zoom, {"ZoomNavKeys", "AdvancedNavKeys", "ChooseDisplayNavKeys"}, 41},
        {BVPPanel::hoverText, {"HoverTextTabNavKeys", "HoverTextNavKeys", "HoverTypingNavKeys"}, 25},
        {BVPPanel::display, {"DisplayNavKeys", "FontSizeSheetNavKeys"}, 28},
        {BVPPanel::motion, {"MotionNavKeys", "MotionCuesSheetNavKeys"}, 10},
        {BVPPanel::spokenContent,
         {"SpokenContentNavKeys", "SpokenContentPronunciationsNavKeys", "SpeakAnnouncementsNavKeys",
          "SpeakSelectionNavKeys", "SpeakItemUnderPointerNavKeys", "TypingEchoNavKeys"},
         31},
        {BVPPanel::descriptions, {"DescriptionsNavKeys"}, 1},
        {BVPPanel::hearingAids, {"HearingAidsNavKeys"}, 13},
        {BVPPanel::audio,
         {"AudioNavKeys", "HeadphoneSettingsNavKeys", "BackgroundSoundsSheetNavKeys", "HeadphoneAccommodationNavKeys"},
         48},
        {BVPPanel::rtt, {"RttNavKeys"}, 3},
        {BVPPanel::captions, {"CaptioningNavKeys"}, 28},
        {BVPPanel::liveSpeech, {"LiveSpeechNavKeys"}, 10},
        {BVPPanel::systemTranscription, {"SystemTranscriptionNavKeys"}, 8},
        {BVPPanel::voiceControl,
         {"VoiceControlNavKeys", "ActionsNavKeys", "CommandsSheetNavKeys", "VocabularySheetNavKeys"},
         20},
        {BVPPanel::keyboard,
         {"KeyboardNavKeys", "KeyboardAccessNavKeys", "StickyKeysNavKeys", "SlowKeysNavKeys", "VirtualKeyboardNavKeys"},
         64},
        {BVPPanel::pointerControl,
         {"PointerControlNavKeys", "MouseOptionsNavKeys", "TrackpadOptionsNavKeys", "MouseKeysOptionsNavKeys",
          "AlternatePointerActionsOptionsNavKeys", "HeadPointerOptionsNavKeys"},
         43},
        {BVPPanel::personalVoice, {"PersonalVoiceNavKeys"}, 1},
        {BVPPanel::switchControl, {"SwitchControlNavKeys", "SwitchTimingNavKeys", "NavigationTimingNavKeys"}, 32},
        {BVPPanel::ovik, {"OvikNavKeys"}, 3},
        {BVPPanel::shortcut, {"ShortcutNavKeys"}, 3},
        {BVPPanel::avs, {"AdaptiveVoiceShortcutsNavKeys"}, 5},
        {BVPPanel::nameRecognition, {"NameRecognitionNavKeys"}, 5},
        {BVPPanel::guestPass, {"GuestPassNavKeys"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel.rawValue().toStdString());
        const auto keys = BVPPanel::searchKeys(c.panel);
        EXPECT_EQ(keys.size(), c.count);
        // The size alone would not notice two enumerations changing places; this does.
        EXPECT_EQ(enumerationsOf(keys), c.enumerations);
    }
}

TEST_F(SearchKeysTest, NamedListsStartAndEndWhereTheirPagesSay) {
    const QStringList zoom = texts(zoomSearchKeys());
    EXPECT_EQ(zoom.first(), "AX_ZOOM_ENABLE_HOTKEYS");
    // Index 7 is the first key after the seven of ZoomNavKeys, so the second enumeration starts
    // right behind the first.
    EXPECT_EQ(zoom.at(7), "zoomAdvancedOptions");
    EXPECT_EQ(zoom.last(), "AX_ZOOM_DISPLAY_SELECTION");

    const QStringList hover = texts(BVPPanel::searchKeys(BVPPanel::hoverText));
    // The three tab keys come first, and the fourth entry already belongs to the hover text
    // options.
    EXPECT_EQ(hover.mid(0, 4), QStringList({"AX_HOVER_COLOR_ENABLE", "AX_HOVER_TEXT_ENABLE", "AX_HOVER_TYPING_ENABLE",
                                            "hoverTextOptions"}));
    EXPECT_EQ(hover.last(), "AX_HOVER_TYPING_ELEMENT_COLOR");

    EXPECT_EQ(texts(spokenContentSearchKeys()).first(), "AX_SPOKEN_LANGUAGE");
    EXPECT_EQ(texts(spokenContentSearchKeys()).last(), "AX_SPOKEN_TYPING_ECHO_MODIFIER_KEYS");

    const QStringList pointer = texts(pointerControlSearchKeys());
    EXPECT_EQ(pointer.mid(0, 2), QStringList({"mouseAndTrackpad", "alternateControlMethods"}));
    EXPECT_EQ(pointer.last(), "AX_HEAD_MOUSE_BUTTON");
    // The last trackpad key comes before the first mouse keys entry, which fixes the order of
    // those two sheets in the list.
    EXPECT_LT(pointer.indexOf("AX_TRACKPAD_DEAD_REGION_RIGHT"), pointer.indexOf("mouseKeysOptions"));

    // The named lists are what the pages hand out.
    EXPECT_EQ(BVPPanel::searchKeys(BVPPanel::zoom), zoomSearchKeys());
    EXPECT_EQ(BVPPanel::searchKeys(BVPPanel::spokenContent), spokenContentSearchKeys());
    EXPECT_EQ(BVPPanel::searchKeys(BVPPanel::audio), audioSearchKeys());
    EXPECT_EQ(BVPPanel::searchKeys(BVPPanel::voiceControl), voiceControlSearchKeys());
    EXPECT_EQ(BVPPanel::searchKeys(BVPPanel::keyboard), keyboardSearchKeys());
    EXPECT_EQ(BVPPanel::searchKeys(BVPPanel::switchControl), switchControlSearchKeys());
    EXPECT_EQ(BVPPanel::searchKeys(BVPPanel::pointerControl), pointerControlSearchKeys());
}

TEST_F(SearchKeysTest, DisplayListFollowsTheLargeMenusFlagAtEachCall) {
    // The three keys that the flag is expected to append, built directly from their enumeration.
    const auto menuKeys = anyKeys<MenuOptionsSheetNavKeys>();
    auto display = BVPPanel::searchKeys(BVPPanel::display);
    EXPECT_EQ(textSizeSearchKeys().size(), 5u);
    EXPECT_EQ(display.size(), 28u);
    EXPECT_EQ(texts(display).count("AX_MENU_FONT_SIZE"), 1);

    setLargeMenus(true);
    display = BVPPanel::searchKeys(BVPPanel::display);
    // The five font size keys plus the three menu keys.
    EXPECT_EQ(textSizeSearchKeys().size(), 8u);
    // An ASSERT because the next line steps back three elements from the end.
    ASSERT_EQ(display.size(), 31u);
    EXPECT_EQ(std::vector<AnyNavKey>(display.end() - 3, display.end()), menuKeys);
    // One occurrence is among the 28 keys listed before and the other is in the appended three.
    EXPECT_EQ(texts(display).count("AX_MENU_FONT_SIZE"), 2);
    // The shared menu key is the only repeat; it is in lower case because repeatedKeys folds its
    // keys.
    EXPECT_EQ(repeatedKeys(display), (QMap<QString, int>{{"ax_menu_font_size", 2}}));

    // Back to 28, so the list is built from the current flag at each call and not remembered.
    setLargeMenus(false);
    EXPECT_EQ(BVPPanel::searchKeys(BVPPanel::display).size(), 28u);
}

TEST_F(SearchKeysTest, KeysAreUniqueWithinEachPage) {
    // Both settings are tried for all pages, since the flag must not bring in a repeat anywhere
    // but on the display page.
    for (bool largeMenus : {false, true}) {
        setLargeMenus(largeMenus);
        for (BVPPanel panel : BVPPanel::allCases()) {
            if (largeMenus && panel == BVPPanel::display) continue;  // the shared menu key, above
            EXPECT_TRUE(repeatedKeys(BVPPanel::searchKeys(panel)).isEmpty())
                << panel.rawValue().toStdString() << " with LargeMenus " << largeMenus;
        }
    }
}

TEST_F(SearchKeysTest, IdentifierOnlyEnumerationsAreInNoList) {
    // With the flag on, the display list includes its optional menu keys, so the lists are checked
    // at their longest.
    setLargeMenus(true);
    // These are declared and counted in the catalog, but no page offers their keys to search.
    const QStringList unsearchable{"HoverColorNavKeys",         "LeftHearingAidsNavKeys",
                                   "RightHearingAidsNavKeys",   "BackgroundSoundsTimerSheetNavKeys",
                                   "BackgroundSoundsFilterSheetNavKeys", "AccessibilityReaderNavKeys"};
    QStringList listed;
    // enumerationsOf names each enumeration once per page, so a repeat in the joined list can only
    // come from two different pages.
    for (BVPPanel panel : BVPPanel::allCases()) listed += enumerationsOf(BVPPanel::searchKeys(panel));
    // No enumeration is searched on two pages.
    EXPECT_EQ(listed.removeDuplicates(), 0);
    for (const QString& name : unsearchable) EXPECT_FALSE(listed.contains(name)) << name.toStdString();
}
