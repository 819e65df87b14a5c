// What text layout asks of a font, so that TrueType faces and bitmap fonts lay out by the same rules.
#pragma once

namespace media {

struct PlacedGlyph;

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // True when the font has a glyph for `cp`.
    virtual bool hasGlyph(char32_t cp) const = 0;
    // Pen advance of `cp` at `size` points, in points.
    virtual float advance(char32_t cp, float size) const = 0;
    // Extra advance between `left` and `right` at `size` (negative to tighten), in points.
    virtual float kerning(char32_t left, char32_t right, float size) const = 0;
    // Distance from the top of a line to its baseline at `size`, in points.
    virtual float ascent(float size) const = 0;
    // Distance between the baselines of two lines at `size`, in points.
    virtual float lineHeight(float size) const = 0;
    // Fills what a renderer needs to draw `cp` (font or page and source box, box relative to the pen).
    virtual void describeGlyph(char32_t cp, float size, PlacedGlyph& glyph) const = 0;
};

}  // namespace media
