// UTF-8 to code points and back, for text layout and for counting characters as the screens do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace media {

class Utf8 {
public:
    // The code points of `text`; each malformed byte becomes U+FFFD.
    static std::u32string decode(std::string_view text);
    // The UTF-8 form of `text`; code points that cannot be encoded become U+FFFD.
    static std::string encode(std::u32string_view text);
    // Number of code points in `text` (malformed bytes count one each).
    static std::size_t length(std::string_view text);
    // Length in bytes of the longest prefix of `text` no longer than `maxBytes` that ends between two
    // characters (a malformed byte counts as a character of its own): a cut there never halves one.
    static std::size_t wholePrefix(std::string_view text, std::size_t maxBytes);
    // The bytes of the well-formed code point `text` starts with; 0 when it starts malformed or is empty.
    static std::size_t wellFormedLength(std::string_view text);
};

}  // namespace media
