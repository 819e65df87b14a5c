// Plays the whole app either with keys or with taps through one script: a step names the button and the
// key bound to it; played with keys it presses the key (or Tabs to the button and presses Enter when it
// has none), played with taps it taps the centre of that button. Helpers read the focus order by name.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/AccessTree.h"
#include "platform/engine/Director.h"
#include "tests/app/AppHarness.h"

class KeyPlay : public AppHarness {
protected:
    // The accessible names of the buttons a key or Tab can reach now, in reading order.
    static std::vector<std::string> focusNames() {
        std::vector<std::string> out;
        for (engine::Node* n : director().focusOrder())
            out.push_back(engine::AccessTree::nameOf(*n));
        return out;
    }
    // The reachable button named `name`, or null.
    static engine::Node* button(const std::string& name) {
        for (engine::Node* n : director().focusOrder()) {
            if (engine::AccessTree::nameOf(*n) == name)
                return n;
        }
        return nullptr;
    }
    // The name of the button holding the focus ring, or "".
    static std::string focused() {
        engine::Node* n = director().focusRing();
        return n ? engine::AccessTree::nameOf(*n) : "";
    }
    // Presses Tab until `name` holds the focus (at most once round the screen).
    void tabTo(const std::string& name) {
        for (std::size_t i = 0; i <= focusNames().size() && focused() != name; ++i)
            run("key Tab");
        ASSERT_EQ(focused(), name);
    }
    // The first visible annotated button that `match` accepts, reachable or not; null when there is none.
    static engine::Node* anyButton(const std::function<bool(engine::Node&)>& match) {
        auto found = findAll([&](engine::Node& n) {
            const auto* a = n.accessibility();
            return a != nullptr && a->role == engine::Accessibility::Role::Button && match(n);
        });
        return found.empty() ? nullptr : found.front();
    }
    // The answer button of display slot `slot` (the one key `slot` presses).
    static engine::Node* slotButton(int slot) {
        const auto key = engine::parseKey(std::to_string(slot))->key;
        return anyButton([key](engine::Node& n) {
            const auto& keys = n.accessibility()->keys;
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        });
    }
    // Taps the centre of `node`, whatever is in front of it.
    void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        const engine::Vec2 c = n->worldBoundingBox().center();
        run("tap " + std::to_string(c.x) + " " + std::to_string(c.y));
    }
    // Taps the centre of the visible button `name`, whatever is in front of it.
    void tapButton(const std::string& name) {
        engine::Node* n = anyButton([&](engine::Node& b) { return engine::AccessTree::nameOf(b) == name; });
        ASSERT_NE(n, nullptr) << "no button " << name;
        const engine::Vec2 c = n->worldBoundingBox().center();
        run("tap " + std::to_string(c.x) + " " + std::to_string(c.y));
    }
    // Presses the button `name`: with keys by `key` (or by Tab and Enter when `key` is empty), else by a tap.
    void press(bool keys, const std::string& name, const std::string& key = "") {
        if (!keys) {
            tapButton(name);
        } else if (key.empty()) {
            tabTo(name);
            run("key Enter");
        } else {
            run("key " + key);
        }
    }
};
