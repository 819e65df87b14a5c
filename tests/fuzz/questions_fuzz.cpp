// Fuzz target: a question file as the app reads it (entries, keys, records, numeric fields) and as the
// checker reads it, for the subject the input's length picks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/QuestionChecker.h"
#include "content/QuestionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& entry : splitData(text, ";")) {
        const std::vector<std::string> parts = splitData(entry, "=");
        if (parts.size() < 2)
            continue;
        for (const std::string& field : recordFields(parts[1]))
            fieldNumber(field);
    }
    // Pictures time0.png to time99.png exist, and those whose name is of even length.
    const AssetExists exists = [](const std::string& name) {
        return (name.rfind("time", 0) == 0 && name.size() <= 10) || name.size() % 2 == 0;
    };
    checkQuestionText(text, static_cast<int>(size % 4) + 1, exists);
    return 0;
}
