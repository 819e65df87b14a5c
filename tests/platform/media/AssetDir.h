// A fresh asset root for one test: files and PNG images written into it, the resolver and the media caches
// pointed at it, and everything forgotten afterwards. Fonts come from the build's assets when it has them.
#pragma once

#include <stdlib.h>

#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "platform/media/FontCache.h"
#include "platform/media/ImageCache.h"

namespace testing_support {

class AssetDir {
public:
    AssetDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-media-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        files::FileUtils::shared().setAssetRoot(path_);
        media::ImageCache::shared().clear();
        media::FontCache::shared().clear();
    }
    ~AssetDir() {
        media::ImageCache::shared().clear();
        media::FontCache::shared().clear();
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    AssetDir(const AssetDir&) = delete;
    AssetDir& operator=(const AssetDir&) = delete;

    const std::string& path() const { return path_; }

    // Writes `bytes` as the asset `name` (folders created as needed).
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path file = std::filesystem::path(path_) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Writes a w x h PNG of one colour as the asset `name`.
    void writePng(const std::string& name, int w, int h, std::uint32_t rgba) const {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
            pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
            pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
            pixels[i + 3] = static_cast<std::uint8_t>(rgba);
        }
        std::string out;
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
            },
            &out, w, h, 4, pixels.data(), w * 4);
        write(name, out);
    }
    // Copies the build's font asset `name` ("fonts/system.otf") into this root; false when the build has
    // none (the caller skips).
    bool copyBuildFont(const std::string& name) const {
        std::filesystem::path from = std::filesystem::path(LUMORA_ASSETS_DIR) / name;
        std::filesystem::path to = std::filesystem::path(path_) / name;
        std::error_code error;
        std::filesystem::create_directories(to.parent_path(), error);
        std::filesystem::create_symlink(from, to, error);
        return std::filesystem::exists(from);
    }

private:
    std::string path_;
};

}  // namespace testing_support
