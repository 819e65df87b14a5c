// The change check, the message and the way back.
#include "hosts/common/AccessMirror.h"

#include "platform/engine/AccessTree.h"
#include "platform/engine/Json.h"

namespace hosts {

bool AccessMirror::update(engine::Director& director) {
    const std::uint64_t now = engine::AccessTree::fingerprint(director);
    std::vector<std::string> said = director.takeAnnouncements();
    // After invalidate() this holds even for an unchanged fingerprint, so the tree goes out again
    // under a new number and presses made against the earlier copy are refused.
    const bool changed = !sent_ || now != fingerprint_;
    if (!changed && said.empty())
        return false;
    engine::Json message = engine::Json::object();
    if (changed) {
        // Goes up only with a new tree: a message that carries announcements alone repeats the
        // current number, so the buttons the page already holds stay pressable.
        ++generation_;
        fingerprint_ = now;
        sent_ = true;
        buttons_.clear();
        engine::Json items = engine::Json::array();
        for (const engine::AccessItem& item : engine::AccessTree::build(director)) {
            const bool button = item.kind == engine::AccessItem::Kind::Button;
            engine::Json entry = engine::Json::object();
            entry.set("kind", button ? "button" : "text").set("name", item.name);
            entry.set("box", engine::Json::numbers(
                                 {item.box.minX(), item.box.minY(), item.box.maxX(), item.box.maxY()}));
            entry.set("focused", item.focused);
            items.push(std::move(entry));
            // Texts take an empty slot so that an index into the sent items is also an index here:
            // for text, button, text, only index 1 can be pressed.
            buttons_.push_back(button ? item.node : std::weak_ptr<engine::Node>());
        }
        // What the whole canvas shows: the page maps the canvas's box onto it.
        const engine::Metrics shown = director.shownMetrics();
        const engine::Vec2 o = shown.shownOrigin();
        const engine::Size v = shown.shownSize();
        message.set("origin", engine::Json::numbers({o.x, o.y}));
        message.set("size", engine::Json::numbers({v.width, v.height}));
        message.set("items", std::move(items));
    }
    message.set("gen", generation_);
    engine::Json say = engine::Json::array();
    for (std::string& text : said)
        say.push(std::move(text));
    message.set("say", std::move(say));
    send_(message.dump());
    return true;
}

bool AccessMirror::press(engine::Director& director, int generation, int index) const {
    // An index has meaning only within one generation, as a rebuilt list may hold another button
    // at the same place. Before the first tree the list is empty, so generation 0 matches but no
    // index passes.
    if (generation != generation_ || index < 0 || static_cast<std::size_t>(index) >= buttons_.size())
        return false;
    const auto& button = buttons_[static_cast<std::size_t>(index)];
    // True both for a text's empty slot and for a button whose node has been destroyed since the
    // tree was sent.
    if (button.expired())
        return false;
    director.queuePress(button);
    return true;
}

}  // namespace hosts
