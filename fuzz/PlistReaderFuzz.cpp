// libFuzzer target for the property-list reader: no input may crash it, a
// failed read hands out no value and a position, and whatever it reads
// writes back to a document that reads as the same value.
#include "Platform/PropertyList.h"

// The layer library is built without coverage instrumentation; compiling the
// codec into this target lets the fuzzer see its branches. The library's copy
// is never linked in, since nothing else here needs it.
#include "Platform/PropertyList.cpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::PropertyList;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const Platform::PlistResult result = PropertyList::read(input);
    if (!result.ok()) {
        if (result.value.isValid() || result.error->line < 1) std::abort();
        return 0;
    }
    QString problem;
    const auto written = PropertyList::write(result.value, &problem);
    if (!written) std::abort();  // everything read is writable
    const Platform::PlistResult again = PropertyList::read(*written);
    if (!again.ok() || !PropertyList::equal(again.value, result.value)) std::abort();
    return 0;
}
