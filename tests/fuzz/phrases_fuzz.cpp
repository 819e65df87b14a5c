// Fuzz target: the phrase model's reader, and the model it accepts scoring the input's own text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/media/PhraseModel.h"
#include "platform/media/Utf8.h"
#include "tests/fuzz/QuietLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto model = media::PhraseModel::parse(text, error))
        model->boundaries(media::Utf8::decode(text));
    return 0;
}
