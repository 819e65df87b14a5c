// The check screen's layout. Numbers are points at scale 1 unless they say "unscaled"; each is named where
// it first places something.
#include "screens/check_mode/CheckLayout.h"

#include <algorithm>
#include <utility>

#include "screens/check_mode/DetailScene.h"
#include "screens/check_mode/DetailScrollLayer.h"
#include "screens/common/Accessible.h"
#include "screens/common/AdBack.h"
#include "screens/common/FrameButtons.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/TitleBar.h"

using engine::MenuItem;
using engine::Vec2;

namespace {

constexpr const char* kBoldFont = "KozGoPro-Bold.otf";
constexpr const char* kSystemFont = "";
// The node scale of the labels drawn at twice their size.
constexpr float kTextScale = 0.5f;
// The header: the section plate's margin from the left edge and its drop under the top edge (unscaled, in
// two parts: the title bar's share and the plate's own); the section number's lift to the plate's face;
// the title's gap right of the plate (unscaled) and its drop; the check icon's margin from the right edge
// and its lift over the title (unscaled); the shown count's place off the icon's middle (on the dark pill).
constexpr float kPlateMargin = 10;
constexpr float kPlateDrop = 20;
constexpr float kPlateDropMore = 11;
constexpr float kNumberLift = 1;
constexpr float kTitleGap = 1;
constexpr float kTitleDrop = 5;
constexpr float kIconMargin = 5;
constexpr float kIconLift = 3;
constexpr float kCountRight = -2;
// The badge picture's light right end, from the dark pill's right edge to the end's inner edge, and the
// position's lift to the pill's middle (shares of the picture's width and height).
constexpr float kBadgeEndLeft = 148.0f / 250.0f;
constexpr float kBadgeEndInset = 10.0f / 250.0f;
constexpr float kBadgeTextLift = 2.0f / 64.0f;
// The section title's least gap to the badge (unscaled).
constexpr float kTitleBadgeGap = 2;
// The card's lift above the visible area's middle (unscaled).
constexpr float kCardLift = 30;
// The remember button's inset from the remember character's top right corner; its bubble's place left of
// the button; both bubbles' lift over their buttons and the forget button's and its bubble's offsets
// (unscaled).
constexpr float kRememberInset = 20;
constexpr float kRememberBubbleLeft = 20;
constexpr float kBubbleLift = 10;
constexpr float kForgetRight = 10;
constexpr float kForgetBubbleRight = 10;
// The commentator's parked drop (unscaled), the commentary bubble's place right of the commentator and its
// lift over the card's bottom edge less its height (unscaled), the heading's lift over the bubble's middle.
constexpr float kCommentatorDrop = 50;
constexpr float kCommentBubbleRight = 10;
constexpr float kCommentBubbleLift = 7;
constexpr float kHeadingLift = 68;
// The commentary's line width (at the label's font scale): the bubble's body less a margin either side.
constexpr float kCommentWidth = 410;

// The buttons' and the commentator's least gap above the banner backdrop.
constexpr float kBackdropClearance = 2;
// The share of the forget character's picture left of the character's body (the picture's left part is
// empty), and the gap the forget button keeps from the body.
constexpr float kForgetBodyShare = 0.46f;
constexpr float kForgetBodyGap = 2;

// Makes `node` fully transparent (an entry or reveal animation fades it in).
void transparent(engine::Node* node) {
    if (node != nullptr)
        node->setOpacity(0);
}

// A button of `normal` / `pressed` tagged `tag`, alone in a menu at z-order 1.
MenuItem* addTaggedButton(engine::Node& screen, const char* normal, const char* pressed, int tag,
                          MenuItem::Callback callback) {
    MenuItem* item = addSoloButton(screen, normal, pressed, 1, std::move(callback));
    item->setTag(tag);
    return item;
}

}  // namespace

void CheckLayout::build(engine::Node& screen, float sf, const Handlers& handlers) {
    addTitleBar(screen, sf, 1);
    addTitleBarButtons(screen, sf, 1, handlers.back, handlers.list);
    buildHeader(screen, sf);
    buildCard(screen, sf);
    buildCharacters(screen, sf, handlers);
    buildCommentary(screen, sf, handlers);
}

void CheckLayout::buildHeader(engine::Node& screen, float sf) {
    const auto [o, v] = kit::visibleArea();
    auto plate = engine::Sprite::create("rectangle.png");
    const engine::Size p = plate->contentSize();
    plate->setScale(sf);
    plate->setPosition(o.x + p.width * sf / 2 + kPlateMargin * sf,
                       o.y + v.height - kPlateDrop - p.height * sf / 2 - kPlateDropMore);
    headerPlate = plate.get();
    const Vec2 at = plate->position();
    screen.addChild(std::move(plate), 1);

    auto number = engine::Label::createWithFontFile("", kBoldFont, 24 * sf, {}, engine::HAlign::Left,
                                                    engine::VAlign::Center);
    number->setPosition(at.x, at.y + kNumberLift * sf);
    number->setScale(kTextScale);
    screen.addChild(std::move(number), 1, DetailScene::kSectionNumberTag);

    auto title = engine::Label::createWithFontFile("", kBoldFont, 10, {0, 25}, engine::HAlign::Left,
                                                   engine::VAlign::Center);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(at.x + p.width * sf / 2 + kTitleGap, at.y - kTitleDrop * sf);
    title->setScale(sf);
    title->setTextColor({0, 0, 0});
    const float titleY = title->position().y;
    screen.addChild(std::move(title), 1, DetailScene::kSectionTitleTag);

    auto icon = engine::Sprite::create("check.png");
    icon->setScale(sf);
    icon->setPosition(o.x + v.width - icon->contentSize().width * sf / 2 - kIconMargin * sf,
                      titleY + kIconLift);
    const Vec2 iconAt = icon->position();
    const engine::Size badgeSize = icon->contentSize();
    screen.addChild(std::move(icon), 1);

    auto count = engine::Label::createWithBitmapFont("checkCount.fnt", "", engine::HAlign::Center);
    count->setDimensions({30, 30});
    count->setVerticalAlignment(engine::VAlign::Center);
    count->setPosition(iconAt.x + kCountRight * sf, iconAt.y + sf);
    count->setScale(0.5f * sf);
    screen.addChild(std::move(count), 1, DetailScene::kShownCountTag);

    // The position "k/n" stands on the badge's light right end, right-aligned to its inner edge.
    auto position = engine::Label::createWithFontFile("", kBoldFont, 28 * sf, {}, engine::HAlign::Right,
                                                      engine::VAlign::Center);
    position->setAnchorPoint({1.0f, 0.5f});
    position->setPosition(iconAt.x + (0.5f - kBadgeEndInset) * badgeSize.width * sf,
                          iconAt.y + kBadgeTextLift * badgeSize.height * sf);
    position->setScale(kTextScale);
    position->setTextColor({0, 0, 0});
    screen.addChild(std::move(position), 1, DetailScene::kPositionTag);

    // The section title ends before the badge (DetailScene makes a longer one smaller).
    const float badgeLeft = iconAt.x - badgeSize.width / 2 * sf;
    titleRoom = std::max(
        0.0f, badgeLeft - kTitleBadgeGap - screen.getChildByTag(DetailScene::kSectionTitleTag)->position().x);
}

float CheckLayout::positionRoom(float scale) {
    return (1.0f - kBadgeEndInset - kBadgeEndLeft) *
           engine::Sprite::create("check.png")->contentSize().width * scale;
}

void CheckLayout::buildCard(engine::Node& screen, float sf) {
    const auto [o, v] = kit::visibleArea();
    for (const char* image : {"card6.png", "card6_s.png"}) {
        auto card = engine::Sprite::create(image);
        card->setScale(sf);
        card->setAnchorPoint({0, 0.5f});
        card->setPosition(DetailScrollLayer::cardColumn().left, o.y + v.height / 2 + kCardLift);
        if (cardBack == nullptr) {
            cardBack = card.get();
            screen.addChild(std::move(card), 1);
        } else {
            pageSheet = card.get();
            card->setVisible(false);
            screen.addChild(std::move(card), 2);
        }
    }
}

void CheckLayout::buildCharacters(engine::Node& screen, float sf, const Handlers& handlers) {
    const auto [o, v] = kit::visibleArea();
    auto remember = engine::Sprite::create("rememberChara1.png");
    const engine::Size c = remember->contentSize();
    remember->setScale(sf);
    remember->setPosition(o.x + c.width * sf / 2, o.y + c.height * sf / 2);
    transparent(remember.get());
    rememberChara = remember.get();
    screen.addChild(std::move(remember), 1);

    rememberButton = addTaggedButton(screen, "btn_remember.png", "btn_remember2.png",
                                     DetailScene::kRememberTag, handlers.remember);
    a11y::mark(*rememberButton, a11y::Control::Remember);
    const engine::Size r = rememberButton->contentSize();
    rememberButton->setScale(sf);
    rememberButton->setPosition(
        rememberChara->position().x + c.width * sf / 2 + kRememberInset * sf,
        rememberChara->position().y + c.height * sf / 2 - r.height * sf / 2 - kRememberInset * sf);
    const Vec2 button = rememberButton->position();

    auto bubble = engine::Sprite::create("fukidashi1_1.png");
    bubble->setAnchorPoint({0, 0});
    bubble->setPosition(button.x - kRememberBubbleLeft * sf - bubble->contentSize().width * sf / 2,
                        button.y + kBubbleLift);
    bubble->setScale(0);
    rememberBubble = bubble.get();
    screen.addChild(std::move(bubble), 1);

    forgetButton = addTaggedButton(screen, "btn_forget.png", "btn_forget2.png", DetailScene::kForgetTag,
                                   handlers.forget);
    a11y::mark(*forgetButton, a11y::Control::Forget);
    forgetButton->setScale(sf);
    forgetButton->setPosition(o.x + v.width / 2 + forgetButton->contentSize().width / 4 + kForgetRight,
                              button.y);
    const Vec2 forgetAt = forgetButton->position();

    auto forget = engine::Sprite::create("forgetChara1.png");
    forget->setScale(sf);
    forget->setPosition(o.x + v.width - forget->contentSize().width / 4, rememberChara->position().y);
    transparent(forget.get());
    forgetChara = forget.get();
    screen.addChild(std::move(forget), 1);

    auto forgetPuff = engine::Sprite::create("fukidashi2_1.png");
    forgetPuff->setAnchorPoint({1, 0});
    forgetPuff->setPosition(forgetAt.x + kForgetBubbleRight + forgetPuff->contentSize().width / 4,
                            forgetAt.y + kBubbleLift);
    forgetPuff->setScale(0);
    forgetBubble = forgetPuff.get();
    screen.addChild(std::move(forgetPuff), 1);

    // The placement above stands the characters on the visible area's bottom edge. Where that puts the
    // buttons under the banner backdrop (a tall phone), the whole group moves up just clear of it; the
    // forget button keeps clear of the forget character's body.
    const float bodyLeft = forgetChara->position().x - forgetChara->contentSize().width * sf / 2 +
                           kForgetBodyShare * forgetChara->contentSize().width * sf;
    const float forgetRight = forgetButton->position().x + forgetButton->contentSize().width * sf / 2;
    if (forgetRight > bodyLeft - kForgetBodyGap) {
        const float shift = forgetRight - (bodyLeft - kForgetBodyGap);
        forgetButton->setPositionX(forgetButton->position().x - shift);
        forgetBubble->setPositionX(forgetBubble->position().x - shift);
    }
    const float buttonsBottom = rememberButton->position().y - r.height * sf / 2;
    const float lift = std::max(0.0f, adBackTop() + kBackdropClearance - buttonsBottom);
    for (engine::Node* node :
         {static_cast<engine::Node*>(rememberChara), static_cast<engine::Node*>(rememberButton),
          static_cast<engine::Node*>(rememberBubble), static_cast<engine::Node*>(forgetButton),
          static_cast<engine::Node*>(forgetChara), static_cast<engine::Node*>(forgetBubble)})
        node->setPositionY(node->position().y + lift);
}

void CheckLayout::buildCommentary(engine::Node& screen, float sf, const Handlers& handlers) {
    const auto [o, v] = kit::visibleArea();
    auto guide = engine::Sprite::create("commentator1.png");
    const engine::Size m = guide->contentSize();
    guide->setScale(sf);
    guide->setPosition(o.x - m.width / 4, o.y + m.height / 4 - kCommentatorDrop);
    guide->setVisible(false);
    commentator = guide.get();
    screen.addChild(std::move(guide), 1);

    const float cardBottom = cardBack->position().y - cardBack->contentSize().height * sf / 2;
    auto bubble = engine::Sprite::create("fukidashi3.png");
    bubble->setAnchorPoint({0, 0});
    bubble->setPosition(o.x + m.width * sf / 2 + kCommentBubbleRight * sf,
                        cardBottom - bubble->contentSize().height * sf + kCommentBubbleLift);
    bubble->setVisible(false);
    bubble->setScale(0);
    commentBubble = bubble.get();
    screen.addChild(std::move(bubble), 1);

    nextButton =
        addTaggedButton(screen, "btn_next.png", "btn_next2.png", DetailScene::kNextTag, handlers.next);
    a11y::mark(*nextButton, a11y::Control::Next);
    nextButton->setScale(sf);
    nextButton->setVisible(false);
    transparent(nextButton);

    const engine::Size b = commentBubble->contentSize();
    auto heading = engine::Sprite::create("commentary.png");
    heading->setScale(sf);
    heading->setPosition(commentBubble->position().x + heading->contentSize().width * sf,
                         commentBubble->position().y + b.height * sf / 2 + kHeadingLift * sf);
    heading->setVisible(false);
    transparent(heading.get());
    commentTitle = heading.get();
    screen.addChild(std::move(heading), 2);

    // The commentary keeps an inner margin inside the bubble's body.
    auto label = engine::Label::createWithSystemFont("", kSystemFont, 24 * sf, {kCommentWidth * sf, 0},
                                                     engine::HAlign::Left, engine::VAlign::Top);
    label->setScale(kTextScale);
    label->setTextColor({0, 0, 0});
    label->setVisible(false);
    transparent(label.get());
    commentLabel = label.get();
    screen.addChild(std::move(label), 1);
}
