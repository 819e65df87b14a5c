// Removal of a child by tag: the child goes with its actions, and a tag no child has changes nothing.
#include "screens/common/ClearObject.h"

#include <gtest/gtest.h>

#include "platform/engine/Actions.h"
#include "platform/host/Log.h"

namespace {

TEST(ClearObject, RemovesTheTaggedChildWithItsActionsAndIgnoresAbsentTags) {
    host::setLogToStderr(false);
    auto scene = engine::Node::create();
    auto kept = engine::Node::create();
    auto gone = engine::Node::create();
    engine::Node* goneNode = gone.get();
    scene->addChild(std::move(kept), 0, 200);
    scene->addChild(std::move(gone), 0, 201);
    goneNode->runAction(engine::actions::delay(5));
    ASSERT_EQ(goneNode->numberOfRunningActions(), 1);

    clearObject(*scene, 212);
    EXPECT_EQ(scene->children().size(), 2u);

    std::shared_ptr<engine::Node> holder = goneNode->shared_from_this();
    clearObject(*scene, 201);
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(scene->children().front()->tag(), 200);
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_EQ(holder->numberOfRunningActions(), 0);
}

}  // namespace
