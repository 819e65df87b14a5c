// Actions and easings sampled at frame boundaries: what a node looks like after k frames.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"

using namespace engine;
using namespace engine::actions;

namespace {

// Runs tables of actions through the real frame loop and compares the node, or the frames in which
// call-backs fired, with expected values. Each table row builds its action, the parameterised test
// attaches it to a node in the running scene, and stepping the director advances it. Durations are
// in seconds and samples in frames at 60 per second, so 0.5 s is 30 frames. Two further tests
// cover when actions are dropped and when they wait.
struct ActionCase {
    const char* name;
    std::function<ActionPtr(Node&, std::vector<std::int64_t>& calls)> build;
    std::function<float(const Node&)> read;
    // Frame counts are totals since the start and must ascend, because the test steps only the
    // difference between neighbours.
    std::vector<std::pair<int, float>> samples;  // (frames run, expected reading)
};

// Captures the vector by reference, so it must stay alive while frames are stepped.
std::function<void()> record(std::vector<std::int64_t>& calls) {
    return [&calls] { calls.push_back(Director::shared().frame()); };
}

float opacityOf(const Node& n) {
    return n.opacity();
}
float scaleOf(const Node& n) {
    return n.scaleX();
}

// Expected values follow from elapsed frames over total frames. A 0.5 s fade at frame 16 has 14/30
// left, so 255 * 14/30 = 119. In the delayed scale, 18 frames pass first, then frame 19 is 1/9 of
// the way from 1 to 4, giving 4/3. The easing rows sample the midpoint: exponential-in gives 2^-5
// = 0.03125, and bounce-in mirrors bounce-out, 1 - 0.765625 = 0.234375.
const ActionCase kCases[] = {
    {"FadeOutHalfSecond",
     [](Node&, auto&) { return fadeOut(0.5f); },
     opacityOf,
     {{0, 255}, {2, 238}, {16, 119}, {28, 17}, {30, 0}, {40, 0}}},
    {"FadeInFromZero",
     [](Node& n, auto&) {
         // A new node is opaque, so it is made transparent first to give the fade its full range:
         // 2 of 6 frames give 85.
         n.setOpacity(0);
         return fadeIn(0.1f);
     },
     opacityOf,
     {{2, 85}, {4, 170}, {6, 255}}},
    {"ScaleToPerAxis",
     [](Node&, auto&) { return scaleTo(0.1f, 3.0f, 0.5f); },
     [](const Node& n) { return n.scaleY(); },
     {{3, 0.75f}, {6, 0.5f}}},
    {"MoveTo",
     [](Node&, auto&) {
         return moveTo(1.0f, {60, 0});
     },
     [](const Node& n) { return n.position().x; },
     {{1, 1}, {30, 30}, {60, 60}, {61, 60}}},
    {"RotateAboutVerticalAxis",
     [](Node&, auto&) {
         // Relative turn of -90 degrees over 18 frames, 5 degrees a frame; the sample at 19 shows
         // it stops there.
         return rotateBy(0.3f, Rotation3D{0, -90, 0});
     },
     [](const Node& n) { return n.rotation3D().y; },
     {{9, -45}, {18, -90}, {19, -90}}},
    {"ZeroDurationActsInFirstFrame",
     [](Node&, auto&) { return scaleTo(0.0f, 0.0f); },
     scaleOf,
     {{0, 1}, {1, 0}}},
    {"SequenceDelayThenScale",
     [](Node&, auto&) { return sequence(delay(0.3f), scaleTo(0.15f, 4.0f)); },
     scaleOf,
     {{18, 1}, {19, 4.0f / 3}, {27, 4}}},
    {"SpawnRunsSideBySide",
     [](Node&, auto&) { return spawn(fadeOut(0.2f), scaleTo(0.4f, 0.0f)); },
     scaleOf,
     {{12, 0.5f}, {24, 0}}},
    {"ExponentialIn",
     [](Node&, auto&) { return ease(scaleTo(0.5f, 2.0f), Easing::ExponentialIn); },
     scaleOf,
     {{15, 1.03125f}, {30, 2}}},
    {"SineIn",
     [](Node&, auto&) { return ease(scaleTo(0.5f, 2.0f), Easing::SineIn); },
     scaleOf,
     {{15, 1.2928932f}, {30, 2}}},
    {"BounceOut",
     [](Node&, auto&) { return ease(scaleTo(0.5f, 2.0f), Easing::BounceOut); },
     scaleOf,
     {{15, 1.765625f}, {30, 2}}},
    {"BounceIn",
     [](Node&, auto&) { return ease(scaleTo(0.5f, 2.0f), Easing::BounceIn); },
     scaleOf,
     {{15, 1.234375f}, {30, 2}}},
    {"HideShowInSequence",
     [](Node&, auto&) { return sequence(hide(), delay(0.5f), show()); },
     [](const Node& n) { return n.isVisible() ? 1.0f : 0.0f; },
     {{1, 0}, {29, 0}, {30, 1}}},
};

class ActionTable : public EngineFixture, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionTable, ValueAtFrame) {
    const ActionCase& c = GetParam();
    auto node = Node::create();
    Node* n = node.get();
    scene().addChild(node);
    std::vector<std::int64_t> calls;
    n->runAction(c.build(*n, calls));
    int ran = 0;
    for (auto [frames, expected] : c.samples) {
        // A first sample at frame 0 steps nothing and reads the untouched node.
        step(frames - ran);
        ran = frames;
        EXPECT_NEAR(c.read(*n), expected, 1e-3) << "after " << frames << " frames";
    }
}

// The row name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Engine, ActionTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// When call-backs fire, counted in frames; the node is added before frame 1, as at start-up.
struct CallCase {
    const char* name;
    std::function<ActionPtr(std::vector<std::int64_t>&)> build;
    // Runs past the last expected call where nothing more should fire, as with 400 frames for a
    // call in frame 300.
    int frames;
    std::vector<std::int64_t> expected;
};

// A step that ends hands over within the same frame: a one-frame delay between two calls puts both
// in frame 1. An endless repeat of an instant action is limited to one round per frame, since
// otherwise the first frame would never finish. A spawn ends with its longest child, here 0.2 s or
// frame 12.
const CallCase kCalls[] = {
    {"FiveSecondDelayFiresInFrame300",
     [](auto& c) { return sequence(delay(5.0f), call(record(c))); },
     400,
     {300}},
    {"InstantStepsShareTheFrame",
     [](auto& c) { return sequence(call(record(c)), delay(1.0f / 60), call(record(c))); },
     5,
     {1, 1}},
    {"RepeatThreeTimes",
     [](auto& c) { return repeat(sequence(delay(1.0f), call(record(c))), 3); },
     400,
     {60, 120, 180}},
    {"RepeatForever",
     [](auto& c) { return repeatForever(sequence(delay(0.5f), call(record(c)))); },
     95,
     {30, 60, 90}},
    {"RepeatForeverOfInstantRunsOncePerFrame",
     [](auto& c) { return repeatForever(call(record(c))); },
     3,
     {1, 2, 3}},
    {"CallAfterSpawnEnds",
     [](auto& c) { return sequence(spawn(delay(0.1f), delay(0.2f)), call(record(c))); },
     30,
     {12}},
};

class CallTable : public EngineFixture, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallTable, FiresInFrames) {
    std::vector<std::int64_t> calls;
    auto node = Node::create();
    scene().addChild(node);
    node->runAction(GetParam().build(calls));
    step(GetParam().frames);
    EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Engine, CallTable, ::testing::ValuesIn(kCalls),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EngineFixture, FinishedAndStoppedActionsAreDropped) {
    auto node = Node::create();
    scene().addChild(node);
    node->runAction(fadeOut(0.1f));
    node->runAction(repeatForever(delay(1)));
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    // Six frames complete the 0.1 s fade, leaving only the endless action.
    step(6);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(EngineFixture, ActionsWaitUntilTheNodeRuns) {
    auto node = Node::create();
    node->runAction(fadeOut(0.1f));
    // Ten frames would outlast the fade, yet none of them count before the node joins the running
    // scene; it then needs its full six.
    step(10);
    EXPECT_EQ(node->opacity(), 255);
    scene().addChild(node);
    step(6);
    EXPECT_EQ(node->opacity(), 0);
}

}  // namespace
