// The question label and picture of the test screen, placed from the visible area and the layer's scale.
#include "screens/test_mode/QuestionScrollLayer.h"

#include <string>

#include "platform/engine/Color.h"
#include "platform/host/Log.h"
#include "screens/common/ScreenKit.h"

// Builds a question label and a picture, then re-places them for each new text. The scale is kept
// in a global that makeInterface and setText read, so it must be set before either runs. Picture
// changes go straight to the sprite, while a text change also measures the label and moves the
// picture beneath it. A new picture should therefore be set and shown before its text arrives.
float scaleFactorQuestionTest = 1.0f;

namespace {

constexpr const char* kSystemFont = "Droid Sans";
constexpr const char* kPlaceholderText =
    "図の電流計のマイナス端子を500mAに接続した場合の電流計の読み取り方として正しいのはどれか";
constexpr float kFirstFontSize = 36;
constexpr float kLineWidth = 500;
constexpr float kLabelScale = 0.5f;
constexpr float kNarrowWidth = 180;

// The label's anchor y, font size (times s) and whether it moves down, by the text's length in bytes.
struct TextRow {
    float anchorY;
    float fontSize;
    bool lower;
};

// Thresholds count bytes, not characters: 100 kana take 300 bytes in UTF-8, which gives anchor
// 0.41 and size 32. The tests run from longest to shortest, so their order matters.
TextRow rowFor(std::size_t bytes) {
    if (bytes >= 331)
        return {0.38f, 28, true};
    if (bytes >= 221)
        return {0.41f, 32, false};
    if (bytes >= 95)
        return {0.44f, 32, false};
    return {0.46f, 32, false};
}

}  // namespace

std::shared_ptr<QuestionScrollLayer> QuestionScrollLayer::create() {
    return make<QuestionScrollLayer>();
}

bool QuestionScrollLayer::init() {
    return engine::Layer::init();
}

void QuestionScrollLayer::setScaleFactor(float s) {
    // Nothing already placed moves here; the picture's own scale is set in makeInterface and not
    // refreshed by setText.
    scaleFactorQuestionTest = s;
}

void QuestionScrollLayer::makeInterface() {
    const float s = scaleFactorQuestionTest;
    const auto [o, v] = kit::visibleArea();

    auto label = engine::Label::createWithSystemFont(kPlaceholderText, kSystemFont, kFirstFontSize * s,
                                                     {kLineWidth * s, 0}, engine::HAlign::Left);
    label->setScale(kLabelScale);
    label->setTextColor({0, 0, 0});
    label->setPosition(o.x + 0.5f * v.width + 15 * s, 470 * s - label->contentSize().height / 2 - 20 * s);
    // The raw pointer must be taken before the move, which leaves the local pointer empty.
    questionLabel_ = label.get();
    addChild(std::move(label), 1, kLabelTag);

    auto picture = engine::Sprite::create(kPlaceholderPicture);
    picture->setScale(static_cast<float>(static_cast<double>(s) - 0.1));
    const float labelY = questionLabel_->position().y;
    const float labelHeight = questionLabel_->contentSize().height;
    picture->setPosition(o.x + v.width / 2,
                         labelY - labelHeight * s / 2 - picture->contentSize().height * s / 2);
    picture_ = picture.get();
    addChild(std::move(picture), 1, kPictureTag);
}

void QuestionScrollLayer::setQuestion(std::string_view data, int kind) {
    if (kind == kPicture) {
        // Success does not unhide the picture; after a failure it stays hidden until
        // appearQuestionPic(1).
        if (picture_ != nullptr && !picture_->setTexture(data)) {
            // An unknown picture would leave the previous question's one on screen.
            picture_->setVisible(false);
            host::logf("QuestionScrollLayer", "no picture %s", std::string(data).c_str());
        }
    } else if (kind == kText) {
        setText(data);
    }
}

void QuestionScrollLayer::setText(std::string_view text) {
    if (questionLabel_ == nullptr)
        return;
    const float s = scaleFactorQuestionTest;
    const auto [o, v] = kit::visibleArea();
    const float x = o.x + v.width / 2 - 10 * s;
    // Resets y to 355 * s on each call, so the lower place of a long text (305 * s) does not carry
    // over to the next.
    questionLabel_->setPosition(x, 455 * s - 100 * s);

    const TextRow row = rowFor(text.size());
    questionLabel_->setAnchorPoint({0.5f, row.anchorY});
    questionLabel_->setFontSize(row.fontSize * s);
    if (row.lower)
        questionLabel_->setPositionY(455 * s - 150 * s);
    questionLabel_->setString(text);

    if (picture_ == nullptr || !picture_->isVisible() || !(o.x > 0))
        return;
    const float labelY = questionLabel_->position().y;
    // Read after setString and setFontSize, so the height belongs to the new text.
    const float labelHeight = questionLabel_->contentSize().height;
    const float pictureHeight = picture_->contentSize().height;
    // With s = 1, label height 200 and picture height 100, the drop is 100 + 50 = 150; the wider
    // case below makes it 135.
    picture_->setPosition(x, labelY - 2 * (labelHeight / 4 * s) - 2 * (pictureHeight / 4 * s));
    if (v.width >= kNarrowWidth) {
        // The wider screens keep the picture a little closer to the text (worked in double precision).
        const double ds = s;
        picture_->setPosition(
            x, static_cast<float>(labelY - 1.8 * (labelHeight / 4 * ds) - 1.8 * (pictureHeight / 4 * ds)));
    }
}

void QuestionScrollLayer::appearQuestionPic(int flag) {
    if (picture_ != nullptr)
        picture_->setVisible(flag == 1);
}
