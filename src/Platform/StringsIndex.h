#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// Which bundled strings tables hold a key of a context. Bit i of `tables`
// stands for tables[i] of the index.
struct StringsIndexEntry {
    const char* context;
    const char* key;
    std::uint64_t tables;
};

// The index of the bundled strings files, made at build time from them
// (resources/StringsIndexGenerator.cpp). Tables are named by their file
// without the language ("audio_headphones" for audio_headphones_en), in
// name order; entries are sorted by context, then key, bytewise.
struct StringsIndex {
    const char* const* tables;
    std::size_t tableCount;
    const StringsIndexEntry* entries;
    std::size_t entryCount;
};

const StringsIndex& bundledStringsIndex();

} // namespace Platform
