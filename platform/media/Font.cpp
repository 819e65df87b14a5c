// Font metrics and rasterising through stb_truetype.
#include "platform/media/Font.h"

#include <stb_truetype.h>

#include <cmath>

#include "platform/host/Log.h"
#include "platform/media/TextLayout.h"

namespace media {

namespace {
// Rasterised glyphs kept before the cache starts afresh.
constexpr std::size_t kMaxRasterGlyphs = 4096;
}  // namespace

// Loads one face and keeps its metrics in font units, which are scaled to points for each query;
// coverage bitmaps are made on demand. fromBytes() has to succeed before the other methods are
// used, since they read the face data it sets up. The const methods fill caches without a lock, so
// calls on one font must not overlap between threads.
Font::Font() : info_(std::make_unique<stbtt_fontinfo>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::fromBytes(std::string name, std::vector<unsigned char> bytes) {
    auto font = std::make_shared<Font>();
    font->name_ = std::move(name);
    font->bytes_ = std::move(bytes);
    const unsigned char* data = font->bytes_.data();
    // stb_truetype is given no length, so very short input is turned away before it reads
    // anything.
    int offset = font->bytes_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), data, offset)) {
        host::log(host::LogLevel::Error, "media", "not a readable font: " + font->name_);
        return nullptr;
    }
    stbtt_GetFontVMetrics(font->info_.get(), &font->ascent_, &font->descent_, &font->lineGap_);
    // The scale that maps the em to one pixel is the inverse of the units per em: 1/2048 gives
    // 2048.
    float emScale = stbtt_ScaleForMappingEmToPixels(font->info_.get(), 1.0f);
    if (emScale > 0)
        font->unitsPerEm_ = 1.0f / emScale;
    return font;
}

float Font::scaleFor(float size) const {
    return size / unitsPerEm_;
}

int Font::glyphIndex(char32_t cp) const {
    auto it = glyphIndex_.find(cp);
    if (it != glyphIndex_.end())
        return it->second;
    int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp));
    glyphIndex_.emplace(cp, index);
    return index;
}

float Font::advance(char32_t cp, float size) const {
    auto it = advance_.find(cp);
    if (it == advance_.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info_.get(), glyphIndex(cp), &adv, &lsb);
        // The cached advance is unscaled, so one entry serves every size: 1024 units in an em of
        // 2048 give 10 points at size 20.
        it = advance_.emplace(cp, adv).first;
    }
    return static_cast<float>(it->second) * scaleFor(size);
}

float Font::kerning(char32_t left, char32_t right, float size) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), glyphIndex(left), glyphIndex(right))) *
           scaleFor(size);
}

float Font::ascent(float size) const {
    return static_cast<float>(ascent_) * scaleFor(size);
}
float Font::descent(float size) const {
    return static_cast<float>(descent_) * scaleFor(size);
}

float Font::lineHeight(float size) const {
    // The descent is negative, so subtracting it adds to the height: 1500 - (-500) + 100 is 2100
    // units.
    return static_cast<float>(ascent_ - descent_ + lineGap_) * scaleFor(size);
}

void Font::describeGlyph(char32_t, float, PlacedGlyph& glyph) const {
    glyph.font = this;
}

bool Font::hasRasterGlyph(char32_t cp, float pixelSize) const {
    // This key must be built exactly as in rasterGlyph(), or the answer would not match its cache.
    return raster_.count(std::make_pair(glyphIndex(cp), static_cast<int>(std::lround(pixelSize * 8.0f)))) > 0;
}

std::shared_ptr<const Font::GlyphBitmap> Font::rasterGlyph(char32_t cp, float pixelSize) const {
    int index = glyphIndex(cp);
    // Sizes are rounded to an eighth of a pixel: 20.05 becomes 160, that is 20.0. The bitmap is
    // drawn at the rounded size, so it doesn't depend on which nearby size was asked for first.
    int quantised = static_cast<int>(std::lround(pixelSize * 8.0f));
    auto key = std::make_pair(index, quantised);
    auto it = raster_.find(key);
    if (it != raster_.end())
        return it->second;
    // Callers that still hold a bitmap keep it alive through their shared pointer.
    if (raster_.size() >= kMaxRasterGlyphs)
        raster_.clear();

    // A glyph without ink, such as a space, is cached as a bitmap of zero size, so callers get an
    // object and not null.
    auto bitmap = std::make_shared<GlyphBitmap>();
    float scale = scaleFor(static_cast<float>(quantised) / 8.0f);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (scale > 0 && !stbtt_IsGlyphEmpty(info_.get(), index)) {
        stbtt_GetGlyphBitmapBox(info_.get(), index, scale, scale, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            bitmap->width = x1 - x0;
            bitmap->height = y1 - y0;
            bitmap->left = x0;
            bitmap->top = y0;
            bitmap->coverage.resize(static_cast<std::size_t>(bitmap->width) * bitmap->height);
            stbtt_MakeGlyphBitmap(info_.get(), bitmap->coverage.data(), bitmap->width, bitmap->height,
                                  bitmap->width, scale, scale, index);
        }
    }
    raster_.emplace(key, bitmap);
    return bitmap;
}

}  // namespace media
