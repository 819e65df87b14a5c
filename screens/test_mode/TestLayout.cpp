// The test screen's layout. Numbers are points at scale 1 unless they say otherwise; each is named where
// it first places something.
#include "screens/test_mode/TestLayout.h"

#include <algorithm>
#include <string>
#include <utility>

#include "screens/common/Accessible.h"
#include "screens/common/CardScroll.h"
#include "screens/common/FrameButtons.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/TitleBar.h"
#include "screens/test_mode/QuestionScrollLayer.h"
#include "screens/test_mode/TestScene.h"

using engine::MenuItem;
using engine::Vec2;

namespace {

constexpr const char* kAnswerPlaceholder = "どの目盛りでもよいので、上から覗き込むように読み取る";
constexpr const char* kNormalBar = "timer2_3.png";
// The header: the chapter plate's margin from the left edge and its drop under the top edge; the test
// badge's margin from the right edge (points, unscaled); the attempt count's place on the badge.
constexpr float kPlateMargin = 10;
constexpr float kPlateDrop = 40;
constexpr float kBadgeMargin = 5;
constexpr float kAttemptRight = 8;
// The position label ("3/10") right of the badge, on wide and on narrow frames (right, down).
constexpr float kPositionRightWide = 35;
constexpr float kPositionDropWide = 4;
constexpr float kPositionRightNarrow = 34;
constexpr float kPositionDropNarrow = 5;
// The chapter number at the plate's left end (right of the edge, down from the title), and the section
// title under the chapter title (left of it; down from the plate on wide and narrow frames).
constexpr float kNumberRight = 15;
constexpr float kNumberDrop = 2;
constexpr float kSectionLeft = 10;
constexpr float kSectionDropWide = 37;
constexpr float kSectionDropNarrow = 50;
// The card's lift above the visible area's middle; the page's lift (points, unscaled, plus one at scale).
constexpr float kCardLift = 15;
constexpr float kPageLift = 10;
// The seconds picture's inset from the timer frame's right end (points, unscaled).
constexpr float kDigitsInset = 5;
// The answer rows: their pitch, the column pitch, the left column's shift off the middle and the rows'
// extra drop on narrow frames (unscaled); the highlight's lift and the label's inset from the button's
// number (unscaled) and the width of the button's border.
constexpr float kRowPitch = 50;
constexpr float kColumnPitch = 160;
constexpr float kColumnShift = 7;
constexpr float kNarrowRowDrop = 5;
constexpr float kHighlightLift = 3;
constexpr float kLabelInset = 2;
constexpr float kAnswerBorder = 6;
// The part of the highlight's width left of its centre that the button's number takes.
constexpr float kNumberShare = 0.3f;
// The scroll view's window: the card's height less this margin at the top.
constexpr float kWindowTrim = 12;

}  // namespace

float TestLayout::layoutWidth() {
    return std::max(kit::visibleArea().size.width, kNarrow);
}

void TestLayout::build(engine::Node& screen, float s, Handlers handlers) {
    addTitleBar(screen, s, 1);
    addTitleBarButtons(screen, s, 1, std::move(handlers.back), std::move(handlers.list));
    buildHeader(screen, s);
    buildCard(screen, s);
    buildTimer(screen, s);
    for (int i = 0; i < kAnswers; ++i)
        buildAnswerButton(screen, s, i, handlers.answer);

    const auto [o, v] = kit::visibleArea();
    auto mark = engine::Sprite::create("maru.png");
    mark->setPosition(o.x + v.width / 2, o.y + v.height / 2);
    mark->setScale(0);
    mark->setOpacity(0);
    resultMark = mark.get();
    screen.addChild(std::move(mark), 2);
}

void TestLayout::buildHeader(engine::Node& screen, float s) {
    const auto [o, v] = kit::visibleArea();
    const float w = layoutWidth();
    auto plate = engine::Sprite::create("category_s.png");
    const engine::Size p = plate->contentSize();
    plate->setScale(s);
    plate->setPosition(o.x + p.width * s / 2 + kPlateMargin * s,
                       o.y + v.height - kPlateDrop * s - p.height * s / 2);
    categoryPlate = plate.get();
    screen.addChild(std::move(plate), 1);
    const Vec2 plateAt = categoryPlate->position();

    auto badge = engine::Sprite::create("test.png");
    badge->setScale(s);
    badge->setPosition(o.x + v.width - badge->contentSize().width * s / 2 - kBadgeMargin, plateAt.y);
    const Vec2 badgeAt = badge->position();
    screen.addChild(std::move(badge), 1);

    auto attempts = engine::Label::createWithBitmapFont("checkCount.fnt", "1", engine::HAlign::Center);
    attempts->setDimensions({30, 30});
    attempts->setVerticalAlignment(engine::VAlign::Center);
    attempts->setScale(s * 0.5f);
    attempts->setPosition(badgeAt.x + kAttemptRight * s, badgeAt.y + s);
    screen.addChild(std::move(attempts), 1, TestScene::kAttemptCountTag);

    auto position =
        engine::Label::createWithFontFile("10/10", kBoldFont, 24 * s, {40, 25}, engine::HAlign::Right);
    position->setTextColor({0, 0, 0});
    position->setScale(0.5f);
    if (w >= kWide)
        position->setPosition(badgeAt.x + kPositionRightWide * s, badgeAt.y - kPositionDropWide * s);
    else
        position->setPosition(badgeAt.x + kPositionRightNarrow * s, badgeAt.y - kPositionDropNarrow * s);
    screen.addChild(std::move(position), 1, TestScene::kPositionTag);

    auto title = engine::Label::createWithFontFile("電気", kBoldFont, 4, {}, engine::HAlign::Left,
                                                   engine::VAlign::Center);
    title->setAnchorPoint({0.0f, 0.5f});
    title->setScale(0.175f);
    title->setPosition(plateAt.x - kChapterTitleLeft * s, plateAt.y - kChapterTitleDrop * s);
    const Vec2 titleAt = title->position();
    screen.addChild(std::move(title), 1, TestScene::kChapterTitleTag);

    auto number =
        engine::Label::createWithFontFile("1", kBoldFont, 36 * s, {30 * s, 0}, engine::HAlign::Center);
    number->setTextColor({0, 0, 0});
    number->setScale(0.5f);
    number->setPosition(plateAt.x - p.width * s / 2 + kNumberRight * s, titleAt.y - kNumberDrop * s);
    screen.addChild(std::move(number), 1, TestScene::kChapterNumberTag);

    auto section = engine::Label::createWithFontFile("電流計の見方", kBoldFont, 24 * s, {500 * s, 100 * s},
                                                     engine::HAlign::Left, engine::VAlign::Center);
    section->setScale(0.5f);
    section->setTextColor({0, 0, 0});
    section->setAnchorPoint({0.0f, 0.5f});
    section->setPosition(titleAt.x - kSectionLeft * s,
                         w >= kWide ? plateAt.y - kSectionDropWide * s : plateAt.y - kSectionDropNarrow * s);
    screen.addChild(std::move(section), 1, TestScene::kSectionTitleTag);
}

void TestLayout::buildCard(engine::Node& screen, float s) {
    const auto [o, v] = kit::visibleArea();
    auto card = engine::Sprite::create("card6.png");
    const float cardWidth = card->contentSize().width;
    // The card is made no wider than the visible area and stands in its middle: from its left edge on a
    // phone, with a margin on either side on a tablet.
    const float cardScale = cardWidth > 0 ? std::min(s, v.width / cardWidth) : s;
    const float cardX = o.x + (v.width - cardWidth * cardScale) / 2;
    card->setAnchorPoint({0.0f, 0.5f});
    card->setPosition(cardX, o.y + v.height / 2 + kCardLift * s);
    card->setScale(cardScale);
    questionCard = card.get();
    screen.addChild(std::move(card), 1);

    auto page = engine::Sprite::create("card6_s.png");
    page->setAnchorPoint({0.0f, 0.5f});
    page->setPosition(cardX, o.y + v.height / 2 + s + kPageLift);
    page->setScale(cardScale);
    page->setVisible(false);
    pageCard = page.get();
    screen.addChild(std::move(page), 2);
}

void TestLayout::buildTimer(engine::Node& screen, float s) {
    const auto [o, v] = kit::visibleArea();
    const Vec2 cardAt = questionCard->position();
    const float cardHeight = questionCard->contentSize().height * questionCard->scale();

    auto frame = engine::Sprite::create("timer1.png");
    const engine::Size f = frame->contentSize();
    frame->setScale(s);
    frame->setPosition(o.x + v.width / 2, cardAt.y + cardHeight / 2 + f.height * s / 2);
    const Vec2 frameAt = frame->position();
    screen.addChild(std::move(frame), 1);

    auto timer = engine::ProgressBar::create(engine::Sprite::create(kNormalBar));
    timer->setMidpoint({0.0f, 0.0f});
    timer->setBarChangeRate({1.0f, 0.0f});
    timer->setPercentage(0);
    timer->setAnchorPoint({0.0f, 0.5f});
    timer->setPosition(frameAt.x - f.width * s / 2, frameAt.y);
    timer->setScale(s);
    timerBar = timer.get();
    screen.addChild(std::move(timer), 1);

    auto end = engine::Sprite::create("timer2_2.png");
    end->setScale(s);
    end->setPosition(frameAt.x + f.width * s / 2 - end->contentSize().width * s / 2, frameAt.y);
    end->setVisible(false);
    timerBarEnd = end.get();
    screen.addChild(std::move(end), 1);

    auto digits = engine::Sprite::create("time20.png");
    digits->setScale(s * 0.5f);
    digits->setPosition(frameAt.x + f.width * s / 2 - digits->contentSize().width * s * 0.5f + kDigitsInset,
                        frameAt.y);
    timeDigits = digits.get();
    screen.addChild(std::move(digits), 1);
}

void TestLayout::buildAnswerButton(engine::Node& screen, float s, int i, MenuItem::Callback answer) {
    const auto [o, v] = kit::visibleArea();
    MenuItem* button = addSoloButton(screen, kit::numbered("btn_answer%d_1.png", i + 1),
                                     kit::numbered("btn_answer%d_1.png", i + 1), 1, std::move(answer));
    button->setTag(TestScene::kAnswerButtonTag + i);
    button->setScale(s);
    const engine::Size size = button->contentSize();
    const float cardY = questionCard->position().y;
    const float c = questionCard->boundingBox().size.height;
    const float b = size.height * s;
    const float row = kRowPitch * s * static_cast<float>(i / 2);
    const float y =
        layoutWidth() >= kWide ? cardY - c / 2 - b / 2 - row : cardY - kNarrowRowDrop - c / 2 - b / 2 - row;
    button->setPosition(
        o.x + v.width / 2 - kColumnShift - size.width * s / 2 + kColumnPitch * s * static_cast<float>(i % 2),
        y);
    const Vec2 at = button->position();

    auto highlight = engine::Sprite::create(kit::numbered("btn_answer%d_2.png", i + 1));
    highlight->setScale(s);
    highlight->setPosition(at.x, at.y + kHighlightLift);
    highlight->setVisible(false);
    const float highlightWidth = highlight->contentSize().width;
    screen.addChild(std::move(highlight), 1, TestScene::kHighlightTag + i);

    // The label starts right of the button's number and reaches its right border.
    const float left = at.x + kLabelInset - highlightWidth * kNumberShare * s;
    const float right = at.x + (highlightWidth / 2 - kAnswerBorder) * s;
    auto label =
        engine::Label::createWithSystemFont(kAnswerPlaceholder, kSystemFont, 20 * s,
                                            {(right - left) / kAnswerTextScale, 0}, engine::HAlign::Left);
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(left, at.y + s);
    label->setScale(kAnswerTextScale);
    label->setTextColor({0, 0, 0});
    a11y::markAnswer(*button, i + 1, *label);
    screen.addChild(std::move(label), 1, TestScene::kAnswerLabelTag + i);
}

void TestLayout::buildScrollArea(engine::Node& screen, float s) {
    auto layer = QuestionScrollLayer::create();
    layer->setScaleFactor(s);
    layer->makeInterface();
    layer->setContentSize({320, kCardLayerHeight * s});
    // The layer's own origin sits at the container's origin: its children are placed in heights counted
    // from the bottom of the scrolled content.
    layer->setPosition(0, 0);
    questionLayer = layer.get();

    const float cardHeight = questionCard->boundingBox().size.height;
    addCardScrollView(screen, std::move(layer), questionCard->position().y, cardHeight,
                      cardHeight - kWindowTrim * s, kCardLayerHeight * s, TestScene::kScrollViewTag);
}
