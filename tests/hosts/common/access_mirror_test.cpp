// The screen-reader mirror's host half: the tree is sent when it changes and not otherwise, with texts
// and reachable buttons in reading order (a button's own label and anything behind a guard left out),
// announcements on their own, and presses of a stale tree refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/AccessMirror.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/TouchListener.h"
#include "tests/platform/engine/EngineFixture.h"

using namespace engine;

namespace {

// A node that shows a text, as a label does, without needing fonts.
struct Caption : Node {
    std::string shown;
    bool init(std::string text) {
        shown = std::move(text);
        setContentSize({40, 10});
        return Node::init();
    }
    std::string_view accessText() const override { return shown; }
};

class Mirror : public EngineFixture {
protected:
    Caption* addCaption(const std::string& text, float x, float y, Node* parent = nullptr) {
        auto c = Node::make<Caption>(text);
        c->setPosition(x, y);
        Caption* raw = c.get();
        (parent ? *parent : static_cast<Node&>(scene())).addChild(c);
        // The pointer owns nothing; it stays good only while the parent keeps the node.
        return raw;
    }
    MenuItem* addButton(const std::string& name, float x, float y) {
        auto face = Node::create();
        face->setContentSize({40, 20});
        // The name is captured by copy because the callback runs after this helper has returned.
        auto item =
            MenuItemSprite::create(face, nullptr, [this, name](MenuItem*) { pressed.push_back(name); });
        item->setPosition(x, y);
        item->setAccessibility({name, Accessibility::Role::Button, {}});
        MenuItem* raw = item.get();
        // Each button sits in a menu of its own, so buttons can be placed anywhere without sharing
        // a parent.
        scene().addChild(Menu::create({item}));
        return raw;
    }
    // The messages sent and the buttons pressed, by name.
    std::vector<std::string> sent;
    std::vector<std::string> pressed;
    hosts::AccessMirror mirror{[this](const std::string& json) { sent.push_back(json); }};
};

TEST_F(Mirror, SendsTheTreeInReadingOrderOnceAndAgainOnlyWhenItChanges) {
    // The three items stand at y 300, 250 and 100, and the reading order expected below follows
    // falling y.
    addButton("もどる", 300, 300);
    Caption* question = addCaption("問題", 150, 250);
    MenuItem* inside = addButton("覚えた", 150, 100);
    addCaption("覚えた", 10, 5, inside);  // the button's own picture text: not read twice
    ASSERT_TRUE(mirror.update(director()));
    ASSERT_EQ(sent.size(), 1u);
    const std::string first = sent[0];
    EXPECT_NE(first.find("\"gen\": 1"), std::string::npos) << first;
    const auto back = first.find("\"name\": \"もどる\""), text = first.find("\"name\": \"問題\"");
    const auto remember = first.find("\"name\": \"覚えた\"");
    EXPECT_TRUE(back < text && text < remember) << first;
    EXPECT_EQ(first.find("\"name\": \"覚えた\"", remember + 1), std::string::npos) << "once only: " << first;

    EXPECT_FALSE(mirror.update(director())) << "nothing changed, nothing sent";
    // The field is written directly, with nothing told to the mirror: the next update must notice
    // by reading the text again.
    question->shown = "次の問題";
    EXPECT_TRUE(mirror.update(director()));
    EXPECT_NE(sent.back().find("次の問題"), std::string::npos);
    // The generation counts trees sent, not updates: the unchanged update in between left it at 1,
    // so this tree is 2.
    EXPECT_NE(sent.back().find("\"gen\": 2"), std::string::npos);
}

TEST_F(Mirror, AnnouncementsGoOutWithoutTheTreeWhenTheTreeIsUnchanged) {
    addCaption("問題", 150, 250);
    // Sends the tree as generation 1 first, so that the next update has nothing but the
    // announcement to carry.
    mirror.update(director());
    director().announce("正解");
    ASSERT_TRUE(mirror.update(director()));
    // Comparing the whole message shows that no tree came along and that the generation stayed at
    // 1.
    EXPECT_EQ(sent.back(), "{\"gen\": 1, \"say\": [\"正解\"]}");
}

TEST_F(Mirror, WhatABlanketGuardCoversIsLeftOut) {
    addButton("もどる", 300, 300);
    addCaption("記録", 150, 250);
    auto dialog = Node::create();
    auto guard = TouchListener::create();
    // Claiming every touch, wherever it lands, is what makes this listener a blanket guard.
    guard->onBegan = [](const Touch&) { return true; };
    dialog->addTouchListener(guard);
    // z 100 puts the dialog and its guard in front of the button and caption added before it.
    scene().addChild(dialog, 100);
    addCaption("記録を消しますか？", 150, 160, dialog.get());
    mirror.update(director());
    EXPECT_EQ(sent.back().find("もどる"), std::string::npos) << sent.back();
    // The quotes are part of the search because the dialog's own text starts with the same two
    // characters; without them the check would fail on the dialog.
    EXPECT_EQ(sent.back().find("\"記録\""), std::string::npos) << sent.back();
    EXPECT_NE(sent.back().find("記録を消しますか？"), std::string::npos) << sent.back();
}

TEST_F(Mirror, APressGoesThroughOnlyForTheTreeLastSent) {
    addButton("つぎへ", 150, 100);
    mirror.update(director());
    // A press names a generation and an item's index in that tree. Here the lone button is item 0,
    // so a wrong generation and index 5 are each refused on their own.
    EXPECT_FALSE(mirror.press(director(), mirror.generation() + 1, 0)) << "another tree";
    EXPECT_FALSE(mirror.press(director(), mirror.generation(), 5)) << "no such item";
    EXPECT_TRUE(mirror.press(director(), mirror.generation(), 0));
    // An accepted press reaches the button's callback through the frames that follow, so the
    // result is read after stepping.
    step(2);
    // A single entry also shows that the two refused presses pressed nothing.
    EXPECT_EQ(pressed, (std::vector<std::string>{"つぎへ"}));
}

}  // namespace
