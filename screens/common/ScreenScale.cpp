// Aspect-fill scale against the director's visible size, and the layout scale derived from it.
#include "screens/common/ScreenScale.h"

#include <algorithm>
#include <string>

#include "platform/engine/Director.h"
#include "platform/host/Log.h"
#include "platform/media/ImageCache.h"

float coverScale(engine::Size size) {
    if (size.width <= 0 || size.height <= 0)
        return 1.0f;
    const engine::Size visible = engine::Director::shared().metrics().visibleSize();
    return std::max(visible.width / size.width, visible.height / size.height);
}

float coverScale(std::string_view imageName) {
    auto image = media::ImageCache::shared().get(imageName);
    if (!image) {
        host::log(host::LogLevel::Warn, "screen",
                  "no picture '" + std::string(imageName) + "' to scale by; using 1");
        return 1.0f;
    }
    return coverScale(engine::Size(image->width(), image->height()));
}

float layoutScale(engine::Size size, float layoutWidth) {
    if (size.width <= 0 || size.height <= 0)
        return 1.0f;
    const engine::Size visible = engine::Director::shared().metrics().visibleSize();
    // The layouts' offsets in whole points are drawn for the background's height filling the frame: a
    // frame wider than that (a tablet) keeps the height's scale, so that everything fits between the
    // title bar and the banner strip.
    const float scale = std::min(coverScale(size), visible.height / size.height);
    return visible.width < layoutWidth ? scale * visible.width / layoutWidth : scale;
}
