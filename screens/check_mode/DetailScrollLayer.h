// The check card's scrolling content: the question text, an optional picture and four answers, each with
// a numbered icon. The check scene fills it per card and marks the correct answer on reveal; it keeps no
// question data of its own.
#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"

// The layout scale of the card layer (the cover scale of "menuBack.png"), set when the layer is built.
extern float scaleFactorDetailScroll;

class DetailScrollLayer : public engine::Layer {
public:
    // Tags of the children: the question, its picture, answer labels 7..10 and icons 11..14 by slot.
    static constexpr int kQuestionTag = 5;
    static constexpr int kPictureTag = 6;
    static constexpr int kAnswerTag = 7;
    static constexpr int kIconTag = 11;
    // What setQuestion is given.
    static constexpr int kPicture = 1;
    static constexpr int kQuestion = 2;
    static constexpr int kAnswer = 3;
    // What setAnswer is given (kPicture: the commentary picture).
    static constexpr int kCorrect = 2;
    // Questions longer than this many bytes start lower on the card.
    static constexpr int kLongQuestionBytes = 330;
    // Answer colour before the reveal; the correct one turns red on it.
    static constexpr engine::Color3B kAnswerColor{60, 60, 60};
    static constexpr engine::Color3B kCorrectColor{255, 0, 0};

    // A new, empty layer; makeInterface builds its children.
    static std::shared_ptr<DetailScrollLayer> create();
    bool init();
    // Builds the question label, picture, answer labels and icons with placeholder contents.
    void makeInterface();
    // kPicture: `text` names the question picture; kQuestion: the question text; kAnswer: the answer shown in
    // display slot `slot` (0 to 3). Each call lays its element out anew.
    void setQuestion(std::string_view text, int kind, int slot);
    // kPicture: `text` names the commentary picture (shown under the question, the answers moved below it,
    // or in place of the question picture); kCorrect: slot `slot` is marked correct.
    void setAnswer(std::string_view text, int kind, int slot);
    // 1 shows the question picture, any other value hides it.
    void appearQuestionPic(int show);

    // The layout scale of the check screen and its card: the cover scale of "menuBack.png", but never more
    // than its height's scale, and reduced in proportion on frames narrower than kLayoutWidth points.
    static float layoutScale();
    // The narrowest visible width the check screen's layout fits at the full cover scale.
    static constexpr float kLayoutWidth = 180.0f;
    // Vertical distance between the centres of adjacent answers whose labels fit on one line.
    static constexpr float kAnswerPitch = 20.0f;

    // The card's column: the left edge and the width its content is laid out in. On a phone the card
    // starts at the visible area's left edge and its content spans the visible width; on a frame wider
    // than the card the card stands in the middle and its content spans the card.
    struct Column {
        float left;
        float width;
    };
    static Column cardColumn();

    // System font size of an answer of `chars` characters at scale `sf`.
    static float answerFontSize(int chars, float sf);

    engine::Label* questionLabel() const { return questionLabel_; }
    std::string typeName() const override { return "DetailScrollLayer"; }

private:
    // Places answer slot `slot` under the question or its picture, as the card shows them.
    void placeAnswer(int slot);
    // Places the answer label of `slot` beside its icon.
    void placeAnswerLabel(int slot);
    // How far below answer `slot - 1` answer `slot` stands: the pitch, or more when their labels would
    // otherwise overlap.
    float answerGap(int slot) const;
    // Lays the four answers out downward from the y of slot 0.
    void stackAnswers(float firstY);

    engine::Label* questionLabel_ = nullptr;  // a child (tag 5)
};
