// The test screen's fixed elements and where they stand: the title bar and its buttons, the chapter plate
// with its labels, the question card and its page, the timer, the four answer buttons, the right/wrong
// mark and the scrolling question area, all placed from the visible area at the screen scale the test
// screen computes once and hands down.
#pragma once

#include "platform/engine/Label.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/ProgressBar.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Sprite.h"

class QuestionScrollLayer;

class TestLayout {
public:
    // Fonts of the labels.
    static constexpr const char* kSystemFont = "Droid Sans";
    static constexpr const char* kBoldFont = "KozGoPro-Bold.otf";
    // The visible widths the layout steps at (points): below kNarrow the screen scale shrinks with the
    // width; from kWide on some labels and the answer rows stand a little differently.
    static constexpr float kNarrow = 180;
    static constexpr float kWide = 200;
    // The number of answers, and so of answer buttons.
    static constexpr int kAnswers = 4;
    // The question card layer's inner height, in points at scale 1.
    static constexpr float kCardLayerHeight = 450;
    // The answer labels' node scale, and the part of a button's height their text may fill.
    static constexpr float kAnswerTextScale = 0.5f;
    static constexpr float kAnswerRoom = 0.9f;
    // The chapter plate's blue band, which the chapter title stands on: from its left end to its right
    // end less an inset (shares of the width of "category_s.png").
    static constexpr float kBandLeft = 70.0f / 340.0f;
    static constexpr float kBandRight = 326.0f / 340.0f;

    // What the buttons call.
    struct Handlers {
        engine::MenuItem::Callback back;
        engine::MenuItem::Callback list;
        engine::MenuItem::Callback answer;
    };

    // The visible width the layout's width steps are chosen by: at least kNarrow, since a narrower frame
    // shows the kNarrow-point layout made smaller.
    static float layoutWidth();

    // Places the chapter title `label` (its text set) on the blue band of `plate` at scale `s`: at the
    // band's left end, in its middle, made smaller when the text is longer than the band.
    static void placeChapterTitle(engine::Label& label, const engine::Sprite& plate, float s);

    // Builds every fixed element but the background and the scrolling area onto `screen` at `scale`; the
    // labels and buttons get the test screen's tags.
    void build(engine::Node& screen, float scale, Handlers handlers);
    // Builds the scrolling question area over the card (after build): the question card layer inside a
    // vertical scroll view tagged TestScene::kScrollViewTag.
    void buildScrollArea(engine::Node& screen, float scale);

    // Elements later steps change (children of the screen, or of the scroll view).
    engine::Sprite* categoryPlate = nullptr;
    engine::Sprite* questionCard = nullptr;
    engine::Sprite* pageCard = nullptr;
    engine::ProgressBar* timerBar = nullptr;
    engine::Sprite* timerBarEnd = nullptr;
    engine::Sprite* timeDigits = nullptr;
    engine::Sprite* resultMark = nullptr;
    QuestionScrollLayer* questionLayer = nullptr;

private:
    void buildHeader(engine::Node& screen, float scale);
    void buildCard(engine::Node& screen, float scale);
    void buildTimer(engine::Node& screen, float scale);
    void buildAnswerButton(engine::Node& screen, float scale, int i, engine::MenuItem::Callback answer);
};
