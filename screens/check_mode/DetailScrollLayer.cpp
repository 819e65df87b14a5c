// The card layer's layout rules: where the question, its picture and the four answers stand for a card,
// and how the reveal changes them.
#include "screens/check_mode/DetailScrollLayer.h"

#include <string>

#include "platform/engine/Sprite.h"
#include "platform/host/Log.h"
#include "platform/media/Utf8.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"

#include <algorithm>

// Places one quiz card from top to bottom, each element's position being worked out from the one
// above it. Building the placeholder children comes first, since it also stores the scale that
// later calls multiply by. A card is then filled in dependency order: picture visibility and
// texture, question text, then the four answers, because each step reads the size, position or
// visibility left by the previous ones. The reveal changes the same children in place, and filling
// the answers of the next card restores their icons and colours.
float scaleFactorDetailScroll = 1.0f;

namespace {

constexpr const char* kSystemFont = "";
constexpr const char* kFirstPicture = "question_1_7.png";
// Labels are laid out at full size and drawn at half, and contentSize() is the unscaled size. Half
// of a label's drawn height is therefore contentSize().height / 4, the form used in the placement
// code.
constexpr float kTextScale = 0.5f;
// The question picture stands a little smaller than the card's other elements.
constexpr float kPictureShrink = 0.08f;
// A filled card draws its numbered icons this much below the scale, while the marked answer's icon
// gets the full scale and stands out slightly.
constexpr float kIconShrink = 0.05f;

std::string iconName(int slot) {
    return "icon_" + std::to_string(slot + 1) + ".png";
}

}  // namespace

std::shared_ptr<DetailScrollLayer> DetailScrollLayer::create() {
    return make<DetailScrollLayer>();
}

bool DetailScrollLayer::init() {
    return engine::Layer::init();
}

float DetailScrollLayer::layoutScale() {
    // The leading :: selects the free function; the unqualified name would find this member, which
    // takes no arguments. The sprite is created only to read its size.
    return ::layoutScale(engine::Sprite::create("menuBack.png")->contentSize(), kLayoutWidth);
}

// Works the scale out afresh, so it does not depend on makeInterface having run. With a visible
// width of 400 at x 0 and a scaled card width of 300, the column starts at 50 and is 300 wide.
DetailScrollLayer::Column DetailScrollLayer::cardColumn() {
    const auto [o, v] = kit::visibleArea();
    const float cardWidth = engine::Sprite::create("card6.png")->contentSize().width * layoutScale();
    if (cardWidth <= 0 || cardWidth >= v.width)
        return {o.x, v.width};
    return {o.x + (v.width - cardWidth) / 2, cardWidth};
}

// Longer answers get smaller type, and each limit is inclusive: at scale 0.5, 10 characters give
// 16, 11 give 14 and 31 give 10.
float DetailScrollLayer::answerFontSize(int chars, float sf) {
    if (chars <= 10)
        return 32 * sf;
    if (chars <= 20)
        return 28 * sf;
    if (chars <= 30)
        return 24 * sf;
    return 20 * sf;
}

void DetailScrollLayer::makeInterface() {
    const auto v = kit::visibleArea().size;
    const Column col = cardColumn();
    // The fill and reveal calls read this stored value instead of computing their own; before this
    // assignment they would lay out at 1.0.
    const float sf = scaleFactorDetailScroll = layoutScale();

    auto question = engine::Label::createWithSystemFont("問題", kSystemFont, 36 * sf, {500 * sf, 0},
                                                        engine::HAlign::Left, engine::VAlign::Top);
    // A width of 170 gives 0.47, 190 gives 0.49 and 200 gives 0.51. This anchor lasts only until
    // the first question text is set, which replaces it.
    const float anchorX = v.width < 180 ? 0.47f : v.width < 200 ? 0.49f : 0.51f;
    question->setAnchorPoint({anchorX, 0.5f});
    question->setScale(kTextScale);
    question->setTextColor({0, 0, 0});
    question->setPosition(col.left + 0.5f * col.width + 15 * sf,
                          570 * sf - question->contentSize().height / 2 - 20 * sf);
    // The plain pointer is taken before the move, after which the layer holds the label. It is
    // valid only while the label remains a child.
    questionLabel_ = question.get();
    addChild(std::move(question), 1, kQuestionTag);

    auto picture = engine::Sprite::create(kFirstPicture);
    picture->setScale(sf - kPictureShrink);
    addChild(std::move(picture), 1, kPictureTag);

    for (int i = 0; i < 4; ++i) {
        auto icon = engine::Sprite::create(iconName(i));
        icon->setScale(sf);
        icon->setPosition(col.left + icon->contentSize().width * sf + 12.5f * sf, 300 * sf - 20.0f * i);
        // Copied now because the icon pointer is given away on the next line, and the label still
        // needs the position.
        const engine::Vec2 at = icon->position();
        addChild(std::move(icon), 1, kIconTag + i);

        auto answer = engine::Label::createWithSystemFont("答え", kSystemFont, 18, {420 * sf, 0},
                                                          engine::HAlign::Left, engine::VAlign::Top);
        answer->setScale(kTextScale);
        answer->setAnchorPoint({0.97f, 0.5f});
        answer->setTextColor({0, 0, 0});
        answer->setPosition(at.x + answer->contentSize().width / 2 + 10, at.y);
        addChild(std::move(answer), 1, kAnswerTag + i);
    }
}

// Moves nothing itself, but question and answer placement both branch on this visibility, so it
// has to be settled before they run.
void DetailScrollLayer::appearQuestionPic(int show) {
    if (auto* picture = childByTag<engine::Sprite>(kPictureTag)) {
        picture->setVisible(show == 1);
        host::log(host::LogLevel::Debug, "DetailScrollLayer", show == 1 ? "vis true" : "vis false");
    }
}

void DetailScrollLayer::setQuestion(std::string_view text, int kind, int slot) {
    const auto v = kit::visibleArea().size;
    const Column col = cardColumn();
    const float sf = scaleFactorDetailScroll;
    if (kind == kPicture) {
        if (auto* picture = childByTag<engine::Sprite>(kPictureTag))
            picture->setTexture(text);
        return;
    }
    if (kind == kQuestion) {
        if (questionLabel_ == nullptr)
            return;
        // The length is in bytes, not characters: 110 three-byte characters make exactly 330 and
        // still count as short. At scale 0.5, a short text is placed at y 235 and a long one at
        // 210.
        const bool longText = text.size() > static_cast<std::size_t>(kLongQuestionBytes);
        questionLabel_->setAnchorPoint({0.5f, 0.45f});
        questionLabel_->setFontSize(28 * sf);
        questionLabel_->setPosition(col.left + col.width / 2 - 10 * sf,
                                    570 * sf - (longText ? 150 : 100) * sf);
        questionLabel_->setString(text);
        // The picture hangs below the question by a share of both heights, so the new text and the
        // new texture must already be set. A hidden picture is left where it was.
        auto* picture = childByTag<engine::Sprite>(kPictureTag);
        if (picture != nullptr && picture->isVisible()) {
            const float factor = v.width >= 180 ? 0.45f : 0.5f;
            picture->setPosition(col.left + col.width / 2 - 10 * sf,
                                 questionLabel_->position().y -
                                     questionLabel_->contentSize().height * sf * factor -
                                     picture->contentSize().height * sf * factor);
        }
        host::logf("DetailScrollLayer", "m2 ... question pos: %f, %f",
                   static_cast<double>(questionLabel_->position().x),
                   static_cast<double>(questionLabel_->position().y));
        return;
    }
    if (kind != kAnswer || slot < 0 || slot > 3)
        return;
    auto* icon = childByTag<engine::Sprite>(kIconTag + slot);
    auto* label = childByTag<engine::Label>(kAnswerTag + slot);
    if (icon == nullptr || label == nullptr)
        return;
    // Resets what a reveal may have changed on this slot: the icon's texture and scale here, the
    // text colour below, and the icon's x in placeAnswer.
    icon->setTexture(iconName(slot));
    icon->setScale(sf - kIconShrink);
    label->setString(text);
    const auto chars = static_cast<int>(media::Utf8::length(text));
    label->setFontSize(answerFontSize(chars, sf));
    label->setTextColor(kAnswerColor);
    host::logf("DetailScrollLayer", "sizesize%d:%lu", slot, static_cast<unsigned long>(text.size()));
    // Comes last because stacking measures the label's height, which depends on the text and font
    // size just set.
    placeAnswer(slot);
}

void DetailScrollLayer::placeAnswer(int slot) {
    const auto v = kit::visibleArea().size;
    const float sf = scaleFactorDetailScroll;
    auto* icon = childByTag<engine::Sprite>(kIconTag + slot);
    auto* picture = childByTag<engine::Sprite>(kPictureTag);
    if (icon == nullptr || picture == nullptr || questionLabel_ == nullptr)
        return;
    icon->setPositionX(cardColumn().left + icon->contentSize().width * sf + 12.5f * sf);
    // The first answer's y comes from whichever element is lowest, the question or its visible
    // picture. Every call restacks all four slots, so the layout is final only once the last
    // answer has its text.
    float first = 0;
    if (!picture->isVisible()) {
        first = questionLabel_->position().y - questionLabel_->contentSize().height / 4 - 20;
    } else {
        const float gap = v.width >= 200 ? 20.0f : 10.0f;
        first = picture->position().y - picture->contentSize().height / 4 - gap;
    }
    // Each answer placed moves the ones below it, so that a wrapped answer never runs into the next.
    stackAnswers(first);
}

// Expects slots 1 to 3; for slot 0 the tag of the label above would be the picture's. Heights of
// 40 and 60 give 25 + 1 = 26, while two of 30 give 16 and are raised to the pitch of 20.
float DetailScrollLayer::answerGap(int slot) const {
    const auto* above = childByTag<engine::Label>(kAnswerTag + slot - 1);
    const auto* below = childByTag<engine::Label>(kAnswerTag + slot);
    if (above == nullptr || below == nullptr)
        return kAnswerPitch;
    const float halves = (above->contentSize().height + below->contentSize().height) * kTextScale / 2;
    return std::max(kAnswerPitch, halves + 1);
}

void DetailScrollLayer::stackAnswers(float firstY) {
    float y = firstY;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            y -= answerGap(i);
        if (auto* icon = childByTag<engine::Sprite>(kIconTag + i))
            icon->setPositionY(y);
        placeAnswerLabel(i);
    }
}

void DetailScrollLayer::placeAnswerLabel(int slot) {
    auto* icon = childByTag<engine::Sprite>(kIconTag + slot);
    auto* label = childByTag<engine::Label>(kAnswerTag + slot);
    if (icon == nullptr || label == nullptr)
        return;
    // With the label's 0.97 anchor and half scale, its left edge lands just over 10 to the right
    // of the icon's centre. For a width of 200, the anchor is at +110 and the left edge at 110 -
    // 97 = +13.
    label->setPosition(icon->position().x + label->contentSize().width / 2 + 10, icon->position().y);
}

// The commentary picture should be set before the correct slot is marked: showing a hidden picture
// rescales all four icons and realigns the labels to them, which would shrink a marked icon and
// shift its text.
void DetailScrollLayer::setAnswer(std::string_view text, int kind, int slot) {
    const Column col = cardColumn();
    const float sf = scaleFactorDetailScroll;
    if (kind == kPicture) {
        auto* picture = childByTag<engine::Sprite>(kPictureTag);
        if (picture == nullptr || questionLabel_ == nullptr)
            return;
        host::log(host::LogLevel::Debug, "DetailScrollLayer", "commentImg appear");
        // A picture already on show only changes its texture; the question and answers keep their
        // places.
        if (picture->isVisible()) {
            picture->setTexture(text);
            return;
        }
        const float labelHeight = questionLabel_->contentSize().height;
        questionLabel_->setPosition(col.left + col.width / 2 + 15 * sf, 550 * sf - labelHeight / 2 - 20);
        picture->setTexture(text);
        picture->setScale(sf - kPictureShrink);
        picture->setVisible(true);
        picture->setPosition(col.left + col.width / 2, questionLabel_->position().y - labelHeight * sf / 2 -
                                                           picture->contentSize().height * sf / 2);
        for (int i = 0; i < 4; ++i) {
            if (auto* icon = childByTag<engine::Sprite>(kIconTag + i))
                icon->setScale(sf - kIconShrink);
        }
        // The answers follow the picture down. It stays visible afterwards until appearQuestionPic
        // hides it.
        stackAnswers(picture->position().y - picture->contentSize().height / 4 - 20);
        return;
    }
    if (kind != kCorrect || slot < 0 || slot > 3)
        return;
    host::log(host::LogLevel::Debug, "DetailScrollLayer", "ans");
    auto* icon = childByTag<engine::Sprite>(kIconTag + slot);
    if (icon != nullptr) {
        // The old centre and width are read before the texture changes, since the new x combines
        // both widths. From x 40 and width 30, a new width of 50 gives 55 - 21.5 = 33.5. The label
        // keeps its position.
        const float x = icon->position().x;
        const float w = icon->contentSize().width;
        icon->setTexture("icon_answer.png");
        icon->setScale(sf);
        icon->setPositionX((x + w / 2) - 0.43f * icon->contentSize().width);
    }
    if (auto* label = childByTag<engine::Label>(kAnswerTag + slot))
        label->setTextColor(kCorrectColor);
}
