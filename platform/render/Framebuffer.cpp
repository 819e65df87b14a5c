// Framebuffer storage and its PNG output.
#include "platform/render/Framebuffer.h"

#include <stb_image_write.h>

#include <algorithm>

#include "platform/host/Log.h"
#include "platform/render/Blend.h"

namespace render {

Framebuffer::Framebuffer(int width, int height) {
    resize(width, height);
}

void Framebuffer::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (width_ == 0 || height_ == 0)
        width_ = height_ = 0;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Blend::pack(0, 0, 0, 255));
}

std::uint32_t Framebuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Framebuffer::fill(engine::Color4B color) {
    std::fill(pixels_.begin(), pixels_.end(), Blend::premultiply(color));
}

bool Framebuffer::writePng(const std::string& path) const {
    if (empty()) {
        host::log(host::LogLevel::Error, "render", "no frame to write to '" + path + "'");
        return false;
    }
    if (stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        host::log(host::LogLevel::Error, "render", "cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace render
