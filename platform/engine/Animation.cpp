// Frame choice by progress: with n frames looped k times, progress t shows frame floor(t * n * k) mod n.
#include "platform/engine/Animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/host/Log.h"

namespace engine {

// Plays a list of sprite frames as a timed action. An Animation holds frames, delay and loop
// count, raising a negative delay to 0 and a count below 1 to 1. Animate takes its duration from
// it, turns progress into a frame index in update and hands that to show, which touches the sprite
// only when the index changes.
Animation::Animation(std::vector<SpriteFrame> frames, float delayPerFrame, int loops)
    : frames_(std::move(frames)), delay_(std::max(0.0f, delayPerFrame)), loops_(std::max(1, loops)) {}

Animation Animation::fromFrameNames(std::string_view format, int first, int last, float delayPerFrame,
                                    int loops) {
    std::vector<SpriteFrame> frames;
    std::size_t slot = format.find("%d");
    for (int i = first; i <= last; ++i) {
        std::string name(format);
        if (slot != std::string_view::npos)
            name.replace(slot, 2, std::to_string(i));
        if (const SpriteFrame* frame = SpriteFrameCache::shared().frame(name))
            frames.push_back(*frame);
        else
            host::log(host::LogLevel::Warn, "engine", "animation frame missing: " + name);
    }
    return Animation(std::move(frames), delayPerFrame, loops);
}

float Animation::duration() const {
    return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_);
}

Animate::Animate(std::shared_ptr<const Animation> animation)
    : TimedAction(animation->duration()), animation_(std::move(animation)) {}

void Animate::onStart() {
    // Forgets the last index, so a restart sets frame 0 even if that was the one last shown.
    shown_ = static_cast<std::size_t>(-1);
    show(0);
}

void Animate::update(float t) {
    std::size_t n = animation_->frames().size();
    if (n == 0)
        return;
    // With 4 frames and 2 loops total is 8: t = 0.5 gives step 4, frame 0 again. At t = 1 step 8
    // is held to 7, so the run ends on frame 3 instead of wrapping to 0.
    std::size_t total = n * static_cast<std::size_t>(animation_->loops());
    auto step = static_cast<std::size_t>(std::floor(t * static_cast<float>(total) + 1e-4f));
    show(std::min(step, total - 1) % n);
}

void Animate::show(std::size_t index) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || index >= animation_->frames().size() || index == shown_)
        return;
    shown_ = index;
    sprite->setSpriteFrame(animation_->frames()[index]);
}

}  // namespace engine
