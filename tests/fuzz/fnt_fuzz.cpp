// Fuzz target: the .fnt bitmap-font reader, then every question text layout asks of the font it gives.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/media/BitmapFont.h"
#include "platform/media/TextLayout.h"
#include "tests/fuzz/QuietLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto font = media::BitmapFont::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                         "fuzz.fnt", "fonts");
    if (!font)
        return 0;
    font->ascent(20);
    font->lineHeight(20);
    for (char32_t cp : {U'0', U'1', U'9', U'A', U' ', U'\u3042', U'\0', U'\U0010FFFF'}) {
        if (!font->hasGlyph(cp))
            continue;
        font->advance(cp, 20);
        font->kerning(cp, U'1', 20);
        media::PlacedGlyph glyph;
        font->describeGlyph(cp, 20, glyph);
    }
    return 0;
}
