// The ring as three nested frames of four quads each.
#include "platform/render/FocusRing.h"

namespace render {

namespace {

constexpr engine::Color4B kInk{58, 58, 70, 255};
constexpr engine::Color4B kSun{255, 210, 63, 255};

engine::ColorQuad quad(float x0, float y0, float x1, float y1, engine::Color4B color) {
    return {{engine::Vec2(x0, y0), engine::Vec2(x1, y0), engine::Vec2(x1, y1), engine::Vec2(x0, y1)}, color};
}

// A frame between the box grown by `inner` and by `outer` points.
void frame(engine::DrawList& list, const engine::Rect& box, float inner, float outer, engine::Color4B color) {
    const float x0 = box.minX() - outer, x1 = box.maxX() + outer;
    const float y0 = box.minY() - outer, y1 = box.maxY() + outer;
    const float w = outer - inner;
    list.add(quad(x0, y0, x1, y0 + w, color));
    list.add(quad(x0, y1 - w, x1, y1, color));
    list.add(quad(x0, y0 + w, x0 + w, y1 - w, color));
    list.add(quad(x1 - w, y0 + w, x1, y1 - w, color));
}

}  // namespace

void FocusRing::add(engine::DrawList& list, const engine::Rect& box) {
    frame(list, box, 0, kEdge, kInk);
    frame(list, box, kEdge, kEdge + kBand, kSun);
    frame(list, box, kEdge + kBand, kBand + 2 * kEdge, kInk);
}

}  // namespace render
