// Labels: font lookup by kind, layout on every change, and one glyph run in the draw list.
#include "platform/engine/Label.h"

#include "platform/media/FontCache.h"
#include "platform/media/Utf8.h"

namespace engine {

std::shared_ptr<Label> Label::createWithSystemFont(std::string_view text, std::string_view fontName,
                                                   float fontSize, Size dimensions, HAlign hAlign,
                                                   VAlign vAlign) {
    // The font goes ahead of the text here, the reverse of this method's own parameters, to match
    // init(); both are string views, so a swap would compile unnoticed.
    return make<Label>(Kind::SystemFont, fontName, text, fontSize, dimensions, hAlign, vAlign);
}

std::shared_ptr<Label> Label::createWithFontFile(std::string_view text, std::string_view fontFile,
                                                 float fontSize, Size dimensions, HAlign hAlign,
                                                 VAlign vAlign) {
    return make<Label>(Kind::FontFile, fontFile, text, fontSize, dimensions, hAlign, vAlign);
}

std::shared_ptr<Label> Label::createWithBitmapFont(std::string_view fntFile, std::string_view text,
                                                   HAlign hAlign, float lineWidth) {
    return make<Label>(Kind::BitmapFont, fntFile, text, 0.0f, Size(lineWidth, 0), hAlign, VAlign::Top);
}

bool Label::init(Kind kind, std::string_view font, std::string_view text, float fontSize, Size dimensions,
                 HAlign hAlign, VAlign vAlign) {
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    kind_ = kind;
    fontName_ = std::string(font);
    text_ = std::string(text);
    style_.fontSize = fontSize;
    style_.width = dimensions.width;
    style_.height = dimensions.height;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    // The font depends on kind_ and fontName_, and the layout on the font, the text and the style,
    // so both steps come after the fields are set. A font that cannot be had does not fail init():
    // the label is created with an empty layout.
    loadFont();
    relayout();
    return true;
}

void Label::loadFont() {
    media::FontCache& fonts = media::FontCache::shared();
    // The fallback was chosen for the previous font; dropping it lets relayout() look again for
    // glyphs the new one lacks.
    fallback_.reset();
    if (kind_ == Kind::BitmapFont)
        font_ = fonts.bitmapFont(fontName_);
    else if (kind_ == Kind::FontFile)
        font_ = fonts.fontFile(fontName_);
    else
        font_ = fonts.systemFont(fontName_);
}

void Label::relayout() {
    if (!font_) {
        layout_ = media::TextLayout();
        // Without a font the content size is the requested box. The base method is named
        // explicitly because this class's override goes through setDimensions() back to relayout()
        // and would recurse without end.
        Node::setContentSize({style_.width, style_.height});
        return;
    }
    // One missing glyph is enough to bring in the system face. Once found, it is kept until
    // loadFont() runs, so later text changes skip the scan. Line breaks do not count as missing
    // glyphs.
    if (kind_ != Kind::BitmapFont && !fallback_) {
        for (char32_t cp : media::Utf8::decode(text_)) {
            if (cp != U'\n' && cp != U'\r' && !font_->hasGlyph(cp)) {
                std::shared_ptr<const media::Font> system = media::FontCache::shared().systemFont(fontName_);
                // A label already using that face gains nothing from it as a fallback, so
                // fallback_ stays null.
                if (system != font_)
                    fallback_ = system;
                break;
            }
        }
    }
    // Wrapped Japanese breaks at phrase boundaries; digits of a bitmap font and single lines need no model.
    std::shared_ptr<const media::PhraseModel> phrases;
    if (kind_ != Kind::BitmapFont && style_.width > 0.0f)
        phrases = media::FontCache::shared().phraseModel();
    layout_ = media::TextLayout::lay(*font_, fallback_.get(), text_, style_, phrases.get());
    Node::setContentSize({layout_.width(), layout_.height()});
}

void Label::setString(std::string_view text) {
    if (text == text_)
        return;
    text_ = std::string(text);
    relayout();
}

void Label::setFontFile(std::string_view fontFile, float fontSize) {
    kind_ = Kind::FontFile;
    fontName_ = std::string(fontFile);
    style_.fontSize = fontSize;
    loadFont();
    relayout();
}

void Label::setSystemFontName(std::string_view fontName) {
    kind_ = Kind::SystemFont;
    fontName_ = std::string(fontName);
    loadFont();
    relayout();
}

void Label::setFontSize(float size) {
    style_.fontSize = size;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    style_.width = dimensions.width;
    style_.height = dimensions.height;
    relayout();
}

void Label::setHorizontalAlignment(HAlign a) {
    style_.hAlign = a;
    relayout();
}

void Label::setVerticalAlignment(VAlign a) {
    style_.vAlign = a;
    relayout();
}

void Label::collectDrawables(DrawList& list, const Transform& world) {
    std::uint8_t alpha = displayedOpacity();
    if (alpha == 0 || layout_.lines().empty())
        return;
    Color3B tint = color();
    // Multiplies two channels as fractions of 255, with 127 added to round to the nearest: 200 and
    // 100 give 20127 / 255 = 78, and 255 leaves the other channel unchanged.
    auto mul = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    Color3B c{mul(textColor_.r, tint.r), mul(textColor_.g, tint.g), mul(textColor_.b, tint.b)};
    // The run is given the address of layout_, so the label must stay alive and keep its layout
    // unchanged for as long as the list is in use.
    list.add(GlyphRun{&layout_, world, c, alpha});
}

void Label::describe(Json& out) const {
    Node::describe(out);
    out.set("text", text_);
    out.set("font", fontName_);
    if (kind_ != Kind::BitmapFont)
        out.set("fontSize", style_.fontSize);
}

}  // namespace engine
