/*
 * Holds a hand-written table of the navigation-key enumerations against what the code declares,
 * then checks how text is turned back into a case. The table pairs literal expectations with names
 * read through allCases and rawValue, and the first two tests walk it. The third test expands the
 * page manifest and compares each page's header enumeration with what BVPPanel::searchKeys returns
 * for that page. The last two tests cover the two lookups: navKeyFromRawValue, which is exact, and
 * navKeyForAnchor, which ignores case.
 */
#include "Framework/NavKeys/AllNavKeys.h"

#include "Framework/BVPPanel.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

// Carries the expected and the actual side of one enumeration together. The enumeration's type is
// gone once the row is built, so the tests can walk all rows in one plain loop instead of being
// instantiated per type.
struct CatalogRow {
    const char* enumeration;
    size_t expectedCount;
    const char* expectedFirst;
    const char* expectedLast;
    // Read from the enumeration itself when the row is built; the four fields before it are
    // literals typed into the table.
    QStringList names;
};

// Turns an enumeration type into a plain list of its raw values, so that enumerations of different
// types fit into the same row type.
template <class E>
QStringList namesOf() {
    QStringList out;
    // Keeps the order of allCases and drops nothing: the first and last checks, and the list
    // comparison in the page test, depend on that order, and the duplicate check needs repeats to
    // survive.
    for (E key : allCases<E>()) out << rawValue(key);
    return out;
}

// One token gives both the printed name and the type passed to namesOf, so a row cannot report one
// enumeration while measuring another.
#define ROW(E, count, first, last) CatalogRow{#E, count, first, last, namesOf<E>()}

// Every enumeration of the pane: its case count and its first and last case
// in declaration order.
std::vector<CatalogRow> catalog() {
    // A case appended to an enumeration changes both its count and its last name here; one
    // inserted in the middle changes only the count. Two middle cases that swap places leave their
    // row valid, which is why some positions are pinned separately further down.
    return {
        ROW(ZoomNavKeys, 7, "AX_ZOOM_ENABLE_HOTKEYS", "AX_GLOW_RAIL_ZOOM_ENABLE"),
        ROW(AdvancedNavKeys, 31, "zoomAdvancedOptions", "AX_ZOOM_RESTORE_SHORTCUT"),
        ROW(ChooseDisplayNavKeys, 3, "chooseZoomDisplay", "AX_ZOOM_DISPLAY_SELECTION"),
        ROW(HoverTextTabNavKeys, 3, "AX_HOVER_COLOR_ENABLE", "AX_HOVER_TYPING_ENABLE"),
        ROW(HoverTextNavKeys, 11, "hoverTextOptions", "AX_HOVER_TEXT_ELEMENT_COLOR"),
        ROW(HoverTypingNavKeys, 11, "hoverTypingOptions", "AX_HOVER_TYPING_ELEMENT_COLOR"),
        ROW(HoverColorNavKeys, 10, "hoverColorOptions", "AX_HOVER_COLOR_BORDER_COLOR"),
        ROW(DisplayNavKeys, 23, "text", "AX_DISPLAY_FILTER_TINT_COLOR"),
        ROW(FontSizeSheetNavKeys, 5, "fontSize", "AX_FONT_SIZE_APP_SETTING"),
        ROW(MenuOptionsSheetNavKeys, 3, "menuOptions", "AX_MENU_BAR_FONT_SIZE_MAX"),
        ROW(MotionNavKeys, 5, "AX_REDUCE_MOTION", "AX_ANIMATED_IMAGES"),
        ROW(MotionCuesSheetNavKeys, 5, "motionCues", "AX_MOTION_CUES_DENSITY"),
        ROW(SpokenContentNavKeys, 8, "AX_SPOKEN_LANGUAGE", "AX_SPOKEN_TYPING_ECHO"),
        ROW(SpokenContentPronunciationsNavKeys, 2, "pronunciationsOptions", "AX_SPOKEN_PRONUNCIATIONS_EDIT"),
        ROW(SpeakAnnouncementsNavKeys, 5, "speakAnnouncementsOptions", "AX_SPEECH_TEST"),
        ROW(SpeakSelectionNavKeys, 7, "speakSelectionOptions", "AX_SPOKEN_SELECTION_SHOW_CONTROLLER"),
        ROW(SpeakItemUnderPointerNavKeys, 4, "speakItemUnderPointerOptions", "AX_SPOKEN_POINTER_ELEMENT_DELAY"),
        ROW(TypingEchoNavKeys, 5, "typingEchoOptions", "AX_SPOKEN_TYPING_ECHO_MODIFIER_KEYS"),
        ROW(AccessibilityReaderNavKeys, 5, "hotkeyConfig", "AX_READER_HOTKEY_VIEW_IN_READER"),
        ROW(DescriptionsNavKeys, 1, "AX_VIDEO_DESCRIPTION", "AX_VIDEO_DESCRIPTION"),
        ROW(NarraLineNavKeys, 3, "AX_NARRALINE_ENABLED", "AX_NL_OPEN_UTILITY"),
        ROW(AudioNavKeys, 23, "headphones", "AX_SOUND_PREFS"),
        ROW(HeadphoneSettingsNavKeys, 8, "AX_HEADPHONES", "AX_HEADPHONE_CASE_TONES_VOLUME"),
        ROW(BackgroundSoundsSheetNavKeys, 3, "backgroundSoundSelect", "AX_SOUND"),
        ROW(BackgroundSoundsTimerSheetNavKeys, 2, "backgroundSoundTimerSelect", "AX_BG_SOUND_TIMER_HEADER"),
        ROW(BackgroundSoundsFilterSheetNavKeys, 3, "backgroundSoundFilterSelect", "AX_BACKGROUND_SOUND_FILTER_OPTION"),
        ROW(HeadphoneAccommodationNavKeys, 14, "AX_QTA_TOGGLE", "AX_QTA_OWN_VOICE_AMPLIFICATION"),
        ROW(HearingAidsNavKeys, 13, "AX_HEARING_AIDS_BLUETOOTH_ENABLE", "AX_HEARING_AIDS_MULTI_DEVICE_SETTING"),
        ROW(LeftHearingAidsNavKeys, 7, "AX_HEARING_AIDS_STREAMING_TO_LEFT", "AX_LEFT_HEARING_STREAMING_PRESETS"),
        ROW(RightHearingAidsNavKeys, 7, "AX_HEARING_AIDS_STREAMING_TO_RIGHT", "AX_RIGHT_HEARING_STREAMING_PRESETS"),
        ROW(RttNavKeys, 3, "AX_RTT_ENABLE", "AX_RTT_RELAY_NUMBER"),
        ROW(CaptioningNavKeys, 28, "AX_CAPTIONING_PREFER_SDH", "AX_CAPTIONING_FONT_SMALL_CAPITAL"),
        ROW(LiveSpeechNavKeys, 10, "AX_LIVE_SPEECH_ENABLED", "AX_LIVE_SPEECH_CATEGORIES"),
        ROW(SystemTranscriptionNavKeys, 8, "AX_SYSTEM_TRANSCRIPTION_ENABLED", "AX_CHATLENS_TRANSCRIPTIONS"),
        ROW(VoiceControlNavKeys, 11, "AX_VOICE_CONTROL_ENABLED", "AX_VOICE_CONTROL_AUDIO_DONATION_ENABLED"),
        ROW(ActionsNavKeys, 7, "AX_VOICE_CONTROL_OPTIONS", "AX_VOICE_OPTION_COMMANDS_DELETE_ALL"),
        ROW(CommandsSheetNavKeys, 1, "AX_VOICE_CONTROL_COMMANDS", "AX_VOICE_CONTROL_COMMANDS"),
        ROW(VocabularySheetNavKeys, 1, "AX_VOICE_CONTROL_VOCABULARY", "AX_VOICE_CONTROL_VOCABULARY"),
        ROW(KeyboardNavKeys, 9, "navigation", "AX_VIRTUAL_KEYBOARD_PANEL_EDITOR"),
        ROW(KeyboardAccessNavKeys, 8, "fullKeyboardAccessOptions", "AX_FKA_COMMANDS_RESTORE_DEFAULTS"),
        ROW(StickyKeysNavKeys, 5, "stickyKeysOptions", "AX_STICKY_KEYS_DISPLAY_LOCATION"),
        ROW(SlowKeysNavKeys, 3, "slowKeysOptions", "AX_SLOW_KEYS_DELAY"),
        ROW(VirtualKeyboardNavKeys, 39, "virtualKeyboardOptions", "AX_DWELL_RETRIGGER_TOLERANCE_STEPPER"),
        ROW(PointerControlNavKeys, 9, "mouseAndTrackpad", "AX_HEAD_MOUSE"),
        ROW(MouseOptionsNavKeys, 5, "mouseOptions", "AX_MOUSE_SCROLL_SPEED"),
        ROW(TrackpadOptionsNavKeys, 13, "trackpadOptions", "AX_TRACKPAD_DEAD_REGION_RIGHT"),
        ROW(MouseKeysOptionsNavKeys, 5, "mouseKeysOptions", "AX_MOUSE_KEYS_SPEED"),
        ROW(AlternatePointerActionsOptionsNavKeys, 4, "alternatePointerActionsOptions", "AX_CONFIGURE_CAMERA"),
        ROW(HeadPointerOptionsNavKeys, 7, "headPointerOptions", "AX_HEAD_MOUSE_BUTTON"),
        ROW(PersonalVoiceNavKeys, 1, "AX_PERSONAL_VOICES", "AX_PERSONAL_VOICES"),
        ROW(SwitchControlNavKeys, 21, "switchControlTyping", "AX_SWITCH_SCAN_CYCLE"),
        ROW(SwitchTimingNavKeys, 5, "switchTiming", "AX_SWITCH_REPEAT_HOLD"),
        ROW(NavigationTimingNavKeys, 6, "navigationTiming", "AX_SWITCH_FIRST_ITEM_DELAY"),
        ROW(OvikNavKeys, 3, "AX_TYPE_TO_OVIK_ENABLED", "AX_OVIK_ATYPICAL_SPEECH"),
        ROW(ShortcutNavKeys, 3, "AX_SHORTCUT_DESC", "AX_feature"),
        ROW(AdaptiveVoiceShortcutsNavKeys, 5, "AX_ADAPTIVE_VOICE_SHORTCUTS", "AX_ADAPTIVE_VOICE_SHORTCUTS_DETAIL"),
        ROW(NameRecognitionNavKeys, 5, "AX_NAME_RECOGNITION", "AX_NAME_RECOGNITION_ONBOARDING"),
        ROW(GuestPassNavKeys, 1, "UZ_YPQWS_LXOD", "UZ_YPQWS_LXOD"),
    };
}

#undef ROW

using NavKeysCatalogTest = ServicesTest;

} // namespace

// Compares each row's literals with the names read from its enumeration; the trace adds the
// enumeration's name to a failure, since the assertions are the same lines for every row.
TEST(NavKeysCatalog, EveryEnumerationHasItsCasesInOrder) {
    const auto rows = catalog();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.enumeration);
        // Must be an ASSERT and must come first: first() and last() need a non-empty list, and a
        // matching count guarantees one because the smallest expected count is 1. A mismatch ends
        // the whole test, so later rows are not checked in that run.
        ASSERT_EQ(size_t(row.names.size()), row.expectedCount);
        // QString compares with a C string by its text, not by pointer.
        EXPECT_EQ(row.names.first(), row.expectedFirst);
        EXPECT_EQ(row.names.last(), row.expectedLast);
        // removeDuplicates edits the list in place and the row is const, so it works on a copy. It
        // returns how many entries it removed, so 0 means that no raw value occurs twice within
        // the enumeration.
        QStringList names = row.names;
        EXPECT_EQ(names.removeDuplicates(), 0);
    }
}

// Guards the table itself: a row pasted twice under the same enumeration would pass the test
// above, because both copies would match.
TEST(NavKeysCatalog, EnumerationNamesAreDistinct) {
    QStringList names;
    for (const auto& row : catalog()) names << row.enumeration;
    EXPECT_EQ(names.removeDuplicates(), 0);
}

// Each page's navigation-key header, as the page manifest names it, declares
// the enumeration of that name, and the page's search finds its cases: a
// manifest line whose header belongs to another page fails here.
TEST_F(NavKeysCatalogTest, EachPageSearchesTheEnumerationItsHeaderIsNamedAfter) {
    // One manifest entry: the page, the name of the enumeration its header is named after, and
    // that enumeration's raw values in declaration order.
    struct Header {
        BVPPanel panel;
        const char* enumeration;
        QStringList names;
    };
    // The manifest is included as a list of BVP_PAGE lines, and the macro defined here turns each
    // into one initializer. Only the first two arguments are used; the variadic part swallows the
    // rest. A name that is not a declared enumeration fails to compile in namesOf.
    const Header headers[] = {
#define BVP_PAGE(page, navKeys, ...) {BVPPanel::page, #navKeys, namesOf<navKeys>()},
#include "Framework/BVPPages.def"
#undef BVP_PAGE
    };
    // Ties the number of manifest entries to the number of panels, so the loop below cannot
    // quietly run over a shorter list.
    ASSERT_EQ(std::size(headers), BVPPanel::allCases().size());
    for (const Header& header : headers) {
        SCOPED_TRACE(header.panel.rawValue().toStdString());
        // Without this an enumeration with no cases would pass, since an empty search result
        // equals an empty list.
        EXPECT_FALSE(header.names.isEmpty());
        QStringList searched;
        // A page's list can mix several enumerations, so only the keys carrying the header's name
        // are kept. The string_view makes this a comparison of characters; two char pointers would
        // be compared by address.
        for (const AnyNavKey& key : BVPPanel::searchKeys(header.panel))
            if (key.enumeration == std::string_view(header.enumeration)) searched << key.text();
        // Order counts as well as content: the page must list these cases in declaration order.
        EXPECT_EQ(searched, header.names) << header.enumeration;
    }
}

// Shows the two lookups side by side on the same key: the lower-case spelling is refused by the
// exact one and accepted by the anchor one.
TEST(NavKeysCatalog, DecodingIsExactWhileAnchorMatchingIgnoresCase) {
    EXPECT_EQ(navKeyFromRawValue<AdvancedNavKeys>("AX_ZOOM_RAPID"), AdvancedNavKeys::AX_ZOOM_RAPID);
    // Pins a position inside the enumeration, which the table's count, first and last name cannot
    // see.
    EXPECT_EQ(static_cast<int>(AdvancedNavKeys::AX_ZOOM_RAPID), 20);
    EXPECT_EQ(navKeyFromRawValue<AdvancedNavKeys>("ax_zoom_rapid"), std::nullopt);
    EXPECT_EQ(navKeyForAnchor<AdvancedNavKeys>("ax_zoom_rapid"), AdvancedNavKeys::AX_ZOOM_RAPID);
    EXPECT_EQ(navKeyFromRawValue<TrackpadOptionsNavKeys>("AX_TRACKPAD_DRAGGING_BEHAVIOR"),
              TrackpadOptionsNavKeys::AX_TRACKPAD_DRAGGING_BEHAVIOR);
    // The same kind of check in the middle of a 13-case enumeration.
    EXPECT_EQ(static_cast<int>(TrackpadOptionsNavKeys::AX_TRACKPAD_DRAGGING_BEHAVIOR), 6);
    EXPECT_EQ(navKeyFromRawValue<KeyboardNavKeys>("ax_kb_prefs"), std::nullopt);
    // This raw value is mixed case, so it has to be decoded exactly as spelled; the all-capitals
    // form on the next line finds nothing.
    EXPECT_EQ(navKeyFromRawValue<ShortcutNavKeys>("AX_feature"), ShortcutNavKeys::AX_feature);
    EXPECT_EQ(navKeyFromRawValue<ShortcutNavKeys>("AX_FEATURE"), std::nullopt);
    EXPECT_EQ(navKeyFromRawValue<DisplayNavKeys>(""), std::nullopt);
}

// Ignoring case is the only leniency of anchor matching: a key must still match from its first
// character to its last.
TEST(NavKeysCatalog, AnchorsMatchWholeKeysOnly) {
    EXPECT_EQ(navKeyForAnchor<AdvancedNavKeys>("ZOOMADVANCEDOPTIONS"), AdvancedNavKeys::zoomAdvancedOptions);
    // A prefix of zoomAdvancedOptions is not enough, even though it matches as far as it goes.
    EXPECT_EQ(navKeyForAnchor<AdvancedNavKeys>("zoomadvanced"), std::nullopt);
    // Surrounding blanks are not trimmed, so one leading space makes the anchor unknown.
    EXPECT_EQ(navKeyForAnchor<AdvancedNavKeys>(" zoomAdvancedOptions"), std::nullopt);
    // An enumeration with a single case, which is its first and last at once.
    EXPECT_EQ(navKeyForAnchor<CommandsSheetNavKeys>("ax_voice_control_commands"),
              CommandsSheetNavKeys::AX_VOICE_CONTROL_COMMANDS);
    EXPECT_EQ(navKeyForAnchor<CommandsSheetNavKeys>(""), std::nullopt);
    // The last of five cases, so the lookup has to reach the end of the enumeration.
    EXPECT_EQ(navKeyForAnchor<MotionCuesSheetNavKeys>("ax_motion_cues_density"),
              MotionCuesSheetNavKeys::AX_MOTION_CUES_DENSITY);
}
