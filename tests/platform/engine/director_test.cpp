// The frame order, scene replacement and fades, timers, the stopped loop, and deferred destruction.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/TouchListener.h"

using namespace engine;
using namespace engine::actions;

namespace {

// A layer that claims every touch and writes down the frame of each event.
struct TouchLog {
    // Each entry pairs the phase with the director's frame number at delivery, so a test can check
    // when an event arrived as well as that it did.
    std::vector<std::pair<TouchPhase, std::int64_t>> events;
    // The listener's callbacks capture this log by address, so the log has to stay in place for as
    // long as the node can still receive touches.
    void attach(Node& node) {
        auto l = TouchListener::create();
        auto now = [] { return Director::shared().frame(); };
        l->onBegan = [this, now](const Touch&) {
            events.push_back({TouchPhase::Began, now()});
            return true;
        };
        l->onEnded = [this, now](const Touch&) { events.push_back({TouchPhase::Ended, now()}); };
        l->onCancelled = [this, now](const Touch&) { events.push_back({TouchPhase::Cancelled, now()}); };
        node.addTouchListener(l);
    }
};

using Director_ = EngineFixture;

// Frames are 1/60 s, so a delay of 0.05 s ends in frame 3. The request made there leaves the old
// scene running for the rest of that frame, and one more step brings in the new one.
TEST_F(Director_, ReplacementAskedInFrameNShowsInNextFrame) {
    auto next = Scene::create();
    Scene* nextRaw = next.get();
    std::int64_t askedIn = 0;
    scene().runAction(sequence(delay(0.05f), call([&] {
                                   askedIn = director().frame();
                                   director().replaceScene(next);
                               })));
    step(3);
    EXPECT_EQ(askedIn, 3);
    EXPECT_NE(director().runningScene(), nextRaw);
    step();
    EXPECT_EQ(director().runningScene(), nextRaw);
    EXPECT_TRUE(nextRaw->isRunning());
}

TEST_F(Director_, TouchesWaitForTheNextFrame) {
    TouchLog log;
    log.attach(scene());
    // The touch is queued between frames, while the counter is still 0. Nothing reaches the
    // listener until the step that makes frame 1.
    touch(TouchPhase::Began, 10, 10);
    EXPECT_TRUE(log.events.empty());
    step();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].second, 1);
}

TEST_F(Director_, FadeRunsHalfASecondAndDropsTouches) {
    std::weak_ptr<Scene> old = scene_;
    // Drops the fixture's own reference. Otherwise the old scene would outlive the fade and the
    // expiry check further down could not pass.
    scene_.reset();
    auto next = Scene::create();
    TouchLog log;
    log.attach(*next);
    director().replaceScene(next, true);
    step();  // frame 1: the fade starts
    EXPECT_TRUE(director().isFading());
    EXPECT_EQ(director().runningScene(), next.get());
    // Half a second is 30 frames, so the first frame of the fade has already covered 1/30 of it.
    EXPECT_NEAR(director().fadeProgress(), 1.0f / 30, 1e-6);
    EXPECT_FALSE(director().outgoingScene()->isRunning());
    touch(TouchPhase::Began, 1, 1);
    step(29);  // frames 2..30: the touch in frame 2 is dropped
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(director().isFading());
    EXPECT_TRUE(old.expired());
    // The fade ended with frame 30, so this tap is the first input the new scene gets: its Began
    // lands in frame 31, and Began and Ended make the two events.
    tap(1, 1);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].second, 31);
}

// Time is counted in app frames. Ten frames before the stop and twenty after it add up to the 30
// frames of 0.5 s, and the 100 steps in between add nothing to the counter or to either timer.
TEST_F(Director_, TimersCountWholeFramesAndStopWithTheLoop) {
    std::vector<std::int64_t> once, perFrame;
    scene().scheduleOnce([&] { once.push_back(director().frame()); }, 0.5f, "once");
    scene().schedule(
        [&](float dt) {
            EXPECT_FLOAT_EQ(dt, 1.0f / 60);
            perFrame.push_back(director().frame());
        },
        "tick");
    step(10);
    director().stopLoop();
    step(100);  // the host's clock runs, the app's does not
    EXPECT_EQ(director().frame(), 10);
    director().startLoop();
    step(20);
    EXPECT_EQ(once, std::vector<std::int64_t>{30});
    EXPECT_EQ(perFrame.size(), 30u);
    scene().unschedule("tick");
    step();
    EXPECT_EQ(perFrame.size(), 30u);
}

// The two callbacks add different amounts, so the sum tells the outcomes apart: 1 if the first
// were kept, 11 if both ran, 10 when the second replaces it. Ten steps are enough, as 0.1 s is 6
// frames.
TEST_F(Director_, ScheduleOnceWithTheSameKeyReplaces) {
    int fired = 0;
    scene().scheduleOnce([&] { fired += 1; }, 0.1f, "k");
    scene().scheduleOnce([&] { fired += 10; }, 0.1f, "k");
    step(10);
    EXPECT_EQ(fired, 10);
}

// Records the frame number of each per-frame update, which shows exactly when updates begin and
// end.
struct Stepper : Node {
    std::vector<std::int64_t> frames;
    void update(float) override { frames.push_back(Director::shared().frame()); }
};

TEST_F(Director_, PerFrameStepStartsNextFrameAndOnlyWhileRunning) {
    auto s = Node::make<Stepper>();
    // Scheduled while the node has no parent, so frames 1 and 2 record nothing. Added after frame
    // 2, it updates in 3 and 4. Taken out without cleanup, it is silent again in 5 and 6.
    s->scheduleUpdate();
    step(2);  // not in the scene yet
    scene().addChild(s);
    step(2);
    s->removeFromParent(false);
    step(2);
    EXPECT_EQ(s->frames, (std::vector<std::int64_t>{3, 4}));
}

TEST_F(Director_, CallbackThatRemovesItsOwnParent) {
    auto dialog = Layer::create();
    auto button = Node::create();
    // With the local shared pointers reset below, the scene tree is left as the owner, and the
    // weak pointers can tell when the nodes are really destroyed.
    std::weak_ptr<Node> weakDialog = dialog, weakButton = button;
    Node* buttonRaw = button.get();
    dialog->addChild(button);
    scene().addChild(dialog);
    dialog.reset();
    button.reset();
    bool aliveAfter = false;
    // The sequence goes on to a second, empty call after the one that removes the dialog, so the
    // action is not yet finished when its own node leaves the tree.
    buttonRaw->runAction(sequence(delay(0.1f), call([&, buttonRaw] {
                                      buttonRaw->parent()->removeFromParent();
                                      // Still usable until the callback returns.
                                      aliveAfter =
                                          !weakButton.expired() && buttonRaw->numberOfRunningActions() >= 0;
                                  }),
                                  call([] {})));
    // 0.1 s is 6 frames, so the removal happens in the last of these steps, and both nodes must be
    // gone by the time it returns.
    step(6);
    EXPECT_TRUE(aliveAfter);
    EXPECT_TRUE(weakDialog.expired());
    EXPECT_TRUE(weakButton.expired());
    EXPECT_EQ(scene().children().size(), 0u);
}

// Replacing the scene from inside a touch callback must not destroy the scene whose listener is
// still executing. The old scene therefore survives the tap and is released in the following step.
TEST_F(Director_, CallbackThatReplacesTheSceneFromATouch) {
    std::weak_ptr<Scene> first = scene_;
    scene_.reset();
    auto l = TouchListener::create();
    l->onBegan = [](const Touch&) { return true; };
    l->onEnded = [](const Touch&) {
        Director::shared().replaceScene(Scene::create());
        Director::shared().replaceScene(Scene::create());  // the later request wins
        EXPECT_FALSE(Director::shared().runningScene() == nullptr);
    };
    scene().addTouchListener(l);
    tap(5, 5);
    EXPECT_FALSE(first.expired());
    step();
    EXPECT_TRUE(first.expired());
    EXPECT_NE(director().runningScene(), nullptr);
}

TEST_F(Director_, RemovedNodeLivesUntilFrameEnd) {
    auto node = Node::create();
    std::weak_ptr<Node> weak = node;
    scene().addChild(node);
    node.reset();
    bool aliveWhenDrawn = false;
    // The drawer runs after the timer has removed the node in the same frame, so it sees whether
    // the node is still alive while the frame is drawn.
    director().setFrameDrawer([&] { aliveWhenDrawn = !weak.expired(); });
    // The node was added without a tag, so looking for kNoTag finds it. A delay of 0 fires in the
    // next step.
    scene().scheduleOnce([&] { scene().removeChildByTag(Node::kNoTag); }, 0, "remove");
    step();
    EXPECT_TRUE(aliveWhenDrawn);
    EXPECT_TRUE(weak.expired());
}

// Removal with false only detaches the node: its fade still counts as one running action and can
// go on after the node is added again. Removal with true drops the action.
TEST_F(Director_, RemovalWithoutCleanupKeepsActions) {
    auto node = Node::create();
    scene().addChild(node);
    node->runAction(fadeOut(0.5f));
    node->removeFromParent(false);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    scene().addChild(node);
    node->removeFromParent(true);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

}  // namespace
