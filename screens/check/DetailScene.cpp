// The check screen: its layout from the visible area and the scale of "menuBack.png", the course of a run
// card by card, the result screen and the ways out.
#include "screens/check/DetailScene.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "content/HandOver.h"
#include "content/Keys.h"
#include "content/QuestionFile.h"
#include "content/SaveData.h"
#include "content/SubjectData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Actions.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/host/Log.h"
#include "platform/host/Random.h"
#include "platform/media/Utf8.h"
#include "screens/check/DetailScrollLayer.h"
#include "screens/common/Accessible.h"
#include "screens/common/AdBack.h"
#include "screens/common/CardScroll.h"
#include "screens/common/ClearObject.h"
#include "screens/common/InterstitialCounters.h"
#include "screens/common/NativeLauncher.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/TitleBar.h"

// Plays one section as a run of cards, each answered as remembered or forgotten, and ends in a
// graded result. init() builds the nodes once, and the same nodes are refilled for each card:
// setQuestion() writes the content, questionAnimation() brings in the choice or passes over a
// marked card, and goNext() moves on or calls blackOut(), which leads to showScore(). inputLocked_
// holds back answers until the entry animation ends, and checkScore_ carries the tally across
// cards and retries. This layout scale is set by makeInterface() and read by the methods that
// place nodes.
float scaleFactorDetail = 1.0f;

namespace act = engine::actions;
using engine::MenuItem;
using engine::Vec2;

namespace {

constexpr const char* kBoldFont = "KozGoPro-Bold.otf";
constexpr const char* kSystemFont = "";
constexpr const char* kKnowSound = "Know.mp3";
constexpr const char* kForgetSound = "Forget.mp3";
constexpr const char* kPageSound = "PageTurnOver.mp3";
constexpr const char* kPassOverTimer = "passOver";
constexpr const char* kScoreTimer = "showScore";
// Text is laid out larger and shown at half size: a 24-point label at layout scale 1 appears as 12
// points.
constexpr float kTextScale = 0.5f;
// The card layer's inner height, in points at scale 1, and where a card starts scrolled to.
constexpr float kCardLayerHeight = 600;
constexpr float kCardScroll = -300;
constexpr float kPassOverDelay = 0.6f;
// About 71 % opaque (180 of 255), so the last card still shows faintly behind the result.
constexpr std::uint8_t kDarkAlpha = 180;

void playEffect(const std::string& file) {
    audio::AudioEngine::shared().playEffect(file);
}

// `format` must take exactly two ints. A result longer than 63 bytes is cut, and the buffer stays
// terminated.
std::string numbered(const char* format, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

// Makes `node` fully transparent (an entry or reveal animation fades it in).
void transparent(engine::Node* node) {
    if (node == nullptr)
        return;
    node->setOpacity(0);
}

// Shows or hides `node` (none: nothing).
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr)
        node->setVisible(shown);
}

}  // namespace

std::shared_ptr<engine::Scene> DetailScene::createScene() {
    return sceneWith<DetailScene>();
}

bool DetailScene::init() {
    if (!engine::Layer::init())
        return false;
    subjectData_ = SubjectData::create();
    const int subject = handover::subject();
    run_.setSubjectNum(subject);

    answerSlot_ = commentPicNum_ = checkScore_ = currentId_ = 0;
    // Stays locked until the last entry animation in questionAnimation() opens it.
    inputLocked_ = true;
    hasComment_ = true;

    // The subject has to be set before its data is read, and the section bounds asked for below
    // depend on both steps.
    run_.dataSetUp();
    run_.questionCountSet();
    const int selected = handover::checkSection(subject);
    run_.setSection(run_.checkQuestionSetNum(selected, 2), run_.checkQuestionSetNum(selected, 1));

    // sectionEndNum() is one past the last card, hence the - 1 for the last number that may be
    // started from.
    const int selectNum = handover::checkStart(run_.sectionStartNum(), run_.sectionEndNum() - 1);
    if (selectNum == 0) {
        run_.setCurrentNum(run_.sectionStartNum());
        // A fresh run starts at 0, so cards already marked as remembered are added to the score as
        // they are passed over.
        countRemembered_ = true;
    } else {
        run_.setCurrentNum(selectNum);
        // Starting at a chosen card takes up the score saved for this section. Marked cards are
        // then passed over without adding to it, or they would be counted twice.
        checkScore_ = SaveData::loadCount(keys::checkSection(subject, run_.titleNum(), run_.subtitleNum()),
                                          run_.sectionQuestionCount());
        countRemembered_ = false;
    }
    // Only logged; the screen is still built, so that the ways out are there.
    if (run_.recordCount() == 0)
        host::logf("DetailScene", "no question of subject %d could be read", subject);

    makeInterface();
    // Read after makeInterface(), which sets it and also creates cardBack_, used below.
    const float sf = scaleFactorDetail;
    const auto [o, v] = kit::visibleArea();

    auto layer = DetailScrollLayer::create();
    layer->makeInterface();
    // The layer fills the scroll view's inner container from its bottom edge up.
    layer->setContentSize({320, kCardLayerHeight * sf});
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    // The raw pointer is taken before ownership moves into the scroll view; it stays valid as long
    // as that view keeps the layer.
    cardLayer_ = layer.get();

    // The view reaches the visible area's right edge, so that text the card shows there is not cut off.
    const float viewWidth = std::max(320.0f, o.x + v.width);
    const float cardHeight = cardBack_->contentSize().height * sf;
    auto view = engine::ScrollView::create();
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceEnabled(false);
    view->setScrollBarEnabled(false);
    view->setAnchorPoint({0, 0});
    // The card picture is anchored at half its height, so subtracting half its scaled height gives
    // its bottom edge; the view starts 4.5 points above that.
    view->setPosition(0, cardBack_->position().y - cardHeight / 2 + 4.5f);
    view->setContentSize({viewWidth, cardHeight * 0.94f});
    view->setInnerContainerSize({viewWidth, kCardLayerHeight * sf});
    view->addChild(std::move(layer));
    scrollView_ = view.get();
    addChild(std::move(view), 1, kScrollTag);

    // Needs the labels, the card layer and the scroll view in place, since it fills them and ends
    // by scrolling the card.
    setQuestion();
    adBack(true);
    NativeLauncher::showAd(true);
    questionAnimation();
    return true;
}

// --- the interface ------------------------------------------------------------------------------------

MenuItem* DetailScene::addButton(const char* normal, const char* pressed, int z, int tag,
                                 MenuItem::Callback callback) {
    auto item = engine::MenuItemImage::create(normal, pressed, std::move(callback));
    item->setTag(tag);
    MenuItem* shown = item.get();
    auto menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(std::move(menu), z);
    return shown;
}

void DetailScene::makeInterface() {
    // The background always covers the frame; the layout scale is smaller on narrow frames only.
    const float sf = scaleFactorDetail = DetailScrollLayer::layoutScale();
    kit::addCoverBackground(*this, "menuBack.png", 0);
    addTitleBar(sf);
    addHeader(sf);
    // Must come before addCommentary(), which places its bubble from the lower edge of cardBack_.
    addCard(sf);
    addCharacters(sf);
    addCommentary(sf);
}

// This member hides the free function of the same name, so the call below needs its leading
// colons.
void DetailScene::addTitleBar(float sf) {
    const auto [o, v] = kit::visibleArea();
    ::addTitleBar(*this, sf, 1);

    MenuItem* back = addButton("btn_back2.png", "btn_back2.png", 1, Node::kNoTag,
                               [this](MenuItem* item) { goMenu(item); });
    a11y::mark(*back, a11y::Control::Back);
    const engine::Size k = back->contentSize();
    back->setScale(sf);
    // contentSize() is unscaled, so half the scaled size is taken off to bring the picture's edges
    // flush with the upper right corner.
    back->setPosition(o.x + v.width - k.width * sf / 2, o.y + v.height - k.height * sf / 2);

    MenuItem* list = addButton("btn_check3.png", "btn_check3.png", 1, Node::kNoTag,
                               [this](MenuItem* item) { goList(item); });
    a11y::mark(*list, a11y::Control::WeakList);
    list->setScale(sf);
    // Half of each width puts the two edge to edge and 10 * sf lets them overlap: at scale 1, with
    // both 60 wide, the centres are 30 + 30 - 10 = 50 apart.
    list->setPosition(back->position().x - k.width * sf / 2 - list->contentSize().width * sf / 2 + 10 * sf,
                      back->position().y);
}

void DetailScene::addHeader(float sf) {
    const auto [o, v] = kit::visibleArea();
    auto plate = engine::Sprite::create("rectangle.png");
    const engine::Size p = plate->contentSize();
    plate->setScale(sf);
    plate->setPosition(o.x + p.width * sf / 2 + 10 * sf, o.y + v.height - 20 - p.height * sf / 2 - 11);
    headerPlate_ = plate.get();
    const Vec2 at = plate->position();
    addChild(std::move(plate), 1);

    // The labels of the header start empty; setQuestion() finds them by tag and writes them for
    // each card.
    auto number = engine::Label::createWithFontFile("", kBoldFont, 24 * sf, {}, engine::HAlign::Left,
                                                    engine::VAlign::Center);
    number->setPosition(at.x, at.y - 3);
    number->setScale(kTextScale);
    addChild(std::move(number), 1, kSectionNumberTag);

    auto title = engine::Label::createWithFontFile("", kBoldFont, 10, {258, 25}, engine::HAlign::Left,
                                                   engine::VAlign::Center);
    // Anchored at the middle of its left edge, so the text begins 1 point to the right of the
    // plate however long it is.
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(at.x + p.width * sf / 2 + 1, at.y - 5 * sf);
    title->setScale(sf);
    title->setTextColor({0, 0, 0});
    // Kept in a local because `title` is empty once it has been moved into the layer.
    const float titleY = title->position().y;
    addChild(std::move(title), 1, kSectionTitleTag);

    auto icon = engine::Sprite::create("check.png");
    icon->setScale(sf);
    icon->setPosition(o.x + v.width - icon->contentSize().width * sf / 2 - 5 * sf, titleY + 3);
    const Vec2 iconAt = icon->position();
    addChild(std::move(icon), 1);

    auto count = engine::Label::createWithBitmapFont("checkCount.fnt", "", engine::HAlign::Center);
    count->setDimensions({30, 30});
    count->setVerticalAlignment(engine::VAlign::Center);
    count->setPosition(iconAt.x + 8 * sf, iconAt.y + sf);
    count->setScale(0.5f * sf);
    addChild(std::move(count), 1, kShownCountTag);

    auto position = engine::Label::createWithFontFile("", kBoldFont, 28 * sf, {70 * sf, 30 * sf},
                                                      engine::HAlign::Right, engine::VAlign::Center);
    // The box is 70 * sf wide but drawn at half size, so it takes up 35 * sf, with the text
    // against its right side.
    position->setPosition(iconAt.x + 35 * sf, iconAt.y);
    position->setScale(kTextScale);
    position->setTextColor({0, 0, 0});
    addChild(std::move(position), 1, kPositionTag);
}

void DetailScene::addCard(float sf) {
    const auto [o, v] = kit::visibleArea();
    // Both pictures get the same place and left-edge anchor, so the page sheet lies exactly over
    // the card at the start of a turn.
    for (const char* image : {"card6.png", "card6_s.png"}) {
        auto card = engine::Sprite::create(image);
        card->setScale(sf);
        card->setAnchorPoint({0, 0.5f});
        card->setPosition(o.x, o.y + v.height / 2 + 30);
        // The first pass finds cardBack_ null and fills it; the second becomes the page sheet.
        // This works for one call per scene.
        if (cardBack_ == nullptr) {
            cardBack_ = card.get();
            addChild(std::move(card), 1);
        } else {
            pageSheet_ = card.get();
            card->setVisible(false);
            // Above the card and the scroll view, both at 1, so the turning page is drawn over the
            // old text.
            addChild(std::move(card), 2);
        }
    }
}

void DetailScene::addCharacters(float sf) {
    const auto [o, v] = kit::visibleArea();
    auto remember = engine::Sprite::create("rememberChara1.png");
    const engine::Size c = remember->contentSize();
    remember->setScale(sf);
    remember->setPosition(o.x + c.width * sf / 2, o.y + c.height * sf / 2);
    // The characters begin transparent and the bubbles at scale 0; questionAnimation() fades and
    // grows them in.
    transparent(remember.get());
    rememberChara_ = remember.get();
    addChild(std::move(remember), 1);

    rememberButton_ = addButton("btn_remember.png", "btn_remember2.png", 1, kRememberTag,
                                [this](MenuItem* item) { goNextQuestion(item); });
    a11y::mark(*rememberButton_, a11y::Control::Remember);
    const engine::Size r = rememberButton_->contentSize();
    rememberButton_->setScale(sf);
    // The vertical part lines the button's upper edge up 20 * sf below the top of the character.
    rememberButton_->setPosition(
        rememberChara_->position().x + c.width * sf / 2 + 20 * sf,
        rememberChara_->position().y + c.height * sf / 2 - r.height * sf / 2 - 20 * sf);
    const Vec2 button = rememberButton_->position();

    auto bubble = engine::Sprite::create("fukidashi1_1.png");
    bubble->setAnchorPoint({0, 0});
    bubble->setPosition(button.x - 20 * sf - bubble->contentSize().width * sf / 2, button.y + 10);
    bubble->setScale(0);
    rememberBubble_ = bubble.get();
    addChild(std::move(bubble), 1);

    forgetButton_ = addButton("btn_forget.png", "btn_forget2.png", 1, kForgetTag,
                              [this](MenuItem* item) { showAnswer(item); });
    a11y::mark(*forgetButton_, a11y::Control::Forget);
    forgetButton_->setScale(sf);
    forgetButton_->setPosition(o.x + v.width / 2 + forgetButton_->contentSize().width / 4 + 10, button.y);
    const Vec2 forgetAt = forgetButton_->position();

    auto forget = engine::Sprite::create("forgetChara1.png");
    forget->setScale(sf);
    forget->setPosition(o.x + v.width - forget->contentSize().width / 4, rememberChara_->position().y);
    transparent(forget.get());
    forgetChara_ = forget.get();
    addChild(std::move(forget), 1);

    auto forgetBubble = engine::Sprite::create("fukidashi2_1.png");
    forgetBubble->setAnchorPoint({1, 0});
    forgetBubble->setPosition(forgetAt.x + 10 + forgetBubble->contentSize().width / 4, forgetAt.y + 10);
    forgetBubble->setScale(0);
    forgetBubble_ = forgetBubble.get();
    addChild(std::move(forgetBubble), 1);
}

void DetailScene::addCommentary(float sf) {
    const auto [o, v] = kit::visibleArea();
    auto commentator = engine::Sprite::create("commentator1.png");
    const engine::Size m = commentator->contentSize();
    commentator->setScale(sf);
    // A hidden starting place, partly beyond the left edge; showAnswer() slides the figure in from
    // here.
    commentator->setPosition(o.x - m.width / 4, o.y + m.height / 4 - 50);
    commentator->setVisible(false);
    commentator_ = commentator.get();
    addChild(std::move(commentator), 1);

    const float cardBottom = cardBack_->position().y - cardBack_->contentSize().height * sf / 2;
    auto bubble = engine::Sprite::create("fukidashi3.png");
    bubble->setAnchorPoint({0, 0});
    // Anchored at its lower left corner, so its top ends at cardBottom + 7: the bubble overlaps
    // the card's lower edge by 7 points.
    bubble->setPosition(o.x + m.width * sf / 2 + 10 * sf, cardBottom - bubble->contentSize().height * sf + 7);
    bubble->setVisible(false);
    bubble->setScale(0);
    commentBubble_ = bubble.get();
    addChild(std::move(bubble), 1);

    // Gets no position here, because that depends on whether the card has a commentary;
    // showAnswer() sets it before the button appears.
    nextButton_ = addButton("btn_next.png", "btn_next2.png", 1, kNextTag,
                            [this](MenuItem* item) { goNextQuestion(item); });
    a11y::mark(*nextButton_, a11y::Control::Next);
    nextButton_->setScale(sf);
    nextButton_->setVisible(false);
    transparent(nextButton_);

    const engine::Size b = commentBubble_->contentSize();
    auto heading = engine::Sprite::create("commentary.png");
    heading->setScale(sf);
    heading->setPosition(commentBubble_->position().x + heading->contentSize().width * sf,
                         commentBubble_->position().y + b.height * sf / 2 + 68 * sf);
    heading->setVisible(false);
    transparent(heading.get());
    commentTitle_ = heading.get();
    addChild(std::move(heading), 2);

    // Wraps at 450 * sf, which is 225 * sf on screen after the half scale. Its position follows
    // from the height of each text, see placeCommentLabel().
    auto label = engine::Label::createWithSystemFont("", kSystemFont, 24 * sf, {450 * sf, 0},
                                                     engine::HAlign::Left, engine::VAlign::Top);
    label->setScale(kTextScale);
    label->setTextColor({0, 0, 0});
    label->setVisible(false);
    transparent(label.get());
    commentLabel_ = label.get();
    addChild(std::move(label), 1);
}

// --- a card ---------------------------------------------------------------------------------------------

DetailScene::CommentStyle DetailScene::commentStyle(int chars, float visibleWidth, float sf) {
    const float extra = visibleWidth >= 200   ? static_cast<float>(static_cast<int>(20 * sf))
                        : visibleWidth >= 180 ? static_cast<float>(static_cast<int>(18 * sf))
                                              : 0.0f;
    if (chars <= 99)
        return {24 * sf, -20 * sf};
    if (chars <= 130)
        return {20 * sf, -20 * sf};
    if (chars <= 202)
        return {20 * sf, -10 * sf + extra};
    return {18 * sf, -10 * sf + extra};
}

void DetailScene::placeCommentLabel(int chars) {
    const float sf = scaleFactorDetail;
    const CommentStyle style = commentStyle(chars, kit::visibleArea().size.width, sf);
    // Set before the height is read below, since the font size changes how many lines the text
    // takes. The text itself must already be in the label.
    commentLabel_->setFontSize(style.fontSize);
    const float headingBottom = commentTitle_->position().y - commentTitle_->contentSize().height * sf / 2;
    // The label is placed by its centre, so half its height is taken off to hang it under the
    // heading.
    commentLabel_->setPosition(commentBubble_->position().x + commentBubble_->contentSize().width * sf / 2,
                               headingBottom - commentLabel_->contentSize().height * sf / 2 + style.offset);
}

float DetailScene::titleFontSize(std::string_view title) {
    // Measured in bytes, unlike the commentary, which is counted in characters; a Japanese
    // character usually takes three bytes in UTF-8.
    return title.size() <= kLongTitleBytes ? 10.0f : 9.0f;
}

// The nodes on show while a card waits for an answer. setQuestion() shows these and hides those of
// revealNodes(); a node added to one phase belongs in its list.
std::array<engine::Node*, 6> DetailScene::choiceNodes() const {
    return {rememberButton_, rememberChara_, rememberBubble_, forgetButton_, forgetChara_, forgetBubble_};
}

std::array<engine::Node*, 5> DetailScene::revealNodes() const {
    return {commentator_, commentBubble_, nextButton_, commentTitle_, commentLabel_};
}

void DetailScene::scrollCard() {
    const float sf = scaleFactorDetail;
    constexpr float kMargin = 4;
    const float window = scrollView_->contentSize().height;
    float lowest = 0;
    for (int slot = 0; slot < 4; ++slot) {
        if (auto* label = cardLayer_->childByTag<engine::Label>(DetailScrollLayer::kAnswerTag + slot)) {
            const float bottom = label->boundingBox().origin.y;
            // y grows upwards, so the smallest bottom is the lowest. Slot 0 replaces the initial 0
            // instead of being compared with it: bottoms of 300, 260, 220 and 180 give 180, where
            // a minimum with 0 would stay at 0.
            lowest = slot == 0 ? bottom : std::min(lowest, bottom);
        }
    }
    // Its origin plus its height is the top of the first line, the upper end of the span that
    // should stay in view.
    const engine::Rect question = cardLayer_->questionLabel()->boundingBox();
    // The card's usual place, moved up just far enough to show the last answer, but never so far that
    // the question's first line leaves the window.
    const CardSpan span{question.origin.y + question.size.height, lowest};
    scrollView_->innerContainer()->setPositionY(
        cardScrollY(span, kCardScroll * sf, window, kCardLayerHeight * sf, kMargin));
}

bool DetailScene::currentMarked() const {
    // Marks are kept by question id, not by the place in the run. No mark is written here for id
    // 0, a number without a record.
    return SaveData::loadBool(keys::check(run_.subjectNum(), run_.questionId(run_.currentNum())));
}

// Fills the existing nodes with the current card and sets which of them are visible. It starts no
// animation and leaves opacity and scale alone, so callers follow it with questionAnimation() and,
// on a later card, resetReveal().
void DetailScene::setQuestion() {
    const int subject = run_.subjectNum();
    const int current = run_.currentNum();
    // Drawn anew each time, so a card that comes back can have its answers in another order.
    const int pattern = QuestionRun::drawPattern();

    // The id comes from the index tables, so that a record without its twelfth field still marks and
    // counts its own question; a number without a record (0) is neither counted nor marked.
    currentId_ = run_.questionId(current);
    if (currentId_ != 0) {
        const std::string countKey = keys::checkCount(subject, currentId_);
        // Counted before it is known whether the card will be passed over, so a marked card adds
        // to its shown count too.
        const int shown = SaveData::addOne(countKey);
        if (auto* count = childByTag<engine::Label>(kShownCountTag))
            count->setString(std::to_string(shown));
    } else {
        host::logf("DetailScene", "question %d of subject %d has no record", current, subject);
    }

    // One random bit picks all four pictures. Each bubble matches its character, and the two
    // characters take opposite numbers: a set bit shows remember 2 with forget 1.
    const bool flip = (host::Random::shared().next() & 1U) != 0;
    rememberChara_->setTexture(flip ? "rememberChara2.png" : "rememberChara1.png");
    rememberBubble_->setTexture(flip ? "fukidashi1_2.png" : "fukidashi1_1.png");
    forgetChara_->setTexture(flip ? "forgetChara1.png" : "forgetChara2.png");
    forgetBubble_->setTexture(flip ? "fukidashi2_1.png" : "fukidashi2_2.png");

    // Turns title and subtitle into one running number within the subject. Subtitle 2 of title 3,
    // with 4 and 5 subtitles in the titles before it, becomes 2 + 4 + 5 = 11.
    int sectionInSubject = run_.subtitleNum();
    for (int t = 1; t < run_.titleNum(); ++t)
        sectionInSubject += subjectData_->getSubtitleCount(subject, t);

    const std::vector<std::string> f = run_.fields(current);
    // The position of a field decides its meaning. A record may be short, so the loop stops at the
    // fields there are instead of indexing fixed ones.
    for (std::size_t i = 0; i < f.size(); ++i) {
        const std::string& field = f[i];
        switch (static_cast<int>(i)) {
            case QuestionRun::kSection: {
                // Any number other than 1 to 3 is shown as earth science.
                const std::string_view name =
                    SubjectData::subjectName(subject >= 1 && subject <= 3 ? subject : 4);
                if (auto* number = childByTag<engine::Label>(kSectionNumberTag))
                    number->setString(std::string(name) +
                                      numbered(" %d-%d", run_.titleNum(), run_.subtitleNum()));
                if (auto* title = childByTag<engine::Label>(kSectionTitleTag)) {
                    const std::string text = subjectData_->getSubTitle(subject, sectionInSubject);
                    title->setFontFile(kBoldFont, titleFontSize(text));
                    title->setString(text);
                }
                break;
            }
            case QuestionRun::kQuestionPicture: {
                // 0 stands for no picture; otherwise subject 2 and picture 14 give
                // question_2_14.png.
                const int picture = fieldNumber(field);
                cardLayer_->appearQuestionPic(picture != 0 ? 1 : 0);
                if (picture != 0)
                    cardLayer_->setQuestion(numbered("question_%d_%d.png", subject, picture),
                                            DetailScrollLayer::kPicture, 0);
                break;
            }
            case QuestionRun::kQuestion:
                cardLayer_->setQuestion(field, DetailScrollLayer::kQuestion, 0);
                a11y::announce(field);
                break;
            case QuestionRun::kCorrectAnswer:
            case QuestionRun::kCorrectAnswer + 1:
            case QuestionRun::kCorrectAnswer + 2:
            case QuestionRun::kCorrectAnswer + 3: {
                // The first of the four answer fields is the correct one; the pattern decides the
                // slot each of them is shown in.
                const int slot =
                    QuestionRun::ansShuffle(pattern, static_cast<int>(i) - QuestionRun::kCorrectAnswer);
                cardLayer_->setQuestion(field, DetailScrollLayer::kAnswer, slot);
                // If the correct answer lands in slot 2, showAnswer() later marks slot 2.
                if (i == QuestionRun::kCorrectAnswer)
                    answerSlot_ = slot;
                break;
            }
            case QuestionRun::kCommentary:
                // An empty commentary leaves the label's old text in place, which does not matter
                // because showAnswer() then keeps the label hidden.
                hasComment_ = !field.empty();
                if (hasComment_) {
                    commentLabel_->setString(field);
                    // Counted in characters, the unit in which commentStyle() has its limits.
                    placeCommentLabel(static_cast<int>(media::Utf8::length(field)));
                }
                break;
            case QuestionRun::kCommentaryPicture:
                commentPicNum_ = fieldNumber(field);
                break;
            default:
                break;
        }
    }
    if (!f.empty()) {
        // Both numbers are relative to the section: with a start of 41, card 43 of 10 shows as
        // 3/10.
        if (auto* position = childByTag<engine::Label>(kPositionTag))
            position->setString(
                numbered("%d/%d", current - run_.sectionStartNum() + 1, run_.sectionQuestionCount()));
    }

    for (engine::Node* node : choiceNodes())
        setShown(node, true);
    for (engine::Node* node : revealNodes())
        setShown(node, false);
    // Last, because it measures the labels filled above.
    scrollCard();
}

void DetailScene::questionAnimation() {
    const float sf = scaleFactorDetail;
    // An unmarked card gets its choice animated in: the characters fade from 0.5 s, the bubbles
    // grow from 0.7 s and 0.9 s.
    if (!currentMarked()) {
        rememberChara_->runAction(act::sequence(act::delay(0.5f), act::fadeIn(0.1f)));
        forgetChara_->runAction(act::sequence(act::delay(0.5f), act::fadeIn(0.1f)));
        rememberBubble_->runAction(act::sequence(act::delay(0.7f), act::scaleTo(0.1f, sf)));
        // The last of the four to finish, at 0.9 + 0.1 = 1.0 s, so it is the one that opens the
        // input.
        forgetBubble_->runAction(act::sequence(act::delay(0.9f), act::scaleTo(0.1f, sf),
                                               act::call([this] { inputLocked_ = false; })));
        return;
    }
    if (countRemembered_)
        ++checkScore_;
    // The input stays locked while a marked card is on show. After the last card goNext() leads on
    // to the result.
    scheduleOnce([this] { goNext(); }, kPassOverDelay, kPassOverTimer);
}

// Serves both the Remember and the Next button; the tag tells them apart. Next, or a null sender,
// moves on without adding to the score.
void DetailScene::goNextQuestion(MenuItem* sender) {
    if (inputLocked_)
        return;
    // Locked before anything else, so a second tap on the same card cannot score twice. The next
    // card's animation unlocks it.
    inputLocked_ = true;
    if (sender != nullptr && sender->tag() == kRememberTag) {
        ++checkScore_;
        // A card without a record still adds to the score but leaves no mark in the saved data.
        if (currentId_ != 0)
            SaveData::saveBool(keys::check(run_.subjectNum(), currentId_), true);
        playEffect(kKnowSound);
    }
    goNext();
}

// Swaps the choice for the reveal. It leaves the input unlocked, because the Next button goes
// through goNextQuestion(), which refuses while locked.
void DetailScene::showAnswer(MenuItem*) {
    if (inputLocked_)
        return;
    const float sf = scaleFactorDetail;
    const auto [o, v] = kit::visibleArea();
    playEffect(kForgetSound);
    setShown(rememberButton_, false);
    setShown(rememberChara_, false);
    // Hidden nodes are also put back to their starting opacity or scale, ready for the entry
    // animation of the next card.
    transparent(rememberChara_);
    setShown(rememberBubble_, false);
    rememberBubble_->setScale(0);
    setShown(forgetButton_, false);
    setShown(forgetChara_, false);
    transparent(forgetChara_);
    setShown(forgetBubble_, false);
    forgetBubble_->setScale(0);

    // Removes an earlier mark as well, so the card is asked again in later runs.
    if (currentId_ != 0)
        SaveData::saveBool(keys::check(run_.subjectNum(), currentId_), false);
    cardLayer_->setAnswer("", DetailScrollLayer::kCorrect, answerSlot_);

    const engine::Size m = commentator_->contentSize();
    commentator_->setVisible(true);
    commentator_->runAction(act::moveTo(0.3f, {o.x + m.width * sf / 2, o.y + m.height * sf / 2 - 25 * sf}));

    const engine::Size n = nextButton_->contentSize();
    const engine::Size b = commentBubble_->contentSize();
    const Vec2 bubble = commentBubble_->position();
    if (!hasComment_) {
        // Without a commentary the bubble stays hidden, so the button goes to the middle of the
        // screen instead of beside it.
        nextButton_->setPosition(o.x + v.width / 2, bubble.y + n.height * sf + 20 * sf);
    } else {
        commentBubble_->setVisible(true);
        // At scale 1 the bubble is full size at 0.3 + 0.3 = 0.6 s, just when its heading and text
        // begin to fade in; the button follows at 0.8 s.
        commentBubble_->runAction(act::sequence(act::delay(0.3f), act::scaleTo(0.3f * sf, sf)));
        for (engine::Node* node :
             {static_cast<engine::Node*>(commentTitle_), static_cast<engine::Node*>(commentLabel_)}) {
            node->setVisible(true);
            node->runAction(act::sequence(act::delay(0.6f), act::fadeIn(0.2f)));
        }
        nextButton_->setPosition(bubble.x + b.width * sf / 2 + n.width * sf, bubble.y + n.height * sf - 15);
    }
    nextButton_->setVisible(true);
    nextButton_->runAction(act::sequence(act::delay(0.8f), act::fadeIn(0.1f)));

    if (commentPicNum_ != 0) {
        cardLayer_->setAnswer(numbered("comment_%d_%d.png", run_.subjectNum(), commentPicNum_),
                              DetailScrollLayer::kPicture, 0);
        // The picture has gone onto the card layer, so the place of the card is worked out again.
        scrollCard();
    }
}

// Puts the reveal back to its hidden start. With `showChoice` the choice nodes go back to the
// start of their entry as well; without it they are left alone, so an entry that is already
// running goes on.
void DetailScene::resetReveal(bool showChoice) {
    const auto [o, v] = kit::visibleArea();
    if (showChoice) {
        for (engine::Node* node : choiceNodes())
            setShown(node, true);
        transparent(rememberChara_);
        transparent(forgetChara_);
        rememberBubble_->setScale(0);
        forgetBubble_->setScale(0);
    }
    const engine::Size m = commentator_->contentSize();
    commentator_->setVisible(false);
    // Stopped before the position is set; a slide still running would move the figure back towards
    // its shown place.
    commentator_->stopAllActions();
    commentator_->setPosition(o.x - m.width / 2, o.y + m.height / 2 - 50);
    commentBubble_->setVisible(false);
    commentBubble_->stopAllActions();
    commentBubble_->setScale(0);
    for (engine::Node* node :
         {static_cast<engine::Node*>(nextButton_), static_cast<engine::Node*>(commentTitle_),
          static_cast<engine::Node*>(commentLabel_)}) {
        // A fade still waiting for its delay would otherwise bring the old commentary back on the
        // next card.
        node->stopAllActions();
        node->setVisible(false);
        transparent(node);
    }
}

void DetailScene::goNext() {
    const int next = run_.nextQuestionNum();
    // 0 means that the section has no further card.
    if (next == 0) {
        blackOut(0);
        return;
    }
    run_.setCurrentNum(next);
    // Changes the content at once, before the page sheet is shown and turned over it.
    setQuestion();
    playEffect(kPageSound);
    pageSheet_->setVisible(true);
    // rotateBy adds to the present angle, so each turn has to begin flat.
    pageSheet_->setRotation3D({});
    pageSheet_->runAction(
        act::sequence(act::rotateBy(0.3f, engine::Rotation3D{0, -90, 0}), act::hide(), act::call([this] {
                          // The sheet is hidden by now. From 90 the second -90 brings it back to
                          // 0, so it ends flat; the whole sequence takes 0.3 + 0.3 + 0.4 = 1.0 s.
                          pageSheet_->setRotation3D({0, 90, 0});
                      }),
                      act::rotateBy(0.3f, engine::Rotation3D{0, -90, 0}), act::delay(0.4f)));
    // The entry actions all begin with a delay of at least 0.5 s, so resetReveal(true) can still
    // set the starting opacity and scale after they are queued. It does not stop actions on the
    // choice nodes.
    questionAnimation();
    resetReveal(true);
}

// --- the end of a run -----------------------------------------------------------------------------------

void DetailScene::addTouchBlocker() {
    const auto area = kit::visibleArea();
    auto blocker = engine::MenuItemImage::create("", "", [this](MenuItem* item) { touchBackground(item); });
    blocker->setContentSize(area.size);
    blocker->setPosition(area.centre());
    auto menu = engine::Menu::create({blocker});
    menu->setPosition(0, 0);
    addChild(std::move(menu), 4, kBlockerTag);
}

// Empty because the blocker only has to take the tap; nothing follows from it.
void DetailScene::touchBackground(MenuItem*) {}

void DetailScene::blackOut(float) {
    adBack(false);
    NativeLauncher::showAd(false);
    addTouchBlocker();
    addChild(engine::LayerColor::create({0, 0, 0, kDarkAlpha}), 3, kDarkTag);
    // The dark layer is on show for 0.3 s before the result appears on it.
    scheduleOnce([this] { showScore(0); }, 0.3f, kScoreTimer);
}

// 1 is the best grade and 3 the lowest. 10 of 10 gives 1; 7 of 10 gives 2, as 70 >= 70; 6 of 9
// gives 3, as 60 < 63. An empty section, 0 of 0, gives 1.
int DetailScene::grade(int remembered, int total) {
    if (remembered == total)
        return 1;
    // At least 70 %, compared exactly: 7 of 10 meets the bar.
    if (10LL * remembered >= 7LL * total)
        return 2;
    return 3;
}

void DetailScene::showScore(float) {
    adBack(true);
    NativeLauncher::showAd(true);
    NativeLauncher::showCenterAd(false);
    // Saved under the section's key, where init() reads it when a run is started from a chosen
    // card.
    SaveData::saveInt(keys::checkSection(run_.subjectNum(), run_.titleNum(), run_.subtitleNum()),
                      checkScore_);
    const int g = grade(checkScore_, run_.sectionQuestionCount());
    addResult(g);
    a11y::announce(numbered("%d問中%d問覚えた", run_.sectionQuestionCount(), checkScore_));
    // The remainder is 0 to 2, so the variant is 1 to 3; grade 2 with variant 3 plays
    // score2-3.mp3.
    const int variant = static_cast<int>(host::Random::shared().next() % 3) + 1;
    playEffect(numbered("score%d-%d.mp3", g, variant));
    countResultScreen(*this, ResultScreen::Check);
}

// Builds the result from pictures chosen by grade `g`. The pieces are direct children of this
// layer with tags of their own, which is how retry() takes the result down again.
void DetailScene::addResult(int g) {
    const float sf = scaleFactorDetail;
    const auto [o, v] = kit::visibleArea();
    const engine::Size scene = contentSize();
    for (int k = 1; k <= 2; ++k) {
        auto particles = engine::ParticleSystem::create(numbered("score%d_%d.plist", g, k));
        particles->setPosition(scene.width * sf / 2, scene.height * sf / 2);
        particles->setContentSize(scene);
        particles->resetSystem();
        particles->setScale(0.5f * sf);
        addChild(std::move(particles), 4, k == 1 ? kParticles1Tag : kParticles2Tag);
    }

    auto panel = engine::Sprite::create("check_back" + std::to_string(g) + ".png");
    const engine::Size p = panel->contentSize();
    panel->setScale(0.9f * sf);
    panel->setPosition(o.x + v.width / 2, o.y + v.height / 2 + 5 * sf);
    const Vec2 panelAt = panel->position();
    addChild(std::move(panel), 5, kPanelTag);

    auto chara = engine::Sprite::create("score_chara" + std::to_string(g) + ".png");
    const engine::Size c = chara->contentSize();
    chara->setScale(0.9f * sf);
    // On areas narrower than 180 the half width uses the panel's drawn scale of 0.9: for a panel
    // 300 wide at scale 1 that is 135 instead of 150, which keeps the figure further in.
    const float panelHalf = v.width < 180 ? p.width * sf * 0.9f / 2 : p.width * sf / 2;
    chara->setPosition(panelAt.x + panelHalf - c.width * sf * 0.9f / 2 + 15 * sf, panelAt.y + 20);
    const Vec2 charaAt = chara->position();
    addChild(std::move(chara), 6, kCharaTag);

    auto bubble = engine::Sprite::create("scoreFukidasi" + std::to_string(g) + ".png");
    const engine::Size b = bubble->contentSize();
    bubble->setScale(sf - 0.1f);
    bubble->setPosition(charaAt.x - c.width * sf / 2 - b.width * sf / 2 + 65 * sf,
                        charaAt.y + b.height * sf + 70 * sf);
    addChild(std::move(bubble), 5, kBubbleTag);

    // Created just to be measured: each of the two buttons is placed by the width of the other,
    // before both exist.
    const float closeWidth = engine::Sprite::create("btn_closeL.png")->contentSize().width;
    const float challengeWidth = engine::Sprite::create("challenge_again.png")->contentSize().width;
    MenuItem* close = addButton("btn_closeL.png", "btn_closeL2.png", 5, kCloseTag,
                                [this](MenuItem* item) { goMenu(item); });
    // The layer's child is the menu around the button, so the menu needs the tag too for a lookup
    // by tag to find it.
    close->parent()->setTag(kCloseTag);
    a11y::mark(*close, a11y::Control::ResultClose);
    close->setScale(sf);
    close->setPosition(o.x + v.width / 2 - challengeWidth * sf / 2 - 15 * sf,
                       panelAt.y - p.height * sf * 0.9f / 2 - close->contentSize().height * sf / 2 - 5 * sf);
    MenuItem* challenge = addButton("challenge_again.png", "challenge_again2.png", 5, kChallengeTag,
                                    [this](MenuItem* item) { retry(item); });
    challenge->parent()->setTag(kChallengeTag);
    a11y::mark(*challenge, a11y::Control::Retry);
    challenge->setScale(sf);
    challenge->setPosition(o.x + v.width / 2 + closeWidth * sf * 0.9f / 2 + 15 * sf, close->position().y);

    auto score = engine::Label::createWithBitmapFont("scrore.fnt", std::to_string(checkScore_),
                                                     engine::HAlign::Center, 15);
    score->setPosition(o.x + 0.28f * v.width, o.y + v.height / 2 + 5 * sf);
    score->setScale(0);
    a11y::markText(*score, "覚えた " + std::to_string(checkScore_) + "問");
    const Vec2 scoreAt = score->position();
    const float scoreHeight = score->contentSize().height;
    // Grows to 0.75 * sf and settles at 0.4 * sf. At scale 1 this ends after 0.1 + 0.25 + 0.6 =
    // 0.95 s.
    score->runAction(act::sequence(act::delay(0.1f),
                                   act::ease(act::scaleTo(0.25f * sf, 0.75f * sf), engine::Easing::BounceIn),
                                   act::ease(act::scaleTo(0.6f * sf, 0.4f * sf), engine::Easing::BounceOut)));
    addChild(std::move(score), 5, kScoreTag);

    auto total = engine::Label::createWithBitmapFont(
        "scrore.fnt", std::to_string(run_.sectionQuestionCount()), engine::HAlign::Center, 15);
    // The score, the separator 65 * sf to its right and the total at 85 * sf read as one line, all
    // placed from the score's position.
    total->setPosition(scoreAt.x + 85 * sf, scoreAt.y);
    total->setScale(0);
    a11y::markText(*total, "全" + std::to_string(run_.sectionQuestionCount()) + "問");
    total->runAction(act::sequence(
        act::delay(0.1f), act::ease(act::scaleTo(0.25f * sf, 0.75f * sf), engine::Easing::BounceIn),
        act::ease(act::scaleTo(0.6f * sf, 0.38f * sf), engine::Easing::BounceOut)));
    addChild(std::move(total), 5, kTotalTag);

    auto separator = engine::Sprite::create("check_number.png");
    separator->setScale(0.8f * sf);
    separator->setPosition(scoreAt.x + 65 * sf, scoreAt.y - 5 * sf);
    addChild(std::move(separator), 100, kSeparatorTag);

    auto effect = engine::Sprite::create("effect" + std::to_string(g) + ".png");
    effect->setPosition(scoreAt.x + 50 * sf,
                        scoreAt.y + scoreHeight / 2 + effect->contentSize().height * sf / 4 - 20);
    effect->setScale(0);
    effect->runAction(act::sequence(act::delay(0.1f),
                                    act::ease(act::scaleTo(0.15f, 1.0f), engine::Easing::BounceIn),
                                    act::ease(act::scaleTo(0.1f, 0.3f), engine::Easing::BounceOut)));
    addChild(std::move(effect), 5, kEffectTag);
}

void DetailScene::retry(MenuItem*) {
    countRunReturn(RunExit::CheckRetry);
    adBack(false);
    NativeLauncher::showAd(false);
    NativeLauncher::showCenterAd(false);
    // Goes through the whole range of result tags, from the blocker to the separator, so a new
    // result piece needs a tag inside it.
    for (int tag = kBlockerTag; tag <= kSeparatorTag; ++tag)
        clearObject(*this, tag);

    const int start = run_.sectionStartNum();
    run_.setCurrentNum(start);
    // checkScore_ already includes the marked cards, so passing over them again must not add to
    // it.
    countRemembered_ = false;
    // An incomplete result keeps its score and marks, and just the unmarked cards are asked: from
    // 7 of 10, remembering two of the other three ends at 9.
    if (checkScore_ < run_.sectionQuestionCount()) {
        if (!currentMarked()) {
            setQuestion();
            resetReveal(true);
            questionAnimation();
        } else {
            // The first card is already marked, so the run moves straight on; goNext() does the
            // filling and animating itself.
            goNext();
        }
    } else {
        const int end = run_.sectionEndNum();
        // After a full score the marks are cleared first; otherwise each card would be passed
        // over. The end is exclusive, and numbers without a record have no mark to clear.
        for (int n = start; n < end; ++n) {
            if (const int id = run_.questionId(n); id != 0)
                SaveData::saveBool(keys::check(run_.subjectNum(), id), false);
        }
        checkScore_ = 0;
        setQuestion();
        resetReveal(true);
        questionAnimation();
    }
    adBack(true);
    NativeLauncher::showAd(true);
    // Passing false hides the reveal nodes without disturbing the entry animation that has just
    // been started.
    resetReveal(false);
}

// --- leaving --------------------------------------------------------------------------------------------

void DetailScene::leaveFor(bool toMenu) {
    kit::playTap();
    adBack(false);
    if (toMenu)
        NativeLauncher::showCenterAd(false);
    NativeLauncher::showAd(false);
    // Covers the card's controls while the scene changes, so a further tap does not reach them.
    addTouchBlocker();
    kit::leaveFor(toMenu ? Destination::Menu : Destination::List);
}

void DetailScene::goList(MenuItem*) {
    leaveFor(false);
}

// Used by the title bar's back button and by the result's close button; both count as the same
// kind of return, while goList() counts none.
void DetailScene::goMenu(MenuItem*) {
    countRunReturn(RunExit::CheckToMenu);
    leaveFor(true);
}

// Forwards to the free function of the same name with this scene filled in; without the leading
// colons the call would look up this member instead.
void DetailScene::adBack(bool visible) {
    ::adBack(*this, visible);
}
