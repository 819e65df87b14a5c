// The test screen's layout from the visible area and its scale s, the count, the frame-counted timer,
// judging, the page turn, the end of the run with its result screen, and the ways out.
#include "screens/test/TestScene.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "content/HandOver.h"
#include "content/Keys.h"
#include "content/QuestionFile.h"
#include "content/SaveData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/host/Log.h"
#include "platform/host/Random.h"
#include "platform/media/Utf8.h"
#include "screens/common/Accessible.h"
#include "screens/common/AdBack.h"
#include "screens/common/CardScroll.h"
#include "screens/common/ClearObject.h"
#include "screens/common/InterstitialCounters.h"
#include "screens/common/NativeLauncher.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"
#include "screens/common/TitleBar.h"
#include "screens/test/TestGrade.h"

// Runs a timed multiple-choice test over one section: a count-in, questions judged by a tap or by
// the time running out, then a graded result screen that offers another go. init builds the layout
// and fills in the first question, countDown covers it, and start begins the per-frame update.
// answer or update closes a question through judge, which schedules hideAnswer and the next
// setQuestion, or blackOut and showScore after the last one. makeInterface sets scaleFactorTest,
// which the later placement and font-size code reads, so it must run before the other building
// steps.
float scaleFactorTest = 1.0f;

using engine::MenuItem;
using engine::MenuItemImage;
using engine::Vec2;
namespace act = engine::actions;

namespace {

constexpr const char* kSystemFont = "Droid Sans";
constexpr const char* kBoldFont = "KozGoPro-Bold.otf";
constexpr const char* kAnswerPlaceholder = "どの目盛りでもよいので、上から覗き込むように読み取る";
constexpr const char* kWarningBar = "timer2_1.png";
constexpr const char* kNormalBar = "timer2_3.png";
// The timer counts calls of update, not elapsed time, so a time limit lasts its real seconds only
// while the engine delivers 60 frames a second.
constexpr int kFramesPerSecond = 60;
constexpr int kWarningSeconds = 5;
constexpr int kAnswers = 4;
// Going with this number are the literal 3s in countDown, namely two repeat counts and the start
// picture's delay, and one countChara picture per value. A change here needs all of them changed
// too.
constexpr int kFirstCount = 3;
// Below kWide the position and section labels and the answer buttons stand a little lower. kNarrow
// is the smallest width the layout is chosen for.
constexpr float kNarrow = 180;
constexpr float kWide = 200;
constexpr float kFull = 100;
// The question card layer's inner height and where a question starts scrolled to, in points at scale 1;
// the margin the scrolled text keeps from the window's edges, in points.
constexpr float kCardLayerHeight = 450;
constexpr float kCardScroll = -200;
constexpr float kScrollMargin = 2;
// The answer labels' node scale, the part of a button's height their text may fill, and the width of the
// button's border (points at scale 1).
constexpr float kAnswerTextScale = 0.5f;
constexpr float kAnswerRoom = 0.8f;
constexpr float kAnswerBorder = 6;

void playEffect(const std::string& file) {
    audio::AudioEngine::shared().playEffect(file);
}

// The result is cut at 63 bytes, which is ample for the file names and short messages built here.
// The pattern must hold exactly one %d, since nothing checks it against the argument.
std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string format(const char* pattern, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// A button of the pictures `normal` and `pressed`, alone in a menu at the origin added at `z` (the menu
// tagged `menuTag`); returns the item.
MenuItem* addButton(engine::Node& layer, const std::string& normal, const std::string& pressed,
                    MenuItem::Callback callback, int z, int menuTag = engine::Node::kNoTag) {
    // The menu sits at the origin, so callers place the returned item in the layer's own
    // coordinates. The pointer is a plain one: use it only while the menu is still in the layer.
    auto item = MenuItemImage::create(normal, pressed, std::move(callback));
    MenuItem* shown = item.get();
    auto menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    layer.addChild(std::move(menu), z, menuTag);
    return shown;
}

// The visible width the layout's width steps are chosen by: below kNarrow points the layout scale shrinks
// with the width, so such a frame shows the kNarrow-point layout made smaller.
float layoutWidth() {
    // A visible width of 150 points counts as 180, which is under kWide, so such a frame takes the
    // narrow variant of each width step.
    return std::max(kit::visibleArea().size.width, kNarrow);
}

}  // namespace

std::shared_ptr<engine::Scene> TestScene::createScene() {
    return sceneWith<TestScene>();
}

// The order matters. The chapter lookup needs the subject number already set, makeScrollArea reads
// the card and scale that makeInterface leaves behind, and setQuestion writes into labels and a
// scroll layer that must exist by then. countDown comes last, so the count-in lies over a finished
// first question.
bool TestScene::init() {
    if (!engine::Layer::init())
        return false;
    run_.setSubjectNum(handover::subject());
    // Section 0 is only a start value; layoutFields sets the real one from the first question's
    // own fields.
    run_.setSection(handover::testChapter(run_.subjectNum()), 0);
    subjectData_ = SubjectData::create();

    frameCount_ = 0;
    correctCount_ = 0;
    timeLimit_ = 10;
    answerOpen_ = true;

    run_.dataSetUp();
    run_.questionCountSet();

    makeInterface();
    makeScrollArea();

    currentId_ = 0;
    run_.setCurrentNum(firstQuestionNum());
    setQuestion();
    countDown();
    return true;
}

// Takes the section from the hand-over and not from run_, because run_ still holds section 0 when
// init calls this. retry uses it as well, so both ways into a run start at the same question.
int TestScene::firstQuestionNum() const {
    return run_.subtitleStartNum(
        keys::sectionKey(run_.titleNum(), handover::testSection(run_.subjectNum(), run_.titleNum())));
}

void TestScene::makeInterface() {
    const auto [o, v] = kit::visibleArea();
    const float w = layoutWidth();
    auto background = engine::Sprite::create("menuBack.png");
    // The one place where the shared scale is set. Fonts, offsets and even some action durations
    // below are multiplied by it.
    const float s = scaleFactorTest = layoutScale(background->contentSize(), kNarrow);
    // The background covers the frame whatever the layout scale.
    background->setScale(coverScale(background->contentSize()) * 100 / 90);
    background->setPosition(o.x + v.width / 2, o.y + v.height / 2);
    addChild(std::move(background), 0);

    addTitleBar(*this, s, 1);

    MenuItem* back = addButton(
        *this, "btn_back2.png", "btn_back2.png", [this](MenuItem* item) { goMenu(item); }, 1);
    a11y::mark(*back, a11y::Control::Back);
    const engine::Size b = back->contentSize();
    back->setScale(s);
    // Buttons are positioned by their middle, so half the scaled size is taken off to bring the
    // edges flush with the top right corner of the visible area.
    back->setPosition(o.x + v.width - b.width * s / 2, o.y + v.height - b.height * s / 2);
    MenuItem* list = addButton(
        *this, "btn_check3.png", "btn_check3.png", [this](MenuItem* item) { goList(item); }, 1);
    a11y::mark(*list, a11y::Control::WeakList);
    list->setScale(s);
    // Left of the back button, pushed 10 * s to the right so that the two pictures' frames overlap
    // by that much.
    list->setPosition(back->position().x - b.width * s / 2 - list->contentSize().width * s / 2 + 10 * s,
                      back->position().y);

    auto plate = engine::Sprite::create("category_s.png");
    const engine::Size p = plate->contentSize();
    plate->setScale(s);
    plate->setPosition(o.x + p.width * s / 2 + 10 * s, o.y + v.height - 40 * s - p.height * s / 2);
    categoryPlate_ = plate.get();
    addChild(std::move(plate), 1);
    // The plate's and the badge's positions anchor the labels around them; moving either picture
    // moves its texts along.
    const Vec2 plateAt = categoryPlate_->position();

    auto badge = engine::Sprite::create("test.png");
    badge->setScale(s);
    badge->setPosition(o.x + v.width - badge->contentSize().width * s / 2 - 5, plateAt.y);
    const Vec2 badgeAt = badge->position();
    addChild(std::move(badge), 1);

    auto attempts = engine::Label::createWithBitmapFont("checkCount.fnt", "1", engine::HAlign::Center);
    attempts->setDimensions({30, 30});
    attempts->setVerticalAlignment(engine::VAlign::Center);
    attempts->setScale(s * 0.5f);
    attempts->setPosition(badgeAt.x + 8 * s, badgeAt.y + s);
    addChild(std::move(attempts), 1, kAttemptCountTag);

    // The text here is a placeholder that layoutFields replaces. The font is 24 * s at a node
    // scale of 0.5, so it shows at 12 * s points; the label's box is halved in the same way.
    auto position =
        engine::Label::createWithFontFile("10/10", kBoldFont, 24 * s, {40, 25}, engine::HAlign::Right);
    position->setTextColor({0, 0, 0});
    position->setScale(0.5f);
    if (w >= kWide)
        position->setPosition(badgeAt.x + 35 * s, badgeAt.y - 4 * s);
    else
        position->setPosition(badgeAt.x + 34 * s, badgeAt.y - 5 * s);
    addChild(std::move(position), 1, kPositionTag);

    // Size and text are placeholders: showChapterTitle sets both for each question. The node scale
    // of 0.175 stays, so a font of 72 * s shows at 12.6 * s points.
    auto title = engine::Label::createWithFontFile("電気", kBoldFont, 4, {}, engine::HAlign::Left,
                                                   engine::VAlign::Center);
    title->setAnchorPoint({0.0f, 0.5f});
    title->setScale(0.175f);
    title->setPosition(plateAt.x - 50 * s, plateAt.y - 5 * s);
    const Vec2 titleAt = title->position();
    addChild(std::move(title), 1, kChapterTitleTag);

    auto number =
        engine::Label::createWithFontFile("1", kBoldFont, 36 * s, {30 * s, 0}, engine::HAlign::Center);
    number->setTextColor({0, 0, 0});
    number->setScale(0.5f);
    number->setPosition(plateAt.x - p.width * s / 2 + 15 * s, titleAt.y - 2 * s);
    addChild(std::move(number), 1, kChapterNumberTag);

    auto section = engine::Label::createWithFontFile("電流計の見方", kBoldFont, 24 * s, {500 * s, 100 * s},
                                                     engine::HAlign::Left, engine::VAlign::Center);
    section->setScale(0.5f);
    section->setTextColor({0, 0, 0});
    section->setAnchorPoint({0.0f, 0.5f});
    section->setPosition(titleAt.x - 10 * s, w >= kWide ? plateAt.y - 37 * s : plateAt.y - 50 * s);
    addChild(std::move(section), 1, kSectionTitleTag);

    auto card = engine::Sprite::create("card6.png");
    const float cardWidth = card->contentSize().width;
    // The card is made no wider than the visible area and stands in its middle: from its left edge on a
    // phone, with a margin on either side on a tablet.
    const float cardScale = cardWidth > 0 ? std::min(s, v.width / cardWidth) : s;
    const float cardX = o.x + (v.width - cardWidth * cardScale) / 2;
    card->setAnchorPoint({0.0f, 0.5f});
    card->setPosition(cardX, o.y + v.height / 2 + 15 * s);
    card->setScale(cardScale);
    questionCard_ = card.get();
    addChild(std::move(card), 1);
    const Vec2 cardAt = questionCard_->position();
    const float cardHeight = questionCard_->contentSize().height * cardScale;

    // The sheet used for the page turn. It lies above the card and stays hidden until hideAnswer
    // swings it away.
    auto page = engine::Sprite::create("card6_s.png");
    page->setAnchorPoint({0.0f, 0.5f});
    page->setPosition(cardX, o.y + v.height / 2 + s + 10);
    page->setScale(cardScale);
    page->setVisible(false);
    pageCard_ = page.get();
    addChild(std::move(page), 2);

    auto frame = engine::Sprite::create("timer1.png");
    const engine::Size f = frame->contentSize();
    frame->setScale(s);
    // The timer frame stands on the card's top edge, so its place follows the card's scale as well
    // as s.
    frame->setPosition(o.x + v.width / 2, cardAt.y + cardHeight / 2 + f.height * s / 2);
    const Vec2 frameAt = frame->position();
    addChild(std::move(frame), 1);

    auto timer = engine::ProgressBar::create(engine::Sprite::create(kNormalBar));
    // The bar grows along x only, starting from its left end, as the percentage rises from 0 to
    // 100.
    timer->setMidpoint({0.0f, 0.0f});
    timer->setBarChangeRate({1.0f, 0.0f});
    timer->setPercentage(0);
    timer->setAnchorPoint({0.0f, 0.5f});
    timer->setPosition(frameAt.x - f.width * s / 2, frameAt.y);
    timer->setScale(s);
    timerBar_ = timer.get();
    addChild(std::move(timer), 1);

    // The bar's right end cap, shown only when the time has run out; hideAnswer and retry hide it
    // again.
    auto end = engine::Sprite::create("timer2_2.png");
    end->setScale(s);
    end->setPosition(frameAt.x + f.width * s / 2 - end->contentSize().width * s / 2, frameAt.y);
    end->setVisible(false);
    timerBarEnd_ = end.get();
    addChild(std::move(end), 1);

    auto digits = engine::Sprite::create("time20.png");
    digits->setScale(s * 0.5f);
    digits->setPosition(frameAt.x + f.width * s / 2 - digits->contentSize().width * s * 0.5f + 5, frameAt.y);
    timeDigits_ = digits.get();
    addChild(std::move(digits), 1);

    for (int i = 0; i < kAnswers; ++i)
        makeAnswerButton(i);

    // The mark waits at scale 0 and opacity 0. judge swaps in the right picture and plays it in
    // and out, so one node serves for the whole run.
    auto mark = engine::Sprite::create("maru.png");
    mark->setPosition(o.x + v.width / 2, o.y + v.height / 2);
    mark->setScale(0);
    mark->setOpacity(0);
    resultMark_ = mark.get();
    addChild(std::move(mark), 2);
}

// Builds one answer as three nodes that share the index i: the button, the highlight shown when
// the question is judged, and the text. The index is added to three base tags, and the other
// methods find the nodes again through those sums.
void TestScene::makeAnswerButton(int i) {
    const auto [o, v] = kit::visibleArea();
    const float s = scaleFactorTest;
    MenuItem* button = addButton(
        *this, format("btn_answer%d_1.png", i + 1), format("btn_answer%d_1.png", i + 1),
        [this](MenuItem* item) { answer(item); }, 1);
    // answer compares this tag with answerSlot_, so it must stay the base tag plus the slot
    // number.
    button->setTag(kAnswerButtonTag + i);
    button->setScale(s);
    const engine::Size size = button->contentSize();
    const float cardY = questionCard_->position().y;
    const float c = questionCard_->boundingBox().size.height;
    const float b = size.height * s;
    // Integer division gives the row and the remainder the column: button 3 is in row 3 / 2 = 1,
    // 50 * s lower, and column 3 % 2 = 1, 160 * s further right.
    const float row = 50 * s * static_cast<float>(i / 2);
    const float y = layoutWidth() >= kWide ? cardY - c / 2 - b / 2 - row : cardY - 5 - c / 2 - b / 2 - row;
    button->setPosition(o.x + v.width / 2 - 7 - size.width * s / 2 + 160 * s * static_cast<float>(i % 2), y);
    const Vec2 at = button->position();

    auto highlight = engine::Sprite::create(format("btn_answer%d_2.png", i + 1));
    highlight->setScale(s);
    highlight->setPosition(at.x, at.y + 3);
    highlight->setVisible(false);
    const float highlightWidth = highlight->contentSize().width;
    addChild(std::move(highlight), 1, kHighlightTag + i);

    // The label starts right of the button's number and reaches its right border.
    const float left = at.x + 2 - highlightWidth * 0.3f * s;
    const float right = at.x + (highlightWidth / 2 - kAnswerBorder) * s;
    // The label is drawn at half size, so its wrapping width is twice the room on screen. With a
    // highlight 150 points wide and s = 1, left is at.x - 43 and right at.x + 69: 112 points of
    // room, hence a width of 224.
    auto label =
        engine::Label::createWithSystemFont(kAnswerPlaceholder, kSystemFont, 20 * s,
                                            {(right - left) / kAnswerTextScale, 0}, engine::HAlign::Left);
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(left, at.y + s);
    label->setScale(kAnswerTextScale);
    label->setTextColor({0, 0, 0});
    a11y::markAnswer(*button, i + 1, *label);
    addChild(std::move(label), 1, kAnswerLabelTag + i);
}

// Puts the question's text and picture into a scroll view laid over the card. The view owns the
// layer after addChild, and questionLayer_ only points at it, so the view must stay in the tree
// while questions are shown.
void TestScene::makeScrollArea() {
    const float s = scaleFactorTest;
    auto layer = QuestionScrollLayer::create();
    layer->setScaleFactor(s);
    layer->makeInterface();
    layer->setContentSize({320, kCardLayerHeight * s});
    // The layer's own origin sits at the container's origin: its children are placed in heights counted
    // from the bottom of the scrolled content.
    layer->setPosition(0, 0);
    questionLayer_ = layer.get();

    auto view = engine::ScrollView::create();
    view->setAnchorPoint({0.0f, 0.0f});
    const float cardHeight = questionCard_->boundingBox().size.height;
    // The view's lower edge is 4.5 points above the card's. With its height of the card less 12 *
    // s, the scrolled text stays within the card's picture at ordinary scales.
    view->setPosition(0, questionCard_->position().y - cardHeight / 2 + 4.5f);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceEnabled(false);
    view->setScrollBarEnabled(false);
    view->addChild(std::move(layer));
    // The view reaches the visible area's right edge, so that text the layer shows there is not cut off.
    const auto [o, v] = kit::visibleArea();
    // The view starts at x = 0 and not at o.x, so its width has to include o.x to reach the
    // visible area's right edge.
    const float viewWidth = std::max(320.0f, o.x + v.width);
    view->setInnerContainerSize({viewWidth, kCardLayerHeight * s});
    view->setContentSize({viewWidth, cardHeight - 12 * s});
    addChild(std::move(view), 1, kScrollViewTag);
}

// An item as large as the visible area whose callback does nothing. Placed above the answer
// buttons, it takes the taps meant for them; whoever adds it must pick a z above what is to be
// blocked and below what must stay usable.
engine::MenuItem* TestScene::addTouchGuard(int z, int tag) {
    const auto area = kit::visibleArea();
    MenuItem* guard = addButton(
        *this, "", "", [this](MenuItem* item) { touchBackground(item); }, z, tag);
    guard->setContentSize(area.size);
    guard->setPosition(area.centre());
    return guard;
}

// Covers the whole design resolution from the origin, not just the visible area. The node is
// returned so that a caller can attach a fade to it.
engine::Node* TestScene::addDimLayer(std::uint8_t opacity, int z, int tag) {
    const engine::Size window = engine::Director::shared().metrics().designResolution();
    auto dim = engine::LayerColor::create({0, 0, 0, opacity}, window);
    dim->setPosition(0, 0);
    engine::Node* shown = dim.get();
    addChild(std::move(dim), z, tag);
    return shown;
}

// Covers the screen, plays the count-in and schedules start. It adds its nodes anew on each call
// and points countLabel_ and countChara_ at the newest ones, which are those countStep and start
// work on.
void TestScene::countDown() {
    const auto [o, v] = kit::visibleArea();
    const float s = scaleFactorTest;

    // setQuestion has already opened the answers, so during the count it is this guard that keeps
    // taps off them. It shrinks to nothing at kCountSeconds, the same delay after which start
    // runs.
    addTouchGuard(4, kNoTag)->runAction(act::sequence(act::delay(kCountSeconds), act::scaleTo(0, 0)));
    addDimLayer(200, 3, kNoTag)->runAction(act::sequence(act::delay(kCountSeconds), act::fadeOut(0)));

    engine::SpriteFrameCache::shared().addSheet("count.plist");
    auto ring = engine::Sprite::createWithFrameName("count0.png");
    ring->setScale(s);
    ring->setPosition(o.x + v.width / 2, o.y + v.height / 2 + 70);
    ring->runAction(act::sequence(
        std::make_unique<engine::Animate>(engine::Animation::fromFrameNames("count%d.png", 0, 6, 0.14f, 3)),
        act::fadeOut(0)));
    addChild(std::move(ring), 3);

    auto label = engine::Label::createWithBitmapFont("startCount.fnt", std::to_string(kFirstCount),
                                                     engine::HAlign::Center, 60);
    label->setScale(s * 0.5f);
    label->setPosition(o.x + v.width / 2, o.y + v.height / 2 + 70);
    countLabel_ = label.get();
    addChild(std::move(label), 3);

    auto chara = engine::Sprite::create(format("countChara%d.png", kFirstCount));
    chara->setScale(s * 0.5f);
    const engine::Size c = chara->contentSize();
    chara->setPosition(o.x + v.width - c.width * s / 4, o.y + c.height * s / 4);
    countChara_ = chara.get();
    addChild(std::move(chara), 3);

    // Two actions run on the label side by side: this one changes the number once a second, the
    // next one makes it pop up from nothing. It fires at 1, 2 and 3 seconds, giving 2, 1 and then
    // 0.
    countLabel_->runAction(act::repeat(act::sequence(act::delay(1), act::call([this] { countStep(); })), 3));
    countLabel_->runAction(
        act::repeat(act::sequence(act::scaleTo(0, 0), act::delay(0.3f),
                                  act::ease(act::scaleTo(0.15f * s, s * 0.5f), engine::Easing::ExponentialIn),
                                  act::delay(0.4f)),
                    3));

    auto go = engine::Sprite::create("count_start.png");
    go->setScale(s * 0.5f);
    go->setPosition(o.x + v.width / 2, o.y + v.height / 2 + 150 * s);
    // The start picture waits out the three counts. At s = 1 it begins to grow at 3.2 seconds,
    // reaches double size at 3.4, settles at 3.7 and vanishes at 4.0; a larger s stretches the two
    // scaling steps.
    go->runAction(act::sequence(act::scaleTo(0, 0), act::delay(3), act::delay(0.2f),
                                act::ease(act::scaleTo(0.2f * s, 2 * s), engine::Easing::SineIn),
                                act::ease(act::scaleTo(0.3f * s, s), engine::Easing::BounceOut),
                                act::delay(0.3f), act::scaleTo(0, 0)));
    addChild(std::move(go), 3);

    playEffect("testcount.mp3");
    scheduleOnce([this] { start(0); }, kCountSeconds, "start");
}

// The label's own text is the counter, so no separate number has to be kept: it is read, lowered
// by one and written back. At 0 the label is hidden instead, and the figure changes to its fourth
// picture.
void TestScene::countStep() {
    if (countLabel_ == nullptr || countChara_ == nullptr)
        return;
    const int n = fieldNumber(countLabel_->text()) - 1;
    if (n >= 1 && n <= kFirstCount) {
        countLabel_->setString(format("%d", n));
        countChara_->setTexture(format("countChara%d.png", n));
    } else if (n == 0) {
        countChara_->setTexture("countChara4.png");
        countLabel_->setVisible(false);
    }
}

void TestScene::start(float) {
    if (countChara_ != nullptr)
        countChara_->setVisible(false);
    // Frames are counted only from here, so the count-in costs the first question none of its
    // time.
    scheduleUpdate();
    adBack(true);
    NativeLauncher::showAd(true);
}

// Shows question run_.currentNum() and reopens the answers. It does not touch the timer bar or
// start the clock: hideAnswer does that between questions, and retry and start do it for a new
// run.
void TestScene::setQuestion() {
    answerOpen_ = true;

    const int n = run_.currentNum();
    const std::vector<std::string> fields = run_.fields(n);
    // Drawn afresh each time a question is shown, so the answers may stand in another order on a
    // retry.
    const int pattern = QuestionRun::drawPattern();

    const std::string countKey = keys::testCount(run_.subjectNum(), run_.questionId(n));
    // The attempt is counted when the question appears, before any answer, so a question left
    // halfway or timed out counts as well.
    const int attempts = SaveData::addOne(countKey);
    if (auto* label = childByTag<engine::Label>(kAttemptCountTag))
        label->setString(format("%d", attempts));

    // Must come before the two steps below: scrollCard measures the text and picture placed here,
    // and the digits show the time limit read here.
    layoutFields(fields, pattern);
    scrollCard();
    if (timeDigits_ != nullptr) {
        timeDigits_->setTexture(format("time%d.png", timeLimit_));
        a11y::markText(*timeDigits_, format("残り%d秒", timeLimit_));
    }
}

// Chooses the scroll position from the extent of what is shown: the top of the question text down
// to the lower of the text's and a visible picture's bottom edges. A hidden picture is left out,
// or its old place would pull the card up for nothing.
void TestScene::scrollCard() {
    auto* view = childByTag<engine::ScrollView>(kScrollViewTag);
    if (view == nullptr || questionLayer_ == nullptr)
        return;
    const float s = scaleFactorTest;
    const engine::Rect text = questionLayer_->questionLabel()->boundingBox();
    float bottom = text.origin.y;
    if (const engine::Sprite* picture = questionLayer_->questionPicture(); picture->isVisible())
        bottom = std::min(bottom, picture->boundingBox().origin.y);
    // The question's usual place, moved up just far enough to show its picture, but never so far that
    // the question's first line leaves the window.
    const CardSpan span{text.origin.y + text.size.height, bottom};
    // At s = 1 the usual position is -200, which puts height 200 of the 450-point content at the
    // window's lower edge.
    view->innerContainer()->setPositionY(
        cardScrollY(span, kCardScroll * s, view->contentSize().height, kCardLayerHeight * s, kScrollMargin));
}

// Spreads a question's fields over the screen and the run's state. Each use is guarded by the
// number of fields, so a short row leaves the remaining labels and values as the previous question
// had them.
void TestScene::layoutFields(const std::vector<std::string>& fields, int pattern) {
    const auto has = [&](int field) { return static_cast<int>(fields.size()) > field; };
    if (has(QuestionRun::kChapter)) {
        if (auto* label = childByTag<engine::Label>(kChapterNumberTag))
            label->setString(format("%d", fieldNumber(fields[QuestionRun::kChapter])));
    }
    if (has(QuestionRun::kSection)) {
        showChapterTitle();
        // The section has to be set before sectionKey is read, since the position and the question
        // count below are looked up with that key. In a section that starts at question 12,
        // question 14 reads 14 + 1 - 12 = 3.
        run_.setSection(run_.titleNum(), fieldNumber(fields[QuestionRun::kSection]));
        const std::string key = run_.sectionKey();
        if (auto* label = childByTag<engine::Label>(kPositionTag))
            label->setString(format("%d/%d", run_.currentNum() + 1 - run_.subtitleStartNum(key),
                                    run_.subtitleQuestionCount(key)));
        if (auto* label = childByTag<engine::Label>(kSectionTitleTag))
            label->setString(
                subjectData_->getSubTitle(run_.subjectNum(), handover::testTitleNum(run_.subjectNum())));
    }
    if (has(QuestionRun::kQuestionPicture) && questionLayer_ != nullptr) {
        const int picture = fieldNumber(fields[QuestionRun::kQuestionPicture]);
        // Picture number 0 stands for a question without a picture. Any other number, together
        // with the subject, makes up the file name.
        if (picture == 0) {
            questionLayer_->appearQuestionPic(0);
        } else {
            questionLayer_->appearQuestionPic(1);
            questionLayer_->setQuestion(format("question_%d_%d.png", run_.subjectNum(), picture),
                                        QuestionScrollLayer::kPicture);
        }
    }
    if (has(QuestionRun::kQuestion) && questionLayer_ != nullptr) {
        questionLayer_->setQuestion(fields[QuestionRun::kQuestion], QuestionScrollLayer::kText);
        a11y::announce(fields[QuestionRun::kQuestion]);
    }
    for (int a = 0; a < kAnswers; ++a) {
        if (!has(QuestionRun::kCorrectAnswer + a))
            break;
        // The first answer field holds the correct answer, and the pattern decides which button it
        // lands on. That slot is kept in answerSlot_ for answer, which compares the tapped button
        // with it, and for judge, which highlights it.
        const int slot = QuestionRun::ansShuffle(pattern, a);
        showAnswerText(slot, fields[QuestionRun::kCorrectAnswer + a]);
        if (a == 0)
            answerSlot_ = slot;
    }
    if (has(QuestionRun::kTimeLimit))
        timeLimit_ = fieldNumber(fields[QuestionRun::kTimeLimit]);
    if (has(QuestionRun::kRecordId))
        currentId_ = fieldNumber(fields[QuestionRun::kRecordId]);
}

// Sets text, font size and position together, as the size depends on the length of the new title.
void TestScene::showChapterTitle() {
    auto* label = childByTag<engine::Label>(kChapterTitleTag);
    if (label == nullptr || categoryPlate_ == nullptr)
        return;
    const float s = scaleFactorTest;
    const std::string title = subjectData_->getTitle(run_.subjectNum(), run_.titleNum());
    label->setString(title);
    label->setFontFile(kBoldFont, chapterTitleFontSize(title) * s);
    label->setPosition(categoryPlate_->position().x - 50 * s, categoryPlate_->position().y - 5 * s);
}

// Fits one answer into its button in two steps: a font size picked by length, then a smaller node
// scale if the wrapped text is still too high.
void TestScene::showAnswerText(int slot, const std::string& text) {
    auto* label = childByTag<engine::Label>(kAnswerLabelTag + slot);
    if (label == nullptr)
        return;
    label->setString(text);
    label->setFontSize(answerFontSize(text) * scaleFactorTest);
    // Back to the normal scale first, or a text shrunk for the last question would pass its small
    // scale on to this one.
    label->setScale(kAnswerTextScale);
    // A text that wraps to more lines than the button holds is drawn smaller until it fits.
    const auto* highlight = childByTag<engine::Sprite>(kHighlightTag + slot);
    const float height = label->contentSize().height * kAnswerTextScale;
    if (highlight == nullptr || height <= 0)
        return;
    const float room = highlight->boundingBox().size.height * kAnswerRoom;
    // With a text 50 points high and room for 40, the scale becomes 0.5 * 40 / 50 = 0.4, which
    // brings the text down to exactly the room's height.
    if (height > room)
        label->setScale(kAnswerTextScale * room / height);
}

// Counts characters, not bytes. 10 characters get size 24, 11 to 20 get 20, 21 to 30 get 16 and
// longer texts 12; on screen these are halved by the label's scale.
float TestScene::answerFontSize(std::string_view text) {
    const std::size_t characters = media::Utf8::length(text);
    if (characters < 11)
        return 24;
    if (characters <= 20)
        return 20;
    if (characters <= 30)
        return 16;
    return 12;
}

// Counts bytes, unlike answerFontSize. Kana and kanji take three bytes each in UTF-8, so ten of
// them (30 bytes) keep the large size and eleven (33 bytes) get the small one.
float TestScene::chapterTitleFontSize(std::string_view title) {
    return title.size() < 31 ? 72 : 60;
}

// Advances the clock by one frame; the time passed in is ignored. A limit of 10 seconds gives a
// step of 100 / 600, about 0.167 percent, so the bar is full after about 600 frames.
void TestScene::update(float) {
    ++frameCount_;
    // A limit of 0 s makes the step endless, so the question times out in its first frame.
    const double step = timeLimit_ > 0 ? 100.0 / (static_cast<double>(timeLimit_) * kFramesPerSecond)
                                       : std::numeric_limits<double>::infinity();
    const auto d = static_cast<float>(step);
    // Once per 60 frames the digits, the bar's colour and the tick sound are brought up to date.
    // With a limit of 10, frame 60 shows 9, frame 300 shows 5 and turns the bar to its warning
    // picture, and frame 600 shows 0 with its own sound.
    if (frameCount_ % kFramesPerSecond == 0) {
        const int remaining = timeLimit_ - frameCount_ / kFramesPerSecond;
        if (timeDigits_ != nullptr) {
            timeDigits_->setTexture(format("time%d.png", remaining));
            a11y::markText(*timeDigits_, format("残り%d秒", std::max(remaining, 0)));
        }
        if (remaining <= kWarningSeconds && timerBar_ != nullptr && timerBar_->sprite() != nullptr)
            timerBar_->sprite()->setTexture(kWarningBar);
        if (remaining == 0)
            playEffect("zero.mp3");
        else if (remaining > 0)
            playEffect("count.mp3");
    }
    if (timerBar_ == nullptr)
        return;
    const float q = timerBar_->percentage() + d;
    if (q >= kFull) {
        timerBar_->setPercentage(kFull);
        if (timerBarEnd_ != nullptr)
            timerBarEnd_->setVisible(true);
        // Stopped and closed before judging: otherwise the full bar would time out again on the
        // next frame, and a tap during the pause would be judged a second time. The frame count
        // goes back to 0 for the next question.
        unscheduleUpdate();
        answerOpen_ = false;
        frameCount_ = 0;
        judge(0);
    } else {
        timerBar_->setPercentage(q);
    }
}

// The first tap closes the question, so further taps are ignored until setQuestion opens it again.
// Like a timeout, it stops the clock and resets the frame count before judging.
void TestScene::answer(MenuItem* sender) {
    if (!answerOpen_)
        return;
    answerOpen_ = false;
    unscheduleUpdate();
    frameCount_ = 0;
    if (sender != nullptr && sender->tag() == answerSlot_ + kAnswerButtonTag) {
        ++correctCount_;
        judge(1);
    } else {
        judge(0);
    }
}

// Saves and shows the outcome, 1 for correct and anything else for wrong, then schedules the next
// step. A timeout is saved as a wrong answer, and each new result replaces the one stored for that
// question.
void TestScene::judge(int result) {
    const float s = scaleFactorTest;
    const std::string key = keys::test(run_.subjectNum(), currentId_);
    if (result == 1) {
        playEffect("correct.mp3");
        resultMark_->setTexture("maru.png");
        SaveData::saveBool(key, true);
    } else {
        playEffect("fail.mp3");
        resultMark_->setTexture("batsu.png");
        SaveData::saveBool(key, false);
    }
    // The label is read now, while it still holds this question's text; the next setQuestion will
    // overwrite it.
    const auto* correct = childByTag<engine::Label>(kAnswerLabelTag + answerSlot_);
    a11y::announce(result == 1 ? "正解"
                               : "不正解。正解は " + (correct != nullptr ? correct->text() : std::string()));
    resultMark_->runAction(act::spawn(
        act::sequence(act::fadeIn(0.2f), act::fadeOut(0.2f)),
        act::sequence(act::scaleTo(0.2f * s, s), act::scaleTo(0.2f * s, 2 * s), act::scaleTo(0, 0))));
    // The correct answer lights up whatever was tapped, so a wrong answer or a timeout also shows
    // the solution.
    if (auto* highlight = childByTag<engine::Sprite>(kHighlightTag + answerSlot_))
        highlight->setVisible(true);

    const int next = run_.nextQuestionNum();
    // 0 means that no question is left. Otherwise the number moves on at once, while the labels
    // and answerSlot_ stay with the judged question until hideAnswer runs kJudgedSeconds later.
    if (next == 0) {
        scheduleOnce([this] { blackOut(0); }, kJudgedSeconds, "blackOut");
    } else {
        run_.setCurrentNum(next);
        scheduleOnce([this] { hideAnswer(0); }, kJudgedSeconds, "hideAnswer");
    }
}

// Turns the page and starts the next question. The clock restarts last, after the new time limit
// is known and the bar is empty again.
void TestScene::hideAnswer(float) {
    playEffect("PageTurnOver.mp3");
    engine::Sprite* page = pageCard_;
    page->setVisible(true);
    // The sheet turns 90 degrees away, is hidden edge-on, jumps to +90 and turns back by 90. It
    // thus ends at 0 again, ready for the next page turn.
    page->runAction(act::sequence(act::rotateBy(0.3f, engine::Rotation3D{0, -90, 0}), act::call([page] {
                                      page->setVisible(false);
                                      page->setRotation3D({0, 90, 0});
                                      page->runAction(act::rotateBy(0.3f, engine::Rotation3D{0, -90, 0}));
                                  }),
                                  act::delay(0.4f)));
    for (int i = 0; i < kAnswers; ++i) {
        if (auto* highlight = childByTag<engine::Sprite>(kHighlightTag + i))
            highlight->setVisible(false);
    }
    setQuestion();
    timerBar_->setPercentage(0);
    timerBarEnd_->setVisible(false);
    scheduleUpdate();
}

// Dims and blocks the test screen before the result appears. The guard is at z 4 and the result's
// buttons come in at 5, so those can be tapped while the answers and the upper buttons are
// covered.
void TestScene::blackOut(float) {
    addTouchGuard(4, kEndGuardTag);
    addDimLayer(180, 3, kEndDimTag);
    scheduleOnce([this] { showScore(0); }, 0.3f, "showScore");
}

// Adds one digit of the score at scale 0; showScore makes it grow once all three are placed.
// Shrinking it does not affect contentSize, which the next digit's position is worked out from.
engine::Label* TestScene::addScoreDigit(const char* text, Vec2 at, int tag, bool visible) {
    auto digit = engine::Label::createWithBitmapFont("scrore.fnt", text);
    digit->setScale(scaleFactorTest);
    digit->setPosition(at);
    digit->setVisible(visible);
    engine::Label* shown = digit.get();
    addChild(std::move(digit), 5, tag);
    a11y::markText(*shown, "");  // the score plate reads the whole score
    shown->setScale(0);
    return shown;
}

// Saves the score and builds the result screen. The rank that TestGrade derives from the correct
// answers and the total picks the particles, the pictures and the sound, so each rank needs its
// full set of files.
void TestScene::showScore(float) {
    const auto [o, v] = kit::visibleArea();
    const float s = scaleFactorTest;

    adBack(true);
    NativeLauncher::showAd(true);
    NativeLauncher::showCenterAd(false);
    countResultScreen(*this, ResultScreen::Test);

    const int total = run_.sectionQuestionCount();
    // Stores the number of correct answers, not the percentage. It is written on reaching this
    // screen, so a run left early does not change the section's record.
    SaveData::saveInt(keys::testSection(run_.subjectNum(), run_.titleNum(), run_.subtitleNum()),
                      correctCount_);
    const TestGrade grade(correctCount_, total);
    const int rank = grade.rank();

    const engine::Size window = contentSize();
    for (int k = 1; k <= 2; ++k) {
        auto effect = engine::ParticleSystem::create(format("score%d_%d.plist", rank, k));
        effect->resetSystem();
        effect->setScale(s * 0.5f);
        effect->setPosition(window.width * s / 2, window.height * s / 2);
        addChild(std::move(effect), 4, k == 1 ? kParticle1Tag : kParticle2Tag);
    }

    auto board = engine::Sprite::create(format("check_back%d.png", rank));
    board->setScale(s * 0.9f);
    board->setPosition(o.x + v.width / 2, o.y + v.height / 2 + 5);
    const Vec2 boardAt = board->position();
    const engine::Size boardSize = board->contentSize();
    addChild(std::move(board), 5, kBoardTag);

    auto chara = engine::Sprite::create(format("score_chara%d.png", rank));
    chara->setScale(s * 0.9f);
    const engine::Size c = chara->contentSize();
    // At the board's right edge, but never past the visible area's.
    chara->setPosition(std::min(boardAt.x + boardSize.width * s / 2 - c.width * s * 0.9f / 2 + 20,
                                o.x + v.width - c.width * s * 0.9f / 2),
                       boardAt.y + 20);
    const Vec2 charaAt = chara->position();
    addChild(std::move(chara), 6, kCharacterTag);

    auto balloon = engine::Sprite::create(format("scoreFukidasi%d.png", rank));
    balloon->setScale(s);
    const engine::Size bl = balloon->contentSize();
    balloon->setPosition(charaAt.x - c.width * s / 2 - bl.width * s / 2 + 30,
                         charaAt.y + bl.height * s + 70 * s);
    addChild(std::move(balloon), 5, kBalloonTag);

    // The two buttons are placed with each other's widths, so both exist before either is placed.
    MenuItem* close = addButton(
        *this, "btn_closeL.png", "btn_closeL2.png", [this](MenuItem* item) { goMenu(item); }, 5,
        kCloseMenuTag);
    MenuItem* again = addButton(
        *this, "challenge_again.png", "challenge_again2.png", [this](MenuItem* item) { retry(item); }, 5,
        kAgainMenuTag);
    a11y::mark(*close, a11y::Control::ResultClose);
    a11y::mark(*again, a11y::Control::Retry);
    a11y::announce(format("%d問中%d問正解", total, correctCount_));
    close->setScale(s);
    again->setScale(s);
    // The pair hangs below the board and is placed from the screen's middle, each button shifted
    // by half the other's width so that the gap stays near the middle even when their widths
    // differ.
    close->setPosition(
        o.x + v.width / 2 - again->contentSize().width * s / 2 - 15 * s,
        boardAt.y - boardSize.height * s * 0.9f / 2 - close->contentSize().height * s / 2 - 5 * s);
    again->setPosition(o.x + v.width / 2 + close->contentSize().width * s * 0.9f / 2 + 15 * s,
                       close->position().y);

    auto plate = engine::Sprite::create("score_number.png");
    plate->setScale(s * 1.1f);
    plate->setPosition(o.x + v.width / 2, boardAt.y - 5 * s);
    const Vec2 plateAt = plate->position();
    a11y::markText(*plate, format("%d点", static_cast<int>(grade.score())));
    addChild(std::move(plate), 100, kScorePlateTag);

    engine::Label* hundreds =
        addScoreDigit("1", {plateAt.x - 70 * s, plateAt.y + 10 * s}, kHundredsTag, grade.showsHundreds());
    const engine::Size h = hundreds->contentSize();
    const Vec2 hundredsAt = hundreds->position();
    engine::Label* tens =
        addScoreDigit(format("%d", grade.tens()).c_str(), {hundredsAt.x + h.width * s * 0.8f, hundredsAt.y},
                      kTensTag, grade.showsTens());
    engine::Label* units =
        addScoreDigit(format("%d", grade.units()).c_str(),
                      {tens->position().x + h.width * s * 0.8f, hundredsAt.y}, kUnitsTag, true);

    auto effect = engine::Sprite::create(format("effect%d.png", rank));
    effect->setPosition(hundredsAt.x + 30,
                        hundredsAt.y + h.height / 4 + effect->contentSize().height * s / 4 + 5);
    engine::Sprite* rankEffect = effect.get();
    addChild(std::move(effect), 5, kRankEffectTag);
    rankEffect->setScale(0);

    // The digits shoot up to 1.25 * s and settle at 0.75 * s. An invisible digit runs the same
    // action without being seen.
    for (engine::Label* digit : {hundreds, tens, units})
        digit->runAction(act::sequence(
            act::delay(0.1f), act::ease(act::scaleTo(0.15f * s, 1.25f * s), engine::Easing::BounceIn),
            act::ease(act::scaleTo(0.25f * s, 0.75f * s), engine::Easing::BounceOut)));
    rankEffect->runAction(
        act::sequence(act::delay(0.1f), act::ease(act::scaleTo(0.15f * s, s), engine::Easing::BounceIn),
                      act::ease(act::scaleTo(0.2f * s, 0.5f * s), engine::Easing::BounceOut)));

    // Picks one of three sounds for the rank: a draw of 7 gives 7 % 3 + 1 = 2, so rank 1 would
    // play score1-2.mp3.
    playEffect(format("score%d-%d.mp3", rank, static_cast<int>(host::Random::shared().next() % 3) + 1));
}

// Serves both the back button during a run and the close button of the result screen, so leaving
// halfway is counted as a return too.
void TestScene::goMenu(MenuItem*) {
    countRunReturn(RunExit::TestToMenu);
    kit::playTap();
    NativeLauncher::showCenterAd(false);
    kit::leaveFor(Destination::Menu);
}

// Unlike goMenu, this way out is not counted as a return and leaves the centre ad as it is.
void TestScene::goList(MenuItem*) {
    kit::playTap();
    kit::leaveFor(Destination::List);
}

// Starts the same section again on the existing scene: the questions stay loaded, and only the
// score, the result nodes and the timer are reset. The clock is already stopped here, and
// countDown starts it again through start.
void TestScene::retry(MenuItem*) {
    countRunReturn(RunExit::TestRetry);
    correctCount_ = 0;
    NativeLauncher::showCenterAd(false);
    // Clears by tag range, so the result screen's nodes must have tags from kEndGuardTag to
    // kScorePlateTag. A node tagged outside would stay on screen, and anything else tagged inside
    // would be removed as well.
    for (int tag = kEndGuardTag; tag <= kScorePlateTag; ++tag)
        clearObject(*this, tag);
    for (int i = 0; i < kAnswers; ++i) {
        if (auto* highlight = childByTag<engine::Sprite>(kHighlightTag + i))
            highlight->setVisible(false);
    }
    timerBar_->setPercentage(0);
    timerBarEnd_->setVisible(false);
    run_.setCurrentNum(firstQuestionNum());
    // Fills in the first question before the count covers it, in the same order as init.
    setQuestion();
    countDown();
}

// Empty because the guard's only job is to receive the tap.
void TestScene::touchBackground(MenuItem*) {}

// The leading :: in the body is needed: inside the class the plain name finds this member, which
// hides the free function of the same name.
void TestScene::adBack(bool visible) {
    ::adBack(*this, visible);
}
