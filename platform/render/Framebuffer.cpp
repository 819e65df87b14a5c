// Framebuffer storage and its PNG output.
#include "platform/render/Framebuffer.h"

#include <stb_image_write.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/host/Log.h"
#include "platform/render/Blend.h"

namespace render {

// Holds the storage of a frame's pixels and writes it out as a PNG. Sized construction and copying
// both go through resize, which sets the dimensions and the pixel count, replaces the block and
// fills it with opaque black. Copying then overwrites that black with the source's pixels.
Framebuffer::Framebuffer(int width, int height) {
    resize(width, height);
}

Framebuffer::Framebuffer(const Framebuffer& o) {
    *this = o;
}

Framebuffer& Framebuffer::operator=(const Framebuffer& o) {
    // Without this test, self-assignment would blacken the pixels in resize before copying them.
    if (this != &o) {
        resize(o.width_, o.height_);
        if (count_ != 0)
            std::memcpy(pixels_.get(), o.pixels_.get(), count_ * 4);
    }
    return *this;
}

void Framebuffer::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (width_ == 0 || height_ == 0)
        width_ = height_ = 0;
    count_ = static_cast<std::size_t>(width_) * height_;
    // The old block is freed before the new one is requested, so two frames are not held at once.
    pixels_.reset();
    if (count_ == 0)
        return;
    constexpr std::size_t kHuge = 2u << 20;
    std::size_t bytes = count_ * 4;
#if defined(MADV_HUGEPAGE)
    bool huge = bytes >= kHuge;
#else
    bool huge = false;
#endif
    // aligned_alloc wants a multiple of the alignment: 1920 x 1080 needs 8294400 bytes and gets
    // 8388608, four blocks of 2 MiB. count_ keeps the unrounded pixel count.
    if (huge)
        bytes = (bytes + kHuge - 1) / kHuge * kHuge;
    void* p = huge ? std::aligned_alloc(kHuge, bytes) : std::malloc(bytes);
    if (p == nullptr)
        throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    // The advice comes before the fill below, whose writes are the first to touch the pages. It is
    // only a hint, so its result is not checked.
    if (huge)
        ::madvise(p, bytes, MADV_HUGEPAGE);
#endif
    pixels_.reset(static_cast<std::uint32_t*>(p));
    std::fill(pixels_.get(), pixels_.get() + count_, Blend::pack(0, 0, 0, 255));
}

std::uint32_t Framebuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Framebuffer::fill(engine::Color4B color) {
    std::fill(pixels_.get(), pixels_.get() + count_, Blend::premultiply(color));
}

bool Framebuffer::writePng(const std::string& path) const {
    if (empty()) {
        host::log(host::LogLevel::Error, "render", "no frame to write to '" + path + "'");
        return false;
    }
    // The last argument is the row stride in bytes; rows follow each other without padding.
    if (stbi_write_png(path.c_str(), width_, height_, 4, pixels_.get(), width_ * 4) == 0) {
        host::log(host::LogLevel::Error, "render", "cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace render
