// Uploads, mipmaps and release by last use.
#include "platform/render/gl/GlTextureCache.h"

#include "platform/host/Log.h"
#include "platform/media/Image.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

namespace render::gl {

// Keeps a GPU texture per picture, found by the address of its media::Image, so that repeated
// draws upload nothing. An entry is remade when the pixel data, name or size differ from those
// uploaded, since another picture may come to live at the same address. Each use stamps the entry
// with the current frame, and endFrame() goes by these stamps when the total passes the budget.
// Null means that the pixels are missing, incomplete or too large for the GPU. The returned entry
// belongs to the cache and must not be held past the frame.
GlTextureCache::Entry* GlTextureCache::image(const media::Image& image) {
    const media::Image::Pixels& px = image.pixels();
    if (px.empty() || px.width <= 0 || px.height <= 0 ||
        px.rgba.size() < static_cast<std::size_t>(px.width) * px.height * 4)
        return nullptr;
    auto it = images_.find(&image);
    if (it != images_.end() && (it->second.data != px.rgba.data() || it->second.name != image.name() ||
                                it->second.entry.width != px.width || it->second.entry.height != px.height)) {
        gl_.glDeleteTextures(1, &it->second.entry.id);
        images_.erase(it);
        it = images_.end();
    }
    if (it == images_.end()) {
        if (px.width > maxSize_ || px.height > maxSize_) {
            host::log(host::LogLevel::Warn, "render",
                      "the picture '" + image.name() + "' is larger than the GPU's textures: not drawn");
            return nullptr;
        }
        Kept kept{image.name(), px.rgba.data(), {}, frame_};
        kept.entry.width = px.width;
        kept.entry.height = px.height;
        gl_.glGenTextures(1, &kept.entry.id);
        gl_.glBindTexture(GL_TEXTURE_2D, kept.entry.id);
        // GL's default minifying filter expects mipmaps, and a texture without them would count as
        // incomplete; linear works with the single level uploaded here.
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // At full alpha straight and premultiplied texels are the same, so the conversion and its
        // copy are spared.
        if (px.opaque) {
            gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.width, px.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             px.rgba.data());
        } else {
            // The same premultiplied texels the software renderer samples.
            Texture t = Texture::fromStraight(px.width, px.height, px.rgba.data());
            gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.width, px.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             t.row(0));
        }
        it = images_.emplace(&image, std::move(kept)).first;
    }
    it->second.lastUse = frame_;
    return &it->second.entry;
}

// Leaves lastUse alone, so asking does not keep a texture alive.
bool GlTextureCache::hasImage(const media::Image& image) const {
    auto it = images_.find(&image);
    return it != images_.end() && it->second.data == image.pixels().rgba.data();
}

void GlTextureCache::mipmap(Entry& entry) {
    if (entry.mipmapped)
        return;
    // The flag lives in the entry, so a picture uploaded anew starts without mipmaps and gets them
    // again on demand.
    entry.mipmapped = true;
    gl_.glBindTexture(GL_TEXTURE_2D, entry.id);
    gl_.glGenerateMipmap(GL_TEXTURE_2D);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

void GlTextureCache::endFrame() {
    if (bytes() > TextureCache::kBudgetBytes) {
        for (auto it = images_.begin(); it != images_.end();) {
            // In frame 7 a texture last used in frame 6 goes and one used in frame 7 stays, even
            // if the total remains over budget. Those uploaded by prepare() since the last frame
            // already carry the current number and stay too.
            if (it->second.lastUse < frame_) {
                gl_.glDeleteTextures(1, &it->second.entry.id);
                it = images_.erase(it);
            } else {
                ++it;
            }
        }
    }
    ++frame_;
}

std::size_t GlTextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [image, kept] : images_) {
        std::size_t level = static_cast<std::size_t>(kept.entry.width) * kept.entry.height * 4;
        // The smaller levels add a quarter, a sixteenth and so on, about a third in all: 1024 x
        // 1024 takes 4194304 bytes, or 5592405 with mipmaps.
        total += kept.entry.mipmapped ? level * 4 / 3 : level;
    }
    return total;
}

// Makes delete calls, so the context must be current; a lost one is handled by forget().
void GlTextureCache::clear() {
    for (auto& [image, kept] : images_)
        gl_.glDeleteTextures(1, &kept.entry.id);
    images_.clear();
}

}  // namespace render::gl
