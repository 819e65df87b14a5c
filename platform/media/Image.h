// An image asset: its size read from the file header, its pixels decoded only when something draws it.
// Sizes come from the nominal file; pixels come from the densest variant beside it ("name@2x.png").
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/PixelAllocator.h"

namespace media {

class Image : public std::enable_shared_from_this<Image> {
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
    // True when pixels() would return without decoding or waiting (decoded, failed, or decoded ahead).
    bool pixelsReady() const;
    // The pixels of the densest variant, decoded on the first call (or taken from a decode started ahead,
    // waiting for it to finish) and kept; empty when decoding fails.
    const Pixels& pixels() const;
    // Starts decoding the pixels on a worker thread, so that the first pixels() call finds them ready.
    // Does nothing once decoded or started, for an image made in memory, or where there are no workers.
    void decodeAhead();
    // Pixels of the decoded variant per nominal pixel (1 until decoded, or when there is no denser file).
    float density() const;

    Image(std::string name, int width, int height, std::string denseName, std::string densePath = {});

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    // Decodes the file at `path` into `out`; false when it cannot be read or decoded. Touches nothing else,
    // so a worker may run it.
    static bool decodeFile(const std::string& path, Pixels& out);

    enum class Decode { NotStarted, Queued, Running, Done };

    std::string denseName_;  // the file the pixels come from
    std::string densePath_;  // its full path, resolved when the image was opened
    mutable std::atomic<bool> decoded_ = false;
    mutable Pixels pixels_;
    mutable std::mutex decodeMutex_;
    mutable std::condition_variable decodeDone_;
    mutable Decode decode_ = Decode::NotStarted;
    mutable bool decodeFailed_ = false;
};

}  // namespace media
