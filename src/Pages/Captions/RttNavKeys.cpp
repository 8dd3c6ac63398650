/*
 * Gives search the keys of the real-time-text page and, from a list built once, the text key that
 * titles each.
 */
#include "Pages/Captions/RttNavKeys.h"

std::vector<AnyNavKey> rttSearchKeys() { return anyKeys<RttNavKeys>(); }

const std::vector<SearchTitleLine>& rttSearchTitles() {
    static const std::vector<SearchTitleLine> lines{
        {RttNavKeys::AX_RTT_ENABLE, titledBy("rtt.enableRtt")},
        {RttNavKeys::AX_RTT_SEND_IMMEDIATELY, titledBy("rtt.sendImmediately")},
        {RttNavKeys::AX_RTT_RELAY_NUMBER, titledBy("rtt.relayNumber")},
    };
    return lines;
}
