// What the GPU renderer keeps on the GPU, checked through a stand-in GL that records uploads and deletions:
// pictures are uploaded once and kept across frames, released by the texture cache's budget rule only when a
// frame did not use them, uploaded again when an image's pixels change or the context was lost; glyphs are
// packed once each without overlapping, and a full atlas refuses until it is reset.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/media/Image.h"
#include "platform/render/TextureCache.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/GlyphAtlas.h"

namespace {

struct Recorded {
    int uploads = 0;     // whole-texture uploads
    int subUploads = 0;  // glyph uploads
    std::set<GLuint> alive;
    GLuint next = 1;
};
Recorded rec;

render::gl::Api fakeGl() {
    render::gl::Api gl;
    gl.glGenTextures = [](GLsizei n, GLuint* ids) {
        for (GLsizei i = 0; i < n; ++i) {
            ids[i] = rec.next++;
            rec.alive.insert(ids[i]);
        }
    };
    gl.glDeleteTextures = [](GLsizei n, const GLuint* ids) {
        for (GLsizei i = 0; i < n; ++i)
            rec.alive.erase(ids[i]);
    };
    gl.glBindTexture = [](GLenum, GLuint) {};
    gl.glTexParameteri = [](GLenum, GLenum, GLint) {};
    gl.glPixelStorei = [](GLenum, GLint) {};
    gl.glGenerateMipmap = [](GLenum) {};
    gl.glTexImage2D = [](GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) {
        ++rec.uploads;
    };
    gl.glTexSubImage2D = [](GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) {
        ++rec.subUploads;
    };
    return gl;
}

std::shared_ptr<media::Image> picture(const std::string& name, int side) {
    media::Image::Pixels px;
    px.width = px.height = side;
    px.rgba.assign(static_cast<std::size_t>(side) * side * 4, 255);
    px.opaque = true;
    return media::Image::fromPixels(name, std::move(px));
}

std::shared_ptr<media::Font::GlyphBitmap> glyph(int w, int h) {
    auto g = std::make_shared<media::Font::GlyphBitmap>();
    g->width = w;
    g->height = h;
    g->coverage.assign(static_cast<std::size_t>(w) * h, 200);
    return g;
}

class GlBookkeeping : public ::testing::Test {
protected:
    void SetUp() override { rec = Recorded{}; }
    render::gl::Api gl = fakeGl();
};

}  // namespace

TEST_F(GlBookkeeping, PicturesAreUploadedOnceAndReleasedOnlyWhenUnusedOverBudget) {
    render::gl::GlTextureCache cache(gl);
    // Three pictures of 36 MB each pass the 96 MB budget together.
    static_assert(3 * 3000 * 3000 * 4 > render::TextureCache::kBudgetBytes);
    auto a = picture("a", 3000), b = picture("b", 3000), c = picture("c", 3000);
    cache.setMaxSize(4096);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_NE(cache.image(*a), nullptr);
        ASSERT_NE(cache.image(*b), nullptr);
        cache.endFrame();
    }
    EXPECT_EQ(rec.uploads, 2) << "kept across frames";
    ASSERT_NE(cache.image(*c), nullptr);
    cache.image(*a);
    cache.endFrame();  // over budget: b went unused this frame
    EXPECT_EQ(rec.alive.size(), 2u);
    EXPECT_TRUE(cache.hasImage(*a));
    EXPECT_FALSE(cache.hasImage(*b));
    EXPECT_TRUE(cache.hasImage(*c));
    cache.image(*b);
    EXPECT_EQ(rec.uploads, 4) << "a released picture is uploaded again when it is drawn again";
}

TEST_F(GlBookkeeping, ChangedPixelsAndALostContextMakeAFreshUpload) {
    render::gl::GlTextureCache cache(gl);
    auto image = picture("card", 8);
    auto* first = cache.image(*image);
    ASSERT_NE(first, nullptr);
    const GLuint id = first->id;
    EXPECT_EQ(cache.image(*image)->id, id);
    cache.forget();  // the context is gone: its textures are not deleted through it
    EXPECT_TRUE(rec.alive.count(id));
    EXPECT_FALSE(cache.hasImage(*image));
    EXPECT_NE(cache.image(*image)->id, id);
    EXPECT_EQ(rec.uploads, 2);

    auto big = picture("too big", 64);
    cache.setMaxSize(32);
    EXPECT_EQ(cache.image(*big), nullptr) << "larger than the GPU takes: not drawn";
}

TEST_F(GlBookkeeping, GlyphsArePackedOnceWithoutOverlapUntilTheAtlasIsFull) {
    render::gl::GlyphAtlas atlas(gl);
    std::vector<std::shared_ptr<media::Font::GlyphBitmap>> glyphs;
    std::vector<render::gl::GlyphAtlas::Slot> slots;
    // 100 x 100 glyphs, each with a texel of gap: ten to a shelf, ten shelves to a page, four pages.
    const int perSide = (render::gl::GlyphAtlas::kPageSize - 1) / 101;
    const int capacity = perSide * perSide * render::gl::GlyphAtlas::kMaxPages;
    for (int i = 0; i < capacity; ++i) {
        glyphs.push_back(glyph(100, 100));
        const auto* slot = atlas.slot(glyphs.back());
        ASSERT_NE(slot, nullptr) << "glyph " << i;
        slots.push_back(*slot);
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            const auto &p = slots[i], &q = slots[j];
            const bool apart = p.texture != q.texture || p.x + p.width < q.x || q.x + q.width < p.x ||
                               p.y + p.height < q.y || q.y + q.height < p.y;
            ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap or touch";
        }
    EXPECT_EQ(rec.subUploads, capacity);
    EXPECT_EQ(atlas.slot(glyphs.front())->x, slots.front().x) << "found again, not packed again";
    EXPECT_EQ(rec.subUploads, capacity);

    auto extra = glyph(100, 100);
    EXPECT_EQ(atlas.slot(extra), nullptr) << "every page is full";
    EXPECT_EQ(atlas.slot(glyph(2000, 10)), nullptr) << "wider than a page";
    atlas.reset();
    EXPECT_FALSE(atlas.has(glyphs.front().get()));
    EXPECT_NE(atlas.slot(extra), nullptr) << "room again after a reset";
    EXPECT_EQ(rec.alive.size(), static_cast<std::size_t>(render::gl::GlyphAtlas::kMaxPages));
}
