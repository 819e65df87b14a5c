// Describing nodes for `dump` and walking them in drawing order for selectors.
#include "hosts/headless/SceneDump.h"

#include "platform/engine/Director.h"

namespace headless {

using engine::Json;

// Turns the live scene into JSON. frame() reads the director's frame number and shown metrics,
// then hands the running scene to describe(), which writes one node's fields and calls itself for
// the children, so a single result holds the whole tree.
Json SceneDump::describe(const engine::Node& node) {
    Json j = Json::object();
    auto rot = node.rotation3D();
    auto world = node.worldBoundingBox();
    auto c = node.color();
    j.set("type", node.typeName());
    j.set("tag", node.tag());
    j.set("z", node.zOrder());
    j.set("pos", Json::numbers({node.position().x, node.position().y}));
    j.set("anchor", Json::numbers({node.anchorPoint().x, node.anchorPoint().y}));
    j.set("size", Json::numbers({node.contentSize().width, node.contentSize().height}));
    j.set("scale", Json::numbers({node.scaleX(), node.scaleY()}));
    j.set("rotation", Json::numbers({rot.x, rot.y, rot.z}));
    j.set("visible", node.isVisible());
    j.set("opacity", static_cast<int>(node.opacity()));
    j.set("color",
          Json::numbers({static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b)}));
    // Two corners, unlike "size", which is a width and a height: a box at (10, 20) measuring 30 by
    // 40 gives [10, 20, 40, 60].
    j.set("world", Json::numbers({world.minX(), world.minY(), world.maxX(), world.maxY()}));
    j.set("actions", node.numberOfRunningActions());
    node.describe(j);
    Json children = Json::array();
    for (const auto& child : node.children())
        children.push(describe(*child));
    j.set("children", std::move(children));
    return j;
}

Json SceneDump::frame() {
    auto& d = engine::Director::shared();
    Json j = Json::object();
    j.set("frame", d.frame());
    // Origin and size come from the same metrics that WebHost::touch() converts pixels with, so
    // dumped coordinates and touches agree.
    const engine::Metrics shown = d.shownMetrics();
    auto o = shown.visibleOrigin();
    auto v = shown.visibleSize();
    j.set("visibleOrigin", Json::numbers({o.x, o.y}));
    j.set("visibleSize", Json::numbers({v.width, v.height}));
    j.set("scene", d.runningScene() ? describe(*d.runningScene()) : Json());
    return j;
}

}  // namespace headless
