// Feeds arbitrary bytes to the vocabulary text decoder: no input may crash
// it, and what it accepts holds no blank phrase.
#include "Platform/Dictation/VocabularyFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::Dictation::VocabularyFile;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString errorKey;
    if (const auto phrases = VocabularyFile::textPhrases(input, &errorKey)) {
        for (const QString& phrase : *phrases)
            if (phrase.trimmed().isEmpty()) std::abort();
    } else if (errorKey.isEmpty()) {
        std::abort();
    }
    return 0;
}
