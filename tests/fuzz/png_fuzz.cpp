// Fuzz target: a picture decoded as the app decodes one (the PNG fast path, then stb_image for the PNGs it
// leaves); a decode that succeeds gives exactly width x height pixels. Headers asking for more than 2^14
// pixels are skipped: a larger picture runs the same code over more rows, only slower.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/media/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Other formats are stb_image's own; only what the app hands it as a PNG is tried here.
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || !std::equal(kSignature, kSignature + 8, data))
        return 0;
    auto word = [data](std::size_t at) {
        return std::uint64_t(data[at]) << 24 | std::uint64_t(data[at + 1]) << 16 |
               std::uint64_t(data[at + 2]) << 8 | data[at + 3];
    };
    if (size >= 24 && word(16) * word(20) > (1u << 14))
        return 0;
    const media::Image::Pixels px = media::Image::decode(std::vector<unsigned char>(data, data + size));
    if (!px.empty() && px.rgba.size() != std::size_t(px.width) * px.height * 4)
        std::abort();
    return 0;
}
