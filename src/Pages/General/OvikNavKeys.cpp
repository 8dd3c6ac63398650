/*
 * Gives search the three voice-assistant keys, each titled by its own string key, from a list
 * built once and returned by reference.
 */
#include "Pages/General/OvikNavKeys.h"

std::vector<AnyNavKey> ovikSearchKeys() { return anyKeys<OvikNavKeys>(); }

const std::vector<SearchTitleLine>& ovikSearchTitles() {
    static const std::vector<SearchTitleLine> lines{
        {OvikNavKeys::AX_TYPE_TO_OVIK_ENABLED, titledBy("ovik.typeToOvik")},
        {OvikNavKeys::AX_OVIK_PREFS, titledBy("ovik.prefs")},
        {OvikNavKeys::AX_OVIK_ATYPICAL_SPEECH, titledBy("ovik.atypicalSpeech")},
    };
    return lines;
}
