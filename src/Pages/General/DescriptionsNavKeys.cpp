/*
 * Offers search the audio-descriptions page's single key, titled from a string key; the list is
 * built on first use.
 */
#include "Pages/General/DescriptionsNavKeys.h"

std::vector<AnyNavKey> descriptionsSearchKeys() { return anyKeys<DescriptionsNavKeys>(); }

const std::vector<SearchTitleLine>& descriptionsSearchTitles() {
    static const std::vector<SearchTitleLine> lines{
        {DescriptionsNavKeys::AX_VIDEO_DESCRIPTION, titledBy("audioDescriptions.title")},
    };
    return lines;
}
