// The test screen: a timed four-choice test over the questions of one section. A 3-2-1 count over the
// dimmed first question, a timer bar per question, answers judged at once with a sound, a mark and the
// correct answer highlighted, a page turn to the next question, and the result screen with retry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/QuestionRun.h"
#include "content/SubjectData.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/ProgressBar.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "screens/test_mode/QuestionScrollLayer.h"
#include "screens/test_mode/TestLayout.h"

// The layout scale of the test screen, read by every placement of the test mode (a kept process-wide
// value, see docs/glossary.md).
extern float scaleFactorTest;

class TestScene : public engine::Layer {
public:
    // Tags of the screen's children.
    static constexpr int kChapterNumberTag = 1;
    static constexpr int kChapterTitleTag = 2;
    static constexpr int kPositionTag = 3;
    static constexpr int kSectionTitleTag = 4;
    static constexpr int kAnswerButtonTag = 15;  // + slot 0 to 3 (on the button itself)
    static constexpr int kHighlightTag = 19;     // + slot
    static constexpr int kAnswerLabelTag = 23;   // + slot
    static constexpr int kAttemptCountTag = 100;
    static constexpr int kScrollViewTag = 1000;
    // The end-of-run guard and dim layer, then the result screen's elements. retry clears kEndGuardTag to
    // kScorePlateTag as one range: keep them contiguous, and give nothing else a tag inside it
    // (docs/glossary.md).
    static constexpr int kEndGuardTag = 200;
    static constexpr int kEndDimTag = 201;
    static constexpr int kParticle1Tag = 202;
    static constexpr int kParticle2Tag = 203;
    static constexpr int kBoardTag = 204;
    static constexpr int kCharacterTag = 205;
    static constexpr int kBalloonTag = 206;
    static constexpr int kCloseMenuTag = 207;
    static constexpr int kAgainMenuTag = 208;
    static constexpr int kHundredsTag = 209;
    static constexpr int kTensTag = 210;
    static constexpr int kUnitsTag = 211;
    static constexpr int kRankEffectTag = 212;
    static constexpr int kScorePlateTag = 213;

    // Seconds of the start count, and of the pause after each judgement.
    static constexpr float kCountSeconds = 4.0f;
    static constexpr float kJudgedSeconds = 1.0f;

    // A new scene holding one test screen; null when the layer cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    // Reads the chosen subject and section, loads and indexes the subject's questions, builds the screen,
    // lays out the section's first question and starts the count.
    bool init();

    // Builds the fixed elements (title bar, plate, card, timer, answer buttons, mark).
    void makeInterface();
    // The start count: touch guard, dim layer, count label, character and start picture; the timer
    // starts 4 s later.
    void countDown();
    // End of the count: the timer runs, the banner and its backdrop are shown.
    void start(float dt);
    // Lays out question currentNum: texts, shuffled answers, time limit; its attempt count goes up by one.
    void setQuestion();
    // The timer: one frame of the bar; the time-out is judged as a wrong answer.
    void update(float dt) override;
    // An answer button: judged when answers are open; ignored otherwise.
    void answer(engine::MenuItem* sender);
    // Judges the question on screen (1 correct, anything else wrong), stores the result and arranges the
    // next question or the end of the run 1 s later.
    void judge(int result);
    // Turns the page to the next question and starts its timer.
    void hideAnswer(float dt);
    // Dims the screen after the last question; the result follows 0.3 s later.
    void blackOut(float dt);
    // The result screen: stores the section's result and shows score, rank and the two buttons.
    void showScore(float dt);
    // The back button and the result's close button: to the chapter menu.
    void goMenu(engine::MenuItem* sender);
    // The list button: to the weak-point list.
    void goList(engine::MenuItem* sender);
    // The result's challenge-again button: the section's test from its first question, with a new count.
    void retry(engine::MenuItem* sender);
    // The touch guards' handler: does nothing.
    void touchBackground(engine::MenuItem* sender);
    // Adds one more banner backdrop, shown or hidden.
    void adBack(bool visible);

    // The font size (before s) of an answer of `text`, by its length in characters: where the answer
    // starts; it steps down from there (not below leastAnswerFontSize) while it needs more than
    // kAnswerLines lines or more height than its button has.
    static float answerFontSize(std::string_view text);
    // The least font size (points, after s) an answer is drawn at on the running frame: 12 points as a
    // phone's browser counts them.
    static float leastAnswerFontSize();
    // The most lines an answer wraps onto.
    static constexpr int kAnswerLines = 3;
    // The font size (before s) of a chapter title of `title`, by its length in bytes.
    static float chapterTitleFontSize(std::string_view title);

    // --- state, for the screen's own checks ---
    // The loaded and indexed questions and the run's chapter, section and question on screen.
    const QuestionRun& run() const { return run_; }
    // Record id of the question on screen.
    int currentId() const { return currentId_; }
    // Display slot 0 to 3 of the correct answer on screen.
    int answerSlot() const { return answerSlot_; }
    // Questions answered right in this run.
    int correctCount() const { return correctCount_; }
    // Seconds allowed for the question on screen.
    int timeLimit() const { return timeLimit_; }
    // Frames the timer has counted for the question on screen.
    int frameCount() const { return frameCount_; }
    // Whether a tap on an answer is taken now.
    bool answerOpen() const { return answerOpen_; }
    // The timer bar, the seconds picture and the right/wrong mark (children).
    engine::ProgressBar* timerBar() const { return layout_.timerBar; }
    engine::Sprite* timeDigits() const { return layout_.timeDigits; }
    engine::Sprite* resultMark() const { return layout_.resultMark; }
    // The label and character of the latest count (children; earlier counts' stay hidden).
    engine::Label* countLabel() const { return countLabel_; }
    engine::Sprite* countChara() const { return countChara_; }
    // The question card layer inside the scroll view.
    QuestionScrollLayer* questionLayer() const { return layout_.questionLayer; }
    std::string typeName() const override { return "TestScene"; }

private:
    // One step of the count label: 3 -> 2 -> 1 -> the final picture.
    void countStep();
    // A full-screen button that takes every touch, alone in a menu; returns the item.
    engine::MenuItem* addTouchGuard(int z, int tag);
    // The black layer over the whole window at `opacity`; returns it.
    engine::Node* addDimLayer(std::uint8_t opacity, int z, int tag);
    // The first question of the chosen section.
    int firstQuestionNum() const;
    // Lays out the record's fields: header, question, answers in `pattern`'s order, time limit, id.
    void layoutFields(const QuestionRecord& record, int pattern);
    // Scrolls the question to its usual place (-200 points at scale 1), or higher when that would cut off
    // its picture, keeping the question's top line in the window.
    void scrollCard();
    void showAnswerText(int slot, const std::string& text);
    void showChapterTitle();

    // The section the menu chose (read from the hand-over once, when the screen is built).
    Section chosen_;
    QuestionRun run_;
    std::shared_ptr<SubjectData> subjectData_;
    int currentId_ = 0;
    int answerSlot_ = 0;
    int correctCount_ = 0;
    int timeLimit_ = 10;
    int frameCount_ = 0;
    bool answerOpen_ = true;

    // The fixed elements (children, owned by the scene graph).
    TestLayout layout_;
    // The latest count's label and character (children).
    engine::Label* countLabel_ = nullptr;
    engine::Sprite* countChara_ = nullptr;
};
