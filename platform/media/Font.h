// A TrueType or OpenType (CFF) face loaded from a font file: metrics for text layout in points, and glyph
// coverage bitmaps rasterised at the size they are shown, kept in a cache.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/GlyphSource.h"

struct stbtt_fontinfo;

namespace media {

class Font : public GlyphSource {
public:
    // 8-bit coverage of one glyph; (left, top) is the offset of its top-left pixel from the pen on the
    // baseline, in pixels, y down (so top is negative for a glyph above the baseline).
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<std::uint8_t> coverage;
    };

    // The first face of a font file or collection; null with a log line when the bytes are no font.
    static std::shared_ptr<Font> fromBytes(std::string name, std::vector<unsigned char> bytes);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The asset name the font was loaded from.
    const std::string& name() const { return name_; }
    // Font units to points for a font of `size` points (the em square is `size` points tall).
    float scaleFor(float size) const;
    // The glyph index of `cp` (0 when the face has none).
    int glyphIndex(char32_t cp) const;

    bool hasGlyph(char32_t cp) const override { return glyphIndex(cp) != 0; }
    float advance(char32_t cp, float size) const override;
    float kerning(char32_t left, char32_t right, float size) const override;
    float ascent(float size) const override;
    // Descent below the baseline at `size`, in points (negative).
    float descent(float size) const;
    float lineHeight(float size) const override;
    void describeGlyph(char32_t cp, float size, PlacedGlyph& glyph) const override;

    // The coverage of `cp` at `pixelSize` pixels per em; rasterised once per glyph and (quantised) size.
    std::shared_ptr<const GlyphBitmap> rasterGlyph(char32_t cp, float pixelSize) const;
    // True when rasterGlyph(cp, pixelSize) would return a kept bitmap without rasterising.
    bool hasRasterGlyph(char32_t cp, float pixelSize) const;

    Font();

private:
    std::string name_;
    std::vector<unsigned char> bytes_;  // the face reads from these for its whole life
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float unitsPerEm_ = 1000.0f;
    mutable std::unordered_map<char32_t, int> glyphIndex_;
    mutable std::unordered_map<char32_t, int> advance_;
    mutable std::map<std::pair<int, int>, std::shared_ptr<const GlyphBitmap>> raster_;
};

}  // namespace media
