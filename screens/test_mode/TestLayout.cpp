// The test screen's layout. Numbers are points at scale 1 unless they say otherwise; each is named where
// it first places something.
#include "screens/test_mode/TestLayout.h"

#include <algorithm>
#include <string>
#include <utility>

#include "screens/common/Accessible.h"
#include "screens/common/CardScroll.h"
#include "screens/common/Fitting.h"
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
constexpr float kAttemptRight = 2;
// The position's inset from the badge's right end and its lift to the badge's middle (shares of the
// picture's width and height).
constexpr float kBadgeEndInset = 12.0f / 240.0f;
constexpr float kBadgeTextLift = 2.0f / 64.0f;
// The chapter title's node scale; the centre of the plate's disc the chapter number stands on and the
// section title's left edge under the plate (shares of the plate's width); the section title's margin
// from the visible area's right edge (points at scale 1), and its drop from the plate on wide and narrow
// frames.
constexpr float kChapterTitleScale = 0.175f;
constexpr float kDiscCentre = 30.0f / 340.0f;
constexpr float kSectionLeft = 60.0f / 340.0f;
constexpr float kSectionRightMargin = 10;
constexpr float kSectionDropWide = 37;
constexpr float kSectionDropNarrow = 50;
// The card's lift above the visible area's middle; the page's lift (points, unscaled, plus one at scale).
constexpr float kCardLift = 15;
constexpr float kPageLift = 10;
// The gap between the timer frame's right end and the seconds picture.
constexpr float kDigitsGap = 6;
// The answer rows: their pitch, the column pitch, the left column's shift off the middle and the rows'
// extra drop on narrow frames (unscaled); the highlight's lift (unscaled).
constexpr float kRowPitch = 58;
constexpr float kColumnPitch = 160;
constexpr float kColumnShift = 7;
constexpr float kNarrowRowDrop = 5;
constexpr float kHighlightLift = 3;
// Where the answer's label starts (a little right of the button's number) and ends (a little inside the
// button's border), as shares of the button picture's width.
constexpr float kNumberRight = 50.0f / 236.0f;
constexpr float kBorderInner = 222.0f / 236.0f;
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
    const engine::Size b = badge->contentSize();
    screen.addChild(std::move(badge), 1);

    auto attempts = engine::Label::createWithBitmapFont("checkCount.fnt", "1", engine::HAlign::Center);
    attempts->setDimensions({30, 30});
    attempts->setVerticalAlignment(engine::VAlign::Center);
    attempts->setScale(s * 0.5f);
    attempts->setPosition(badgeAt.x + kAttemptRight * s, badgeAt.y + s);
    screen.addChild(std::move(attempts), 1, TestScene::kAttemptCountTag);

    // The position ("3/10") right-aligned on the badge's white right end.
    auto position = engine::Label::createWithFontFile("10/10", kBoldFont, 24 * s, {}, engine::HAlign::Right,
                                                      engine::VAlign::Center);
    position->setTextColor({0, 0, 0});
    position->setScale(0.5f);
    position->setAnchorPoint({1.0f, 0.5f});
    position->setPosition(badgeAt.x + (0.5f - kBadgeEndInset) * b.width * s,
                          badgeAt.y + kBadgeTextLift * b.height * s);
    screen.addChild(std::move(position), 1, TestScene::kPositionTag);

    auto title = engine::Label::createWithFontFile("電気", kBoldFont, 4, {}, engine::HAlign::Left,
                                                   engine::VAlign::Center);
    title->setAnchorPoint({0.0f, 0.5f});
    title->setScale(kChapterTitleScale);
    placeChapterTitle(*title, *categoryPlate, s);
    screen.addChild(std::move(title), 1, TestScene::kChapterTitleTag);

    // The chapter number in the middle of the plate's disc.
    auto number = engine::Label::createWithFontFile("1", kBoldFont, 30 * s, {30 * s, 0},
                                                    engine::HAlign::Center, engine::VAlign::Center);
    number->setTextColor({0, 0, 0});
    number->setScale(0.5f);
    number->setPosition(plateAt.x + (kDiscCentre - 0.5f) * p.width * s, plateAt.y);
    screen.addChild(std::move(number), 1, TestScene::kChapterNumberTag);

    const float sectionLeft = plateAt.x + (kSectionLeft - 0.5f) * p.width * s;
    const float sectionWidth = o.x + v.width - kSectionRightMargin * s - sectionLeft;
    auto section =
        engine::Label::createWithFontFile("電流計の見方", kBoldFont, 24 * s, {sectionWidth * 2, 100 * s},
                                          engine::HAlign::Left, engine::VAlign::Center);
    section->setScale(0.5f);
    section->setTextColor({0, 0, 0});
    section->setAnchorPoint({0.0f, 0.5f});
    section->setPosition(sectionLeft,
                         w >= kWide ? plateAt.y - kSectionDropWide * s : plateAt.y - kSectionDropNarrow * s);
    screen.addChild(std::move(section), 1, TestScene::kSectionTitleTag);
}

void TestLayout::placeChapterTitle(engine::Label& label, const engine::Sprite& plate, float s) {
    const float width = plate.contentSize().width * s;
    label.setScale(kChapterTitleScale);
    label.setPosition(plate.position().x + (kBandLeft - 0.5f) * width, plate.position().y);
    fitLabelWidth(label, (kBandRight - kBandLeft) * width);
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
    const float cardHeight = questionCard->boundingBox().size.height;

    // The frame and, right of it, the seconds, centred together across the visible area.
    auto digits = engine::Sprite::create("time20.png");
    const float digitsWidth = digits->contentSize().width * s * 0.5f;
    auto frame = engine::Sprite::create("timer1.png");
    const engine::Size f = frame->contentSize();
    const float pair = f.width * s + kDigitsGap * s + digitsWidth;
    frame->setScale(s);
    frame->setPosition(o.x + (v.width - pair) / 2 + f.width * s / 2,
                       cardAt.y + cardHeight / 2 + f.height * s / 2);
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

    digits->setScale(s * 0.5f);
    digits->setPosition(frameAt.x + f.width * s / 2 + kDigitsGap * s + digitsWidth / 2, frameAt.y);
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
    const float left = at.x + (kNumberRight - 0.5f) * highlightWidth * s;
    const float right = at.x + (kBorderInner - 0.5f) * highlightWidth * s;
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
                      cardHeight - kWindowTrim * s, kCardLayerHeight * s, TestScene::kScrollViewTag,
                      questionCard->boundingBox().maxX());
}
