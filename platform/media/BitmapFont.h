// A bitmap font in the text ".fnt" format: glyph boxes on page images, with one natural size.
// Lines read: "common lineHeight= base= pages=", "page id= file=", "char id= x= y= width= height= xoffset=
// yoffset= xadvance= page=", "kerning first= second= amount="; the rest ("info", "chars", ...) is skipped.
// All numbers are in pixels of the nominal page images, so a glyph is (pixels / content scale) points.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/media/GlyphSource.h"
#include "platform/media/Image.h"

namespace media {

class BitmapFont : public GlyphSource {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // box on the page, origin top-left
        int xoffset = 0, yoffset = 0;             // from the pen and from the top of the line
        int xadvance = 0;
        int page = 0;
    };

    // Parses `text` as the font `name`; page files are named relative to `folder` ("" for the root). Null
    // with a log line naming the problem when the text is not a usable font.
    static std::shared_ptr<BitmapFont> parse(std::string_view text, std::string name,
                                             std::string_view folder);
    // Reads and parses the asset `name` and finds its page images beside it; null with a log line on failure.
    static std::shared_ptr<BitmapFont> load(std::string_view name);

    const std::string& name() const { return name_; }
    int lineHeightPixels() const { return lineHeight_; }
    int basePixels() const { return base_; }
    // Page file names (asset names) by page id.
    const std::vector<std::string>& pageNames() const { return pageNames_; }
    // The glyph of `cp`, or null.
    const Glyph* glyph(char32_t cp) const;
    // The page image of id `page`, looked up in the image cache on first use; null when missing.
    const Image* page(int page) const;

    bool hasGlyph(char32_t cp) const override { return glyph(cp) != nullptr; }
    float advance(char32_t cp, float size) const override;
    float kerning(char32_t left, char32_t right, float size) const override;
    float ascent(float size) const override;
    float lineHeight(float size) const override;
    // A glyph whose box is not wholly on its page is placed with no page, so it draws nothing.
    void describeGlyph(char32_t cp, float size, PlacedGlyph& glyph) const override;

private:
    std::string name_;
    int lineHeight_ = 0;
    int base_ = 0;
    std::vector<std::string> pageNames_;
    mutable std::vector<std::shared_ptr<Image>> pages_;
    mutable std::vector<bool> pageLooked_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kerning_;
};

}  // namespace media
