// Selection of the weak questions from the question files and the stored flags, the list's layout from the
// visible area and the screen scale S, and the hand-over to check mode.
#include "screens/weak/ListScrollLayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "content/HandOver.h"
#include "content/Keys.h"
#include "content/QuestionFile.h"
#include "content/QuestionRecord.h"
#include "content/SaveData.h"
#include "content/SubjectData.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/host/Log.h"
#include "platform/media/Utf8.h"
#include "screens/common/Accessible.h"
#include "screens/common/AdBack.h"
#include "screens/common/MyButton.h"
#include "screens/common/NativeLauncher.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"

namespace {

// Picks the questions whose stored flags make them weak and lays them out as one tall layer for a
// scroll view. init fills maps keyed by subject and rank; makeInterface then reads them and passes
// a vertical cursor from subject to subject, so the selection and the scale must be in place
// first. raiseAboveBanner afterwards shifts the finished children up if they reach too low. Each
// check button's tag carries its subject and question, which goDetail decodes and hands over
// before the screen is left. visit skips the children outside the scroll window.
constexpr int kSubjects = 4;
constexpr const char* kBoldFont = "KozGoPro-Bold.otf";
constexpr const char* kSystemFont = "Droid Sans";
constexpr const char* kLogTag = "ListScrollLayer";
constexpr engine::Color3B kBlack{0, 0, 0};
// The share of the footer picture's height its cap takes (the rest is transparent), and the gap below it
// before the next subject's header, in points at the screen scale.
constexpr float kFooterCapShare = 30.0f / 168.0f;
constexpr float kSubjectGap = 8.0f;
// The row saying a subject has no weak points: quieter than a question's text, still 7:1 on the row.
constexpr engine::Color3B kNoneColor{80, 80, 80};

// k is the rank among the subject's weak questions, counted from 0, not the question number: the
// third weak question of subject 2 has the key "2_2". Two ints, the underscore and the terminator
// take at most 24 bytes, so the buffer cannot cut a key.
std::string weakKey(int subject, int k) {
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", subject, k);
    return key;
}

}  // namespace

std::shared_ptr<ListScrollLayer> ListScrollLayer::create() {
    return make<ListScrollLayer>();
}

bool ListScrollLayer::init() {
    if (!engine::Layer::init())
        return false;
    subjectData_ = SubjectData::create();
    // The sprite is made only to be measured. Every position and size in makeInterface depends on
    // this scale, so it has to be set before the layout.
    scaleFactorList_ = layoutScale(engine::Sprite::create("menuBack.png")->contentSize(), 0);
    dataSetUp();
    return true;
}

// The check count is asked first and ends the matter: with a check count of 1 and a true check
// flag the question is not weak, even if its last test answer was wrong. A zero or negative check
// count falls through to the test count, and a negative test count reads as never tested.
bool ListScrollLayer::isWeak(int subject, int questionId) {
    if (SaveData::loadInt(keys::checkCount(subject, questionId)) >= 1) {
        host::logf(kLogTag, "saveN:%s", keys::checkCount(subject, questionId).c_str());
        return !SaveData::loadBool(keys::check(subject, questionId));
    }
    if (SaveData::loadInt(keys::testCount(subject, questionId)) > 0)
        return !SaveData::loadBool(keys::test(subject, questionId));
    return false;
}

void ListScrollLayer::dataSetUp() {
    // Emptied first so that a repeated call rebuilds the selection. Without this, a subject whose
    // weak questions went from five to three would keep the old records at ranks 3 and 4.
    weakRecords_.clear();
    weakNumbers_.clear();
    weakCounts_.clear();
    questionCount_ = 0;
    for (int s = 1; s <= kSubjects; ++s) {
        int k = 0;
        for (const auto& [n, text] : subjectRecords(s)) {
            // The flags are looked up by the id inside the record, while n, the number that came
            // with the record, is what is kept for the button's tag.
            const int id = QuestionRecord(text).number(QuestionRecord::kRecordId);
            if (!isWeak(s, id))
                continue;
            const std::string key = weakKey(s, k);
            weakRecords_[key] = text;
            weakNumbers_[key] = n;
            // Only weak questions advance k, which keeps the ranks free of gaps: weak questions 1,
            // 4 and 9 of subject 2 get "2_0", "2_1" and "2_2", and the count becomes 3.
            // makeSubject relies on this when it runs k from 0 to the count.
            ++k;
        }
        weakCounts_[s] = k;
        questionCount_ += k;
    }
}

std::string ListScrollLayer::rowText(std::string_view question) {
    if (question.size() <= kTextLimit)
        return std::string(question);
    // The length is passed along because a string_view need not end in a null character.
    host::logf(kLogTag, "title:%.*s", static_cast<int>(question.size()), question.data());
    host::logf(kLogTag, "titlesize:%zu", question.size());
    // The limit counts bytes, so 39 three-byte characters just fit in 117. With one ASCII letter
    // in front, the 39th would end at byte 118, and the cut falls back to byte 115 instead of
    // splitting it. The ellipsis comes on top of the limit.
    std::string shown(question.substr(0, media::Utf8::wholePrefix(question, kTextLimit)));
    shown += kEllipsis;
    return shown;
}

int ListScrollLayer::weakCount(int subject) const {
    const auto found = weakCounts_.find(subject);
    return found == weakCounts_.end() ? 0 : found->second;
}

// A subject without weak questions still takes one row for its message: counts of 3, 0, 5 and 0
// give 3 + 1 + 5 + 1 = 10 rows. The result is therefore at least 4.
int ListScrollLayer::shownRows() const {
    int rows = 0;
    for (int subject = 1; subject <= kSubjects; ++subject)
        rows += std::max(weakCount(subject), 1);
    return rows;
}

int ListScrollLayer::weakNumber(int subject, int k) const {
    const auto found = weakNumbers_.find(weakKey(subject, k));
    return found == weakNumbers_.end() ? 0 : found->second;
}

std::string ListScrollLayer::weakRecord(int subject, int k) const {
    const auto found = weakRecords_.find(weakKey(subject, k));
    return found == weakRecords_.end() ? std::string() : found->second;
}

// Adds children without removing earlier ones, so a second call would put a second list over the
// first.
void ListScrollLayer::makeInterface() {
    const auto [o, v] = kit::visibleArea();
    const float s = scaleFactorList_;
    const auto n = static_cast<float>(shownRows());

    auto plate = engine::Sprite::create("category.png");
    const engine::Size p = plate->contentSize();
    plate->setScale(s);
    // The plate's upper edge lies 20 below the assumed list height. Exactly four rows, the least
    // possible, use the fixed height 309; from five rows on the height grows by 38 a row, so five
    // give 38 * 5 + 147 = 337.
    const float plateY =
        shownRows() > 4 ? o.y + (38 * n + 147) - 20 - p.height * s / 2 : o.y + 309 - 20 - p.height * s / 2;
    plate->setPosition(o.x + 10 + p.width * s / 2 + 5, plateY);
    auto heading = engine::Label::createWithFontFile("苦手リスト", kBoldFont, 24, {}, engine::HAlign::Center,
                                                     engine::VAlign::Center);
    heading->setScale(0.5f);
    // As a child of the plate, the heading is placed in the plate's unscaled space, hence p
    // without the factor s.
    heading->setPosition(0.4f * p.width, 0.4f * p.height);
    plate->addChild(std::move(heading));
    // Copied before the move below empties the pointer; the mark, the character and the first
    // cursor are all placed from it.
    const engine::Vec2 plateAt = plate->position();
    addChild(std::move(plate), 1);

    auto mark = engine::Sprite::create("checkMark.png");
    mark->setScale(s);
    mark->setPosition(plateAt.x - p.width * s / 2 + mark->contentSize().width * s / 2 + 4 * s, plateAt.y);
    addChild(std::move(mark), 1);

    auto chara = engine::Sprite::create("nigateChara.png");
    chara->setScale(s);
    chara->setPosition(o.x + v.width / 2 + 45 * v.width / 320 + chara->contentSize().width * s / 2,
                       plateAt.y - p.height * s / 2 - 35);
    addChild(std::move(chara), 1);

    // Starts at the plate's lower edge. Each makeSubject call returns the upper edge for the next
    // header, so after the loop the cursor sits one gap below the last footer's cap, and lowest_
    // is worked back from there.
    float cursor = plateAt.y - p.height * s / 2;
    for (int subject = 1; subject <= kSubjects; ++subject)
        cursor = makeSubject(subject, cursor);
    // The list ends under the last footer picture whole (it is a row tall).
    lowest_ = cursor + kSubjectGap * scaleFactorList_ - rowPitch_ * (1 - kFooterCapShare);
}

// With lowest_ at 50, a row pitch of 38 and two rows more than are shown, the content would reach
// 50 - 76 = -26, so everything moves up by 30 + 26 = 56. A smaller `rows` than shown counts as no
// extra rows, and content that is already high enough is never moved down.
float ListScrollLayer::raiseAboveBanner(int rows) {
    const float missing = static_cast<float>(std::max(rows - shownRows(), 0));
    const float shortfall = kBottomClearance - (lowest_ - missing * rowPitch_);
    if (shortfall <= 0)
        return 0;
    for (const auto& child : children())
        child->setPositionY(child->position().y + shortfall);
    // Kept in step with the children: in the example it becomes 106, and a second call with the
    // same rows finds a shortfall of 0.
    lowest_ += shortfall;
    return shortfall;
}

float ListScrollLayer::makeSubject(int subject, float cursor) {
    const auto [o, v] = kit::visibleArea();
    const float s = scaleFactorList_;

    auto header = engine::Sprite::create("nigateList_back1.png");
    const engine::Size h = header->contentSize();
    header->setScale(s);
    header->setPosition(o.x + v.width / 2, cursor - h.height * s / 2);
    const engine::Vec2 headerAt = header->position();
    addChild(std::move(header), 1);

    auto name = engine::Label::createWithFontFile(SubjectData::subjectName(subject), kBoldFont, 18);
    name->setTextColor(kBlack);
    name->setAnchorPoint({0.5f, 0.75f});
    name->setScale(0.5f);
    name->setPosition(headerAt.x - h.width * s / 2 + 0.45f * name->contentSize().width + 25 * s,
                      headerAt.y - 1);
    // Has to be set before the makeRow calls below, which place their texts from it.
    nameX_ = name->position().x;
    addChild(std::move(name), 1);

    const engine::Size r = engine::Sprite::create("nigateList_back2.png")->contentSize();
    rowPitch_ = r.height * s;
    // The first row touches the header's lower edge. With a header 40 tall centred at 400, rows 38
    // tall and s = 1, the first row is centred at 361 and the third at 285.
    const float firstRowY = headerAt.y - h.height * s / 2 - r.height * s / 2;
    const int count = weakCount(subject);
    const auto rowY = [&](int k) { return firstRowY - r.height * s * static_cast<float>(k); };
    // Every row picture first, then the texts and buttons, so that a text reaching past its row's lower
    // edge is not hidden under the next row.
    const int shown = std::max(count, 1);
    for (int k = 0; k < shown; ++k) {
        auto row = engine::Sprite::create("nigateList_back2.png");
        row->setScale(s);
        row->setPosition(headerAt.x, rowY(k));
        addChild(std::move(row), 1);
    }
    for (int k = 0; k < count; ++k)
        makeRow(subject, k, headerAt.x, rowY(k), r);
    if (count == 0) {
        auto none = engine::Label::createWithFontFile(kNoWeakPoints, kBoldFont, 20 * s, {},
                                                      engine::HAlign::Center, engine::VAlign::Center);
        none->setTextColor(kNoneColor);
        none->setScale(0.5f);
        none->setPosition(headerAt.x, rowY(0));
        addChild(std::move(none), 1);
    }

    auto footer = engine::Sprite::create("nigateList_back3.png");
    footer->setScale(s);
    // The footer takes the slot right after the last row, counting the message row of an empty
    // subject.
    footer->setPosition(headerAt.x, firstRowY - r.height * s * static_cast<float>(shown));
    // The footer picture is a row tall with its cap drawn in its upper part: the next subject starts a
    // small gap under the cap, not under the picture's transparent rest.
    const float footerTop = footer->position().y + footer->contentSize().height * s / 2;
    // For a footer 168 tall at s = 1 the next header starts 30 + 8 = 38 below the footer's top.
    const float below = footerTop - footer->contentSize().height * s * kFooterCapShare - kSubjectGap * s;
    addChild(std::move(footer), 1);
    return below;
}

void ListScrollLayer::makeRow(int subject, int k, float rowX, float rowY, engine::Size row) {
    const float vw = kit::visibleArea().size.width;
    const float s = scaleFactorList_;
    const QuestionRecord record(weakRecord(subject, k));

    const float textX = nameX_ - (vw >= 200 ? 31.5f : vw >= 180 ? 34.0f : 40.0f) * s;
    const int chapter = record.number(QuestionRecord::kChapter);
    int section = record.number(QuestionRecord::kSection);
    // The record numbers its section within the chapter, but the title is looked up by a number
    // running through the whole subject. With 3 and 4 sections in chapters 1 and 2, section 2 of
    // chapter 3 becomes 3 + 4 + 2 = 9.
    for (int c = 1; c < chapter; ++c)
        section += subjectData_->getSubtitleCount(subject, c);
    auto title = engine::Label::createWithFontFile(subjectData_->getSubTitle(subject, section), kBoldFont,
                                                   24 * s, {380 * s, 20}, engine::HAlign::Left);
    title->setTextColor(kBlack);
    title->setAnchorPoint({0.0f, 0.4f});
    title->setScale(0.5f);
    // The label is shown at half scale, so a quarter of its content height is half of its visible
    // height.
    title->setPosition(textX, rowY + row.height * s / 2 - title->contentSize().height / 4 - 2);
    addChild(std::move(title), 1);

    // Created before the question text, whose box width depends on the button's left edge, but
    // added after it.
    auto check = MyButton::create("btn_check.png", "btn_check2.png");
    const float checkWidth = check->contentSize().width * s;
    const float checkX = rowX + row.width * s / 2 - checkWidth / 2 - 10;

    // The text's box ends kTextGap before the check button: on narrow phones its full width would run
    // under the button.
    const float boxWidth = std::min(380 * s, 2 * (checkX - checkWidth / 2 - kTextGap - textX));
    // The box is measured before the 0.5 scale, which is why the free room is doubled: 137 points
    // up to the button allow a box 274 wide.
    auto text =
        engine::Label::createWithSystemFont(rowText(record.text(QuestionRecord::kQuestion)), kSystemFont,
                                            20 * s, {boxWidth, 50}, engine::HAlign::Left);
    text->setTextColor(kBlack);
    text->setAnchorPoint({0.0f, 0.41f});
    text->setScale(0.5f);
    text->setPosition(textX, rowY - (vw >= 180 ? 15 : 20) * s);
    const float textY = text->position().y;
    addChild(std::move(text), 1);

    check->setScale(s);
    check->setPosition(checkX, textY + 7 * s);
    check->setTouchEnabled(true);
    // Question 45 of subject 3 gets the tag 2045. Question numbers must stay below
    // kSubjectTagStep, or goDetail would read the next subject.
    check->setTag((subject - 1) * kSubjectTagStep + weakNumber(subject, k));
    check->setTouchCallback([this](engine::Button* b, engine::TouchPhase phase) { goDetail(b, phase); });
    a11y::mark(*check, a11y::Control::Question,
               "チェック：" + rowText(record.text(QuestionRecord::kQuestion)));
    addChild(std::move(check), 1);
}

void ListScrollLayer::visit(engine::DrawList& list, const engine::Transform& parentWorld) {
    // Looks for the nearest ancestor that clips, since its box is what can be seen of the list.
    // Without one there is no window to compare with, and the plain drawing is used.
    const engine::Node* clip = parent();
    while (clip != nullptr && !clip->clipsChildren())
        clip = clip->parent();
    if (clip == nullptr || !isVisible()) {
        engine::Layer::visit(list, parentWorld);
        return;
    }
    // The window in the layer's own space (the list is neither turned nor mirrored).
    const engine::Rect window = clip->worldBoundingBox();
    // The window is brought into the layer's space because the children's boxes are given there. A
    // window from 100 to 600 becomes 60 to 640 with the margin: a child from 20 to 55 is skipped,
    // one from 30 to 70 is drawn.
    const float low = convertToNodeSpace({window.minX(), window.minY()}).y - kDrawMargin;
    const float high = convertToNodeSpace({window.minX(), window.maxY()}).y + kDrawMargin;
    const engine::Transform world = parentWorld * nodeToParent();
    // The layer draws nothing of its own and holds no child below z 0: its children in order are its
    // drawing.
    for (const auto& child : children()) {
        const engine::Rect box = child->boundingBox();
        if (box.maxY() >= low && box.minY() <= high)
            child->visit(list, world);
    }
}

void ListScrollLayer::goDetail(engine::Button* button, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended)
        return;
    // Undoes the tag set in makeRow: 2045 gives question 45 and subject 2 + 1 = 3.
    const int question = button->tag() % kSubjectTagStep;
    const int subject = button->tag() / kSubjectTagStep + 1;
    host::logf(kLogTag, "godetail,%d,%d", question, subject);
    handover::setSubject(subject);
    // The 0-based index of the section holding the question, the form check mode expects.
    const int section = SubjectData::positionOfQuestion(subject, question).sectionInSubject - 1;
    host::logf(kLogTag, "sel:%d", section);
    handover::setCheckSectionIndex(section);
    changeScene(question);
}

// Stores only the question; goDetail has stored the subject and the section by then. All three
// must be written before leaveFor, so that check mode finds them.
void ListScrollLayer::changeScene(int question) {
    host::logf(kLogTag, "tag:%d", question);
    host::logf(kLogTag, "gocheck");
    adBack(*this, false);
    NativeLauncher::showAd(false);
    handover::setCheckFirstQuestion(question);
    kit::leaveFor(Destination::Check);
}
