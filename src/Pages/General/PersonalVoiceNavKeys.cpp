/*
 * Offers search the personal-voice page's one key, found as the page itself; later calls reuse the
 * list.
 */
#include "Pages/General/PersonalVoiceNavKeys.h"

std::vector<AnyNavKey> personalVoiceSearchKeys() { return anyKeys<PersonalVoiceNavKeys>(); }

const std::vector<SearchTitleLine>& personalVoiceSearchTitles() {
    static const std::vector<SearchTitleLine> lines{
        {PersonalVoiceNavKeys::AX_PERSONAL_VOICES, foundAsPage()},
    };
    return lines;
}
