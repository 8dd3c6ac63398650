// libFuzzer target for the property-list readers (XML, and binary for input
// that starts as a binary list does): no input may crash them, a failed read
// hands out no value and a position, whatever they read writes back to an
// XML document that reads as the same value, and a lenient read differs from
// a strict one only by the values it lists as left out.
#include "Platform/PropertyList.h"

#include <cstdint>
#include <cstdlib>

namespace {

using Platform::PlistResult;
using Platform::PlistUnreadableValues;
using Platform::PropertyList;

void checkFailure(const PlistResult& result) {
    if (result.value.isValid() || result.error->line < 1 || !result.leftOut.empty()) std::abort();
}

void checkWritesBack(const PlistResult& result) {
    const auto written = PropertyList::write(result.value);
    if (!written) std::abort();  // everything read is writable
    const PlistResult again = PropertyList::read(*written);
    if (!again.ok() || !PropertyList::equal(again.value, result.value)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto read = PropertyList::isBinary(input) ? &PropertyList::readBinary : &PropertyList::read;
    const PlistResult strict = read(input, PlistUnreadableValues::RefuseDocument);
    const PlistResult lenient = read(input, PlistUnreadableValues::LeaveOut);
    if (strict.ok()) {
        if (!strict.leftOut.empty()) std::abort();
        // Nothing to leave out: both reads agree.
        if (!lenient.ok() || !lenient.leftOut.empty() || !PropertyList::equal(lenient.value, strict.value)) std::abort();
        checkWritesBack(strict);
        return 0;
    }
    checkFailure(strict);
    if (!lenient.ok()) {
        checkFailure(lenient);
        return 0;
    }
    // The strict read failed on a value the lenient one left out.
    if (lenient.leftOut.empty()) std::abort();
    for (const auto& left : lenient.leftOut)
        if (left.error.line < 1 || left.error.message.isEmpty()) std::abort();
    checkWritesBack(lenient);
    return 0;
}
