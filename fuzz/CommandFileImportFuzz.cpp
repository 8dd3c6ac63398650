// Feeds arbitrary bytes to the commands-file reader and the import plan.
#include "Platform/Dictation/DictationCommandFile.h"

#include <cstddef>
#include <cstdint>

// Reads the bytes and, only when they yield a map, plans it against itself and then against an
// empty table. Input that yields no map ends after the read, with the same return value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::Dictation::DictationCommandFile;
    const auto read = DictationCommandFile::readContent(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (read.table && read.table->typeId() == QMetaType::QVariantMap) {
        const QVariantMap table = read.table->toMap();
        DictationCommandFile::plan(table, table);
        DictationCommandFile::plan(table, {});
    }
    return 0;
}
