// The chapter list's layout from the visible area and the list scale, its meters, its reset and its way
// into the two modes.
#include "screens/menu/ScrollLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/HandOver.h"
#include "content/Keys.h"
#include "content/Progress.h"
#include "content/QuestionFile.h"
#include "content/QuestionRecord.h"
#include "content/SaveData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Label.h"
#include "platform/engine/ProgressBar.h"
#include "platform/engine/Sprite.h"
#include "screens/common/Accessible.h"
#include "screens/common/AdBack.h"
#include "screens/common/MyButton.h"
#include "screens/common/NativeLauncher.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"

using engine::Vec2;

namespace {

// Builds the scrolling chapter list for one subject and keeps its meters in step with the stored
// counts. init reads the subject and its question ids, makeInterface then builds the rows, and
// refreshMeters fills them, so the three belong in that order. Meters, labels, marks and buttons
// are found again by tag, a base plus the section's index g, and the touch handlers turn a tag
// back into g by subtracting the base. A reset takes two steps: the touch remembers the tag, and
// doReset works from it when called. A check or test button stores the choice before the screen is
// left.
constexpr const char* kFont = "KozGoPro-Bold.otf";
constexpr const char* kBackground = "menuBack.png";
// The list's own banner backdrop sits this high in the list.
constexpr float kAdBackY = 100.0f;
// Section titles this long in UTF-8 bytes or longer get the smaller font.
constexpr std::size_t kLongTitleBytes = 34;
// Wide screens get the percentage labels' other anchor.
constexpr float kWideWidth = 200.0f;
// Vertical pitch of the section cards and extra gap before each chapter, before scaling.
constexpr float kCardPitch = 70.0f;
constexpr float kChapterGap = 110.0f;

// Subject offset T before scaling, subjects 1 to 4.
float subjectOffset(int subject) {
    // The value is added to each header's y, so a larger one raises the whole list. The default
    // serves subject 4 and also an unknown number.
    switch (subject) {
        case 1:
            return 1286.0f;
        case 2:
        case 3:
            return 1245.0f;
        default:
            return 1005.0f;
    }
}

// Shift of the chapter titles from the header's centre, by visible width. Phones share the header's size
// and scale, so its number sits at the same distance from the centre on all of them; the title keeps the
// same shift on every phone, clear of the number.
float chapterTitleShift(float visibleWidth) {
    // A width of exactly 200 takes the smaller shift. The bound equals kWideWidth but is written
    // out, so changing one leaves the other as it is.
    return visibleWidth >= 200 ? 20.0f : 35.0f;
}

// The subject's own colour, which tints its chapter headers; no tint for an unknown subject.
engine::Color3B subjectColor(int subject) {
    switch (subject) {
        case 1:
            return {0x43, 0xb0, 0x5c};
        case 2:
            return {0x3d, 0x8b, 0xe0};
        case 3:
            return {0xf0, 0x8a, 0x3c};
        case 4:
            return {0x8e, 0x6b, 0xd8};
        default:
            // Tinting multiplies the picture's colours, so white leaves them as they are.
            return {255, 255, 255};
    }
}

// The percentage of `ratio`, truncated; a count far past its questions (a tampered record) shows 999 %, the
// most the meter's box holds.
int truncatedPercent(float ratio) {
    constexpr float kMost = 999.0f;
    // The cap comes before the cast because converting a float too large for int is undefined. Two
    // of three questions give 66, not 67.
    return static_cast<int>(std::min(ratio * 100.0f, kMost));
}

// The pass test in refreshMeters uses truncatedPercent as well, so the number shown and the
// decision agree.
std::string percentText(float ratio) {
    return std::to_string(truncatedPercent(ratio)) + "%";
}

}  // namespace

std::shared_ptr<ScrollLayer> ScrollLayer::create() {
    return make<ScrollLayer>();
}

bool ScrollLayer::init() {
    if (!engine::Layer::init())
        return false;
    // Set before dataSetUp, which loads the records of this subject. The ids are read just here,
    // so a later setSelectSubjectNum leaves questionId_ with the earlier subject's ids.
    selectSubjectNum_ = handover::subject();
    resetTag_ = 0;
    subjectData_ = SubjectData::create();
    dataSetUp();
    return true;
}

// A record without an id leaves no entry in the map; doReset then puts 0 in its place.
void ScrollLayer::dataSetUp() {
    for (const auto& [n, text] : subjectRecords(selectSubjectNum_)) {
        const QuestionRecord record(text);
        if (record.has(QuestionRecord::kRecordId))
            questionId_[n] = record.number(QuestionRecord::kRecordId);
    }
}

// Rows count from 0 and the curriculum's sections from 1, hence g + 1. Chapter 0 in the answer
// means there is no such section.
Section ScrollLayer::sectionOf(int g) const {
    Section section = Section::inSubject(selectSubjectNum_, g + 1);
    if (section.chapter == 0) {
        section.chapter = 1;
        section.sectionInChapter = 1;
    }
    return section;
}

void ScrollLayer::makeInterface() {
    // The screen scale, computed once here and handed to every row.
    const float s = coverScale(kBackground);
    // y is how far a chapter's header lies below the first one, and g runs on across chapters so
    // that every section gets its own tags.
    int y = 0;
    int g = 0;
    const int chapters = subjectData_->getTitleCount(selectSubjectNum_);
    for (int c = 1; c <= chapters; ++c) {
        // The previous chapter's cards decide the step down. With 5 sections at scale 1 it is 4 *
        // 70 + 110 = 390, at scale 0.5 it is 195. The sum is cut to a whole number at each
        // chapter.
        if (c > 1) {
            const int before = subjectData_->getSubtitleCount(selectSubjectNum_, c - 1);
            y = static_cast<int>(static_cast<float>(y) + static_cast<float>(before - 1) * (s * kCardPitch) +
                                 s * kChapterGap);
        }
        makeChapter(c, y, g, s);
    }
}

void ScrollLayer::makeChapter(int chapter, int y, int& g, float s) {
    const auto [o, v] = kit::visibleArea();
    const float t = subjectOffset(selectSubjectNum_) * s;
    const float shift = static_cast<float>(y);

    auto header = engine::Sprite::create("category2.png");
    const engine::Size h = header->contentSize();
    header->setScale(s);
    header->setColor(subjectColor(selectSubjectNum_));
    // y grows upwards, so the chapter's shift is subtracted. A visible area that starts right of 0
    // has its offsets multiplied by s; otherwise most of them are fixed numbers.
    if (o.x > 0)
        header->setPosition(v.width / 2, o.y + s * 198 + t - s * 30 - h.height * s / 2 - shift);
    else
        header->setPosition(o.x + v.width / 2, o.y + 158 + t - 15 - h.height / 4 - shift);
    // Read before the move, after which the local pointer is empty. The number, the title and the
    // chapter's cards are all placed from this point.
    const Vec2 at = header->position();
    addChild(std::move(header), 1);

    // The list's texts are set at twice their shown size and then halved: at scale 1 this one is
    // created at 40 and appears at 20, and its box of 60 takes up 30.
    auto number = engine::Label::createWithFontFile(std::to_string(chapter), kFont, s * 40, {60, 0},
                                                    engine::HAlign::Center, engine::VAlign::Center);
    number->setScale(0.5f);
    number->setAnchorPoint({0.47f, 0.55f});
    number->setTextColor({0, 0, 0});
    number->setPosition(at.x - h.width * s / 2 + number->contentSize().width * s / 2 - s * 15, at.y - s * 6);
    addChild(std::move(number), 1);

    auto title =
        engine::Label::createWithFontFile(subjectData_->getTitle(selectSubjectNum_, chapter), kFont, s * 32,
                                          {360, 0}, engine::HAlign::Left, engine::VAlign::Center);
    title->setScale(0.5f);
    title->setPosition(at.x + chapterTitleShift(v.width), at.y - s * 6);
    addChild(std::move(title), 1);

    const int sections = subjectData_->getSubtitleCount(selectSubjectNum_, chapter);
    // k restarts in each chapter while g, passed by reference, carries on: after a first chapter
    // of 5 sections the next one begins with k = 0 and g = 5.
    for (int k = 0; k < sections; ++k, ++g)
        makeSection(g, k, at, h.height, s);
}

const engine::Sprite* ScrollLayer::addSectionCard(int g, int k, Vec2 headerAt, float headerHeight, float s) {
    const auto o = kit::visibleArea().origin;

    char cardName[16];
    // The three card pictures repeat within a chapter: k = 0, 1, 2 give card1 to card3, and k = 3
    // gives card1 again.
    std::snprintf(cardName, sizeof cardName, "card%d.png", k % 3 + 1);
    auto card = engine::Sprite::create(cardName);
    const engine::Size cs = card->contentSize();
    card->setScale(s);
    const float kf = static_cast<float>(k);
    if (o.x > 0)
        card->setPosition(cs.width * s / 2,
                          headerAt.y - headerHeight * s / 2 - cs.height * s / 2 - s * kCardPitch * kf);
    else
        card->setPosition(o.x + cs.width / 2 * s,
                          headerAt.y - headerHeight / 2 - cs.height / 2 - kCardPitch * kf);

    const std::string text = subjectData_->getSubTitle(selectSubjectNum_, g + 1);
    // Kana and common kanji take 3 bytes each in UTF-8, so 11 of them (33 bytes) keep the larger
    // font and 12 (36 bytes) get the smaller one.
    const float size = text.size() >= kLongTitleBytes ? 28.0f : 32.0f;
    auto title = engine::Label::createWithFontFile(text, kFont, size, {420, 40}, engine::HAlign::Left,
                                                   engine::VAlign::Center);
    title->setScale(0.5f);
    title->setTextColor({0, 0, 0});
    const engine::Size ts = title->contentSize();
    // The title is a child of the card and takes on its scale, so this position is in the card's
    // unscaled units; multiplying by s here would scale it twice.
    title->setPosition(0.37f * ts.width, cs.height - 0.52f * ts.height);
    card->addChild(std::move(title));
    // The layer owns the card after the move. The plain pointer stays valid while the card is its
    // child and is used just to read position and size.
    const engine::Sprite* shown = card.get();
    addChild(std::move(card), 1);
    return shown;
}

void ScrollLayer::makeSection(int g, int k, Vec2 headerAt, float headerHeight, float s) {
    const engine::Sprite* card = addSectionCard(g, k, headerAt, headerHeight, s);
    const Vec2 at = card->position();
    const engine::Size cs = card->contentSize();

    auto box = engine::Sprite::create("checkBox.png");
    const engine::Size bs = box->contentSize();
    box->setScale(s);
    box->setPosition(at.x + cs.width * s / 2 - bs.width * s / 2 - s * 8, at.y + bs.height * s - 2 * s);
    const Vec2 boxAt = box->position();
    addChild(std::move(box), 1);

    // Hidden until refreshMeters finds both counts complete; doReset hides it again.
    auto mark = engine::Sprite::create("checkMark.png");
    mark->setScale(s);
    mark->setPosition(boxAt);
    mark->setVisible(false);
    addChild(std::move(mark), 1, kMarkTag + g);

    // Both mode buttons share this handler, and changeScene tells them apart by their tags alone.
    auto onDetail = [this](engine::Button* b, engine::TouchPhase p) { goDetail(b, p); };
    const Section section = sectionOf(g);
    auto check = MyButton::create("btn_check.png", "btn_check2.png");
    const engine::Size bc = check->contentSize();
    check->setScale(s);
    check->setPosition(at.x - s * 20, at.y - bc.height * s / 2);
    check->setTouchCallback(onDetail);
    a11y::mark(*check, a11y::Control::CheckSection,
               a11y::checkSectionName(selectSubjectNum_, section.chapter, section.sectionInChapter));
    const Vec2 checkAt = check->position();
    addChild(std::move(check), 1, kCheckButtonTag + g);

    // A sprite made just to measure the frame: both meters are placed from the check button
    // outwards before addMeter creates the real frames.
    const float frameWidth = engine::Sprite::create("menuMeter_back.png")->contentSize().width;
    addMeter({checkAt.x - bc.width * s / 2 - frameWidth * s / 2 - s * 5, checkAt.y}, "menuMeter_check.png",
             kCheckMeterTag + g, kCheckLabelTag + g, s);
    // The reset button on the card's upper edge above the check meter: clear of the test button above
    // and below it, so that both take touch areas of the least size however close the rows stand.
    auto reset = MyButton::create("btn_reset.png", "btn_reset.png");
    reset->setScale(s * 0.5f);
    reset->setPosition(checkAt.x - bc.width * s / 2 - frameWidth * s / 2 - s * 5, boxAt.y);
    reset->setTouchCallback([this](engine::Button* b, engine::TouchPhase p) { this->reset(b, p); });
    a11y::mark(*reset, a11y::Control::ResetSection,
               a11y::resetSectionName(selectSubjectNum_, section.chapter, section.sectionInChapter));
    addChild(std::move(reset), 1, kResetButtonTag + g);

    const Vec2 testFrameAt{checkAt.x + bc.width * s / 2 + frameWidth * s / 2 + s * 10, checkAt.y};
    addMeter(testFrameAt, "menuMeter_test.png", kTestMeterTag + g, kTestLabelTag + g, s);

    auto test = MyButton::create("btn_test.png", "btn_test2.png");
    test->setScale(s);
    test->setPosition(testFrameAt.x + frameWidth * s / 2 + test->contentSize().width * s / 2 + s * 5,
                      checkAt.y);
    test->setTouchCallback(onDetail);
    a11y::mark(*test, a11y::Control::TestSection,
               a11y::testSectionName(selectSubjectNum_, section.chapter, section.sectionInChapter));
    addChild(std::move(test), 1, kTestButtonTag + g);
}

// Only the bar and the label get tags, because the frame does not change after it is built.
void ScrollLayer::addMeter(Vec2 frameAt, const char* fill, int meterTag, int labelTag, float s) {
    const float anchorY = kit::visibleArea().size.width >= kWideWidth ? 0.55f : 0.6f;
    auto frame = engine::Sprite::create("menuMeter_back.png");
    const float fw = frame->contentSize().width;
    frame->setScale(s);
    frame->setPosition(frameAt);
    addChild(std::move(frame), 1);

    auto sprite = engine::Sprite::create(fill);
    sprite->setScale(s);
    auto bar = engine::ProgressBar::create(std::move(sprite));
    bar->setScale(s);
    // Anchor and position put the bar's left end on the frame's left end. The midpoint at 0 and
    // the change rate of 1 across and 0 up make it grow rightwards at full height.
    bar->setAnchorPoint({0.0f, 0.5f});
    bar->setMidpoint({0.0f, 0.0f});
    bar->setBarChangeRate({1.0f, 0.0f});
    bar->setPercentage(0);
    bar->setPosition(frameAt.x - fw * s / 2, frameAt.y);
    addChild(std::move(bar), 1, meterTag);

    // This text stays until showMeter replaces it, so an empty meter reads 100% until
    // refreshMeters has run.
    auto label = engine::Label::createWithFontFile("100%", kFont, 10);
    label->setScale(0.5f);
    label->setTextColor({0, 0, 0});
    label->setAnchorPoint({0.5f, anchorY});
    label->setPosition(frameAt.x, frameAt.y - s * 3);
    addChild(std::move(label), 1, labelTag);
}

// Does nothing for a tag that has no child, so a call before makeInterface changes nothing.
void ScrollLayer::showMeter(int meterTag, int labelTag, float ratio) {
    if (auto* bar = childByTag<engine::ProgressBar>(meterTag))
        bar->setPercentage(ratio * 100.0f);
    if (auto* label = childByTag<engine::Label>(labelTag))
        label->setString(percentText(ratio));
}

void ScrollLayer::refreshMeters() {
    int pass = 0;
    const int sections = subjectData_->getTotalQuestionCount(selectSubjectNum_);
    for (int g = 0; g < sections; ++g) {
        const Section section = sectionOf(g);
        const int c = section.chapter;
        const int k = section.sectionInChapter;
        // Converted to float so that the divisions below keep their fraction; whole numbers would
        // give 0 for every unfinished section.
        const auto n = static_cast<float>(subjectData_->getQuestionCount(selectSubjectNum_, g + 1));
        const float checkRatio =
            static_cast<float>(SaveData::loadCount(keys::checkSection(selectSubjectNum_, c, k))) / n;
        const float testRatio =
            static_cast<float>(SaveData::loadCount(keys::testSection(selectSubjectNum_, c, k))) / n;
        showMeter(kCheckMeterTag + g, kCheckLabelTag + g, checkRatio);
        showMeter(kTestMeterTag + g, kTestLabelTag + g, testRatio);
        // Only test results count towards the milestones. 6 right of 10 is 60 and passes, 7 of 12
        // is 58 and does not.
        if (truncatedPercent(testRatio) > kPassAbove)
            ++pass;
        // The exact comparison holds because a count equal to n divides to exactly 1. This branch
        // only shows marks and never hides one.
        if (checkRatio == 1.0f && testRatio == 1.0f) {
            if (auto* mark = childByTag<engine::Sprite>(kMarkTag + g))
                mark->setVisible(true);
        }
    }
    // The count must equal a milestone: going from 2 passed sections to 4 between two refreshes
    // offers nothing. Each milestone has its own flag.
    const char* flag = pass == kFirstMilestone    ? keys::kAppearRecomend1
                       : pass == kSecondMilestone ? keys::kAppearRecomend2
                                                  : nullptr;
    if (flag == nullptr || SaveData::loadBool(flag))
        return;
    // Stored before the delegate is told, so a further refresh at the same count does not offer it
    // again.
    SaveData::saveBool(flag, true);
    recomendWindowAppearDelegate();
}

void ScrollLayer::goDetail(engine::Button* button, engine::TouchPhase phase) {
    if (phase == engine::TouchPhase::Ended)
        changeScene(button->tag());
}

void ScrollLayer::reset(engine::Button* button, engine::TouchPhase phase) {
    // Kept for doReset, which is called without arguments and learns the section from this tag.
    resetTag_ = button->tag();
    if (phase == engine::TouchPhase::Ended)
        resetWindowAppearDelegate();
}

void ScrollLayer::changeScene(int tag) {
    kit::playTap();
    if (tag < kCheckButtonTag)
        return;
    const int subject = selectSubjectNum_;
    // Tag 2003 opens check mode at index 3 and tag 5003 test mode for the section of row 3. The
    // order of these comparisons relies on the check base being lower than the test base.
    if (tag < kTestButtonTag) {
        const int g = tag - kCheckButtonTag;
        SaveData::saveBool(keys::enterDetail(subject), true);
        saveScrollPositionDelegate();
        // Check mode receives the bare index and a first question of 0, test mode the chapter and
        // section. Either is stored before leaveFor, as is the scroll position.
        handover::setCheckSectionIndex(g);
        handover::setCheckFirstQuestion(0);
        adBack(false);
        NativeLauncher::showAd(false);
        kit::leaveFor(Destination::Check);
        return;
    }
    const int g = tag - kTestButtonTag;
    SaveData::saveBool(keys::enterDetail(subject), true);
    saveScrollPositionDelegate();
    handover::setTestSection(sectionOf(g));
    adBack(false);
    NativeLauncher::showAd(false);
    // Only the way into test mode stops the music.
    audio::AudioEngine::shared().stopBackgroundMusic();
    kit::leaveFor(Destination::Test);
}

// Needs a reset button to have been touched first, since the section comes from resetTag_.
void ScrollLayer::doReset() {
    const int g = resetTag_ - kResetButtonTag;
    const Section section = sectionOf(g);
    const int c = section.chapter;
    const int k = section.sectionInChapter;
    const int first = subjectData_->getQuestionStartNum(selectSubjectNum_, c, k);
    const int end = subjectData_->getQuestionStartNum(selectSubjectNum_, c, k + 1);
    std::vector<int> ids;
    // The end is the start of the next section and is left out: starts of 41 and 51 cover
    // questions 41 to 50.
    for (int q = first; q < end; ++q) {
        const auto found = questionId_.find(q);
        ids.push_back(found == questionId_.end() ? 0 : found->second);
    }
    progress::resetSection(selectSubjectNum_, c, k, ids);
    // The differences between the bases lead from the reset button to the row's other parts: tag
    // 7004 gives 7004 - (7000 - 1000) = 1004 for the check meter and 3004 for its label.
    showMeter(resetTag_ - (kResetButtonTag - kCheckMeterTag), resetTag_ - (kResetButtonTag - kCheckLabelTag),
              0);
    showMeter(resetTag_ - (kResetButtonTag - kTestMeterTag), resetTag_ - (kResetButtonTag - kTestLabelTag),
              0);
    if (auto* mark = childByTag<engine::Sprite>(resetTag_ + (kMarkTag - kResetButtonTag)))
        mark->setVisible(false);
}

// The leading :: picks the free function; without it the name would mean this method, which takes
// one argument.
void ScrollLayer::adBack(bool visible) {
    ::adBack(*this, visible, kAdBackY, " Scroll");
}

// Without a delegate this and the two calls below do nothing, so the list also works unattached.
void ScrollLayer::resetWindowAppearDelegate() {
    if (delegate_)
        delegate_->resetWindowAppear();
}

void ScrollLayer::saveScrollPositionDelegate() {
    if (delegate_)
        delegate_->saveScrollPosition();
}

void ScrollLayer::recomendWindowAppearDelegate() {
    if (delegate_)
        delegate_->recomendWindowAppear();
}
