// Where a scrolled card stands in its window: the screens that show a question card in a vertical scroll
// view move its content so that what the learner must read is in the window.
#pragma once

#include <memory>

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
// in: no bounce, no scroll bar, its bottom edge 4.5 points above the bottom edge of the card centred at
// `cardCentreY` and `cardHeight` high, `windowHeight` high, reaching the visible area's right edge (at least
// 320 points wide) so that text shown there is not cut off, its inner container `innerHeight` high and
// holding `content`. Returns the view (owned by `screen`).
engine::ScrollView* addCardScrollView(engine::Node& screen, std::shared_ptr<engine::Node> content,
                                      float cardCentreY, float cardHeight, float windowHeight,
                                      float innerHeight, int tag);
