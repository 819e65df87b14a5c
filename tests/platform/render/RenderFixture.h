// Helpers of the renderer tests: images made in memory, a node that draws one like a sprite, pixel
// unpacking, the packaged fonts, and a small frame with a simple point-to-pixel mapping.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Node.h"
#include "platform/files/FileUtils.h"
#include "platform/media/Font.h"
#include "platform/media/Image.h"
#include "platform/render/Blend.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelMapping.h"
#include "platform/render/Renderer.h"

namespace rendertest {

using Rgba = std::array<int, 4>;

inline Rgba rgba(std::uint32_t p) {
    return {static_cast<int>(p & 255), static_cast<int>((p >> 8) & 255), static_cast<int>((p >> 16) & 255),
            static_cast<int>(p >> 24)};
}
inline Rgba at(const render::Framebuffer& fb, int x, int y) {
    return rgba(fb.pixel(x, y));
}

// A width x height image whose pixel (x, y) (origin top-left) is `color(x, y)`; counts as nominal density.
inline std::shared_ptr<media::Image> makeImage(const std::string& name, int width, int height,
                                               const std::function<engine::Color4B(int, int)>& color) {
    media::Image::Pixels px;
    px.width = width;
    px.height = height;
    px.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            engine::Color4B c = color(x, y);
            std::uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return media::Image::fromPixels(name, std::move(px));
}

// Draws its whole image over its content box, as a sprite does.
class ImageNode : public engine::Node {
public:
    bool init(std::shared_ptr<media::Image> image) {
        image_ = std::move(image);
        setContentSize({image_->width(), image_->height()});
        return true;
    }
    void collectDrawables(engine::DrawList& list, const engine::Transform& world) override {
        engine::ImageQuad q;
        q.image = image_.get();
        q.source = engine::Rect(0, 0, static_cast<float>(image_->pixelWidth()),
                                static_cast<float>(image_->pixelHeight()));
        q.corners = world.corners(engine::Rect({0, 0}, contentSize()));
        q.opacity = displayedOpacity();
        q.tint = color();
        list.add(q);
    }

private:
    std::shared_ptr<media::Image> image_;
};

// The packaged system face from the build's assets, or null when the assets were not generated.
inline std::shared_ptr<const media::Font> systemFont() {
    files::FileUtils reader;
    reader.setAssetRoot(LUMORA_ASSETS_DIR);
    auto bytes = reader.readBytes("fonts/system.otf");
    if (bytes.empty())
        return nullptr;
    return media::Font::fromBytes("system.otf", std::move(bytes));
}

// World points with origin at the frame's bottom-left, `scale` pixels per point.
inline render::PixelMapping mappingFor(const render::Framebuffer& fb, float scale) {
    return {scale, {0, 0}, static_cast<float>(fb.height())};
}

// Quad corners of an upright rectangle in world points.
inline std::array<engine::Vec2, 4> box(float x, float y, float w, float h) {
    return {engine::Vec2(x, y), engine::Vec2(x + w, y), engine::Vec2(x + w, y + h), engine::Vec2(x, y + h)};
}

}  // namespace rendertest
