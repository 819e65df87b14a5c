// Draws a draw list with OpenGL ES 3.0 / WebGL 2 (GLSL ES 3.00; desktop GL 3.3 core takes the same shaders
// under its own version line): image quads from textures kept across frames, colour quads, glyph runs from a
// glyph atlas, the clip stack as scissor rectangles. Every quad carries the projective map from its pixels
// to its texels as homogeneous texture coordinates, so turned and perspective quads are sampled exactly on
// the GPU. Colours, opacity and tints are those of the software renderer, premultiplied, composited
// "source over"; upright quads snap to whole pixels as the software renderer's do.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelMapping.h"
#include "platform/render/PixelRect.h"
#include "platform/render/PrepareBudget.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/GlyphAtlas.h"

namespace media {
class Image;
}

namespace render::gl {

class GlRenderer {
public:
    // Where a frame goes: a frame of `width` x `height` pixels whose top-left corner lies at (x, y) (pixels,
    // y down) of a surface of `surfaceWidth` x `surfaceHeight` (the window's drawable or `framebuffer`),
    // the rest of the surface cleared to `surround`.
    struct Target {
        int width = 0, height = 0;
        int x = 0, y = 0;
        int surfaceWidth = 0, surfaceHeight = 0;
        engine::Color4B surround{0, 0, 0, 255};
        GLuint framebuffer = 0;  // 0: the window's own
        // A frame that fills a surface of its size.
        static Target whole(int width, int height) { return {width, height, 0, 0, width, height}; }
    };

    explicit GlRenderer(const Api& gl);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the buffers in the current context; false (logged) when the context
    // cannot draw with them. `desktopCore` takes a desktop GL 3.3 core context.
    bool start(bool desktopCore = false);
    bool started() const { return program_ != 0; }
    // Clears the target and draws every item of `list`, world points mapped to frame pixels by `mapping`.
    void render(const engine::DrawList& list, const PixelMapping& mapping, const Target& target,
                engine::Color4B background = {0, 0, 0, 255});
    // Composites `color` (straight alpha) over the box `box` of frame pixels of `target`, after render().
    void fill(const Target& target, const PixelRect& box, engine::Color4B color);
    // Uploads ahead the textures and glyphs a later render() of `list` will ask for, spending at most
    // `budget` pixels; draws nothing and waits for no picture still decoding (where no worker decodes
    // pictures ahead, it decodes them itself within the budget). True when all is ready.
    bool prepare(const engine::DrawList& list, const PixelMapping& mapping, long long budget);
    // Reads the frame of `target` back into `out` (rows top to bottom); false when it cannot.
    bool read(const Target& target, Framebuffer& out);
    // The context and everything in it are gone (a lost WebGL context): every object is forgotten, and
    // start() must be called again in the new one.
    void contextLost();
    GlTextureCache& textures() { return textures_; }

private:
    using Quad = std::array<engine::Vec2, 4>;
    enum Kind { kImage = 0, kColor = 1, kCoverage = 2 };

    // In a prepare() walk: decodes `image` now where no worker decodes pictures ahead; true when its
    // texture may be uploaded in the same walk.
    bool decodeAhead(const media::Image& image);
    void draw(const engine::ImageQuad& q);
    void draw(const engine::ColorQuad& q);
    void draw(const engine::GlyphRun& run);
    void draw(const engine::ClipPush& c);
    void draw(const engine::ClipPop&);
    // Texels [u0, u1) x [v0, v1) of a texture (of `kind`, `width` x `height`) onto the pixel quad `pc`.
    void drawTexture(GLuint texture, Kind kind, int width, int height, double u0, double v0, double u1,
                     double v1, Quad pc, const float color[4]);
    void add(Kind kind, GLuint texture, const Quad& pc, const std::array<float, 9>& map,
             const float bounds[4], const float color[4]);
    // A quad of one straight-alpha colour, premultiplied.
    void addColor(const Quad& pc, engine::Color4B color);
    void flush();
    void applyClip();
    // Binds what drawing into `target` needs; false when nothing can be drawn.
    bool begin(const Target& target);
    Quad toPixels(const Quad& world) const;

    const Api& gl_;
    bool desktopCore_ = false;
    GLuint program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0;
    GLint frameUniform_ = -1;
    GlTextureCache textures_;
    GlyphAtlas atlas_;
    std::vector<float> batch_;
    GLuint batchImage_ = 0, batchAtlas_ = 0;
    std::vector<PixelRect> clips_;
    Target target_;
    PixelMapping mapping_;
    PrepareBudget* preparing_ = nullptr;
};

}  // namespace render::gl
