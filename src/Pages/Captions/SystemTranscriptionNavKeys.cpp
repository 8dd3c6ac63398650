/*
 * Gives search the keys of the live-captions page and the text key that titles each of them.
 */
#include "Pages/Captions/SystemTranscriptionNavKeys.h"

std::vector<AnyNavKey> systemTranscriptionSearchKeys() { return anyKeys<SystemTranscriptionNavKeys>(); }

const std::vector<SearchTitleLine>& systemTranscriptionSearchTitles() {
    // A case added to SystemTranscriptionNavKeys joins the search keys by itself, but gets a title
    // here only through a line of its own. The language row uses a voiceControl text, so rewording
    // that text changes this title too.
    static const std::vector<SearchTitleLine> lines{
        {SystemTranscriptionNavKeys::AX_SYSTEM_TRANSCRIPTION_ENABLED, titledBy("systemTranscription.toggle")},
        {SystemTranscriptionNavKeys::AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_FAMILY_MAIN, titledBy("systemTranscription.transcription.fontFamily")},
        {SystemTranscriptionNavKeys::AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_SIZE_MAIN, titledBy("systemTranscription.transcription.fontSize")},
        {SystemTranscriptionNavKeys::AX_SYSTEM_TRANSCRIPTION_TEXT_COLOR_MAIN, titledBy("systemTranscription.transcription.fontColor")},
        {SystemTranscriptionNavKeys::AX_SYSTEM_TRANSCRIPTION_BACKGROUND_COLOR_MAIN, titledBy("systemTranscription.transcription.backgroundColor")},
        {SystemTranscriptionNavKeys::AX_SYSTEM_TRANSCRIPTION_LANGUAGE, titledBy("voiceControl.language")},
        {SystemTranscriptionNavKeys::AX_IN_APP, titledBy("systemTranscription.apps.header")},
        {SystemTranscriptionNavKeys::AX_CHATLENS_TRANSCRIPTIONS, titledBy("systemTranscription.apps.chatlens.toggle")},
    };
    return lines;
}
