// Text on screen, in one of three kinds: a system font (any name; one bundled face), a TrueType font file,
// or a bitmap font. The text is laid out again on every change, so the content size is always that of the
// text as it will be drawn: the fixed dimensions or line width, or the lines' own extent.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Node.h"
#include "platform/media/BitmapFont.h"
#include "platform/media/Font.h"
#include "platform/media/TextLayout.h"

namespace engine {

using media::HAlign;
using media::VAlign;

class Label : public Node {
public:
    enum class Kind { SystemFont, FontFile, BitmapFont };

    // A label in the system font `fontName` at `fontSize` points; `dimensions` (0 = free) fixes the box,
    // a width alone wraps the text at it.
    static std::shared_ptr<Label> createWithSystemFont(std::string_view text, std::string_view fontName,
                                                       float fontSize, Size dimensions = {},
                                                       HAlign hAlign = HAlign::Left,
                                                       VAlign vAlign = VAlign::Top);
    // A label in the font file `fontFile` ("KozGoPro-Bold.otf") at `fontSize` points.
    static std::shared_ptr<Label> createWithFontFile(std::string_view text, std::string_view fontFile,
                                                     float fontSize, Size dimensions = {},
                                                     HAlign hAlign = HAlign::Left,
                                                     VAlign vAlign = VAlign::Top);
    // A label in the bitmap font `fntFile`, at its natural size, wrapped at `lineWidth` when non-zero.
    static std::shared_ptr<Label> createWithBitmapFont(std::string_view fntFile, std::string_view text,
                                                       HAlign hAlign = HAlign::Left, float lineWidth = 0);

    bool init(Kind kind, std::string_view font, std::string_view text, float fontSize, Size dimensions,
              HAlign hAlign, VAlign vAlign);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    void setString(std::string_view text);
    std::string_view accessText() const override { return text_; }
    // The font's name as the app gave it (system font name, font file or .fnt file).
    const std::string& fontName() const { return fontName_; }
    // Switches to the font file `fontFile` at `fontSize` (the label becomes a font-file label).
    void setFontFile(std::string_view fontFile, float fontSize);
    // Switches to the system font `fontName` (the label becomes a system-font label).
    void setSystemFontName(std::string_view fontName);
    // Points; no effect on the size of a bitmap-font label.
    float fontSize() const { return style_.fontSize; }
    void setFontSize(float size);
    // The fixed box (zero parts are free).
    Size dimensions() const { return {style_.width, style_.height}; }
    void setDimensions(Size dimensions);
    // The wrap width alone (the height stays free).
    void setWidth(float width) { setDimensions({width, 0}); }
    HAlign horizontalAlignment() const { return style_.hAlign; }
    VAlign verticalAlignment() const { return style_.vAlign; }
    void setHorizontalAlignment(HAlign a);
    void setVerticalAlignment(VAlign a);
    // Colour of the glyphs (the node colour tints it further).
    Color3B textColor() const { return textColor_; }
    void setTextColor(Color3B c) { textColor_ = c; }

    // The laid-out text the renderer draws.
    const media::TextLayout& layout() const { return layout_; }

    // Fixes the box, as setDimensions: the content size itself always follows the text.
    void setContentSize(Size s) override { setDimensions(s); }
    void collectDrawables(DrawList& list, const Transform& world) override;
    std::string typeName() const override { return "Label"; }
    void describe(Json& out) const override;

private:
    void loadFont();
    void relayout();

    Kind kind_ = Kind::SystemFont;
    std::string fontName_;
    std::string text_;
    media::TextStyle style_;
    Color3B textColor_;
    std::shared_ptr<const media::GlyphSource> font_;      // null when the font cannot be had
    std::shared_ptr<const media::GlyphSource> fallback_;  // the system face, for glyphs the font lacks
    media::TextLayout layout_;
};

}  // namespace engine
