// Image lookups by name with a remembered miss.
#include "platform/media/ImageCache.h"

namespace media {

ImageCache& ImageCache::shared() {
    static ImageCache cache;
    return cache;
}

std::shared_ptr<Image> ImageCache::get(std::string_view name) {
    if (name.empty())
        return nullptr;
    auto it = images_.find(name);
    if (it != images_.end())
        return it->second;
    std::string key(name);
    std::shared_ptr<Image> image = Image::open(key);
    // A picture is opened when something that will show it is built: its pixels start decoding now.
    if (image)
        image->decodeAhead();
    images_.emplace(std::move(key), image);
    return image;
}

void ImageCache::put(std::shared_ptr<Image> image) {
    if (!image)
        return;
    images_[image->name()] = std::move(image);
}

}  // namespace media
