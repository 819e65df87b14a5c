// Fuzz target: the property-list reader, and every reading of every value it gives.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/media/PlistValue.h"
#include "platform/media/PropertyList.h"
#include "tests/fuzz/QuietLog.h"

namespace {

// Parses the input and walks the resulting tree depth first, trying each scalar reading on each
// value and each keyed one with the member's own key. Results are dropped: only a crash or
// sanitizer report counts. The recursion goes as deep as the parsed tree nests.
void readAll(const media::PlistValue& v) {
    v.asString();
    v.asNumber();
    v.asBool();
    for (const auto& [key, member] : v.members()) {
        v.find(key);
        v.stringAt(key);
        v.numberAt(key);
        v.boolAt(key);
        readAll(member);
    }
    for (const media::PlistValue& item : v.items())
        readAll(item);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readAll(media::PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz"));
    return 0;
}
