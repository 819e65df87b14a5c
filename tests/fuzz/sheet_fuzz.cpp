// Fuzz target: a sprite sheet's property list read into frames on a 256 x 256 page, and each frame drawn as
// a sprite into a small frame, so that whatever rectangle the reader lets through reaches the renderer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Transform.h"
#include "platform/media/PropertyList.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "tests/fuzz/QuietLog.h"

namespace {

struct Stage {
    std::shared_ptr<media::Image> page;
    render::Renderer renderer;
    render::Framebuffer frame{48, 48};

    Stage() {
        media::Image::Pixels px;
        px.width = px.height = 256;
        px.rgba.resize(std::size_t(256) * 256 * 4);
        for (std::size_t i = 0; i < px.rgba.size(); ++i)
            px.rgba[i] = static_cast<std::uint8_t>(i * 7);
        page = media::Image::fromPixels("page.png", std::move(px));
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const media::PlistValue root =
        media::PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    const media::PlistValue* frames = root.find("frames");
    if (!frames)
        return 0;
    Stage& s = stage();
    for (const engine::SpriteFrame& frame : engine::SpriteFrameCache::readFrames(*frames, s.page, "fuzz")) {
        auto sprite = engine::Sprite::createWithFrame(frame);
        sprite->setPosition(12, 12);
        engine::DrawList list;
        sprite->visit(list, engine::Transform());
        s.renderer.render(list, render::PixelMapping{1.0f, {0, 0}, 48.0f}, s.frame);
    }
    return 0;
}
