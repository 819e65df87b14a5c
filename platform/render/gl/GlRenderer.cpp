// The draw-list walk on the GPU: quads batched by texture into one vertex buffer, drawn when the texture or
// the clip changes, with one shader for pictures, colours and glyph coverage.
#include "platform/render/gl/GlRenderer.h"

#include <cmath>
#include <string>

#include "platform/host/Log.h"
#include "platform/media/DecodeQueue.h"
#include "platform/media/Image.h"
#include "platform/media/TextLayout.h"
#include "platform/render/Blend.h"
#include "platform/render/GlyphRaster.h"
#include "platform/render/ProjectiveMap.h"
#include "platform/render/QuadRasterizer.h"
#include "platform/render/Texture.h"

namespace render::gl {

namespace {

// Turns a draw list into batched GL draw calls. start() builds the program and buffers, and
// render() binds them through begin(), clears, then walks the items through the draw() overloads.
// These map corners to frame pixels and hand quads to add(), which appends vertices to batch_
// until flush() sends them in list order. Texture and scissor are state of the whole draw call, so
// a change of either has to come after a flush. prepare() runs the same walk with preparing_ set,
// which turns drawing into uploading within a budget.
constexpr int kFloatsPerVertex = 14;  // position 2, texel point 3, texel bounds 4, colour 4, kind 1
// A full batch holds 4096 * 4 = 16384 vertices, so the highest index is 16383 and fits 16 bits.
constexpr int kMaxQuads = 4096;       // per draw call (the indices are 16-bit)
constexpr double kMipmapBelow = 2.8;  // texels per pixel

// Pixels are placed in the frame (y down) and turned into clip space here; the texel point is the
// homogeneous image of the pixel under the quad's projective map, interpolated linearly across the screen
// (every w is 1) and divided per fragment.
const char* kVertexShader = R"(
precision highp float;
uniform vec2 u_frame;
in vec2 a_position;
in vec3 a_texel;
in vec4 a_bounds;
in vec4 a_color;
in float a_kind;
out vec3 v_texel;
flat out vec4 v_bounds;
flat out vec4 v_color;
flat out int v_kind;
void main() {
    v_texel = a_texel;
    v_bounds = a_bounds;
    v_color = a_color;
    v_kind = int(a_kind + 0.5);
    gl_Position = vec4(a_position.x * 2.0 / u_frame.x - 1.0, 1.0 - a_position.y * 2.0 / u_frame.y, 0.0, 1.0);
}
)";

// Samples are clamped to the texel centres of the source box, so that a frame of a sprite sheet never reads
// its neighbours, exactly as the software sampler clamps. Pictures are sampled a level sharper than the
// GPU would choose (the bias of -1): up to 2.8 texels a pixel they read their full size bilinearly, as the
// software renderer does at every size, and only further down a mipmap.
const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D u_image;
uniform sampler2D u_atlas;
in vec3 v_texel;
flat in vec4 v_bounds;
flat in vec4 v_color;
flat in int v_kind;
out vec4 o_color;
void main() {
    if (v_kind == 1) {
        o_color = v_color;
        return;
    }
    vec2 t = clamp(v_texel.xy / v_texel.z, v_bounds.xy + 0.5, v_bounds.zw + 0.5);
    if (v_kind == 0)
        o_color = texture(u_image, t / vec2(textureSize(u_image, 0)), -1.0) * v_color;
    else
        o_color = texture(u_atlas, t / vec2(textureSize(u_atlas, 0))).r * v_color;
}
)";

void colorOf(Blend::Modulation m, float out[4]) {
    out[0] = m.r / 255.0f;
    out[1] = m.g / 255.0f;
    out[2] = m.b / 255.0f;
    out[3] = m.a / 255.0f;
}

// Returns 0 when compilation fails, after logging the driver's message and deleting the shader.
// The caller owns a nonzero result.
GLuint compile(const Api& gl, GLenum kind, const std::string& source) {
    GLuint shader = gl.glCreateShader(kind);
    const char* text = source.c_str();
    gl.glShaderSource(shader, 1, &text, nullptr);
    gl.glCompileShader(shader);
    GLint ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        host::log(host::LogLevel::Error, "render", std::string("GPU shader does not compile: ") + log);
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlRenderer::GlRenderer(const Api& gl) : gl_(gl), textures_(gl), atlas_(gl) {}

GlRenderer::~GlRenderer() {
    // After contextLost() or a failed start() program_ is 0, and no delete call is made for names
    // that belong to no living context. Otherwise the context must still be current here.
    if (program_ == 0)
        return;
    gl_.glDeleteProgram(program_);
    gl_.glDeleteBuffers(1, &vertices_);
    gl_.glDeleteBuffers(1, &indices_);
    gl_.glDeleteVertexArrays(1, &vao_);
}

bool GlRenderer::start(bool desktopCore) {
    desktopCore_ = desktopCore;
    // GLSL wants the version line before anything else, so it is put in front of the shared source
    // instead of being written in it.
    const std::string version = desktopCore ? "#version 330 core\n" : "#version 300 es\n";
    GLuint vs = compile(gl_, GL_VERTEX_SHADER, version + kVertexShader);
    GLuint fs = compile(gl_, GL_FRAGMENT_SHADER, version + kFragmentShader);
    // Either shader may have compiled alone; the one that did is deleted before giving up.
    if (vs == 0 || fs == 0) {
        if (vs != 0)
            gl_.glDeleteShader(vs);
        if (fs != 0)
            gl_.glDeleteShader(fs);
        return false;
    }
    GLuint program = gl_.glCreateProgram();
    gl_.glAttachShader(program, vs);
    gl_.glAttachShader(program, fs);
    const char* names[] = {"a_position", "a_texel", "a_bounds", "a_color", "a_kind"};
    // Locations are fixed before linking, since they take effect only at link time. The order of
    // the names must match sizes[] below and the vertex layout in add().
    for (GLuint i = 0; i < 5; ++i)
        gl_.glBindAttribLocation(program, i, names[i]);
    gl_.glLinkProgram(program);
    // The linked program no longer needs the shader objects: GL only marks attached ones and frees
    // them together with the program.
    gl_.glDeleteShader(vs);
    gl_.glDeleteShader(fs);
    GLint ok = 0;
    gl_.glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl_.glGetProgramInfoLog(program, sizeof log, nullptr, log);
        host::log(host::LogLevel::Error, "render", std::string("GPU shaders do not link: ") + log);
        gl_.glDeleteProgram(program);
        return false;
    }
    // Set only once linking has succeeded, because a nonzero program_ is what started(), begin(),
    // prepare() and read() take as ready.
    program_ = program;
    gl_.glUseProgram(program_);
    frameUniform_ = gl_.glGetUniformLocation(program_, "u_frame");
    // Image textures sit on unit 0 and the glyph atlas on unit 1, the units flush() binds them to.
    gl_.glUniform1i(gl_.glGetUniformLocation(program_, "u_image"), 0);
    gl_.glUniform1i(gl_.glGetUniformLocation(program_, "u_atlas"), 1);

    gl_.glGenVertexArrays(1, &vao_);
    gl_.glBindVertexArray(vao_);
    gl_.glGenBuffers(1, &vertices_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so vertices_ has to
    // be bound before the loop below.
    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[] = {2, 3, 4, 4, 1};
    std::size_t offset = 0;
    // The offsets run 0, 2, 5, 9, 13 floats, that is bytes 0, 8, 20, 36 and 52 of a 56-byte
    // vertex. A new vertex field needs its size here, a name above, a larger kFloatsPerVertex and
    // a value in add().
    for (GLuint i = 0; i < 5; ++i) {
        gl_.glEnableVertexAttribArray(i);
        gl_.glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[i]);
    }
    std::vector<std::uint16_t> index(static_cast<std::size_t>(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        const auto v = static_cast<std::uint16_t>(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2: quad 0 gives 0 1 2, 0 2 3
        // and quad 1 gives 4 5 6, 4 6 7.
        const std::uint16_t six[] = {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2),
                                     v, static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 3)};
        std::copy(six, six + 6, index.begin() + q * 6);
    }
    gl_.glGenBuffers(1, &indices_);
    // The element buffer binding belongs to the bound vertex array, so it is made before the array
    // is unbound, and begin() need not repeat it.
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * 2), index.data(),
                     GL_STATIC_DRAW);
    gl_.glBindVertexArray(0);
    GLint maxSize = 0;
    gl_.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // 2048 is the least an OpenGL ES 3.0 context must support, taken when the query gives nothing.
    textures_.setMaxSize(maxSize > 0 ? maxSize : 2048);
    return true;
}

void GlRenderer::contextLost() {
    textures_.forget();
    atlas_.forget();
    // The names are zeroed without delete calls, since their objects went with the context and a
    // new context may hand out the same numbers.
    program_ = vao_ = vertices_ = indices_ = 0;
    // Quads still batched refer to textures of the old context and are dropped, not drawn.
    batch_.clear();
    batchImage_ = batchAtlas_ = 0;
}

GlRenderer::Quad GlRenderer::toPixels(const Quad& world) const {
    Quad q;
    for (int i = 0; i < 4; ++i)
        q[i] = mapping_.toPixel(world[i]);
    return q;
}

bool GlRenderer::begin(const Target& target) {
    if (program_ == 0 || target.width <= 0 || target.height <= 0)
        return false;
    target_ = target;
    // The bottom of the clip stack is the whole frame. It is never popped, so clips_.back() is
    // valid throughout the walk.
    clips_.assign(1, PixelRect{0, 0, target.width, target.height});
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl_.glUseProgram(program_);
    gl_.glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array's state, and flush() uploads into
    // whatever is bound here.
    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl_.glDisable(GL_DEPTH_TEST);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glEnable(GL_SCISSOR_TEST);
    // GL counts y from the bottom of the surface. A frame 450 high at y = 50 of a surface 600 high
    // starts at 600 - 50 - 450 = 100.
    gl_.glViewport(target.x, target.surfaceHeight - target.y - target.height, target.width, target.height);
    gl_.glUniform2f(frameUniform_, static_cast<float>(target.width), static_cast<float>(target.height));
    gl_.glEnable(GL_BLEND);
    // Colours reach the blender already multiplied by their alpha, so the source factor is one;
    // using the source alpha would darken translucent edges twice.
    gl_.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

void GlRenderer::render(const engine::DrawList& list, const PixelMapping& mapping, const Target& target,
                        engine::Color4B background) {
    if (!begin(target))
        return;
    mapping_ = mapping;
    // True when the frame leaves part of the surface uncovered or is shifted, such as 800 x 450 at
    // y = 75 in 800 x 600.
    const bool surrounded = target.x != 0 || target.y != 0 || target.width != target.surfaceWidth ||
                            target.height != target.surfaceHeight;
    if (surrounded) {
        // The scissor test limits glClear as well, so it is opened to the whole surface for the
        // surround and narrowed to the frame by applyClip() afterwards.
        gl_.glScissor(0, 0, target.surfaceWidth, target.surfaceHeight);
        gl_.glClearColor(target.surround.r / 255.0f, target.surround.g / 255.0f, target.surround.b / 255.0f,
                         1.0f);
        gl_.glClear(GL_COLOR_BUFFER_BIT);
    }
    applyClip();
    // A clear does not blend: the background replaces the pixels, and so must be premultiplied
    // like everything else in the target.
    std::uint32_t bg = Blend::premultiply(background);
    gl_.glClearColor(Blend::channel(bg, 0) / 255.0f, Blend::channel(bg, 1) / 255.0f,
                     Blend::channel(bg, 2) / 255.0f, Blend::channel(bg, 3) / 255.0f);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
    for (const auto& item : list.items())
        std::visit([this](const auto& it) { draw(it); }, item);
    // The last batch is still pending after the walk, and has to be drawn before the scissor and
    // vertex array are let go.
    flush();
    // Pushes left without a pop end with the frame, because begin() starts the stack anew.
    if (clips_.size() != 1)
        host::log(host::LogLevel::Warn, "render", "clip pushes and pops do not match in the frame");
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glBindVertexArray(0);
    // Comes after the last draw, since it may delete textures that this frame did not use.
    textures_.endFrame();
}

// Clears nothing and runs under the full frame clip set by begin(), so it adds to what the target
// already shows. The box is in frame pixels and bypasses mapping_.
void GlRenderer::fill(const Target& target, const PixelRect& box, engine::Color4B color) {
    if (!begin(target))
        return;
    applyClip();
    const auto x0 = static_cast<float>(box.x0), x1 = static_cast<float>(box.x1);
    const auto y0 = static_cast<float>(box.y0), y1 = static_cast<float>(box.y1);
    addColor({engine::Vec2(x0, y1), engine::Vec2(x1, y1), engine::Vec2(x1, y0), engine::Vec2(x0, y0)}, color);
    flush();
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glBindVertexArray(0);
}

bool GlRenderer::prepare(const engine::DrawList& list, const PixelMapping& mapping, long long budget) {
    // Without a program there is nothing to upload, and a caller waiting for true is not held up.
    if (program_ == 0)
        return true;
    PrepareBudget preparing{budget, false};
    // The pointer refers to a local, so it must be null again before returning; left set, the next
    // render() would upload instead of draw.
    preparing_ = &preparing;
    // Glyphs are rasterized at their size on screen, so the walk needs the mapping of the later
    // render() to make the bitmaps it will ask for.
    mapping_ = mapping;
    for (const auto& item : list.items())
        std::visit([this](const auto& it) { draw(it); }, item);
    preparing_ = nullptr;
    return !preparing.incomplete;
}

void GlRenderer::applyClip() {
    const PixelRect& r = clips_.back();
    // Flipped like the viewport: in a surface 600 high with the frame at y = 50, a clip ending at
    // y1 = 200 starts at 600 - 50 - 200 = 350. A negative width or height is a GL error, hence the
    // lower limit of 0.
    gl_.glScissor(target_.x + r.x0, target_.surfaceHeight - target_.y - r.y1, std::max(r.x1 - r.x0, 0),
                  std::max(r.y1 - r.y0, 0));
}

void GlRenderer::draw(const engine::ImageQuad& q) {
    if (q.image == nullptr || q.opacity == 0)
        return;
    if (preparing_ != nullptr) {
        if (!q.image->pixelsReady() && !decodeAhead(*q.image))
            return;
        // Textures already kept cost no budget. The product is widened before multiplying so that
        // large pictures cannot overflow an int.
        if (!textures_.hasImage(*q.image) &&
            preparing_->take(static_cast<long long>(q.image->pixels().width) * q.image->pixels().height))
            textures_.image(*q.image);
        return;
    }
    GlTextureCache::Entry* entry = textures_.image(*q.image);
    if (entry == nullptr)
        return;
    double d = q.image->density();
    float color[4];
    colorOf(Blend::Modulation::of(q.tint, q.opacity), color);
    Quad pc = toPixels(q.corners);
    // The source box is in the picture's own units, and its density turns them into texels: x = 10
    // at density 2 is texel 20.
    double u0 = q.source.minX() * d, v0 = q.source.minY() * d, u1 = q.source.maxX() * d,
           v1 = q.source.maxY() * d;
    // Drawn at under 1 / 2.8 of its texels both ways a picture reads its mipmaps (see the fragment shader).
    // One only foreshortened (a card turning edge-on) keeps its full texels, as the software renderer reads
    // them, and one too small to cover a pixel makes none.
    double across = std::hypot(pc[1].x - pc[0].x, pc[1].y - pc[0].y);
    // Corners run bottom left, bottom right, top right, top left, so 0 to 1 is the width and 0 to
    // 3 the height.
    double down = std::hypot(pc[3].x - pc[0].x, pc[3].y - pc[0].y);
    // For 100 pixels across the limit is 2.8 * 100 + 1 = 281 texels: 300 pass, 280 do not. Both
    // directions must pass.
    if (across >= 2 && down >= 2 && std::abs(u1 - u0) > kMipmapBelow * across + 1 &&
        std::abs(v1 - v0) > kMipmapBelow * down + 1)
        textures_.mipmap(*entry);
    drawTexture(entry->id, kImage, entry->width, entry->height, u0, v0, u1, v1, pc, color);
}

bool GlRenderer::decodeAhead(const media::Image& image) {
    // Natively the decode workers have the picture in hand: it is looked at again next time. Where there are
    // none (a page without threads) nobody decodes it before its first draw, so the walk does, a share of
    // its budget at a time.
    if (media::DecodeQueue::kAvailable || preparing_->budget <= 0) {
        preparing_->incomplete = true;
        return false;
    }
    const media::Image::Pixels& px = image.pixels();
    // Decoding is charged by the pixel and may overdraw. With 300000 left, a 640 x 400 picture
    // leaves 44000 and may be uploaded in this walk; one of 640 x 480 leaves -7200 and may not.
    preparing_->budget -= static_cast<long long>(px.width) * px.height;
    preparing_->started = true;
    return preparing_->budget > 0;
}

void GlRenderer::draw(const engine::ColorQuad& q) {
    if (q.color.a == 0 || preparing_ != nullptr)
        return;
    addColor(toPixels(q.corners), q.color);
}

void GlRenderer::draw(const engine::GlyphRun& run) {
    if (run.layout == nullptr || run.opacity == 0)
        return;
    // The run's own transform is applied first, then the frame's, so rm.m takes text points
    // straight to pixels.
    const RunMapping rm = RunMapping::of(mapping_.transform() * run.world);
    const engine::Transform& m = rm.m;
    const bool plain = rm.plain;
    float color[4];
    colorOf(Blend::Modulation::of(run.color, run.opacity), color);
    for (const auto& line : run.layout->lines()) {
        for (const auto& g : line.glyphs) {
            // Glyphs with a page are cut from a picture and go the way of images; the others are
            // rasterized and go through the atlas.
            if (g.page != nullptr) {
                if (preparing_ != nullptr) {
                    if (g.page->pixelsReady() || decodeAhead(*g.page))
                        textures_.image(*g.page);
                    continue;
                }
                GlTextureCache::Entry* entry = textures_.image(*g.page);
                if (entry == nullptr)
                    continue;
                double d = g.page->density();
                Quad box = m.corners(engine::Rect(g.boxX, g.boxY, g.boxW, g.boxH));
                drawTexture(entry->id, kImage, entry->width, entry->height, g.sourceX * d, g.sourceY * d,
                            (g.sourceX + g.sourceW) * d, (g.sourceY + g.sourceH) * d, box, color);
                continue;
            }
            const float pixelSize = rm.pixelSize(g.size);
            bool stop = false;
            // A set stop ends the whole run, while an empty result skips just this glyph.
            auto bitmap = rasterOf(g, pixelSize, preparing_, stop);
            if (stop)
                return;
            if (!bitmap)
                continue;
            if (preparing_ != nullptr) {
                atlas_.slot(bitmap);
                continue;
            }
            const GlyphAtlas::Slot* slot = atlas_.slot(bitmap);
            // A missing slot alone does not reset the atlas: only a bitmap the atlas does not know
            // either is taken as lack of room. The flush has to precede the reset, as batched
            // quads still read the old contents.
            if (slot == nullptr && !atlas_.has(bitmap.get())) {
                // Every page is full: what was batched is drawn, and the atlas starts over.
                flush();
                atlas_.reset();
                slot = atlas_.slot(bitmap);
            }
            if (slot == nullptr)
                continue;
            Quad box;
            if (plain) {
                // The pen is rounded before the bitmap's offset is added, which keeps raster
                // pixels one to one with the screen. A pen at (10.6, 20.2) with left 1 and top -9
                // puts the corner at (12, 11).
                engine::Vec2 pen = m.apply({g.x, g.y});
                float x = static_cast<float>(roundToInt(pen.x) + bitmap->left);
                float y = static_cast<float>(roundToInt(pen.y) + bitmap->top);
                float w = static_cast<float>(bitmap->width), h = static_cast<float>(bitmap->height);
                box = {engine::Vec2(x, y + h), engine::Vec2(x + w, y + h), engine::Vec2(x + w, y),
                       engine::Vec2(x, y)};
            } else {
                // For size 20 rasterized at 40 pixels k is 2, so a bitmap 30 pixels wide spans 15
                // points. Text y grows upwards and bitmap rows downwards, hence the subtraction
                // below.
                float k = pixelSize / g.size;  // raster pixels per text point
                box = m.corners(engine::Rect(g.x + bitmap->left / k, g.y - (bitmap->top + bitmap->height) / k,
                                             bitmap->width / k, bitmap->height / k));
            }
            drawTexture(slot->texture, kCoverage, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, slot->x,
                        slot->y, slot->x + slot->width, slot->y + slot->height, box, color);
        }
    }
}

void GlRenderer::draw(const engine::ClipPush& c) {
    if (preparing_ != nullptr)
        return;
    // The mapping may swap the corners' order, so minimum and maximum are taken again in pixels.
    engine::Vec2 a = mapping_.toPixel({c.rect.minX(), c.rect.maxY()});
    engine::Vec2 b = mapping_.toPixel({c.rect.maxX(), c.rect.minY()});
    PixelRect r{roundToInt(std::min(a.x, b.x)), roundToInt(std::min(a.y, b.y)),
                roundToInt(std::max(a.x, b.x)), roundToInt(std::max(a.y, b.y))};
    // A clip that has no finite place becomes a default rectangle. It is still pushed, so that its
    // pop finds a partner.
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)))
        r = {};
    // The scissor applies when a batch is drawn, so quads added under the old clip must go out
    // before it changes.
    flush();
    // Nested clips only shrink: 10..50 inside 30..100 leaves 30..50.
    clips_.push_back(clips_.back().intersect(r));
    applyClip();
}

void GlRenderer::draw(const engine::ClipPop&) {
    // A pop without a push is ignored, which keeps the frame's own rectangle at the bottom.
    if (preparing_ != nullptr || clips_.size() <= 1)
        return;
    flush();
    clips_.pop_back();
    applyClip();
}

void GlRenderer::drawTexture(GLuint texture, Kind kind, int width, int height, double u0, double v0,
                             double u1, double v1, Quad pc, const float color[4]) {
    if (color[3] <= 0)
        return;
    TexelBounds b = Texture::boundsIn(width, height, u0, v0, u1, v1);
    // Edges at 10.4 and 20.6 become 10 and 21. A box from 10.1 to 10.3 rounds to no width and is
    // not drawn.
    if (upright(pc)) {
        // Upright boxes cover whole pixels, their texels spread over the rounded box.
        for (auto& p : pc)
            p = engine::Vec2(static_cast<float>(roundToInt(p.x)), static_cast<float>(roundToInt(p.y)));
        if (pc[0].x == pc[1].x || pc[0].y == pc[3].y)
            return;
    }
    // Listed in the order of pc: v1 belongs to the bottom edge, since texel rows run downwards.
    Quad texels{engine::Vec2(static_cast<float>(u0), static_cast<float>(v1)),
                engine::Vec2(static_cast<float>(u1), static_cast<float>(v1)),
                engine::Vec2(static_cast<float>(u1), static_cast<float>(v0)),
                engine::Vec2(static_cast<float>(u0), static_cast<float>(v0))};
    // Has to follow the rounding, so that the map fits the corners actually drawn. Quads that
    // admit no map are skipped.
    auto map = ProjectiveMap::between(pc, texels);
    if (!map)
        return;
    const float bounds[4] = {static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                             static_cast<float>(b.y1)};
    std::array<float, 9> m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[static_cast<std::size_t>(i * 3 + j)] = static_cast<float>(map->m[i][j]);
    add(kind, texture, pc, m, bounds, color);
}

void GlRenderer::add(Kind kind, GLuint texture, const Quad& pc, const std::array<float, 9>& m,
                     const float bounds[4], const float color[4]) {
    // One infinite or NaN corner drops the quad before it reaches the batch.
    for (const auto& p : pc)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
    // A batch holds one image texture and one atlas page, so pictures and text can alternate
    // without a flush; a second texture of the same kind, or 4096 quads, forces one. Colour quads
    // fit any batch.
    if ((kind == kImage && batchImage_ != 0 && batchImage_ != texture) ||
        (kind == kCoverage && batchAtlas_ != 0 && batchAtlas_ != texture) ||
        batch_.size() >= static_cast<std::size_t>(kMaxQuads) * 4 * kFloatsPerVertex)
        flush();
    if (kind == kImage)
        batchImage_ = texture;
    else if (kind == kCoverage)
        batchAtlas_ = texture;
    // The map is applied to the pixel (x, y, 1) without dividing. The three sums are linear in x
    // and y, so interpolation keeps them exact, and the fragment shader divides.
    for (const auto& p : pc) {
        const float vertex[kFloatsPerVertex] = {p.x,
                                                p.y,
                                                m[0] * p.x + m[1] * p.y + m[2],
                                                m[3] * p.x + m[4] * p.y + m[5],
                                                m[6] * p.x + m[7] * p.y + m[8],
                                                bounds[0],
                                                bounds[1],
                                                bounds[2],
                                                bounds[3],
                                                color[0],
                                                color[1],
                                                color[2],
                                                color[3],
                                                static_cast<float>(kind)};
        batch_.insert(batch_.end(), vertex, vertex + kFloatsPerVertex);
    }
}

void GlRenderer::addColor(const Quad& pc, engine::Color4B color) {
    std::uint32_t c = Blend::premultiply(color);
    const float premultiplied[4] = {Blend::channel(c, 0) / 255.0f, Blend::channel(c, 1) / 255.0f,
                                    Blend::channel(c, 2) / 255.0f, Blend::channel(c, 3) / 255.0f};
    const float bounds[4] = {0, 0, 0, 0};
    // The shader returns a colour before it looks at texel or bounds, so these are fillers, and no
    // texture is claimed for the batch.
    add(kColor, 0, pc, {0, 0, 0, 0, 0, 0, 0, 0, 1}, bounds, premultiplied);
}

void GlRenderer::flush() {
    if (batch_.empty())
        return;
    gl_.glActiveTexture(GL_TEXTURE1);
    // When the batch uses just one kind, its texture is bound to both units, so neither sampler
    // keeps a texture from an earlier batch.
    gl_.glBindTexture(GL_TEXTURE_2D, batchAtlas_ != 0 ? batchAtlas_ : batchImage_);
    // Unit 0 is left active, so the texture cache's uploads bind there; the next flush binds both
    // units again.
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glBindTexture(GL_TEXTURE_2D, batchImage_ != 0 ? batchImage_ : batchAtlas_);
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)), batch_.data(),
                     GL_STREAM_DRAW);
    const auto quads = static_cast<GLsizei>(batch_.size() / (4 * kFloatsPerVertex));
    gl_.glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    batch_.clear();
    // With both at zero the next quad may bring any texture without forcing a flush.
    batchImage_ = batchAtlas_ = 0;
}

bool GlRenderer::read(const Target& target, Framebuffer& out) {
    if (program_ == 0 || target.width <= 0 || target.height <= 0)
        return false;
    out.resize(target.width, target.height);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Rows of four-byte pixels always fill a multiple of 4 bytes, so the rows arrive without
    // padding.
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(target.width) * target.height);
    gl_.glReadPixels(target.x, target.surfaceHeight - target.y - target.height, target.width, target.height,
                     GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (gl_.glGetError() != GL_NO_ERROR)
        return false;
    // GL delivers the bottom row first. In a frame of 3 rows, output row 0 is taken from row 2.
    for (int y = 0; y < target.height; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(target.height - 1 - y) * target.width,
                    target.width, out.row(y));
    return true;
}

}  // namespace render::gl
