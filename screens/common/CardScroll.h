// Where a scrolled card stands in its window: the screens that show a question card in a vertical scroll
// view move its content so that what the learner must read is in the window.
#pragma once

// The card's heights, in points of its scrolled content counted from the content's bottom edge.
struct CardSpan {
    float top;     // the top edge of the first text
    float bottom;  // the bottom edge of the lowest element that must be seen
};

// The inner container's y for `span`: `usual`, or higher when that would leave `span.bottom` less than
// `margin` above the window's bottom edge, but never so high that `span.top` comes closer than twice
// `margin` to the window's top edge; always within [window - contentHeight, 0].
float cardScrollY(CardSpan span, float usual, float window, float contentHeight, float margin);
