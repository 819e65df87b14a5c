// Mixing every field of every item into one word.
#include "platform/render/DrawListHash.h"

#include <cstring>
#include <type_traits>

#include "platform/media/TextLayout.h"

namespace render {

namespace {

// Folds a draw list into one 64-bit word, by which FrameRenderer recognises an unchanged frame.
// DrawListHash::of walks the items in order and feeds their fields to a Mixer, whose overloads
// break vectors, rectangles, colours and transforms down to the single 64-bit step that changes
// the state. Each step builds on the state left by the one before, so the order of the calls is
// part of the digest. A field that changes the picture but is not added here would let a changed
// frame pass as unchanged.
class Mixer {
public:
    void add(std::uint64_t v) {
        // The shifted copies of the state make equal values count differently by position; the
        // unsigned arithmetic wraps, and the last shift brings high bits down into the low ones.
        h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xBF58476D1CE4E5B9ull;
        h_ ^= h_ >> 31;
    }
    void add(float f) {
        std::uint32_t bits;
        // The bit pattern is mixed, not the value, so 0.0f and -0.0f differ although they compare
        // equal; that costs at most a needless redraw.
        std::memcpy(&bits, &f, 4);
        add(static_cast<std::uint64_t>(bits));
    }
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void add(engine::Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(const engine::Rect& r) {
        add(r.origin);
        add(r.size.width);
        add(r.size.height);
    }
    void add(engine::Color3B c) { add(static_cast<std::uint64_t>(c.r | c.g << 8 | c.b << 16)); }
    void add(engine::Color4B c) {
        // Alpha is widened to unsigned first: 255 << 24 does not fit a positive int, and a
        // negative one would fill the upper 32 bits when cast.
        add(static_cast<std::uint64_t>(c.r | c.g << 8 | c.b << 16 | std::uint32_t(c.a) << 24));
    }
    void add(const engine::Transform& t) {
        for (const auto& row : t.m)
            for (float v : row)
                add(v);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

}  // namespace

std::uint64_t DrawListHash::of(const engine::DrawList& list) {
    Mixer m;
    for (const auto& item : list.items()) {
        // The kind goes in first, so an item without a branch below still leaves its mark.
        m.add(static_cast<std::uint64_t>(item.index()));
        std::visit(
            [&m](const auto& it) {
                using T = std::decay_t<decltype(it)>;
                if constexpr (std::is_same_v<T, engine::ImageQuad>) {
                    // Only the address stands for the image: pixels changed in place leave the
                    // digest as it was, and FrameRenderer::invalidate is the way to force a draw.
                    m.add(it.image);
                    m.add(it.source);
                    for (auto c : it.corners)
                        m.add(c);
                    m.add(static_cast<std::uint64_t>(it.opacity));
                    m.add(it.tint);
                } else if constexpr (std::is_same_v<T, engine::ColorQuad>) {
                    for (auto c : it.corners)
                        m.add(c);
                    m.add(it.color);
                } else if constexpr (std::is_same_v<T, engine::GlyphRun>) {
                    m.add(it.world);
                    m.add(it.color);
                    m.add(static_cast<std::uint64_t>(it.opacity));
                    m.add(it.layout);
                    // This leaves the lambda for the current item only; the loop goes on with the
                    // next.
                    if (it.layout == nullptr)
                        return;
                    for (const auto& line : it.layout->lines())
                        for (const auto& g : line.glyphs) {
                            m.add(static_cast<std::uint64_t>(g.codepoint));
                            m.add(engine::Vec2(g.x, g.y));
                            m.add(g.size);
                            m.add(g.font);
                            m.add(g.page);
                            m.add(engine::Rect(g.boxX, g.boxY, g.boxW, g.boxH));
                            m.add(engine::Rect(g.sourceX, g.sourceY, g.sourceW, g.sourceH));
                        }
                } else if constexpr (std::is_same_v<T, engine::ClipPush>) {
                    m.add(it.rect);
                }
            },
            item);
    }
    return m.value();
}

}  // namespace render
