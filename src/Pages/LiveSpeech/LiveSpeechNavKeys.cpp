/*
 * Gives search the live-speech keys, taken from the LiveSpeechNavKeys enum itself, and a
 * hand-written line for each key that says which localized text titles it.
 */
#include "Pages/LiveSpeech/LiveSpeechNavKeys.h"

std::vector<AnyNavKey> liveSpeechSearchKeys() { return anyKeys<LiveSpeechNavKeys>(); }

const std::vector<SearchTitleLine>& liveSpeechSearchTitles() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. The keys come from the enum but these lines do not, so a new key needs its own
    // line here.
    static const std::vector<SearchTitleLine> lines{
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_ENABLED, titledBy("liveSpeech.toggle")},
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_FONT_SIZE, titledBy("liveSpeech.fontSize")},
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_PREFERRED_LANGUAGE, titledBy("spokenContent.systemVoiceLanguage")},
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_SAVED_PHRASES, titledBy("liveSpeech.header.savedPhrases")},
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_VOICE_SELECTION, titledBy("liveSpeech.voice")},
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_ADD_CATEGORY, titledBy("liveSpeech.category.add")},
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_EDIT_CATEGORY, titledBy("liveSpeech.category.edit").under("livespeech.categories.title")},
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_DELETE_CATEGORY, titledBy("liveSpeech.category.delete.button")},
        // The Done of a category's phrases sheet: found as the page.
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_CATEGORY_DETAIL, foundAsPage()},
        {LiveSpeechNavKeys::AX_LIVE_SPEECH_CATEGORIES, titledBy("livespeech.categories.title")},
    };
    return lines;
}
