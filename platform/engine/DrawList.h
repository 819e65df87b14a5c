// What the renderer rasterises for one frame: the visible scene flattened, back to front, into quads of
// images and colours, runs of glyphs and clip rectangles, all in world (scene) design points.
#pragma once

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"

namespace media {
class Image;
class TextLayout;
}  // namespace media

namespace engine {

// A region of an image drawn onto a general quadrilateral (so a node turned in 3-D with perspective fits).
struct ImageQuad {
    const media::Image* image = nullptr;  // owned by the image cache; alive for the frame
    Rect source;                          // in pixels of the nominal image, origin top-left of the image
    std::array<Vec2, 4>
        corners;  // world points of the source's bottom-left, bottom-right, top-right, top-left
    std::uint8_t opacity = 255;  // displayed opacity, 0 to 255
    Color3B tint;                // multiplied into the image's colour
};

// A quadrilateral of one colour.
struct ColorQuad {
    std::array<Vec2, 4> corners;  // bottom-left, bottom-right, top-right, top-left, in world points
    Color4B color;                // alpha already multiplied by the displayed opacity
};

// Laid-out text drawn through a transform from the text's own space (points, origin bottom-left of its box).
struct GlyphRun {
    const media::TextLayout* layout = nullptr;  // owned by the label; alive for the frame
    Transform world;                            // text space to world points
    Color3B color;
    std::uint8_t opacity = 255;
};

// Everything drawn until the matching ClipPop is cut to `rect` (intersected with any enclosing clip).
struct ClipPush {
    Rect rect;  // world points
};
struct ClipPop {};

using DrawItem = std::variant<ImageQuad, ColorQuad, GlyphRun, ClipPush, ClipPop>;

class DrawList {
public:
    // Appends one item; items are drawn in the order they were added.
    void add(DrawItem item) { items_.push_back(std::move(item)); }
    const std::vector<DrawItem>& items() const { return items_; }
    void clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<DrawItem> items_;
};

}  // namespace engine
