// The node tree: drawing order, tags, geometry through anchor, scale and rotation, and failing factories.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Sprite.h"
#include "platform/host/Log.h"
#include "platform/host/Recorder.h"

using namespace engine;

namespace {

using Nodes = EngineFixture;

// Builds small node trees by hand and checks what they report: child order and tag lookup, the
// boxes and points that come out of nested transforms, and the items produced by a visit. Most
// tests read the result straight after the change, as none of them steps a frame. The helper here
// makes a plain node of a given size for the geometry tests.
std::shared_ptr<Node> sized(float w, float h) {
    auto n = Node::create();
    n->setContentSize({w, h});
    return n;
}

TEST_F(Nodes, ChildrenByZThenInsertionAndFirstAddedTagWins) {
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    scene().addChild(a, 2, 7);
    scene().addChild(b, 1, 7);
    scene().addChild(c, 2, 8);
    scene().addChild(d, -1);
    std::vector<Node*> order;
    for (auto& n : scene().children())
        order.push_back(n.get());
    // Lowest z comes first: d (-1), b (1), then a and c, which share z 2 and keep the order they
    // were added in.
    EXPECT_EQ(order, (std::vector<Node*>{d.get(), b.get(), a.get(), c.get()}));
    // Tag lookup goes by insertion and not by drawing order: a was added before b, although b is
    // drawn first.
    EXPECT_EQ(scene().getChildByTag(7), a.get());
    c->setZOrder(0);
    EXPECT_EQ(scene().children()[1].get(), c.get());
    scene().removeChildByTag(7);
    // Only the first match was removed, so the other child with tag 7 is now found.
    EXPECT_EQ(scene().getChildByTag(7), b.get());
    EXPECT_EQ(a->parent(), nullptr);
}

// A typed lookup finds the first-added child of the tag, and gives null with one log line when the tag is
// missing or its first child is of another kind, even when a later child of that tag is of the kind asked.
TEST_F(Nodes, TypedLookupByTagChecksPresenceAndKind) {
    // The failing lookups below log on purpose, so the lines are kept out of the test output.
    host::setLogToStderr(false);
    auto layer = LayerColor::create({0, 0, 0, 255});
    auto sprite = Sprite::create();
    Node* plain = layer.get();
    scene().addChild(layer, 0, 5);
    scene().addChild(sprite, 0, 5);
    scene().addChild(Sprite::create(), 0, 6);
    // Taking the entries empties the recorder, so that only what the lookups log is counted from
    // here on.
    host::Recorder::shared().take();

    EXPECT_EQ(scene().childByTag<Node>(5), plain);
    EXPECT_EQ(scene().childByTag<LayerColor>(5), plain);
    EXPECT_NE(scene().childByTag<Sprite>(6), nullptr);
    EXPECT_TRUE(host::Recorder::shared().take().empty());

    EXPECT_EQ(scene().childByTag<Sprite>(5), nullptr);
    EXPECT_EQ(scene().childByTag<Sprite>(9), nullptr);
    std::vector<std::string> logged;
    for (const auto& e : host::Recorder::shared().take()) {
        for (const auto& [name, value] : e.fields)
            if (name == "text")
                logged.push_back(std::get<std::string>(value));
    }
    // Stops the test here on failure, since the two lines are indexed next.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("tag 5 is a LayerColor"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("no child with tag 9"), std::string::npos) << logged[1];
}

TEST_F(Nodes, WorldBoxThroughAnchorScaleAndParents) {
    auto parent = sized(100, 100);
    parent->setPosition(50, 50);
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setScale(2);
    auto child = sized(10, 20);
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(50, 50);  // the parent's centre
    child->setScale(1.5f, 0.5f);
    parent->addChild(child);
    scene().addChild(parent);
    // The child's centre sits on the parent's centre, at (50, 50) in the world. Its width is 10 x
    // 1.5 x 2 = 30, giving 35..65, and its height is 20 x 0.5 x 2 = 20, giving 40..60.
    Rect r = child->worldBoundingBox();
    EXPECT_NEAR(r.minX(), 35, 1e-4);
    EXPECT_NEAR(r.maxX(), 65, 1e-4);
    EXPECT_NEAR(r.minY(), 40, 1e-4);
    EXPECT_NEAR(r.maxY(), 60, 1e-4);
    // The inverse path: the world point at the child's centre comes back as half of its unscaled
    // width, 5.
    EXPECT_NEAR(child->convertToNodeSpace({50, 50}).x, 5, 1e-4);
}

TEST_F(Nodes, RotationInThePlaneIsClockwise) {
    auto n = sized(10, 0);
    n->setRotation(90);
    // With y pointing up, a quarter turn clockwise takes the tip from (10, 0) to (0, -10).
    Vec2 tip = n->convertToWorldSpace({10, 0});
    EXPECT_NEAR(tip.x, 0, 1e-4);
    EXPECT_NEAR(tip.y, -10, 1e-4);
}

TEST_F(Nodes, TurningAboutTheVerticalAxisNarrowsWithPerspective) {
    auto n = sized(100, 50);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setRotation3D({0, 60, 0});
    Rect r = n->worldBoundingBox();
    EXPECT_NEAR(r.size.width, 50, 6);  // about cos 60 of the width, bent by perspective
    auto c = n->nodeToWorld().corners(Rect(0, 0, 100, 50));
    // One edge comes nearer the camera and looks taller than the other.
    EXPECT_NE(std::abs(c[2].y - c[1].y), std::abs(c[3].y - c[0].y));
    n->setRotation3D({0, 90, 0});
    // Turned by 90 degrees the node is seen edge-on, so its box has no width left.
    EXPECT_NEAR(n->worldBoundingBox().size.width, 0, 1e-3);
}

struct Failing : Node {
    // Runs the base init first and then fails on request, which lets a test drive the factory's
    // failure path.
    bool init(bool ok) { return Node::init() && ok; }
};

TEST_F(Nodes, FactoriesReturnNullWhenInitFails) {
    EXPECT_EQ(Node::make<Failing>(false), nullptr);
    EXPECT_NE(Node::make<Failing>(true), nullptr);
}

TEST_F(Nodes, CascadingOpacityAndColourLayerQuad) {
    auto layer = LayerColor::create({0, 0, 0, 200}, {480, 320});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->opacity(), 200);
    auto parent = Node::create();
    parent->setOpacity(128);
    parent->addChild(layer);
    // By default a parent's opacity does not reach its children. Only after cascading is switched
    // on does the layer show 200 x 128 / 255, which is about 100.
    EXPECT_EQ(layer->displayedOpacity(), 200);
    parent->setCascadeOpacity(true);
    EXPECT_EQ(layer->displayedOpacity(), 100);
    DrawList list;
    parent->visit(list, Transform());
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(std::get<ColorQuad>(list.items()[0]).color.a, 100);
    // Hiding the parent hides its whole subtree, so the visit adds nothing even though the layer
    // itself is still visible.
    parent->setVisible(false);
    list.clear();
    parent->visit(list, Transform());
    EXPECT_TRUE(list.empty());
}

}  // namespace
