// Chunk walk, one inflate through stb's zlib decoder into the tail of the pixel buffer, row unfiltering
// through a two-row ring, and expansion to RGBA in front of the rows still to be read.
#include "platform/media/PngDecoder.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace media {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool isType(const std::uint8_t* p, const char* name) {
    return std::memcmp(p, name, 4) == 0;
}

struct Header {
    std::uint32_t width = 0, height = 0;
    int channels = 0;  // bytes per pixel in the file's rows
    int colorType = 0;
};

inline std::uint8_t paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes the row filter `filter` of `src` (n bytes, `Bpp` bytes per pixel) into `out`, given the
// unfiltered row above (`prior`, zeros for the first row). False for an unknown filter.
template <int Bpp>
bool unfilterRow(int filter, const std::uint8_t* __restrict src, const std::uint8_t* __restrict prior,
                 std::uint8_t* __restrict out, std::size_t n) {
    switch (filter) {
        case 0:
            std::memcpy(out, src, n);
            return true;
        case 1:
            for (std::size_t i = 0; i < Bpp; ++i)
                out[i] = src[i];
            for (std::size_t i = Bpp; i < n; ++i)
                out[i] = static_cast<std::uint8_t>(src[i] + out[i - Bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i)
                out[i] = static_cast<std::uint8_t>(src[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < Bpp; ++i)
                out[i] = static_cast<std::uint8_t>(src[i] + (prior[i] >> 1));
            for (std::size_t i = Bpp; i < n; ++i)
                out[i] = static_cast<std::uint8_t>(src[i] + ((out[i - Bpp] + prior[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < Bpp; ++i)
                out[i] = static_cast<std::uint8_t>(src[i] + prior[i]);
            for (std::size_t i = Bpp; i < n; ++i)
                out[i] = static_cast<std::uint8_t>(src[i] + paeth(out[i - Bpp], prior[i], prior[i - Bpp]));
            return true;
        default:
            return false;
    }
}

inline std::uint32_t load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store32(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Byte-wise sum and floor average of four bytes packed in a word, without carries between them.
inline std::uint32_t addBytes(std::uint32_t a, std::uint32_t b) {
    return ((a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu)) ^ ((a ^ b) & 0x80808080u);
}

inline std::uint32_t averageBytes(std::uint32_t a, std::uint32_t b) {
    return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1);
}

// Four-channel rows a whole pixel at a time; the results are those of the byte-wise forms above.
bool unfilterRow4(int filter, const std::uint8_t* src, const std::uint8_t* prior, std::uint8_t* out,
                  std::size_t n) {
    if (filter == 1 || filter == 3) {
        std::uint32_t left = 0;
        for (std::size_t i = 0; i < n; i += 4) {
            std::uint32_t add = filter == 1 ? left : averageBytes(left, load32(prior + i));
            left = addBytes(load32(src + i), add);
            store32(out + i, left);
        }
        return true;
    }
#if defined(__SSE2__)
    if (filter == 4) {
        const __m128i zero = _mm_setzero_si128();
        __m128i a = zero, c = zero;  // left and upper-left pixels, one channel per 16-bit lane
        for (std::size_t i = 0; i < n; i += 4) {
            __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(load32(prior + i))), zero);
            __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(load32(src + i))), zero);
            __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
            __m128i sum = _mm_add_epi16(bc, ac);
            __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
            __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
            __m128i pc = _mm_max_epi16(sum, _mm_sub_epi16(zero, sum));
            __m128i least = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
            __m128i useB = _mm_cmpeq_epi16(pb, least), useA = _mm_cmpeq_epi16(pa, least);
            __m128i pick = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, c));
            pick = _mm_or_si128(_mm_and_si128(useA, a), _mm_andnot_si128(useA, pick));
            a = _mm_and_si128(_mm_add_epi16(d, pick), _mm_set1_epi16(0xFF));
            store32(out + i, static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(a, a))));
            c = b;
        }
        return true;
    }
#endif
    return unfilterRow<4>(filter, src, prior, out, n);
}

bool unfilter(int bpp, int filter, const std::uint8_t* src, const std::uint8_t* prior, std::uint8_t* out,
              std::size_t n) {
    switch (bpp) {
        case 1:
            return unfilterRow<1>(filter, src, prior, out, n);
        case 2:
            return unfilterRow<2>(filter, src, prior, out, n);
        case 3:
            return unfilterRow<3>(filter, src, prior, out, n);
        default:
            return unfilterRow4(filter, src, prior, out, n);
    }
}

// Writes one unfiltered row as RGBA into `out`; returns the AND of its alphas.
std::uint8_t expandRow(const Header& h, const std::uint8_t* row, const std::uint8_t* palette,
                       std::uint8_t* out) {
    const std::size_t w = h.width;
    std::uint8_t alpha = 255;
    switch (h.colorType) {
        case 6: {
            std::memcpy(out, row, w * 4);
            std::uint32_t all = 0xFFFFFFFFu;
            for (std::size_t x = 0; x < w; ++x)
                all &= load32(row + 4 * x);
            alpha = static_cast<std::uint8_t>(all >> 24);
            break;
        }
        case 2:
            for (std::size_t x = 0; x < w; ++x) {
                out[4 * x] = row[3 * x];
                out[4 * x + 1] = row[3 * x + 1];
                out[4 * x + 2] = row[3 * x + 2];
                out[4 * x + 3] = 255;
            }
            break;
        case 0:
            for (std::size_t x = 0; x < w; ++x) {
                out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = row[x];
                out[4 * x + 3] = 255;
            }
            break;
        case 4:
            for (std::size_t x = 0; x < w; ++x) {
                out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = row[2 * x];
                out[4 * x + 3] = row[2 * x + 1];
                alpha &= row[2 * x + 1];
            }
            break;
        default:  // palette
            for (std::size_t x = 0; x < w; ++x) {
                std::memcpy(out + 4 * x, palette + 4 * row[x], 4);
                alpha &= palette[4 * row[x] + 3];
            }
            break;
    }
    return alpha;
}

// True when stb_image would misread the PNG in `bytes` (its signature checked): an empty first IDAT chunk
// makes it copy zero bytes to a null pointer, which is undefined, and an IDAT chunk longer than the rest of
// the file makes it allocate the length it declares (up to 2 GiB) before finding the data missing.
// It reads a chunk whose length and type are there even when its checksum is cut off.
bool misleadsGeneralDecoder(const std::uint8_t* bytes, std::size_t size) {
    bool first = true;
    for (std::size_t p = 8; p + 8 <= size;) {
        const std::size_t length = bigEndian(bytes + p);
        const std::size_t room = size - p - 8;  // bytes after the type
        const bool data = isType(bytes + p + 4, "IDAT");
        if (data && ((first && length == 0) || length > room))
            return true;
        if (isType(bytes + p + 4, "IEND") || length + 4 > room)
            return false;
        first = first && !data;
        p += 12 + length;
    }
    return false;
}

// The decode of a PNG whose signature is checked.
PngDecoder::Result decodeSupported(const std::uint8_t* bytes, std::size_t size, Image::Pixels& out) {
    using Result = PngDecoder::Result;

    // The chunks: the header first, the palette and its alphas, the image data (possibly split).
    Header h;
    std::uint8_t palette[256 * 4];
    for (int i = 0; i < 256; ++i) {
        palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = 0;
        palette[4 * i + 3] = 255;
    }
    bool sawHeader = false, sawPalette = false, sawEnd = false;
    std::vector<const std::uint8_t*> parts;
    std::vector<std::size_t> partSizes;
    std::size_t dataSize = 0;
    for (std::size_t p = 8; p + 12 <= size && !sawEnd;) {
        std::size_t length = bigEndian(bytes + p);
        const std::uint8_t* type = bytes + p + 4;
        const std::uint8_t* data = bytes + p + 8;
        if (length > size - p - 12)
            return sawHeader ? Result::Broken : Result::Unsupported;
        if (!sawHeader) {
            if (!isType(type, "IHDR") || length != 13)
                return Result::Unsupported;
            h.width = bigEndian(data);
            h.height = bigEndian(data + 4);
            int depth = data[8];
            h.colorType = data[9];
            static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
            if (depth != 8 || h.colorType > 6 || kChannels[h.colorType] == 0 || data[10] != 0 ||
                data[11] != 0 || data[12] != 0)
                return Result::Unsupported;
            h.channels = kChannels[h.colorType];
            if (h.width == 0 || h.height == 0 || h.width > (1u << 24) || h.height > (1u << 24) ||
                std::size_t(h.width) * h.height > PngDecoder::kMaxPixels)
                return Result::Unsupported;
            sawHeader = true;
        } else if (isType(type, "PLTE")) {
            if (length % 3 != 0 || length > 256 * 3)
                return Result::Broken;
            for (std::size_t i = 0; i < length / 3; ++i)
                std::memcpy(palette + 4 * i, data + 3 * i, 3);
            sawPalette = true;
        } else if (isType(type, "tRNS")) {
            if (h.colorType != 3)
                return Result::Unsupported;  // a colour key: the general decoder applies it
            for (std::size_t i = 0; i < std::min<std::size_t>(length, 256); ++i)
                palette[4 * i + 3] = data[i];
        } else if (isType(type, "IDAT")) {
            parts.push_back(data);
            partSizes.push_back(length);
            dataSize += length;
        } else if (isType(type, "IEND")) {
            sawEnd = true;
        } else if ((type[0] & 0x20) == 0) {
            return Result::Unsupported;  // a critical chunk this decoder does not know
        }
        p += 12 + length;
    }
    if (!sawHeader)
        return Result::Unsupported;
    if (parts.empty() || (h.colorType == 3 && !sawPalette))
        return Result::Broken;
    std::vector<std::uint8_t> joined;
    const std::uint8_t* stream = parts.front();
    if (parts.size() > 1) {
        joined.reserve(dataSize);
        for (std::size_t i = 0; i < parts.size(); ++i)
            joined.insert(joined.end(), parts[i], parts[i] + partSizes[i]);
        stream = joined.data();
    }

    // The filtered rows are inflated into the tail of the buffer; each row, once unfiltered into the
    // ring, is written as RGBA at the front, which never reaches a row not yet read.
    const std::size_t w = h.width, rows = h.height;
    const std::size_t rowBytes = w * h.channels;
    const std::size_t filtered = rows * (rowBytes + 1);
    const std::size_t rgbaBytes = rows * w * 4;
    const std::size_t total = std::max(filtered, rgbaBytes);
    if (total > static_cast<std::size_t>(INT_MAX) || dataSize > static_cast<std::size_t>(INT_MAX))
        return Result::Unsupported;
    Image::Bytes buffer(total);
    const std::size_t offset = total - filtered;
    int got =
        stbi_zlib_decode_buffer(reinterpret_cast<char*>(buffer.data() + offset), static_cast<int>(filtered),
                                reinterpret_cast<const char*>(stream), static_cast<int>(dataSize));
    if (got != static_cast<int>(filtered))
        return Result::Broken;

    std::vector<std::uint8_t> ring(2 * rowBytes, 0);
    std::uint8_t* prior = ring.data();
    std::uint8_t* current = ring.data() + rowBytes;
    std::uint8_t alpha = 255;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* src = buffer.data() + offset + y * (rowBytes + 1);
        if (!unfilter(h.channels, src[0], src + 1, prior, current, rowBytes))
            return Result::Broken;
        alpha &= expandRow(h, current, palette, buffer.data() + y * w * 4);
        std::swap(prior, current);
    }
    buffer.resize(rgbaBytes);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(rows);
    out.rgba = std::move(buffer);
    out.opaque = alpha == 255;
    return Result::Decoded;
}

}  // namespace

PngDecoder::Result PngDecoder::decode(const std::uint8_t* bytes, std::size_t size, Image::Pixels& out) {
    out = Image::Pixels{};
    if (bytes == nullptr || size < 8 + 25 || std::memcmp(bytes, kSignature, 8) != 0)
        return Result::Unsupported;
    const Result result = decodeSupported(bytes, size, out);
    if (result != Result::Decoded && misleadsGeneralDecoder(bytes, size))
        return Result::Refused;
    return result;
}

}  // namespace media
