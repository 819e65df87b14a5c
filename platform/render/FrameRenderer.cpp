// Scene collection, the fade veil and the unchanged-frame check.
#include "platform/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawListHash.h"
#include "platform/render/FocusRing.h"

namespace render {

namespace {

// The scene a frame shows now: the outgoing one in the first half of a fade, else the running one.
engine::Scene* shownScene(const engine::Director& director) {
    // The strict comparison hands over to the running scene at exactly 0.5, where the veil in
    // collect is fully black, so the swap is not seen. The result is null when there is no running
    // scene to show.
    engine::Scene* outgoing = director.outgoingScene();
    return outgoing != nullptr && director.fadeProgress() < 0.5f ? outgoing : director.runningScene();
}

// The metrics `scene` is drawn by: those of the frame now, with the visible area it was laid out for.
engine::Metrics metricsOf(const engine::Director& director, const engine::Scene* scene) {
    return scene != nullptr ? director.metrics().laidOutFor(scene->layoutFrame()) : director.metrics();
}

}  // namespace

// List order is drawing order: the clipped scene first, then either the focus ring or the veil on
// top.
void FrameRenderer::collect(engine::Director& director, engine::DrawList& list) {
    list.clear();
    engine::Scene* shown = shownScene(director);
    const engine::Metrics metrics = metricsOf(director, shown);
    // A scene laid out for a frame of another shape is cut to what it laid out; the rest is background.
    const bool margins = !(metrics.shownSize() == metrics.visibleSize());
    // Push and pop hang on the same flag, so they stay paired even when there is no scene to visit
    // between them.
    if (margins)
        list.add(engine::ClipPush{engine::Rect(metrics.visibleOrigin(), metrics.visibleSize())});
    if (shown != nullptr)
        shown->visit(list, engine::Transform());
    if (margins)
        list.add(engine::ClipPop{});
    // Outside a fade the list ends here; during one the ring is left out. Being added after the
    // pop, the ring is not cut by the scene's clip.
    if (director.outgoingScene() == nullptr) {
        if (engine::Node* focused = director.focusRing())
            FocusRing::add(list, focused->worldBoundingBox());
        return;
    }
    float progress = director.fadeProgress();
    // The veil rises to 1 at the midpoint and falls again: progress 0.25 and 0.75 both give 0.5,
    // hence alpha 128. The clamp below keeps a progress outside 0..1 from wrapping in the byte.
    float veil = progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
    auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(veil, 0.0f, 1.0f) * 255.0f));
    engine::Vec2 o = metrics.shownOrigin();
    engine::Size v = metrics.shownSize();
    engine::Rect area(o.x - 1, o.y - 1, v.width + 2, v.height + 2);
    list.add(
        engine::ColorQuad{{engine::Vec2(area.minX(), area.minY()), engine::Vec2(area.maxX(), area.minY()),
                           engine::Vec2(area.maxX(), area.maxY()), engine::Vec2(area.minX(), area.maxY())},
                          engine::Color4B{0, 0, 0, alpha}});
}

bool FrameRenderer::renderFrame(engine::Director& director) {
    const engine::Metrics& frame = director.metrics();
    int width = static_cast<int>(std::lround(frame.frameSize().width));
    int height = static_cast<int>(std::lround(frame.frameSize().height));
    collect(director, list_);
    std::uint64_t hash = DrawListHash::of(list_);
    // A resized buffer no longer holds the last frame, so it must be redrawn even if the hash
    // matches.
    if (width != framebuffer_.width() || height != framebuffer_.height()) {
        framebuffer_.resize(width, height);
        valid_ = false;
    }
    PixelMapping mapping = mappingOf(director, static_cast<float>(framebuffer_.height()));
    // The mapping is compared too, because the same list under another mapping lands on other
    // pixels. The background is in neither, which is why setBackground clears `valid_` itself.
    const bool drawn = !valid_ || hash != lastHash_ || !(mapping == lastMapping_);
    if (drawn) {
        renderer_.render(list_, mapping, framebuffer_, background_);
        lastHash_ = hash;
        lastMapping_ = mapping;
        valid_ = true;
        ++framesDrawn_;
    }
    PixelMapping ahead;
    // Runs on skipped frames as well, so preparation advances while the picture stands still.
    if (collectIncoming(director, incoming_, mapping.frameHeight, ahead))
        renderer_.prepare(incoming_, ahead, framebuffer_, kPrepareBudget);
    return drawn;
}

PixelMapping FrameRenderer::mappingOf(engine::Director& director, float frameHeight) {
    PixelMapping mapping = PixelMapping::of(metricsOf(director, shownScene(director)));
    mapping.frameHeight = frameHeight;
    return mapping;
}

// Same condition under which shownScene picks the outgoing scene; on false, `list` and `mapping`
// are left untouched.
bool FrameRenderer::collectIncoming(engine::Director& director, engine::DrawList& list, float frameHeight,
                                    PixelMapping& mapping) {
    if (director.outgoingScene() == nullptr || !(director.fadeProgress() < 0.5f) ||
        director.runningScene() == nullptr)
        return false;
    list.clear();
    director.runningScene()->visit(list, engine::Transform());
    mapping = PixelMapping::of(metricsOf(director, director.runningScene()));
    mapping.frameHeight = frameHeight;
    return true;
}

bool FrameRenderer::writePng(engine::Director& director, const std::string& path) {
    // The result can be ignored: after a skipped frame the framebuffer still holds the current
    // picture.
    renderFrame(director);
    return framebuffer_.writePng(path);
}

}  // namespace render
