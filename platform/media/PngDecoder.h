// A PNG decoder for the common forms the assets use (8-bit grey, grey-alpha, RGB, RGBA and palette, not
// interlaced): one inflate into the final buffer, rows unfiltered in place, and whether any pixel is
// see-through found on the way. Other forms are left to the general decoder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/media/Image.h"

namespace media {

class PngDecoder {
public:
    // What a decode gave.
    enum class Result {
        Decoded,      // `out` holds the pixels
        Unsupported,  // a PNG of a form this decoder leaves to the general one (or no PNG at all)
        Broken,       // a PNG of a supported form whose data is damaged; `out` is left empty
        Refused,      // not decoded here and not to be given to the general decoder either, which misreads
                      // it (an empty first IDAT chunk, or one longer than the file); `out` is left empty
    };

    // Decodes the PNG in `bytes` to straight RGBA into `out` (its `opaque` set when every alpha is 255).
    static Result decode(const std::uint8_t* bytes, std::size_t size, Image::Pixels& out);

    // Limit on width x height, so that a forged header cannot ask for an absurd buffer.
    static constexpr std::size_t kMaxPixels = std::size_t(1) << 26;
};

}  // namespace media
