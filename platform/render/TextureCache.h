// The renderer's memory between frames: premultiplied copies of decoded images and glyph coverage, and
// images resampled to the pixel size they are drawn at, so an unchanged sprite costs a row copy per frame.
// What went unused is dropped once the cache grows past its budget.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/media/Font.h"
#include "platform/render/Blend.h"
#include "platform/render/Texture.h"

namespace media {
class Image;
}

namespace render {

class TextureCache {
public:
    // A source texture and the number that identifies its contents for the resampled entries.
    struct Source {
        const Texture* texture = nullptr;
        std::uint64_t serial = 0;
    };
    // Which part of a source is resampled to which size, and whether it is mirrored.
    struct ScaledKey {
        std::uint64_t serial = 0;
        TexelBounds bounds;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the texel box spread over the destination
        int width = 0, height = 0;
        auto tie() const {
            return std::tie(serial, bounds.x0, bounds.y0, bounds.x1, bounds.y1, u0, v0, u1, v1, width,
                            height);
        }
        bool operator<(const ScaledKey& o) const { return tie() < o.tie(); }
    };

    // Bytes of resampled entries kept before unused ones are dropped.
    static constexpr std::size_t kBudgetBytes = 96u << 20;

    // The premultiplied pixels of `image` (its densest variant; opaque ones read where the image keeps them);
    // no texture when it has no pixels.
    Source image(const media::Image& image);
    // True when `image` has a texture already (so image() costs nothing).
    bool hasImage(const media::Image& image) const;
    // A glyph's coverage as a white texture.
    Source glyph(const std::shared_ptr<const media::Font::GlyphBitmap>& bitmap);
    // A glyph's coverage in `color` at `opacity`, premultiplied, ready to be composited.
    const Texture& coloredGlyph(const std::shared_ptr<const media::Font::GlyphBitmap>& bitmap,
                                engine::Color3B color, std::uint8_t opacity);
    // `key.u0..u1` x `key.v0..v1` of `source` resampled bilinearly onto key.width x key.height pixels
    // (u0 > u1 mirrors), made the second time `key` is asked for; null the first time (the caller samples
    // the source directly), so that a picture drawn once is never copied.
    const Texture* scaled(const Source& source, const ScaledKey& key);
    // The resampled copy of `key` made now if it is not there yet (ahead of a first draw), and marked used.
    const Texture* makeScaled(const Source& source, const ScaledKey& key);
    // True when the resampled copy of `key` is already made.
    bool hasScaled(const ScaledKey& key) const;
    // The resampled texture of `key` with `mod` applied, once the same pairing has been drawn in two frames
    // running (so steady opacities and tints cost nothing per frame, and animated ones make no copies);
    // null until then. `key` must have been passed to scaled() this frame.
    const Texture* scaledModulated(const ScaledKey& key, Blend::Modulation mod);
    // Ends a frame: drops the entries this frame did not use when over budget.
    void endFrame();
    // Bytes held by every entry.
    std::size_t bytes() const;
    void clear();

private:
    struct ImageEntry {
        std::string name;
        const void* data = nullptr;  // the decoded pixels it was made from, to notice a different image
        Texture texture;
        std::uint64_t serial = 0;
        std::uint64_t lastUse = 0;
    };
    struct GlyphEntry {
        std::shared_ptr<const media::Font::GlyphBitmap> bitmap;  // keeps the key's address taken
        Texture texture;
        std::uint64_t serial = 0;
        std::uint64_t lastUse = 0;
    };
    struct ScaledEntry {
        Texture texture;
        std::uint64_t lastUse = 0;
        Blend::Modulation lastMod;       // the modulation asked for most recently
        std::uint64_t lastModFrame = 0;  // and in which frame
        Blend::Modulation madeMod;       // the modulation `modulated` holds
        Texture modulated;
    };
    struct ColoredGlyph {
        std::shared_ptr<const media::Font::GlyphBitmap> bitmap;
        Texture texture;
        std::uint64_t lastUse = 0;
    };
    struct GlyphColorKey {
        const media::Font::GlyphBitmap* bitmap;
        std::uint32_t colorAndOpacity;
        bool operator==(const GlyphColorKey&) const = default;
    };
    struct GlyphColorHash {
        std::size_t operator()(const GlyphColorKey& k) const {
            return std::hash<const void*>()(k.bitmap) ^
                   (std::size_t(k.colorAndOpacity) * 0x9E3779B97F4A7C15ull);
        }
    };

    std::unordered_map<const media::Image*, ImageEntry> images_;
    std::unordered_map<const media::Font::GlyphBitmap*, GlyphEntry> glyphs_;
    std::map<ScaledKey, ScaledEntry> scaled_;
    std::unordered_map<GlyphColorKey, ColoredGlyph, GlyphColorHash> coloredGlyphs_;
    std::uint64_t frame_ = 1;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace render
