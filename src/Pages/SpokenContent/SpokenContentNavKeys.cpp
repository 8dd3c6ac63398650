/*
 * Gives search the spoken-content keys and the text key that titles each of them. The first
 * function gathers the keys group by group; the second holds one title line for each of those 31
 * keys, in the same group order. The two lists are kept in step by hand: a key added to a
 * searchable group needs a line in the second, and a new group needs a place in both.
 */
#include "Pages/SpokenContent/SpokenContentNavKeys.h"

std::vector<AnyNavKey> spokenContentSearchKeys() {
    // The order of the template arguments is the order of the groups in the result.
    // AccessibilityReaderNavKeys stays out because its keys serve as identifiers only; naming it
    // here would hand search keys that have no title line below.
    return anyKeys<SpokenContentNavKeys, SpokenContentPronunciationsNavKeys, SpeakAnnouncementsNavKeys,
                   SpeakSelectionNavKeys, SpeakItemUnderPointerNavKeys, TypingEchoNavKeys>();
}

// Keys may share a title: spokenContent.pronunciations titles the page row, the sheet and its edit
// key. The two delay lines also name their sheet's title through under(), so each delay is tied to
// the sheet it belongs to.
const std::vector<SearchTitleLine>& spokenContentSearchTitles() {
    // Built once, on the first call; if several threads arrive together, C++ lets one build the
    // list while the others wait.
    static const std::vector<SearchTitleLine> lines{
        {SpokenContentNavKeys::AX_SPOKEN_LANGUAGE, titledBy("spokenContent.systemVoiceLanguage")},
        {SpokenContentNavKeys::AX_SPOKEN_VOICE, titledBy("spokenContent.systemVoice")},
        {SpokenContentNavKeys::AX_SPOKEN_DETECT_LANGUAGES, titledBy("spokenContent.detectLanguages")},
        {SpokenContentNavKeys::AX_SPOKEN_PRONUNCIATIONS, titledBy("spokenContent.pronunciations")},
        {SpokenContentNavKeys::AX_SPOKEN_ALERTS, titledBy("spokenContent.speakAnnouncements")},
        {SpokenContentNavKeys::AX_SPOKEN_HOTKEY, titledBy("spokenContent.speakSelection")},
        {SpokenContentNavKeys::AX_SPOKEN_POINTER_ELEMENT, titledBy("spokenContent.speakUnderPointer")},
        {SpokenContentNavKeys::AX_SPOKEN_TYPING_ECHO, titledBy("spokenContent.speakTypingFeedback")},
        {SpokenContentPronunciationsNavKeys::pronunciationsOptions, titledBy("spokenContent.pronunciations")},
        {SpokenContentPronunciationsNavKeys::AX_SPOKEN_PRONUNCIATIONS_EDIT, titledBy("spokenContent.pronunciations")},
        {SpeakAnnouncementsNavKeys::speakAnnouncementsOptions, titledBy("spokenContent.speakAnnouncements")},
        {SpeakAnnouncementsNavKeys::AX_SPEECH_VOICES, titledBy("spokenContent.announcements.voice")},
        {SpeakAnnouncementsNavKeys::AX_SPEECH_PHRASE, titledBy("spokenContent.announcements.phrase")},
        {SpeakAnnouncementsNavKeys::AX_SPEECH_DELAY, titledBy("spokenContent.announcements.delay").under("spokenContent.speakAnnouncements")},
        {SpeakAnnouncementsNavKeys::AX_SPEECH_TEST, titledBy("spokenContent.play")},
        {SpeakSelectionNavKeys::speakSelectionOptions, titledBy("spokenContent.speakSelection")},
        {SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HOTKEY, titledBy("spokenContent.selection.keyCombo")},
        {SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HIGHLIGHT_CONTENT, titledBy("spokenContent.selection.highlightContent")},
        {SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HIGHLIGHT_WORD_COLOR, titledBy("spokenContent.selection.wordColor")},
        {SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_COLOR, titledBy("spokenContent.selection.sentenceColor")},
        {SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_STYLE, titledBy("spokenContent.selection.sentenceStyle")},
        {SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_SHOW_CONTROLLER, titledBy("spokenContent.selection.showController")},
        {SpeakItemUnderPointerNavKeys::speakItemUnderPointerOptions, titledBy("spokenContent.speakUnderPointer")},
        {SpeakItemUnderPointerNavKeys::AX_SPOKEN_POINTER_ELEMENT_MODE, titledBy("spokenContent.speakUnderPointer")},
        {SpeakItemUnderPointerNavKeys::AX_SPOKEN_POINTER_ELEMENT_VERBOSITY, titledBy("spokenContent.underPointer.verbosity")},
        {SpeakItemUnderPointerNavKeys::AX_SPOKEN_POINTER_ELEMENT_DELAY, titledBy("spokenContent.underPointer.delay").under("spokenContent.speakUnderPointer")},
        {TypingEchoNavKeys::typingEchoOptions, titledBy("spokenContent.speakTypingFeedback")},
        {TypingEchoNavKeys::AX_SPOKEN_TYPING_ECHO_CHARS, titledBy("spokenContent.echoCharacters")},
        {TypingEchoNavKeys::AX_SPOKEN_TYPING_ECHO_WORDS, titledBy("spokenContent.echoWords")},
        {TypingEchoNavKeys::AX_SPOKEN_TYPING_ECHO_SELECTION, titledBy("spokenContent.echoSelectionChanges")},
        {TypingEchoNavKeys::AX_SPOKEN_TYPING_ECHO_MODIFIER_KEYS, titledBy("spokenContent.echoModifierKeys")},
    };
    // The static list lives until the program ends, so a caller may keep the reference.
    return lines;
}
