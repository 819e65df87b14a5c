// Sheet lists are read with the media property-list reader; rectangles are written as "{{x,y},{w,h}}".
#include "platform/engine/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/host/Log.h"
#include "platform/media/AssetName.h"
#include "platform/media/ImageCache.h"
#include "platform/media/PropertyList.h"

namespace engine {

namespace {

// The numbers of a text such as "{{2,2},{64,64}}", in order.
std::vector<float> numbersIn(const std::string& text) {
    // Skips whatever cannot begin a number and lets strtof find where each one ends, so "{-3,0.5}"
    // gives -3 and 0.5. The caller checks how many came out.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot is no number and strtof does not move past it; without this step
            // the loop would not end.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// True when the rectangle x, y, w, h (finite numbers) lies wholly on `page`, so that every texel it names is
// one the page has.
bool onPage(const std::vector<float>& r, const media::Image& page) {
    // The list must already hold four numbers, which readFrames checks before it calls this.
    for (float v : r) {
        if (!std::isfinite(v) || v < 0)
            return false;
    }
    // Touching the far edge is allowed: x = 192 with width 64 fits a page 256 wide, x = 193 does
    // not.
    return r[0] + r[2] <= static_cast<float>(page.pixelWidth()) &&
           r[1] + r[3] <= static_cast<float>(page.pixelHeight());
}

const media::PlistValue* either(const media::PlistValue& dict, std::string_view a, std::string_view b) {
    // The first key wins when both are present; the result is null when neither is.
    const media::PlistValue* v = dict.find(a);
    return v ? v : dict.find(b);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSheet(std::string_view plistName) {
    // A sheet is recorded only at the end of a successful load, so a repeated call for it costs
    // nothing while a failed one is tried again.
    if (sheets_.count(plistName))
        return true;
    auto fail = [&](const std::string& why) {
        host::log(host::LogLevel::Error, "engine", "sprite sheet " + std::string(plistName) + ": " + why);
        return false;
    };
    media::PlistValue root = media::PropertyList::load(plistName);
    if (!root.isDict())
        return fail("not a readable property list");
    const media::PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict())
        return fail("no frames");

    std::string texture;
    if (const media::PlistValue* meta = root.find("metadata"))
        texture = meta->stringAt("textureFileName");
    // Without a texture name the page is taken from the list's own name: "ui/hero.plist" gives
    // "hero.png". The folder is cut off first, so that a dot in its name is not mistaken for the
    // start of the extension.
    if (texture.empty()) {
        std::string stem(plistName);
        std::size_t slash = stem.find_last_of('/');
        if (slash != std::string::npos)
            stem = stem.substr(slash + 1);
        std::size_t dot = stem.find_last_of('.');
        texture = (dot == std::string::npos ? stem : stem.substr(0, dot)) + ".png";
    }
    std::shared_ptr<media::Image> page =
        media::ImageCache::shared().get(media::AssetName::besideOf(plistName, texture));
    if (!page)
        return fail("page " + texture + " missing");

    for (SpriteFrame& frame : readFrames(*frames, page, plistName)) {
        // The name is copied because the stored frame keeps its own, which sprites take over. All
        // sheets share one map, so a frame loaded later replaces an earlier one of the same name.
        std::string name = frame.name;
        frames_[std::move(name)] = std::move(frame);
    }
    sheets_.emplace(plistName);
    return true;
}

std::vector<SpriteFrame> SpriteFrameCache::readFrames(const media::PlistValue& frames,
                                                      const std::shared_ptr<media::Image>& page,
                                                      std::string_view sheet) {
    auto fail = [&](const std::string& why) {
        host::log(host::LogLevel::Error, "engine", "sprite sheet " + std::string(sheet) + ": " + why);
    };
    std::vector<SpriteFrame> out;
    // A bad entry is logged and left out while the rest are kept, so addSheet can succeed with
    // fewer frames than the list names.
    for (const auto& [name, entry] : frames.members()) {
        const media::PlistValue* rectValue = either(entry, "frame", "textureRect");
        std::vector<float> r = rectValue ? numbersIn(rectValue->asString()) : std::vector<float>{};
        // The count is tested first, since the later tests and onPage index the numbers directly.
        if (r.size() != 4 || r[2] < 0 || r[3] < 0) {
            fail("frame " + name + " has no rectangle {{x,y},{w,h}}");
            continue;
        }
        if (!onPage(r, *page)) {
            fail("frame " + name + " rectangle " + rectValue->asString() + " is not on its " +
                 std::to_string(page->pixelWidth()) + "x" + std::to_string(page->pixelHeight()) + " page");
            continue;
        }
        SpriteFrame frame;
        frame.name = name;
        frame.page = page;
        frame.rect = Rect(r[0], r[1], r[2], r[3]);
        // Until a usable source size is found, the frame counts as untrimmed and its box equals
        // its rectangle.
        frame.sourceSize = Size(r[2], r[3]);
        if (const media::PlistValue* o = either(entry, "offset", "spriteOffset")) {
            std::vector<float> v = numbersIn(o->asString());
            if (v.size() == 2)
                frame.offset = Vec2(v[0], v[1]);
        }
        if (const media::PlistValue* s = either(entry, "sourceSize", "spriteSourceSize")) {
            std::vector<float> v = numbersIn(s->asString());
            // The untrimmed size cannot be smaller than the part cut from it. For a 60x40
            // rectangle, 64x64 is accepted, while 50x64 is ignored and the box stays 60x40.
            if (v.size() == 2 && v[0] >= r[2] && v[1] >= r[3])
                frame.sourceSize = Size(v[0], v[1]);
        }
        const media::PlistValue* rotated = either(entry, "rotated", "textureRotated");
        if (rotated && rotated->asBool())
            host::log(host::LogLevel::Warn, "engine",
                      "sprite sheet frame " + name + " is rotated; drawn unrotated");
        out.push_back(std::move(frame));
    }
    return out;
}

const SpriteFrame* SpriteFrameCache::frame(std::string_view name) const {
    auto it = frames_.find(name);
    // The pointer leads into the cache's own map, so it must not be used after clear.
    return it == frames_.end() ? nullptr : &it->second;
}

void SpriteFrameCache::clear() {
    frames_.clear();
    // Both must be emptied together: a sheet still recorded here would make addSheet report
    // success without bringing its frames back.
    sheets_.clear();
}

}  // namespace engine
