// The placement rule of a scrolled question card, shared by the screens that show one.
#include "screens/common/CardScroll.h"

#include <algorithm>
#include <utility>

#include "screens/common/ScreenKit.h"

namespace {
// The lift of a card's scroll view's bottom edge above the card's (points).
constexpr float kViewLift = 4.5f;
// How far inside the card's right edge the view ends on a frame wider than the card.
constexpr float kCardInset = 4;
}  // namespace

// Content height h shows at h + y in the window. Later steps outrank earlier ones: the top limit
// beats the bottom one, and the scroll range beats both. With span 260 to 20, usual -50, window
// 200, content 300 and margin 10, y goes -50, -10, -80 and stays -80.
float cardScrollY(CardSpan span, float usual, float window, float contentHeight, float margin) {
    float y = std::max(usual, -(span.bottom - margin));
    y = std::min(y, window - span.top - 2 * margin);
    // The inner min keeps the lower bound at or below 0 when the content is shorter than the
    // window, as std::clamp requires.
    return std::clamp(y, std::min(window - contentHeight, 0.0f), 0.0f);
}

engine::ScrollView* addCardScrollView(engine::Node& screen, std::shared_ptr<engine::Node> content,
                                      float cardCentreY, float cardHeight, float windowHeight,
                                      float innerHeight, int tag, float cardRight) {
    const auto [o, v] = kit::visibleArea();
    // The view starts at x 0, so its width is also its right edge.
    const float viewWidth = std::min(o.x + v.width, cardRight - kCardInset);
    auto view = engine::ScrollView::create();
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceEnabled(false);
    view->setScrollBarEnabled(true);
    view->setAnchorPoint({0, 0});
    view->setPosition(0, cardCentreY - cardHeight / 2 + kViewLift);
    view->setContentSize({viewWidth, windowHeight});
    view->setInnerContainerSize({viewWidth, innerHeight});
    view->addChild(std::move(content));
    engine::ScrollView* shown = view.get();
    screen.addChild(std::move(view), 1, tag);
    return shown;
}

void fitCardRange(engine::ScrollView& view, engine::Node& layer, CardSpan span, float margin) {
    const float window = view.contentSize().height;
    // When the window is the larger, the spare room falls below the content, since the layer is
    // placed from the top.
    const float height = std::max(window, span.top - span.bottom + 2 * margin);
    layer.setPositionY(height - margin - span.top);
    view.setInnerContainerSize({view.innerContainerSize().width, height});
    view.innerContainer()->setPositionY(window - height);
}

void scrollCardTo(engine::ScrollView& view, const engine::Node& layer, float y, float lift,
                  std::optional<float> keepTop) {
    const float window = view.contentSize().height;
    const float height = view.innerContainerSize().height;
    const float now = view.innerContainer()->position().y;
    // Solves now + layer y + `y` = `lift` for the container; the max with `now` never lets the
    // content move back down.
    float wanted = std::max(now, lift - (layer.position().y + y));
    if (keepTop)
        wanted = std::min(wanted, std::max(now, window - lift - (layer.position().y + *keepTop)));
    view.innerContainer()->setPositionY(std::clamp(wanted, std::min(window - height, 0.0f), 0.0f));
}
