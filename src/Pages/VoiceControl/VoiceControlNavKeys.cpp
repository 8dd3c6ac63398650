/*
 * Supplies search with the voice-control page's keys and the title for each. The keys come from
 * the four key lists in the header, while the titles are written out by hand here. A key added to
 * one of those lists therefore needs its own line in the title table as well.
 */
#include "Pages/VoiceControl/VoiceControlNavKeys.h"

// The order of the template arguments is the order of the result: page rows first, then the
// options menu, then the two sheets. The vector is built anew for each call.
std::vector<AnyNavKey> voiceControlSearchKeys() {
    return anyKeys<VoiceControlNavKeys, ActionsNavKeys, CommandsSheetNavKeys, VocabularySheetNavKeys>();
}

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// 20 lines match the key lists: 11 page rows, 7 menu keys and one for each sheet, in the same
// order as the keys above.
const std::vector<SearchTitleLine>& voiceControlSearchTitles() {
    static const std::vector<SearchTitleLine> lines{
        {VoiceControlNavKeys::AX_VOICE_CONTROL_ENABLED, titledBy("voiceControl.toggle")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_LANGUAGE, titledBy("voiceControl.language")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_MIC, titledBy("voiceControl.microphone")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_OVERLAY, titledBy("voiceControl.overlay")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_OVERLAY_FADING_ENABLED, titledBy("voiceControl.overlay.fadeOverlayAfterInactivity")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_OVERLAY_FADE_DELAY, titledBy("voiceControl.overlay.fadeAfter")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_OVERLAY_FADE_OPACITY, titledBy("voiceControl.overlay.fadeBy")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_SHOW_HINTS_ENABLED, titledBy("voiceControl.showHints")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_PLAY_SOUND_ENABLED, titledBy("voiceControl.playSoundOnRecognitionToggle")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_OPEN_TRAINING, titledBy("voiceControl.tutorial.button")},
        {VoiceControlNavKeys::AX_VOICE_CONTROL_AUDIO_DONATION_ENABLED, titledBy("voiceControl.audioDonation.toggle")},
        {ActionsNavKeys::AX_VOICE_CONTROL_OPTIONS, titledBy("global.button.options")},
        {ActionsNavKeys::AX_VOICE_OPTION_VOCAB_IMPORT, titledBy("voiceControl.importVocabulary")},
        {ActionsNavKeys::AX_VOICE_OPTION_VOCAB_EXPORT, titledBy("voiceControl.exportVocabulary")},
        {ActionsNavKeys::AX_VOICE_OPTION_VOCAB_DELETE_ALL, titledBy("voiceControl.deleteAllVocabulary")},
        {ActionsNavKeys::AX_VOICE_OPTION_COMMANDS_IMPORT, titledBy("voiceControl.importCommands")},
        {ActionsNavKeys::AX_VOICE_OPTION_COMMANDS_EXPORT, titledBy("voiceControl.exportCommands")},
        {ActionsNavKeys::AX_VOICE_OPTION_COMMANDS_DELETE_ALL, titledBy("voiceControl.deleteAllCommands")},
        {CommandsSheetNavKeys::AX_VOICE_CONTROL_COMMANDS, titledBy("voiceControl.commands")},
        {VocabularySheetNavKeys::AX_VOICE_CONTROL_VOCABULARY, titledBy("voiceControl.vocabulary")},
    };
    return lines;
}
