/*
 * Supplies search with the keys of the vocal-shortcuts page and the title each key is found under.
 */
#include "Pages/General/AdaptiveVoiceShortcutsNavKeys.h"

std::vector<AnyNavKey> avsSearchKeys() { return anyKeys<AdaptiveVoiceShortcutsNavKeys>(); }

const std::vector<SearchTitleLine>& avsSearchTitles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<SearchTitleLine> lines{
        {AdaptiveVoiceShortcutsNavKeys::AX_ADAPTIVE_VOICE_SHORTCUTS, titledBy("avs.title")},
        {AdaptiveVoiceShortcutsNavKeys::AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING, titledBy("avs.setup")},
        {AdaptiveVoiceShortcutsNavKeys::AX_ADAPTIVE_VOICE_SHORTCUTS_ADD, titledBy("avs.add")},
        {AdaptiveVoiceShortcutsNavKeys::AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE, titledBy("avs.delete.all")},
        // The detail sheet's Done: found as the page.
        {AdaptiveVoiceShortcutsNavKeys::AX_ADAPTIVE_VOICE_SHORTCUTS_DETAIL, foundAsPage()},
    };
    return lines;
}
