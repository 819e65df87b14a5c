// The GPU's copies of pictures: each image's densest variant uploaded once, premultiplied, as one texture
// kept across frames, with mipmaps made the first time it is drawn well under its texel size. Unused
// textures are released by the software texture cache's rule: once the bytes held pass its budget, what the
// frame did not use goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/gl/GlApi.h"

namespace media {
class Image;
}

namespace render::gl {

class GlTextureCache {
public:
    struct Entry {
        GLuint id = 0;
        int width = 0, height = 0;
        bool mipmapped = false;
    };

    explicit GlTextureCache(const Api& gl) : gl_(gl) {}
    ~GlTextureCache() { clear(); }
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture of `image`, uploaded now when it has none yet (or its pixels changed), marked used; null
    // when the image has no pixels or is larger than the GPU takes.
    Entry* image(const media::Image& image);
    // True when `image` has its texture already (so image() uploads nothing).
    bool hasImage(const media::Image& image) const;
    // Makes the mipmaps of `entry` (once), for a draw well below its texel size.
    void mipmap(Entry& entry);
    // Ends a frame: drops the textures this frame did not use when over budget.
    void endFrame();
    std::size_t bytes() const;
    // Deletes every texture.
    void clear();
    // Forgets every texture without deleting it: the context that held them is gone.
    void forget() { images_.clear(); }
    // The largest side the GPU takes (set once the context is known).
    void setMaxSize(int size) { maxSize_ = size; }

private:
    struct Kept {
        std::string name;
        const void* data = nullptr;  // the decoded pixels it was made from, to notice a different image
        Entry entry;
        std::uint64_t lastUse = 0;
    };

    const Api& gl_;
    std::unordered_map<const media::Image*, Kept> images_;
    std::uint64_t frame_ = 1;
    int maxSize_ = 2048;
};

}  // namespace render::gl
