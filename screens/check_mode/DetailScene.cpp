// The check screen: its layout from the visible area and the scale of "menuBack.png", the course of a run
// card by card, the result screen and the ways out.
#include "screens/check_mode/DetailScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/HandOver.h"
#include "content/Keys.h"
#include "content/QuestionFile.h"
#include "content/RunGrade.h"
#include "content/SaveData.h"
#include "content/SubjectData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Actions.h"
#include "platform/engine/LayerColor.h"
#include "platform/host/Log.h"
#include "platform/host/Random.h"
#include "platform/media/Utf8.h"
#include "screens/check_mode/CheckResult.h"
#include "screens/check_mode/DetailScrollLayer.h"
#include "screens/common/Accessible.h"
#include "screens/common/AdBack.h"
#include "screens/common/CardScroll.h"
#include "screens/common/ClearObject.h"
#include "screens/common/Fitting.h"
#include "screens/common/FrameButtons.h"
#include "screens/common/InterstitialCounters.h"
#include "screens/common/NativeLauncher.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/TitleBar.h"

// Runs one section's cards as a self-driving loop over shared state: the run's position, the
// score, the id of the card on show and an input lock. Setting a card fills the labels and card
// layer from its record, and the entry animation then either opens the lock for a tap or, for a
// card already marked as remembered, moves on by timer. Taps save the mark and go on to the next
// card or to the reveal. When no next number is left, the screen darkens, the result is built over
// it, and a retry clears those overlays and enters the same loop again. The scale below is set
// when the interface is built, so layout code has to run after that.
float scaleFactorDetail = 1.0f;

namespace act = engine::actions;
using engine::MenuItem;
using engine::Vec2;

namespace {

constexpr const char* kBoldFont = "KozGoPro-Bold.otf";
constexpr const char* kKnowSound = "Know.mp3";
constexpr const char* kForgetSound = "Forget.mp3";
constexpr const char* kPageSound = "PageTurnOver.mp3";
constexpr const char* kPassOverTimer = "passOver";
constexpr const char* kScoreTimer = "showScore";
// The card layer's inner height, in points at scale 1, and the margin the scroll range keeps above and
// below the card's content.
constexpr float kCardLayerHeight = 600;
constexpr float kCardMargin = 8;
// The commentator picture: the share of its height, from its top, the figure takes (the rest is empty),
// and the figure's least gap above the banner backdrop.
constexpr float kCommentatorFigure = 146.0f / 280.0f;
constexpr float kBackdropClearance = 2;
// The part of the card's height its scroll view shows.
constexpr float kWindowShare = 0.94f;
// Seconds a card already marked as remembered stays on show before the run moves past it.
constexpr float kPassOverDelay = 0.6f;
// 180 of 255 is about 71 percent black, so the last card still shows faintly behind the result.
constexpr std::uint8_t kDarkAlpha = 180;

void playEffect(const std::string& file) {
    audio::AudioEngine::shared().playEffect(file);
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

// The order matters: the subject and section are set before the first question number is chosen,
// and the interface is built before the card layer, which needs the scale and the card's measures.
bool DetailScene::init() {
    if (!engine::Layer::init())
        return false;
    subjectData_ = SubjectData::create();
    const int subject = handover::validSubject();
    run_.setSubjectNum(subject);

    answerSlot_ = commentPicNum_ = checkScore_ = currentId_ = 0;
    // Taps are ignored until the first card's entry animation has finished; its last action opens
    // the lock.
    inputLocked_ = true;
    hasComment_ = true;

    run_.dataSetUp();
    run_.questionCountSet();
    const Section section = run_.sectionOfIndex(handover::validCheckSectionIndex(subject));
    run_.setSection(section.chapter, section.sectionInChapter);

    const int selectNum = handover::validCheckFirstQuestion(section);
    // Zero starts the section at its first question with a score of 0, and marked cards add to the
    // score as they are passed. Another number resumes there with the saved score, so passed cards
    // must not add to it again.
    if (selectNum == 0) {
        run_.setCurrentNum(run_.sectionStartNum());
        countRemembered_ = true;
    } else {
        run_.setCurrentNum(selectNum);
        checkScore_ = SaveData::loadCount(keys::checkSection(run_.section()), run_.sectionQuestionCount());
        countRemembered_ = false;
    }
    if (run_.recordCount() == 0)
        host::logf("DetailScene", "no question of subject %d could be read", subject);

    makeInterface();
    const float sf = scaleFactorDetail;

    auto layer = DetailScrollLayer::create();
    layer->makeInterface();
    // The layer fills the scroll view's inner container from its bottom edge up.
    layer->setContentSize({320, kCardLayerHeight * sf});
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    // The plain pointer is taken before the layer is moved into the scroll view, which owns it
    // from then on; after the move the local pointer is empty.
    cardLayer_ = layer.get();

    const float cardHeight = layout_.cardBack->contentSize().height * sf;
    scrollView_ = addCardScrollView(*this, std::move(layer), layout_.cardBack->position().y, cardHeight,
                                    cardHeight * kWindowShare, kCardLayerHeight * sf, kScrollTag,
                                    layout_.cardBack->boundingBox().maxX());

    // The card is filled before its entry animation starts. No reveal reset is needed here,
    // because the layout starts with the commentary hidden and the characters transparent.
    setQuestion();
    adBack(true);
    NativeLauncher::showAd(true);
    questionAnimation();
    return true;
}

// --- the interface ------------------------------------------------------------------------------------

void DetailScene::makeInterface() {
    // The background always covers the frame; the layout scale is smaller on narrow frames only.
    const float sf = scaleFactorDetail = DetailScrollLayer::layoutScale();
    kit::addCoverBackground(*this, "menuBack.png", 0);
    // The handlers are matched by position: back, list, remember, forget, next. They share one
    // type, so swapping two would still compile and wire the wrong buttons. Remember and next
    // share a handler that tells them apart by tag.
    layout_.build(
        *this, sf,
        {[this](MenuItem* item) { goMenu(item); }, [this](MenuItem* item) { goList(item); },
         [this](MenuItem* item) { goNextQuestion(item); }, [this](MenuItem* item) { showAnswer(item); },
         [this](MenuItem* item) { goNextQuestion(item); }});
}

// --- a card ---------------------------------------------------------------------------------------------

DetailScene::CommentStyle DetailScene::commentStyle(int chars, float visibleWidth, float sf) {
    // The extra lift is cut to whole points and applies only to the two longest text classes. On a
    // 320 point width at scale 1, 150 characters give size 20 and offset -10 + 20 = 10, while 120
    // characters give size 20 and offset -20.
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

// Hangs the label under the heading: its centre lies half its own height below the heading's lower
// edge, moved by the style's offset, where a positive offset raises it. The text must already be
// set.
void DetailScene::placeCommentLabel(int chars) {
    const float sf = scaleFactorDetail;
    const CommentStyle style = commentStyle(chars, kit::visibleArea().size.width, sf);
    // The size comes first, since the label's height read below depends on it.
    layout_.commentLabel->setFontSize(style.fontSize);
    const float headingBottom =
        layout_.commentTitle->position().y - layout_.commentTitle->contentSize().height * sf / 2;
    layout_.commentLabel->setPosition(
        layout_.commentBubble->position().x + layout_.commentBubble->contentSize().width * sf / 2,
        headingBottom - layout_.commentLabel->contentSize().height * sf / 2 + style.offset);
}

// The limit counts bytes, not characters; a kana or kanji takes three bytes in UTF-8, so a
// Japanese title reaches it at a third of that many characters.
float DetailScene::titleFontSize(std::string_view title) {
    return title.size() <= kLongTitleBytes ? 10.0f : 9.0f;
}

std::array<engine::Node*, 6> DetailScene::choiceNodes() const {
    return {layout_.rememberButton, layout_.rememberChara, layout_.rememberBubble,
            layout_.forgetButton,   layout_.forgetChara,   layout_.forgetBubble};
}

std::array<engine::Node*, 5> DetailScene::revealNodes() const {
    return {layout_.commentator, layout_.commentBubble, layout_.nextButton, layout_.commentTitle,
            layout_.commentLabel};
}

// Finds the lowest edge among the question, the four answers with their icons and a visible
// picture, and fits the scroll range to it. It has to run again whenever something on the card
// changes size or appears.
void DetailScene::scrollCard() {
    const float sf = scaleFactorDetail;
    const engine::Rect question = cardLayer_->questionLabel()->boundingBox();
    float lowest = question.origin.y;
    for (int slot = 0; slot < 4; ++slot) {
        for (int tag : {DetailScrollLayer::kAnswerTag + slot, DetailScrollLayer::kIconTag + slot}) {
            if (auto* node = cardLayer_->getChildByTag(tag))
                lowest = std::min(lowest, node->boundingBox().origin.y);
        }
    }
    if (auto* picture = cardLayer_->getChildByTag(DetailScrollLayer::kPictureTag);
        picture && picture->isVisible())
        lowest = std::min(lowest, picture->boundingBox().origin.y);
    // The scroll range ends at the content: the question's top line at the window's top, a swipe up
    // stops at the lowest answer.
    fitCardRange(*scrollView_, *cardLayer_, {question.origin.y + question.size.height, lowest},
                 kCardMargin * sf);
}

void DetailScene::scrollToMarkedAnswer() {
    const float sf = scaleFactorDetail;
    const auto* icon = cardLayer_->getChildByTag(DetailScrollLayer::kIconTag + answerSlot_);
    const auto* label = cardLayer_->getChildByTag(DetailScrollLayer::kAnswerTag + answerSlot_);
    if (icon == nullptr || label == nullptr)
        return;
    // The lower of the two edges counts, so neither the icon nor a label of several lines is cut
    // off.
    const float bottom = std::min(icon->boundingBox().origin.y, label->boundingBox().origin.y);
    // The commentary's heading reaches over the card's lower edge: the marked answer stands above it.
    const float windowBottom = scrollView_->position().y;
    float covered = 0;
    if (hasComment_) {
        const float headingTop =
            layout_.commentTitle->position().y + layout_.commentTitle->contentSize().height * sf / 2;
        // With the window's bottom at 100 and the heading's top at 130, 30 points are covered, and
        // the answer is asked to stand 38 above the window's bottom at scale 1. A heading that
        // ends below the window covers nothing.
        covered = std::max(0.0f, headingTop - windowBottom);
    }
    scrollCardTo(*scrollView_, *cardLayer_, bottom, covered + kCardMargin * sf);
}

// Looks the id up from the run instead of using the stored current id, because a retry asks this
// after moving the run but before the card is set.
bool DetailScene::currentMarked() const {
    return SaveData::loadBool(keys::check(run_.subjectNum(), run_.questionId(run_.currentNum())));
}

void DetailScene::setQuestion() {
    const int subject = run_.subjectNum();
    const int current = run_.currentNum();
    // One pattern is drawn for the whole card and used for all four answers; a new draw for each
    // could send two answers to the same slot.
    const int pattern = QuestionRun::drawPattern();

    // This also sets the current id, which the remember and forget handlers use later to save the
    // mark.
    countShown();
    drawCharacters();

    // Turns the chapter and section pair into a running number within the subject. For title 3,
    // subtitle 2, after titles with 4 and 5 subtitles, it is 2 + 4 + 5 = 11.
    int sectionInSubject = run_.subtitleNum();
    for (int t = 1; t < run_.titleNum(); ++t)
        sectionInSubject += subjectData_->getSubtitleCount(subject, t);

    const QuestionRecord record = run_.record(current);
    const std::vector<std::string>& f = record.fields();
    for (std::size_t i = 0; i < f.size(); ++i)
        layoutField(static_cast<int>(i), f[i], pattern, sectionInSubject);
    if (!f.empty()) {
        if (auto* position = childByTag<engine::Label>(kPositionTag)) {
            // The base scale is restored before the new text is fitted, so a reduction made for an
            // earlier, wider text does not carry over.
            position->setScale(0.5f);
            position->setString(
                kit::numbered("%d/%d", current - run_.sectionStartNum() + 1, run_.sectionQuestionCount()));
            fitLabelWidth(*position, CheckLayout::positionRoom(scaleFactorDetail));
        }
    }

    for (engine::Node* node : choiceNodes())
        setShown(node, true);
    for (engine::Node* node : revealNodes())
        setShown(node, false);
    // Comes last, since it measures the labels and pictures the fields have just filled.
    scrollCard();
}

// Adds one to the card's stored count at each showing, including a marked card that is only passed
// over, and shows the new count.
void DetailScene::countShown() {
    const int subject = run_.subjectNum();
    const int current = run_.currentNum();
    // The id comes from the index tables, so that a record without its twelfth field still marks and
    // counts its own question; a number without a record (0) is neither counted nor marked.
    currentId_ = run_.questionId(current);
    if (currentId_ != 0) {
        const std::string countKey = keys::checkCount(subject, currentId_);
        const int shown = SaveData::addOne(countKey);
        if (auto* count = childByTag<engine::Label>(kShownCountTag))
            count->setString(std::to_string(shown));
    } else {
        host::logf("DetailScene", "question %d of subject %d has no record", current, subject);
    }
}

void DetailScene::drawCharacters() {
    // One coin toss decides all four pictures, so each character keeps its own bubble and the two
    // characters never carry the same number: remember 2 goes with forget 1, and remember 1 with
    // forget 2.
    const bool flip = (host::Random::shared().next() & 1U) != 0;
    layout_.rememberChara->setTexture(flip ? "rememberChara2.png" : "rememberChara1.png");
    layout_.rememberBubble->setTexture(flip ? "fukidashi1_2.png" : "fukidashi1_1.png");
    layout_.forgetChara->setTexture(flip ? "forgetChara1.png" : "forgetChara2.png");
    layout_.forgetBubble->setTexture(flip ? "fukidashi2_1.png" : "fukidashi2_2.png");
}

void DetailScene::showSectionHeader(int sectionInSubject) {
    const int subject = run_.subjectNum();
    // Any number other than 1 to 3 is shown as earth science.
    const std::string_view name = SubjectData::subjectName(subject >= 1 && subject <= 3 ? subject : 4);
    if (auto* number = childByTag<engine::Label>(kSectionNumberTag))
        number->setString(std::string(name) + kit::numbered(" %d-%d", run_.titleNum(), run_.subtitleNum()));
    if (auto* title = childByTag<engine::Label>(kSectionTitleTag)) {
        const std::string text = subjectData_->getSubTitle(subject, sectionInSubject);
        // The font size depends on the text, so it is chosen anew for each title; the scale is
        // then reset before the width is fitted.
        title->setFontFile(kBoldFont, titleFontSize(text));
        title->setString(text);
        title->setScale(scaleFactorDetail);
        fitLabelWidth(*title, layout_.titleRoom);
    }
}

// Sends one field of the record to its place by index. The section field only triggers the header,
// whose text comes from the run and the subject data, and indexes without a case are ignored.
void DetailScene::layoutField(int i, const std::string& field, int pattern, int sectionInSubject) {
    const int subject = run_.subjectNum();
    switch (i) {
        case QuestionRun::kSection:
            showSectionHeader(sectionInSubject);
            break;
        case QuestionRun::kQuestionPicture: {
            const int picture = fieldNumber(field);
            // Picture number 0 means the question has none; the card layer is told so each time,
            // so that a picture from the card before does not stay.
            cardLayer_->appearQuestionPic(picture != 0 ? 1 : 0);
            if (picture != 0)
                cardLayer_->setQuestion(kit::numbered("question_%d_%d.png", subject, picture),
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
            // The record lists the correct answer first, and the pattern spreads the four over the
            // slots. If index 0 lands in slot 2, slot 2 is remembered as the one to mark when the
            // answer is revealed.
            const int slot = QuestionRun::ansShuffle(pattern, i - QuestionRun::kCorrectAnswer);
            cardLayer_->setQuestion(field, DetailScrollLayer::kAnswer, slot);
            if (i == QuestionRun::kCorrectAnswer)
                answerSlot_ = slot;
            break;
        }
        case QuestionRun::kCommentary:
            // With an empty commentary the label keeps its old text, which stays unseen because
            // the reveal then leaves out bubble, heading and label.
            hasComment_ = !field.empty();
            if (hasComment_) {
                layout_.commentLabel->setString(field);
                // The length is passed in characters, not bytes: 100 kanji are 300 bytes, and
                // counting bytes would choose the smallest style instead of the one for up to 130.
                placeCommentLabel(static_cast<int>(media::Utf8::length(field)));
            }
            break;
        case QuestionRun::kCommentaryPicture:
            // Only stored here; the picture goes onto the card when the answer is revealed.
            commentPicNum_ = fieldNumber(field);
            break;
        default:
            break;
    }
}

// Brings an unmarked card in step by step: characters at 0.5 seconds, the remember bubble at 0.7,
// the forget bubble at 0.9. Input opens at about 1 second, when the last bubble has grown.
void DetailScene::questionAnimation() {
    const float sf = scaleFactorDetail;
    if (!currentMarked()) {
        layout_.rememberChara->runAction(act::sequence(act::delay(0.5f), act::fadeIn(0.1f)));
        layout_.forgetChara->runAction(act::sequence(act::delay(0.5f), act::fadeIn(0.1f)));
        layout_.rememberBubble->runAction(act::sequence(act::delay(0.7f), act::scaleTo(0.1f, sf)));
        layout_.forgetBubble->runAction(act::sequence(act::delay(0.9f), act::scaleTo(0.1f, sf),
                                                      act::call([this] { inputLocked_ = false; })));
        return;
    }
    // Counted only in a run begun from the start. In a resumed or repeated run the score carried
    // over stands for these cards, and counting them again would raise it twice.
    if (countRemembered_)
        ++checkScore_;
    // The lock stays closed during the wait, so a tap cannot advance the run a second time. Going
    // through the timer also lets a row of marked cards pass one by one instead of as nested
    // calls.
    scheduleOnce([this] { goNext(); }, kPassOverDelay, kPassOverTimer);
}

void DetailScene::goNextQuestion(MenuItem* sender) {
    if (inputLocked_)
        return;
    // Closed before anything is counted, so a quick second tap cannot score the card twice; the
    // next card's entry animation opens it again.
    inputLocked_ = true;
    if (sender != nullptr && sender->tag() == kRememberTag) {
        ++checkScore_;
        // A card without an id still adds to the score, but there is no key to store its mark
        // under.
        if (currentId_ != 0)
            SaveData::saveBool(keys::check(run_.subjectNum(), currentId_), true);
        playEffect(kKnowSound);
    }
    goNext();
}

// Swaps the choice for the commentary and saves the card as not remembered, so a later run stops
// at it again. The lock is left open, because the next button shown here goes through the same
// check.
void DetailScene::showAnswer(MenuItem*) {
    if (inputLocked_)
        return;
    const float sf = scaleFactorDetail;
    const auto [o, v] = kit::visibleArea();
    playEffect(kForgetSound);
    setShown(layout_.rememberButton, false);
    setShown(layout_.rememberChara, false);
    transparent(layout_.rememberChara);
    setShown(layout_.rememberBubble, false);
    layout_.rememberBubble->setScale(0);
    setShown(layout_.forgetButton, false);
    setShown(layout_.forgetChara, false);
    transparent(layout_.forgetChara);
    setShown(layout_.forgetBubble, false);
    layout_.forgetBubble->setScale(0);

    if (currentId_ != 0)
        SaveData::saveBool(keys::check(run_.subjectNum(), currentId_), false);
    // Marks the correct slot; this has to come before the scroll at the end, which does nothing
    // when that slot has no icon.
    cardLayer_->setAnswer("", DetailScrollLayer::kCorrect, answerSlot_);

    const engine::Size m = layout_.commentator->contentSize();
    layout_.commentator->setVisible(true);
    // The commentator stands at the bottom edge, its figure clear of the banner backdrop.
    const float figureClear =
        adBackTop() + kBackdropClearance - m.height * sf / 2 + kCommentatorFigure * m.height * sf;
    layout_.commentator->runAction(act::moveTo(
        0.3f, {o.x + m.width * sf / 2, std::max(o.y + m.height * sf / 2 - 25 * sf, figureClear)}));

    const engine::Size n = layout_.nextButton->contentSize();
    const engine::Size b = layout_.commentBubble->contentSize();
    const Vec2 bubble = layout_.commentBubble->position();
    if (!hasComment_) {
        // Without a commentary there is no bubble to stand beside, so the button is centred across
        // the screen.
        layout_.nextButton->setPosition(o.x + v.width / 2, bubble.y + n.height * sf + 20 * sf);
    } else {
        layout_.commentBubble->setVisible(true);
        // At scale 1 the bubble has finished growing at 0.6 seconds, just when the heading and
        // text begin to fade in.
        layout_.commentBubble->runAction(act::sequence(act::delay(0.3f), act::scaleTo(0.3f * sf, sf)));
        for (engine::Node* node : {static_cast<engine::Node*>(layout_.commentTitle),
                                   static_cast<engine::Node*>(layout_.commentLabel)}) {
            node->setVisible(true);
            node->runAction(act::sequence(act::delay(0.6f), act::fadeIn(0.2f)));
        }
        layout_.nextButton->setPosition(bubble.x + b.width * sf / 2 + n.width * sf,
                                        bubble.y + n.height * sf - 15);
    }
    layout_.nextButton->setVisible(true);
    layout_.nextButton->runAction(act::sequence(act::delay(0.8f), act::fadeIn(0.1f)));

    if (commentPicNum_ != 0) {
        cardLayer_->setAnswer(kit::numbered("comment_%d_%d.png", run_.subjectNum(), commentPicNum_),
                              DetailScrollLayer::kPicture, 0);
        // The picture may reach below the lowest answer, so the range is fitted again before the
        // scroll to the marked answer.
        scrollCard();
    }
    scrollToMarkedAnswer();
}

// Puts the reveal back to its starting state, and with the flag set also the choice. It does not
// stop the choice's entry actions; these begin with a delay of at least 0.5 seconds, so this may
// be called just before or just after they are started.
void DetailScene::resetReveal(bool showChoice) {
    const auto [o, v] = kit::visibleArea();
    if (showChoice) {
        for (engine::Node* node : choiceNodes())
            setShown(node, true);
        transparent(layout_.rememberChara);
        transparent(layout_.forgetChara);
        layout_.rememberBubble->setScale(0);
        layout_.forgetBubble->setScale(0);
    }
    const engine::Size m = layout_.commentator->contentSize();
    layout_.commentator->setVisible(false);
    // The slide is stopped before the position is set, or it would go on moving the commentator
    // back into view.
    layout_.commentator->stopAllActions();
    // Parks the picture off the left edge: at scale 1 a width of 200 puts its centre 100 left of
    // the visible area, ready to slide in.
    layout_.commentator->setPosition(o.x - m.width / 2, o.y + m.height / 2 - 50);
    layout_.commentBubble->setVisible(false);
    layout_.commentBubble->stopAllActions();
    layout_.commentBubble->setScale(0);
    for (engine::Node* node :
         {static_cast<engine::Node*>(layout_.nextButton), static_cast<engine::Node*>(layout_.commentTitle),
          static_cast<engine::Node*>(layout_.commentLabel)}) {
        node->stopAllActions();
        node->setVisible(false);
        // The next reveal fades these in, so they must start from zero opacity.
        transparent(node);
    }
}

// Moves the run on by one card, or ends it when the run returns 0. It is reached from a tap, from
// the pass-over timer and from a retry whose first card is already marked.
void DetailScene::goNext() {
    const int next = run_.nextQuestionNum();
    if (next == 0) {
        blackOut(0);
        return;
    }
    run_.setCurrentNum(next);
    setQuestion();
    playEffect(kPageSound);
    // The sheet ends each turn hidden, so it is shown and set flat again first. It swings to -90
    // degrees, edge-on, is hidden there, and returns unseen from 90 to 0.
    layout_.pageSheet->setVisible(true);
    layout_.pageSheet->setRotation3D({});
    layout_.pageSheet->runAction(
        act::sequence(act::rotateBy(0.3f, engine::Rotation3D{0, -90, 0}), act::hide(), act::call([this] {
                          layout_.pageSheet->setRotation3D({0, 90, 0});
                      }),
                      act::rotateBy(0.3f, engine::Rotation3D{0, -90, 0}), act::delay(0.4f)));
    questionAnimation();
    resetReveal(true);
}

// --- the end of a run -----------------------------------------------------------------------------------

void DetailScene::addTouchBlocker() {
    // The guard lies at depth 4, above the dark layer at 3 and below the result's buttons at 5, so
    // only those can still be reached.
    addTouchGuard(*this, 4, kBlockerTag, [this](MenuItem* item) { touchBackground(item); });
}

// Empty on purpose of the guard: it takes the touch, and nothing has to follow.
void DetailScene::touchBackground(MenuItem*) {}

// The blocker is added at once, so the last card cannot be tapped in the 0.3 seconds before the
// result appears.
void DetailScene::blackOut(float) {
    adBack(false);
    NativeLauncher::showAd(false);
    addTouchBlocker();
    addChild(engine::LayerColor::create({0, 0, 0, kDarkAlpha}), 3, kDarkTag);
    scheduleOnce([this] { showScore(0); }, 0.3f, kScoreTimer);
}

int DetailScene::grade(int remembered, int total) {
    return runGrade(remembered, total);
}

void DetailScene::showScore(float) {
    adBack(true);
    NativeLauncher::showAd(true);
    NativeLauncher::showCenterAd(false);
    // Saved under the section's key, from which opening the screen at a chosen question reads the
    // score back.
    SaveData::saveInt(keys::checkSection(run_.section()), checkScore_);
    const int g = grade(checkScore_, run_.sectionQuestionCount());
    CheckResult::build(
        *this, scaleFactorDetail, g, checkScore_, run_.sectionQuestionCount(),
        [this](MenuItem* item) { goMenu(item); }, [this](MenuItem* item) { retry(item); });
    a11y::announce(kit::numbered("%d問中%d問覚えた", run_.sectionQuestionCount(), checkScore_));
    // The remainder 0 to 2 plus 1 picks one of three sounds per grade, such as "score2-3.mp3".
    const int variant = static_cast<int>(host::Random::shared().next() % 3) + 1;
    playEffect(kit::numbered("score%d-%d.mp3", g, variant));
    countResultScreen(*this, ResultScreen::Check);
}

void DetailScene::retry(MenuItem*) {
    countRunReturn(RunExit::CheckRetry);
    adBack(false);
    NativeLauncher::showAd(false);
    NativeLauncher::showCenterAd(false);
    // Clears the overlays by walking the tags from blocker to separator. A new result element
    // needs a tag inside this range, or it stays on the screen after a retry.
    for (int tag = kBlockerTag; tag <= kSeparatorTag; ++tag)
        clearObject(*this, tag);

    const int start = run_.sectionStartNum();
    run_.setCurrentNum(start);
    // The score is kept from the last run, so marked cards are passed without counting. After 7 of
    // 10, the repeat starts at 7 and only newly remembered cards add to it.
    countRemembered_ = false;
    if (checkScore_ < run_.sectionQuestionCount()) {
        // An unmarked first card is set up in place; a marked one is skipped at once, without
        // being shown.
        if (!currentMarked()) {
            setQuestion();
            resetReveal(true);
            questionAnimation();
        } else {
            goNext();
        }
    } else {
        // Everything was remembered, so all marks of the section are removed and the score starts
        // from 0; otherwise each card would be passed over. The end number is exclusive.
        const int end = run_.sectionEndNum();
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
    // Resets only the commentary side, so the choice just prepared for the card is left as it is.
    resetReveal(false);
}

// --- leaving --------------------------------------------------------------------------------------------

void DetailScene::leaveFor(bool toMenu) {
    kit::playTap();
    adBack(false);
    // Only the way to the menu hides the centre ad here; the way to the list leaves it alone.
    if (toMenu)
        NativeLauncher::showCenterAd(false);
    NativeLauncher::showAd(false);
    // Keeps further taps off the buttons while the screen is being left, so a second exit cannot
    // start.
    addTouchBlocker();
    kit::leaveFor(toMenu ? Destination::Menu : Destination::List);
}

void DetailScene::goList(MenuItem*) {
    leaveFor(false);
}

// Serves both the title bar's back button and the result's close button. Unlike the way to the
// list, it is counted as a return from a run.
void DetailScene::goMenu(MenuItem*) {
    countRunReturn(RunExit::CheckToMenu);
    leaveFor(true);
}

void DetailScene::adBack(bool visible) {
    ::adBack(*this, visible);
}
