// The unchanged-frame check and the spreading of uploads over a fade, on the GPU.
#include "platform/render/gl/GlFrameRenderer.h"

#include "platform/render/DrawListHash.h"
#include "platform/render/FrameRenderer.h"

namespace render::gl {

namespace {
// Collects the director's draw list each frame and redraws only when the list's hash, the pixel
// mapping or the target differs from the last drawn frame. The remembered values are replaced
// together, after a draw.
bool same(const GlRenderer::Target& a, const GlRenderer::Target& b) {
    return a.width == b.width && a.height == b.height && a.x == b.x && a.y == b.y &&
           a.surfaceWidth == b.surfaceWidth && a.surfaceHeight == b.surfaceHeight &&
           a.framebuffer == b.framebuffer && a.surround == b.surround;
}
}  // namespace

bool GlFrameRenderer::renderFrame(engine::Director& director, const GlRenderer::Target& target) {
    FrameRenderer::collect(director, list_);
    std::uint64_t hash = DrawListHash::of(list_);
    PixelMapping mapping = FrameRenderer::mappingOf(director, static_cast<float>(target.height));
    // The list may be unchanged while the target is new, so a matching hash alone cannot justify
    // skipping the draw.
    if (!same(target, lastTarget_))
        valid_ = false;
    const bool drawn = !valid_ || hash != lastHash_ || !(mapping == lastMapping_);
    if (drawn) {
        renderer_.render(list_, mapping, target, background_);
        lastHash_ = hash;
        lastTarget_ = target;
        lastMapping_ = mapping;
        valid_ = true;
        ++framesDrawn_;
    }
    PixelMapping ahead;
    // This runs on skipped frames too, so preparation of the incoming list advances while the
    // picture stands still.
    if (FrameRenderer::collectIncoming(director, incoming_, mapping.frameHeight, ahead))
        renderer_.prepare(incoming_, ahead, FrameRenderer::kPrepareBudget);
    return drawn;
}

}  // namespace render::gl
