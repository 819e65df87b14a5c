// Fuzz target: a question file read once by the checker, which reads it as the app does (entries, keys and
// values through splitData, records through the same field splitter, numeric fields through fieldNumber),
// for the subject the input's length picks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/QuestionChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Pictures time0.png to time99.png exist, and those whose name is of even length.
    const AssetExists exists = [](const std::string& name) {
        return (name.rfind("time", 0) == 0 && name.size() <= 10) || name.size() % 2 == 0;
    };
    checkQuestionText(text, static_cast<int>(size % 4) + 1, exists);
    return 0;
}
