// Frame animations: a list of sheet frames shown one after another at a fixed delay, and `Animate`, the
// action that plays one on a sprite (it may be repeated and sequenced like any other action).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TimedAction.h"

namespace engine {

class Animation {
public:
    // `frames` shown `delayPerFrame` seconds each, the whole run `loops` times.
    Animation(std::vector<SpriteFrame> frames, float delayPerFrame, int loops = 1);
    // The frames named by `format` with its "%d" replaced by i, for i from `first` to `last`
    // ("count%d.png"), taken from the loaded sheets; names not found are left out with a log line.
    static Animation fromFrameNames(std::string_view format, int first, int last, float delayPerFrame,
                                    int loops = 1);

    const std::vector<SpriteFrame>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    int loops() const { return loops_; }
    // Seconds the whole animation lasts.
    float duration() const;

private:
    std::vector<SpriteFrame> frames_;
    float delay_;
    int loops_;
};

// Shows the animation's frames on the target sprite: the first at once, each next one when its time has
// come, and the last one at the end. Does nothing on a target that is not a sprite.
class Animate : public TimedAction {
public:
    explicit Animate(std::shared_ptr<const Animation> animation);
    explicit Animate(Animation animation)
        : Animate(std::make_shared<const Animation>(std::move(animation))) {}
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return std::make_unique<Animate>(animation_); }

protected:
    void onStart() override;

private:
    void show(std::size_t index);
    std::shared_ptr<const Animation> animation_;
    std::size_t shown_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
