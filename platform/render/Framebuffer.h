// The pixels a frame is drawn into: RGBA8, rows top to bottom, premultiplied (opaque once cleared).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/Color.h"

namespace render {

class Framebuffer {
public:
    // An empty buffer (0 x 0).
    Framebuffer() = default;
    // A buffer of `width` x `height` pixels, opaque black; negative sizes count as 0.
    Framebuffer(int width, int height);
    Framebuffer(const Framebuffer& o);
    Framebuffer& operator=(const Framebuffer& o);
    Framebuffer(Framebuffer&&) noexcept = default;
    Framebuffer& operator=(Framebuffer&&) noexcept = default;

    // Changes the size; the contents become opaque black.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Pixel (x, y) as R | G << 8 | B << 16 | A << 24 (the byte order in memory), 0 outside the buffer.
    std::uint32_t pixel(int x, int y) const;
    // The first pixel of row `y` (which must be inside the buffer).
    std::uint32_t* row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* row(int y) const { return pixels_.get() + static_cast<std::size_t>(y) * width_; }
    // All pixels, row after row.
    std::span<const std::uint32_t> pixels() const { return {pixels_.get(), count_}; }
    // Sets every pixel to `color` (taken as straight alpha and premultiplied).
    void fill(engine::Color4B color);
    // Writes the buffer as a PNG file; false (and a log line) when it cannot be written.
    bool writePng(const std::string& path) const;

private:
    struct Free {
        void operator()(std::uint32_t* p) const { std::free(p); }
    };
    int width_ = 0;
    int height_ = 0;
    std::size_t count_ = 0;
    // Large frames sit on huge pages where the system has them: a frame's rows lie a page apart, and
    // blending a sprite would otherwise walk a new page per row.
    std::unique_ptr<std::uint32_t[], Free> pixels_;
};

}  // namespace render
