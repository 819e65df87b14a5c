// Scene collection, the fade veil and the unchanged-frame check.
#include "platform/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawListHash.h"
#include "platform/render/FocusRing.h"

namespace render {

void FrameRenderer::collect(engine::Director& director, engine::DrawList& list) {
    list.clear();
    engine::Scene* outgoing = director.outgoingScene();
    float progress = director.fadeProgress();
    bool firstHalf = outgoing != nullptr && progress < 0.5f;
    engine::Node* shown = firstHalf ? outgoing : director.runningScene();
    if (shown != nullptr)
        shown->visit(list, engine::Transform());
    if (outgoing == nullptr) {
        if (engine::Node* focused = director.focusRing())
            FocusRing::add(list, focused->worldBoundingBox());
        return;
    }
    float veil = firstHalf ? progress * 2.0f : (1.0f - progress) * 2.0f;
    auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(veil, 0.0f, 1.0f) * 255.0f));
    const engine::Metrics& metrics = director.metrics();
    engine::Vec2 o = metrics.visibleOrigin();
    engine::Size v = metrics.visibleSize();
    engine::Rect area(o.x - 1, o.y - 1, v.width + 2, v.height + 2);
    list.add(
        engine::ColorQuad{{engine::Vec2(area.minX(), area.minY()), engine::Vec2(area.maxX(), area.minY()),
                           engine::Vec2(area.maxX(), area.maxY()), engine::Vec2(area.minX(), area.maxY())},
                          engine::Color4B{0, 0, 0, alpha}});
}

bool FrameRenderer::renderFrame(engine::Director& director) {
    const engine::Metrics& metrics = director.metrics();
    int width = static_cast<int>(std::lround(metrics.frameSize().width));
    int height = static_cast<int>(std::lround(metrics.frameSize().height));
    collect(director, list_);
    std::uint64_t hash = DrawListHash::of(list_);
    if (width != framebuffer_.width() || height != framebuffer_.height()) {
        framebuffer_.resize(width, height);
        valid_ = false;
    }
    PixelMapping mapping = PixelMapping::of(metrics);
    mapping.frameHeight = static_cast<float>(framebuffer_.height());
    const bool drawn = !valid_ || hash != lastHash_;
    if (drawn) {
        renderer_.render(list_, mapping, framebuffer_);
        lastHash_ = hash;
        valid_ = true;
        ++framesDrawn_;
    }
    if (collectIncoming(director, incoming_))
        renderer_.prepare(incoming_, mapping, framebuffer_, kPrepareBudget);
    return drawn;
}

bool FrameRenderer::collectIncoming(engine::Director& director, engine::DrawList& list) {
    if (director.outgoingScene() == nullptr || !(director.fadeProgress() < 0.5f) ||
        director.runningScene() == nullptr)
        return false;
    list.clear();
    director.runningScene()->visit(list, engine::Transform());
    return true;
}

bool FrameRenderer::writePng(engine::Director& director, const std::string& path) {
    renderFrame(director);
    return framebuffer_.writePng(path);
}

}  // namespace render
