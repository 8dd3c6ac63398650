/*
 * Gives search the three screen-reader keys and pairs each with its own title key; the title list
 * is built once, on the first call.
 */
#include "Pages/General/NarraLineNavKeys.h"

std::vector<AnyNavKey> narraLineSearchKeys() { return anyKeys<NarraLineNavKeys>(); }

const std::vector<SearchTitleLine>& narraLineSearchTitles() {
    static const std::vector<SearchTitleLine> lines{
        {NarraLineNavKeys::AX_NARRALINE_ENABLED, titledBy("narraLine.toggle")},
        {NarraLineNavKeys::AX_NL_OPEN_TRAINING, titledBy("narraLine.openTutorial")},
        {NarraLineNavKeys::AX_NL_OPEN_UTILITY, titledBy("narraLine.openUtility")},
    };
    return lines;
}
