// A node that shows an image, or a frame of a sprite sheet, over its content box. Its content size is the
// image's (or the frame's) size in points and follows every change of image.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Node.h"
#include "platform/engine/SpriteFrameCache.h"

namespace engine {

class Sprite : public Node {
public:
    // A sprite without an image (zero size) until one is set.
    static std::shared_ptr<Sprite> create();
    // A sprite of the image asset `imageName`; a missing image gives an empty sprite and a log line.
    static std::shared_ptr<Sprite> create(std::string_view imageName);
    // A sprite of a frame of a loaded sheet; an unknown frame gives an empty sprite and a log line.
    static std::shared_ptr<Sprite> createWithFrameName(std::string_view frameName);
    static std::shared_ptr<Sprite> createWithFrame(const SpriteFrame& frame);

    bool init();
    bool init(std::string_view imageName);
    bool init(const SpriteFrame& frame);

    // Shows the image asset `imageName` whole; the content size becomes its size. A missing image leaves
    // the sprite as it was (with a log line); false then.
    bool setTexture(std::string_view imageName);
    // Shows `frame`; the content size becomes the frame's size.
    void setSpriteFrame(const SpriteFrame& frame);
    // Shows the loaded frame `frameName`; false (sprite unchanged, logged) when there is none.
    bool setSpriteFrame(std::string_view frameName);

    // The image or frame name as the app passed it ("" for none).
    const std::string& imageName() const { return name_; }
    // The image drawn (a sheet frame's page), or null.
    const media::Image* image() const { return image_.get(); }
    // The part of the image drawn, in nominal pixels, origin top-left.
    const Rect& sourceRect() const { return source_; }
    // Where that part lies in the content box, in points (differs from the box for trimmed frames).
    const Rect& drawRect() const { return drawRect_; }

    void collectDrawables(DrawList& list, const Transform& world) override;
    std::string typeName() const override { return "Sprite"; }
    void describe(Json& out) const override;

private:
    std::string name_;
    std::shared_ptr<media::Image> image_;
    Rect source_;
    Rect drawRect_;
};

}  // namespace engine
