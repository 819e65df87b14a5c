// The PNG fast path against the general decoder: every row filter at every channel count, palettes with
// alphas, and damaged or unsupported files, which never crash and never give pixels that are not there.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/media/Image.h"
#include "platform/media/PngDecoder.h"
#include "tests/platform/media/AssetDir.h"

using media::PngDecoder;

namespace {

// Builds PNG files in memory and holds PngDecoder::decode to what the general decoder makes of the
// same bytes. Well-formed files come from stb's writer or are put together chunk by chunk, go
// through both decoders and are compared as RGBA bytes. Damaged or unsupported ones are checked
// for their result code and for pixels left empty, and the last test also opens its files through
// media::Image. The row filter is chosen by a global of the writer, so it has to be set before
// encode() runs and put back after.
std::vector<std::uint8_t> encode(int w, int h, int channels, const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // The writer takes a plain function pointer, so the lambda can capture nothing and the
            // output vector travels through the context argument.
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            // Appends rather than assigns, so the result is right however many pieces the writer
            // hands over.
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                          static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, channels, pixels.data(), w * channels);
    return out;
}

// Pixels whose neighbours differ in every channel, so that each filter has work to undo.
std::vector<std::uint8_t> pattern(int w, int h, int channels, bool opaque) {
    // The cast comes first so that the whole product is computed in std::size_t.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * channels);
    // The sums run past 255 and wrap when cast to a byte. Pixel (1, 1), channel 1 gives 37 + 91 +
    // 53 + 7 = 188, and 188 ^ 8 = 180.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                px[(static_cast<std::size_t>(y) * w + x) * channels + c] =
                    static_cast<std::uint8_t>((x * 37 + y * 91 + c * 53 + x * y * 7) ^ (y << 3));
    // Alpha is the last channel of the two- and four-channel forms, so for four channels the loop
    // sets bytes 3, 7, 11 and so on. One and three channels have no alpha to set.
    if (opaque && (channels == 2 || channels == 4))
        for (std::size_t i = channels - 1; i < px.size(); i += channels)
            px[i] = 255;
    return px;
}

// The general decoder's RGBA for the same file.
std::vector<std::uint8_t> reference(const std::vector<std::uint8_t>& file, int& w, int& h) {
    int comp = 0;
    // The final 4 asks for RGBA whatever the file holds, so the buffer is w * h * 4 bytes even for
    // a grey file; comp receives the file's own channel count.
    unsigned char* data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &comp, 4);
    std::vector<std::uint8_t> out;
    // A failed load returns null and leaves the result empty, which callers can tell from an
    // image.
    if (data)
        out.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return out;
}

// CRC-32 as PNG chunks use it, one bit at a time: the register starts as all ones and is
// complemented at the end.
std::uint32_t crc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Appends one chunk: length, type, data, CRC, with both numbers big-endian. An IHDR of 13 bytes
// starts 0, 0, 0, 13. `type` must have at least four characters, and just four are copied.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    std::uint32_t n = static_cast<std::uint32_t>(data.size());
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>(n >> s));
    // Marked after the length is written, because the CRC covers the type and data but not the
    // length.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t c = crc(out.data() + start, out.size() - start);
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>(c >> s));
}

// `data` as a zlib stream of stored (uncompressed) blocks.
std::vector<std::uint8_t> stored(const std::vector<std::uint8_t>& data) {
    // The two-byte zlib header; read as one big-endian number it must divide by 31, and 0x7801 =
    // 31 * 991.
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t at = 0;
    // The test is at the end so that empty input still gives one final block, which a valid stream
    // needs.
    do {
        // A stored block keeps its length in 16 bits, so longer data is spread over several
        // blocks.
        std::size_t n = std::min<std::size_t>(data.size() - at, 65535);
        bool last = at + n == data.size();
        // The block header is the last-block flag, then the length and its complement, both
        // little-endian. Seven final bytes give 1, 7, 0, 248, 255.
        out.insert(out.end(), {static_cast<std::uint8_t>(last ? 1 : 0), static_cast<std::uint8_t>(n),
                               static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                               static_cast<std::uint8_t>(~n >> 8)});
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < data.size());
    // Adler-32 of the uncompressed data, written big-endian unlike the block lengths. Seven zero
    // bytes leave s1 at 1 and bring s2 to 7, so the trailer is 0, 7, 0, 1.
    std::uint32_t s1 = 1, s2 = 0;
    for (std::uint8_t b : data) {
        s1 = (s1 + b) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    std::uint32_t adler = s2 << 16 | s1;
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>(adler >> s));
    return out;
}

// How handMade() writes the image data.
enum class DataChunks {
    Split,           // in two chunks
    EmptyThenSplit,  // an empty chunk, then two
    EmptyOnly,       // one empty chunk and nothing else
};

// A PNG written chunk by chunk: header fields as given, rows stored unfiltered.
std::vector<std::uint8_t> handMade(int w, int h, int depth, int colorType, int interlace,
                                   const std::vector<std::uint8_t>& rows,
                                   const std::vector<std::uint8_t>& plte,
                                   const std::vector<std::uint8_t>& trns,
                                   DataChunks data = DataChunks::Split) {
    // The eight-byte PNG signature, after which the chunks begin; the chunk walks below start at
    // offset 8 for this reason.
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    // Width and height take four big-endian bytes each. With depth, colour type, the two zero
    // method bytes and interlace they make the 13 bytes of IHDR.
    for (int v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            ihdr.push_back(static_cast<std::uint8_t>(v >> s));
    ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colorType), 0, 0,
                             static_cast<std::uint8_t>(interlace)});
    chunk(out, "IHDR", ihdr);
    // An empty palette leaves the chunk out altogether, which is how the missing-palette case is
    // made. The order PLTE, tRNS, IDAT is the one the format demands.
    if (!plte.empty())
        chunk(out, "PLTE", plte);
    if (!trns.empty())
        chunk(out, "tRNS", trns);
    if (data != DataChunks::Split)
        chunk(out, "IDAT", {});
    if (data != DataChunks::EmptyOnly) {
        // Each row in `rows` must already begin with its filter byte, as nothing is added here.
        // Seven bytes of rows become a stream of 2 + 5 + 7 + 4 = 18 bytes, cut into two chunks of
        // 9.
        std::vector<std::uint8_t> idat = stored(rows);
        // Split in two chunks, as encoders that stream do.
        std::size_t half = idat.size() / 2;
        chunk(out, "IDAT", std::vector<std::uint8_t>(idat.begin(), idat.begin() + half));
        chunk(out, "IDAT", std::vector<std::uint8_t>(idat.begin() + half, idat.end()));
    }
    chunk(out, "IEND", {});
    return out;
}

struct FilterCase {
    int channels;
    int filter;  // forced row filter, -1 for the encoder's choice per row
    // Matters to pattern() only for two and four channels, where it forces alpha to 255.
    bool opaque;
};

class PngFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PngFilters, DecodeMatchesTheGeneralDecoderByteForByte) {
    const FilterCase c = GetParam();
    const int w = 37, h = 23;  // odd sizes: no row is a multiple of any vector width
    // This global belongs to the writer library and outlasts the test, so it is put back to -1
    // straight after encoding; otherwise later encodes would inherit the forced filter.
    stbi_write_force_png_filter = c.filter;
    std::vector<std::uint8_t> file = encode(w, h, c.channels, pattern(w, h, c.channels, c.opaque));
    stbi_write_force_png_filter = -1;
    int rw = 0, rh = 0;
    std::vector<std::uint8_t> expected = reference(file, rw, rh);
    // Without this, a failure of the general decoder would show up only as a puzzling mismatch of
    // pixels.
    ASSERT_FALSE(expected.empty());

    media::Image::Pixels px;
    ASSERT_EQ(PngDecoder::decode(file.data(), file.size(), px), PngDecoder::Result::Decoded);
    EXPECT_EQ(px.width, w);
    EXPECT_EQ(px.height, h);
    EXPECT_EQ(std::vector<std::uint8_t>(px.rgba.begin(), px.rgba.end()), expected);
    // Forms without an alpha channel have to be reported as opaque whatever the case asks for.
    EXPECT_EQ(px.opaque, c.opaque || c.channels == 1 || c.channels == 3);
}

std::vector<FilterCase> filterCases() {
    std::vector<FilterCase> cases;
    // Gives 4 * 6 = 24 cases. Odd channel counts are marked opaque; for two and four channels,
    // filters 0, 2 and 4 are opaque while -1, 1 and 3 are translucent, since -1 % 2 is -1 in C++
    // and not 0.
    for (int channels = 1; channels <= 4; ++channels)
        for (int filter = -1; filter <= 4; ++filter)
            cases.push_back({channels, filter, channels % 2 == 1 || filter % 2 == 0});
    return cases;
}

// Test names may hold only letters, digits and underscores, so filter -1 is spelt out, as in
// channels4_filterAdaptive_translucent.
INSTANTIATE_TEST_SUITE_P(ChannelsAndFilters, PngFilters, ::testing::ValuesIn(filterCases()),
                         [](const ::testing::TestParamInfo<FilterCase>& p) {
                             const FilterCase& c = p.param;
                             return "channels" + std::to_string(c.channels) + "_filter" +
                                    (c.filter < 0 ? std::string("Adaptive") : std::to_string(c.filter)) +
                                    (c.opaque ? "_opaque" : "_translucent");
                         });

// Rows of one-byte palette indices that run diagonally through 0 to 3, so they need a palette of
// four entries. At width 5 the first row is 0, 0, 1, 2, 3, 0 and the second 0, 1, 2, 3, 0, 1, the
// leading 0 being the filter byte for "none".
std::vector<std::uint8_t> paletteRows(int w, int h) {
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < h; ++y) {
        rows.push_back(0);
        for (int x = 0; x < w; ++x)
            rows.push_back(static_cast<std::uint8_t>((x + y) % 4));
    }
    return rows;
}

TEST(PngDecoder, PaletteWithAlphasMatchesTheGeneralDecoder) {
    const int w = 5, h = 3;
    // Four entries; alphas for the first two only, the rest opaque.
    std::vector<std::uint8_t> file =
        handMade(w, h, 8, 3, 0, paletteRows(w, h), {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}, {0, 128});
    int rw = 0, rh = 0;
    std::vector<std::uint8_t> expected = reference(file, rw, rh);
    media::Image::Pixels px;
    ASSERT_EQ(PngDecoder::decode(file.data(), file.size(), px), PngDecoder::Result::Decoded);
    EXPECT_EQ(std::vector<std::uint8_t>(px.rgba.begin(), px.rgba.end()), expected);
    // The rows use entries 0 and 1, whose alphas are 0 and 128, so the image cannot count as
    // opaque.
    EXPECT_FALSE(px.opaque);
}

TEST(PngDecoder, FormsLeftToTheGeneralDecoder) {
    // One row of two pixels, with a filter byte in front: 7 bytes at three 8-bit channels, 17 at
    // four 16-bit ones.
    std::vector<std::uint8_t> rgbRows(1 + 3 * 2, 0), wideRows(1 + 8 * 2, 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    // For colour type 2 the tRNS chunk holds one transparent colour as three 16-bit values, here
    // (1, 2, 3), not a list of alphas. The empty file may also pass a null pointer along with its
    // size of zero.
    std::vector<Case> cases = {
        {"16-bit channels", handMade(2, 1, 16, 6, 0, wideRows, {}, {})},
        {"interlaced", handMade(2, 1, 8, 2, 1, rgbRows, {}, {})},
        {"colour key", handMade(2, 1, 8, 2, 0, rgbRows, {}, {0, 1, 0, 2, 0, 3})},
        {"not a PNG", std::vector<std::uint8_t>(64, 'x')},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        media::Image::Pixels px;
        EXPECT_EQ(PngDecoder::decode(c.file.data(), c.file.size(), px), PngDecoder::Result::Unsupported);
        EXPECT_TRUE(px.empty());
    }
}

TEST(PngDecoder, DamagedFilesGiveNoPixels) {
    const int w = 9, h = 7;
    std::vector<std::uint8_t> good = encode(w, h, 4, pattern(w, h, 4, false));
    std::vector<std::uint8_t> badFilter = paletteRows(w, h);
    badFilter[0] = 9;  // no such row filter
    // Seven rows of 10 bytes lose their last 3, so the final row is incomplete. The zlib stream is
    // built after the cut, so its lengths and checksum still agree and only the row count can give
    // the damage away.
    std::vector<std::uint8_t> shortRows = paletteRows(w, h);
    shortRows.resize(shortRows.size() - 3);
    // Four entries cover every index paletteRows() writes, so the palette adds no second fault to
    // the cases.
    std::vector<std::uint8_t> palette = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    // In the last case 8 + 25 keeps the signature and the whole IHDR chunk: 4 length, 4 type, 13
    // data and 4 CRC bytes.
    std::vector<Case> cases = {
        {"cut in the image data", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"unknown row filter", handMade(w, h, 8, 3, 0, badFilter, palette, {})},
        {"rows missing", handMade(w, h, 8, 3, 0, shortRows, palette, {})},
        {"palette missing", handMade(w, h, 8, 3, 0, paletteRows(w, h), {}, {})},
        {"no image data", std::vector<std::uint8_t>(good.begin(), good.begin() + 8 + 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        media::Image::Pixels px;
        // Any result but Decoded will do, since the kinds of damage need not share one code; what
        // counts is that no pixels or size are left behind.
        EXPECT_NE(PngDecoder::decode(c.file.data(), c.file.size(), px), PngDecoder::Result::Decoded);
        EXPECT_TRUE(px.empty());
        EXPECT_EQ(px.width, 0);
    }
}

// The file with the length of its first IDAT chunk set to 2^31 - 1, far past its end.
std::vector<std::uint8_t> dataLongerThanTheFile(std::vector<std::uint8_t> file) {
    // Walks from chunk to chunk: p stands on a length field, and a step is the data length plus 12
    // for length, type and CRC. An IHDR at 8 leads to 8 + 12 + 13 = 33. The loop condition keeps
    // the eight bytes read here inside the file.
    for (std::size_t p = 8; p + 8 <= file.size();
         p += 12 + (std::size_t(file[p]) << 24 | file[p + 1] << 16 | file[p + 2] << 8 | file[p + 3])) {
        if (std::memcmp(&file[p + 4], "IDAT", 4) == 0) {
            file[p] = 0x7F, file[p + 1] = file[p + 2] = file[p + 3] = 0xFF;
            break;
        }
    }
    return file;
}

// The file cut after the length and type of its first IDAT chunk and three bytes of it.
std::vector<std::uint8_t> dataCutShort(std::vector<std::uint8_t> file) {
    for (std::size_t p = 8; p + 8 <= file.size();
         p += 12 + (std::size_t(file[p]) << 24 | file[p + 1] << 16 | file[p + 2] << 8 | file[p + 3])) {
        if (std::memcmp(&file[p + 4], "IDAT", 4) == 0) {
            // Four length bytes, four type bytes and three of data. With IDAT at offset 33 the
            // file ends at 44 bytes, which drops all later chunks too.
            file.resize(p + 11);
            break;
        }
    }
    return file;
}

// A file whose first IDAT chunk is empty, or longer than the file, is refused unless this decoder reads it,
// and so never reaches the general decoder (which would copy to a null pointer, or allocate what the chunk
// claims); an image made of it draws nothing.
TEST(PngDecoder, AnEmptyFirstDataChunkIsRefusedBeforeTheGeneralDecoder) {
    std::vector<std::uint8_t> rgbRows(1 + 3 * 2, 0), wideRows(1 + 8 * 2, 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        PngDecoder::Result result;
    };
    // The fourth case is the counterpart: the same empty first chunk, but in a form this decoder
    // reads, must still decode.
    const std::vector<Case> cases = {
        {"16-bit channels", handMade(2, 1, 16, 6, 0, wideRows, {}, {}, DataChunks::EmptyThenSplit),
         PngDecoder::Result::Refused},
        {"interlaced", handMade(2, 1, 8, 2, 1, rgbRows, {}, {}, DataChunks::EmptyThenSplit),
         PngDecoder::Result::Refused},
        {"no data but the empty chunk", handMade(2, 1, 8, 2, 0, rgbRows, {}, {}, DataChunks::EmptyOnly),
         PngDecoder::Result::Refused},
        {"a form read here", handMade(2, 1, 8, 2, 0, rgbRows, {}, {}, DataChunks::EmptyThenSplit),
         PngDecoder::Result::Decoded},
        {"data longer than the file", dataLongerThanTheFile(handMade(2, 1, 8, 6, 0, wideRows, {}, {})),
         PngDecoder::Result::Refused},
        {"data missing after a chunk cut short", dataCutShort(handMade(2, 1, 8, 2, 0, rgbRows, {}, {})),
         PngDecoder::Result::Refused},
    };
    testing_support::AssetDir assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        media::Image::Pixels px;
        EXPECT_EQ(PngDecoder::decode(c.file.data(), c.file.size(), px), c.result);
        EXPECT_EQ(px.empty(), c.result != PngDecoder::Result::Decoded);

        const std::string name = std::string("images/") + c.what + ".png";
        // Built from a range, so the zero bytes in the file do not end the string.
        assets.write(name, std::string(c.file.begin(), c.file.end()));
        auto image = media::Image::open(name);
        // Opening succeeds even for a refused file; the refusal shows only in the empty pixels
        // checked next.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels().empty(), c.result != PngDecoder::Result::Decoded);
    }
}

}  // namespace
