// Header reads and lazy decoding (the PNG fast path, stb_image for every other form); files are found
// through the asset resolver.
#include "platform/media/Image.h"

#include <stb_image.h>

#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/media/PngDecoder.h"

namespace media {

namespace {

constexpr const char* kTag = "media";

bool readHeader(const std::vector<unsigned char>& bytes, int& w, int& h) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    int comp = 0;
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp) == 1 && w > 0 &&
           h > 0;
}

}  // namespace

Image::Image(std::string name, int width, int height, std::string denseName)
    : name_(std::move(name)), width_(width), height_(height), denseName_(std::move(denseName)) {}

std::string Image::denseVariantName(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + "@2x";
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

std::shared_ptr<Image> Image::open(const std::string& name) {
    const files::FileUtils& fs = files::FileUtils::shared();
    std::vector<unsigned char> bytes = fs.readBytes(name);
    if (bytes.empty()) {
        host::log(host::LogLevel::Warn, kTag, "image not found: " + name);
        return nullptr;
    }
    int w = 0, h = 0;
    if (!readHeader(bytes, w, h)) {
        host::log(host::LogLevel::Error, kTag, "not a readable image: " + name);
        return nullptr;
    }
    std::string dense = denseVariantName(name);
    if (!fs.exists(dense))
        dense = name;
    return std::make_shared<Image>(name, w, h, std::move(dense));
}

std::shared_ptr<Image> Image::fromPixels(std::string name, Pixels pixels) {
    auto image = std::make_shared<Image>(std::move(name), pixels.width, pixels.height, std::string());
    image->pixels_ = std::move(pixels);
    image->decoded_ = true;
    return image;
}

Image::Pixels Image::decode(const std::vector<unsigned char>& bytes) {
    Pixels pixels;
    const PngDecoder::Result fast = PngDecoder::decode(bytes.data(), bytes.size(), pixels);
    if (fast == PngDecoder::Result::Decoded || fast == PngDecoder::Result::Refused || bytes.empty() ||
        bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return pixels;
    int w = 0, h = 0, comp = 0;
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
    if (!data)
        return pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    bool opaque = true;
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4)
        opaque = opaque && pixels.rgba[i] == 255;
    pixels.opaque = opaque;
    return pixels;
}

const Image::Pixels& Image::pixels() const {
    if (decoded_)
        return pixels_;
    decoded_ = true;
    pixels_ = decode(files::FileUtils::shared().readBytes(denseName_));
    if (pixels_.empty())
        host::log(host::LogLevel::Error, kTag, "cannot decode image: " + denseName_);
    return pixels_;
}

float Image::density() const {
    if (!decoded_ || pixels_.empty() || width_ == 0)
        return 1.0f;
    return static_cast<float>(pixels_.width) / static_cast<float>(width_);
}

}  // namespace media
