// Texture conversion on first use, resampling of axis-aligned draws, and eviction by last use.
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "platform/media/Image.h"

namespace render {

namespace {

template <class Map>
void dropUnused(Map& map, std::uint64_t frame) {
    for (auto it = map.begin(); it != map.end();) {
        // Entries stamped with `frame` itself survive. erase() returns the next iterator, so the
        // loop advances by itself only when it keeps an entry.
        if (it->second.lastUse < frame)
            it = map.erase(it);
        else
            ++it;
    }
}

}  // namespace

TextureCache::Source TextureCache::image(const media::Image& image) {
    const media::Image::Pixels& px = image.pixels();
    if (px.empty() || px.width <= 0 || px.height <= 0 ||
        px.rgba.size() < static_cast<std::size_t>(px.width) * px.height * 4)
        return {};
    // Opaque pixels are already premultiplied texels on a little-endian machine: they are read in place.
    const bool inPlace = px.opaque && std::endian::native == std::endian::little;
    auto it = images_.find(&image);
    // The key is an address, which a different image may later occupy, so name, pixel pointer,
    // size and storage mode must match too. A mismatch replaces the entry.
    if (it == images_.end() || it->second.data != px.rgba.data() || it->second.name != image.name() ||
        it->second.texture.width() != px.width || it->second.texture.height() != px.height ||
        it->second.texture.borrowed() != inPlace) {
        Texture texture = inPlace ? Texture::borrowOpaque(px.width, px.height, px.rgba.data())
                                  : Texture::fromStraight(px.width, px.height, px.rgba.data());
        // A rebuilt texture gets a new serial, so resampled copies keyed by the old one no longer
        // match and are left to eviction.
        ImageEntry entry{image.name(), px.rgba.data(), std::move(texture), nextSerial_++, frame_};
        it = images_.insert_or_assign(&image, std::move(entry)).first;
    }
    it->second.lastUse = frame_;
    // The map keeps its elements in place when it grows, so this pointer holds until the entry is
    // erased or its texture replaced.
    return {&it->second.texture, it->second.serial};
}

bool TextureCache::hasImage(const media::Image& image) const {
    auto it = images_.find(&image);
    return it != images_.end() && it->second.data == image.pixels().rgba.data();
}

TextureCache::Source TextureCache::glyph(const std::shared_ptr<const media::Font::GlyphBitmap>& bitmap) {
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
        bitmap->coverage.size() < static_cast<std::size_t>(bitmap->width) * bitmap->height)
        return {};
    // The address alone is enough here, because the entry's shared pointer stops another bitmap
    // from taking it.
    auto it = glyphs_.find(bitmap.get());
    if (it == glyphs_.end()) {
        GlyphEntry entry{bitmap,
                         Texture::fromCoverage(bitmap->width, bitmap->height, bitmap->coverage.data()),
                         nextSerial_++, frame_};
        it = glyphs_.emplace(bitmap.get(), std::move(entry)).first;
    }
    it->second.lastUse = frame_;
    return {&it->second.texture, it->second.serial};
}

// `bitmap` must be non-null and hold width * height coverage bytes; unlike glyph(), nothing here
// checks that.
const Texture& TextureCache::coloredGlyph(const std::shared_ptr<const media::Font::GlyphBitmap>& bitmap,
                                          engine::Color3B color, std::uint8_t opacity) {
    GlyphColorKey key{bitmap.get(), Blend::pack(color.r, color.g, color.b, opacity)};
    auto it = coloredGlyphs_.find(key);
    if (it == coloredGlyphs_.end()) {
        Texture t(bitmap->width, bitmap->height);
        for (int y = 0; y < bitmap->height; ++y) {
            const std::uint8_t* cov = bitmap->coverage.data() + static_cast<std::size_t>(y) * bitmap->width;
            std::uint32_t* row = t.row(y);
            for (int x = 0; x < bitmap->width; ++x) {
                // Opacity is folded into the coverage first, and the colour is then scaled by the
                // result, which premultiplies it. Coverage 255 at opacity 128 gives alpha 128, and
                // a red of 255 becomes 128.
                std::uint32_t a = opacity == 255 ? cov[x] : Blend::div255(cov[x] * opacity);
                row[x] = Blend::pack(Blend::div255(color.r * a), Blend::div255(color.g * a),
                                     Blend::div255(color.b * a), a);
            }
        }
        t.findSpans();
        it = coloredGlyphs_.emplace(key, ColoredGlyph{bitmap, std::move(t), frame_}).first;
    }
    it->second.lastUse = frame_;
    return it->second.texture;
}

// An entry with an empty texture records that the key was asked for. The second request makes the
// copy, even within the same frame.
const Texture* TextureCache::scaled(const Source& source, const ScaledKey& key) {
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        // The first draw of a box at a size samples it straight into the frame; a copy is kept only once
        // the same pairing is asked for again.
        scaled_.emplace(key, ScaledEntry{Texture(), frame_});
        return nullptr;
    }
    return makeScaled(source, key);
}

// `source` must be the texture that key.serial stands for, since a copy already made is returned
// without looking at it. try_emplace leaves an existing entry alone, so a placeholder from
// scaled() is filled in place.
const Texture* TextureCache::makeScaled(const Source& source, const ScaledKey& key) {
    ScaledEntry& e = scaled_.try_emplace(key, ScaledEntry{Texture(), frame_}).first->second;
    if (e.texture.empty()) {
        e.texture = Texture::resampled(*source.texture, key.bounds, key.u0, key.v0, key.u1, key.v1, key.width,
                                       key.height);
        // Opaque copies skip the search: without spans, span() reports the full row.
        if (!e.texture.opaque())
            e.texture.findSpans();
    }
    e.lastUse = frame_;
    return &e.texture;
}

bool TextureCache::hasScaled(const ScaledKey& key) const {
    auto it = scaled_.find(key);
    return it != scaled_.end() && !it->second.texture.empty();
}

// lastUse is not touched here; the scaled() call in the same frame is what protects the entry from
// eviction.
const Texture* TextureCache::scaledModulated(const ScaledKey& key, Blend::Modulation mod) {
    auto it = scaled_.find(key);
    if (it == scaled_.end())
        return nullptr;
    ScaledEntry& e = it->second;
    if (e.texture.empty())
        return nullptr;
    auto same = [](Blend::Modulation a, Blend::Modulation b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // This return comes before lastMod is updated, so a finished copy stays usable until another
    // modulation has proved steady and replaces it.
    if (!e.modulated.empty() && same(e.madeMod, mod))
        return &e.modulated;
    // A modulation first asked for in frame 10 gives null; asked for again in frame 11, 10 + 1 ==
    // 11 holds and the copy is made. Two modulations alternating on one key within each frame keep
    // overwriting lastMod, so neither becomes steady.
    bool steady = same(e.lastMod, mod) && e.lastModFrame + 1 == frame_;
    e.lastMod = mod;
    e.lastModFrame = frame_;
    if (!steady)
        return nullptr;
    Texture t(e.texture.width(), e.texture.height());
    for (int y = 0; y < t.height(); ++y) {
        const std::uint32_t* src = e.texture.row(y);
        std::uint32_t* dst = t.row(y);
        for (int x = 0; x < t.width(); ++x)
            dst[x] = Blend::modulate(src[x], mod);
    }
    t.setOpaque(e.texture.opaque() && mod.a == 255);
    if (!t.opaque())
        t.findSpans();
    // An entry holds one modulated copy, so pointers returned earlier for this key now show the
    // new modulation.
    e.modulated = std::move(t);
    e.madeMod = mod;
    return &e.modulated;
}

void TextureCache::endFrame() {
    // Boxes drawn once and not asked for again in the next frame are forgotten.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // Only placeholders go here, whatever the budget. One last asked for in frame 5 goes at
        // the end of frame 7, the first time 5 + 1 < frame_ holds.
        if (it->second.texture.empty() && it->second.lastUse + 1 < frame_)
            it = scaled_.erase(it);
        else
            ++it;
    }
    // Entries used this frame stay even if the total remains over budget, so the limit is a soft
    // one.
    if (bytes() > kBudgetBytes) {
        dropUnused(scaled_, frame_);
        dropUnused(coloredGlyphs_, frame_);
        dropUnused(glyphs_, frame_);
        dropUnused(images_, frame_);
    }
    // The counter moves last, because the tests above compare against the frame that is ending.
    ++frame_;
}

// Images read in place add nothing, because their textures own no texels.
std::size_t TextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, e] : images_)
        total += e.texture.bytes();
    for (const auto& [key, e] : glyphs_)
        total += e.texture.bytes();
    for (const auto& [key, e] : scaled_)
        total += e.texture.bytes() + e.modulated.bytes();
    for (const auto& [key, e] : coloredGlyphs_)
        total += e.texture.bytes();
    return total;
}

// All textures handed out become invalid. The frame and serial counters run on, so a key built
// from an old serial cannot match a texture made later.
void TextureCache::clear() {
    images_.clear();
    glyphs_.clear();
    scaled_.clear();
    coloredGlyphs_.clear();
}

}  // namespace render
