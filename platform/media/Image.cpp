// Header reads and lazy decoding (the PNG fast path, stb_image for every other form); files are found
// through the asset resolver.
#include "platform/media/Image.h"

#include <stb_image.h>

#include <fstream>

#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/media/DecodeQueue.h"
#include "platform/media/PngDecoder.h"

namespace media {

namespace {

// Opens an image by reading its size from the nominal file and leaves the pixels for later, to be
// decoded from the denser file when there is one. Decoding runs either on a worker through
// decodeAhead() or on the thread that calls pixels(), and both end in decodeFile() and decode().
// The state in decode_, guarded by decodeMutex_, settles which of them does the work. Once
// pixels() has set decoded_, readers skip the mutex, so pixels_ must not change after that.
constexpr const char* kTag = "media";

bool readHeader(const std::vector<unsigned char>& bytes, int& w, int& h) {
    // stb_image takes the length as an int, so a larger buffer is turned away before the cast
    // could cut it short.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    int comp = 0;
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp) == 1 && w > 0 &&
           h > 0;
}

}  // namespace

Image::Image(std::string name, int width, int height, std::string denseName, std::string densePath)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      denseName_(std::move(denseName)),
      densePath_(std::move(densePath)) {}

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
    std::string densePath = fs.fullPathFor(dense);
    // Without a denser file the pixels come from the nominal one, and density() then works out as
    // 1.
    if (densePath.empty()) {
        dense = name;
        densePath = fs.fullPathFor(name);
    }
    return std::make_shared<Image>(name, w, h, std::move(dense), std::move(densePath));
}

std::shared_ptr<Image> Image::fromPixels(std::string name, Pixels pixels) {
    auto image = std::make_shared<Image>(std::move(name), pixels.width, pixels.height, std::string());
    image->pixels_ = std::move(pixels);
    // With decoded_ set and no dense path, pixels() returns at once and decodeAhead() has nothing
    // to start.
    image->decoded_ = true;
    image->decode_ = Decode::Done;
    return image;
}

Image::Pixels Image::decode(const std::vector<unsigned char>& bytes) {
    Pixels pixels;
    const PngDecoder::Result fast = PngDecoder::decode(bytes.data(), bytes.size(), pixels);
    // Refused has to stop here, because stb_image must not see such a file; Broken and Unsupported
    // go on to it.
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
    // Four channels were requested, so the data is RGBA whatever comp says. Widening w first keeps
    // the product out of int arithmetic.
    pixels.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    bool opaque = true;
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4)
        opaque = opaque && pixels.rgba[i] == 255;
    pixels.opaque = opaque;
    return pixels;
}

bool Image::decodeFile(const std::string& path, Pixels& out) {
    std::vector<unsigned char> bytes;
    // Opening at the end makes tellg() give the file size; a failed or short read leaves no bytes,
    // which decode() turns into empty pixels.
    if (std::ifstream in{path, std::ios::binary | std::ios::ate}) {
        const std::streamoff size = in.tellg();
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
                bytes.clear();
        }
    }
    out = decode(bytes);
    return !out.empty();
}

void Image::decodeAhead() {
    {
        std::lock_guard lock(decodeMutex_);
        if (decode_ != Decode::NotStarted || densePath_.empty())
            return;
        decode_ = Decode::Queued;
    }
    // The job holds only a weak reference, so a queued decode does not keep a dropped image alive.
    // It needs the image to be owned by a shared_ptr, or the lock in the job yields null.
    std::weak_ptr<const Image> weak = weak_from_this();
    const bool queued = DecodeQueue::shared().submit([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        {
            std::lock_guard lock(self->decodeMutex_);
            if (self->decode_ != Decode::Queued)
                return;  // the main thread took it over
            self->decode_ = Decode::Running;
        }
        // The slow decode runs without the mutex, so pixelsReady() can answer meanwhile; the lock
        // is taken again just to publish the result.
        Pixels decoded;
        const bool ok = decodeFile(self->densePath_, decoded);
        std::lock_guard lock(self->decodeMutex_);
        self->pixels_ = std::move(decoded);
        self->decodeFailed_ = !ok;
        self->decode_ = Decode::Done;
        self->decodeDone_.notify_all();
    });
    if (!queued) {
        std::lock_guard lock(decodeMutex_);
        // Otherwise the state would stay Queued with no job behind it, and a later decodeAhead()
        // would return without trying again.
        decode_ = Decode::NotStarted;
    }
}

bool Image::pixelsReady() const {
    if (decoded_.load(std::memory_order_acquire))
        return true;
    std::lock_guard lock(decodeMutex_);
    // A worker sets Done but not decoded_, so a finished decode that pixels() has not yet
    // collected is seen only here.
    return decode_ == Decode::Done;
}

const Image::Pixels& Image::pixels() const {
    if (decoded_.load(std::memory_order_acquire))
        return pixels_;
    std::unique_lock lock(decodeMutex_);
    // A job still queued is taken over instead of waited for. Running is set before unlocking, so
    // the worker finds the state changed and drops its job.
    if (decode_ == Decode::NotStarted || decode_ == Decode::Queued) {
        decode_ = Decode::Running;
        lock.unlock();
        Pixels decoded;
        const bool ok = !densePath_.empty() && decodeFile(densePath_, decoded);
        lock.lock();
        pixels_ = std::move(decoded);
        decodeFailed_ = !ok;
        decode_ = Decode::Done;
    } else {
        decodeDone_.wait(lock, [this] { return decode_ == Decode::Done; });
    }
    // Whoever decoded, the failure is told here, on the thread that draws.
    if (decodeFailed_)
        host::log(host::LogLevel::Error, kTag, "cannot decode image: " + denseName_);
    // The release store pairs with the acquire loads above, so a thread that sees true also sees
    // the finished pixels_. Later calls return early, which also keeps the failure from being
    // logged on each draw.
    decoded_.store(true, std::memory_order_release);
    return pixels_;
}

float Image::density() const {
    if (!decoded_ || pixels_.empty() || width_ == 0)
        return 1.0f;
    // A nominal width of 100 with a decoded width of 200 gives 2.
    return static_cast<float>(pixels_.width) / static_cast<float>(width_);
}

}  // namespace media
