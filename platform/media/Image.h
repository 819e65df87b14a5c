// An image asset: its size read from the file header, its pixels decoded only when something draws it.
// Sizes come from the nominal file; pixels come from the densest variant beside it ("name@2x.png").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/PixelAllocator.h"

namespace media {

class Image {
public:
    // Pixels of the nominal image per point.
    static constexpr float kContentScale = 2.0f;

    // The bytes of decoded pixels (resize() leaves new bytes unset: write them all).
    using Bytes = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;
    // Decoded RGBA pixels, 4 bytes each, rows top to bottom, not premultiplied.
    struct Pixels {
        int width = 0;
        int height = 0;
        Bytes rgba;
        bool opaque = false;  // true when every alpha is known to be 255 (premultiplying changes nothing)
        bool empty() const { return rgba.empty(); }
    };

    // The asset `name` found through the file resolver: reads the nominal header (and nothing else); null
    // with a log line when the file is missing or is not a readable image.
    static std::shared_ptr<Image> open(const std::string& name);
    // An image made in memory (its pixels are already decoded and count as the nominal density).
    static std::shared_ptr<Image> fromPixels(std::string name, Pixels pixels);
    // The pixels of an encoded picture: the PNG fast path, else stb_image (never given a file the fast path
    // refuses); empty when it cannot be decoded.
    static Pixels decode(const std::vector<unsigned char>& bytes);
    // The double-density name of `name`: "a/b.png" -> "a/b@2x.png".
    static std::string denseVariantName(const std::string& name);

    // The name the image was asked for by.
    const std::string& name() const { return name_; }
    // Size of the nominal image in pixels.
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Size in points (nominal pixels / content scale).
    float width() const { return static_cast<float>(width_) / kContentScale; }
    float height() const { return static_cast<float>(height_) / kContentScale; }
    // True once the pixels have been decoded (or the decoding has failed).
    bool isDecoded() const { return decoded_; }
    // The pixels of the densest variant, decoded on the first call and kept; empty when decoding fails.
    const Pixels& pixels() const;
    // Pixels of the decoded variant per nominal pixel (1 until decoded, or when there is no denser file).
    float density() const;

    Image(std::string name, int width, int height, std::string denseName);

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::string denseName_;  // the file the pixels come from
    mutable bool decoded_ = false;
    mutable Pixels pixels_;
};

}  // namespace media
