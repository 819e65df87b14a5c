// Greedy line filling. A line breaks at the last break opportunity that still fits, preferring the last
// phrase boundary in the line (with a phrase model; a space is always one) to a break between any two
// characters; a first word wider than the line (a long Latin word, a number in large digits) is never cut:
// it overflows the line and the break comes after it. Trailing spaces hang past the line end and do not
// count.
#include "platform/media/TextLayout.h"

#include <algorithm>
#include <string>

#include "platform/media/PhraseModel.h"
#include "platform/media/Utf8.h"

namespace media {

namespace {

constexpr float kFitSlack = 1e-3f;

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Characters that may not begin a line.
bool isClosing(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー…‥）」』】〕〉》〗〙〟｝］＞’”ゝゞ々ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョ"
        U"ヮヵヶ"
        U")]},.!?:;%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Characters that may not end a line.
bool isOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《〖〘〝｛［＜‘“([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Kana, kanji, CJK punctuation and full-width forms: text that breaks between any two characters.
bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFFEF) || c >= 0x20000;
}

// True when a line may end between `prev` and `cur`.
bool canBreakBetween(char32_t prev, char32_t cur) {
    if (isSpace(cur))
        return false;
    if (isSpace(prev))
        return true;
    if (isClosing(cur) || isOpening(prev))
        return false;
    return isWide(prev) || isWide(cur);
}

struct Item {
    char32_t cp;
    const GlyphSource* source;
    float advance;
    float kernAfter;  // kerning with the next item of the same paragraph
};

// Splits one paragraph into [begin, end) index ranges of lines. `phrases[i]` marks a phrase beginning at
// item i; empty, every break opportunity counts as one.
std::vector<std::pair<std::size_t, std::size_t>> breakParagraph(const std::vector<Item>& items,
                                                                float maxWidth,
                                                                const std::vector<bool>& phrases) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t n = items.size();
    std::size_t s = 0;
    if (n == 0)
        ranges.emplace_back(0, 0);
    while (s < n) {
        float x = 0.0f;
        std::size_t lastBreak = s;
        std::size_t lastPhrase = s;  // the last break that is also a phrase boundary
        std::size_t end = n;
        bool overflowing = false;  // a first word wider than the line, running on to its end
        for (std::size_t i = s; i < n; ++i) {
            if (i > s && canBreakBetween(items[i - 1].cp, items[i].cp)) {
                lastBreak = i;
                if (phrases.empty() || phrases[i] || isSpace(items[i - 1].cp))
                    lastPhrase = i;
                if (overflowing) {
                    end = i;
                    break;
                }
            }
            bool overflows = maxWidth > 0.0f && i > s && !isSpace(items[i].cp) &&
                             x + items[i].advance > maxWidth + kFitSlack;
            if (overflows && lastBreak > s) {
                end = lastPhrase > s ? lastPhrase : lastBreak;
                break;
            }
            overflowing = overflowing || overflows;
            x += items[i].advance + items[i].kernAfter;
        }
        ranges.emplace_back(s, end);
        s = end;
        if (s < n)
            while (s < n && isSpace(items[s].cp))
                ++s;
    }
    return ranges;
}

}  // namespace

TextLayout TextLayout::lay(const GlyphSource& font, const GlyphSource* fallback, std::string_view text,
                           const TextStyle& style, const PhraseModel* phrases) {
    TextLayout layout;
    layout.style_ = style;
    float size = style.fontSize;
    std::u32string cps = Utf8::decode(text);

    std::vector<std::vector<Item>> paragraphs(1);
    for (char32_t cp : cps) {
        if (cp == U'\r')
            continue;
        if (cp == U'\n') {
            paragraphs.emplace_back();
            continue;
        }
        const GlyphSource* source = &font;
        if (fallback && !font.hasGlyph(cp) && fallback->hasGlyph(cp))
            source = fallback;
        paragraphs.back().push_back({cp, source, source->advance(cp, size), 0.0f});
    }
    if (cps.empty())
        paragraphs.clear();

    for (std::vector<Item>& items : paragraphs) {
        for (std::size_t i = 0; i + 1 < items.size(); ++i)
            if (items[i].source == items[i + 1].source)
                items[i].kernAfter = items[i].source->kerning(items[i].cp, items[i + 1].cp, size);
        std::vector<bool> boundaries;
        if (phrases != nullptr && style.width > 0.0f) {
            std::u32string paragraph;
            paragraph.reserve(items.size());
            for (const Item& item : items)
                paragraph.push_back(item.cp);
            boundaries = phrases->boundaries(paragraph);
        }
        for (auto [b, e] : breakParagraph(items, style.width, boundaries)) {
            TextLine line;
            float x = 0.0f;
            for (std::size_t i = b; i < e; ++i) {
                PlacedGlyph g;
                g.codepoint = items[i].cp;
                g.size = size;
                g.advance = items[i].advance;
                items[i].source->describeGlyph(g.codepoint, size, g);
                g.x = x;
                if (!isSpace(g.codepoint))
                    line.width = x + g.advance;
                line.glyphs.push_back(g);
                x += g.advance + (i + 1 < e ? items[i].kernAfter : 0.0f);
            }
            layout.lines_.push_back(std::move(line));
        }
    }

    float lineHeight = font.lineHeight(size);
    float ascent = font.ascent(size);
    float blockHeight = lineHeight * static_cast<float>(layout.lines_.size());
    float widest = 0.0f;
    for (const TextLine& line : layout.lines_)
        widest = std::max(widest, line.width);
    layout.width_ = style.width > 0.0f ? style.width : widest;
    layout.height_ = style.height > 0.0f ? style.height : blockHeight;

    float top = layout.height_;
    if (style.vAlign == VAlign::Center)
        top = (layout.height_ + blockHeight) / 2.0f;
    if (style.vAlign == VAlign::Bottom)
        top = blockHeight;
    for (std::size_t k = 0; k < layout.lines_.size(); ++k) {
        TextLine& line = layout.lines_[k];
        line.baseline = top - ascent - lineHeight * static_cast<float>(k);
        float dx = 0.0f;
        if (style.hAlign == HAlign::Center)
            dx = (layout.width_ - line.width) / 2.0f;
        if (style.hAlign == HAlign::Right)
            dx = layout.width_ - line.width;
        for (PlacedGlyph& g : line.glyphs) {
            g.x += dx;
            g.y = line.baseline;
            g.boxX += g.x;
            g.boxY += g.y;
        }
    }
    return layout;
}

}  // namespace media
