// Glyph coverage on the GPU: rasterised glyphs packed in shelves onto a few single-channel pages, each
// uploaded once and found again by its bitmap. When every page is full the atlas starts over empty.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/media/Font.h"
#include "platform/render/gl/GlApi.h"

namespace render::gl {

class GlyphAtlas {
public:
    // Where a glyph lies: its page's texture and its box of texels there.
    struct Slot {
        GLuint texture = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;

    explicit GlyphAtlas(const Api& gl) : gl_(gl) {}
    ~GlyphAtlas() { clear(); }
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The slot of `bitmap`, uploaded now when it is not in the atlas; null when it does not fit (too big,
    // or every page full: the caller may draw what it batched, reset() and ask again) or has no pixels.
    const Slot* slot(const std::shared_ptr<const media::Font::GlyphBitmap>& bitmap);
    bool has(const media::Font::GlyphBitmap* bitmap) const { return slots_.count(bitmap) != 0; }
    // Empties every page (their textures stay, to be written over).
    void reset();
    // Deletes the pages.
    void clear();
    // Forgets the pages without deleting them: the context that held them is gone.
    void forget();

private:
    struct Page {
        GLuint texture = 0;
        int shelfY = 0, shelfHeight = 0, x = 0;  // the open shelf
    };
    struct Kept {
        std::shared_ptr<const media::Font::GlyphBitmap> bitmap;  // keeps the key's address taken
        Slot slot;
    };
    bool place(Page& page, int w, int h, int& x, int& y);
    Page& newPage();

    const Api& gl_;
    std::vector<Page> pages_;
    std::unordered_map<const media::Font::GlyphBitmap*, Kept> slots_;
};

}  // namespace render::gl
