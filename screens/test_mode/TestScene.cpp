// The test screen's layout from the visible area and its scale s, the count, the frame-counted timer,
// judging, the page turn, the end of the run with its result screen, and the ways out.
#include "screens/test_mode/TestScene.h"

#include <algorithm>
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
#include "platform/engine/ScrollView.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/host/Log.h"
#include "platform/host/Random.h"
#include "platform/media/Utf8.h"
#include "screens/common/Accessible.h"
#include "screens/common/AdBack.h"
#include "screens/common/CardScroll.h"
#include "screens/common/ClearObject.h"
#include "screens/common/FrameButtons.h"
#include "screens/common/InterstitialCounters.h"
#include "screens/common/NativeLauncher.h"
#include "screens/common/ResultBoard.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"
#include "screens/common/TitleBar.h"
#include "screens/test_mode/TestGrade.h"
#include "screens/test_mode/TestResult.h"

// Runs one timed pass through a section's questions. init builds the screen, shows the first
// question and starts a count, after which start schedules update. From then on each question ends
// in judge, reached from a tap through answer or from a full timer bar in update. judge schedules
// either hideAnswer, which loads the next question and restarts the clock, or blackOut and
// showScore, from where retry goes back to the first question. The steps share answerOpen_,
// frameCount_, answerSlot_ and this global scale, which makeInterface must set before anything
// else is placed.
float scaleFactorTest = 1.0f;

using engine::MenuItem;
using engine::Vec2;
namespace act = engine::actions;

namespace {

constexpr const char* kWarningBar = "timer2_1.png";
// The clock counts calls of update, not elapsed time: a 10 s limit is 600 calls, and lasts 10 s
// only while update runs 60 times a second.
constexpr int kFramesPerSecond = 60;
constexpr int kWarningSeconds = 5;
constexpr int kAnswers = TestLayout::kAnswers;
constexpr int kFirstCount = 3;
constexpr float kFull = 100;
// The margin the scroll range keeps above and below the question, in points at scale 1.
constexpr float kScrollMargin = 8;

void playEffect(const std::string& file) {
    audio::AudioEngine::shared().playEffect(file);
}

}  // namespace

std::shared_ptr<engine::Scene> TestScene::createScene() {
    return sceneWith<TestScene>();
}

bool TestScene::init() {
    if (!engine::Layer::init())
        return false;
    chosen_ = handover::validTestSection();
    run_.setSubjectNum(chosen_.subject);
    run_.setSection(chosen_.chapter, 0);
    subjectData_ = SubjectData::create();

    frameCount_ = 0;
    correctCount_ = 0;
    // The limit for records without a time limit field. Once a record brings its own, that value
    // stays until another record replaces it.
    timeLimit_ = 10;
    answerOpen_ = true;

    run_.dataSetUp();
    run_.questionCountSet();

    // makeInterface computes scaleFactorTest and builds the card, so it has to come before the
    // scroll area, which takes that scale and lies over the card.
    makeInterface();
    layout_.buildScrollArea(*this, scaleFactorTest);

    currentId_ = 0;
    run_.setCurrentNum(firstQuestionNum());
    // The question is filled in before the count starts, so it already stands under the dim layer
    // while the count runs; the clock waits for start.
    setQuestion();
    countDown();
    return true;
}

// Takes the chapter from run_, so run_.setSection must have been called before. init and retry
// both start here, which makes a repeated run begin at the same question.
int TestScene::firstQuestionNum() const {
    return run_.subtitleStartNum(keys::sectionKey(run_.titleNum(), chosen_.sectionInChapter));
}

void TestScene::makeInterface() {
    const auto [o, v] = kit::visibleArea();
    auto background = engine::Sprite::create("menuBack.png");
    // Sets the global and the local together; countDown, setQuestion's helpers, judge and
    // showScore read the global later.
    const float s = scaleFactorTest = layoutScale(background->contentSize(), TestLayout::kNarrow);
    // The background covers the frame whatever the layout scale.
    background->setScale(coverScale(background->contentSize()) * 100 / 90);
    background->setPosition(o.x + v.width / 2, o.y + v.height / 2);
    addChild(std::move(background), 0);

    layout_.build(*this, s,
                  {[this](MenuItem* item) { goMenu(item); }, [this](MenuItem* item) { goList(item); },
                   [this](MenuItem* item) { answer(item); }});
}

// The leading :: in the body is needed because this method's name hides the free function. The
// guard's callback, touchBackground, is empty, so a tap on it has no effect.
engine::MenuItem* TestScene::addTouchGuard(int z, int tag) {
    return ::addTouchGuard(*this, z, tag, [this](MenuItem* item) { touchBackground(item); });
}

// Covers the whole design resolution. The screen owns the layer; the returned pointer, taken
// before the move, is for running actions on it and holds only while the layer stays a child.
engine::Node* TestScene::addDimLayer(std::uint8_t opacity, int z, int tag) {
    const engine::Size window = engine::Director::shared().metrics().designResolution();
    auto dim = engine::LayerColor::create({0, 0, 0, opacity}, window);
    dim->setPosition(0, 0);
    engine::Node* shown = dim.get();
    addChild(std::move(dim), z, tag);
    return shown;
}

// Called by init and by retry. Each call adds new count nodes and points countLabel_ and
// countChara_ at them, so countStep works on the latest count.
void TestScene::countDown() {
    const auto [o, v] = kit::visibleArea();
    const float s = scaleFactorTest;

    // Guard and dim layer are not removed when the count ends: the guard shrinks to nothing and
    // the layer fades out. Both go untagged, unlike the pair blackOut adds, which retry clears by
    // tag.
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

    auto chara = engine::Sprite::create(kit::numbered("countChara%d.png", kFirstCount));
    chara->setScale(s * 0.5f);
    const engine::Size c = chara->contentSize();
    chara->setPosition(o.x + v.width - c.width * s / 4, o.y + c.height * s / 4);
    countChara_ = chara.get();
    addChild(std::move(chara), 3);

    // The first step comes after a full second, so the label shows 3, then 2 and 1 after one and
    // two seconds, and the third step ends the count.
    countLabel_->runAction(act::repeat(act::sequence(act::delay(1), act::call([this] { countStep(); })), 3));
    // A second, separate action pops each number in. One pass lasts 0.7 + 0.15 * s seconds, so its
    // length follows the scale, while the number changes by the one-second action above.
    countLabel_->runAction(
        act::repeat(act::sequence(act::scaleTo(0, 0), act::delay(0.3f),
                                  act::ease(act::scaleTo(0.15f * s, s * 0.5f), engine::Easing::ExponentialIn),
                                  act::delay(0.4f)),
                    3));

    auto go = engine::Sprite::create("count_start.png");
    go->setScale(s * 0.5f);
    go->setPosition(o.x + v.width / 2, o.y + v.height / 2 + 150 * s);
    // Stays at scale 0 for 3.2 s, until the numbers are through, then swells to twice the screen
    // scale, settles at s and vanishes. The two scaling times grow with s as well.
    go->runAction(act::sequence(act::scaleTo(0, 0), act::delay(3), act::delay(0.2f),
                                act::ease(act::scaleTo(0.2f * s, 2 * s), engine::Easing::SineIn),
                                act::ease(act::scaleTo(0.3f * s, s), engine::Easing::BounceOut),
                                act::delay(0.3f), act::scaleTo(0, 0)));
    addChild(std::move(go), 3);

    playEffect("testcount.mp3");
    scheduleOnce([this] { start(0); }, kCountSeconds, "start");
}

void TestScene::countStep() {
    if (countLabel_ == nullptr || countChara_ == nullptr)
        return;
    // The label's own text is the counter: "3" gives 2, "2" gives 1, "1" gives 0, which hides the
    // label and brings the fourth character picture. Other values change nothing.
    const int n = fieldNumber(countLabel_->text()) - 1;
    if (n >= 1 && n <= kFirstCount) {
        countLabel_->setString(kit::numbered("%d", n));
        countChara_->setTexture(kit::numbered("countChara%d.png", n));
    } else if (n == 0) {
        countChara_->setTexture("countChara4.png");
        countLabel_->setVisible(false);
    }
}

// The clock starts here and not in setQuestion, so the count costs the player no answering time.
// The float parameter is unused.
void TestScene::start(float) {
    if (countChara_ != nullptr)
        countChara_->setVisible(false);
    scheduleUpdate();
    adBack(true);
    NativeLauncher::showAd(true);
}

// Shows the run's current question, whose number the caller must have set. It reopens answering,
// but leaves the timer bar and update to the callers, since the first question waits for the count
// and later ones start at once.
void TestScene::setQuestion() {
    answerOpen_ = true;

    const int n = run_.currentNum();
    const QuestionRecord record = run_.record(n);
    const int pattern = QuestionRun::drawPattern();

    const std::string countKey = keys::testCount(run_.subjectNum(), run_.questionId(n));
    // Showing a question already counts as an attempt, answered or not, and a retry counts it
    // again.
    const int attempts = SaveData::addOne(countKey);
    if (auto* label = childByTag<engine::Label>(kAttemptCountTag))
        label->setString(kit::numbered("%d", attempts));

    // The fields come first: scrollCard measures the question text set here, and the digits below
    // show the limit read from the record.
    layoutFields(record, pattern);
    scrollCard();
    if (layout_.timeDigits != nullptr) {
        layout_.timeDigits->setTexture(kit::numbered("time%d.png", timeLimit_));
        a11y::markText(*layout_.timeDigits, kit::numbered("残り%d秒", timeLimit_));
    }
}

void TestScene::scrollCard() {
    auto* view = childByTag<engine::ScrollView>(kScrollViewTag);
    if (view == nullptr || layout_.questionLayer == nullptr)
        return;
    const float s = scaleFactorTest;
    const engine::Rect text = layout_.questionLayer->questionLabel()->boundingBox();
    // y grows upwards, so the lower edge is the smaller value. A text from 300 to 360 with a
    // visible picture reaching down to 120 gives a span of 360 to 120; with the picture hidden it
    // ends at 300.
    float bottom = text.origin.y;
    if (const engine::Sprite* picture = layout_.questionLayer->questionPicture(); picture->isVisible())
        bottom = std::min(bottom, picture->boundingBox().origin.y);
    // The scroll range ends at the question and its picture; the view shows as much of the picture as it
    // can without the question's first line leaving the window.
    const CardSpan span{text.origin.y + text.size.height, bottom};
    fitCardRange(*view, *layout_.questionLayer, span, kScrollMargin * s);
    scrollCardTo(*view, *layout_.questionLayer, span.bottom, kScrollMargin * s, span.top);
}

// Fields the record lacks are skipped, and what they would set keeps the value of the question
// before: timeLimit_, currentId_ and the labels alike.
void TestScene::layoutFields(const QuestionRecord& record, int pattern) {
    if (record.has(QuestionRun::kChapter)) {
        if (auto* label = childByTag<engine::Label>(kChapterNumberTag))
            label->setString(kit::numbered("%d", record.number(QuestionRun::kChapter)));
    }
    if (record.has(QuestionRun::kSection)) {
        showChapterTitle();
        // The chapter stays and only the section is replaced, before sectionKey is read for the
        // position label.
        run_.setSection(run_.titleNum(), record.number(QuestionRun::kSection));
        const std::string key = run_.sectionKey();
        // Position within the section, counted from 1: with a section starting at number 40,
        // question 42 shows as 3.
        if (auto* label = childByTag<engine::Label>(kPositionTag))
            label->setString(kit::numbered("%d/%d", run_.currentNum() + 1 - run_.subtitleStartNum(key),
                                           run_.subtitleQuestionCount(key)));
        if (auto* label = childByTag<engine::Label>(kSectionTitleTag))
            label->setString(subjectData_->getSubTitle(run_.subjectNum(), chosen_.sectionInSubject));
    }
    if (record.has(QuestionRun::kQuestionPicture) && layout_.questionLayer != nullptr) {
        // Picture number 0 means no picture and hides it. Otherwise subject 2 with picture 15
        // loads "question_2_15.png".
        const int picture = record.number(QuestionRun::kQuestionPicture);
        if (picture == 0) {
            layout_.questionLayer->appearQuestionPic(0);
        } else {
            layout_.questionLayer->appearQuestionPic(1);
            layout_.questionLayer->setQuestion(
                kit::numbered("question_%d_%d.png", run_.subjectNum(), picture),
                QuestionScrollLayer::kPicture);
        }
    }
    if (record.has(QuestionRun::kQuestion) && layout_.questionLayer != nullptr) {
        layout_.questionLayer->setQuestion(record.text(QuestionRun::kQuestion), QuestionScrollLayer::kText);
        a11y::announce(record.text(QuestionRun::kQuestion));
    }
    // The record holds the correct answer first, and the pattern spreads the answers over the
    // buttons. If answer 0 lands in slot 2, answerSlot_ becomes 2, and answer and judge use that
    // slot for the button, label and highlight. The first missing answer ends the loop.
    for (int a = 0; a < kAnswers; ++a) {
        if (!record.has(QuestionRun::kCorrectAnswer + a))
            break;
        const int slot = QuestionRun::ansShuffle(pattern, a);
        showAnswerText(slot, record.text(QuestionRun::kCorrectAnswer + a));
        if (a == 0)
            answerSlot_ = slot;
    }
    if (record.has(QuestionRun::kTimeLimit))
        timeLimit_ = record.number(QuestionRun::kTimeLimit);
    if (record.has(QuestionRun::kRecordId))
        currentId_ = record.number(QuestionRun::kRecordId);
}

void TestScene::showChapterTitle() {
    auto* label = childByTag<engine::Label>(kChapterTitleTag);
    if (label == nullptr || layout_.categoryPlate == nullptr)
        return;
    const float s = scaleFactorTest;
    const std::string title = subjectData_->getTitle(run_.subjectNum(), run_.titleNum());
    label->setString(title);
    // The size must be set before the title is placed, because placing shrinks the title by its
    // measured width.
    label->setFontFile(TestLayout::kBoldFont, chapterTitleFontSize(title) * s);
    TestLayout::placeChapterTitle(*label, *layout_.categoryPlate, s);
}

void TestScene::showAnswerText(int slot, const std::string& text) {
    auto* label = childByTag<engine::Label>(kAnswerLabelTag + slot);
    if (label == nullptr)
        return;
    label->setString(text);
    // Undoes the extra shrinking at the end of this method, which an earlier, longer text may have
    // left on the label.
    label->setScale(TestLayout::kAnswerTextScale);
    const auto* highlight = childByTag<engine::Sprite>(kHighlightTag + slot);
    // Without a highlight to measure, room is 0 and only the line count limits the text.
    const float room =
        highlight != nullptr ? highlight->boundingBox().size.height * TestLayout::kAnswerRoom : 0;
    // From the length's step, never under the least size, one point smaller while the text needs more
    // lines or more height than the button has.
    const float least = leastAnswerFontSize();
    float size = std::max(answerFontSize(text) * scaleFactorTest, least);
    label->setFontSize(size);
    auto fits = [&] {
        return label->layout().lines().size() <= static_cast<std::size_t>(kAnswerLines) &&
               (room <= 0 || label->contentSize().height * TestLayout::kAnswerTextScale <= room);
    };
    // The step is taken only if the result is still at least the least size. From 20 with a least
    // size of 12, the text ends at 12 at the smallest, whether it fits or not.
    while (!fits() && size - 1 >= least) {
        size -= 1;
        label->setFontSize(size);
    }
    // A text longer than any the question files hold is drawn smaller still, rather than over the border.
    const float height = label->contentSize().height * TestLayout::kAnswerTextScale;
    // Example: with a room of 36 and a text drawn 45 high, the scale becomes 0.5 * 36 / 45 = 0.4,
    // and the text is then 36 high.
    if (room > 0 && height > room)
        label->setScale(TestLayout::kAnswerTextScale * room / height);
}

float TestScene::leastAnswerFontSize() {
    // The label is drawn at half its font size; a phone's browser shows 2 of its points per point of ours
    // across the 180 points of a 16:9 phone, more on a taller one.
    constexpr float kLeastBrowserPoints = 12;
    constexpr float kBrowserWidth = 360;
    constexpr float kPhoneWidth = 180;
    // The cap keeps the result at 12 for every width from 180 up; a visible width of 150 gives 12
    // * 150 / 360 / 0.5 = 10.
    const float width = std::min(kit::visibleArea().size.width, kPhoneWidth);
    return kLeastBrowserPoints * width / kBrowserWidth / TestLayout::kAnswerTextScale;
}

// Counts characters, not bytes: 10 characters give 24, 11 to 20 give 20, 21 to 30 give 16, more
// give 12. showAnswerText multiplies this by the screen scale.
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

float TestScene::chapterTitleFontSize(std::string_view title) {
    // size() counts bytes. Japanese characters mostly take three in UTF-8, so ten of them (30
    // bytes) still get 72 and eleven (33 bytes) get 60.
    return title.size() < 31 ? 72 : 60;
}

// Runs once per frame between start or hideAnswer and the answer. A 10 s limit adds 100 / 600,
// about 0.17 percent, per call. The digits follow frameCount_, but the question ends by the bar's
// percentage.
void TestScene::update(float) {
    ++frameCount_;
    // A limit of 0 s makes the step endless, so the question times out in its first frame.
    const double step = timeLimit_ > 0 ? 100.0 / (static_cast<double>(timeLimit_) * kFramesPerSecond)
                                       : std::numeric_limits<double>::infinity();
    const auto d = static_cast<float>(step);
    if (frameCount_ % kFramesPerSecond == 0) {
        // With a limit of 10 s, frame 60 leaves 9, and frame 300 leaves 5, from where the bar
        // takes the warning picture.
        const int remaining = timeLimit_ - frameCount_ / kFramesPerSecond;
        if (layout_.timeDigits != nullptr) {
            layout_.timeDigits->setTexture(kit::numbered("time%d.png", remaining));
            a11y::markText(*layout_.timeDigits, kit::numbered("残り%d秒", std::max(remaining, 0)));
        }
        if (remaining <= kWarningSeconds && layout_.timerBar != nullptr &&
            layout_.timerBar->sprite() != nullptr)
            layout_.timerBar->sprite()->setTexture(kWarningBar);
        if (remaining == 0)
            playEffect("zero.mp3");
        else if (remaining > 0)
            playEffect("count.mp3");
    }
    // Without a bar there is no timeout, and the question waits for a tap.
    if (layout_.timerBar == nullptr)
        return;
    const float q = layout_.timerBar->percentage() + d;
    if (q >= kFull) {
        layout_.timerBar->setPercentage(kFull);
        if (layout_.timerBarEnd != nullptr)
            layout_.timerBarEnd->setVisible(true);
        // The clock stops and answering closes before judging, so a late tap cannot judge the
        // question a second time. The frame count returns to 0 for the next question.
        unscheduleUpdate();
        answerOpen_ = false;
        frameCount_ = 0;
        judge(0);
    } else {
        layout_.timerBar->setPercentage(q);
    }
}

// Only the first tap on a question counts; answerOpen_ stays false until setQuestion opens the
// next one. A null sender is judged as wrong.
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

// Saves and shows the result: 1 is right, anything else wrong, including a timeout. It must run
// while currentId_ and answerSlot_ still belong to the judged question, as the save key and the
// highlight come from them.
void TestScene::judge(int result) {
    const float s = scaleFactorTest;
    const std::string key = keys::test(run_.subjectNum(), currentId_);
    if (result == 1) {
        playEffect("correct.mp3");
        layout_.resultMark->setTexture("maru.png");
        SaveData::saveBool(key, true);
    } else {
        playEffect("fail.mp3");
        layout_.resultMark->setTexture("batsu.png");
        SaveData::saveBool(key, false);
    }
    const auto* correct = childByTag<engine::Label>(kAnswerLabelTag + answerSlot_);
    a11y::announce(result == 1 ? "正解"
                               : "不正解。正解は " + (correct != nullptr ? correct->text() : std::string()));
    layout_.resultMark->runAction(act::spawn(
        act::sequence(act::fadeIn(0.2f), act::fadeOut(0.2f)),
        act::sequence(act::scaleTo(0.2f * s, s), act::scaleTo(0.2f * s, 2 * s), act::scaleTo(0, 0))));
    if (auto* highlight = childByTag<engine::Sprite>(kHighlightTag + answerSlot_))
        highlight->setVisible(true);

    // A next number of 0 means the run is over. Otherwise run_ moves on at once, while the screen
    // keeps the judged question until hideAnswer, so the correct answer stays readable meanwhile.
    const int next = run_.nextQuestionNum();
    if (next == 0) {
        scheduleOnce([this] { blackOut(0); }, kJudgedSeconds, "blackOut");
    } else {
        run_.setCurrentNum(next);
        scheduleOnce([this] { hideAnswer(0); }, kJudgedSeconds, "hideAnswer");
    }
}

void TestScene::hideAnswer(float) {
    playEffect("PageTurnOver.mp3");
    engine::Sprite* page = layout_.pageCard;
    page->setVisible(true);
    // The page turns from 0 to -90 degrees, where it is edge-on, and is hidden. It is then set to
    // 90 and turned by -90 again, unseen, so that it ends at 0, ready for the next turn.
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
    layout_.timerBar->setPercentage(0);
    layout_.timerBarEnd->setVisible(false);
    // The clock resumes only after the new question and its limit are in place and the bar is
    // empty. frameCount_ is already 0 from the answer or the timeout.
    scheduleUpdate();
}

void TestScene::blackOut(float) {
    // These two carry tags of the range retry clears; added without them, they would stay over the
    // next run.
    addTouchGuard(4, kEndGuardTag);
    addDimLayer(180, 3, kEndDimTag);
    scheduleOnce([this] { showScore(0); }, 0.3f, "showScore");
}

void TestScene::showScore(float) {
    const float s = scaleFactorTest;

    adBack(true);
    NativeLauncher::showAd(true);
    NativeLauncher::showCenterAd(false);
    countResultScreen(*this, ResultScreen::Test);

    const int total = run_.sectionQuestionCount();
    // Stores this run's count without comparing it to the saved one, so a weaker run also gets
    // written.
    SaveData::saveInt(keys::testSection(run_.section()), correctCount_);
    const TestGrade grade(correctCount_, total);
    const int rank = grade.rank();

    TestResult::build(
        *this, s, grade, correctCount_, total, [this](MenuItem* item) { goMenu(item); },
        [this](MenuItem* item) { retry(item); });

    // The remainder by 3 plus 1 picks one of three sounds for the rank: a random 7 at rank 2 plays
    // "score2-2.mp3".
    playEffect(
        kit::numbered("score%d-%d.mp3", rank, static_cast<int>(host::Random::shared().next() % 3) + 1));
}

// Serves both the title bar's back button and the result's close button, so leaving in the middle
// of a run is counted as TestToMenu too.
void TestScene::goMenu(MenuItem*) {
    countRunReturn(RunExit::TestToMenu);
    kit::playTap();
    NativeLauncher::showCenterAd(false);
    kit::leaveFor(Destination::Menu);
}

void TestScene::goList(MenuItem*) {
    kit::playTap();
    kit::leaveFor(Destination::List);
}

// Restarts with the data already loaded; only the answer patterns are drawn anew. update is not
// scheduled here, as countDown leads to start, which does it.
void TestScene::retry(MenuItem*) {
    countRunReturn(RunExit::TestRetry);
    correctCount_ = 0;
    NativeLauncher::showCenterAd(false);
    // Walks every tag from the guard to the score plate, so a new result element is removed on
    // retry only if its tag lies within this range.
    for (int tag = kEndGuardTag; tag <= kScorePlateTag; ++tag)
        clearObject(*this, tag);
    for (int i = 0; i < kAnswers; ++i) {
        if (auto* highlight = childByTag<engine::Sprite>(kHighlightTag + i))
            highlight->setVisible(false);
    }
    layout_.timerBar->setPercentage(0);
    layout_.timerBarEnd->setVisible(false);
    run_.setCurrentNum(firstQuestionNum());
    setQuestion();
    countDown();
}

void TestScene::touchBackground(MenuItem*) {}

// Forwards to the free function of the same name, which this method hides; hence the :: in the
// call.
void TestScene::adBack(bool visible) {
    ::adBack(*this, visible);
}
