// Delivers touch events to the listeners of a scene: front-most node first (reverse drawing order), with
// claiming and swallowing; keeps the claimants of the touch in progress.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchListener.h"

namespace engine {

class Node;

class TouchDispatcher {
public:
    // Delivers one event at `location` to the listeners under `scene`.
    void dispatch(Node& scene, TouchPhase phase, Vec2 location);
    // Ends the touch in progress with a cancel to its claimants (the scene is going away).
    void cancelAll();
    // Forgets the touch in progress without telling anyone.
    void reset();
    bool touchInProgress() const { return active_; }
    // The listeners of a scene that a new touch would be offered to, front-most first, gathered once to
    // ask many times what a touch would act on; valid until the scene's tree or listeners change.
    class Targets {
    public:
        // What a touch beginning at `location` would act on, asked of the listeners' probes without
        // delivering it: the claimants front-most first, up to and including the first that swallows.
        std::vector<Node*> receiversAt(Vec2 location) const;
        // True when a touch beginning at `location` would act on `node` (among receiversAt's answer).
        bool reaches(Vec2 location, const Node& node) const;

    private:
        friend class TouchDispatcher;
        struct Entry {
            Node* node;
            TouchListener* listener;
            // The node's world box, for a probe that answers only inside it; taken when first needed.
            mutable Rect box;
            mutable bool boxKnown = false;
        };
        // Asks the entry's probe about `location` (its node when it has none).
        static Node* receiver(const Entry& e, Vec2 location);
        std::vector<Entry> entries_;
    };
    // The listeners of `scene` as a new touch would find them now.
    Targets targets(Node& scene) const;
    // What a touch beginning at `location` would act on now (targets(scene).receiversAt(location)).
    std::vector<Node*> receiversAt(Node& scene, Vec2 location) const;

private:
    struct Claim {
        std::weak_ptr<Node> node;
        std::weak_ptr<TouchListener> listener;
    };
    void collect(Node& node, std::vector<Claim>& out) const;
    bool active_ = false;
    Touch touch_;
    std::vector<Claim> claims_;
};

}  // namespace engine
