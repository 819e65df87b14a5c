// The content of the test screen's scrolling question area: the question text in a wrapped label and an
// optional picture placed under it. The text's length picks the label's font size and anchor.
#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"

// The layout scale of the question card layer (only one test screen, hence one layer, exists at a time).
extern float scaleFactorQuestionTest;

class QuestionScrollLayer : public engine::Layer {
public:
    // Tags of the two children.
    static constexpr int kLabelTag = 5;
    static constexpr int kPictureTag = 6;
    // What setQuestion receives.
    static constexpr int kPicture = 1;
    static constexpr int kText = 2;
    // The picture shown until the first question with a picture.
    static constexpr const char* kPlaceholderPicture = "question_1_6.png";

    // A new layer without children (makeInterface builds them); null when it cannot be built.
    static std::shared_ptr<QuestionScrollLayer> create();
    // The layer's own initialisation only; the children come with makeInterface.
    bool init();

    // Stores the layout scale every placement of this layer uses; call before makeInterface.
    void setScaleFactor(float s);
    // Builds the question label (a placeholder text) and the picture (the placeholder picture). Once.
    void makeInterface();
    // kPicture: `data` names the picture to show (scale, place and visibility kept; a picture that cannot
    // be had hides it). kText: lays the label out for the question text `data` and moves a visible
    // picture under it. Any other kind: nothing.
    void setQuestion(std::string_view data, int kind);
    // Shows the picture for flag 1, hides it for any other value.
    void appearQuestionPic(int flag);

    // The question label and the picture (children; null before makeInterface).
    engine::Label* questionLabel() const { return questionLabel_; }
    engine::Sprite* questionPicture() const { return picture_; }
    std::string typeName() const override { return "QuestionScrollLayer"; }

private:
    void setText(std::string_view text);

    engine::Label* questionLabel_ = nullptr;  // a child
    engine::Sprite* picture_ = nullptr;       // a child
};
