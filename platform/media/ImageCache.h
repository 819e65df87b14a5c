// The process-wide table of images by asset name, so that each file's header is read once and its pixels
// are decoded at most once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/Image.h"

namespace media {

class ImageCache {
public:
    // The cache the engine and the renderer share.
    static ImageCache& shared();

    // The image `name` (its header read, its pixels decoding ahead on a worker where the target has them);
    // null when it cannot be had. A failed
    // name is remembered, so it logs once. The empty name is no image and logs nothing.
    std::shared_ptr<Image> get(std::string_view name);
    // Registers an image made in memory under its name (replacing any cached one).
    void put(std::shared_ptr<Image> image);
    // Forgets every image (for a new asset root, and for tests).
    void clear() { images_.clear(); }

private:
    std::map<std::string, std::shared_ptr<Image>, std::less<>> images_;
};

}  // namespace media
