// The host's half of the screen-reader mirror: each shown frame it checks the scene's accessibility
// fingerprint and, only when that changed or something was announced, sends the page the new tree as JSON;
// it turns a press of a mirrored button back into a press of the app's button, queued on the director as a
// key bound to it would be.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Director.h"

namespace hosts {

class AccessMirror {
public:
    // Where a message goes: `{"gen": G, "origin": [x, y], "size": [w, h], "items": [{"kind": "button" or
    // "text", "name", "box": [x0, y0, x1, y1], "focused"}...], "say": [text...]}`, design points, y up;
    // without "items" when only announcements are new.
    using Sender = std::function<void(const std::string& json)>;

    // A mirror that sends every message through `send`.
    explicit AccessMirror(Sender send) : send_(std::move(send)) {}

    // Once per shown frame: sends when the tree may have changed or texts were announced; true when it did.
    bool update(engine::Director& director);
    // The next update sends the tree even if nothing changed (the page lost it).
    void invalidate() { sent_ = false; }
    // Queues a press of button `index` of the tree sent as `generation`; false when that tree is stale or
    // has no such button.
    bool press(engine::Director& director, int generation, int index) const;
    // The number of the tree sent last.
    int generation() const { return generation_; }

private:
    Sender send_;
    std::uint64_t fingerprint_ = 0;
    bool sent_ = false;
    int generation_ = 0;
    std::vector<std::weak_ptr<engine::Node>> buttons_;  // by item index; empty for texts
};

}  // namespace hosts
