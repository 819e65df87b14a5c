// Shelf packing and page uploads.
#include "platform/render/gl/GlyphAtlas.h"

#include <vector>

namespace render::gl {

namespace {
constexpr int kGap = 1;  // texels left empty around each glyph, so that bilinear reads see only zeros
}

// Reserves a box on the open shelf, or on a new one below it when the row is too narrow. With
// page.x at 0, a glyph 10 wide lands at x = 1 and moves page.x to 11, so the next starts at 12 and
// texel 11 stays empty. The row change is kept even when the height test then fails, and a closed
// shelf is not reopened.
bool GlyphAtlas::place(Page& page, int w, int h, int& x, int& y) {
    if (page.x + w + kGap > kPageSize) {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.x = 0;
    }
    if (page.shelfY + h + kGap > kPageSize)
        return false;
    x = page.x + kGap;
    y = page.shelfY + kGap;
    page.x += w + kGap;
    page.shelfHeight = std::max(page.shelfHeight, h + kGap);
    return true;
}

GlyphAtlas::Page& GlyphAtlas::newPage() {
    Page page;
    gl_.glGenTextures(1, &page.texture);
    gl_.glBindTexture(GL_TEXTURE_2D, page.texture);
    // The default minifying filter needs mipmaps, and without them the texture would be
    // incomplete.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Passing no data would leave the texels undefined, and the gaps must read as zero.
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kPageSize) * kPageSize);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     zeros.data());
    // The returned reference holds only until the next push_back; slots keep the texture id
    // instead.
    pages_.push_back(page);
    return pages_.back();
}

const GlyphAtlas::Slot* GlyphAtlas::slot(const std::shared_ptr<const media::Font::GlyphBitmap>& bitmap) {
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
        bitmap->coverage.size() < static_cast<std::size_t>(bitmap->width) * bitmap->height)
        return nullptr;
    auto it = slots_.find(bitmap.get());
    if (it != slots_.end())
        return &it->second.slot;
    const int w = bitmap->width, h = bitmap->height;
    // Tested before any shelf is touched: at most 1022 texels a side fit, which an empty page can
    // always take.
    if (w + 2 * kGap > kPageSize || h + 2 * kGap > kPageSize)
        return nullptr;
    int x = 0, y = 0;
    Page* page = nullptr;
    for (auto& p : pages_) {
        if (place(p, w, h, x, y)) {
            page = &p;
            break;
        }
    }
    if (page == nullptr) {
        if (static_cast<int>(pages_.size()) >= kMaxPages)
            return nullptr;
        page = &newPage();
        if (!place(*page, w, h, x, y))
            return nullptr;
    }
    gl_.glBindTexture(GL_TEXTURE_2D, page->texture);
    // Rows are tightly packed bytes; at the default alignment of 4, a width of 10 would be read
    // with a stride of 12.
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap->coverage.data());
    Kept kept{bitmap, Slot{page->texture, x, y, w, h}};
    // Map elements keep their address when the table grows, so the pointer lasts until reset(),
    // clear() or forget().
    return &slots_.emplace(bitmap.get(), std::move(kept)).first->second.slot;
}

void GlyphAtlas::reset() {
    // What was drawn from the pages has been sent; new glyphs overwrite the old ones. The gaps between
    // glyphs must read as zero again, so each page is cleared.
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kPageSize) * kPageSize);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto& page : pages_) {
        gl_.glBindTexture(GL_TEXTURE_2D, page.texture);
        gl_.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPageSize, kPageSize, GL_RED, GL_UNSIGNED_BYTE,
                            zeros.data());
        page.shelfY = page.shelfHeight = page.x = 0;
    }
    // Ends every Slot pointer handed out and drops the atlas's shared hold on the bitmaps.
    slots_.clear();
}

// Needs the context that owns the textures to be current, unless no pages are left, as after
// forget().
void GlyphAtlas::clear() {
    for (auto& page : pages_)
        gl_.glDeleteTextures(1, &page.texture);
    forget();
}

void GlyphAtlas::forget() {
    pages_.clear();
    slots_.clear();
}

}  // namespace render::gl
