// Sprites: image and frame changes, and their one quad in the draw list.
#include "platform/engine/Sprite.h"

#include "platform/host/Log.h"
#include "platform/media/ImageCache.h"

namespace engine {

// Keeps the image, the part of it to show, the place of that part in the box and the content size
// in step, and turns them into one quad when drawn. Both ways of changing the picture, a whole
// image or a sheet frame, set all of these together. A lookup by name that fails returns before a
// field is touched, so the earlier picture stays.
std::shared_ptr<Sprite> Sprite::create() {
    return make<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(std::string_view imageName) {
    return make<Sprite>(imageName);
}

std::shared_ptr<Sprite> Sprite::createWithFrameName(std::string_view frameName) {
    auto sprite = make<Sprite>();
    // The result is not checked: an unknown name leaves the new sprite empty, and the caller still
    // gets it.
    sprite->setSpriteFrame(frameName);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(const SpriteFrame& frame) {
    return make<Sprite>(frame);
}

bool Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(std::string_view imageName) {
    if (!init())
        return false;
    setTexture(imageName);
    return true;
}

bool Sprite::init(const SpriteFrame& frame) {
    if (!init())
        return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setTexture(std::string_view imageName) {
    std::shared_ptr<media::Image> image = media::ImageCache::shared().get(imageName);
    if (!image) {
        // An empty name fails without a log line.
        if (!imageName.empty())
            host::log(host::LogLevel::Warn, "engine",
                      "sprite keeps its image; no image " + std::string(imageName));
        return false;
    }
    name_ = std::string(imageName);
    image_ = std::move(image);
    // The source is measured in pixels and the drawn rectangle in points, so the two differ in
    // size wherever the image's scale is not 1.
    source_ = Rect(0, 0, static_cast<float>(image_->pixelWidth()), static_cast<float>(image_->pixelHeight()));
    drawRect_ = Rect(0, 0, image_->width(), image_->height());
    setContentSize(drawRect_.size);
    return true;
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    constexpr float k = media::Image::kContentScale;
    name_ = frame.name;
    // The sprite shares ownership of the page, so it can still draw after the frame cache is
    // cleared.
    image_ = frame.page;
    source_ = frame.rect;
    Size box = frame.pointSize();
    Size drawn(frame.rect.size.width / k, frame.rect.size.height / k);
    // The offset moves the trimmed part away from the middle of the box. If k were 2, a 60x40
    // pixel part in a 50x50 point box with offset (4, 0) would be 30x20 points, centred at (27,
    // 25), with its corner at (12, 15).
    Vec2 centre(box.width / 2 + frame.offset.x / k, box.height / 2 + frame.offset.y / k);
    drawRect_ = Rect(centre.x - drawn.width / 2, centre.y - drawn.height / 2, drawn.width, drawn.height);
    setContentSize(box);
}

bool Sprite::setSpriteFrame(std::string_view frameName) {
    const SpriteFrame* frame = SpriteFrameCache::shared().frame(frameName);
    if (!frame) {
        host::log(host::LogLevel::Warn, "engine", "no sprite frame " + std::string(frameName));
        return false;
    }
    setSpriteFrame(*frame);
    return true;
}

void Sprite::collectDrawables(DrawList& list, const Transform& world) {
    std::uint8_t alpha = displayedOpacity();
    // Nothing is added for a sprite that has no image, is fully transparent or has an empty
    // source.
    if (!image_ || alpha == 0 || source_.size.width <= 0 || source_.size.height <= 0)
        return;
    list.add(ImageQuad{image_.get(), source_, world.corners(drawRect_), alpha, color()});
}

void Sprite::describe(Json& out) const {
    Node::describe(out);
    out.set("image", name_);
}

}  // namespace engine
