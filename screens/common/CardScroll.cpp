// The placement rule of a scrolled question card, shared by the screens that show one.
#include "screens/common/CardScroll.h"

#include <algorithm>
#include <utility>

#include "screens/common/ScreenKit.h"

namespace {
// The narrowest a card's scroll view gets, and its bottom edge's lift above the card's (points).
constexpr float kMinViewWidth = 320;
constexpr float kViewLift = 4.5f;
}  // namespace

float cardScrollY(CardSpan span, float usual, float window, float contentHeight, float margin) {
    float y = std::max(usual, -(span.bottom - margin));
    y = std::min(y, window - span.top - 2 * margin);
    return std::clamp(y, std::min(window - contentHeight, 0.0f), 0.0f);
}

engine::ScrollView* addCardScrollView(engine::Node& screen, std::shared_ptr<engine::Node> content,
                                      float cardCentreY, float cardHeight, float windowHeight,
                                      float innerHeight, int tag) {
    const auto [o, v] = kit::visibleArea();
    const float viewWidth = std::max(kMinViewWidth, o.x + v.width);
    auto view = engine::ScrollView::create();
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceEnabled(false);
    view->setScrollBarEnabled(false);
    view->setAnchorPoint({0, 0});
    view->setPosition(0, cardCentreY - cardHeight / 2 + kViewLift);
    view->setContentSize({viewWidth, windowHeight});
    view->setInnerContainerSize({viewWidth, innerHeight});
    view->addChild(std::move(content));
    engine::ScrollView* shown = view.get();
    screen.addChild(std::move(view), 1, tag);
    return shown;
}
