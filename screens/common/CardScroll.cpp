// The placement rule of a scrolled question card, shared by the screens that show one.
#include "screens/common/CardScroll.h"

#include <algorithm>

float cardScrollY(CardSpan span, float usual, float window, float contentHeight, float margin) {
    float y = std::max(usual, -(span.bottom - margin));
    y = std::min(y, window - span.top - 2 * margin);
    return std::clamp(y, std::min(window - contentHeight, 0.0f), 0.0f);
}
