// Check mode: flash-card study of one section. Each card shows a question and its four answers; the learner
// marks it remembered, or asks for the answer and reads the commentary; remembered cards are passed over.
// At the end of the section the screen darkens and the result screen grades the run and offers a retry.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "content/QuestionRun.h"
#include "content/SubjectData.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Sprite.h"
#include "screens/check_mode/CheckLayout.h"

class DetailScrollLayer;

// The layout scale of the check screen (the cover scale of "menuBack.png"), set when its interface is built
// (a kept process-wide value, see docs/glossary.md).
extern float scaleFactorDetail;

class DetailScene : public engine::Layer {
public:
    // Tags of the header labels, the card buttons and the scroll view.
    static constexpr int kSectionNumberTag = 2;
    static constexpr int kPositionTag = 3;
    static constexpr int kSectionTitleTag = 4;
    static constexpr int kShownCountTag = 100;
    static constexpr int kRememberTag = 101;
    static constexpr int kForgetTag = 102;
    static constexpr int kNextTag = 103;
    static constexpr int kScrollTag = 1000;
    // Tags of the end of a run: the touch blocker, the dark layer, then the result screen's elements.
    // retry clears kBlockerTag to kSeparatorTag as one range: keep them contiguous, and give nothing else
    // a tag inside it (docs/glossary.md).
    static constexpr int kBlockerTag = 200;
    static constexpr int kDarkTag = 201;
    static constexpr int kParticles1Tag = 202;
    static constexpr int kParticles2Tag = 203;
    static constexpr int kPanelTag = 204;
    static constexpr int kCharaTag = 205;
    static constexpr int kBubbleTag = 206;
    static constexpr int kCloseTag = 207;
    static constexpr int kChallengeTag = 208;
    static constexpr int kScoreTag = 209;
    static constexpr int kTotalTag = 210;
    static constexpr int kEffectTag = 211;
    static constexpr int kSeparatorTag = 212;
    // Section titles longer than this many bytes get the smaller font size.
    static constexpr int kLongTitleBytes = 33;

    // A new scene holding one check screen for the stored choice; null when the layer cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    // Reads the choice, loads and indexes the subject, builds the interface and lays out the first card.
    bool init();

    // Lays out the card of the current question (texts, answer order, shown count, characters).
    void setQuestion();
    // The card's entry animation, or, for a remembered card, passing it over 0.6 s later.
    void questionAnimation();
    // Remember (tag 101: marks the question remembered) or next (tag 103); ignored while input is locked.
    void goNextQuestion(engine::MenuItem* sender);
    // Forget: marks the question forgotten, reveals the correct answer and the commentary.
    void showAnswer(engine::MenuItem* sender);
    // The next card with a page turn, or the end of the run.
    void goNext();
    // Darkens the screen under a touch blocker; the result screen follows 0.3 s later.
    void blackOut(float dt);
    // The result screen: stores and grades the run's remembered count.
    void showScore(float dt);
    // Challenge again: a new run of the same section.
    void retry(engine::MenuItem* sender);
    // The list button: to the weak-point list.
    void goList(engine::MenuItem* sender);
    // The back button and the result screen's close button: to the chapter menu.
    void goMenu(engine::MenuItem* sender);
    // The touch blocker's handler: nothing.
    void touchBackground(engine::MenuItem* sender);
    // Adds the banner backdrop, shown or hidden.
    void adBack(bool visible);

    // Grade 1 to 3 of a run with `remembered` of `total` questions: runGrade (1 all, 2 at least 70 %, 3
    // below).
    static int grade(int remembered, int total);
    // System font size and y offset (below the heading) of a commentary of `chars` characters, for the
    // visible width `visibleWidth` and scale `sf`.
    struct CommentStyle {
        float fontSize;
        float offset;
    };
    static CommentStyle commentStyle(int chars, float visibleWidth, float sf);
    // Font size of the section title `title`: 10, or 9 for one longer than kLongTitleBytes bytes.
    static float titleFontSize(std::string_view title);

    const QuestionRun& run() const { return run_; }
    bool inputLocked() const { return inputLocked_; }
    int checkScore() const { return checkScore_; }
    bool countRemembered() const { return countRemembered_; }
    int answerSlot() const { return answerSlot_; }
    int currentId() const { return currentId_; }
    bool hasComment() const { return hasComment_; }
    DetailScrollLayer* cardLayer() const { return cardLayer_; }
    // The commentary label, its heading and its bubble (children of this layer).
    engine::Label* commentLabel() const { return layout_.commentLabel; }
    engine::Sprite* commentTitle() const { return layout_.commentTitle; }
    engine::Sprite* commentBubble() const { return layout_.commentBubble; }
    std::string typeName() const override { return "DetailScene"; }

private:
    // Builds the background and, at the screen scale it computes, the fixed elements (CheckLayout).
    void makeInterface();
    // Builds the result screen's elements for grade `g`.
    void addResult(int g);
    // Fits the card's scroll range to its content and shows the question's top line.
    void scrollCard();
    // Scrolls the card just far enough that the marked answer stands above the window's bottom edge and
    // above the commentary's heading.
    void scrollToMarkedAnswer();
    // Lays the commentary label out for a text of `chars` characters.
    void placeCommentLabel(int chars);
    // Hides the reveal (commentator parked, bubble, next button, heading and label) and shows the choice.
    void resetReveal(bool showChoice);
    // The full-screen button that takes every touch.
    void addTouchBlocker();
    // Leaves for `to` after the common steps of leaving.
    void leaveFor(bool toMenu);
    // The remember and forget characters, buttons and bubbles; the commentator, its bubble, the next
    // button, the heading and the commentary.
    std::array<engine::Node*, 6> choiceNodes() const;
    std::array<engine::Node*, 5> revealNodes() const;
    // The current question's shown count goes up by one (stored and shown); sets currentId_.
    void countShown();
    // Draws which pair of remember and forget pictures the card shows.
    void drawCharacters();
    // The header's section number and title for the run's section (`sectionInSubject` for the title).
    void showSectionHeader(int sectionInSubject);
    // Lays out field `i` (QuestionRecord's numbering) of the current record: `field`, answers placed by
    // `pattern`.
    void layoutField(int i, const std::string& field, int pattern, int sectionInSubject);
    // True when the current question is marked remembered.
    bool currentMarked() const;

    QuestionRun run_;
    std::shared_ptr<SubjectData> subjectData_;
    DetailScrollLayer* cardLayer_ = nullptr;  // inside the scroll view
    engine::ScrollView* scrollView_ = nullptr;
    bool inputLocked_ = true;
    int currentId_ = 0;
    bool hasComment_ = true;
    int answerSlot_ = 0;
    int commentPicNum_ = 0;
    int checkScore_ = 0;
    bool countRemembered_ = false;

    // The fixed elements (children of this layer or of its menus).
    CheckLayout layout_;
};
