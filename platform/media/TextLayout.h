// Text laid out into lines of positioned glyphs: wrapping (Japanese at phrase boundaries where a phrase
// model is given, else between characters, always with the usual punctuation rules; Latin at spaces),
// horizontal and vertical alignment, and the resulting content size.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/media/GlyphSource.h"

namespace media {

class Font;
class Image;
class PhraseModel;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// How a text is to be laid out.
struct TextStyle {
    float fontSize = 12.0f;  // points (ignored by bitmap fonts, which have one size)
    float width = 0.0f;      // line width / box width in points; 0 lays each paragraph on one line
    float height = 0.0f;     // box height in points; 0 takes the height of the lines
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

// One glyph at its place in the text's space (points, origin bottom-left of the content box, y up).
struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0.0f;        // pen position on the baseline
    float y = 0.0f;        // baseline
    float advance = 0.0f;  // pen advance in points
    float size = 0.0f;     // font size in points
    // A TrueType glyph: rasterise `codepoint` from `font` at the on-screen size.
    const Font* font = nullptr;
    // A bitmap-font glyph: the part of `page` (in nominal page pixels, origin top-left) drawn onto the box.
    const Image* page = nullptr;
    float sourceX = 0.0f, sourceY = 0.0f, sourceW = 0.0f, sourceH = 0.0f;
    float boxX = 0.0f, boxY = 0.0f, boxW = 0.0f, boxH = 0.0f;  // bottom-left and size, points
};

// One laid-out line.
struct TextLine {
    std::vector<PlacedGlyph> glyphs;  // spaces included; trailing spaces do not count in `width`
    float width = 0.0f;               // from the first pen position to the end of the last visible glyph
    float baseline = 0.0f;            // y of the baseline in text space
};

class TextLayout {
public:
    // An empty layout (no lines, zero size).
    TextLayout() = default;
    // Lays out UTF-8 `text` with `font`, taking glyphs `font` lacks from `fallback` when it has them. No
    // line begins with closing punctuation (、。，．・：；？！ー）」』】〕 and the like) or a small kana, and
    // none ends with opening punctuation (（「『【〔 and the like). With `phrases`, a line that must break
    // breaks at its last phrase boundary when it has one, and between characters only when it has none.
    static TextLayout lay(const GlyphSource& font, const GlyphSource* fallback, std::string_view text,
                          const TextStyle& style, const PhraseModel* phrases = nullptr);

    const std::vector<TextLine>& lines() const { return lines_; }
    // The content size in points: the box width (or the widest line) by the box height (or the lines').
    float width() const { return width_; }
    float height() const { return height_; }
    const TextStyle& style() const { return style_; }

private:
    std::vector<TextLine> lines_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    TextStyle style_;
};

}  // namespace media
