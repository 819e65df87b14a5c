// A bar-type progress display over a sprite: the sprite's image is shown only over the share given by the
// percentage, growing from the midpoint along the axes the change rate names.
#pragma once

#include <memory>

#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace engine {

class ProgressBar : public Node {
public:
    // A bar over `sprite` (which it keeps, without drawing it as a child; the sprite's own placement is
    // not used). Starts at 0 percent, filling from the left.
    static std::shared_ptr<ProgressBar> create(std::shared_ptr<Sprite> sprite);
    bool init(std::shared_ptr<Sprite> sprite);

    // Where the bar grows from, (0, 0) bottom-left to (1, 1) top-right of the content box.
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m);
    // How much each axis follows the percentage: 1 grows with it, 0 is always full.
    Vec2 barChangeRate() const { return rate_; }
    void setBarChangeRate(Vec2 r);
    // 0 to 100 (values outside are kept and shown clamped).
    float percentage() const { return percentage_; }
    void setPercentage(float p) { percentage_ = p; }
    Sprite* sprite() const { return sprite_.get(); }

    // The shown part of the content box, in points.
    Rect shownRect() const;

    void collectDrawables(DrawList& list, const Transform& world) override;
    std::string typeName() const override { return "ProgressBar"; }
    void describe(Json& out) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Vec2 midpoint_{0, 0};
    Vec2 rate_{1, 0};
    float percentage_ = 0;
};

}  // namespace engine
