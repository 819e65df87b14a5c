// Touch dispatch: front-most first, claiming, swallowing, and what a claimant receives afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

namespace {

// Places listeners at chosen depths, sends touches and compares one shared log with the expected
// order of calls. A touch is offered from front to back when it begins; the answer of onBegan
// decides who receives the later phases, and a claim by a swallowing listener ends the offering.
// Each listener writes its own name, so the log shows both who was called and in what order.
class Touches : public EngineFixture {
protected:
    // A child of the scene at `z` whose listener claims when `claims` and logs "<name>:<phase>".
    Node* addListener(const std::string& name, int z, bool claims, bool swallow, Node* parent = nullptr) {
        auto node = Node::create();
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name is captured by value because the parameter is gone by the time a touch arrives.
        l->onBegan = [this, name, claims](const Touch&) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onMoved = [this, name](const Touch& t) {
            // Logs the horizontal distance since the previous position; drag moves from 0 to 5,
            // hence "moved 5".
            log.push_back(name + ":moved " + std::to_string(static_cast<int>(t.location.x - t.previous.x)));
        };
        l->onEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        l->onCancelled = [this, name](const Touch&) { log.push_back(name + ":cancelled"); };
        node->addTouchListener(l);
        // The parent's child list keeps the node alive, so the plain pointer stays good while the
        // node is in the tree. The cast below gives both branches of the choice the type Node.
        Node* raw = node.get();
        (parent ? *parent : static_cast<Node&>(scene())).addChild(node, z);
        return raw;
    }
    // The three phases are sent before a single step, so they must keep their order within one
    // frame.
    void drag() {
        touch(TouchPhase::Began, 0, 0);
        touch(TouchPhase::Moved, 5, 0);
        touch(TouchPhase::Ended, 5, 0);
        step();
    }
    std::vector<std::string> log;
};

TEST_F(Touches, FrontMostFirstAndSwallowingStops) {
    addListener("back", 0, true, true);
    addListener("front", 1, true, true);
    drag();
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:moved 5", "front:ended"}));
}

TEST_F(Touches, NotClaimingPassesTheTouchOn) {
    addListener("back", 0, true, true);
    // This listener is set to swallow but does not claim: swallowing counts only together with a
    // claim, and without one it gets no later phases either.
    addListener("front", 1, false, true);
    drag();
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "back:moved 5", "back:ended"}));
}

TEST_F(Touches, NonSwallowingClaimantsShareTheTouch) {
    addListener("back", 0, true, true);
    addListener("front", 1, true, false);
    drag();
    // Both have claimed, so each later phase goes to both in the order in which they claimed.
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "front:moved 5", "back:moved 5",
                                             "front:ended", "back:ended"}));
}

TEST_F(Touches, ChildrenAreInFrontOfTheirParentAndInsertionOrderBreaksTies) {
    Node* parent = addListener("parent", 0, false, true);
    addListener("child", 0, false, true, parent);
    addListener("below", -1, false, true, parent);
    addListener("later", 0, false, true);
    touch(TouchPhase::Began, 0, 0);
    step();
    // Nobody claims, so the log shows the full order. "later" was added after "parent" at the same
    // depth and is in front of it with its whole subtree; "below" has a negative depth and so
    // comes behind its own parent.
    EXPECT_EQ(log, (std::vector<std::string>{"later:began", "child:began", "parent:began", "below:began"}));
}

TEST_F(Touches, HiddenSubtreesGetNothing) {
    Node* parent = addListener("parent", 0, true, true);
    addListener("child", 0, true, true, parent);
    // Only the parent is hidden; the child's own flag is untouched, yet it is skipped as well.
    parent->setVisible(false);
    drag();
    EXPECT_TRUE(log.empty());
}

TEST_F(Touches, SceneReplacementCancelsTheTouchInProgress) {
    addListener("a", 0, true, true);
    touch(TouchPhase::Began, 0, 0);
    step();
    director().replaceScene(Scene::create());
    step();
    touch(TouchPhase::Ended, 0, 0);
    step();
    // The cancel arrives with the change of scene, and the release sent afterwards reaches nobody,
    // so a listener gets one closing call and not two.
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:cancelled"}));
}

}  // namespace
