// Where a scrolled card stands in its window: the screens that show a question card in a vertical scroll
// view move its content so that what the learner must read is in the window.
#pragma once

#include <memory>
#include <optional>

#include "platform/engine/Node.h"
#include "platform/engine/ScrollView.h"

// The card's heights, in points of its scrolled content counted from the content's bottom edge.
struct CardSpan {
    float top;     // the top edge of the first text
    float bottom;  // the bottom edge of the lowest element that must be seen
};

// The inner container's y for `span`: `usual`, or higher when that would leave `span.bottom` less than
// `margin` above the window's bottom edge, but never so high that `span.top` comes closer than twice
// `margin` to the window's top edge; always within [window - contentHeight, 0].
float cardScrollY(CardSpan span, float usual, float window, float contentHeight, float margin);

// Adds to `screen`, at z-order 1 tagged `tag`, the vertical scroll view a question card shows its content
// in: no bounce, a scroll bar whenever the content is higher than the window (the sign that the card
// scrolls), its bottom edge 4.5 points above the bottom edge of the card centred at `cardCentreY` and
// `cardHeight` high, `windowHeight` high, reaching from the frame's left edge to the visible area's right
// edge or, when the card ends short of it, to `cardRight` less a small inset (so that the bar stands on
// the card), its inner container `innerHeight` high and holding `content`. Returns the view (owned by
// `screen`).
engine::ScrollView* addCardScrollView(engine::Node& screen, std::shared_ptr<engine::Node> content,
                                      float cardCentreY, float cardHeight, float windowHeight,
                                      float innerHeight, int tag, float cardRight);

// Fits the scroll range of `view` to the content of `layer` (a child of its inner container) that spans
// `span` in the layer's own heights: the inner container becomes as high as the content plus `margin`
// above and below, and at least the window; the layer moves so that the content's top stands `margin`
// under the container's top; the view shows the content's top. A swipe then ends where the content ends.
void fitCardRange(engine::ScrollView& view, engine::Node& layer, CardSpan span, float margin);

// Scrolls `view` up just far enough that height `y` of `layer` (in the layer's own heights) stands at
// least `lift` above the window's bottom edge, within the scroll range; with `keepTop`, never so far that
// that height of the layer comes closer than `lift` to the window's top edge.
void scrollCardTo(engine::ScrollView& view, const engine::Node& layer, float y, float lift,
                  std::optional<float> keepTop = std::nullopt);
