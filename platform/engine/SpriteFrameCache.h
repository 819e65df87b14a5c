// Frames of sprite sheets: named rectangles on a page image, loaded from property lists.
// Keys read from a sheet: "frames" (dict of frame name -> dict) with, per frame, "frame" (or
// "textureRect") "{{x,y},{w,h}}" on the nominal page in pixels, "offset" (or "spriteOffset") "{x,y}",
// "sourceSize" (or "spriteSourceSize") "{w,h}", "rotated" (or "textureRotated"); and
// "metadata"/"textureFileName", the page beside the list (default: the list's name with ".png").
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Size.h"
#include "platform/engine/Vec2.h"
#include "platform/media/Image.h"
#include "platform/media/PlistValue.h"

namespace engine {

// One frame of a sheet.
struct SpriteFrame {
    std::string name;                    // the frame's name in the sheet ("count0.png")
    std::shared_ptr<media::Image> page;  // the sheet's page
    Rect rect;                           // on the nominal page, pixels, origin top-left
    Vec2 offset;      // of the trimmed rect's centre from the untrimmed one's, pixels, y up
    Size sourceSize;  // untrimmed size in pixels
    // The frame's size in points (the untrimmed size).
    Size pointSize() const {
        return {sourceSize.width / media::Image::kContentScale,
                sourceSize.height / media::Image::kContentScale};
    }
};

class SpriteFrameCache {
public:
    // The cache the screens and the sprites share.
    static SpriteFrameCache& shared();

    // Loads every frame of the sheet `plistName` (once); false with a log line when the list or its page
    // cannot be read. Its frames are read as readFrames() reads them; those already known under the same name
    // are replaced.
    bool addSheet(std::string_view plistName);
    // The frames that the "frames" dictionary of the sheet `sheet` names on `page`; a frame whose rectangle
    // is missing, not finite or not wholly on the page is skipped with a log line.
    static std::vector<SpriteFrame> readFrames(const media::PlistValue& frames,
                                               const std::shared_ptr<media::Image>& page,
                                               std::string_view sheet);
    // The frame `name`, or null.
    const SpriteFrame* frame(std::string_view name) const;
    // Forgets every sheet and frame.
    void clear();

private:
    std::map<std::string, SpriteFrame, std::less<>> frames_;
    std::set<std::string, std::less<>> sheets_;
};

}  // namespace engine
