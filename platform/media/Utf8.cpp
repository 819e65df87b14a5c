// A strict decoder: overlong forms, surrogates and truncated sequences are replaced, never trusted.
#include "platform/media/Utf8.h"

#include <optional>

namespace media {

namespace {

// Converts between UTF-8 and code points, and measures UTF-8 text without building a decoded copy.
// The reading functions that walk a text all step through next(), which relies on wellFormed() for
// validation, so decoding, counting and cutting agree on where each character ends. Malformed
// input is never an error: it yields replacement characters and the walk goes on.
constexpr char32_t kReplacement = 0xFFFD;

// The code point at `i` and, in `size`, its length in bytes; nothing (and `size` untouched) when the bytes
// there are malformed.
std::optional<char32_t> wellFormed(std::string_view s, std::size_t i, std::size_t& size) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        size = 1;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes. It exposes overlong forms: C0 80 decodes
    // to 0, below 0x80, and is rejected.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        return std::nullopt;
    }
    // The last continuation byte must exist: a three-byte lead at index 0 of a two-byte text gives
    // 0 + 2 >= 2 and is refused before any read past the end.
    if (i + extra >= s.size())
        return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: E3 81 82 goes 3, 0xC1, 0x3042.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    size = static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Decodes one code point at `i`, advancing `i` past it; a malformed byte gives U+FFFD and is skipped alone.
char32_t next(std::string_view s, std::size_t& i) {
    // Stays 1 when wellFormed() fails, so the walk always advances. A truncated E3 81 therefore
    // gives two replacements.
    std::size_t size = 1;
    const std::optional<char32_t> cp = wellFormed(s, i, size);
    i += size;
    return cp.value_or(kReplacement);
}

}  // namespace

std::u32string Utf8::decode(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so this is an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(next(text, i));
    return out;
}

std::string Utf8::encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // Replaced before the length is chosen, so the replacement takes the three-byte branch as
        // EF BF BD.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::size_t Utf8::length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n)
        next(text, i);
    return n;
}

std::size_t Utf8::wholePrefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text.size();
    std::size_t end = 0;
    // With two three-byte characters and maxBytes 4, the first ends at 3 and is kept, the second
    // ends at 6 and stops the loop; the result is 3.
    for (std::size_t i = 0; i < text.size();) {
        next(text, i);
        if (i > maxBytes)
            break;
        end = i;
    }
    return end;
}

std::size_t Utf8::wellFormedLength(std::string_view text) {
    std::size_t size = 0;
    return text.empty() || !wellFormed(text, 0, size) ? 0 : size;
}

}  // namespace media
